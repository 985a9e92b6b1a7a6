// The fight screen over real TCP, headless: a character of a "fight" account enters the game, the server's
// fight start switches the scene to the fight, and the drawn frames show the battle: the ground, the mark
// of the own combatant's cell, and each combatant's life bar over its cell with the wolf's name above its own.
// (Leaving the fight is played in e2e_fightplay; what leaving frees is the scene controller's unit tests'.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e_fightscreen_fixture.h"

namespace {

class E2eFightScreenTest : public e2e::FightScreenGameTest {};

TEST_F(E2eFightScreenTest, TheFightAccountSeesTheBattle) {
  ASSERT_TRUE(EnterGame("fight1"));
  ParkMouse();  // off the screen's scrolling edges
  // The server places the own combatant on cell (20, 20) with life 1000 and the wolf on (24, 21): the own
  // cell's mark ("Chip2" column 9) stands still where the own combatant is.
  int ox = 0, oy = 0;
  ASSERT_TRUE(PlaceInView(ox, oy)) << "the own cell's mark";
  if (const char* out = std::getenv("QE_FIGHTSCREEN_PNG")) client_.display.SaveLastFramePng(out);
  // The ground around the grid: the map's floor where no cell lies.
  EXPECT_EQ(FramePixel(400, 500), 0x4A69);
  // The own combatant's full life bar over its cell.
  EXPECT_TRUE(RunUntil([&] { return LifeBarLength(ox, oy) == 35; })) << "the own life bar";
  // The wolf: its name in its side's colour, over a cell of the grid whose full life bar lies below it.
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return TextShown("山狼", 0xFC00, nx, ny); })) << "the wolf's name";
  bool wolfCell = false;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      int cx = 0, cy = 0;
      CellFrom(ox, oy, dy, dx, cx, cy);
      if ((dy || dx) && cx > 40 && cx < 760 && cy + kLifeBarDy > 0 && cy < 600 && LifeBarLength(cx, cy) == 35 &&
          ny < cy + kLifeBarDy && std::abs(nx + 16 - cx) < 40)
        wolfCell = true;
    }
  EXPECT_TRUE(wolfCell) << "the wolf's full life bar over a cell, below its name at " << nx << "," << ny;
}

}  // namespace
