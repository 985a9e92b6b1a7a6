// The stall's rules and its messages: the slots' caps and limits, the replies of both families through the
// dispatcher (malformed bodies dropped with a warning line), the stalls laid out on the map and the buyer's
// largest count.
#include "features/stall/qe_stall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/qe_dispatch.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/stall/qe_stall_windows.h"
#include "features/stall/TVor_NpcTalk.h"
#include "foundation/qe_npcdb.h"
#include "features/trade/qe_transfer.h"
#include "fight/RV_Main.h"
#include "foundation/qe_file.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "role/qe_itemusehooks.h"
#include "stage/qe_scene.h"
#include "platform/files.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_bclass.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_gditem.h"
#include "world/qe_group.h"
#include "world/qe_hunter.h"
#include "role/qe_org.h"

namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
std::string L(uint32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }
std::string D(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}

TStallRecord Goods(int16_t code, uint16_t count, int16_t amount = 0) {
  TStallRecord r;
  r.ItemCode = code;
  r.Amount = amount;
  r.Count = count;
  return r;
}

class StallTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterMessageHandler(189, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
    RegisterStallFeature();
    StallModel().Reset();
    qe_GdItemManager = &ground;
  }
  void TearDown() override {
    DropStallWindows();
    FreeItemNpcManager();
    qe_GdItemManager = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Dispatch(const std::string& body) { DispatchMessage(session, 189, body); }
  // The carpet of a seller's stall on the map (nullptr when none).
  static const TVor_ItemNpc* StallOf(int32_t seller) {
    return qe_ItemNpcManager ? qe_ItemNpcManager->GetItemNpc(qe_ItemNpcManager->FindItemNpc(seller, kStall)) : nullptr;
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }

  Tqe_GdItemManager ground;
  testkit::TTestSession session;
  std::vector<std::string> passedOn;
  testkit::TempDir dir;
};

TEST_F(StallTest, SlotsCapAtAThousandAndFiftyKinds) {
  TStallModel& m = StallModel();
  m.StallAddItems(Goods(11001, 500), TStallFamily::Level);
  m.StallAddItems(Goods(11001, 600), TStallFamily::Level);
  EXPECT_EQ(m.Slots[0].Count, 1000);
  EXPECT_TRUE(Noticed("再也放不下这样物品"));
  for (int i = 1; i < TStallModel::kSlots; ++i) m.StallAddItems(Goods(11001, 1, static_cast<int16_t>(i)), TStallFamily::Level);
  EXPECT_EQ(m.CountStallSlots(), 50);
  m.StallAddItems(Goods(16013, 1), TStallFamily::Level);
  EXPECT_TRUE(Noticed("随身摊内的物品种类已达上限"));
  EXPECT_EQ(m.FindStallSlot(16013, 0), -1);
  // Selling the last piece frees the slot; the next new goods take it.
  m.StallRemoveItems(11001, 7, false, 1, TStallFamily::Level);
  m.StallAddItems(Goods(16013, 2), TStallFamily::Level);
  EXPECT_EQ(m.FindStallSlot(16013, 0), 7);
}

TEST_F(StallTest, TradeLevelLimitsTermsAndPutCounts) {
  const int levels[][2] = {{0, 0}, {9, 1}, {10, 2}, {15, 2}, {90, 10}, {100, 10}, {101, 0}};
  for (const auto& l : levels) EXPECT_EQ(TradeLevelKindLimit(l[0]), l[1]) << l[0];
  const double days[] = {1.5, std::nan(""), std::numeric_limits<double>::infinity(), 1e12, -1e12};
  const int32_t seconds[] = {129600, 0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TermDaysToSeconds(days[i]), seconds[i]) << days[i];
  EXPECT_EQ(StallPutLimit(5, 998), 2);
  EXPECT_EQ(StallPutLimit(5, 1000), 0);
  EXPECT_EQ(StallPutLimit(0, 0), 0);
  EXPECT_EQ(StallCutText("\xB0\xA1\xB0\xA1" "a", 3), "\xB0\xA1");
}

TEST_F(StallTest, SetUpNeedsFreeGround) {
  const auto none = [](int32_t, int32_t) { return false; };
  const auto one = [](int32_t c, int32_t r) { return c == 16 && r == 12; };  // under (260, 200) on a tile map
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 260, 200, none), "");
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 260, 200, one), "这个地方太小了");
  EXPECT_EQ(StallAreaRefusal(1, TStallFamily::Level, 2465, 260, 200, none), "此地不宜摆摊");
  EXPECT_EQ(StallAreaRefusal(1, TStallFamily::Rented, 2465, 260, 200, none), "");
  EXPECT_EQ(StallAreaRefusal(6, TStallFamily::Level, 1001, 260, 200, none), "此地不宜摆摊");
  // Another stall's carpet at (300, 400) leaves no room there, on either kind of map.
  Dispatch(B({46}) + L(2002) + L(300) + L(400) + B({1, 1, 0, 0, 0}));
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 320, 420, none), "这个地方太小了");
  EXPECT_EQ(StallAreaRefusal(1, TStallFamily::Rented, 1001, 320, 420, none), "这个地方太小了");
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 900, 420, none), "");
}

// On a tile map a cell under another stall's goods is taken too; on a scene map only the walk grid counts.
TEST_F(StallTest, SetUpOnATileMapStaysOffAnotherStallsGoods) {
  struct TGoodsHooks : TManHooks {
    bool IsItemNpcBlocked(TCell cell) override { return cell.Column == 60 && cell.Row == 30; }
  } hooks;
  SetManHooks(&hooks);
  const auto none = [](int32_t, int32_t) { return false; };
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 960, 400, none), "这个地方太小了");
  EXPECT_EQ(StallAreaRefusal(0, TStallFamily::Level, 1001, 960, 500, none), "");
  EXPECT_EQ(StallAreaRefusal(1, TStallFamily::Rented, 1001, 960, 400, none), "");
  SetManHooks(nullptr);
}

TEST_F(StallTest, BuyerLargestCount) {
  TStallRecord offer = Goods(11001, 5);
  offer.PriceItemCount = 2;
  offer.PriceMoney = 100;
  EXPECT_EQ(MaxBuyable(offer, 7, 250, 300, 1000, 1), 2);  // 7 div 2 = 3, 250 div 100 = 2
  offer.PriceItemCount = 0;
  EXPECT_EQ(MaxBuyable(offer, 0, 99, 300, 1000, 1), 0);
  EXPECT_EQ(MaxBuyable(offer, 0, 10000, 300, 30, 10), 3);  // the load room
  EXPECT_EQ(MaxBuyable(offer, 0, 10000, 4, -5, 0), 4);     // weightless: the bag room only
}

TEST_F(StallTest, RepliesMoveGoodsBetweenBagAndStall) {
  Put(3, 0, 16013, 0, 0, 100);
  Put(3, 1, 16013, 0, 0, 100);
  // 22: two pieces went into the stall and left the bag.
  Dispatch(B({22}) + W(16013) + W(0) + B({100}) + W(2));
  EXPECT_EQ(StallModel().Slots[0].Count, 2);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  EXPECT_TRUE(Noticed("已将2个金创药放入随身摊"));
  // 43 of the other family: one came back.
  Dispatch(B({43}) + W(16013) + W(0) + B({100}) + W(1));
  EXPECT_EQ(StallModel().Slots[0].Count, 1);
  EXPECT_EQ(role->CountBagEntries(16013), 1);
  // 32: the own prices; 33: the trade level.
  Dispatch(B({32}) + W(16013) + W(0) + W(0) + W(0) + L(35) + W(1) + W(1) + W(0) + W(0) + L(1));
  EXPECT_EQ(StallModel().Slots[0].PriceMoney, 35u);
  EXPECT_TRUE(Noticed("随身摊内无此样物品"));
  Dispatch(B({33}) + W(15) + L(77));
  EXPECT_EQ(StallModel().TradeLevel, 15);
  EXPECT_TRUE(passedOn.empty());
}

