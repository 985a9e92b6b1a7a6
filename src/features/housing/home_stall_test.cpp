// The home stalls: the stall messages filling the windows, the visitor's picks and purchase, the buying
// stall's quantity dialog and catalogue, the stall dialogs' limits, and malformed bodies dropped whole.
#include "features/housing/home_stall.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/qe_housing.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_editor.h"

namespace {

std::string HsB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string HsW(uint16_t v) { return HsB({v & 0xFF, v >> 8}); }
std::string HsL(uint32_t v) { return HsW(static_cast<uint16_t>(v & 0xFFFF)) + HsW(static_cast<uint16_t>(v >> 16)); }
// One goods group of 188/24: code, amount, variant, price.
std::string HsGoods(uint16_t code, uint16_t amount, uint8_t variant, uint32_t price) {
  return HsW(code) + HsW(amount) + HsB({variant}) + HsL(price);
}

constexpr uint32_t kHsOwnId = 1001, kHsOtherId = 4242;

class HomeStallTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
    role->money = 1000;
    // Weapons of item type 1 may be wanted at the buying stall.
    ItemRecordOfCode(11001).Restriction = 1;
    ItemRecordOfCode(11002).Restriction = 1;
  }
  void TearDown() override {
    FreeHousingWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Home(const std::string& body) { DispatchMessage(session, 188, body); }
  void House(uint32_t owner, uint32_t tenant) {
    HomeHandle().OwnerId = owner;
    HomeHandle().TenantId = tenant;
  }
  // A visitor's window with `n` goods priced as given.
  Tmef_Chandlery_BuyerForm& Visit(std::initializer_list<uint32_t> prices) {
    House(kHsOtherId, 0);
    std::string body = HsB({24});
    bool first = true;
    for (uint32_t p : prices) {
      body += HsGoods(first ? 11001 : 12001, 1, 9, p);
      first = false;
    }
    Home(body);
    EXPECT_NE(qe_HomeChandleryBuyerForm, nullptr);
    return *qe_HomeChandleryBuyerForm;
  }
  void PickRow(Tmef_Chandlery_BuyerForm& w, int i) {
    w.MouseDown(0, w.Left + 150, w.Top + 79 + 27 * i + 8);
  }
  std::string LastNotice() const { return notices.empty() ? std::string("<none>") : notices.back().first; }
  testkit::TTestSession session;
};

TEST_F(HomeStallTest, GoodsListOpensTheWindowOfThePlayersSide) {
  struct {
    const char* what;
    uint32_t owner, tenant;
    bool master;
  } cases[] = {
      {"owner of a house without tenant", kHsOwnId, 0, true},
      {"tenant of another's house", kHsOtherId, kHsOwnId, true},
      {"owner of a rented house", kHsOwnId, kHsOtherId, false},
      {"visitor", kHsOtherId, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeHousingWindows();
    House(c.owner, c.tenant);
    HomeHandle().InputMode = 5;
    Home(HsB({24}) + HsGoods(11001, 1, 9, 50) + HsGoods(12001, 2, 8, 60));
    EXPECT_EQ(HomeHandle().StallRowCount, 2);
    const StallRow* rows = nullptr;
    if (c.master) {
      ASSERT_NE(qe_HomeChandleryForm, nullptr);
      EXPECT_EQ(qe_HomeChandleryBuyerForm, nullptr);
      EXPECT_EQ(HomeHandle().StallOpen, 1);
      rows = qe_HomeChandleryForm->Rows.data();
    } else {
      ASSERT_NE(qe_HomeChandleryBuyerForm, nullptr);
      EXPECT_EQ(qe_HomeChandleryBuyerForm->RowCount, 2);
      rows = qe_HomeChandleryBuyerForm->Rows.data();
    }
    EXPECT_EQ(rows[1].Name, "布甲");
    EXPECT_EQ(rows[1].Sequence, 2);
    EXPECT_EQ(rows[1].Amount, 2);
    EXPECT_EQ(rows[1].Variant, 8);
    EXPECT_EQ(rows[1].Price, 60);
  }
}

TEST_F(HomeStallTest, MalformedOrOversizedListsAreDroppedOrCut) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  House(kHsOtherId, 0);
  Home(HsB({24}) + HsGoods(11001, 1, 9, 0x80000000u));  // a negative price
  EXPECT_EQ(qe_HomeChandleryBuyerForm, nullptr);
  Home(HsB({18, 1, 1}) + HsW(11001));  // short
  Home(HsB({17, 13}) + HsW(11001) + HsW(1) + HsL(5));  // slot 13
  EXPECT_EQ(qe_HomeRegraterForm, nullptr);
  std::string body = HsB({24});
  for (int i = 0; i < 31; ++i) body += HsGoods(11001, 1, 0, 1);
  Home(body + HsB({1, 2, 3}));  // 31 groups and a partial one
  ASSERT_NE(qe_HomeChandleryBuyerForm, nullptr);
  EXPECT_EQ(HomeHandle().StallRowCount, 30);
  Home(HsB({24}));  // an empty list empties the window
  EXPECT_EQ(HomeHandle().StallRowCount, 0);
  EXPECT_EQ(qe_HomeChandleryBuyerForm->Rows[0].Used, 0);
  EXPECT_EQ(log.Count("message 188 "), 3);
  EXPECT_EQ(log.Count(" is short or malformed: "), 3);
}

