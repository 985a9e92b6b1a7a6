// What the core windows show a newcomer on the sample data, over real TCP, found as a player finds it: the
// help window's beginner page reads its body; the role's money shows in the status icon's hint of the control
// panel and on the character sheet's attribute page; the martial-arts window lists each art under the
// category its name says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata.h"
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
  // The text in the font's ink, in whatever colour, wholly in the rows [first, last).
  bool TextInRows(const std::string& text, int first, int last, int& x, int& y) const {
    for (uint16_t colour : {uint16_t{0x0841}, uint16_t{0xF800}, uint16_t{0xFFFF}, uint16_t{0xFFE0}})
      if (ScreenText::FindInRows(Frame(), text, colour, first, last, x, y)) return true;
    return false;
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
  // A click closes the page: the topic list is back.
  Click(400, 300);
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

TEST_F(E2eCoreLooksTest, EachArtIsListedUnderTheCategoryItsNameSays) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("martial"));
  Wait(100);  // the entry's study and practice results are taken in
  // The arts of the account: the sample character's two, the inner basic skill and the art the server
  // teaches on entry.
  const std::vector<std::string> arts = {sampledata::SampleArtName(1002), sampledata::SampleArtName(1101),
                                         sampledata::SampleArtName(1028), "基本内功"};
  ASSERT_NO_FATAL_FAILURE(ClickCaption("武功"));
  const std::vector<std::string> categories = {"刀法", "枪法", "剑法", "鞭法", "棍法", "内功", "刺术", "轻功",
                                               "毒术", "医术", "阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "暗器"};
  PictureCaption::Box title;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const std::string& c : categories)
          if (PictureCaption::Find(Frame(), c, title)) return true;
        return false;
      },
      100))
      << "the window shows a category";
  std::vector<int> seen(arts.size(), 0);
  int pages = 0;
  for (const std::string& category : categories) {
    // The category's button shows its first character, below the page's title.
    PictureCaption::Box button;
    if (!PictureCaption::FindInRect(Frame(), sampledata::FromGbk(category.substr(0, 2)), 0, title.y + 20, 800, 600,
                                    button))
      continue;
    Click(button.CentreX(), button.CentreY());
    MoveTo(20, 20);
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), category, title); }, 50)) << category;
    ++pages;
    const std::string word = category.substr(0, 4);  // the category's first two characters
    for (size_t a = 0; a < arts.size(); ++a) {
      int x = 0, y = 0;
      const bool listed = TextInRows(arts[a], title.y + 16, title.y + 320, x, y);
      const bool ofKind = arts[a].find(word) != std::string::npos;
      EXPECT_EQ(listed, ofKind) << arts[a] << (listed ? " is listed under " : " is missing under ") << category;
      seen[a] += listed;
    }
  }
  EXPECT_EQ(pages, 2) << "the account's arts are of two kinds";
  for (size_t a = 0; a < arts.size(); ++a) EXPECT_EQ(seen[a], 1) << arts[a] << " under one category";
}

}  // namespace
