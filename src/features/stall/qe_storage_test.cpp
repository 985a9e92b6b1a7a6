// The storage bag and the treasure box: their messages through the dispatcher (malformed bodies dropped with
// a warning line), the room, weight and storable-item rules of both windows and the requests they send; the
// portable service menus that items open; the bases' war days and peak ranking.
#include <gtest/gtest.h>

#include "windows/hud/qe_hud.h"

#include "features/stall/ZQW_BodyGaurd.h"

#include <cstring>
#include <limits>
#include <string>

#include "core/qe_dispatch.h"
#include "features/stall/TVor_OrgFightDay.h"
#include "features/stall/TVor_SuperPiLi.h"
#include "features/stall/Tmef_JewelBox.h"
#include "features/stall/Tmef_VIService.h"
#include "features/trade/ZQW_Bank.h"
#include "role/Mef_HighLevelSkill.h"
#include "features/stall/qe_stall.h"
#include "features/trade/qe_transfer.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_org.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Word(uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }
std::string Entry(uint16_t code, uint16_t amount, uint8_t variant) { return Word(code) + Word(amount) + Bytes({variant}); }

constexpr uint16_t kBagItem = 58276, kGem = 59201, kBelt = 40943, kBound = 58405, kHeavy = 59202;

class StorageTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    uint16_t n = static_cast<uint16_t>(ItemCount + 1);
    const auto add = [&](uint16_t code, uint8_t kind, const char* name, uint8_t weight, uint8_t restriction) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.Name = name;
      r.Weight = weight;
      r.Restriction = restriction;
    };
    add(kBagItem, 30, "百纳袋", 0, 0);
    add(kGem, 34, "宝石", 10, 0);
    add(kHeavy, 34, "重石", 30, 0);
    add(kBelt, 30, "霹雳腰包", 1, 0);
    add(kBound, 30, "绑定物", 1, 8);
    add(30010, 30, "任务物", 1, 4);
    ItemCount = n - 1;
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterStallFeature();
    qe_TextInputForm = &input;
    TransferFlags().storageBagFilled = false;
  }
  void TearDown() override {
    DropStallWindows();
    qe_TextInputForm = nullptr;
    Vor_Form = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void HoldBag() { Put(3, 0, kBagItem); }
  void Dispatch(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  // Opens the storage bag window in a mode with `stored` items already in the bag.
  TVor_SuperPiLi* Open(int mode, int stored) {
    list.Context = mode;
    Vor_Form = &list;
    std::string body = Bytes({177});
    for (int i = 0; i < stored; ++i) body += Entry(kGem, static_cast<uint16_t>(i), 1);
    Dispatch(184, body);
    return qe_SuperPiLi;
  }

  testkit::TTestSession session;
  testkit::TempDir dir;
  TVor_Form list;
  Tqe_TextInputForm input;
};

TEST_F(StorageTest, TheBagsChoiceAsksForTheContentAndKeepsTheMode) {
  InstallStallHooks();
  Vor_Form = &list;
  ItemUseHooks().fillListForm(255, 121, std::string());
  ItemUseHooks() = {};
  ASSERT_EQ(list.Lines.size(), 2u);
  EXPECT_EQ(list.Lines[1], "2.取出物品");
  list.OnChoose(2);
  EXPECT_EQ(list.Context, 2);
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0].substr(0, 2), Bytes({0x98, 175}));
}

TEST_F(StorageTest, StorableItems) {
  const struct {
    uint16_t code;
    bool storable;
  } cases[] = {{kGem, true}, {kBelt, false}, {kBound, true}, {30010, false}};
  for (const auto& c : cases) EXPECT_EQ(StorageBagTakes(c.code), c.storable) << c.code;
}

TEST_F(StorageTest, StoringCountsTheRoomLeftAndSendsTheChosenItems) {
  HoldBag();
  Put(4, 0, kGem, 0, 7, 3);
  Put(4, 1, kGem, 0, 8, 3);
  Put(3, 1, kBelt);
  TVor_SuperPiLi* w = Open(1, 99);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Mode, 1);
  EXPECT_EQ(w->Remaining, 1);
  // The item that may not be stored is refused and stays where it was.
  w->RightClickLeft(kBelt, 1, 50, 1);
  EXPECT_TRUE(Noticed("此物品不可存放"));
  EXPECT_EQ(w->ChosenCount(), 0);
  w->LeftGrid->Id = 3;  // the gems' tab
  w->RightClickLeft(kGem, 7, 3, 0);
  EXPECT_EQ(w->ChosenCount(), 1);
  EXPECT_EQ(w->Remaining, 0);
  w->RightClickLeft(kGem, 8, 3, 1);
  EXPECT_EQ(w->ChosenCount(), 1);
  EXPECT_TRUE(Noticed("数量过多"));
  w->RightClickRight(kGem, 7, 3, 0);
  EXPECT_EQ(w->Remaining, 1);
  // A drag is counted before the item arrives.
  EXPECT_TRUE(w->AcceptIntoRight(kGem, 8, 3, false));
  EXPECT_EQ(w->Remaining, 0);
  w->RightGrid->PutInFreeCell(1, kGem, 8, 3, 0);
  w->Confirm();
  EXPECT_EQ(qe_SuperPiLi, nullptr);
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0].substr(0, 7), Bytes({0x98, 173}) + Entry(kGem, 8, 3));
}

