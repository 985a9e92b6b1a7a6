// The server's joining, side, ground-item, placement and refusal events over real TCP, headless: the refusal
// shows its notice, and the own move after the placement starts from the cell the server placed it on.
// (The joiner's record and the picked-up ground item change no picture of this data folder's battle that a
// frame tells apart: they are the fight events' unit checks.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fight_look.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"

namespace {

class E2eFightEventsTest : public e2e::FacedFightGameTest {
 protected:
  void WriteFightData(const std::filesystem::path& share) override {
    e2e::ScreenText::WriteFont(share);
    WriteFacedCommandBar();
    e2e::WriteBattleSceneInView(share);  // the own man starts near the screen's middle, as on the sample data
  }
};

TEST_F(E2eFightEventsTest, JoinerSidesGroundItemsPlacementAndRefusal) {
  ASSERT_TRUE(EnterGame("fightev1"));
  // The refusal (246) is a notice, scrolled along the chat strip in white (the strip lies in the rows above 120).
  int noticeX = 0, noticeY = 0;
  EXPECT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindInRows(client_.display.LastFrame(), "内力不足,无法使用", 0xFFFF, 0, 120, noticeX, noticeY);
  }, 1500)) << "the refusal's notice";
  // The placement put the own combatant one row and one column past the cell it reported: the move to the next
  // cell to the right is the move to the column after that.
  ASSERT_FALSE(SeenOf(227).empty()) << "the own position report";
  const auto reported = SeenOf(227).front();
  ParkMouse();
  ASSERT_TRUE(CommandOnCell(U"移动", 0, 1, 4)) << "the move marks the cell to the right";
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); })) << "the own move";
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, reported.cellY + 1);
  EXPECT_EQ(move.cellX, reported.cellX + 2);
}

}  // namespace