TEST_F(HomeStallTest, RemovedGoodsCloseUpAndRenumber) {
  House(kHsOwnId, 0);
  std::string body = HsB({24});
  for (uint16_t k = 0; k < 5; ++k) body += HsGoods(11001, static_cast<uint16_t>(k + 1), 0, 10u * (k + 1));
  Home(body);
  ASSERT_NE(qe_HomeChandleryForm, nullptr);
  HomeHandle().ChosenRowPlusOne = 3;
  Home(HsB({27, 0, 0, 0, 0, 0, 0}));
  const auto& rows = qe_HomeChandleryForm->Rows;
  EXPECT_EQ(HomeHandle().StallRowCount, 4);
  EXPECT_EQ(qe_HomeChandleryForm->RowCount, 4);
  EXPECT_EQ(rows[2].Amount, 4);
  EXPECT_EQ(rows[2].Sequence, 3);
  EXPECT_EQ(rows[3].Amount, 5);
  EXPECT_EQ(rows[3].Sequence, 4);
  EXPECT_EQ(rows[4].Used, 0);
  // Goods added go into the first free row and take the new count as their number.
  Home(HsB({26, 1, 0}) + HsW(12001) + HsW(7) + HsB({3}) + HsL(99));
  EXPECT_EQ(rows[4].Amount, 7);
  EXPECT_EQ(rows[4].Sequence, 5);
  EXPECT_EQ(HomeHandle().StallRowCount, 5);
  Home(HsB({26, 0, 0}) + HsW(12001) + HsW(7) + HsB({3}) + HsL(99));
  EXPECT_EQ(LastNotice(), "设置贩卖物品失败");
  EXPECT_EQ(HomeHandle().StallRowCount, 5);
}

