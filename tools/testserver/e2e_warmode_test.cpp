// The war mode over real TCP on the sample data (accounts beginning "war"): the seat list, a rival's hero
// choice and the battle start the server sends on entry put the client into a war battle (fight kind 19) on
// the local battle scene, with the own hero and the rival's as combatants on their cells.
#include <gtest/gtest.h>

#include "e2e_sample_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "sampledata_warmode.h"

namespace {

class E2eWarModeTest : public e2e::SampleGameTest {};

TEST_F(E2eWarModeTest, TheBattleStartEntersAWarBattleWithBothHeroes) {
  ASSERT_TRUE(EnterGame("war1"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->FightKind == 19 && ActiveFight->Players[1].Id == 20401; }));
  const Human& own = ActiveFight->Players[0];
  EXPECT_EQ(own.WarTeam, 1);
  EXPECT_EQ(own.CellX, 12);
  EXPECT_EQ(own.CellY, 14);
  EXPECT_EQ(own.Name.Str(), "乔峰");
  EXPECT_EQ(ActiveFight->Players[1].Side, 2);
  EXPECT_EQ(ActiveFight->Players[1].Name.Str(), "外星人");
  EXPECT_TRUE(RunUntil([&] { return RV && RV->FightEntered; }));
  // The war HUD takes the bottom of the screen, with the own hero's life bar full.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(100, 548) == sampledata::kWarLifeBarColour; }));
}

}  // namespace
