// The demo's town ("hero1") as a newcomer meets it on the sample data: the first view shows the own man and
// his three neighbours in their robes (blue; green, rose, teal) and the escort with his cart; while the player
// looks round the neighbours go on walking, talking and emoting; the running timed effect is listed by the
// command bar's 丹药时效 (page 系统) with its time left.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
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
