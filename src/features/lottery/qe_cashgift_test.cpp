// Cash gifts: a gift whose start is its target lands at once as a ground item, the styles' kinds, the launch
// bound and the gifts dropped by the map change.
#include "features/lottery/qe_cashgift.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_slotmachine.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "world/qe_gditem.h"

namespace {

std::string GiftEntry(uint16_t code, uint16_t x, uint16_t y) { return plat::ByteWriter().U16(code).U16(x).U16(y).Take(); }

class CashGiftTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    qe_GdItemManager = &ground;
    SlotRingOrder = [](uint8_t n) {
      std::vector<uint8_t> order(n);
      std::iota(order.begin(), order.end(), uint8_t{1});
      return order;
    };
  }
  void TearDown() override {
    DropLotteryWindows();
    qe_GdItemManager = nullptr;
    SlotRingOrder = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  testkit::TTestSession session;
  Tqe_GdItemManager ground;
};

TEST_F(CashGiftTest, AGiftStartingOnItsTargetLandsAtOnceAsAGroundItem) {
  // y 0: the start (600 above, cut to 0) is the target itself.
  DispatchMessage(session, 184, std::string{4, 1} + GiftEntry(16013, 300, 0));
  ASSERT_NE(qe_LetCashGift, nullptr);
  ASSERT_EQ(qe_LetCashGift->Gifts.size(), 1u);
  EXPECT_EQ(qe_LetCashGift->Gifts[0]->Frame, 0);
  qe_LetCashGift->Update(CurrentTimeMs + 100);
  EXPECT_EQ(qe_LetCashGift->Gifts[0], nullptr);
  ASSERT_EQ(ground.Count(), 1);
  const Tqe_GroundItem* item = ground.GetItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ItemCode, 16013);
  EXPECT_EQ(item->Variant, 200);
  qe_LetCashGift->Update(CurrentTimeMs + 120);
  EXPECT_TRUE(qe_LetCashGift->Finished);
}

TEST_F(CashGiftTest, StylesBoundsAndTheMapChange) {
  std::string many;
  for (int i = 0; i < 70; ++i) many += GiftEntry(16013, static_cast<uint16_t>(100 + i), 900);
  DispatchMessage(session, 184, std::string{4, 9} + many);
  ASSERT_NE(qe_LetCashGift, nullptr);
  ASSERT_EQ(qe_LetCashGift->Gifts.size(), 60u);
  EXPECT_EQ(qe_LetCashGift->Gifts[0]->Kind, 1);
  EXPECT_EQ(qe_LetCashGift->Gifts[2]->Kind, 3);
  EXPECT_EQ(qe_LetCashGift->Gifts[5]->Y, 300);
  DispatchMessage(session, 184, std::string{4, 3} + GiftEntry(1, 1, 1));
  EXPECT_EQ(qe_LetCashGift->Gifts.size(), 60u) << "a second launch while one runs is ignored";
  // Kind 3 turns into the kind-1 picture 100 pixels above its point.
  TVor_CashGift& g = *qe_LetCashGift->Gifts[2];
  uint32_t now = g.FlightStart;
  while (g.TargetY - g.Y >= 100 && now < g.FlightStart + 60000) g.Update(now += 20);
  EXPECT_EQ(g.Kind, 1);
  qe_LetCashGift->FreeAll();
  qe_LetCashGift->Update(now);
  EXPECT_TRUE(qe_LetCashGift->Finished);
  EXPECT_EQ(ground.Count(), 0);
}

}  // namespace
