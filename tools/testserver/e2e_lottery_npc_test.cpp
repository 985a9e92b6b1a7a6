// The town's lottery NPCs over real TCP on the sample data (account "lottonpc1", whose entry opens nothing): a
// click on the first NPC shows the purchase window at (150, 50), its close box shuts it; the second NPC's
// prize window asks for the results of the drawn periods before the current one (A2 1A 02 00 04 00) and its
// close box shuts it; the third shows the three-number ticket at (350, 150).
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "platform/surface.h"

namespace {

// The NPCs stand on the town's row 12, columns 4, 6 and 8.
constexpr int kPurchaseNpcX = 88, kPrizeNpcX = 184, kTicketNpcX = 280, kLotteryNpcY = 386;
constexpr uint16_t kPurchaseBody = plat::Rgb565(150, 152, 160);
constexpr uint16_t kTicketBody = 0x2965;

class E2eLotteryNpcTest : public e2e::SampleGameTest {};

TEST_F(E2eLotteryNpcTest, TheThreeLotteryNpcsOpenThePurchaseThePrizeAndTheTicketWindows) {
  ASSERT_TRUE(EnterGame("lottonpc1"));
  Wait(100);  // the town's NPCs stand in their places
  EXPECT_NE(FramePixel(158, 490), kPurchaseBody) << "nothing opens on entry";
  Click(kPurchaseNpcX, kLotteryNpcY);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) == kPurchaseBody; }, 100)) << "the purchase window";
  Click(150 + 545 + 8, 50 + 9 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kPurchaseBody; }, 100)) << "its close box";

  Click(kPrizeNpcX, kLotteryNpcY);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA2\x1A\x02\x00\x04\x00", 6)); }, 100))
      << "the prize window asks for periods 2..4";
  Click(300 + 292 + 8, 50 + 9 + 8);  // its close box
  Ticks(5);

  Click(kTicketNpcX, kLotteryNpcY);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(350 + 175, 150 + 50) == kTicketBody; }, 100)) << "the ticket";  // right of its fields
}

}  // namespace