// The stock window's bag side mirrors the bag's lists in the grid's pages: a piece clicked into the stall
// leaves it at once, pieces taken back come into it with the reply; the stall side lists every kind of goods
// (more than its rows show), each priced one red.
TEST_F(StallTest, TheStockWindowsSidesFollowTheClicksAndTheReplies) {
  WidgetHooks().roleBagList = [this](int list) {
    std::vector<TBagSlot> out;
    for (int i = 0; i < role->listLength[static_cast<size_t>(list - 1)]; ++i) {
      const Tqe_BagEntry& e = role->Entry(list, i);
      out.push_back({e.itemCode, e.amount, e.durability, e.state});
    }
    return out;
  };
  ItemRecordOfCode(16013).Restriction = 2;
  Put(3, 0, 16013, 0, 0, 100);  // the salves, medicine, in the third list
  Put(3, 1, 16013, 0, 0, 100);
  for (int i = 0; i < 14; ++i) StallModel().StallAddItems(Goods(11001, 1, static_cast<int16_t>(i + 1)), TStallFamily::Level);
  StallModel().Slots[3].PriceMoney = 9;
  auto* stock = new TStallStockForm(TStallFamily::Level);
  qe_StallStockForms[0] = stock;
  stock->Visible = 1;
  stock->FillFromRole();
  const auto salves = [&] {
    int n = 0;
    for (const TVor_GridCell& c : stock->BagGrid->Pages[2]) n += c.ItemCode == 16013 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(salves(), 2);
  ASSERT_EQ(stock->List->Count, 14);
  EXPECT_EQ(stock->List->GetEntry(3).Colour, 0xF800);
  EXPECT_EQ(stock->List->GetEntry(4).Colour, 0xFFFF);
  EXPECT_EQ(stock->List->GetEntry(13).GetText(), "长剑 X 1");
  hooks.sent.clear();
  stock->BagGrid->Tabs[2]->MouseDown(0, 0, 0);  // the third tab, where the salves lie
  stock->BagGrid->Tabs[2]->MouseUp(0, 0, 0);
  ASSERT_EQ(stock->BagGrid->CurrentPage(), 2);
  stock->PutOneItem(16013, 0, 0, 100);
  EXPECT_EQ(Sent(0xA0).size(), 1u);
  EXPECT_EQ(salves(), 1) << "the clicked piece leaves the bag side at once";
  Dispatch(B({22}) + W(16013) + W(0) + B({100}) + W(1));
  EXPECT_EQ(salves(), 1);
  ASSERT_EQ(stock->List->Count, 15);
  EXPECT_EQ(stock->List->GetEntry(14).GetText(), "金创药 X 1");
  Dispatch(B({23}) + W(16013) + W(0) + B({100}) + W(1));
  EXPECT_EQ(salves(), 2) << "the piece taken back";
  EXPECT_EQ(stock->List->Count, 14);
  CloseStallForm(stock);
  WidgetHooks().roleBagList = nullptr;
}

TEST_F(StallTest, ASaleForItemsPutsThePaymentIntoTheStall) {
  TStallRecord sword = Goods(11001, 5);
  sword.PriceItemCode = 40001;
  sword.PriceItemCount = 2;
  sword.PriceMoney = 10;
  StallModel().StallAddItems(sword, TStallFamily::Level);
  Dispatch(B({29, 1}) + W(11001) + W(0) + W(3));
  EXPECT_EQ(StallModel().Slots[0].Count, 2);
  const int paid = StallModel().FindStallSlot(static_cast<int16_t>(40001), 0);
  ASSERT_GE(paid, 0);
  EXPECT_EQ(StallModel().Slots[static_cast<size_t>(paid)].Count, 6);
  EXPECT_FALSE(StallModel().Slots[static_cast<size_t>(paid)].HasPrice());
  // The buyer's side: three long swords in the bag; nothing bought is a failure.
  Dispatch(B({49, 2}) + W(11001) + W(0) + W(3));
  EXPECT_EQ(role->CountBagEntries(11001), 3);
  EXPECT_TRUE(Noticed("购买3个长剑成功"));
  Dispatch(B({49, 2}) + W(11001) + W(0) + W(0));
  EXPECT_TRUE(Noticed("购买失败"));
}

TEST_F(StallTest, PendingPricesOfTheSecondFamilyAreConfirmedInOrder) {
  StallModel().StallAddItems(Goods(16013, 3), TStallFamily::Rented);
  auto& pending = StallModel().Pending[1];
  pending.Add({16013, 0, 0, 0, 10});
  pending.Add({16013, 0, 0, 0, 20});
  Dispatch(B({44}) + W(16013) + W(0) + B({1}));
  EXPECT_EQ(StallModel().Slots[0].PriceMoney, 10u);
  Dispatch(B({44}) + W(16013) + W(0) + B({3}));  // neither success nor failure: kept
  EXPECT_EQ(pending.Size(), 1u);
  Dispatch(B({44}) + W(16013) + W(0) + B({1}));
  EXPECT_EQ(StallModel().Slots[0].PriceMoney, 20u);
  EXPECT_EQ(pending.Size(), 0u);
}

TEST_F(StallTest, TermsAndTheOwnStallOfTheSecondFamily) {
  Dispatch(B({54}) + D(1.5));
  EXPECT_EQ(StallModel().Term1.Seconds, 129600);
  Dispatch(B({55}) + D(std::nan("")));
  EXPECT_EQ(StallModel().Term2.Seconds, 0);
  EXPECT_EQ(StallModel().Term2.State, 2);
  Dispatch(B({57, 2}));
  CurrentTimeMs += 10500;
  EXPECT_EQ(StallModel().Term1.Remaining(CurrentTimeMs), 129590);
  Dispatch(B({53}) + L(4200));
  EXPECT_EQ(StallModel().StallMoney, 4200);
  Dispatch(B({56}));
  EXPECT_EQ(StallModel().OwnStallFlag, 1);
  Dispatch(B({47}) + L(1001));  // the own stall taken off without a stall on the map
  EXPECT_EQ(StallModel().OwnStallFlag, 0);
  Dispatch(B({59, 1, 2, 3}));
  Dispatch(B({60}));
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(StallTest, OnlyGoodsThatMayBeSoldGoOnTheStall) {
  ItemRecordOfCode(11001).Restriction = 1;
  ItemRecordOfCode(11002).Restriction = 4;   // may not be handed over
  ItemRecordOfCode(26098).Restriction = 1;   // bound to its owner
  struct Case {
    uint16_t code;
    uint8_t variant;
    const char* notice;  // empty: one piece is put in
  } cases[] = {
      {11001, 100, ""},
      {11002, 100, "随身摊不能摆这种东西"},
      {26098, 0, "随身摊不能摆这种东西"},
      {58257, 0, "随身摊不能摆这种东西"},
      {11001, 50, "已使用过或已受损的物品不能放入随身摊"},
  };
  TStallStockForm form(TStallFamily::Level);
  for (const Case& c : cases) {
    notices.clear();
    hooks.sent.clear();
    form.PutOneItem(c.code, 0, -1, c.variant);
    if (*c.notice) {
      EXPECT_TRUE(Noticed(c.notice)) << c.code;
      EXPECT_TRUE(Sent(0xA0).empty()) << c.code;
    } else {
      EXPECT_TRUE(notices.empty()) << c.code;
      EXPECT_EQ(Sent(0xA0).size(), 1u) << c.code;
    }
  }
}

// The second family's set-up on free ground opens the carpet and style window with carpet 1 and style 1,
// which sends the set-up itself; the first family sends its set-up at once.
TEST_F(StallTest, TheRentedStallsSetUpOpensTheCarpetWindow) {
  Tqe_SceneState scene;
  scene.SceneKind = Tqe_SceneState::kSceneMap;
  ZQW_SceneHandle ground;
  ground.SetSize(60, 60);
  Tqe_SceneState* const keptScene = qe_SceneState;
  ZQW_SceneHandle* const keptGround = qe_SceneHandle;
  qe_SceneState = &scene;
  qe_SceneHandle = &ground;
  men.MyRole->SetX(500);
  men.MyRole->SetY(400);
  std::vector<std::string> opened;
  ItemUseHooks().openWindow = [&opened](const std::string& call, const std::vector<int>& args) {
    std::string s = call;
    for (int a : args) s += " " + std::to_string(a);
    opened.push_back(s);
  };
  for (const TStallFamily family : {TStallFamily::Rented, TStallFamily::Level}) {
    StallModel().Reset();
    StallModel().StallAddItems(Goods(16013, 3), family);
    StallModel().Slots[0].PriceMoney = 10;
    Dispatch(B({54}) + D(1.5));  // the rented stall's term runs
    opened.clear();
    hooks.sent.clear();
    notices.clear();
    (new TStallStockForm(family))->DoAction(2);  // the set-up closes and frees the window
    EXPECT_TRUE(notices.empty()) << (notices.empty() ? "" : notices[0].first);
    if (family == TStallFamily::Rented) {
      EXPECT_EQ(opened, std::vector<std::string>{"TSov_FaceOffForm2.Open 1 1"});
      EXPECT_TRUE(Sent(0xA0).empty());
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(Sent(0xA0), std::vector<std::string>{std::string("\xA0\x18", 2)});
    }
  }
  ItemUseHooks() = {};
  qe_SceneState = keptScene;
  qe_SceneHandle = keptGround;
}

TEST_F(StallTest, TheHawkingWindowSendsOnlyTheChangedLines) {
  for (const TStallFamily family : {TStallFamily::Level, TStallFamily::Rented}) {
    StallModel().Reset();
    StallModel().HawkLines = {"old one", "old two", "", "", "old five"};
    StallModel().HawkLineCount = 3;
    Dispatch(B({54}) + D(1.5));  // the rented stall's term runs
    hooks.sent.clear();
    auto* stock = new TStallStockForm(family);
    stock->DoAction(1);
    TStallHawkForm* hawk = qe_StallHawkForms[static_cast<size_t>(family)];
    ASSERT_NE(hawk, nullptr);
    EXPECT_TRUE(hawk->Visible);
    EXPECT_EQ(hawk->Editors[1]->RawText, "old two");
    hawk->Editors[1]->SetText("");         // emptied: sent empty
    hawk->Editors[2]->SetText("new three");  // filled
    hawk->SendLines();
    const char sub = family == TStallFamily::Level ? 23 : 44;
    EXPECT_EQ(Sent(0xA0), (std::vector<std::string>{std::string{'\xA0', sub, 2}, std::string{'\xA0', sub, 3} + "new three"}));
    EXPECT_EQ(StallModel().HawkLines[1], "");
    EXPECT_EQ(StallModel().HawkLines[2], "new three");
    EXPECT_EQ(StallModel().HawkLineCount, 3);  // one, three and five hold text
    EXPECT_EQ(qe_StallHawkForms[static_cast<size_t>(family)], nullptr);
    CloseStallForm(stock);
  }
}

// The unit-price input reads a price item by its exact name times a count, plus money; each wrong field is
// refused with its notice and the input stays open, a right one sends the price and closes it.
TEST_F(StallTest, TheUnitPriceInputChecksItsThreeFields) {
  ItemRecordOfCode(11001).Restriction = 1;
  ItemRecordOfCode(11001).Name = "长剑";
  ItemRecordOfCode(11002).Restriction = 4;  // may not be handed over
  ItemRecordOfCode(11002).Name = "木棍";
  struct Case {
    const char* name;
    const char* count;
    const char* money;
    const char* notice;  // nullptr: the price is sent (or, equal to the old one, nothing is)
    uint16_t code = 0;
    uint16_t pieces = 0;
    uint32_t amount = 0;
  } cases[] = {
      {"", "", "80", nullptr, 0, 0, 80},
      {"长剑", "2", "", nullptr, 11001, 2, 0},
      {"长剑", "3", "15", nullptr, 11001, 3, 15},
      {"", "0", "7", nullptr, 0, 0, 7},
      {"无名", "1", "", "无此样物品,请输入正确的物品名称"},
      {"木棍", "1", "", "此样物品不能交易"},
      {"长剑", "", "", "请输入物品数量"},
      {"长剑", "0", "", "请输入大于1的整数"},
      {"长剑", "1x", "", "请输入大于1的整数"},
      {"", "3", "", "请输入物品名称"},
      {"", "x", "", "请输入大于1的整数"},
      {"", "", "8a", "请输入大于1的整数"},
      {"", "", "", nullptr},  // no price at all, as before: nothing to send
  };
  StallModel().TradeLevel = 15;
  StallModel().StallAddItems(Goods(16013, 3, 5), TStallFamily::Level);
  auto* stock = new TStallStockForm(TStallFamily::Level);
  stock->FillFromRole();
  stock->DoAction(0);
  TStallPriceForm* price = qe_StallPriceForms[0];
  ASSERT_NE(price, nullptr);
  for (const Case& c : cases) {
    notices.clear();
    hooks.sent.clear();
    price->AskPrice(0);
    TStallPriceInputForm* input = qe_StallPriceInputForms[0];
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Title, "《请输入金创药的单价》");
    input->NameEditor->SetText(c.name);
    input->CountEditor->SetText(c.count);
    input->MoneyEditor->SetText(c.money);
    input->Confirm();
    const std::string shown = std::string(c.name) + "|" + c.count + "|" + c.money;
    if (c.notice) {
      EXPECT_TRUE(Noticed(c.notice)) << shown;
      EXPECT_TRUE(Sent(0xA0).empty()) << shown;
      EXPECT_EQ(qe_StallPriceInputForms[0], input) << shown << ": the input stays open";
      continue;
    }
    EXPECT_TRUE(notices.empty()) << shown;
    EXPECT_EQ(qe_StallPriceInputForms[0], nullptr) << shown << ": the input closes";
    if (c.code == 0 && c.pieces == 0 && c.amount == 0) {
      EXPECT_TRUE(Sent(0xA0).empty()) << shown;
      continue;
    }
    EXPECT_EQ(Sent(0xA0), std::vector<std::string>{std::string("\xA0\x16", 2) + W(16013) + W(5) + W(c.code) + W(c.pieces) +
                                                   L(c.amount)})
        << shown;
  }
  CloseStallForm(price);
  CloseStallForm(stock);
}

TEST_F(StallTest, StallMoneyIsWithdrawnWithinBothLimits) {
  struct Case {
    const char* typed;
    int32_t roleMoney;
    const char* notice;  // nullptr: sent
    bool cleared;
  };
  const Case cases[] = {
      {"", 0, "请输入正确数字", false},
      {"12a", 0, "", true},
      {"5001", 0, "随身摊内无那么多金额！", true},
      {"5000", 0, nullptr, false},
      {"1001", 5999000, "玩家金额上限已满", true},
      {"1000", 5999000, nullptr, false},
      {"0", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    StallModel().StallMoney = 5000;
    role->money = c.roleMoney;
    hooks.sent.clear();
    notices.clear();
    auto* stock = new TStallStockForm(TStallFamily::Rented);
    stock->MouseDown(0, 231, 421);  // "提领金钱"
    ASSERT_NE(qe_StallMoneyForm, nullptr);
    TStallMoneyForm* input = qe_StallMoneyForm;
    input->Editor->SetText(c.typed);
    input->Confirm();
    if (!c.notice) {
      EXPECT_EQ(Sent(0xA0), std::vector<std::string>{std::string("\xA0\x32", 2) + L(static_cast<uint32_t>(std::stoi(c.typed)))});
      EXPECT_EQ(qe_StallMoneyForm, nullptr);
    } else {
      EXPECT_TRUE(Sent(0xA0).empty());
      ASSERT_EQ(qe_StallMoneyForm, input);
      EXPECT_EQ(input->Editor->RawText.empty(), c.cleared || std::string(c.typed).empty());
      if (*c.notice) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], std::make_pair(std::string(c.notice), 2));
      } else {
        EXPECT_TRUE(notices.empty());
      }
      CloseStallForm(input);
    }
    CloseStallForm(stock);
  }
}

