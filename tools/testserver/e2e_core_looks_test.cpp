// What the core windows show a newcomer on the sample data, over real TCP, found as a player finds it: the
// help window's beginner page reads its body; the role's money shows in the status icon's hint of the control
// panel and on the character sheet's attribute page; the bag's stat lines read the same at each opening, each
// value a blank clear of the next caption, the blue and red ones on a ground they stand out of; a notice scrolls beside an open window, never over its rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_contrast_look.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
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

// The bag opened, closed and opened again: its gear lines (日攻, 月攻, 星攻 in one row, the defences in the next)
// stand whole at the same places both times, each value a blank short of the next caption; while it is open the
// money reads in the control panel's hint.
TEST_F(E2eCoreLooksTest, TheBagsStatLinesReadTheSameAtEachOpeningAndTheMoneyBesideIt) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("looks3"));
  struct TStat {
    const char* text;
    uint16_t colour;
  };
  // The sample hero wears no gear of the sun, moon or star: each line is its caption and a value of 0.
  const TStat rows[2][3] = {{{"日攻   0", 0x001F}, {"月攻   0", 0xFFFF}, {"星攻   0", 0x07E0}},
                            {{"日防   0", 0x001F}, {"月防   0", 0xFFFF}, {"星防   0", 0x07E0}}};
  const auto read = [&](int (&x)[2][3], int (&y)[2][3]) {
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(ScreenText::Find(Frame(), rows[r][c].text, rows[r][c].colour, x[r][c], y[r][c])) << rows[r][c].text;
        if (c > 0) {
          EXPECT_EQ(y[r][c], y[r][0]) << rows[r][c].text << " on the row of " << rows[r][0].text;
          EXPECT_GE(x[r][c] - (x[r][c - 1] + ScreenText::Width(rows[r][c - 1].text)), ScreenText::Width(" "))
              << rows[r][c - 1].text << " runs into " << rows[r][c].text;
        }
      }
    EXPECT_GT(y[1][0], y[0][0]) << "the defences under the attacks";
  };
  int x1[2][3] = {}, y1[2][3] = {}, x2[2][3] = {}, y2[2][3] = {};
  ASSERT_TRUE(PressWordShown("物品"));
  ASSERT_TRUE(RunUntil([&] { return ScreenText::Shown(Frame(), rows[0][0].text, rows[0][0].colour); }, 100)) << "the bag's lines";
  ASSERT_NO_FATAL_FAILURE(read(x1, y1));
  // The blue sun lines and the red attack line read on the ground under them, whatever lies there.
  {
    int ax = 0, ay = 0;
    ASSERT_TRUE(ScreenText::Find(Frame(), "攻    0", 0xF800, ax, ay)) << "the attack line";
    for (const auto& [text, colour, tx, ty, least] :
         {std::tuple{rows[0][0].text, rows[0][0].colour, x1[0][0], y1[0][0], 4.5},
          std::tuple{rows[1][0].text, rows[1][0].colour, x1[1][0], y1[1][0], 4.5},
          std::tuple{"攻    0", uint16_t{0xF800}, ax, ay, 3.0}}) {
      bool found = false;
      const uint16_t ground =
          e2e::LookGroundUnder(Frame(), colour, tx - 1, ty - 1, tx + ScreenText::Width(text) + 1, ty + 16, &found);
      ASSERT_TRUE(found) << text;
      EXPECT_GE(e2e::LookContrast(colour, ground), least) << text << " on 0x" << std::hex << ground;
    }
  }
  // The money, by the control panel's money icon, while the bag is open.
  PictureCaption::Box icon;
  ASSERT_TRUE(PictureCaption::Find(Frame(), "钱", icon)) << "the money icon";
  MoveTo(icon.CentreX(), icon.CentreY());
  int mx = 0, my = 0;
  EXPECT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), "金钱 " + std::to_string(testkit::kSampleMoney), 0xFFFF, mx, my); }, 50))
      << "the money beside the bag";
  CloseBag();
  ASSERT_TRUE(RunUntil([&] { return !ScreenText::Shown(Frame(), rows[0][0].text, rows[0][0].colour); }, 50)) << "the bag closed";
  ASSERT_TRUE(PressWordShown("物品"));
  ASSERT_TRUE(RunUntil([&] { return ScreenText::Shown(Frame(), rows[0][0].text, rows[0][0].colour); }, 100)) << "the bag again";
  ASSERT_NO_FATAL_FAILURE(read(x2, y2));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(x2[r][c] == x1[r][c] && y2[r][c] == y1[r][c]) << rows[r][c].text << " moved between openings";
}

// A notice scrolls along the strip while the bag lies over the strip's right part: it reads whole left of the
// bag, and the bag's rows on the strip's row stay as they were before the notice came.
TEST_F(E2eCoreLooksTest, ANoticeScrollsBesideAnOpenWindowNeverOverItsRows) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("looks4"));
  ASSERT_TRUE(PressWordShown("物品"));
  ASSERT_TRUE(ParkPointerAway());
  int cx = 0, cy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), cx, cy); }, 50)) << "the bag's close box";
  Wait(5);
  // The strip's rows (the chat window's top row); the bag's part of them: from its close box left over its
  // plain panel to its edge.
  constexpr int kStripTop = 64 + 10, kStripBottom = kStripTop + 16;
  const uint16_t panel = FramePixel(cx - 24, kStripTop + 7);
  int left = cx - 24;
  while (left > 0 && FramePixel(left - 1, kStripTop + 7) == panel) --left;
  ASSERT_GT(left, 20) << "the bag leaves the strip's left part free";
  ASSERT_LT(left, 20 + 31 * 8) << "the bag lies over the strip's right part";
  std::vector<uint16_t> before;
  for (int y = kStripTop; y < kStripBottom; ++y)
    for (int x = left; x < cx; ++x) before.push_back(FramePixel(x, y));
  // The server's notice of the daily prize (behind the notices of the entry still queued): it enters at the
  // strip's right end, under the bag, and comes out left of it.
  const std::string notice = "领取每日奖励成功";
  server_->Push(93, std::string("\x04\x02\x00", 3));
  int crossed = 0;
  bool seen = false;
  e2e::StripNoticeWatch watch(notice, e2e::kStripWhite, static_cast<size_t>((left - 20) / 8));
  RunUntil([&] {
    std::vector<uint16_t> now;
    for (int y = kStripTop; y < kStripBottom; ++y)
      for (int x = left; x < cx; ++x) now.push_back(FramePixel(x, y));
    if (now != before) ++crossed;
    seen = watch.Seen(Frame()) || seen;
    return seen;
  }, 2500);
  EXPECT_TRUE(seen) << "the notice reads left of the bag, its head and its tail";
  EXPECT_EQ(crossed, 0) << "frames where the strip ran over the bag's rows";
}

}  // namespace