TEST_F(StorageTest, ThreeChosenItemsSendFifteenBytesAndCancelTakesThemBack) {
  HoldBag();
  for (int i = 0; i < 3; ++i) Put(4, i, kGem, 0, static_cast<int16_t>(i), 1);
  TVor_SuperPiLi* w = Open(1, 0);
  ASSERT_NE(w, nullptr);
  w->LeftGrid->Id = 3;
  for (int i = 0; i < 3; ++i) w->RightClickLeft(kGem, i, 1, i);
  EXPECT_EQ(w->Remaining, 97);
  w->CancelChoice();
  EXPECT_EQ(w->ChosenCount(), 0);
  EXPECT_EQ(w->Remaining, 100);
  for (int i = 0; i < 3; ++i) w->RightClickLeft(kGem, i, 1, i);
  w->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0].substr(0, 17), Bytes({0x98, 173}) + Entry(kGem, 0, 1) + Entry(kGem, 1, 1) + Entry(kGem, 2, 1));
  // OK with nothing chosen sends nothing.
  Open(1, 0)->Confirm();
  EXPECT_EQ(Sent(0x98).size(), 1u);
}

TEST_F(StorageTest, TakingOutKeepsToTheLoadAndTheBagRoom) {
  HoldBag();
  role->strength = 10;  // carries 50
  // At full load the window does not open.
  for (int i = 0; i < 2; ++i) Put(4, i, kHeavy);
  EXPECT_EQ(Open(2, 1), nullptr);
  EXPECT_TRUE(Noticed("身上负重已满"));
  role->strength = 12;  // carries 60 with 60 carried (the storage bag itself weighs nothing)
  TVor_SuperPiLi* w = Open(2, 0);
  ASSERT_NE(w, nullptr);
  role->strength = 16;  // 80: room for two gems of 10, not three
  w->CurrentLoad = 60;
  EXPECT_TRUE(w->AcceptIntoRight(kGem, 0, 1, false));
  w->RightGrid->PutInFreeCell(1, kGem, 0, 1, 0);
  w->RightGrid->PutInFreeCell(1, kGem, 1, 1, 0);
  EXPECT_FALSE(w->AcceptIntoRight(kGem, 2, 1, false));
  EXPECT_TRUE(Noticed("负重不足"));
  EXPECT_FALSE(w->AcceptIntoRight(kGem, 2, 1, true));
  EXPECT_EQ(notices.back().first, "身上负重已满");
}

TEST_F(StorageTest, TakeOutListsTheContentAndTheResultsMoveTheBag) {
  HoldBag();
  role->strength = 100;
  TVor_SuperPiLi* w = Open(2, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Content[1], "59201000010" "01");
  w->RightClickLeft(kGem, 1, 1, 1);
  w->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0].substr(0, 7), Bytes({0x98, 174}) + Entry(kGem, 1, 1));
  EXPECT_TRUE(TransferFlags().storageBagFilled);  // one item stays in the storage bag
  Dispatch(184, Bytes({179}) + Entry(kGem, 1, 1));
  EXPECT_TRUE(Noticed("取出物品成功"));
  EXPECT_EQ(role->CountBagEntries(kGem), 1);
  Dispatch(184, Bytes({178}) + Entry(kGem, 1, 1));
  EXPECT_TRUE(Noticed("放置物品成功"));
  EXPECT_EQ(role->CountBagEntries(kGem), 0);
  Dispatch(184, Bytes({180, 0}));
  EXPECT_FALSE(TransferFlags().storageBagFilled);
}