TEST_F(StallTest, AFrozenStallTimeKeepsTheStallItemOutOfTrades) {
  Put(3, 0, 37148);
  Dispatch(B({57, 1}));
  EXPECT_EQ(CheckTradeOffer(*role, 3, 37148).notice, "摆摊时间冻结中，无法交易");
  Dispatch(B({57, 2}));
  EXPECT_TRUE(CheckTradeOffer(*role, 3, 37148).allowed);
  Dispatch(B({57, 1}));
  DropStallWindows();
  EXPECT_TRUE(CheckTradeOffer(*role, 3, 37148).allowed);
}

TEST_F(StallTest, StallGoodsOutlastAFullGroundListWhileAStallStands) {
  EXPECT_FALSE(StallGoodsKept());
  Dispatch(B({46}) + L(2002) + L(300) + L(400) + B({3, 1, 1}) + B({4}) + W(11001) + B({0, 0}));
  EXPECT_TRUE(StallGoodsKept());
  Dispatch(B({47}) + L(2002));
  EXPECT_FALSE(StallGoodsKept());
}

TEST_F(StallTest, StallsArePlacedWithTheirGoodsAndTakenOff) {
  // Second family: seller 2002 at (300, 400), kind 3, style 1, two goods, one line, a title.
  Dispatch(B({46}) + L(2002) + L(300) + L(400) + B({3, 1, 2}) + B({4}) + W(11001) + B({7}) + W(16013) + B({1, 4}) +
           "ABCD" + B({2}) + "TT");
  const TVor_ItemNpc* carpet = StallOf(2002);
  ASSERT_NE(carpet, nullptr);
  EXPECT_EQ(carpet->LineColour, 44384);
  EXPECT_EQ(carpet->OwnerName, "TT");
  EXPECT_EQ(carpet->LineCount, 1);
  EXPECT_EQ(carpet->Lines[0], "ABCD");
  EXPECT_EQ(carpet->Variant, 3);
  EXPECT_TRUE(qe_ItemNpcManager->IsOnItemNpcFootprint(300, 400, kStall));
  EXPECT_EQ(ground.Count(), 2);
  const int32_t slot = ground.FindByOwner(2002, 7);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ground.GetItem(slot)->ItemCode, 16013);
  // 50: one laid-out item gone; 47: the stall taken off with the rest.
  Dispatch(B({50}) + L(2002) + B({7}));
  EXPECT_EQ(ground.Count(), 1);
  Dispatch(B({47}) + L(2002));
  EXPECT_EQ(StallOf(2002), nullptr);
  EXPECT_EQ(ground.Count(), 0);
  // First family: the seller must be on the map; seven lines keep five.
  std::string lines;
  for (int i = 0; i < 7; ++i) lines += B({1, 'a' + i});
  Dispatch(B({26}) + L(3003) + B({2, 0, 0, 7}) + lines);
  EXPECT_EQ(StallOf(3003), nullptr);
  men.AddMan(3003);
  Dispatch(B({26}) + L(3003) + B({2, 0, 0, 7}) + lines);
  Dispatch(B({26}) + L(3003) + B({2, 0, 0, 7}) + lines);  // placed again: still one carpet
  ASSERT_NE(StallOf(3003), nullptr);
  // The first family's sign belongs to the seller: his record holds its lines, colour and place; the carpet
  // shows none of them.
  EXPECT_EQ(StallOf(3003)->LineCount, 0);
  const TManExtras& sign = men.GetMan(men.IndexOfId(3003))->Extras;
  EXPECT_TRUE(sign.Flags & TManExtras::kStallFlag);
  EXPECT_EQ(sign.TextsPresent, 1);
  EXPECT_EQ(sign.HawkTexts[0], "a");
  EXPECT_EQ(sign.HawkTexts[4], "e");
  EXPECT_EQ(sign.HawkColour, 31);
  Dispatch(B({27}) + L(3003));
  EXPECT_EQ(StallOf(3003), nullptr);
  EXPECT_FALSE(sign.Flags & TManExtras::kStallFlag);
}

