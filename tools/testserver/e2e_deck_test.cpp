// The own boat's deck over real TCP on the sample data (account "sea1", aboard his own boat 海龙号 of class 3
// on the sea map 9801): once the voyage has begun, the player clicks his boat's figure and the deck map shows;
// a click on the deck walks the own man there and the way point goes to the server as a deck move; the
// return button brings the sea and the boat back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_sea_look.h"
#include "platform/bytes.h"

namespace {

class E2eDeckTest : public e2e::SeaLook<e2e::SampleGameTest> {
 protected:
  static constexpr uint16_t kDeckSail = 0xE71C;  // a sample boat's sail
  void SetUp() override { StartOnSampleData(true); }
  // The deck moves (sea request sub-code 46, u16 x, u16 y) the server received.
  std::vector<std::string> DeckMoves() const {
    std::vector<std::string> out;
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 6 && m[1] == 46) out.push_back(m);
    return out;
  }
};

TEST_F(E2eDeckTest, TheOwnBoatsFigureLeadsOntoTheDeckWhereClicksAreDeckMovesAndTheButtonLeadsBack) {
  ASSERT_TRUE(EnterGame("sea1"));
  Noon();
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnBoat(x, y) && SeaShown(); }));
  // Before the voyage begins a click on the boat's hull shows no deck.
  int hx = 0, hy = 0;
  ASSERT_TRUE(OwnHullPoint(hx, hy)) << "the own boat's hull";
  Click(hx, hy);
  Wait(50);
  EXPECT_FALSE(DeckShown());
  // The voyage begins (the ship panel's sub-code 25 with state 1); the click on the own boat's figure, on its
  // sail well above its foot point, shows the deck.
  Sea(25, std::string(1, '\x01'));
  ASSERT_TRUE(EchoBack());
  int sx = 0, sy = 0;
  ASSERT_TRUE(e2e::WorldColourPoint(Frame(), kDeckSail, sx, sy, 250, 180, 550, 420)) << "the own boat's sail";
  Click(sx, sy);
  ASSERT_TRUE(RunUntil([&] { return DeckShown(); }));
  // The own man stands in the middle of the view; a click 120 pixels to his left walks him there and the way
  // points go to the server as deck moves, the last one at the clicked point (in deck-map points).
  // A place on the deck: a plain part of its boards near the point 120 pixels left of him.
  int dx = 0, dy = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400 - 120, 300, dx, dy, 8)) << "a plain part of the deck left of the man";
  ASSERT_LT(dx, 400 - 60) << "the place lies left of the man";
  Click(dx, dy);
  const uint16_t tx = static_cast<uint16_t>(dx + kDeckOriginX), ty = static_cast<uint16_t>(dy + kDeckOriginY);
  const std::string last = std::string("\x9C\x2E", 2) + plat::ByteWriter().U16(tx).U16(ty).Take();
  ASSERT_TRUE(RunUntil([&] {
    const auto moves = DeckMoves();
    return !moves.empty() && moves.back() == last;
  }));
  // The return button (its word 内外) brings the sea and the own boat back.
  e2e::PictureCaption::Box vehicle;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "内外", vehicle)) << "the return button";
  Click(vehicle.CentreX(), vehicle.CentreY());
  EXPECT_TRUE(RunUntil([&] { return SeaShown() && OwnHullShown(); }));
}

}  // namespace
