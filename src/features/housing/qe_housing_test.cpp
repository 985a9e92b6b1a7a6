// The house lots: the constant tables and map numbers, the lot messages of kind 188 (malformed bodies
// dropped with a warning line, the timed pills' sub-codes passed on), clicks on lots and the house dialogs'
// requests.
#include "features/housing/qe_housing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/mef_home_menu.h"
#include "features/housing/mef_home_trade.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "ui/qe_menu.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_editor.h"

namespace {

std::string HB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string HW(uint16_t v) { return HB({v & 0xFF, v >> 8}); }
std::string HL(uint32_t v) { return HW(static_cast<uint16_t>(v & 0xFFFF)) + HW(static_cast<uint16_t>(v >> 16)); }

// One 30-byte lot entry.
std::string LotEntry(uint32_t owner, uint8_t lot, uint8_t kind, const std::string& sign = "") {
  std::string e = HL(owner) + HL(0) + HB({lot, kind, 1, 2, 0, static_cast<int>(sign.size())}) + sign;
  e.resize(kLotEntryBytes, '\0');
  return e;
}

class HousingTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
    // What the lot links pass on is caught in place of the home message's base handler.
    RegisterBaseMessageHandler(188, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
  }
  void TearDown() override {
    FreeHousingWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Dispatch(const std::string& body) { DispatchMessage(session, 188, body); }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  std::string SentHome() const {
    std::string out;
    for (const std::string& m : Sent(0x9E)) out += testkit::FakeSendHooks::Hex(m) + "| ";
    return out;
  }
  testkit::TTestSession session;
  std::vector<std::string> passedOn;
  testkit::TempDir dir;
};

TEST_F(HousingTest, TablesAndMapNumbers) {
  struct {
    uint16_t area;
    uint8_t lot;
    uint16_t map;
  } lots[] = {{21003, 5, 23309}, {22006, 22, 24643}, {21000, 30, 23001}, {21000, 0, 23001}, {21000, 1, 23001}};
  for (const auto& c : lots) EXPECT_EQ(Tmef_homeHandle::MapOfLot(c.area, c.lot), c.map) << c.area << " " << int(c.lot);
  struct {
    uint16_t map, area;
    uint8_t lot;
  } maps[] = {{23001, 21000, 1}, {23002, 21000, 1}, {24346, 22003, 23}, {23309, 21003, 5}};
  for (const auto& c : maps) {
    Tmef_homeHandle h;
    h.SetAreaOfMap(c.map);
    EXPECT_EQ(h.AreaId, c.area) << c.map;
    EXPECT_EQ(h.LotNo, c.lot) << c.map;
  }
  EXPECT_EQ(HomeLotAddress(21000, 1), "百花村1号");
  EXPECT_EQ(HomeLotAddress(22004, 3), "艋舯小镇3号");
  EXPECT_EQ(HomeLotAddress(22003, 23), "");  // a town has 22 lots: no such lot
  EXPECT_EQ(SignboardAnchor(true, 23), nullptr);
  EXPECT_EQ(HomeLotIndex(22006, 22), 383);
  // Every record is found where it stands, and lots and areas outside the table are none.
  for (size_t i = 0; i < HomeLotTable.size(); ++i)
    ASSERT_EQ(HomeLotIndex(HomeLotTable[i].AreaId, HomeLotTable[i].LotNo), static_cast<int>(i)) << i;
  for (auto [area, lot] : {std::pair{21000, 0}, {21000, 24}, {22000, 23}, {20999, 1}, {21010, 1}, {22007, 1}, {0, 0}})
    EXPECT_EQ(HomeLotIndex(area, lot), -1) << area << " " << lot;
  EXPECT_EQ(HomeLotTable[184].Price, kTownPrice);
  ASSERT_NE(HouseKind(12), nullptr);
  EXPECT_STREQ(HouseKind(12)->Name, "城镇大房子");
  EXPECT_EQ(HouseKind(21), nullptr);
  EXPECT_EQ(HouseLotNameOfMap(23005), "百花村3号");
}

TEST_F(HousingTest, LotListPlacesMarksAndSignboardsAndIgnoresAPartialEntry) {
  Dispatch(HB({16}) + HW(21000) + LotEntry(1001, 3, 1, "王记") + LotEntry(2002, 8, 0) + "partial");
  const Tmef_homeHandle& h = HomeHandle();
  ASSERT_EQ(h.Lots.size(), 2u);
  EXPECT_EQ(h.Lots[0].MarkX, 1300);
  EXPECT_EQ(h.Lots[0].MarkY, 260);
  EXPECT_EQ(h.Lots[0].SignboardX, 1436 + 25);
  EXPECT_EQ(h.Lots[0].SignboardY, 443 - 218);
  EXPECT_EQ(h.Lots[0].SignboardName, "王记");
  EXPECT_EQ(h.Lots[0].FirstFloorMap, 23005);
  EXPECT_EQ(h.Lots[1].MarkX, 890);
  EXPECT_TRUE(h.IsHouseBuilt(23005));
  EXPECT_FALSE(h.IsHouseBuilt(23015));
  EXPECT_EQ(h.LotStateOfMap(23005), 2);
  // A lot of a kind outside the tables gets no anchor.
  Dispatch(HB({16}) + HW(22003) + LotEntry(7, 23, 25));
  ASSERT_EQ(h.Lots.size(), 1u);
  EXPECT_EQ(h.Lots[0].MarkX, 0);
  EXPECT_EQ(h.Lots[0].SignboardX, 0);
  // The timed pills' sub-codes go on to the handler before.
  Dispatch(HB({95, 1, 2}));
  ASSERT_EQ(passedOn.size(), 1u);
}

TEST_F(HousingTest, OneLotUpdatesRemovesAndNeverListsAFreedUnlistedLot) {
  Dispatch(HB({16}) + HW(21000) + LotEntry(1001, 3, 1) + LotEntry(2002, 8, 0));
  Tmef_homeHandle& h = HomeHandle();
  Dispatch(HB({34}) + HW(21000) + LotEntry(2002, 8, 4, "x"));
  EXPECT_EQ(h.Lots[1].HouseKind, 4);
  Dispatch(HB({34}) + HW(21000) + LotEntry(0, 5, 0));
  EXPECT_EQ(h.Lots.size(), 2u);
  Dispatch(HB({34}) + HW(21000) + LotEntry(0, 3, 0));
  ASSERT_EQ(h.Lots.size(), 1u);
  EXPECT_EQ(h.Lots[0].LotNo, 8);
  Dispatch(HB({34}) + HW(21000) + LotEntry(3003, 5, 0));
  EXPECT_EQ(h.Lots.size(), 2u);
}

TEST_F(HousingTest, MalformedBodiesAreDroppedWithAWarning) {
  testkit::WarningLogInFolder log(dir.Path());
  Dispatch(HB({16}) + HW(21000) + LotEntry(1001, 3, 1));
  for (const std::string& body : {HB({16, 1}), HB({34}) + HW(21000) + "short", HB({10, 0}), HB({14})}) Dispatch(body);
  EXPECT_EQ(HomeHandle().Lots.size(), 1u);
  EXPECT_EQ(log.Count("message 188 "), 4);
  EXPECT_EQ(log.Count(" is short or malformed: "), 4);
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(HousingTest, OwnLotsAreBoundedToSix) {
  std::string groups;
  for (int i = 1; i <= 8; ++i) groups += HW(21000) + HB({i, 0});
  Dispatch(HB({31}) + groups + HB({1, 2}));
  const Tmef_homeHandle& h = HomeHandle();
  EXPECT_EQ(h.OwnLots[5].LotNo, 6);
  EXPECT_EQ(h.OwnLots[5].FirstFloorMap, 23011);
  EXPECT_TRUE(h.OwnsThreeLots());
  EXPECT_EQ(h.MenuMode, 4);
}

TEST_F(HousingTest, ClickOnAFreeLotAsksForTheOwnLotsAndTheBuyDialogSendsThePurchase) {
  Dispatch(HB({16}) + HW(21000) + LotEntry(2002, 8, 0) + LotEntry(1001, 4, 0));
  Tmef_homeHandle& h = HomeHandle();
  // Lot 5 of area 21000 (2180..2340, 545..605); the same point on another area's map is no lot.
  EXPECT_FALSE(h.ClickAt(1001, 2200, 560));
  EXPECT_TRUE(h.ClickAt(21000, 2200, 560));
  EXPECT_EQ(h.ClickedIndex, 5u);
  EXPECT_EQ(SentHome(), "9E 18 | ");
  ASSERT_NE(qe_HomeOkCancelForm, nullptr);
  role->money = kVillagePrice;
  qe_HomeOkCancelForm->Confirm();
  EXPECT_EQ(SentHome(), "9E 18 | 9E 01 08 52 05 | ");
  EXPECT_EQ(qe_HomeOkCancelForm, nullptr);
  // Not enough money, then three own lots.
  role->money = kVillagePrice - 1;
  h.ClickAt(21000, 2200, 560);
  qe_HomeOkCancelForm->Confirm();
  EXPECT_TRUE(Noticed("你的金钱不足, 购买失败"));
  Dispatch(HB({31}) + HW(21000) + HB({1, 0}) + HW(21000) + HB({2, 0}) + HW(21000) + HB({3, 0}));
  role->money = kVillagePrice;
  h.ClickAt(21000, 2200, 560);
  qe_HomeOkCancelForm->Confirm();
  EXPECT_TRUE(Noticed("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地"));
  EXPECT_EQ(Sent(0x9E).size(), 4u);  // three asks for the own lots and the one purchase
  // Another player's empty lot.
  EXPECT_TRUE(h.ClickAt(21000, 900, 800));
  EXPECT_TRUE(Noticed("此空地不属于你的"));
}

TEST_F(HousingTest, SignboardAndPriceInputs) {
  Tmef_homeHandle& h = HomeHandle();
  h.InputMode = 4;
  OpenHomeInputDialog();
  HomeSignboardKind() = 2;
  qe_HomeInPutForm->Confirm();
  EXPECT_EQ(SentHome(), "9E 09 03 | ");  // an empty name: sent once
  OpenHomeInputDialog();
  HomeSignboardKind() = 6;
  qe_HomeInPutForm->Editor->SetText("abc");
  qe_HomeInPutForm->Confirm();
  EXPECT_EQ(SentHome(), "9E 09 03 | 9E 09 00 | ");
  OpenHomeInputDialog();
  qe_HomeInPutForm->Editor->SetText("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1" "a");
  qe_HomeInPutForm->Confirm();
  EXPECT_TRUE(Noticed("输入错误 最多8个中文字"));
  ASSERT_NE(qe_HomeInPutForm, nullptr);
  qe_HomeInPutForm->Editor->Clear();
  HomeSignboardKind() = 0;
  qe_HomeInPutForm->Cancel();
  EXPECT_EQ(SentHome(), "9E 09 03 | 9E 09 00 | 9E 09 01 | ");
  // Rent price: digits only, at most 2,147,483,647.
  for (const char* bad : {"", "12a", "2147483648"}) {
    notices.clear();
    h.InputMode = 3;
    OpenHomeInputDialog();
    qe_HomeInPutForm->Editor->SetText(bad);
    qe_HomeInPutForm->Confirm();
    EXPECT_TRUE(Noticed("请输入正确数字")) << bad;
  }
  h.RenterId = 7;
  qe_HomeInPutForm->Editor->SetText("2147483647");
  qe_HomeInPutForm->Confirm();
  EXPECT_EQ(Sent(0x9E).back(), HB({0x9E, 0x0B}) + HL(7) + HL(2147483647u));
}

TEST_F(HousingTest, HouseExitByKindAndTheDoorMessage) {
  Dispatch(HB({16}) + HW(22001) + LotEntry(1001, 2, 14));
  Tmef_homeHandle& h = HomeHandle();
  h.SetHouseExitOfMap(24103);
  EXPECT_EQ(h.InteriorStyle, 7);
  EXPECT_EQ(h.ExitSide, 1);
  EXPECT_EQ(h.DoorX, 2716);
  EXPECT_EQ(h.DoorY, 525);
  h.FindLotOfMap(24104);
  EXPECT_EQ(h.HouseKindName, "城镇小房子");
  EXPECT_EQ(h.LotAddress, "京城小镇2号");
  EXPECT_EQ(h.TotalPrice, 12000000u);
  Dispatch(HB({14, 0, 0, 0, 5}));
  EXPECT_EQ(h.LoanPeriodsLeft, 5);
}

TEST_F(HousingTest, CommandMenuLines) {
  Tmef_homeHandle& h = HomeHandle();
  // Signboard line 7: no signboard, no dialog.
  h.MenuMode = 2;
  OpenHomeCommandMenu();
  ASSERT_NE(qe_HomePickUpForm, nullptr);
  qe_HomePickUpForm->Command(7);
  EXPECT_EQ(SentHome(), "9E 09 00 | ");
  EXPECT_EQ(qe_HomeInPutForm, nullptr);
  // An own empty lot: the lot tax with exactly the money is sent.
  Dispatch(HB({16}) + HW(21000) + LotEntry(1001, 5, 0));
  EXPECT_TRUE(h.ClickAt(21000, 2200, 560));
  ASSERT_NE(qe_HomePickUpForm, nullptr);
  EXPECT_EQ(qe_HomePickUpForm->Mode, 5);
  role->money = kVillageTax;
  qe_HomePickUpForm->Command(3);
  EXPECT_EQ(Sent(0x9E).back(), HB({0x9E, 0x1E}) + HW(21000) + HB({5}));
  // A click between two lines hits none.
  h.MenuMode = 5;
  OpenHomeCommandMenu();
  const int x = Tmef_PickUpForm::kLeft + 30, y = Tmef_PickUpForm::kTop;
  EXPECT_EQ(qe_HomePickUpForm->LineAt(x, y + 45), 1);
  EXPECT_EQ(qe_HomePickUpForm->LineAt(x, y + 42 + 25 + 20), 0);
  // Furniture names "a,b" for placed object 3 (number 4).
  h.MenuMode = 3;
  h.FurnitureNumber = 4;
  OpenHomeCommandMenu();
  qe_HomePickUpForm->Command(1);
  ASSERT_NE(qe_HomeInPutForm, nullptr);
  qe_HomeInPutForm->Editor->SetText("a,b");
  qe_HomeInPutForm->Confirm();
  EXPECT_EQ(Sent(0x9D).back(), HB({0x9D, 0x0B, 4, 1, 'a', 1, 'b'}));
}

TEST_F(HousingTest, HouseTaxByMoneyAndTheVoucher) {
  Tmef_homeHandle& h = HomeHandle();
  Dispatch(HB({31}) + HW(21000) + HB({3, 0}) + HW(21000) + HB({5, 1}));  // slot 2: a house of kind 1
  h.MenuMode = 4;
  OpenHomeCommandMenu();
  EXPECT_EQ(qe_HomePickUpForm->Lines()[0], "");
  EXPECT_EQ(qe_HomePickUpForm->Lines()[1], "百花村5号");
  role->money = 20000;  // the tax itself: refused
  qe_HomePickUpForm->Command(2);
  EXPECT_TRUE(Noticed("你的金钱不足, 缴税失败"));
  EXPECT_TRUE(Sent(0x9E).empty());
  // With the voucher: 12 x the tax and the house key of that very house.
  Put(3, 0, 63063);
  Put(3, 1, 40840, 0, static_cast<int16_t>(23011));  // the key of lot 6, not 5
  role->money = 12 * 20000;
  for (int round = 0; round < 2; ++round) {
    HomeTaxVoucherFlag() = 1;
    OpenHomeCommandMenu();
    qe_HomePickUpForm->Command(2);
    if (round == 0) {
      EXPECT_TRUE(Noticed("房贷尚未缴完前 不用缴税"));
      role->Entry(3, 1).amount = static_cast<int16_t>(23009);
    }
  }
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], HB({0x9E, 0x0F}) + HW(40840) + HW(23009) + HB({3}));
  EXPECT_EQ(HomeTaxVoucherFlag(), 0);
}

