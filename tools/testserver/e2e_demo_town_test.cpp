// The demo's town ("hero1") as a newcomer meets it on the sample data: the first view shows the own man and
// his three neighbours in their robes (blue; green, rose, teal) and the escort with his cart; while the player
// looks round the neighbours go on walking, talking and emoting; the running timed effect is listed by the
// command bar's 丹药时效 (page 系统) with its time left.
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata.h"
#include "sampledata_emotes.h"
#include "sampledata_newrole.h"

namespace {

class E2eDemoTownTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  void EnterTown() {
    ASSERT_TRUE(EnterGame("hero1"));
    Noon();  // the figures show their own colours
    MoveTo(790, 440);
  }
  // A man's robe of the body kind stands in the view above the HUD: a patch of its colour as high as a robe.
  bool RobeBox(int body, e2e::NpcColourBox& robe) const {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(body)))
      if (b.bottom - b.top + 1 >= 25 && b.bottom < 460) {
        robe = b;
        return true;
      }
    return false;
  }
  bool RobeShown(int body) const {
    e2e::NpcColourBox robe;
    return RobeBox(body, robe);
  }
};

TEST_F(E2eDemoTownTest, TheFirstViewShowsTheNeighboursAndTheEscortWithHisCart) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  // The own man (1), 阿福 (2), 老王 (6), 小翠 (128) and the escort (7).
  for (int body : {1, 2, 6, 128, 7}) EXPECT_TRUE(RunUntil([&] { return RobeShown(body); }, 100)) << "the robe of body " << body;
  // The escort's cart (the sample cart's brown box) stands by him.
  e2e::NpcColourBox escort;
  ASSERT_TRUE(RobeBox(7, escort));
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(escort.left - 60, escort.top - 20, 140, 80, sampledata::kEscortCartColour); }, 100)) << "his cart";
  // A few seconds on, while the player looks round, the teal 老王 is still in the town.
  for (int i = 0; i < 10; ++i) {
    ClockForward(1000);
    Ticks(5);
  }
  EXPECT_TRUE(RobeShown(6)) << "老王 stays";
}

// A minute after the entry the neighbours still live: 阿福 walks between his places, a neighbour's emote floats
// over him (its face picture), and 老王's offer stands in a bubble over him.
TEST_F(E2eDemoTownTest, TheNeighboursGoOnWalkingTalkingAndEmoting) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  // A minute goes by, a frame every 300 ms (the fireworks of the entry burn out meanwhile).
  for (int i = 0; i < 200; ++i) {
    ClockForward(300);
    Tick();
  }
  e2e::NpcColourBox afu;
  ASSERT_TRUE(RunUntil([&] { return RobeBox(2, afu); }, 50)) << "阿福";
  const int firstLeft = afu.left;
  bool walked = false, emoted = false, talked = false;
  for (int i = 0; i < 300 && !(walked && emoted && talked); ++i) {
    ClockForward(180);
    Tick();
    e2e::NpcColourBox now;
    walked = walked || (RobeBox(2, now) && std::abs(now.left - firstLeft) > 40);
    emoted = emoted || e2e::NpcColourShown(Frame(), sampledata::EmoteFaceColour(7)) ||
             e2e::NpcColourShown(Frame(), sampledata::EmoteFaceColour(22));
    talked = talked || e2e::ScreenText::Shown(Frame(), "好货便宜卖！", 0xFFFF);
  }
  EXPECT_TRUE(walked) << "阿福 walks to his other place";
  EXPECT_TRUE(emoted) << "an emote over a neighbour";
  EXPECT_TRUE(talked) << "老王's bubble";
}

// 老王's offer stands over his own head: the name and the line drawn up and left of him (the bubble has no
// backdrop) lie over the grass alone, no other figure under them, so that a player reads whose they are.
TEST_F(E2eDemoTownTest, OldWangsOfferStandsOverHimOnOpenGrass) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  int tx = 0, ty = 0;
  bool shown = false;
  for (int i = 0; i < 1500 && !shown; ++i) {
    ClockForward(100);
    Tick();
    shown = e2e::ScreenText::Find(Frame(), "好货便宜卖！", 0xFFFF, tx, ty);
  }
  ASSERT_TRUE(shown) << "老王's bubble";
  e2e::NpcColourBox wang;
  ASSERT_TRUE(RobeBox(6, wang)) << "老王";
  EXPECT_LE(ty + 15, wang.top) << "over his head";
  const int w = e2e::ScreenText::Width("好货便宜卖！");
  EXPECT_TRUE(tx < wang.right && tx + w > wang.left - 90) << "over him, not over another";
  // The name's row (18 above the line) and the line: grass and the texts' ink only, but where his own head
  // (above his robe) comes up into the line.
  int foreign = 0;
  for (int y = ty - 20; y < ty + 17; ++y)
    for (int x = tx - 4; x < tx + w + 4; ++x) {
      if (x >= wang.left - 12 && x <= wang.right + 12 && y >= wang.top - 36) continue;
      const uint16_t p = FramePixel(x, y);
      // (black: the grass's own dots)
      if (!e2e::PlayGrass(p) && p != 0 && p != 0xFFFF && p != 0xFFE0 && p != 0x07FF) ++foreign;
    }
  EXPECT_EQ(foreign, 0) << "pixels of another figure under the bubble's texts at " << tx << "," << ty;
}

