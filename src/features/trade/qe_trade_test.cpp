// The trade rules and messages on a small role: the transfer rules by item type and named item, the sale
// mark, the NPC shop's goods, baskets and results, and the secure trade's offers and money echoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/qe_gameglobals.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/TDorn_ZoneStoreRes.h"
#include "features/trade/Tsov_MonthCard.h"
#include "features/trade/ZQW_Bank.h"
#include "features/trade/ZQW_PlayerTrade.h"
#include "features/trade/ZQW_Sells.h"
#include "features/trade/qe_transfer.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

class TradeTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    uint16_t n = ItemCount + 1;
    auto add = [&](uint16_t code, uint8_t kind, uint8_t type, const char* name) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.Restriction = type;
      r.Name = name;
      r.FullDurability = 7;
      r.Weight = 1;
    };
    add(15125, 1, 4, "特殊之剑");  // list 1, type 4, special kind 2
    add(15200, 1, 9, "绑定之剑");  // list 1, type 9
    add(58276, 30, 4, "百纳袋");    // list 3, exempt from the type test
    add(37148, 30, 0, "摊位");      // list 3, the stall item
    add(40943, 30, 0, "霹雳腰包");  // list 3, the pocket belt
    add(16100, 2, 12, "任务之药");  // list 2, type 12
    add(45030, 30, 0, "小鬼符");    // list 3, the little ghost's item
    ItemCount = n - 1;
    BuildItemCodeIndex();
    settings.Options[67] = 1;
    role->money = 1000;
    role->baseLoad = 1000;
    TransferFlags() = {};
  }
  void TearDown() override {
    delete qe_DornStore;
    qe_DornStore = nullptr;
    delete qe_DornStoreForm;
    qe_DornStoreForm = nullptr;
    if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->Close();
    TransferFlags() = {};
    RoleFixture::TearDown();
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& [t, c] : notices) out.push_back(t);
    return out;
  }
  std::string SentHex() const { return hooks.SentHex(); }
};

// ---- short bodies

// A body that ends inside a field ends its handler with the range error (the dispatcher's warning line) before
// anything changes; a bank list and the auction's answers are checked as well when their windows are closed.
TEST_F(TradeTest, ShortBodiesEndTheirHandlersBeforeAnythingChanges) {
  GetBankHandle();
  const struct {
    const char* what;
    void (*handle)(const std::string&);
    std::string body;
  } tradeShort[] = {
      {"shop goods", HandleShopGoods, ""},
      {"trade ask", HandleSecureTradeAsk, Le32(1001) + "abc"},
      {"trade items", HandleSecureTradeItems, std::string(13, '\1')},
      {"trade money", HandleSecureTradeMoney, Le32(1001) + "abc"},
      {"trade status", HandleSecureTradeStatus, ""},
      {"trade status without its id", HandleSecureTradeStatus, std::string("\x01\xE9\x03\x00", 4)},
      {"trade points", [](const std::string& b) { HandleTradePoints(b); }, std::string("\x5D", 1) + Le32(1001) + "x"},
      {"amusement coins", [](const std::string& b) { HandleTradeCoins(b); }, std::string("\x32\x01\x02\x03", 4)},
      {"trade coins", [](const std::string& b) { HandleTradeCoins(b); }, std::string("\x33", 1) + Le32(1001) + "abc"},
      {"auction list", HandleAuctionList, std::string(15, '\1')},
      {"auction result", HandleAuctionResult, std::string(7, '\4')},
      {"auction bid", HandleAuctionBid, Le32(1001) + std::string(4, '\1')},
      {"auction state", HandleAuctionState, std::string(1, '\1')},
      {"bank result", HandleBankResult, std::string(1, '\0') + Le32(5) + "abc"},
      {"bank store", HandleBankStore, std::string(6, '\1')},
      {"bank store without its money", HandleBankStore, std::string(1, '\0') + Le16(15125) + Le16(1) + Le16(1) + "abcd"},
      {"bank list", HandleBankList, "abc"},
      {"storage fee", HandleStorageFee, Le16(15125) + Le16(1) + std::string(1, '\0') + "abc"},
  };
  for (const auto& c : tradeShort) EXPECT_TRUE(testkit::ShortBody([&] { c.handle(c.body); })) << c.what;
  EXPECT_EQ(role->money, 1000u);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(qe_PlayerTradeHandle, nullptr);
  if (qe_BankHandle) qe_BankHandle->Close();
}

// ---- transfer rules

TEST_F(TradeTest, CanTransferItemByTypeAndMode) {
  struct Case {
    uint8_t type;
    bool handOver, keeping;
  };
  const Case cases[] = {{0, true, true},  {4, false, false}, {5, false, false}, {8, false, false},
                        {9, false, true}, {12, false, false}, {13, true, true}};
  for (const Case& c : cases) {
    ItemTable[1].Restriction = c.type;  // 11001
    EXPECT_EQ(CanTransferItem(11001, kTransferHandOver), c.handOver) << int(c.type);
    EXPECT_EQ(CanTransferItem(11001, kTransferKeeping), c.keeping) << int(c.type);
    EXPECT_TRUE(CanTransferItem(11001, 2)) << int(c.type);
  }
}

