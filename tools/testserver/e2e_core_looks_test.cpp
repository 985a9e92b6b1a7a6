// What the core windows show a newcomer on the sample data, over real TCP, found as a player finds it: the
// help window's beginner page reads its body; the role's money shows in the status icon's hint of the control
// panel and on the character sheet's attribute page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata_labels.h"
#include "testsupport/role_state.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eCoreLooksTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }  // the windows' texts are read
  // Logs in and waits until the HUD's system buttons show their captions.
  void EnterTown(const std::string& account) {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "系统", box); }, 5000)) << "the town's HUD";
    Wait(20);
  }
  // Clicks the middle of a caption once it shows.
  void ClickCaption(const std::string& gbk) {
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), gbk, box); }, 200)) << gbk;
    Click(box.CentreX(), box.CentreY());
    MoveTo(20, 20);
  }
};

TEST_F(E2eCoreLooksTest, TheBeginnersHelpPageShowsItsBody) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("looks1"));
  // The system button, then the system menu's "游戏说明": the help window's topic list.
  ASSERT_NO_FATAL_FAILURE(ClickCaption("系统"));
  ASSERT_NO_FATAL_FAILURE(ClickCaption("游戏说明"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return ScreenText::FindAnyColour(Frame(), "新手说明", x, y); }, 100)) << "the topic";
  Click(x + ScreenText::Width("新手说明") / 2, y + 7);
  MoveTo(20, 20);
  ASSERT_NO_FATAL_FAILURE(ClickCaption("确定"));
  // The page covers the screen: its body's lines read on it.
  const std::vector<std::u32string> body = sampledata::HelpPageBody(1, 0);
  ASSERT_GE(body.size(), 3u);
  PictureCaption::Box first, line;
  ASSERT_TRUE(RunUntil([&] { return PictureCaption::FindOnPhoto(Frame(), body[0], first); }, 100))
      << "the page's first line";
  for (size_t i = 1; i < body.size(); ++i) {
    EXPECT_TRUE(PictureCaption::FindOnPhoto(Frame(), body[i], line)) << "line " << i;
    EXPECT_GT(line.y, first.y) << "line " << i << " under the first";
  }
  // A click on the page (on its first line) closes it: the topic list is back.
  Click(first.CentreX(), first.CentreY());
  MoveTo(20, 20);
  EXPECT_TRUE(RunUntil([&] { return ScreenText::FindAnyColour(Frame(), "新手说明", x, y); }, 100)) << "the topic list";
  EXPECT_FALSE(PictureCaption::FindOnPhoto(Frame(), body[0], line)) << "the page is gone";
}

TEST_F(E2eCoreLooksTest, TheMoneyShowsInThePanelsHintAndOnTheCharacterSheet) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("looks2"));
  const std::string money = std::to_string(testkit::kSampleMoney);
  // The control panel's money icon: resting on it shows "金钱 " and the money.
  PictureCaption::Box icon;
  ASSERT_TRUE(PictureCaption::Find(Frame(), "钱", icon)) << "the money icon";
  MoveTo(icon.CentreX(), icon.CentreY());
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), "金钱 " + money, 0xFFFF, x, y); }, 50))
      << "the icon's hint";
  MoveTo(400, 20);
  // The character sheet ("人物"), its next page: the money beside its label, which ends before the value.
  ASSERT_NO_FATAL_FAILURE(ClickCaption("人物"));
  ASSERT_NO_FATAL_FAILURE(ClickCaption("▶"));
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), "金钱", 0xFFE0, lx, ly); }, 100)) << "the label";
  ASSERT_TRUE(ScreenText::FindInRows(Frame(), money, 0xFFFF, ly - 2, ly + 17, x, y)) << "the money on its row";
  EXPECT_GT(x, lx + ScreenText::Width("金钱")) << "the label runs into the value";
}

}  // namespace