TEST_F(HousingTest, OwnLotsAnsweringTheTaxRequestWithoutAHouse) {
  HomeHandle().OwnLotsMenuRequest = 1;
  Dispatch(HB({31}) + HW(21000) + HB({3, 0}));
  EXPECT_TRUE(Noticed("目前你没有任何房子 无法使用此指令"));
  EXPECT_EQ(qe_HomePickUpForm, nullptr);
}

TEST_F(HousingTest, TradeOffersAndTheirAnswers) {
  Dispatch(HB({16}) + HW(21000) + LotEntry(2002, 3, 1));
  role->money = 500;
  Dispatch(HB({11}) + HW(23005) + HL(2002) + HL(300));
  ASSERT_NE(qe_HomeTradeAnsForm, nullptr);
  EXPECT_EQ(qe_HomeTradeAnsForm->Address, "百花村3号");
  qe_HomeTradeAnsForm->Accept();
  EXPECT_EQ(Sent(0x9E).back(), HB({0x9E, 0x0C}) + HW(23005) + HL(2002) + HL(300) + HB({1}));
  EXPECT_EQ(role->money, 200u);
  EXPECT_EQ(HomeHandle().Lots[0].TenantId, 1001u);
  // A rent above the money: the answer goes, the money stays.
  Dispatch(HB({11}) + HW(23005) + HL(2002) + HL(300));
  qe_HomeTradeAnsForm->Accept();
  EXPECT_EQ(role->money, 200u);
  Dispatch(HB({35}) + HW(22001) + HB({4}) + HL(2002) + HL(900));
  ASSERT_NE(qe_HomeTradeAnsForm, nullptr);
  qe_HomeTradeAnsForm->Refuse();
  EXPECT_EQ(Sent(0x9E).back(), HB({0x9E, 0x1B}) + HW(22001) + HB({4}) + HL(2002) + HL(900) + HB({2}));
  // The authorised names: a name running past the body ends the list.
  Dispatch(HB({7}) + HW(0) + HB({1, 2, 'a', 'b', 1, 'c', 5, 'd'}));
  ASSERT_NE(qe_HomePermitListForm, nullptr);
  EXPECT_EQ(qe_HomePermitListForm->OrganisationFlag, 1);
  EXPECT_EQ(qe_HomePermitListForm->Names, (std::vector<std::string>{"ab", "c"}));
  // Without the decoration's object kinds a placed object's names open nothing.
  FreeHousingWindows();
  DispatchMessage(session, 187, HB({9, 1, 0, 1, 'x'}));
  EXPECT_EQ(qe_HomePermitListForm, nullptr);
}