TEST_F(TradeTest, OfferChecksByListAndNamedItem) {
  struct Case {
    int list;
    uint16_t code;
    bool storageFilled, stallFrozen;
    bool allowed;
    const char* notice;
  };
  const Case cases[] = {
      {1, 15125, false, false, true, ""},  // type 4, but special kind 2
      {1, 15200, false, false, false, "此物品不可交易"},
      {1, 11180, false, false, true, ""},  // special kind 3 skips the type test
      {2, 16100, false, false, false, "此物品不可交易"},
      {3, 58276, false, false, true, ""},
      {3, 58276, true, false, false, "请先取出百纳袋所有物品"},
      {3, 37148, false, false, true, ""},
      {3, 37148, false, true, false, "摆摊时间冻结中，无法交易"},
  };
  for (const Case& c : cases) {
    TransferFlags() = {c.storageFilled, c.stallFrozen};
    const TOfferCheck check = CheckTradeOffer(*role, c.list, c.code);
    EXPECT_EQ(check.allowed, c.allowed) << c.code;
    EXPECT_EQ(check.notice, c.notice) << c.code;
  }
  const TOfferCheck auction = CheckAuctionOffer(*role, 1, 15125);
  EXPECT_FALSE(auction.allowed);
  EXPECT_EQ(auction.notice, "此物品不可拍卖");
}

TEST_F(TradeTest, ClearSellMarkLiftsTheLowestMatchingEntryOnly) {
  Put(1, 0, 11001, 0, 1, 50);
  Put(1, 1, 11001, 21, 1, 50);
  Put(1, 2, 11001, 21, 1, 50);
  EXPECT_TRUE(ClearSellMark(*role, 11001, 1, 50));
  EXPECT_EQ(role->Entry(1, 1).state, 0);
  EXPECT_EQ(role->Entry(1, 2).state, 21);
  EXPECT_FALSE(ClearSellMark(*role, 11001, 2, 50));  // another amount: nothing
  EXPECT_EQ(role->Entry(1, 2).state, 21);
}

TEST_F(TradeTest, GridScrollMaximum) {
  EXPECT_EQ(GridScrollMaximum(0), 0);
  EXPECT_EQ(GridScrollMaximum(20), 3);
  EXPECT_EQ(GridScrollMaximum(21), 4);
}

// ---- the NPC shop

TEST_F(TradeTest, GoodsListKeepsPricedRecordsOnly) {
  HandleShopGoods(std::string(1, '\0') + Le16(11001) + Le16(1) + Le32(50));  // no shop model: dropped
  qe_DornStore = new TDorn_Store();
  HandleShopGoods(std::string(1, '\0') + Le16(11001) + Le16(1) + Le32(50) + Le16(11002) + Le16(1) + Le32(0) +
                  Le16(12001) + Le16(2) + Le32(70));
  ASSERT_EQ(qe_DornStore->Goods.size(), 2u);
  EXPECT_EQ(qe_DornStore->Goods[1].ItemCode, 12001);
  HandleShopGoods(std::string("\x00\x01\x02", 3));  // a cut record at the end: not read
  EXPECT_TRUE(testkit::ShortBody([] { HandleShopGoods(""); }));
  EXPECT_EQ(qe_DornStore->Goods.size(), 2u);
  HandleShopGoods(std::string(1, '\x01'));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"物价更改中,无法交易"});
}

TEST_F(TradeTest, ConfirmSellsFirstAndBuysOnTheSellResult) {
  qe_DornStore = new TDorn_Store();
  TDorn_Store& s = *qe_DornStore;
  s.AddGoods(11002, 1, 30, 0);
  Put(1, 0, 11001, 0x80, 1, 50);
  role->Entry(1, 0).value = 40;
  Put(1, 1, 11001, 0x80, 1, 50);  // no price: not picked
  EXPECT_EQ(s.PickGoods(0), "");
  EXPECT_EQ(s.BuyTotal, 30);
  s.Mode = 1;
  s.PickBagEntry(0);
  s.PickBagEntry(0);  // already in the basket (0x90)
  s.PickBagEntry(1);
  EXPECT_EQ(s.SellBasket.size(), 1u);
  EXPECT_EQ(role->Entry(1, 0).state, 0x90);
  hooks.sent.clear();
  ASSERT_TRUE(s.Confirm(CurrentTimeMs));
  EXPECT_EQ(SentHex(), "32 F9 2A 01 00 32 28 00 00 00 | ");
  EXPECT_FALSE(s.Ready);
  EXPECT_FALSE(s.Confirm(CurrentTimeMs + 5000));  // waiting for the sell result
  hooks.sent.clear();
  HandleShopSellResult(std::string(1, '\0') + Le16(11001) + Le16(1) + std::string(1, '\x32') + Le32(1040));
  EXPECT_EQ(role->Entry(1, 0).itemCode, 0);
  EXPECT_EQ(role->money, 1040u);
  EXPECT_TRUE(s.Ready);
  EXPECT_EQ(SentHex(), "0A FA 2A 01 00 1E 00 00 00 | ");
  // The buy result books the piece with its default variant and asks for the prices again.
  hooks.sent.clear();
  HandleShopBuyResult(std::string(1, '\0') + Le16(11002) + Le16(1) + Le32(1010) + std::string(1, '\x03') +
                      Le16(11002) + Le16(1) + Le32(1));
  EXPECT_EQ(role->money, 1010u);
  EXPECT_EQ(role->CountBagEntries(11002), 1);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"钱不够"});
  EXPECT_TRUE(s.BuyBasket.empty());
  EXPECT_EQ(SentHex(), "2B | ");
}

// ---- the secure trade

class SecureTradeTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    qe_MenuHandler = &menu;
    qe_TextInputForm = &input;
  }
  void TearDown() override {
    TradeTest::TearDown();
    qe_TextInputForm = nullptr;
    menu.ProcessQueues();
    qe_MenuHandler = nullptr;
  }
  void Open(int32_t asker = 1001, int32_t target = 2002) { HandleSecureTradeAsk(Le32(static_cast<uint32_t>(asker)) + Le32(static_cast<uint32_t>(target))); }
  static std::string Item(int32_t id, uint8_t op, uint16_t code, uint16_t amount, uint8_t variant) {
    return std::string("\x01\x01", 2) + Le32(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(op)) + Le16(4) +
           Le16(code) + Le16(amount) + std::string(1, static_cast<char>(variant)) + std::string(1, '\0');
  }
  Tqe_MenuHandler menu;
  Tqe_TextInputForm input;
};

TEST_F(SecureTradeTest, MoneyOfferIsWhatTheEchoConfirmed) {
  Open();
  ASSERT_NE(qe_PlayerTradeHandle, nullptr);
  ASSERT_NE(qe_PlayerTradeItemForm, nullptr);
  hooks.sent.clear();
  qe_PlayerTradeItemForm->OnMoneyEntered(true, 300);
  EXPECT_EQ(SentHex(), "1C 01 04 2C 01 00 00 | ");
  HandleSecureTradeMoney(Le32(1001) + Le32(300));
  EXPECT_EQ(role->money, 700u);
  qe_PlayerTradeItemForm->AskMoney();
  EXPECT_NE(input.Prompt.find("0~1000"), std::string::npos) << input.Prompt;
  hooks.sent.clear();
  input.Cancel();  // the player cancels the question
  EXPECT_EQ(SentHex(), "1C 01 04 00 00 00 00 | ");
  HandleSecureTradeMoney(Le32(1001) + Le32(0));
  EXPECT_EQ(role->money, 1000u);
  // A cancel gives back the confirmed offer only.
  HandleSecureTradeMoney(Le32(1001) + Le32(300));
  qe_PlayerTradeItemForm->OnMoneyEntered(true, 900);  // asked, never echoed
  HandleSecureTradeStatus(std::string(1, '\0') + Le32(2002));
  EXPECT_EQ(qe_PlayerTradeHandle, nullptr);
  EXPECT_EQ(role->money, 1000u);
}

TEST_F(SecureTradeTest, ItemsLeaveTheBagOnlyOnTheEcho) {
  Put(1, 0, 11001, 0, 1, 50);
  Open();
  qe_PlayerTradeItemForm->OfferBagEntry(0);
  EXPECT_EQ(hooks.Hex(hooks.sent.back()), "1C 01 03 01 04 00 F9 2A 01 00 32 01 ");
  EXPECT_EQ(role->Entry(1, 0).itemCode, 11001);
  HandleSecureTradeItems(Item(1001, 1, 11001, 1, 50));
  EXPECT_EQ(role->Entry(1, 0).itemCode, 0);
  HandleSecureTradeItems(Item(1001, 1, 11002, 1, 9));  // an echo of an item the bag does not hold
  HandleSecureTradeItems(Item(3003, 1, 12001, 1, 1));  // a third id: ignored
  HandleSecureTradeItems(Item(2002, 1, 12001, 1, 1));
  EXPECT_EQ(qe_PlayerTradeHandle->OwnCount, 2);
  EXPECT_EQ(qe_PlayerTradeHandle->PartnerCount, 1);
  EXPECT_TRUE(testkit::ShortBody([&] { HandleSecureTradeItems(Item(2002, 1, 12001, 1, 1).substr(0, 10)); }));
  EXPECT_EQ(qe_PlayerTradeHandle->PartnerCount, 1);
  // Cancelled: only the entry the echo took comes back.
  HandleSecureTradeStatus(std::string(1, '\0') + Le32(2002));
  EXPECT_EQ(role->CountBagEntries(11001), 1);
  EXPECT_EQ(role->CountBagEntries(11002), 0);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"交易取消"});
}

TEST_F(SecureTradeTest, DoneTakesThePartnersOffer) {
  Open(2002, 1001);
  EXPECT_EQ(qe_PlayerTradeHandle->PartnerName, "2002");  // not listed: the id
  HandleSecureTradeItems(Item(2002, 1, 12001, 1, 1));
  HandleSecureTradeMoney(Le32(2002) + Le32(250));
  HandleSecureTradeDone("");
  EXPECT_EQ(qe_PlayerTradeHandle, nullptr);
  EXPECT_EQ(qe_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(role->money, 1250u);
  EXPECT_EQ(role->CountBagEntries(12001), 1);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"交易完成"});
}

// The confirm sends state 1; an idle little ghost leaves when its item is no longer in the bag.
TEST_F(SecureTradeTest, ConfirmLetsAnIdleGhostLeaveWithoutItsItem) {
  Open();
  ASSERT_NE(qe_PlayerTradeItemForm, nullptr);
  struct Case {
    bool hook, idle, carried;
    const char* sent;
  };
  const Case cases[] = {{false, false, false, "1C 01 02 01 | "},
                        {true, false, false, "1C 01 02 01 | "},
                        {true, true, true, "1C 01 02 01 | "},
                        {true, true, false, "1C 01 02 01 | 97 29 | "}};
  for (const Case& c : cases) {
    ItemUseHooks().ghostWindowIdle = c.hook ? std::function<bool()>([&c] { return c.idle; }) : nullptr;
    role->Entry(3, 0) = {};
    if (c.carried) Put(3, 0, 45030);
    hooks.sent.clear();
    notices.clear();
    qe_PlayerTradeItemForm->Confirm();
    EXPECT_EQ(SentHex(), c.sent) << c.hook << c.idle << c.carried;
    EXPECT_EQ(NoticeTexts().size(), std::string(c.sent).size() > 15 ? 1u : 0u);
  }
  ItemUseHooks() = {};
}