TEST_F(StorageTest, MessagesWithoutTheBagOrCutShortChangeNothing) {
  testkit::WarningLogInFolder log(dir.Path());
  EXPECT_EQ(Open(1, 1), nullptr);  // the bag item is not held
  Dispatch(184, Bytes({179}) + Entry(kGem, 1, 1));
  EXPECT_EQ(role->CountBagEntries(kGem), 0);
  Dispatch(184, Bytes({180}));
  EXPECT_EQ(log.Count("kind 184 sub-code 180: body shorter than its flag"), 1);
  HoldBag();
  Dispatch(184, Bytes({179}) + Entry(kGem, 1, 1) + Bytes({1, 2}));
  EXPECT_EQ(log.Count("kind 184 sub-code 179: a cut entry at the end"), 1);
  EXPECT_EQ(role->CountBagEntries(kGem), 1);
  // The storage bag keeps at most 100 items.
  ASSERT_NE(Open(1, 120), nullptr);
  EXPECT_EQ(qe_SuperPiLi->Content.size(), 100u);
  EXPECT_EQ(qe_SuperPiLi->Remaining, 0);
}

TEST_F(StorageTest, TreasureBoxScrollsAndAsksForCounts) {
  std::string open = Bytes({79});
  for (int i = 0; i < 7; ++i) open += Word(static_cast<uint16_t>(i == 0 ? kGem : 61766 + i)) + Bytes({i == 0 ? 4 : 5});
  Dispatch(188, open);
  Tmef_JewelBox* box = qe_JewelBox;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->EntryCount, 7);
  EXPECT_EQ(box->ThumbStep, 222);
  EXPECT_EQ(box->LinesShown, 6);
  box->ScrollBy(1);
  box->ScrollBy(1);
  EXPECT_EQ(box->FirstLine, 1);
  EXPECT_EQ(box->Thumb->Top, 412);
  // A second open message changes nothing.
  Dispatch(188, Bytes({79}) + Word(kGem) + Bytes({1}));
  EXPECT_EQ(box->EntryCount, 7);
  // Four gems in the box: one more may go in.
  Put(4, 0, kGem);
  box->PutIn(kGem);
  EXPECT_EQ(input.Editor->MaxValue, 1);
  input.NumberHandler(true, 1);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0].substr(0, 5), Bytes({0x9E, 0x41}) + Word(kGem) + Bytes({1}));
  box->PutIn(61767);
  EXPECT_TRUE(Noticed("已超过存放上限"));
}

TEST_F(StorageTest, TreasureBoxTakingOutNeedsRoomForTheWholeKind) {
  role->strength = 9;  // carries 45
  Dispatch(188, Bytes({79}) + Word(kGem) + Bytes({5}));
  Tmef_JewelBox* box = qe_JewelBox;
  ASSERT_NE(box, nullptr);
  box->TakeOut(0);
  input.NumberHandler(true, 6);
  EXPECT_TRUE(Noticed("输入数量不符"));
  input.NumberHandler(true, 1);
  EXPECT_TRUE(Noticed("负重不足"));  // 5 of weight 10 need 50
  role->strength = 10;
  input.NumberHandler(true, 1);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0].substr(0, 5), Bytes({0x9E, 0x42}) + Word(kGem) + Bytes({1}));
}

TEST_F(StorageTest, TreasureBoxResultsNoticeAndCloseTheBox) {
  Dispatch(188, Bytes({79}) + Word(kGem) + Bytes({5}));
  ASSERT_NE(qe_JewelBox, nullptr);
  Dispatch(188, Bytes({80}) + Word(16013) + Bytes({2}));
  EXPECT_TRUE(Noticed("已成功放置2颗金创药"));
  EXPECT_EQ(qe_JewelBox, nullptr);
  Dispatch(188, Bytes({81}) + Word(16013));  // short: dropped
  EXPECT_FALSE(Noticed("已成功提领0颗金创药"));
}

TEST_F(StorageTest, AFullTreasureBoxRefusesANewKind) {
  std::string open = Bytes({79});
  for (int i = 0; i < 30; ++i) open += Word(static_cast<uint16_t>(61766 + i)) + Bytes({1});
  Dispatch(188, open);
  ASSERT_NE(qe_JewelBox, nullptr);
  qe_JewelBox->PutIn(kGem);
  EXPECT_TRUE(Noticed("聚宝盒空间已满"));
}

// The centre of a menu line's box.
void ClickLine(Tmef_VIService& w, int line) { w.MouseDown(0, w.Left + 85, w.Top + 100 + 28 * line + 6); }