// The sold item's picture square (30, 30)-(150, 150) shows the tooltip once on entering and closes it on
// leaving; closing the window while the mouse is over it closes the tooltip too.
TEST_F(StallTest, TheBuyerWindowsItemPictureShowsItsTooltipOnce) {
  struct Tip {
    int code, amount, variant, x, y, price;
  };
  std::vector<Tip> shown;
  int hidden = 0;
  WidgetHooks().showItemInfo = [&](int code, int amount, int variant, int x, int y, int price) {
    shown.push_back({code, amount, variant, x, y, price});
  };
  WidgetHooks().hideItemInfo = [&] { ++hidden; };
  TStallRecord offer = Goods(16013, 5, 2);
  offer.Variant = 3;
  OpenStallBuyer(TStallFamily::Rented, offer);
  TStallBuyerForm* w = qe_StallBuyerForms[1];
  ASSERT_NE(w, nullptr);
  const int l = w->Left, t = w->Top;
  w->HoverItem(l + 29, t + 100);   // just left of the square
  w->HoverItem(l + 30, t + 30);    // its corner
  w->HoverItem(l + 149, t + 149);  // still inside
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].code, 16013);
  EXPECT_EQ(shown[0].amount, 2);
  EXPECT_EQ(shown[0].variant, 3);
  EXPECT_EQ(shown[0].x, l + 30);
  EXPECT_EQ(shown[0].y, t + 30);
  EXPECT_EQ(shown[0].price, -1);
  EXPECT_EQ(hidden, 0);
  w->HoverItem(l + 150, t + 100);
  w->HoverItem(l + 200, t + 100);
  EXPECT_EQ(hidden, 1);
  w->HoverItem(l + 100, t + 100);
  EXPECT_EQ(shown.size(), 2u);
  CloseStallForm(w);
  EXPECT_EQ(hidden, 2);
  WidgetHooks().showItemInfo = nullptr;
  WidgetHooks().hideItemInfo = nullptr;
}

TEST_F(StallTest, MalformedBodiesAreDroppedWithAWarningLine) {
  testkit::WarningLogInFolder log(dir.Path());
  const std::string cases[] = {
      B({22, 1, 2, 3}),
      B({48}) + std::string(13, '\1'),
      B({46}) + L(2002) + L(1) + L(1) + B({1, 1, 9, 1}),
      B({31, 1, 30, 'x'}),
      B({54, 1, 2}),
      B({53, 1, 2, 3}),
      B({33, 1, 2, 3, 4, 5}),
  };
  int seen = 0;
  for (const auto& body : cases) {
    Dispatch(body);
    EXPECT_EQ(log.Count("message 189 "), ++seen) << "sub-code " << int(static_cast<uint8_t>(body[0]));
  }
  EXPECT_EQ(log.Count("is short"), seen);
  EXPECT_EQ(StallModel().CountStallSlots(), 0);
  EXPECT_FALSE(qe_ItemNpcManager && qe_ItemNpcManager->HasStalls());
  EXPECT_EQ(qe_StallBuyerForms[1], nullptr);
  // Sub-codes outside both families go on to the kind's handler.
  Dispatch(B({34, 1}));
  Dispatch(B({61}));
  EXPECT_EQ(passedOn.size(), 2u);
  // The jewel box's stored/taken answers and the escort's assignment, each ending inside a field: one
  // warning line per message, no notice.
  const struct {
    uint8_t kind;
    std::string body;
  } stallShortOthers[] = {{188, B({80, 1, 2})}, {188, B({81})}, {74, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3})}};
  const size_t noticeCount = notices.size();
  for (const auto& c : stallShortOthers) {
    const int before = log.Count("message " + std::to_string(c.kind) + " ");
    DispatchMessage(session, c.kind, c.body);
    EXPECT_EQ(log.Count("message " + std::to_string(c.kind) + " "), before + 1) << int(c.kind);
  }
  EXPECT_EQ(notices.size(), noticeCount);
}

}  // namespace

// ---- the NPC talk window

#include "features/stall/TVor_NpcTalk.h"