TEST_F(SecureTradeTest, OpeningRefusedWhileTheShopIsOpen) {
  qe_DornStoreForm = new TDorn_Store_Form();
  Open(1001, 2002);
  EXPECT_EQ(qe_PlayerTradeHandle, nullptr);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"对方没空进行安全交易"});
  EXPECT_EQ(ZQW_PlayerTradeHandle::NameOf(355), "GM355");
  EXPECT_EQ(ZQW_PlayerTradeItemForm::AmountPrompt("", 5, "两"), std::string(8, ' ') + "0~5两");
}

// ---- the bank

class BankTest : public SecureTradeTest {
 protected:
  void TearDown() override {
    if (qe_BankHandle) qe_BankHandle->Close();
    SecureTradeTest::TearDown();
  }
  static std::string Entry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t count) {
    return Le16(code) + Le16(amount) + std::string(1, static_cast<char>(variant)) + Le16(count);
  }
};

TEST_F(BankTest, ListSortsByTextDropsTwinsAndKeepsWholeEntries) {
  HandleBankList(Le32(5) + Entry(9999, 1, 0, 1));  // no bank action: ignored
  EXPECT_EQ(qe_BankHandle, nullptr);
  GetBankHandle().Mode = -1;
  HandleBankList(Le32(5) + Entry(9999, 1, 0, 1) + Entry(10000, 1, 0, 1) + Entry(9999, 1, 0, 1) + std::string("\x01\x02", 2));
  ASSERT_EQ(qe_BankHandle->Entries.size(), 2u);
  EXPECT_EQ(qe_BankHandle->Entries[0].code, 10000);  // "10000@..." before "9999@..."
  EXPECT_EQ(qe_BankHandle->Entries[1].code, 9999);
  qe_BankHandle->Mode = 1;
  HandleBankList(Le32(0) + Entry(11001, 1, 0, 0));  // only empty kinds
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"您没有任何物品"});
  std::string many = Le32(0);
  for (int i = 0; i < 1100; ++i) many += Entry(static_cast<uint16_t>(20000 + i), 1, 0, 1);
  qe_BankHandle->Mode = -1;
  HandleBankList(many);
  EXPECT_EQ(qe_BankHandle->Entries.size(), ZQW_BankHandle::kEntries);
}

TEST_F(BankTest, DepositRunsByVariantAndZeroAmountsGoToTheServer) {
  Put(1, 0, 11001, 0, 1, 2);
  Put(1, 1, 11001, 0, 1, 1);
  Put(1, 2, 11001, 0, 1, 2);
  ZQW_BankHandle& h = GetBankHandle();
  h.Gather(1, 11001, 1, 2);
  hooks.sent.clear();
  h.SendDepositRuns(3);
  ASSERT_EQ(hooks.sent.size(), 2u);  // each with its stamp and check byte after the count
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 9)), "22 00 F9 2A 01 00 01 01 00 ");
  EXPECT_EQ(hooks.Hex(hooks.sent[1].substr(0, 9)), "22 00 F9 2A 01 00 02 02 00 ");
  // Any whole amount from 0 on is the server's to answer; a negative one is never sent.
  hooks.sent.clear();
  AnswerDeposit(true, -1);
  AnswerWithdrawMoney(true, -1);
  h.Receiver = "Peer";
  AnswerRemitAmount(true, -1);
  EXPECT_TRUE(hooks.sent.empty());
  AnswerDeposit(true, 0);
  AnswerWithdrawMoney(true, 0);
  AnswerRemitAmount(true, 0);
  AnswerDeposit(true, 1000);
  ASSERT_EQ(hooks.sent.size(), 4u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 6)), "21 00 00 00 00 00 ");
  EXPECT_EQ(hooks.Hex(hooks.sent[1].substr(0, 6)), "21 01 00 00 00 00 ");
  EXPECT_EQ(hooks.Hex(hooks.sent[2].substr(0, 6)), "21 02 00 00 00 00 ");
  EXPECT_EQ(hooks.sent[2].substr(hooks.sent[2].size() - 4), "Peer");
  EXPECT_EQ(hooks.Hex(hooks.sent[3].substr(0, 6)), "21 00 E8 03 00 00 ");
}

// A left click on the withdrawal list takes one piece of the line under it; a click on the list below its
// last line takes one more of the line chosen before, until a new list clears the choice.
TEST_F(BankTest, AClickBelowTheLastLineTakesAnotherPieceOfTheEarlierChoice) {
  GetBankHandle().Mode = 1;
  HandleBankList(Le32(0) + Entry(11001, 1, 0, 2) + Entry(11002, 1, 0, 3));
  ZQW_BankReciveObjForm& list = *qe_BankHandle->ReciveForm;
  const TPoint o = list.GetClientOrigin();
  const int x = o.x + ZQW_BankReciveObjForm::kListX + 30, line0 = o.y + ZQW_BankReciveObjForm::kListY + 12;
  const int below = line0 + 5 * ZQW_BankReciveObjForm::kLineHeight;
  hooks.sent.clear();
  list.MouseDown(0, x, below);  // nothing chosen yet
  EXPECT_TRUE(hooks.sent.empty());
  CurrentTimeMs += 1000;
  list.MouseDown(0, x, line0 + ZQW_BankReciveObjForm::kLineHeight);
  CurrentTimeMs += 500;
  list.MouseDown(0, x, below);  // within a second of the last take
  CurrentTimeMs += 500;
  list.MouseDown(0, x, below);
  ASSERT_EQ(hooks.sent.size(), 2u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 9)), "22 01 FA 2A 01 00 00 01 00 ");
  EXPECT_EQ(hooks.sent[1].substr(0, 9), hooks.sent[0].substr(0, 9));
  HandleBankList(Le32(0) + Entry(11001, 1, 0, 2) + Entry(11002, 1, 0, 2));
  CurrentTimeMs += 1000;
  list.MouseDown(0, x, below);
  EXPECT_EQ(hooks.sent.size(), 2u);
}

