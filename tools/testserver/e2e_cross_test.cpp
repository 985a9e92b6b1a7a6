// The cross server's table battles over real TCP on the sample data (accounts beginning "cross"): a click on
// the table-battle herald of map 15044 opens the table list, a selected table is joined and the party
// window follows the server's seat record; a ranking table opens the rankings; a switch order to a dotted
// address makes the client log in again there, one naming a host name is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_sample_fixture.h"
#include "e2e_warhq_look.h"

namespace {

class E2eCrossTest : public e2e::SampleGameTest {
 protected:
  bool SawPrefix(const std::string& prefix) const {
    for (const auto& m : server_->Seen())
      if (m.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  // The framed window picture of the body colour at (left, top), w x h: its two lower inner corners.
  bool WindowShown(int left, int top, int w, int h, uint16_t body) const {
    return FramePixel(left + 3, top + h - 3) == body && FramePixel(left + w - 4, top + h - 3) == body;
  }
  // The herald's figure (sample NPC figure 9003, standing) in its body colour.
  static constexpr uint16_t kCrossHeraldColour = 0x8000 | (120 * 97);
  static constexpr uint16_t kCrossListBody = 0x31E0;
};

TEST_F(E2eCrossTest, TheHeraldOpensTheTableListAndAJoinSeatsThePlayer) {
  ASSERT_TRUE(EnterGame("cross1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy); })) << "the herald stands in view";
  Wait(10);
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), kCrossHeraldColour, hx, hy));
  Click(hx, hy);
  // The table list (500 x 450) at (280, 40).
  ASSERT_TRUE(RunUntil([&] { return WindowShown(280, 40, 500, 450, kCrossListBody); })) << "the table list";
  Wait(10);  // its two tables listed
  Click(280 + 60, 40 + 80 + 6);             // the first table's row
  Click(280 + 8 + 38 + 40, 40 + 8 + 390 + 12);  // the join button
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1!\x15\x50\x00\x00", 6)); }));
  // The party window takes the list's place: its camp markers show.
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourIn(Frame(), 280, 40, 500, 450, 0xFFE0); })) << "the party window";
  // The own seat is seat 2 (row 1 of the left column): its camp marker asks for camp 2.
  Wait(5);
  Click(280 + 220, 40 + 60 + 40 + 8);
  EXPECT_TRUE(RunUntil([&] { return SawPrefix(std::string("1#\x02\x02", 4)); }));
}

TEST_F(E2eCrossTest, ARankingTableOpensTheRankings) {
  ASSERT_TRUE(EnterGame("crossrank1"));
  // The rankings (300 x 400) at (280, 80): its body at its middle and low in the window.
  const uint16_t body = sampledata::kSettingsWindowColour;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 150, 80 + 200) == body && FramePixel(280 + 150, 80 + 390) == body; }))
      << "the rankings";
}

TEST_F(E2eCrossTest, ASwitchToADottedAddressLogsInAgain) {
  ASSERT_TRUE(EnterGame("crossip1"));
  EXPECT_TRUE(RunUntil([&] { return Seen(1).size() >= 2; }));
}

TEST_F(E2eCrossTest, ASwitchNamingAHostIsRefused) {
  ASSERT_TRUE(EnterGame("crosshost1"));
  Wait(20);
  const uint16_t hud = FramePixel(778, 280);  // the game screen's system button
  Wait(200);
  EXPECT_EQ(Seen(1).size(), 1u);
  EXPECT_EQ(FramePixel(778, 280), hud) << "still in the game";
}

}  // namespace