TEST_F(StorageTest, PortableMenusRunTheirLinesAndClose) {
  InstallStallHooks();
  Tmef_HighLevelSkill skills;
  qe_HighLevelSkill = &skills;
  ItemUseHooks().openWindow("Tmef_VIExpress.Open", {});
  ASSERT_NE(qe_VIExpress, nullptr);
  ASSERT_EQ(qe_VIExpress->Lines.size(), 7u);
  qe_VIExpress->MouseDown(0, qe_VIExpress->Left + 10, qe_VIExpress->Top + 10);  // on no line: nothing
  EXPECT_NE(qe_VIExpress, nullptr);
  ClickLine(*qe_VIExpress, 2);
  EXPECT_EQ(qe_VIExpress, nullptr);
  EXPECT_EQ(skills.LogisticsListMode, 2);
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0].substr(0, 2), Bytes({0x9E, 0x2F}));
  ItemUseHooks().openWindow("Tmef_VIBodyGuard.Open", {});
  ASSERT_NE(qe_VIBodyGuard, nullptr);
  ClickLine(*qe_VIBodyGuard, 1);
  EXPECT_EQ(qe_VIBodyGuard, nullptr);
  EXPECT_EQ(Sent(0x3E).size(), 1u);
  qe_HighLevelSkill = nullptr;
  ItemUseHooks() = {};
}

TEST_F(StorageTest, PortableMoneyShopLinesWaitForTheRateLimit) {
  InstallStallHooks();
  ItemUseHooks().openWindow("Tmef_VIBank.Open", {7});
  ItemUseHooks() = {};
  ASSERT_NE(qe_VIBank, nullptr);
  EXPECT_TRUE(qe_PortableBank);
  EXPECT_EQ(qe_PortableBankIndex, 7);
  for (int i = 0; i < 5; ++i) role->RateLimitOk();
  ClickLine(*qe_VIBank, 3);  // refused by the rate limit: nothing sent, the menu stays
  EXPECT_TRUE(Sent(35).empty());
  ASSERT_NE(qe_VIBank, nullptr);
  CurrentTimeMs += 2000;
  ClickLine(*qe_VIBank, 3);
  EXPECT_EQ(Sent(35).size(), 1u);
  EXPECT_EQ(qe_VIBank, nullptr);
  qe_PortableBank = false;
  if (qe_BankHandle) qe_BankHandle->Close();
}

std::string Double(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}

TEST_F(StorageTest, BaseWarBookingShowsTheOwnBookingAndSendsTheChosenSlot) {
  EXPECT_EQ(BaseWarSlotLabel(1), "00:00°01:30");
  EXPECT_EQ(BaseWarSlotLabel(6), "00:00°01:30");
  EXPECT_EQ(BaseWarSlotLabel(11), "");
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  orgs.baseTable[0] = 2;  // at base 2, which the own organisation holds
  orgs.baseTable[2] = 0;  // the own character has no organisation: no own booking
  // Day 46000 is 2025/12/9; slot code 3 booked for base 2, code 8 for base 5.
  Dispatch(181, Bytes({11}) + Word(46000) + Bytes({3, 2, 8, 5}));
  ASSERT_NE(qe_SetOrgFightDay, nullptr);
  TVor_SetOrgFightDay& w = *qe_SetOrgFightDay;
  EXPECT_EQ(w.Date1, "2025/12/9");
  EXPECT_EQ(w.CurrentBooking, "");
  w.DropDown(true);
  EXPECT_EQ(w.Pop->Rows[0], "14:00?5:30");
  EXPECT_NE(w.Pop->BookedBy(2), 0);  // code 3 on day 1
  w.DropDown(false);
  EXPECT_EQ(w.Pop->BookedBy(2), 5);  // code 8 on day 2
  w.DropDown(true);
  w.Pop->MouseDown(0, w.Pop->Left + 10, w.Pop->Top + 10 + 18 * 2 + 5);  // booked: not chosen
  EXPECT_EQ(w.Pop->ChosenRow, -1);
  w.Pop->MouseDown(0, w.Pop->Left + 10, w.Pop->Top + 10 + 18 * 3 + 5);
  EXPECT_EQ(w.Pop->ChosenRow, 4);
  w.Paint();
  EXPECT_EQ(w.Chosen1, "20:00°21:30");
  w.Confirm();
  ASSERT_EQ(Sent(0x94).size(), 1u);
  EXPECT_EQ(Sent(0x94)[0].substr(0, 3), Bytes({0x94, 10, 4}));
  Dispatch(181, Bytes({12, 6, 1}));
  EXPECT_TRUE(Noticed("00:00°01:30  预定成功"));
  Dispatch(181, Bytes({12, 3, 0}));
  EXPECT_TRUE(Noticed("18:00°19:30  不能预定"));
  qe_OrgManager = nullptr;
}