// The neighbours talk a little and then go about their business: four minutes on, the chat pane's rows
// (their lines are green, channel 7) reach less than two thirds down the pane, and the herb lies right of
// them, so that its name under the pointer stands clear of the rows.
TEST_F(E2eDemoTownTest, TheNeighboursLinesLeaveTheTownInView) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  for (int i = 0; i < 1200; ++i) {
    ClockForward(200);
    Tick();
  }
  constexpr uint16_t kNeighbourLine = 0x07E0;
  int lowest = -1;
  for (int y = 90; y < 440; ++y)
    for (int x = 20; x < 270 && lowest != y; ++x)
      if (FramePixel(x, y) == kNeighbourLine) lowest = y;
  ASSERT_GE(lowest, 0) << "the neighbours' lines";
  // Rows of 16 pixels from y 96: fourteen rows end at 320.
  EXPECT_LT(lowest, 96 + 14 * 16) << "the pane's rows run down to " << lowest;
  // The herb's name (centred on it while the pointer rests there) starts right of the rows.
  e2e::NpcColourBox herb;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kGroundHerbColour, herb)) << "the herb";
  const int nameLeft = (herb.left + herb.right) / 2 - e2e::ScreenText::Width("止血草") / 2;
  EXPECT_GE(nameLeft, 20 + 31 * 8) << "the herb's name under the rows";
}

// The neighbours' lines fill the chat pane's rows; Delete clears them (the chat line, which has the keys from the
// entry on, holds nothing for the key to erase) and the notice strip says so.
TEST_F(E2eDemoTownTest, DeleteClearsTheChatRowsInTheTown) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  constexpr uint16_t kNeighbourLine = 0x07E0;
  const auto rowsShown = [&] {
    for (int y = 90; y < 440; ++y)
      for (int x = 20; x < 270; ++x)
        if (FramePixel(x, y) == kNeighbourLine) return true;
    return false;
  };
  bool shown = false;
  for (int i = 0; i < 1500 && !shown; ++i) {
    ClockForward(100);
    Tick();
    shown = rowsShown();
  }
  ASSERT_TRUE(shown) << "the neighbours' lines in the rows";
  Key(plat::Key::Delete);
  EXPECT_FALSE(rowsShown()) << "the rows cleared";
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "荧幕对话清除", e2e::kAnyStripColour); }, 1500))
      << "the notice";
}

// A man's name is not shown under the pointer (only the NPCs and the carts name themselves there): the
// special settings' 显示人名 shows every man's name over him, the escort's 镖师老赵 too.
TEST_F(E2eDemoTownTest, TheSettingShowsTheMensNamesTheEscortsToo) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  PlayAtPersonsPace();
  e2e::NpcColourBox escort;
  ASSERT_TRUE(RunUntil([&] { return RobeBox(7, escort); }, 100)) << "the escort";
  int x = 0, y = 0;
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "镖师老赵", x, y));
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"系统", 700, 0, 800, 460, box)) << "the HUD's 系统";
  Click(box.CentreX(), box.CentreY());
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("特殊设定", 50));
  ASSERT_TRUE(RunUntil([&] { return ClickShownText("显示人名 关"); }, 50)) << "the names' row";
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "显示人名 开", x, y); }, 20));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定", 50));
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return RobeBox(7, escort) && e2e::ScreenText::FindAnyColour(Frame(), "镖师老赵", x, y); }, 100))
      << "the escort's name";
  EXPECT_LT(y, escort.top) << "over him";
  EXPECT_TRUE(x < escort.right && x + e2e::ScreenText::Width("镖师老赵") > escort.left) << "over him";
}

// The running timed effect: the command bar (指令), its page 系统, and there the icon 丹药时效 (an icon that
// serves two commands carries the command's name, which the client writes over it) lists 疗伤 with its
// minutes left.
TEST_F(E2eDemoTownTest, TheCommandBarListsTheRunningTimedEffect) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  Wait(20);
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"指令", 700, 0, 800, 460, box)) << "the HUD's 指令";
  Click(box.CentreX(), box.CentreY());
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"系统", 0, 0, 700, 460, box, true); }, 50))
      << "the bar's tab 系统";
  Click(box.CentreX(), box.CentreY());
  MoveTo(790, 440);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "丹药", 0, box.y + 16, 700, 460, x, y); }, 50))
      << "the icon 丹药时效";
  Click(x + e2e::ScreenText::Width("丹药") / 2, y + 7);
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "疗伤", x, y); }, 50)) << "the effect's name";
  int tx = 0, ty = 0;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "9分", x, y - 2, 800, y + 18, tx, ty)) << "its minutes left";
}

}  // namespace
