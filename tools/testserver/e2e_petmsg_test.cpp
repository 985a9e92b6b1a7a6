// The pet trade over real TCP on the sample data: the account "petmsg1" enters with a pet and the server opens
// a trade in which the player owns it; the trade window shows, puts the pet on offer, takes the buyer's goods,
// price and confirmation, and its trade button completes the trade, after which the window closes. The
// account "petbuy1" is the buyer: the choose-goods button opens the item selection, a bag item pressed and
// OK offer it, the server's trade list shows it in a goods cell, and a right click there asks to take it out.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_petmsg.h"
#include "sampledata_trade.h"

namespace {

class E2ePetTradeTest : public e2e::SampleGameTest {
 protected:
  static constexpr int kTradeLeft = 150, kTradeTop = 50;
  bool TradeWindowShown() const {
    return FramePixel(kTradeLeft + 20, kTradeTop + 400) == sampledata::kPetTradeColour;
  }
  bool OfferSent() const {
    for (const std::string& m : Seen(0x97))
      if (m.rfind(std::string("\x97\x17\x01\x23\xCB\x00\x00", 7), 0) == 0 && m.size() == 9 && m[8] == 1) return true;
    return false;
  }
};

TEST_F(E2ePetTradeTest, OwnerOffersHisPetAndTheTradeButtonCompletesTheTrade) {
  LogIn("petmsg1");
  ASSERT_TRUE(RunUntil([&] { return TradeWindowShown(); })) << "the trade window opens";
  ASSERT_TRUE(RunUntil([&] { return OfferSent(); })) << "the own pet goes on offer";
  Ticks(10);
  // The trade button (322, 367; 76 x 30).
  Click(kTradeLeft + 322 + 38, kTradeTop + 367 + 15);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x16\x02", 3)); })) << "the trade request";
  ASSERT_TRUE(RunUntil([&] { return !TradeWindowShown(); })) << "the completed trade closes the window";
}

TEST_F(E2ePetTradeTest, BuyerChoosesGoodsAndTakesThemOutAgain) {
  LogIn("petbuy1");
  ASSERT_TRUE(RunUntil([&] { return TradeWindowShown(); })) << "the trade window opens";
  // The choose-goods button (443, 74; 24 x 38) opens the item selection over the trade (100, 30).
  Click(kTradeLeft + 443 + 12, kTradeTop + 74 + 19);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 30, 30 + 60) == sampledata::kTradeBodyColour; }))
      << "the item selection shows";
  // Tab 3 (the foods' list) at (166, 187), then its first bag cell (66, 210) and OK (333, 342).
  Click(100 + 166 + 28, 30 + 187 + 10);
  Ticks(3);
  Click(100 + 66 + 18, 30 + 210 + 18);
  Ticks(3);
  Click(100 + 333 + 28, 30 + 342 + 15);
  std::string offer;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x97))
      if (m.rfind(std::string("\x97\x17\x01", 3), 0) == 0) offer = m;
    return !offer.empty();
  })) << "the offer request";
  ASSERT_EQ(offer.size(), 147u) << "24 entries";
  ASSERT_NE(offer.substr(3, 2), std::string(2, '\0')) << "the first cell carries the pressed item";
  EXPECT_EQ(offer.substr(9, 6), std::string("\0\0\0\0\0\x01", 6));
  // The server's trade list shows the item in the first goods cell (358, 76).
  const int cellX = kTradeLeft + 358 + 18, cellY = kTradeTop + 76 + 18;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(cellX, cellY) != sampledata::kPetTradeColour; })) << "the goods cell";
  Click(cellX, cellY, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x17\x02", 3) + offer.substr(3, 6)); }))
      << "the take-out request";
}

}  // namespace
