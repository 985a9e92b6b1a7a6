// The own man stays in view when the server places him on a cell during the fight, on the sample data as a
// newcomer plays it: his figure (a blue robe under a face) shows on the field, clear of the HUD.
#include <gtest/gtest.h>

#include "e2e_fight_look.h"
#include "sampledata.h"

namespace {

// The own man's robe and face as the sample data's figure shows them.
constexpr uint16_t kFightViewRobe = 0x39F4, kFightViewFace = 0xE5F2;

class E2eFightViewTest : public e2e::SampleFightTest {};

TEST_F(E2eFightViewTest, ThePlacedManStaysInView) {
  ASSERT_TRUE(EnterGame("fightev1"));
  RestPointer();
  // The refusal's notice comes in the burst that places the man.
  ASSERT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::Shown(Frame(), "内力不足,无法使用", 0xFFFF); }, 1500))
      << "the burst with the placement";
  RunUntil([] { return false; }, 30);
  // The own man stands under his name plate (the joiner of the burst stands beside him).
  int nx = 0, ny = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "Hero", 0, 120, 800, 460, nx, ny)) << "the own name plate";
  e2e::NpcColourBox robe, face;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFightViewRobe, robe, nx - 8, ny, nx + 40, 600)) << "the own man's robe in view";
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFightViewFace, face, nx - 8, ny, nx + 40, 600)) << "the own man's face in view";
  EXPECT_LT(face.bottom, robe.top + 4) << "the face above the robe: one figure";
  EXPECT_GT(robe.top, 160) << "below the command bar";
  EXPECT_LT(robe.bottom, 460) << "above the HUD";
}

}  // namespace

namespace {

// The server's fight events as a newcomer sees them on the sample data: the joiner 侠客 stands on the field
// under his name, the two items it lays lie on their cells as their sample pictures, the refusal runs along
// the notice strip, and when the own combatant picks the herb up it leaves its cell and the strip names it.
TEST_F(E2eFightViewTest, TheEventsOfTheBurstShowOnTheField) {
  ASSERT_TRUE(EnterGame("fightev1"));
  RestPointer();
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "侠客", 0, 120, 800, 460, x, y); }, 1500))
      << "the joiner's name on the field";
  RunUntil([] { return false; }, 10);
  e2e::NpcColourBox robe;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFightViewRobe, robe, 0, 120, 800, 460));
  EXPECT_GT(robe.right - robe.left, 40) << "two robed men: the own man and the joiner";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), sampledata::kGroundOreColour)) << "the ore on its cell";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), sampledata::kGroundHerbColour)) << "the herb on its cell";
  EXPECT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::Shown(Frame(), "内力不足,无法使用", 0xFFFF); }, 1500))
      << "the refusal's notice";
  // The pick-up: the herb leaves its cell and the strip says what was picked up.
  EXPECT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::Shown(Frame(), "捡到止血草", 0xFFFF); }, 1500))
      << "the pick-up's notice";
  EXPECT_FALSE(e2e::NpcColourShown(Frame(), sampledata::kGroundHerbColour)) << "the herb is gone";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), sampledata::kGroundOreColour)) << "the ore lies on";
}

}  // namespace