namespace {

TEST(NpcTalkRules, StoriesMapToTheirKindsAndBytes) {
  const int cases[][3] = {{2, 1, 17}, {3, 1, 18}, {2, 6, 28}, {1, 10, 38}, {3, 10, 40}, {1, 0, 0}, {1, 11, 0}, {9, 10, 0}};
  for (const auto& c : cases) EXPECT_EQ(NpcTalkStoryKind(c[0], c[1]), c[2]) << c[0] << " " << c[1];
  EXPECT_EQ(NpcTalkStoryByte(30), 7);
  EXPECT_EQ(NpcTalkStoryByte(27), -1);
  EXPECT_EQ(NpcTalkStoryPages(23), 11);
  const int pops[][2] = {{17, 3}, {24, 10}, {25, 14}, {40, 29}, {16, 0}, {41, 0}};
  for (const auto& p : pops) EXPECT_EQ(NpcTalkStoryPopKind(p[0]), p[1]) << p[0];
}

TEST_F(StallTest, StoryPagesShowTheSpeakersPortraitFigureOrThePlayer) {
  const std::array<NpcRecord, 3> saved = {NpcTable[0], NpcTable[1], NpcTable[2]};
  const uint16_t savedCount = NpcCount;
  NpcTable[1] = {};
  NpcTable[1].Id = 56964;  // a figure of its own
  NpcTable[1].Name = "甲";
  NpcTable[1].Figure = 1200;
  NpcTable[2] = {};
  NpcTable[2].Id = 56965;  // a portrait, no figure
  NpcTable[2].Name = "乙";
  NpcTable[2].Portrait = 7;
  NpcCount = 2;
  // Story 3, step 2: kind 21, speakers 56964, 56963, 56965, ...
  DispatchMessage(session, 169, B({46, 2, 3}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  TVor_NpcTalk& talk = *qe_VorNpcTalk;
  EXPECT_EQ(talk.Name, "甲");
  EXPECT_EQ(talk.Figure, 1200);
  EXPECT_FALSE(talk.OwnFigure);
  talk.Next();  // 56963: not in the table, the player speaks
  EXPECT_EQ(talk.Name, role->GetName());
  EXPECT_TRUE(talk.OwnFigure);
  talk.Next();  // 56965: its portrait picture, the player's name (no figure of its own)
  EXPECT_EQ(talk.Name, role->GetName());
  EXPECT_EQ(talk.Figure, -1);
  DropStallWindows();
  // The merchant's talk shows his record; an encounter the player's own figure.
  OpenNpcTalk(5);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_FALSE(qe_VorNpcTalk->OwnFigure);
  DropStallWindows();
  DispatchMessage(session, 188, B({61, 1, 1}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_TRUE(qe_VorNpcTalk->OwnFigure);
  DropStallWindows();
  // The summit-battle talks show the NPC whose map event opened them; without one, nobody.
  OpenNpcTalk(3, {}, 0, 56964);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Name, "甲");
  EXPECT_EQ(qe_VorNpcTalk->Figure, 1200);
  DropStallWindows();
  OpenNpcTalk(4, {}, 0, 56965);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Name, "乙");
  EXPECT_EQ(qe_VorNpcTalk->Figure, -1);
  EXPECT_FALSE(qe_VorNpcTalk->OwnFigure);
  DropStallWindows();
  OpenNpcTalk(4);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Name, "");
  EXPECT_EQ(qe_VorNpcTalk->PortraitPicture, -1);
  DropStallWindows();
  for (size_t i = 0; i < saved.size(); ++i) NpcTable[i] = saved[i];
  NpcCount = savedCount;
}

TEST_F(StallTest, AStorysLastPageOpensItsTimedQuestionWithTheTimeLeft) {
  // Story 3, step 2: kind 21, seven pages; the last "next" 50 s in opens question kind 7 with 130 s left.
  DispatchMessage(session, 169, B({46, 2, 3}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  ASSERT_EQ(qe_VorNpcTalk->Kind, 21);
  const uint32_t start = qe_VorNpcTalk->StartMs;
  for (int i = 0; i < 6; ++i) qe_VorNpcTalk->Next();
  EXPECT_EQ(qe_Pop5, nullptr);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  CurrentTimeMs = start + 50000;
  qe_VorNpcTalk->Next();
  EXPECT_EQ(qe_VorNpcTalk, nullptr);
  ASSERT_NE(qe_Pop5, nullptr);
  EXPECT_EQ(qe_Pop5->Kind, 7);
  EXPECT_EQ(qe_Pop5->SecondsLeft, 130);
  EXPECT_EQ(qe_Pop5->StartTime, start);
  // With that question still up, another story stays on its last page.
  DispatchMessage(session, 169, B({46, 2, 1}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  for (int i = 0; i < 7; ++i) qe_VorNpcTalk->Next();
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Index, NpcTalkStoryPages(qe_VorNpcTalk->Kind) - 1);
  EXPECT_EQ(qe_Pop5->Kind, 7);
  CloseQueryPop();
}

TEST_F(StallTest, AStoryLeftAloneSendsItsByteAndAnEncounterShowsItsReply) {
  // Story 7, step 2: kind 30; after 180 s alone it sends 9B 1C 02 07 and closes.
  Dispatch(std::string());  // nothing for an empty body
  DispatchMessage(session, 169, B({46, 2, 7}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Kind, 30);
  qe_VorNpcTalk->Step(CurrentTimeMs + 180000);
  EXPECT_TRUE(Sent(0x9B).empty());
  qe_VorNpcTalk->Step(CurrentTimeMs + 180001);
  ASSERT_EQ(Sent(0x9B).size(), 1u);
  EXPECT_EQ(Sent(0x9B)[0], B({0x9B, 0x1C, 0x02, 0x07}));
  EXPECT_EQ(qe_VorNpcTalk, nullptr);
  // Encounter kind 11 (a = 6) with reply index 3: any answer shows the third reply and sends the answer.
  DispatchMessage(session, 188, B({61, 6, 3}));
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Kind, 11);
  qe_VorNpcTalk->ChooseRow(1);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], B({0x9E, 0x36, 1}));
  ASSERT_EQ(qe_VorNpcTalk->Rows.size(), 1u);
  EXPECT_EQ(qe_VorNpcTalk->Rows[0], "什么事都没发生。");
  qe_VorNpcTalk->ChooseRow(2);  // answered already: nothing more
  EXPECT_EQ(Sent(0x9E).size(), 1u);
  DropStallWindows();
  // Out of range: stories outside 1..10, encounters outside 6..16 or replies outside 1..4.
  testkit::WarningLogInFolder log(dir.Path());
  DispatchMessage(session, 169, B({46, 1, 11}));
  DispatchMessage(session, 188, B({61, 12, 1}));
  DispatchMessage(session, 188, B({61, 1, 5}));
  DispatchMessage(session, 188, B({61, 1}));
  EXPECT_EQ(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(log.Count("kind 169 sub-code 46: story out of range"), 1);
  EXPECT_EQ(log.Count("kind 188 sub-code 61: encounter out of range"), 2);
  EXPECT_EQ(log.Count("kind 188 sub-code 61: body shorter than its fixed fields"), 1);
}

// The first encounter answered with its second reply ("跟路人一言不合打起架来。") starts the fight against the
// passer-by's gang when "next" is pressed: the gang's records come from "rol\Lim.mrg" and the fight request
// names the map's current hunter, fight kind 3 and the own map; other replies, other kinds and an entry too
// short for the two records ask for no fight.
TEST_F(StallTest, TheFirstEncountersSecondReplyAsksForTheGangFight) {
  const std::string oldShare = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  std::string gang(52, '\0');
  for (size_t i = 0; i < gang.size(); ++i) gang[i] = static_cast<char>(i + 1);
  testkit::MrgBuilder lim;
  lim.Add("14015", gang);
  lim.WriteTo(dir.Path() / "rol" / "Lim.mrg");
  plat::ForgetDirectoryCache();
  TRV rv;
  RV = &rv;
  Tqe_SceneState scene;
  scene.MapId = 1001;
  Tqe_SceneState* const keptScene = qe_SceneState;
  qe_SceneState = &scene;
  Tqe_HunterManager hunters;
  hunters.CurrentHunterId = 70000;
  qe_HunterManager = &hunters;
  const auto answerAndGoOn = [this](int a, int reply) {
    DispatchMessage(session, 188, B({61, a, reply}));
    ASSERT_NE(qe_VorNpcTalk, nullptr);
    qe_VorNpcTalk->ChooseRow(4);
    qe_VorNpcTalk->Next();
    EXPECT_EQ(qe_VorNpcTalk, nullptr);
  };
  const struct {
    int a, reply;
  } quiet[] = {{1, 1}, {1, 3}, {1, 4}, {2, 2}, {11, 2}};
  for (const auto& c : quiet) answerAndGoOn(c.a, c.reply);
  EXPECT_TRUE(Sent(48).empty());
  EXPECT_EQ(rv.TalkFightSetup.EnemyGroup, 0);
  answerAndGoOn(1, 2);
  ASSERT_EQ(Sent(48).size(), 1u);
  const std::string setup = B({1, 0, 1, 1, static_cast<int>(scene.SceneKind), 3});
  EXPECT_EQ(Sent(48)[0].substr(0, 15), B({48}) + L(70000) + setup + L(1001));
  EXPECT_EQ(rv.TalkFightSetup.FightKind, 3);
  EXPECT_EQ(rv.TalkFightSetup.EnemyGroup, 14015);
  EXPECT_EQ(std::string(rv.TalkFightSetup.GroupRecords[1].begin(), rv.TalkFightSetup.GroupRecords[1].end()), gang.substr(26));
  // One byte short of the two records: a warning line, no request.
  testkit::WarningLogInFolder log(dir.Path());
  testkit::MrgBuilder shortLim;
  shortLim.Add("14015", gang.substr(0, 51));
  shortLim.WriteTo(dir.Path() / "rol" / "Lim.mrg");
  plat::ForgetDirectoryCache();
  answerAndGoOn(1, 2);
  EXPECT_EQ(Sent(48).size(), 1u);
  EXPECT_EQ(log.Count("enemy group 14015"), 1);
  qe_HunterManager = nullptr;
  qe_SceneState = keptScene;
  RV = nullptr;
  qe_ShareRoot = oldShare;
}

TEST_F(StallTest, TheBaseGuardAndTheSummitTalkAskForTheirFights) {
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  orgs.baseTable[0] = 3;  // 天魁城, map 9608
  orgs.baseTable[3] = 40;
  role->SetOrganizationId(40);
  // The battle number of each fight request (kind 48: target, six bytes, then the battle).
  const auto battles = [this] {
    std::vector<uint32_t> out;
    for (const std::string& m : Sent(48))
      if (m.size() >= 15)
        out.push_back(static_cast<uint8_t>(m[11]) | static_cast<uint8_t>(m[12]) << 8 | static_cast<uint8_t>(m[13]) << 16 |
                      static_cast<uint32_t>(static_cast<uint8_t>(m[14])) << 24);
    return out;
  };
  OpenNpcTalk(2);
  ASSERT_NE(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(qe_VorNpcTalk->Prompt, "天魁城总坛攻防战时间已到，欲加入何方？");
  qe_VorNpcTalk->ChooseRow(1);  // the holder of the base defends it
  EXPECT_EQ(qe_VorNpcTalk, nullptr);
  EXPECT_EQ(notices.back().first, "守方不能加入攻方");
  EXPECT_TRUE(battles().empty());
  role->SetOrganizationId(41);
  for (int row : {1, 2, 3}) {
    OpenNpcTalk(2);
    qe_VorNpcTalk->ChooseRow(row);
  }
  EXPECT_EQ(battles(), (std::vector<uint32_t>{9608, 9608, 9608}));
  Tqe_GroupManager groups;
  Tqe_Group team(1001, "队");
  groups.OwnGroup = &team;
  qe_GroupManager = &groups;
  OpenNpcTalk(3);
  qe_VorNpcTalk->ChooseRow(1);
  EXPECT_EQ(notices.back().first, "组队不能进入");
  OpenNpcTalk(3);
  qe_VorNpcTalk->ChooseRow(2);  // watching needs no check
  qe_GroupManager = nullptr;
  qe_OrgManager = nullptr;
  EXPECT_EQ(battles(), (std::vector<uint32_t>{9608, 9608, 9608, 611100}));
  EXPECT_EQ(qe_VorNpcTalk, nullptr);
}

}  // namespace

// ---- the safe box

#include "features/stall/Tmef_ApplyStrongBox.h"
#include "ui/qe_editor.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

namespace {

TEST(SafeBoxRules, RequestsCarryTheCodeAndAOneByteCount) {
  EXPECT_EQ(SafeBoxRequest(0, "abc", 0, 0, 0, 0, 0), std::string("\x99\x24\x03" "abc", 6));
  EXPECT_EQ(SafeBoxRequest(3, "k", 0, 0, 0, 0, 0), std::string("\x99\x2C\x01" "k", 4));
  EXPECT_EQ(SafeBoxRequest(2, "k", 0x3E8D, 5, 100, 7, 300), std::string("\x99\x26\x01k\x8D\x3E\x05\x00\x64\x07", 10));
  EXPECT_EQ(SafeBoxRequest(2, "k", 0x3E8D, 5, 100, 256, 300), "");  // above one byte
  EXPECT_EQ(SafeBoxRequest(2, "k", 0x3E8D, 5, 100, 8, 7), "");      // above the stock
  EXPECT_EQ(SafeBoxRequest(0, "", 0, 0, 0, 0, 0), "");
}

TEST_F(StallTest, TheRentDialogNeedsThreeMillion) {
  const struct {
    uint32_t money;
    bool opens;
  } cases[] = {{2999999, false}, {3000000, true}};
  for (const auto& c : cases) {
    role->money = c.money;
    const TFamily185Handler* h = Family185Handler(34);
    ASSERT_NE(h, nullptr);
    (*h)(34, "");
    EXPECT_EQ(qe_ApplyStrongBox != nullptr, c.opens) << c.money;
    EXPECT_EQ(Noticed("你的金钱不足 申请保险箱需要300万"), !c.opens) << c.money;
    DropStallWindows();
    notices.clear();
  }
}

// The safe box NPC's map event 152 asks for the box code to end the rental; OK sends it.
TEST_F(StallTest, TheEndOfRentalEffectAsksForTheBoxCode) {
  Tqe_SceneCtrl scene;
  scene.QueueEffect(TDorn_Effect{.Id = 1, .Kind = 19, .Command = 152}, 1, 0, nullptr, 0);
  scene.RunEffect();
  EXPECT_TRUE(scene.Effects.empty());
  ASSERT_NE(qe_ApplyStrongBox, nullptr);
  EXPECT_EQ(qe_ApplyStrongBox->Mode, 3);
  qe_ApplyStrongBox->CodeEditor->RawText = "k";
  qe_ApplyStrongBox->Confirm();
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(Sent(0x99)[0].substr(0, 4), std::string("\x99\x2C\x01k", 4));
  DropStallWindows();
}

// The safe-box list keeps up to 5000 entries in arrival order and shows those with pieces; a longer list ends
// at the bound (what came before stays) with a warning line, and the next list replaces the table.
TEST_F(StallTest, TheSafeBoxListKeepsItsEntriesAndShowsThoseWithPieces) {
  TVor_Form form;
  Vor_Form = &form;
  const TFamily185Handler* h = Family185Handler(36);
  ASSERT_NE(h, nullptr);
  const auto entry = [](uint16_t code, uint16_t count) { return W(code) + W(3) + B({7}) + W(count); };
  (*h)(36, entry(11001, 5) + entry(16013, 0) + entry(12001, 2) + B({1, 2, 3}));  // a short tail is not read
  ASSERT_EQ(SafeBoxTable().size(), 3u);
  ASSERT_EQ(form.Lines.size(), 2u);
  EXPECT_EQ(form.Lines[0], SafeBoxLine(SafeBoxTable()[0]));
  EXPECT_EQ(form.Lines[1].substr(0, 4), "布甲");
  EXPECT_EQ(form.Lines[1].substr(24), "x 2");
  EXPECT_EQ(form.RowValues, (std::vector<int32_t>{11001, 12001}));
  EXPECT_EQ(form.Title, "请选择欲提领物品");
  // Line 2 is the third entry (the empty one has no line).
  ASSERT_NE(SafeBoxEntryOfLine(1), nullptr);
  EXPECT_EQ(SafeBoxEntryOfLine(1)->Code, 12001);
  EXPECT_EQ(SafeBoxEntryOfLine(2), nullptr);
  EXPECT_EQ(SafeBoxEntryOfLine(-1), nullptr);

  testkit::WarningLogInFolder log(dir.Path());
  const struct {
    size_t entries;
    size_t kept;
  } cases[] = {{5000, 5000}, {5001, 5000}, {2, 2}};
  for (const auto& c : cases) {
    std::string body;
    for (size_t i = 0; i < c.entries; ++i) body += entry(11001, 1);
    (*h)(36, body);
    EXPECT_EQ(SafeBoxTable().size(), c.kept) << c.entries;
  }
  EXPECT_NE(log.Text().find("more than 5000"), std::string::npos);
  Vor_Form = nullptr;
}

// Items out of the box: each unit goes to the bag, the chosen entry loses the last entry's count; its line is
// rewritten while pieces remain, and the entry is cleared when none remain.
TEST_F(StallTest, TakenItemsLowerTheChosenEntry) {
  TVor_Form form;
  Vor_Form = &form;
  const auto entry = [](uint16_t code, uint16_t count) { return W(code) + W(1) + B({0}) + W(count); };
  const struct {
    int row;
    uint16_t code, taken;
    uint16_t left;      // the chosen entry's pieces afterwards
    const char* line;   // its line's count part afterwards
  } cases[] = {
      {1, 11001, 2, 3, "x 3"},  // line rewritten
      {1, 11001, 5, 0, "x 5"},  // emptied: cleared, the line stays
      {1, 12001, 2, 5, "x 5"},  // another item: the entry is untouched
      {3, 11001, 2, 5, "x 5"},  // no such line
  };
  for (const auto& c : cases) {
    (*Family185Handler(36))(36, entry(11001, 5) + entry(12001, 4));
    const int before = role->CountBagEntries(c.code);
    SafeBoxStoreRow = c.row;
    (*Family185Handler(38))(38, entry(c.code, c.taken) + B({9}));
    EXPECT_EQ(role->CountBagEntries(c.code) - before, c.taken) << c.row << " " << c.code;
    EXPECT_EQ(SafeBoxTable()[0].Count, c.left) << c.taken;
    EXPECT_EQ(SafeBoxTable()[0].Code, c.left ? 11001 : 0) << c.taken;
    EXPECT_EQ(form.Lines[0].substr(24), c.line) << c.taken;
  }
  SafeBoxStoreRow = 0;
  Vor_Form = nullptr;
}

// The withdrawal sends the chosen line's stored item code, whatever its name.
TEST_F(StallTest, TheWithdrawalSendsTheStoredCode) {
  TVor_Form form;
  Vor_Form = &form;
  ChoiceHooks().safeBoxEntry = [](int i, std::string& name, int& amount) {
    const TSafeBoxEntry* e = SafeBoxEntryOfLine(i);
    if (e) name = e->Name, amount = e->Count;
    return e != nullptr;
  };
  ChoiceHooks().safeBoxValue = [](int i, uint16_t& value, uint8_t& variant) {
    const TSafeBoxEntry* e = SafeBoxEntryOfLine(i);
    if (e) value = e->Amount, variant = e->Variant;
    return e != nullptr;
  };
  (*Family185Handler(36))(36, W(11001) + W(9) + B({4}) + W(0) + W(12001) + W(6) + B({2}) + W(3));
  SafeBoxStoreRow = 1;
  OpenApplyStrongBox(1);
  qe_ApplyStrongBox->CodeEditor->RawText = "k";
  qe_ApplyStrongBox->Confirm();
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(Sent(0x99)[0], B({0x99, 0x26, 1, 'k'}) + W(12001) + W(6) + B({2, 1}));
  ChoiceHooks().safeBoxEntry = nullptr;
  ChoiceHooks().safeBoxValue = nullptr;
  SafeBoxStoreRow = 0;
  Vor_Form = nullptr;
}

}  // namespace

// ---- the post office

#include "features/stall/ZQW_PostOffice.h"

namespace {

TEST_F(StallTest, PostOfficeJobsAreListedByPayAndAClickTakesOne) {
  EXPECT_EQ(PostOfficeJobLine(1000), "报酬 1000 元的工作");
  EXPECT_EQ(PostOfficeJobLine(1001), "报酬1001 元的工作");
  DispatchMessage(session, 77, B({1}) + L(1000) + L(1500) + B({7}));
  ASSERT_NE(qe_PostOfficeHandle, nullptr);
  ZQW_PostOfficeWorkForm* form = qe_PostOfficeHandle->Form;
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Lines.size(), 2u);
  // A click beside every line with nothing chosen does nothing; one on the second line takes its job.
  form->MouseDown(0, form->Left + 5, form->Top + 5);
  EXPECT_TRUE(Sent(0x43).empty());
  form->MouseDown(0, form->Left + ZQW_PostOfficeWorkForm::kListX + 25,
                  form->Top + ZQW_PostOfficeWorkForm::kListY + 10 + 15 + 3);
  ASSERT_EQ(Sent(0x43).size(), 1u);
  EXPECT_EQ(Sent(0x43)[0].substr(0, 6), B({0x43, 1}) + L(1500));
  EXPECT_EQ(qe_PostOfficeHandle, nullptr);
  // Carrying a work item: only the notice.
  Put(3, 0, 47162);
  DispatchMessage(session, 77, B({1}) + L(1000));
  EXPECT_TRUE(Noticed("您的身上已经有打工物品"));
  FreePostOffice();
}

TEST_F(StallTest, ThePostOfficeEffectsAskForWorkAndDeliverIt) {
  Tqe_SceneCtrl scene;
  const auto run = [&scene](uint16_t command) {
    scene.QueueEffect(TDorn_Effect{.Id = 1, .Kind = 19, .Command = command}, 1, 0, nullptr, 0);
    scene.RunEffect();
    EXPECT_TRUE(scene.Effects.empty()) << command;
  };
  run(3);
  EXPECT_EQ(Sent(0x3B).size(), 1u);
  EXPECT_NE(qe_PostOfficeHandle, nullptr);
  run(12);  // nothing to hand in
  EXPECT_TRUE(Noticed("您的身上没有打工物品"));
  EXPECT_EQ(qe_PostOfficeHandle, nullptr);
  Put(3, 0, 47162, 0, 1, 7);
  run(12);
  ASSERT_EQ(Sent(0x3C).size(), 1u);
  EXPECT_EQ(Sent(0x3C)[0].substr(0, 6), B({0x3C}) + W(47162) + W(1) + B({7}));
  FreePostOffice();
}

}  // namespace

// ---- the escort agency

#include "features/stall/ZQW_BodyGaurd.h"
#include "windows/hud/qe_hud.h"

namespace {

TEST(EscortRules, FeesRunsLinesAndFailures) {
  const int32_t prices[][2] = {{0, 100}, {1990, 100}, {2010, 100}, {2030, 102}, {4000, 200}, {4010, 200}, {4030, 202}, {-5, 100}};
  for (const auto& p : prices) EXPECT_EQ(EscortFeePerPiece(p[0]), p[1]) << p[0];
  EXPECT_EQ(EscortFeePerPiece(2000000000) * 255, int64_t{25500000000});
  const std::vector<std::pair<uint8_t, int>> runs{{1, 2}, {3, 2}};
  EXPECT_EQ(EscortConsignRuns({3, 1, 3, 1}, 4), runs);
  EXPECT_EQ(EscortConsignRuns({3, 1, 3, 1}, 3), (std::vector<std::pair<uint8_t, int>>{{1, 2}, {3, 1}}));
  EXPECT_EQ(EscortReceiveLine("A", "0123456789"), "A" + std::string(24, ' ') + "0123456789");
  EXPECT_EQ(EscortReceiveLine("A", "0123456789X"), "A" + std::string(24, ' ') + "0123456789..");
  EXPECT_EQ(EscortFailNotice(47001), "代送镖局包裹失败！");
  EXPECT_EQ(EscortFailNotice(47162), "代送驿站信件失败！");
  EXPECT_EQ(EscortFailNotice(51501), "保护雇主失败！");
  EXPECT_EQ(EscortFailNotice(11001), "");
}

TEST_F(StallTest, TheReceiveListKeepsTwoHundredFortyLinesAndTakesTheMarkedOnes) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += B({3}) + "abc" + W(11001) + W(0) + B({100});
  DispatchMessage(session, 73, body + B({5, 'x'}));
  ASSERT_NE(qe_BodyGaurdHandle, nullptr);
  ZQW_BodyGaurdListForm* form = qe_BodyGaurdHandle->Form;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Lines.size(), 240u);
  const int x = form->Left + form->ListX + 5, y = form->Top + form->ListY + 2;
  form->MouseDown(0, x, y);
  form->MouseDown(1, x, y + 15 * 2);  // Shift: lines 1..3
  form->RightMouseDown(0, x, y + 15);
  form->Take();
  ASSERT_EQ(Sent(0x3F).size(), 1u);
  EXPECT_EQ(Sent(0x3F)[0].substr(2), B({1, 3}));
  EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
  // Jobs of the agency: a click takes the line's pay with the job kind.
  DispatchMessage(session, 77, B({3}) + L(1000) + L(2000));
  ASSERT_NE(qe_BodyGaurdHandle, nullptr);
  form = qe_BodyGaurdHandle->Form;
  form->MouseDown(0, form->Left + form->ListX + 5, form->Top + form->ListY + 15 + 2);
  ASSERT_EQ(Sent(0x43).size(), 1u);
  EXPECT_EQ(Sent(0x43)[0].substr(0, 6), B({0x43, 3}) + L(2000));
}

// The agency's job services: the plain menu (effect 6) and the valuable one (effect 26, behind its test) ask
// for the job kind in the talk window, carried cargo stops both; the hand-in (effect 11) sends the cargo of
// bag list 3 or 5 or says there is none.
TEST_F(StallTest, TheAgencysJobMenusAndTheHandInOfCarriedCargo) {
  Tqe_TalkForm talk;
  qe_TalkForm = &talk;
  Tqe_SceneCtrl scene;
  const auto run = [&](uint16_t command) {
    hooks.sent.clear();
    notices.clear();
    talk.onAnswer = nullptr;
    scene.QueueEffect(TDorn_Effect{.Id = 1, .Kind = 19, .Command = command}, 1, 0, nullptr, 0);
    scene.RunEffect();
    EXPECT_TRUE(scene.Effects.empty()) << command;
  };
  const auto answers = [&talk] {
    std::vector<std::string> out;
    for (int i = 0; i < talk.answerCount; ++i) out.push_back(talk.answers[static_cast<size_t>(i)]);
    return out;
  };
  run(6);
  EXPECT_EQ(talk.Question, "请问您要从事甚么类型的工作");
  EXPECT_EQ(answers(), (std::vector<std::string>{"镖局包裹", "镖局镖车", "镖局护卫", "取消"}));
  ASSERT_TRUE(talk.onAnswer);
  talk.onAnswer(nullptr, 3);  // "取消": nothing goes out
  EXPECT_TRUE(Sent(0x40).empty());
  run(6);
  talk.onAnswer(nullptr, 1);
  EXPECT_EQ(Sent(0x40), std::vector<std::string>{B({0x40, 3})});
  CloseEscortAgency();
  // The valuable escort: each shortfall refused in order, then a spent cargo found before a fresh one.
  role->combatExperience = 100000;
  role->fame = 100;
  role->attribute68 = 100;
  const struct {
    int field;  // 0 combat experience, 1 fame, 2 seniority
    const char* notice;
  } shortfalls[] = {{0, "实战经验不足100000,无法运送贵重镖"}, {1, "名声不足100,无法运送贵重镖"}, {2, "江湖历练不足100,无法运送贵重镖"}};
  for (const auto& c : shortfalls) {
    uint32_t& value = c.field == 0 ? role->combatExperience : c.field == 1 ? role->fame : role->attribute68;
    const uint32_t kept = value;
    value = c.field == 0 ? 99999 : 99;
    run(26);
    EXPECT_TRUE(Noticed(c.notice)) << c.notice;
    EXPECT_FALSE(talk.onAnswer);
    value = kept;
  }
  Put(5, 0, 50522);
  Put(3, 4, 51321);
  run(26);
  EXPECT_TRUE(Noticed("目前没有贵重镖可供运送..."));
  Put(3, 4, 0);
  run(26);
  EXPECT_EQ(answers(), (std::vector<std::string>{"镖局镖车", "镖局护卫", "取消"}));
  ASSERT_TRUE(talk.onAnswer);
  talk.onAnswer(nullptr, 1);
  EXPECT_EQ(Sent(0x40), std::vector<std::string>{B({0x40, 5})});
  run(26);
  talk.onAnswer(nullptr, 2);  // "取消" frees the handler
  EXPECT_TRUE(Sent(0x40).empty());
  EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
  // Hand-in: none carried, then cargo in bag list 5; carried cargo stops the job menus.
  run(11);
  EXPECT_TRUE(Noticed("您的身上没有打工物品"));
  EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
  EXPECT_TRUE(Sent(0x41).empty());
  Put(5, 3, 47040, 0, 2, 9);
  run(11);
  ASSERT_EQ(Sent(0x41).size(), 1u);
  EXPECT_EQ(Sent(0x41)[0].substr(0, 6), B({0x41}) + W(47040) + W(2) + B({9}));
  for (const uint16_t command : {6, 26}) {
    run(command);
    EXPECT_TRUE(Noticed("您的身上已经有打工物品")) << command;
    EXPECT_FALSE(talk.onAnswer) << command;
  }
  CloseEscortAgency();
  qe_TalkForm = nullptr;
}

}  // namespace

// ---- base bidding

#include "features/stall/TVor_OrgCompetePrice.h"

namespace {

std::string Q(int64_t v) { return L(static_cast<uint32_t>(v & 0xFFFFFFFF)) + L(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32)); }

TEST_F(StallTest, BiddingListsAndResults) {
  DispatchMessage(session, 180, B({2, 2, 0}) + Q(5000000000));
  EXPECT_TRUE(Noticed("竞标「贪狼城」失败，目前最高标价：5000000000"));
  DispatchMessage(session, 180, B({3, 6}) + Q(700));
  EXPECT_TRUE(Noticed("组织竞标「光明顶」被取代，退回标价钱：700"));
  std::string list = B({1, 1});
  for (int i = 0; i < 15; ++i) list += B({2, 'o', static_cast<int>('a' + i)}) + Q(100 * i);
  DispatchMessage(session, 180, list);
  ASSERT_NE(qe_OrgCompetePrice, nullptr);
  EXPECT_EQ(qe_OrgCompetePrice->Title, "「破军城」竞标情况");
  EXPECT_EQ(qe_OrgCompetePrice->Rows[14], "15_oo");
  for (int i = 0; i < 5; ++i) qe_OrgCompetePrice->Scroll(1);
  EXPECT_EQ(qe_OrgCompetePrice->TopRow, 4);
  DispatchMessage(session, 180, B({1, 2}));  // a second list while one is open: nothing
  EXPECT_EQ(qe_OrgCompetePrice->Rows.size(), 15u);
  testkit::WarningLogInFolder log(dir.Path());
  DispatchMessage(session, 180, B({2, 9, 1}) + Q(1));
  EXPECT_EQ(log.Count("kind 180 sub-code 2: base outside 1..8"), 1);
  // Bodies that end inside a field: no notice, one warning line each.
  const std::string stallBidShort[] = {B({1}), B({2, 2, 1}), B({2, 2}), B({3, 6}) + L(700)};
  const size_t noticeCount = notices.size();
  for (const auto& body : stallBidShort) DispatchMessage(session, 180, body);
  EXPECT_EQ(log.Count("message 180 "), 4);
  EXPECT_EQ(notices.size(), noticeCount);
  DropStallWindows();
  EXPECT_EQ(qe_OrgCompetePrice, nullptr);
  // A list whose second entry is cut shows the first.
  DispatchMessage(session, 180, B({1, 1, 2, 'o', 'a'}) + Q(100) + B({2, 'o', 'b'}) + L(1));
  ASSERT_NE(qe_OrgCompetePrice, nullptr);
  EXPECT_EQ(qe_OrgCompetePrice->Rows.size(), 1u);
  EXPECT_EQ(log.Count("kind 180 sub-code 1: an entry cut short"), 1);
  DropStallWindows();
}

}  // namespace