TEST_F(BankTest, ResultsAndStoredItemsMessages) {
  GetBankHandle();
  HandleBankResult(std::string(1, '\0') + Le32(300) + Le32(700));
  EXPECT_EQ(qe_BankHandle, nullptr);
  EXPECT_EQ(role->money, 700u);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"您已经成功存入300元"});
  EXPECT_TRUE(testkit::ShortBody([] { HandleBankResult(std::string("\x00\x01", 2)); }));
  EXPECT_EQ(role->money, 700u);
  hooks.sent.clear();
  HandleBankStore(std::string(1, '\x01') + Le16(11002) + Le16(1) + Le16(2));
  EXPECT_EQ(role->CountBagEntries(11002), 2);
  EXPECT_EQ(SentHex(), "23 | ");
  const std::string name = std::string(40, 'a') + "钱庄";  // 44 bytes
  EXPECT_EQ(CutOnCharacter(name, 41), std::string(40, 'a'));
  EXPECT_EQ(CutOnCharacter(name, 42), std::string(40, 'a') + "钱");
}

// A later bank message that ends the action takes the withdraw list window with it, off the window list.
TEST_F(BankTest, EndingTheActionFreesTheWithdrawListWindow) {
  Tqe_MenuHandler menu;
  qe_MenuHandler = &menu;
  GetBankHandle().Mode = 1;
  HandleBankList(Le32(0) + Entry(11001, 1, 0, 2));
  ASSERT_NE(qe_BankHandle->ReciveForm, nullptr);
  Tqe_GrBasic* list = qe_BankHandle->ReciveForm;
  EXPECT_EQ(menu.ModalWindow, list);
  HandleBankResult(std::string(1, '\1') + Le32(300) + Le32(700));
  EXPECT_EQ(qe_BankHandle, nullptr);
  EXPECT_EQ(menu.ModalWindow, nullptr);
  EXPECT_EQ(std::count(menu.FreeQueue.begin(), menu.FreeQueue.end(), list), 1);
  menu.ProcessQueues();
  EXPECT_EQ(menu.Windows.Count(), 0);
  qe_MenuHandler = nullptr;
}

// Storing the tally item clears the role's item tally; storing another item keeps it.
TEST_F(BankTest, StoringTheTallyItemClearsTheItemTally) {
  role->AddCounter(11001, 3);
  HandleBankStore(std::string(1, '\0') + Le16(11002) + Le16(1) + Le16(0) + Le32(700) + std::string(1, '\0'));
  EXPECT_EQ(role->GetCounter(11001), 3);
  HandleBankStore(std::string(1, '\0') + Le16(58099) + Le16(1) + Le16(0) + Le32(700) + std::string(1, '\0'));
  EXPECT_TRUE(role->CountersEmpty());
  EXPECT_EQ(role->money, 700u);
}

// A bank opened by the portable money shop uses one of its charges before each request, and closes with a
// notice once no such item is left in bag list 3.
TEST_F(BankTest, PortableMoneyShopIsChargedAndItsLossClosesTheBank) {
  Put(3, 2, 48012);
  qe_PortableBank = true;
  qe_PortableBankIndex = 2;
  GetBankHandle();
  hooks.sent.clear();
  AnswerDeposit(true, 100);
  ASSERT_EQ(hooks.sent.size(), 2u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 3)), "0B 8C BB ");  // the item use of 48012
  EXPECT_EQ(hooks.Hex(hooks.sent[1].substr(0, 6)), "21 00 64 00 00 00 ");
  EXPECT_FALSE(PortableBankLost());
  role->Entry(3, 2) = {};
  EXPECT_TRUE(PortableBankLost());
  EXPECT_FALSE(qe_PortableBank);
  EXPECT_EQ(qe_BankHandle, nullptr);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"方便袋随身钱庄已损坏"});
  hooks.sent.clear();
  GetBankHandle();
  AnswerDeposit(true, 100);  // no longer charged
  ASSERT_EQ(hooks.sent.size(), 1u);
}

// The base material shop orders in steps of 10,000 (never below 0), stone 0x02, charcoal 0x04, steel 0x03,
// wood 0x01, and refuses a total above the money.
TEST_F(TradeTest, MaterialShopOrdersMarkedQuantities) {
  OpenZoneStoreRes();
  ASSERT_NE(qe_ZoneStoreResForm, nullptr);
  TDorn_ZoneStoreResForm& f = *qe_ZoneStoreResForm;
  f.Add(3, 1);
  f.Add(0, 1);
  f.Add(0, 1);
  f.Add(1, -1);
  EXPECT_EQ(f.Quantities[1], 0);
  EXPECT_EQ(f.Total(), 30000);
  EXPECT_EQ(hooks.Hex(f.OrderText()), "02 20 4E 00 00 01 10 27 00 00 ");
  hooks.sent.clear();
  f.Order();  // money 1000
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"金钱不足"});
  role->money = 30000;
  f.Order();
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(qe_ZoneStoreResForm, nullptr);
  EXPECT_NE(hooks.sent[0].find(std::string("\x02\x20\x4E\x00\x00\x01\x10\x27\x00\x00", 10)), std::string::npos);
}