TEST_F(StorageTest, BaseTimesAndRankingReadTheirLists) {
  EXPECT_EQ(BaseWarTimeText(0), "");
  EXPECT_EQ(BaseWarTimeText(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(BaseWarTimeText(1e300), "");
  EXPECT_EQ(BaseWarTimeText(46000.75), "2025/12/09 , 18:00:00");
  std::string times;
  for (int b = 1; b <= 8; ++b) times += Bytes({0}) + Double(b == 2 || b == 7 ? 46000.5 : 0);
  Dispatch(181, Bytes({9}) + times);  // not a leader: the times window
  ASSERT_NE(qe_ViewOrgFightDay, nullptr);
  EXPECT_EQ(qe_ViewOrgFightDay->Times[1], "2025/12/09 , 12:00:00");
  EXPECT_EQ(qe_ViewOrgFightDay->Times[0], "");
  std::string ranks;
  for (uint32_t i = 1; i <= 4; ++i) ranks += Word(static_cast<uint16_t>(i)) + Word(0) + Word(static_cast<uint16_t>(100 * i)) + Word(0);
  Dispatch(181, Bytes({34}) + ranks + Bytes({1, 2, 3}));
  ASSERT_NE(qe_IntegrationRankOrg, nullptr);
  ASSERT_EQ(qe_IntegrationRankOrg->Ranks.size(), 4u);
  EXPECT_EQ(qe_IntegrationRankOrg->Ranks[3].second, 400u);
  testkit::WarningLogInFolder log(dir.Path());
  Dispatch(181, Bytes({12, 11, 1}));
  EXPECT_EQ(log.Count("kind 181 sub-code 12: slot code outside 1..10"), 1);
  // Bodies ending inside the day or the slot answer: one warning line each, no booking window.
  for (const std::string& body : {Bytes({11, 1}), Bytes({11}), Bytes({12, 3})}) Dispatch(181, body);
  EXPECT_EQ(log.Count("message 181 "), 3);
  EXPECT_EQ(qe_SetOrgFightDay, nullptr);
}

}  // namespace

// Consigning at the escort agency: four gems of variants 3, 1, 3, 1 (the right click gathers their kind) go
// in two runs of equal variant, after the fee question and the receiver's name; a refused fee, a "否" and an
// empty name send nothing and end the consignment.
TEST_F(StorageTest, ConsigningSendsTheGatheredPiecesInRunsOfEqualVariant) {
  Tqe_TalkForm talk;
  qe_TalkForm = &talk;
  for (int i = 0; i < 4; ++i) Put(1, i, kGem, 0, 7, i % 2 ? 1 : 3);
  enum class End { Sent, NoMoney, No, EmptyName };
  for (const End end : {End::NoMoney, End::No, End::EmptyName, End::Sent}) {
    role->money = end == End::NoMoney ? 99 : 1000;
    hooks.sent.clear();
    notices.clear();
    ASSERT_TRUE(StartEscortConsign());
    ASSERT_NE(qe_BodyGaurdHandle, nullptr);
    ASSERT_NE(qe_BodyGaurdHandle->ItemForm, nullptr);
    EscortPieceChosen(1, 2, true);
    ASSERT_TRUE(input.NumberHandler);
    input.NumberHandler(true, 9);  // more than the four gathered: four go
    if (end == End::NoMoney) {
      EXPECT_TRUE(Noticed("您的钱不够喔"));
      EXPECT_NE(qe_BodyGaurdHandle->ItemForm, nullptr);  // the window stays for another choice
      CloseEscortAgency();
      continue;
    }
    EXPECT_EQ(qe_BodyGaurdHandle->ItemForm, nullptr);
    EXPECT_EQ(talk.Question, "总共要400元请问您愿意托镖吗?");  // the least fee, 100 a piece
    ASSERT_TRUE(talk.onAnswer);
    input.TextHandler = nullptr;
    talk.onAnswer(nullptr, end == End::No ? 1 : 0);
    if (end != End::No) {
      ASSERT_TRUE(input.TextHandler);
      input.TextHandler(true, end == End::EmptyName ? "" : "Bob");
    }
    EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
    if (end == End::Sent) {
      const std::string head = Bytes({0x3D, 3}) + "Bob" + Bytes({kGem & 0xFF, kGem >> 8, 7, 0});
      EXPECT_EQ(Sent(0x3D), (std::vector<std::string>{head + Bytes({1, 2}), head + Bytes({3, 2})}));
    } else {
      EXPECT_TRUE(Sent(0x3D).empty());
      EXPECT_EQ(Noticed("姓名不可为空白"), end == End::EmptyName);
    }
  }
  qe_TalkForm = nullptr;
}
