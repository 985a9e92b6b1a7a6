// The contest windows over real TCP on the sample data: the prize offer opens the prize choice, whose OK sends
// the three ordered codes and brings the champion prize box; a row of the champion sign-up window joins that
// team; the team roster opens the hero role choice, whose row click sends the role and whose button brings the
// registration result.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "platform/bytes.h"
#include "sampledata_champion.h"
#include "sampledata_trade.h"

namespace {

class E2eChampionTest : public e2e::SampleGameTest {
 protected:
  // The prize choice (140, 60; 511 x 413) right of its pool.
  bool PrizeChoiceShown() const { return FramePixel(140 + 480, 60 + 200) == sampledata::kPrizeChoiceColour; }
  // The prize box (280, 120; 290 x 340) low in its body.
  bool PrizeBoxShown() const { return FramePixel(280 + 20, 120 + 320) == 0x4A6B; }
  // The sign-up window (280, 40; 500 x 450) right of its inner panel.
  bool SignUpShown() const { return FramePixel(280 + 470, 40 + 400) == sampledata::kListBodyColour; }
  // The role choice (100, 60; 599 x 422) left of its role list.
  bool RoleChoiceShown() const { return FramePixel(100 + 30, 60 + 300) == Rgb(80, 60, 40); }
  // The registration result (300, 200; 196 x 144) below its texts.
  bool RegistrationShown() const { return FramePixel(300 + 180, 200 + 130) == Rgb(96, 78, 56); }
};

TEST_F(E2eChampionTest, ThePrizeChoiceSendsTheOrderAndASignUpRowJoinsItsTeam) {
  ASSERT_TRUE(EnterGame("champ1"));
  ASSERT_TRUE(RunUntil([&] { return PrizeChoiceShown() && SignUpShown(); }));
  Click(140 + 102 + 48, 60 + 337 + 15);  // OK
  const std::string order = plat::ByteWriter().U8(0x9B).U8(6).U16(12170).U16(11173).U16(12172).Take();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(order); }));
  ASSERT_TRUE(RunUntil([&] { return PrizeBoxShown() && !PrizeChoiceShown(); }));
  Click(280 + 400, 40 + 80 + 21 + 6);  // the row of team 2 (no password)
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("1g\x02", 3)); }));
}

TEST_F(E2eChampionTest, TheRosterOpensTheRoleChoiceAndItsButtonBringsTheRegistrationResult) {
  ASSERT_TRUE(EnterGame("champrole1"));
  ASSERT_TRUE(RunUntil([&] { return RoleChoiceShown(); }));
  Click(100 + 80 + 10, 60 + 80 + 25 + 5);  // role 1
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x0F\x01", 3)); }));
  Wait(20);
  Click(100 + 165 + 28, 60 + 350 + 15);  // the first button closes the window
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x13", 2)); }));
  EXPECT_TRUE(RunUntil([&] { return RegistrationShown() && !RoleChoiceShown(); }));
}

}  // namespace
