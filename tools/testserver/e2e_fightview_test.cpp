// The own man stays in view when the server places him on a cell during the fight, on the sample data as a
// newcomer plays it: his figure (a blue robe under a face) shows on the field, clear of the HUD.
#include <gtest/gtest.h>

#include "e2e_fight_look.h"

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
  e2e::NpcColourBox robe, face;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFightViewRobe, robe)) << "the own man's robe in view";
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFightViewFace, face)) << "the own man's face in view";
  EXPECT_LT(face.bottom, robe.top + 4) << "the face above the robe: one figure";
  EXPECT_GT(robe.top, 160) << "below the command bar";
  EXPECT_LT(robe.bottom, 460) << "above the HUD";
}

}  // namespace