// Quantities by the right button: buying repeats the article's record, an article without weight has no
// quantity; selling takes the first entries of the code in the list and marks them in the basket.
TEST_F(TradeTest, ShopQuantitiesBuyAndSellInOneRequest) {
  qe_DornStore = new TDorn_Store();
  qe_DornStore->AddGoods(11001, 0, 120, 0);
  qe_DornStore->AddGoods(11002, 0, 30, 0);
  ItemTable[ItemIndexOfCode(11002)].Weight = 0;
  EXPECT_EQ(qe_DornStore->MaxBuyQuantity(0), 8);  // 1000 div 120
  EXPECT_EQ(qe_DornStore->MaxBuyQuantity(1), -1);
  hooks.sent.clear();
  qe_DornStore->BuyQuantity(0, 5);
  ASSERT_EQ(hooks.sent.size(), 1u);
  std::string five = "0A ";
  for (int i = 0; i < 5; ++i) five += "F9 2A 00 00 78 00 00 00 ";
  EXPECT_EQ(hooks.Hex(hooks.sent[0]), five);
  EXPECT_FALSE(qe_DornStore->MayClose);
  // Every purchase's result, the quantity's too, empties the basket.
  qe_DornStore->BuyBasket = {0};
  HandleShopBuyResult(std::string(1, '\0') + Le16(11001) + Le16(0) + Le32(880));
  EXPECT_TRUE(qe_DornStore->BuyBasket.empty());
  Put(1, 0, 11001, 0x80, 0, 3);
  Put(1, 1, 16013, 0x80, 5, 0);
  Put(1, 2, 11001, 0x90, 0, 4);
  Put(1, 3, 11001, 0x80, 0, 5);
  for (int i : {0, 2, 3}) role->Entry(1, i).value = 35;
  qe_DornStore->Mode = 1;
  EXPECT_EQ(qe_DornStore->MaxSellQuantity(0), 3);
  EXPECT_EQ(qe_DornStore->MaxSellQuantity(2), 0);  // already in the basket
  hooks.sent.clear();
  qe_DornStore->SellQuantity(11001, 2);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0]), "32 F9 2A 00 00 03 23 00 00 00 F9 2A 00 00 04 23 00 00 00 ");
  EXPECT_EQ(role->Entry(1, 0).state, 0x90);
  EXPECT_EQ(role->Entry(1, 3).state, 0x80);
}

// The thumbs follow the first rows (152 + 92 x row / (rows - 4)) and a dragged thumb sets the row.
TEST_F(TradeTest, ShopThumbsFollowAndSetTheRows) {
  qe_DornStore = new TDorn_Store();
  for (int i = 0; i < 31; ++i) qe_DornStore->AddGoods(11001, 0, 10, 0);  // 31 articles: 10 rows
  qe_DornStoreForm = new TDorn_Store_Form();
  TDorn_Store_Form& f = *qe_DornStoreForm;
  ASSERT_EQ(f.GoodsRows(), 10);
  // Both thumbs are made over their tracks, 18 x 119 right of each grid; the goods thumb is placed at its
  // first row, the bag's (no rows to scroll) stays where it was made.
  for (const Tqe_ScrollButton* t : {f.BagThumb, f.GoodsThumb})
    EXPECT_EQ(std::vector<int>({t->Width, t->Height}), std::vector<int>({18, 119}));
  EXPECT_EQ(std::vector<int>({f.BagThumb->Left, f.BagThumb->Top, f.GoodsThumb->Left, f.GoodsThumb->Top}),
            std::vector<int>({273, 149, 522, 152}));
  f.ScrollGoods(1);
  f.ScrollGoods(1);
  EXPECT_EQ(f.GoodsThumb->Top, 152 + 92 * 2 / 6);
  f.GoodsThumb->Top = 244;
  f.GoodsThumbMoved();
  EXPECT_EQ(f.GoodsRow, 6);
  f.GoodsThumb->Top = 190;
  f.GoodsThumbMoved();
  EXPECT_EQ(f.GoodsRow, (190 - 152) * 6 / 92);
  const int bagThumb = f.BagThumb->Top;
  f.ScrollBag(1);  // rows of the empty bag list: 3, nothing moves
  EXPECT_EQ(f.BagRow, 0);
  EXPECT_EQ(f.BagThumb->Top, bagThumb);
}

// ---- the auction house

class AuctionTest : public SecureTradeTest {
 protected:
  void SetUp() override {
    SecureTradeTest::SetUp();
    qe_SellsHandle = new ZQW_SellsHandle();
  }
  void TearDown() override {
    delete qe_SellsHandle;
    qe_SellsHandle = nullptr;
    SecureTradeTest::TearDown();
  }
};

