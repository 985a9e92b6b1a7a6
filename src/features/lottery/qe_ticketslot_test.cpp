// The ticket slot machine: the reels' stop after their five turns, the lined-up and off-reel results, the
// play requests of the variants and the prize messages that reach it.
#include "features/lottery/qe_ticketslot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "platform/clock.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_widgethooks.h"

namespace {

class TicketSlotTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    TicketSlotRandom = [this](int n) { return next_++ % n; };  // reel orders 0..8 in order
  }
  void TearDown() override {
    DropLotteryWindows();
    TicketSlotRandom = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void RunReels(TVor_Laba& w) {
    for (uint32_t now = CurrentTimeMs; now < CurrentTimeMs + 60000 && !w.Announced; now += 20) w.Advance(now);
  }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  int next_ = 0;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST_F(TicketSlotTest, ReelsStopAfterFortySixAndFiftyFourStepsAndLineUp) {
  TVor_Laba::OpenOnce(2);
  ASSERT_NE(qe_TicketLaba, nullptr);
  TVor_Laba& w = *qe_TicketLaba;
  EXPECT_EQ(w.Title, "欢乐拉霸送");
  // Order 0..8 on every reel: slot 0 (48022) is position 1, slot 8 (28165) position 9.
  EXPECT_EQ(w.StopIndex(0, 48022), 1);
  EXPECT_EQ(w.StopIndex(1, 28165), 9);
  w.ShowPrize(48022);
  EXPECT_EQ(w.Reels[0].Target, 46);
  EXPECT_FALSE(w.CloseButton->Visible) << "hidden while variants 1..9 spin";
  RunReels(w);
  for (const auto& r : w.Reels) {
    EXPECT_EQ(r.Steps, 46);
    EXPECT_EQ(r.Order[static_cast<size_t>(r.Symbol)], 0) << "the prize's slot fully shown";
  }
  EXPECT_TRUE(w.CloseButton->Visible);
  TVor_Laba::Close();
  TVor_Laba::OpenOnce(2);
  qe_TicketLaba->ShowPrize(28165);
  EXPECT_EQ(qe_TicketLaba->Reels[2].Target, 54);
  // An off-reel prize: three different slots.
  qe_TicketLaba->ShowPrize(58117);
  std::set<int> targets;
  for (const auto& r : qe_TicketLaba->Reels) targets.insert(r.Target);
  EXPECT_EQ(targets.size(), 3u);
}

TEST_F(TicketSlotTest, VariantTenNeedsATicketAndPrizesReachTheOpenMachine) {
  ItemRecord& t = ItemTable[static_cast<size_t>(++ItemCount)];
  t.Code = 41000;
  t.Kind = 30;
  t.Name = "拉霸券";
  for (size_t k = 0; k < 9; ++k) t.ContentCodes[k] = static_cast<uint16_t>(11001 + k);
  t.ContentCodes[9] = 16013;
  BuildItemCodeIndex();
  TVor_Laba::OpenOnce(41000);
  ASSERT_NE(qe_TicketLaba, nullptr);
  EXPECT_EQ(qe_TicketLaba->Variant, 10);
  EXPECT_EQ(qe_TicketLaba->Title, "拉霸券");
  qe_TicketLaba->LeverClick(true);
  EXPECT_EQ(LastNotice(), "拉霸券不足!");
  EXPECT_TRUE(hooks.sent.empty());
  Put(3, 0, 41000);
  qe_TicketLaba->LeverClick(true);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string("\xA2\x32\x28\xA0", 4));
  // 190/16 while the machine is open: the reels run to the prize; closed, the message goes on.
  DispatchMessage(session, 190, std::string{16, static_cast<char>(0xFA), 0x2A});  // 11002
  EXPECT_EQ(qe_TicketLaba->PendingPrize, 11002);
  EXPECT_TRUE(qe_TicketLaba->CloseButton->Visible) << "variant 10 may close while it spins";
  TVor_Laba::Close();
  EXPECT_EQ(LastNotice(), "获得短剑") << "closing during the spin still announces";
  EXPECT_FALSE(HandleTicketPrize190(std::string{16, 1, 0}));
}

// The tooltip follows the hovered prize icon and hides when the mouse leaves the icons; with the closing
// flag set, a pull of the rat machine (variant 5) closes it instead of playing.
TEST_F(TicketSlotTest, TheTooltipFollowsThePrizeIconsAndTheRatMachineClosesOnItsFlag) {
  struct Tip {
    int code, variant, x, y;
  };
  std::vector<Tip> shown;
  int hidden = 0;
  WidgetHooks().showItemInfo = [&](int code, int, int variant, int x, int y, int) { shown.push_back({code, variant, x, y}); };
  WidgetHooks().hideItemInfo = [&] { ++hidden; };
  TVor_Laba::OpenOnce(2);
  TVor_Laba& w = *qe_TicketLaba;
  const int l = w.Left, t = w.Top;
  w.HoverPrizes(l + 25 + 200 + 5, t + 280 + 112 + 5);  // column 1, row 2: slot 5 (48008)
  w.HoverPrizes(l + 25 + 200 + 30, t + 280 + 112 + 30);
  ASSERT_EQ(shown.size(), 1u) << "once per prize";
  EXPECT_EQ(shown[0].code, 48008);
  EXPECT_EQ(shown[0].x, l - 35 + 200);
  EXPECT_EQ(shown[0].y, t + 220 + 112);
  w.HoverPrizes(l + 25, t + 280);  // slot 0
  EXPECT_EQ(shown.back().code, 48022);
  w.HoverPrizes(l + 300, t + 100);
  w.HoverPrizes(l + 301, t + 100);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(w.LastHovered, -1);
  WidgetHooks().showItemInfo = nullptr;
  WidgetHooks().hideItemInfo = nullptr;
  TVor_Laba::Close();

  ItemRecord& ticket = ItemTable[static_cast<size_t>(++ItemCount)];
  ticket.Code = 37279;
  ticket.Name = "鼠来宝券";
  BuildItemCodeIndex();
  Put(3, 0, 37279);
  TicketSlotClosing = 1;
  TVor_Laba::OpenOnce(5);
  qe_TicketLaba->LeverClick(true);
  EXPECT_EQ(qe_TicketLaba, nullptr);
  EXPECT_TRUE(hooks.sent.empty());
  TicketSlotClosing = 0;
  TVor_Laba::OpenOnce(5);
  qe_TicketLaba->LeverClick(true);
  EXPECT_NE(qe_TicketLaba, nullptr);
  EXPECT_EQ(hooks.sent.size(), 1u) << "the ticket's use-item request";
}

}  // namespace
