// The right edge of the town's screen as a player meets it: the system buttons own the top of the column
// at x 756..800, the second message pane (548..800 x 492..600) the bottom corner, and the ground between
// them is the map's. A press on the ground there walks the own man; the pane shows where it takes presses.
#include <gtest/gtest.h>

#include <string>

#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "platform/surface.h"

namespace {

// The ground column at the screen's right edge, between the system buttons and the pane: a place on the map,
// not a control, so the walk aims at a point of it.
constexpr int kEdgeX = 790;
constexpr int kEdgeHudButtonX = 761, kEdgeHudButtonY = 8;  // a pixel of the first system button
constexpr uint16_t kEdgePaneBody = plat::Rgb565(58, 50, 64);

class E2eEdgeTest : public e2e::SampleGameTest {
 protected:
  bool EdgeHudShown() const { return FramePixel(kEdgeHudButtonX, kEdgeHudButtonY) == plat::Rgb565(90, 70, 50); }
  // The second message pane's background (its sample picture's body) at a point left of its rows.
  bool EdgePaneShown() const { return FramePixel(552, 560) == kEdgePaneBody; }
  // A point of the pane as drawn: the plain spot of its body nearest the middle of the body's box in the lower
  // right corner.
  bool EdgePanePoint(int& x, int& y) const {
    e2e::NpcColourBox pane;
    if (!e2e::NpcColourBoxOf(Frame(), kEdgePaneBody, pane, 400, 300, 800, 600)) return false;
    return e2e::PlayPlainSpot(Frame(), (pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2, x, y, 12) &&
           x > pane.left && x < pane.right && y > pane.top && y < pane.bottom &&
           FramePixel(x, y) == kEdgePaneBody;
  }
  // Whether the server received an own walk request (kind 6: own x, own y, the next way point) that leads
  // at least `dx` pixels east.
  bool EdgeWalkEastSeen(int dx) const {
    for (const std::string& m : Seen(6)) {
      if (m.size() < 9) continue;
      auto u16 = [&](size_t i) { return static_cast<uint8_t>(m[i]) | static_cast<uint8_t>(m[i + 1]) << 8; };
      if (u16(5) - u16(1) >= dx) return true;
    }
    return false;
  }
};

TEST_F(E2eEdgeTest, AGroundPressAtTheRightEdgeWalksAndTheMessagePaneShowsWhereItTakesPresses) {
  LogIn("hero1");
  ASSERT_TRUE(RunUntil([&] { return EdgeHudShown(); }, 5000)) << "the town's HUD";
  Wait(50);
  EXPECT_TRUE(EdgePaneShown()) << "the second message pane in the lower right corner";
  // A press on the pane is the pane's: no walk.
  int paneX = 0, paneY = 0;
  ASSERT_TRUE(EdgePanePoint(paneX, paneY)) << "the pane's body";
  Click(paneX, paneY);
  Wait(25);
  EXPECT_TRUE(Seen(6).empty()) << "a press on the message pane does not walk";
  // The ground at x 790 between the system buttons and the pane: the man walks towards it, about 390 px
  // east of where he stands in the middle of the view (a man who strolls under the pointer takes a press,
  // so it is tried a little lower when no walk comes).
  bool walked = false;
  for (int y : {420, 450, 470}) {
    Click(kEdgeX, y);
    if ((walked = RunUntil([&] { return EdgeWalkEastSeen(300); }, 50))) break;
  }
  EXPECT_TRUE(walked) << "a walk request towards the screen's right edge";
}

}  // namespace