// The fight screen's controller lives for the whole run; only a running fight keeps offers away.
TEST_F(HousingTest, TradeOffersWaitOnlyForARunningFight) {
  TRV controller;
  TRV* keptController = RV;
  RV = &controller;
  Dispatch(HB({11}) + HW(23005) + HL(2002) + HL(300));
  ASSERT_NE(qe_HomeTradeAnsForm, nullptr);
  EXPECT_TRUE(qe_HomeTradeAnsForm->Visible);
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* keptFight = ActiveFight;
  ActiveFight = TRV_Fight::Create(block);
  // An open window closes at its next update; neither offer opens one while the fight runs.
  Tqe_MenuHandler manager;
  qe_HomeTradeAnsForm->Update(manager);
  EXPECT_EQ(qe_HomeTradeAnsForm, nullptr);
  Dispatch(HB({11}) + HW(23005) + HL(2002) + HL(300));
  Dispatch(HB({35}) + HW(22001) + HB({4}) + HL(2002) + HL(900));
  EXPECT_EQ(qe_HomeTradeAnsForm, nullptr);
  TRV_Fight::Destroy(ActiveFight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
  ActiveFight = keptFight;
  RV = keptController;
  EXPECT_TRUE(Sent(0x9E).empty());
}

}  // namespace
