// The own boat's deck over real TCP on the sample data (account "sea1", aboard his own boat 海龙号 of class 3
// on the sea map 9801): once the voyage has begun, the player clicks his boat's figure and the deck map shows;
// a click on the deck walks the own man there and the way point goes to the server as a deck move; the
// return button brings the sea and the boat back.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "features/sea/Vor_SeaBoat.h"
#include "platform/bytes.h"
#include "world/qe_mapctrl.h"

namespace {

class E2eDeckTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  static bool DeckBoatOnScreen(int& x, int& y) {
    const TVor_Boat* b = qe_BoatManager ? qe_BoatManager->OwnBoat : nullptr;
    if (!b || !qe_MapCtrl) return false;
    x = b->X - qe_MapCtrl->OriginX;
    y = b->Y - qe_MapCtrl->OriginY;
    return true;
  }
  // The scene is lit by the time of day, so the figures are told by their hue: a brown hull or deck (red over
  // blue), the water (blue over red).
  static int R(uint16_t p) { return p >> 11; }
  static int G(uint16_t p) { return (p >> 5) & 63; }
  static int B(uint16_t p) { return p & 31; }
  static bool DeckBrown(uint16_t p) { return R(p) > B(p) + 3 && 2 * R(p) >= G(p); }
  static bool DeckWater(uint16_t p) { return R(p) <= 3 && B(p) >= 10; }
  int DeckCount(int left, int top, int w, int h, bool (*is)(uint16_t)) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += x >= 0 && y >= 0 && x < 800 && y < 600 && is(FramePixel(x, y)) ? 1 : 0;
    return n;
  }
  bool OwnHullShown() const {
    int x = 0, y = 0;
    return DeckBoatOnScreen(x, y) && DeckCount(x - 50, y - 40, 100, 50, DeckBrown) > 300;
  }
  bool DeckShown() const { return DeckCount(200, 150, 400, 100, DeckBrown) > 30000; }
  bool SeaShown() const { return DeckCount(200, 150, 400, 100, DeckWater) > 20000; }
  // The deck moves (sea request sub-code 46, u16 x, u16 y) the server received.
  std::vector<std::string> DeckMoves() const {
    std::vector<std::string> out;
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 6 && m[1] == 46) out.push_back(m);
    return out;
  }
  void SeaToServer(uint8_t sub, const std::string& rest) { server_->Push(186, std::string(1, static_cast<char>(sub)) + rest); }
};

TEST_F(E2eDeckTest, TheOwnBoatsFigureLeadsOntoTheDeckWhereClicksAreDeckMovesAndTheButtonLeadsBack) {
  ASSERT_TRUE(EnterGame("sea1"));
  ASSERT_TRUE(RunUntil([&] { return qe_BoatManager && qe_BoatManager->OwnBoat && OwnHullShown() && SeaShown(); }));
  // Before the voyage begins a click on the boat shows no deck.
  int x = 0, y = 0;
  ASSERT_TRUE(DeckBoatOnScreen(x, y));
  Click(x, y - 20);
  Wait(50);
  EXPECT_FALSE(DeckShown());
  // The voyage begins (the ship panel's sub-code 25 with state 1); the click on the own boat's figure, inside
  // its picture's box but off its foot point, shows the deck.
  SeaToServer(25, std::string(1, '\x01'));
  Wait(50);
  ASSERT_TRUE(DeckBoatOnScreen(x, y));
  Click(x + 60, y - 60);
  ASSERT_TRUE(RunUntil([&] { return DeckShown(); }));
  // The own man stands in the middle of the view; a click 120 pixels to his left walks him there and the way
  // points go to the server as deck moves, the last one at the clicked point.
  const int originX = qe_MapCtrl->OriginX, originY = qe_MapCtrl->OriginY;
  Click(400 - 120, 300);
  const uint16_t tx = static_cast<uint16_t>(400 - 120 + originX), ty = static_cast<uint16_t>(300 + originY);
  const std::string last = std::string("\x9C\x2E", 2) + plat::ByteWriter().U16(tx).U16(ty).Take();
  ASSERT_TRUE(RunUntil([&] {
    const auto moves = DeckMoves();
    return !moves.empty() && moves.back() == last;
  }));
  // The return button brings the sea and the own boat back.
  Click(345 + 18, 20 + 18);
  EXPECT_TRUE(RunUntil([&] { return SeaShown() && OwnHullShown(); }));
}

}  // namespace