TEST_F(AuctionTest, ChannelListBidAndLotPrices) {
  // Channel 2's lot: the long sword, 1 piece, no listed bidder, counter 3, price 500, one queued lot.
  HandleAuctionList(std::string(1, '\x02') + Le16(11001) + Le16(1) + std::string(1, '\x05') + std::string(1, '\x01') +
                    Le32(4242) + std::string(1, '\x03') + Le32(500) + Le16(12001) + Le16(1) + std::string(2, '\0'));
  const TSellsChannel& c = qe_SellsHandle->Channels[1];
  EXPECT_EQ(c.itemName, "长剑");
  EXPECT_EQ(c.bidderName, "");
  EXPECT_EQ(c.queueNames[0], "布甲");
  HandleAuctionList(std::string(1, '\x05') + std::string(15, '\0'));  // channel 5: dropped
  EXPECT_TRUE(testkit::ShortBody([] { HandleAuctionList(std::string(1, '\x02')); }));
  EXPECT_EQ(qe_SellsHandle->Channels[1].price, 500);
  hooks.sent.clear();
  qe_SellsHandle->Channel = 1;
  qe_SellsHandle->OnBid(true, 103);  // not above counter + 100
  qe_SellsHandle->OnBid(true, 104);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 6)), "36 01 68 00 00 00 ");
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"您的喊价太低了"});
  // The lot: two identical pieces; a price of 12,000,000 is refused and releases them.
  Put(1, 0, 11001, 0, 1, 50);
  Put(1, 1, 11001, 0, 1, 50);
  Put(1, 2, 11001, 0, 2, 50);
  EXPECT_TRUE(qe_SellsHandle->AddPiece(1, 0));
  EXPECT_TRUE(qe_SellsHandle->AddPiece(1, 1));
  EXPECT_FALSE(qe_SellsHandle->AddPiece(1, 2));  // another amount
  EXPECT_EQ(role->Entry(1, 1).state, 21);
  hooks.sent.clear();
  qe_SellsHandle->OnPrice(true, 12000000);
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_EQ(role->Entry(1, 0).state, 0);
  EXPECT_EQ(role->Entry(1, 1).state, 0);
  qe_SellsHandle->AddPiece(1, 0);
  qe_SellsHandle->AddPiece(1, 1);
  qe_SellsHandle->OnPrice(true, 11999999);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.Hex(hooks.sent[0].substr(0, 12)), "35 02 F9 2A 01 00 32 02 FF 1A B7 00 ");
  EXPECT_EQ(role->Entry(1, 0).state, 21);  // marked until the outcome
  // Sold: both marked pieces leave the bag and the money is the server's.
  HandleAuctionResult(std::string(1, '\x04') + std::string(1, '\x02') + Le16(11001) + Le16(1) + std::string(1, '\x32') +
                      std::string(1, '\x02') + Le32(5000));
  EXPECT_EQ(role->money, 5000u);
  EXPECT_EQ(role->CountBagEntries(11001), 1);
}

// The right button's quantity: identical free pieces of the list (not marked, not on the shortcut bar), at most
// the free pending places; the answer is cut to the offer and adds the pieces found at ask time.
TEST_F(AuctionTest, QuantityAddsIdenticalFreePieces) {
  for (int i = 0; i < 5; ++i) Put(1, i, 11001);
  Put(1, 5, 11001, 0, 2);   // another amount
  Put(1, 6, 11001, 20);     // on the shortcut bar
  Put(1, 7, 15200);         // type 9: not for the house
  ZQW_SellsSelectObjForm form;
  form.AskQuantity(1, 1);
  EXPECT_EQ(input.Prompt, "请输入要拍卖长剑的数量(1..5)");
  input.NumberHandler(true, 9);  // the player answers 9
  EXPECT_EQ(qe_SellsHandle->PendingCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(role->Entry(1, i).state, 21) << i;
  EXPECT_EQ(role->Entry(1, 5).state, 0);
  EXPECT_EQ(role->Entry(1, 6).state, 20);
  qe_SellsHandle->ReleasePending();
  qe_SellsHandle->PendingCount = 22;  // two places left
  form.AskQuantity(1, 0);
  EXPECT_EQ(input.Prompt, "请输入要拍卖长剑的数量(1..2)");
  input.Cancel();
  qe_SellsHandle->PendingCount = 24;
  input.Prompt.clear();
  form.AskQuantity(1, 0);
  form.AskQuantity(1, 7);
  EXPECT_EQ(input.Prompt, "");
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"此物品不可拍卖"});
  qe_SellsHandle->PendingCount = 0;
}

// ---- the prepaid-card market

// The own lots' places: family 181/32 lists them per channel under a header, the query goes out at most
// once in 3 seconds, and a sold lot moves the places up (a lot below place 0 goes).
TEST_F(AuctionTest, OwnLotPlacesListedQueriedAndMovedUp) {
  auto* form = new ZQW_SellsMainForm();
  qe_SellsHandle->MainForm = form;
  hooks.sent.clear();
  form->QueryPlaces(10000);
  form->QueryPlaces(12000);
  form->QueryPlaces(13001);
  EXPECT_EQ(SentHex(), "94 13 | 94 13 | ");
  EXPECT_FALSE(HandleAuctionPlaces(std::string("\x21", 1)));
  EXPECT_TRUE(HandleAuctionPlaces(std::string(1, '\x20') + "\x02" + Le16(11001) + "\x03" + "\x02" + Le16(11002) +
                                  "\x01" + "\x09" + Le16(11001) + "\x01" + "\x05"));
  ASSERT_EQ(form->PlaceList.size(), 3u);
  EXPECT_EQ(form->PlaceList[0], std::string("第二频道") + std::string(13, ' ') + "顺位");
  EXPECT_EQ(form->PlaceList[1].size(), 25u);
  EXPECT_EQ(form->PlaceList[1].substr(22), "  3");
  EXPECT_EQ(form->HeaderLine[1], 0);
  EXPECT_EQ(form->HeaderLine[0], -1);
  ASSERT_NE(form->Pop, nullptr);
  EXPECT_EQ(form->Pop->ItemCount, 3);
  form->UpdatePlaces(2, std::string());
  ASSERT_EQ(form->Places[1].size(), 2u);
  EXPECT_EQ(form->Places[1][0].substr(22), "  2");
  EXPECT_EQ(form->Places[1][1].substr(22), "  0");
  form->UpdatePlaces(2, std::string());
  EXPECT_EQ(form->Places[1].size(), 1u);
  qe_SellsHandle->MainForm = nullptr;
  delete form;
}