TEST_F(HomeStallTest, VisitorPicksWithinMoneyAndLimitsThenBuysByNumber) {
  struct {
    const char* what;
    uint32_t money;
    std::vector<uint32_t> prices;
    int picked;      // rows picked after clicking every row in order
    int32_t total;
    const char* notice;
  } cases[] = {
      {"both fit", 1000, {400, 600}, 2, 1000, "<none>"},
      {"second passes the money", 1000, {400, 601}, 1, 400, "你的金钱不足或购买金额超过6百万  此物品将不被列入"},
      {"second passes 6,000,000", 9000000, {5000000, 1000001}, 1, 5000000, "你的金钱不足或购买金额超过6百万  此物品将不被列入"},
      {"13th refused before marking", 1000, std::vector<uint32_t>(13, 1), 12, 12, "你已经超过收购数量"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeHousingWindows();
    notices.clear();
    role->money = c.money;
    House(kHsOtherId, 0);
    std::string body = HsB({24});
    for (uint32_t p : c.prices) body += HsGoods(11001, 1, 9, p);
    Home(body);
    ASSERT_NE(qe_HomeChandleryBuyerForm, nullptr);
    Tmef_Chandlery_BuyerForm& w = *qe_HomeChandleryBuyerForm;
    for (size_t i = 0; i < c.prices.size(); ++i) {
      if (i == 10) w.ScrollDown(), w.ScrollDown(), w.ScrollDown();
      const int row = static_cast<int>(i) - w.FirstVisible;
      PickRow(w, row);
    }
    int picked = 0;
    for (const StallRow& r : w.Rows) picked += r.Picked;
    EXPECT_EQ(picked, c.picked);
    EXPECT_EQ(w.BasketCount, c.picked);
    EXPECT_EQ(w.Total, c.total);
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

TEST_F(HomeStallTest, BuySendsSequenceNumbersOnceAndTheOwnerMayNotPick) {
  Tmef_Chandlery_BuyerForm& w = Visit({10, 20, 30});
  PickRow(w, 2);
  PickRow(w, 0);
  PickRow(w, 0);  // a picked row stays picked; nothing more
  EXPECT_EQ(w.Total, 40);
  w.Buy();
  w.Buy();  // the basket is empty now: nothing more is sent
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], HsB({0x9E, 0x17, 1}) + HsW(11001) + HsW(1) + HsB({9, 3}) + HsW(12001) + HsW(1) + HsB({9}));
  // Bought: the window closes and says so; the server is told that the player left.
  Home(HsB({28}));
  EXPECT_EQ(qe_HomeChandleryBuyerForm, nullptr);
  EXPECT_EQ(LastNotice(), "你已成功买入点选物品");
  EXPECT_EQ(Sent(0x9E).back(), HsB({0x9E, 0x1C}));

  Tmef_Chandlery_BuyerForm& own = Visit({10});
  HomeHandle().OwnerId = kHsOwnId;
  PickRow(own, 0);
  EXPECT_EQ(LastNotice(), "你是贩卖摊主人 无法点选此栏位");
  EXPECT_EQ(own.BasketCount, 0);
}

TEST_F(HomeStallTest, FailedPurchaseUnpicksTheNamedGoods) {
  Tmef_Chandlery_BuyerForm& w = Visit({10, 20});
  PickRow(w, 0);
  PickRow(w, 1);
  Home(HsB({29, 1, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w.Rows[0].Picked, 1);
  EXPECT_EQ(w.Rows[1].Picked, 0);
  EXPECT_EQ(w.BasketCount, 0);
  EXPECT_EQ(w.Total, 10);
  EXPECT_EQ(LastNotice(), "你的金钱不足, 购买失败");
}

TEST_F(HomeStallTest, QuantityDialogChecksItsNumbersAndTakesAFreeSlot) {
  struct {
    const char* quantity;
    const char* money;
    bool sent;
    const char* notice;
  } cases[] = {
      {"200", "1000", true, "<none>"},  // money equal to the player's
      {"0", "0", true, "<none>"},
      {"201", "10", false, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"5", "1001", false, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"", "5", false, "请输入正确数字"},
      {"1a", "5", false, "请输入正确数字"},
      {"5", "2147483648", false, "请输入正确数字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " / " + c.money);
    FreeHousingWindows();
    House(kHsOwnId, 0);
    notices.clear();
    hooks.sent.clear();
    Home(HsB({17}));
    ASSERT_NE(qe_HomeRegraterForm, nullptr);
    Tmef_RegraterForm& w = *qe_HomeRegraterForm;
    ASSERT_GE(w.CatalogueCount, 1);
    w.MouseDown(0, w.Left + 150, w.Top + 87 + 8);
    ASSERT_NE(qe_HomeInPutQForm, nullptr);
    qe_HomeInPutQForm->QuantityEditor->RawText = c.quantity;
    qe_HomeInPutQForm->MoneyEditor->RawText = c.money;
    qe_HomeInPutQForm->Confirm();
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Sent(0x9E).size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(Sent(0x9E)[0].substr(0, 5), HsB({0x9E, 0x11, 1}) + HsW(11001));
      EXPECT_EQ(w.SlotMarks[1], 1);
    }
  }
}

TEST_F(HomeStallTest, WantedItemsAreAddedAndRemovedByTheirAnswers) {
  House(kHsOwnId, 0);
  Home(HsB({17, 3}) + HsW(11002) + HsW(4) + HsL(40));
  ASSERT_NE(qe_HomeRegraterForm, nullptr);
  Tmef_RegraterForm& w = *qe_HomeRegraterForm;
  EXPECT_EQ(w.WantedCount, 1);
  EXPECT_EQ(w.Wanted[0].Name, "短剑");
  EXPECT_EQ(w.SlotMarks[3], 3);
  // Refused: the slot is freed, the money still set, the list unchanged.
  w.SlotMarks[1] = 1;
  Home(HsB({18, 0, 1}) + HsW(11001) + HsW(2) + HsL(900));
  EXPECT_EQ(w.SlotMarks[1], 0);
  EXPECT_EQ(role->money, 900u);
  EXPECT_EQ(w.WantedCount, 1);
  // Added: the chosen catalogue line is wanted with the money set aside.
  w.ChosenRow = 0;
  Home(HsB({18, 1, 1}) + HsW(11001) + HsW(2) + HsL(800));
  EXPECT_EQ(w.WantedCount, 2);
  EXPECT_EQ(w.Wanted[1].ItemCode, 11001);
  EXPECT_EQ(w.Catalogue[0].Money, 100);
  EXPECT_EQ(w.Catalogue[0].Wanted, 1);
  // Removing the first closes the list up.
  HomeHandle().WantedItemCode = 11002;
  Home(HsB({19, 3}) + HsL(840));
  EXPECT_EQ(w.WantedCount, 1);
  EXPECT_EQ(w.Wanted[0].ItemCode, 11001);
  EXPECT_EQ(w.Wanted[1].ItemCode, 0);
  EXPECT_EQ(w.SlotMarks[3], 0);
  EXPECT_EQ(role->money, 840u);
}

TEST_F(HomeStallTest, CatalogueNamesAndCodes) {
  struct {
    std::string name;
    std::string listed;
  } names[] = {
      {"a_b)剑", "剑"},             // ")" first even with a "_" before it
      {"x_y长剑", "长剑"},           // one more byte after "_"
      {"长剑", "长剑"},
      {"一二三四五六七八", "一二三四五六"},  // 12 bytes
      {"甲)", ""},
      {"\xB0\x5F剑", "\xB0\x5F剑"},  // a "_" that is a trail byte is no separator
      {"a一二三四五六", "a一二三四五"},  // the cut stops before a character it would split
  };
  for (const auto& c : names) EXPECT_EQ(RegraterCatalogueName(c.name), c.listed) << c.name;
  for (auto [code, ok] : {std::pair{27114, false}, {27113, true}, {11126, true}, {11127, false}, {55717, true}})
    EXPECT_EQ(IsRegraterItemCode(code), ok) << code;
}

TEST_F(HomeStallTest, StallDialogsKeepTheirLimits) {
  Tmef_homeHandle& h = HomeHandle();
  struct {
    const char* price;
    uint8_t rows;
    bool sent;
    const char* notice;
  } cases[] = {
      {"6000000", 3, true, "<none>"},
      {"6000001", 3, false, "贩卖摊单一物品最多卖6百万"},
      {"10", 30, false, "贩卖摊已经超重 无法再放置东西"},
      {"1x", 3, false, "请输入正确数字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    notices.clear();
    hooks.sent.clear();
    h.InputMode = 5;
    h.StallRowCount = c.rows;
    h.SellItemCode = 11001;
    h.SellAmount = 2;
    h.SellVariant = 7;
    OpenHomeInputDialog();
    qe_HomeInPutForm->Editor->RawText = c.price;
    qe_HomeInPutForm->Confirm();
    EXPECT_EQ(LastNotice(), c.notice);
    ASSERT_EQ(Sent(0x9E).size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(Sent(0x9E)[0], HsB({0x9E, 0x15, 4}) + HsW(11001) + HsW(2) + HsB({7}) + HsL(6000000));
    }
    FreeHousingWindows();
  }
  // Taking goods back needs carrying capacity above the item's weight and the load; the dialog stays without.
  for (const int strength : {0, 10}) {
    SCOPED_TRACE(strength);
    role->strength = static_cast<uint8_t>(strength);
    h.ConfirmMode = 5;
    h.SellItemCode = 11001;
    h.ChosenRowPlusOne = 2;
    hooks.sent.clear();
    OpenHomeConfirmDialog();
    qe_HomeOkCancelForm->Confirm();
    EXPECT_EQ(Sent(0x9E), strength ? std::vector<std::string>{HsB({0x9E, 0x16, 2})} : std::vector<std::string>{});
    EXPECT_EQ(qe_HomeOkCancelForm != nullptr, strength == 0);
    if (strength == 0) {
      EXPECT_EQ(LastNotice(), "空间或负重不足");
    }
    FreeHousingWindows();
  }
}

}  // namespace
