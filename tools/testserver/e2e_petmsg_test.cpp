// The pet trade over real TCP on the sample data: the account "petmsg1" enters with a pet and the server opens
// a trade in which the player owns it; the trade window shows, puts the pet on offer, takes the buyer's goods,
// price and confirmation, and its trade button completes the trade, after which the window closes.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_petmsg.h"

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

}  // namespace