TEST_F(TradeTest, CardNumbersAndSaleChecks) {
  EXPECT_EQ(NormalizeCardNumber("AB7"), "AB00000007");
  EXPECT_EQ(NormalizeCardNumber("AB12345678"), "AB12345678");
  EXPECT_EQ(NormalizeCardNumber("ABx1"), std::nullopt);
  EXPECT_EQ(NormalizeCardNumber("A"), std::nullopt);
  struct Case {
    TCardSale sale;
    bool ok;
    const char* notice;
  };
  const std::string pw9 = "123456789";
  const Case cases[] = {
      {{"", pw9, "", "", "100"}, false, "请输入正确数字"},
      {{"AB7", "12345678", "", "", "100"}, false, "请输入正确数字"},
      {{"AB7", pw9, "", "", ""}, false, "请输入正确数字"},
      {{"AB7", pw9, "", "", "6000001"}, false, "交易金额不能超过 6000000"},
      {{"AB7", pw9, "", "", "6000000"}, true, ""},
      {{std::string(16, '1'), std::string(15, '2'), "", "", "1"}, false, "请输入正确数字"},
      {{"ABx", pw9, "", "", "1"}, false, "请输入正确数字"},
  };
  for (Case c : cases) {
    const TCardSaleCheck check = CheckCardSale(c.sale, 1001);
    EXPECT_EQ(check.ok, c.ok) << c.sale.number << " " << c.sale.money;
    EXPECT_EQ(check.notice, c.notice) << c.sale.number << " " << c.sale.money;
  }
  TCardSale sale{"AB7", pw9, "", "", "50"};
  const TCardSaleCheck check = CheckCardSale(sale, 1001);
  EXPECT_EQ(sale.number, "AB00000007");
  EXPECT_EQ(check.request, std::string("\x3B\xE9\x03\x00\x00", 5) + "AB00000007" + pw9 + Le32(50) + std::string(7, '\0'));
}

// The re-send button exists only on a staff member's form; it sends only while the flag is set and a request
// is kept. OK keeps its request while the flag is set, sends it once and closes the form.
TEST_F(TradeTest, TheStaffResendButtonSendsOnlyAKeptRequestWhileTheFlagIsSet) {
  qe_StaffFlag = 0;
  qe_InputPriceForm = new Tsov_InputPriceForm();
  EXPECT_EQ(qe_InputPriceForm->ResendButton, nullptr);
  qe_InputPriceForm->Close();
  qe_StaffFlag = 1;
  qe_InputPriceForm = new Tsov_InputPriceForm();
  Tsov_InputPriceForm& f = *qe_InputPriceForm;
  ASSERT_NE(f.ResendButton, nullptr);
  EXPECT_EQ(f.ResendButton->Left, 0);  // at the form's client (0, 0)
  EXPECT_EQ(f.ResendButton->Top, 0);
  hooks.sent.clear();
  f.Resend();  // nothing kept yet
  EXPECT_TRUE(hooks.sent.empty());
  f.LastRequest = std::string("\x3B") + "kept";
  for (int i = 0; i < 3; ++i) f.Resend();
  ASSERT_EQ(hooks.sent.size(), 3u);
  EXPECT_EQ(hooks.sent[0], hooks.sent[2]);
  EXPECT_EQ(qe_InputPriceForm, &f);  // the form stays open
  qe_StaffFlag = 0;
  f.Resend();
  EXPECT_EQ(hooks.sent.size(), 3u);
  qe_StaffFlag = 1;
  f.LastRequest.clear();
  f.NumberEditor->SetText("AB7");
  f.PasswordEditor->SetText("123456789");
  f.MoneyEditor->SetText("50");
  f.Confirm();
  EXPECT_EQ(qe_InputPriceForm, nullptr);
  ASSERT_EQ(hooks.sent.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(hooks.sent[3][0]), 0x9B);
  qe_StaffFlag = 0;
}

TEST_F(SecureTradeTest, CardMarketListsWholeOffers) {
  std::string offer = Le32(2002) + Le16(100) + Le16(30) + Le32(5000) + Le16(0) + Le16(0) + Le16(0) + std::string(1, '\0');
  offer += std::string(1, '\x04') + "Peer" + std::string(12, '\0') + std::string(1, '\x01');
  ASSERT_EQ(offer.size(), 37u);
  EXPECT_FALSE(HandleCardMarket(std::string(1, '\x06')));  // another sub-code
  EXPECT_TRUE(HandleCardMarket(std::string(1, '\x69') + offer + offer + offer.substr(0, 20)));
  ASSERT_NE(qe_CardMarketForm, nullptr);
  ASSERT_EQ(qe_CardMarketForm->Offers.size(), 2u);
  EXPECT_EQ(qe_CardMarketForm->Offers[1].name, "Peer");
  EXPECT_EQ(qe_CardMarketForm->Offers[1].kind, 1);
  role->money = 6000;
  qe_CardMarketForm->Selected = 0;
  hooks.sent.clear();
  qe_CardMarketForm->BuySelected();  // kind 1: sub-code 0x43 with the seller
  EXPECT_EQ(SentHex(), "9B 43 D2 07 00 00 | ");
  EXPECT_EQ(qe_CardMarketForm, nullptr);
}

}  // namespace
