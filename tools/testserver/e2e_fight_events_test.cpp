// The server's joining, side, ground-item, placement and refusal events over real TCP, headless: each changes
// the client's fight as it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Setup.h"

namespace {

class E2eFightEventsTest : public e2e::FightGameTest {
 protected:
  void WriteFightData(const std::filesystem::path& share) override { e2e::ScreenText::WriteFont(share); }
};

TEST_F(E2eFightEventsTest, JoinerSidesGroundItemsPlacementAndRefusal) {
  ASSERT_TRUE(EnterGame("fightev1"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  TRV_Fight& f = *ActiveFight;
  // The refusal (246) is a notice, scrolled along the chat strip in white (the strip lies in the rows above 120).
  int noticeX = 0, noticeY = 0;
  EXPECT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindInRows(client_.display.LastFrame(), "内力不足,无法使用", 0xFFFF, 0, 120, noticeX, noticeY);
  }, 1500)) << "the refusal's notice";
  // Kept as values: the joiner (not on the map), the picked-up ground item and the placement change no
  // picture of this data folder's battle that a frame tells apart.
  ASSERT_TRUE(RunUntil([&] { return f.Players[0].CellY == 15; }));
  // The joiner's man is not on the map: he gets no name and no life and is down; 214 put him on side 2.
  const int joiner = FindPlayerById(f, 40404);
  ASSERT_GT(joiner, 0);
  EXPECT_EQ(f.Players[joiner].Side, 2);
  EXPECT_EQ(f.Players[joiner].Down, 1);
  EXPECT_EQ(f.Players[joiner].Name.Str(), "");
  // Of the two ground items his pick-up took the one on (30, 31).
  EXPECT_EQ(f.Cell(30, 31).GroundItemCode, 0);
  EXPECT_EQ(f.Cell(32, 33).GroundItemCode, 5001);
  // The placement moved the own combatant and its footprint.
  EXPECT_EQ(f.Players[0].CellX, 16);
  EXPECT_NE(f.Cell(15, 16).SideOccupancy[1], 0);
}

}  // namespace
