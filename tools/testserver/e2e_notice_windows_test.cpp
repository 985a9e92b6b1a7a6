// Notices that come while a window stands over the notice strip's right part, read off the screen on the sample
// data as a player reads them: the window centred on the screen leaves the strip's first 130 px open, and the
// notice stands whole there, long enough to be read, while the window stays open. "petmsg1": the buyer's
// confirmation of the pet trade (阿强已经确认交易) while the trade window is open; "lotto1": the purchase window's
// answer once the period is drawn (目前尚不能购买).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "e2e_lottery_look.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_petmsg.h"

namespace {

class E2eNoticeWindowsTest : public e2e::LotteryLook<e2e::PlayLook<e2e::SampleGameTest>> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Once the notice shows whole on the strip (within `steps` ticks, the window standing all the while), the ticks
  // for which it stays whole; 0 when it never shows whole or the window goes.
  int TicksShownWhole(const std::string& text, const std::function<bool()>& windowShown, int steps) {
    if (!RunUntil([&] { return !windowShown() || e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); }, steps) ||
        !windowShown())
      return 0;
    int ticks = 0;
    while (ticks < 500 && windowShown() && e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour)) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  // A point of the draw window's body (the sample "lote10"); false when it is not on the screen.
  bool DrawWindowAt(int& x, int& y) const {
    constexpr uint16_t kDrawBody = 0x3A4D;
    for (y = 0; y < 560; y += 8)
      for (x = 0; x < 760; x += 8)
        if (FramePixel(x, y) == kDrawBody && FramePixel(x + 30, y) == kDrawBody && FramePixel(x, y + 30) == kDrawBody)
          return true;
    return false;
  }
  // A notice of a few words is read in a second: 50 frames.
  static constexpr int kReadingTicks = 50;
};

TEST_F(E2eNoticeWindowsTest, TheBuyersConfirmationReadsWholeBesideTheTradeWindow) {
  LogIn("petmsg1");
  // The trade window at (150, 50), its body below its goods.
  const auto tradeShown = [&] { return FramePixel(150 + 20, 50 + 400) == sampledata::kPetTradeColour; };
  ASSERT_TRUE(RunUntil(tradeShown)) << "the trade window opens";
  EXPECT_GE(TicksShownWhole("阿强已经确认交易", tradeShown, 2500), kReadingTicks)
      << "the buyer's confirmation, whole on the strip while the trade window stands";
}

TEST_F(E2eNoticeWindowsTest, TheClosedSaleReadsWholeBesideThePurchaseWindow) {
  ASSERT_TRUE(EnterGame("lotto1"));
  // The period is drawn some 90 s after the entry (the clock moved on past most of the wait); a click on the
  // draw window (found by its body) announces it and takes it away.
  ClockForward(80000);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return DrawWindowAt(x, y); }, 20000)) << "the draw window";
  Wait(10);
  Click(x + 10, y + 10);
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "乐透讯息:第5期", 0x07FF); }, 200)) << "the draw announced";
  ASSERT_TRUE(RunUntil([&] { return !DrawWindowAt(x, y); }, 50)) << "the draw window goes";
  // The purchase NPC (the lowest figure in the second sample figure's colours) opens the purchase window.
  Noon();
  Wait(100);
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] {
    const auto boxes = e2e::NpcFigureBoxesOf(Frame(), NpcFigureColour(9002));
    if (boxes.empty()) return false;
    e2e::NpcFigureMiddle(*std::max_element(boxes.begin(), boxes.end(),
                                           [](const auto& a, const auto& b) { return a.bottom < b.bottom; }),
                         nx, ny);
    return true;
  })) << "the purchase NPC";
  Click(nx, ny);
  constexpr uint16_t kPurchaseBody = plat::Rgb565(150, 152, 160);
  const auto purchaseShown = [&] { return FramePixel(158, 490) == kPurchaseBody; };
  ASSERT_TRUE(RunUntil(purchaseShown, 100)) << "the purchase window";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("购买"));
  EXPECT_GE(TicksShownWhole("目前尚不能购买", purchaseShown, 1500), kReadingTicks)
      << "the closed sale, whole on the strip while the purchase window stands";
}

}  // namespace
