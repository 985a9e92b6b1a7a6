// The companion message's pet ownership, care, trade, bag and errand sub-codes (kind 183) through the
// dispatcher: what the role's pet slots, the pet's bag, the own pet figure, the trade window, the notices and
// the requests sent show afterwards.
#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petform.h"
#include "features/companions/qe_petlist.h"
#include "features/companions/qe_petmsg.h"
#include "features/companions/qe_pettrade.h"
#include "map/qe_scenestate.h"
#include "role/qe_petbank.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_man.h"

namespace {

std::string PmB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string PmW(uint16_t v) { return PmB({v & 0xFF, v >> 8}); }
std::string PmL(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return PmW(static_cast<uint16_t>(u & 0xFFFF)) + PmW(static_cast<uint16_t>(u >> 16));
}
std::string PmItem(uint16_t code, uint16_t amount, uint8_t variant) { return PmW(code) + PmW(amount) + PmB({variant}); }

// One kept-pet list entry: kind, name, growth, mood value, keeping date, first skill value.
std::string PmListEntry(uint16_t kind, const std::string& name, int32_t growth, uint8_t mood, int32_t kept,
                        int32_t skill1 = 0) {
  return PmB({0}) + PmW(kind) + PmB({static_cast<int>(name.size())}) + name + PmB({70}) + PmL(growth) +
         PmB({80, 10, 20, 30, 40, 50, mood, 0, 2}) + PmL(kept) + PmL(900) + PmL(skill1) + std::string(20, '\0');
}

class PetMsgTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
    ResetPets();
    AttachPetToMan(*men.MyRole, 52003, "");
    const int32_t index = players.AddPlayer(2002);
    players.GetPlayer(index)->name = "买家";
    qe_SceneState = &scene;
    settings.Options[kPetTradeOption] = 1;
  }
  void TearDown() override {
    qe_SceneState = nullptr;
    qe_PetBankGrid = nullptr;
    if (men.MyRole) ReleaseManPet(*men.MyRole);
    FreeCompanionsWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  // Three pets, the first current.
  void ResetPets() {
    for (int i = 0; i < 5; ++i) {
      Tqe_PetSlot& p = role->pets[static_cast<size_t>(i)];
      p = {};
      if (i >= 3) continue;
      p.inUse = 1;
      p.kind = 52003 + i;
      p.name = std::string("宝") + std::to_string(i + 1);
    }
    role->selectedPet = 1;
  }
  void Dispatch(const std::string& body) { DispatchMessage(session, 183, body); }
  Tzu_Pet* Own() { return men.MyRole->Pet; }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
  Tqe_SceneState scene;
};

TEST_F(PetMsgTest, KeptPetListFillsSlotsUntilItCannotReadOn) {
  testkit::WarningLogInFolder log(dir.Path());
  const std::string five = PmListEntry(52010, "甲", 1, 50, 1, 0) + PmListEntry(52011, "乙", 2, 24, 2, 0) +
                           PmListEntry(52012, "丙", 3, 80, 3, 0) + PmListEntry(52013, "丁", 4, 30, 4, 0) +
                           PmListEntry(52014, "戊", 5, 101, 5, 0);
  const struct {
    std::string body;
    int32_t kinds[5];
    const char* warning;
  } cases[] = {
      // A count of 0 ends at once.
      {PmB({22, 0}), {52003, 52004, 52005, 0, 0}, nullptr},
      // Two entries; a name longer than ten bytes is cut at a character.
      {PmB({22, 2}) + PmListEntry(52007, "一二三四五六", 10, 50, 777) + PmListEntry(52008, "b", 0, 90, 5),
       {52007, 52008, 52005, 0, 0},
       nullptr},
      // Entries that start after the end are skipped.
      {PmB({22, 4}) + PmListEntry(52009, "c", 0, 50, 1), {52009, 52004, 52005, 0, 0}, nullptr},
      // A negative skill value in the second entry: the first stays.
      {PmB({22, 2}) + PmListEntry(52009, "c", 0, 50, 1) + PmListEntry(52010, "d", 0, 50, 1, -1),
       {52009, 52004, 52005, 0, 0},
       "kind 183 sub-code 22: negative pet value"},
      // A sixth entry: the five before it stay.
      {PmB({22, 6}) + five + PmB({0}), {52010, 52011, 52012, 52013, 52014}, "kind 183 sub-code 22: more than five pets"},
  };
  for (const auto& c : cases) {
    ResetPets();
    Dispatch(c.body);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(role->pets[static_cast<size_t>(s)].kind, c.kinds[s]) << c.body.size();
    if (c.warning) {
      EXPECT_EQ(log.Count(c.warning), 1) << c.warning;
    }
  }
  ResetPets();
  Dispatch(PmB({22, 6}) + five + PmB({0}));
  EXPECT_EQ(role->pets[0].name, "甲");
  EXPECT_EQ(PetNotes().KeepingDates[0], 1);
  EXPECT_EQ(PetNotes().KeepingDates[4], 5);
  EXPECT_EQ(role->pets[0].mood, 0);
  EXPECT_EQ(role->pets[1].mood, 3);
  EXPECT_EQ(role->pets[2].mood, 2);
  EXPECT_EQ(role->pets[3].mood, 4);
  EXPECT_EQ(role->pets[4].inUse, 1);
  Dispatch(PmB({22, 1}) + PmListEntry(52007, "一二三四五六", 10, 50, 777));
  EXPECT_EQ(role->pets[0].name, "一二三四五");
}

TEST_F(PetMsgTest, OwnershipResultsChangeSlotsMoneyAndTradeWording) {
  // A purchase while all five slots hold pets stores the money only.
  for (auto& p : role->pets) p.inUse = 1;
  Dispatch(PmB({10, 0, 1}) + PmL(4321));
  EXPECT_EQ(role->money, 4321u);
  EXPECT_EQ(role->selectedPet, 1);
  EXPECT_EQ(LastNotice(), "购买Q宝成功!");
  role->pets[3].inUse = role->pets[4].inUse = 0;
  // Discarding slot 2 of three: the third moves down, no pet is current, the bag is empty.
  role->selectedPet = 2;
  PetNotes().KeepingDates = {11, 12, 13, 0, 0};
  PetBag().Add(16013, 1, 0);
  SetPetTradePending(true);
  Dispatch(PmB({15, 1}));
  EXPECT_EQ(role->pets[1].kind, 52005);
  EXPECT_EQ(role->pets[2].inUse, 0);
  EXPECT_EQ(PetNotes().KeepingDates[1], 13);
  EXPECT_EQ(role->selectedPet, 0);
  EXPECT_FALSE(PetBag().HasItems());
  EXPECT_EQ(PetBag().List[0].Code, 0);
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  EXPECT_FALSE(PetTradePending());
  const size_t shown = capture.Notices.size();
  Dispatch(PmB({15, 3}));
  EXPECT_EQ(capture.Notices.size(), shown);
  // Growth pairs: unknown attributes are skipped.
  role->selectedPet = 1;
  Dispatch(PmB({16, 1, 1, 30, 9, 5, 3, 12}));
  EXPECT_EQ(role->pets[0].learning, 30);
  EXPECT_EQ(role->pets[0].stamina, 12);
  EXPECT_EQ(role->pets[0].strength, 0);
}

TEST_F(PetMsgTest, StatusMoodValueGivesTheMoodClass) {
  const struct {
    uint8_t value, before, after;
  } cases[] = {{50, 3, 0}, {24, 0, 3}, {25, 0, 4}, {76, 0, 2}, {100, 0, 2}, {101, 4, 4}};
  for (const auto& c : cases) {
    role->pets[0].mood = c.before;
    Dispatch(PmB({24, 60}) + PmL(5000) + PmB({80, 20, 30, 40, 50, 10, c.value, 0, 1}) + PmW(52003) + PmL(0) +
             std::string(24, '\0') + "宝1");
    EXPECT_EQ(role->pets[0].mood, c.after) << int(c.value);
    EXPECT_EQ(role->pets[0].moodPoints, c.value);
  }
}

TEST_F(PetMsgTest, WorkLinesNameThePetOrShowNothing) {
  const struct {
    int row, column;
    const char* text;  // nullptr: nothing shown
  } cases[] = {
      {3, 10, "宝1很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
      {2, 7, "宝1"},
      {7, 1, "宝1在旁边打著水，竟打了一条鱼上来@_@"},
      {0, 7, "宝1不知道什么时候爬上你的背，好重-_-\"…."},
      {10, 0, nullptr},
      {0, 11, nullptr},
  };
  for (const auto& c : cases) {
    const size_t before = capture.Notices.size();
    Dispatch(PmB({32, c.row, c.column}));
    if (!c.text) {
      EXPECT_EQ(capture.Notices.size(), before) << c.row << "," << c.column;
      continue;
    }
    ASSERT_EQ(capture.Notices.size(), before + 1);
    EXPECT_EQ(capture.Notices.back().Text, c.text);
    EXPECT_EQ(capture.Notices.back().Colour, 0);
  }
}

std::string PmTradeOffer(int32_t owner, int32_t buyer) {
  return PmB({27}) + PmL(owner) + PmL(buyer) + PmB({66}) + PmL(700) + PmB({1, 2, 3, 4, 5, 6, 90, 1, 9}) + PmW(52004) +
         "xx";
}

TEST_F(PetMsgTest, TradeOpensOnlyWithTheOptionAndTheOwnerOffersHisPet) {
  settings.Options[kPetTradeOption] = 0;
  Dispatch(PmTradeOffer(1001, 2002));
  EXPECT_EQ(qe_PetTradeForm, nullptr);
  settings.Options[kPetTradeOption] = 1;
  Dispatch(PmTradeOffer(1001, 2002));
  ASSERT_NE(qe_PetTradeForm, nullptr);
  EXPECT_EQ(qe_PetTradeForm->Mode, 1);
  EXPECT_TRUE(qe_PetTradeForm->Visible);
  EXPECT_EQ(qe_PetTradeForm->BuyerName, "买家");
  EXPECT_EQ(qe_PetTradeForm->Pet.Kind, 52004);
  EXPECT_EQ(qe_PetTradeForm->Pet.Mood, 2);
  EXPECT_EQ(qe_PetTradeForm->Pet.Health, 1);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], PmB({0x97, 0x17, 0x01}) + PmW(52003) + PmW(0) + PmB({0, 1}));
  EXPECT_TRUE(PetTradePending());
  // The seller takes the price and the buyer's goods when the trade completes.
  Dispatch(PmB({28}) + PmL(0) + PmB({1}) + PmItem(16013, 2, 7) + PmB({0}) + PmItem(52004, 0, 0) + PmB({0}));
  Dispatch(PmB({29}) + PmL(0) + PmL(800));
  EXPECT_EQ(qe_PetTradeForm->GoodsCount, 1);
  EXPECT_EQ(qe_PetTradeForm->PetCount, 1);
  EXPECT_EQ(qe_PetTradeForm->Price, 800u);
  Dispatch(PmB({31, 1}) + PmL(1001));  // the player's own confirmation: nothing
  EXPECT_EQ(qe_PetTradeForm->Editable, 1);
  Dispatch(PmB({31, 1}) + PmL(2002));
  EXPECT_EQ(qe_PetTradeForm->Editable, 0);
  EXPECT_EQ(LastNotice(), "买家已经确认交易");
  role->money = 100;
  Dispatch(PmB({30}));
  EXPECT_EQ(role->money, 900u);
  EXPECT_EQ(role->CountBagEntries(16013), 1);
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  // The release of the sold pet that follows is worded as the trade's result.
  Dispatch(PmB({15, 1}));
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
}

TEST_F(PetMsgTest, BuyerGoodsLeaveTheBagAndComeBackOnRemovalAndCancel) {
  Put(3, 0, 16013, 0, 1);
  Put(3, 1, 16013, 0, 2);
  Dispatch(PmTradeOffer(2002, 1001));
  ASSERT_NE(qe_PetTradeForm, nullptr);
  EXPECT_EQ(qe_PetTradeForm->Mode, 2);
  EXPECT_TRUE(Sent(0x97).empty());
  Dispatch(PmB({28}) + PmL(0) + PmB({1}) + PmItem(16013, 1, 50) + PmB({0}) + PmItem(16013, 2, 50) + PmB({0}));
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  Dispatch(PmB({28}) + PmL(0) + PmB({2}) + PmItem(16013, 1, 50) + PmB({0}));
  EXPECT_EQ(role->CountBagEntries(16013), 1);
  EXPECT_EQ(qe_PetTradeForm->GoodsCount, 1);
  Dispatch(PmB({31, 2}) + PmL(0));
  EXPECT_EQ(role->CountBagEntries(16013), 2);
  EXPECT_EQ(LastNotice(), "Server取消交易");
  EXPECT_FALSE(PetTradePending());
  EXPECT_TRUE(qe_PetTradeForm->Visible);
  Dispatch(PmB({31, 4}));
  EXPECT_EQ(LastNotice(), "对方可拥有的Q宝数量已满,无法进行Q宝交易");
}

TEST_F(PetMsgTest, BagRebuildFillsBothGridsAndCountsTheCellGridWeight) {
  std::string body = PmB({35});
  for (int i = 0; i < 101; ++i) body += PmItem(16013, 1, 0);
  Dispatch(body);
  EXPECT_EQ(PetBag().Count(16013), 100);
  EXPECT_EQ(PetBag().Weight, 100);
  int listed = 0;
  for (const auto& c : PetBag().List) listed += c.Code == 16013;
  EXPECT_EQ(listed, 101);
  // A failed put keeps the pending list.
  sender.SendPetItemMove(28, PmItem(16013, 1, 0), 0);
  Dispatch(PmB({36}));
  EXPECT_EQ(LastNotice(), "将物品放于宠物身上失败");
  EXPECT_EQ(sender.PendingPetPut().size(), 1u);
}

TEST_F(PetMsgTest, ErrandResultsReportMoveTheBagAndBringThePetBack) {
  const struct {
    std::string body;
    const char* text;
    uint8_t goodSpirits;
  } cases[] = {
      {PmB({38, 1, 1}) + PmL(2300) + PmItem(16013, 1, 0), "Q宝卖掉物品带回来1800元。", 1},
      {PmB({38, 2, 1}) + PmL(100) + PmItem(11001, 1, 9), "Q宝购买物品回来了。", 1},
      {PmB({38, 4, 1}) + PmL(100) + PmItem(11002, 1, 99), "Q宝帮你把物品修好了。", 1},
      {PmB({38, 5, 2}), "Q宝送东西失败！", 0},
      {PmB({38, 6, 1}) + PmL(2002) + PmW(9503) + PmL(10) + PmL(20), "你的宠物已成功找到买家行踪  此人正在恒山的耕种区", 1},
      {PmB({38, 6, 1}) + PmL(2002) + PmW(10301) + PmL(10) + PmL(20),
       "你的宠物已成功找到买家行踪  但此人正在海外 位置将不会显示于地图", 1},
      {PmB({38, 6, 1}) + PmL(2002) + PmW(101) + PmL(10) + PmL(20), "你的宠物已成功找到买家行踪  位置将显示于地图(用绿点表示)", 1},
      {PmB({38, 6, 3}), "你要找的人跟你同场景", 1},
  };
  for (const auto& c : cases) {
    role->pets[0].money = 500;
    PetBag().Clear();
    PetBag().Add(16013, 1, 0);
    PetBag().Add(11002, 1, 3);
    Own()->Errands.fill(1);
    Own()->Play = Own()->PlayTimer = 1;
    Dispatch(c.body);
    EXPECT_EQ(LastNotice(), c.text);
    EXPECT_EQ(capture.Notices.back().Colour, 2);
    EXPECT_EQ(Own()->GoodSpirits, c.goodSpirits) << c.text;
    EXPECT_EQ(Own()->Errands[0] + Own()->Errands[5] + Own()->Play + Own()->PlayTimer, 0) << c.text;
  }
  EXPECT_EQ(scene.Located.MapId, 101);
  EXPECT_EQ(scene.Located.X, 10);
  // The bag after each errand kind.
  PetBag().Clear();
  PetBag().Add(16013, 1, 0);
  PetBag().Add(11002, 1, 3);
  Dispatch(PmB({38, 1, 1}) + PmL(0) + PmItem(16013, 1, 0));
  Dispatch(PmB({38, 2, 1}) + PmL(0) + PmItem(11001, 1, 9));
  Dispatch(PmB({38, 4, 1}) + PmL(0) + PmItem(11002, 1, 99));
  EXPECT_EQ(PetBag().Count(16013), 0);
  EXPECT_EQ(PetBag().Count(11001), 1);
  EXPECT_EQ(PetBag().Cells[1].Variant, 99);
  EXPECT_EQ(PetBag().List[1].Variant, 99);
  // Abroad: no mark on the map.
  Dispatch(PmB({38, 6, 1}) + PmL(2002) + PmW(10301) + PmL(10) + PmL(20));
  EXPECT_EQ(scene.Located.X, -2000);
  // A negative money ends the message: the pet stays away.
  testkit::WarningLogInFolder log(dir.Path());
  Own()->Errands[0] = 1;
  Dispatch(PmB({38, 1, 1}) + PmL(-5));
  EXPECT_EQ(log.Count("kind 183 sub-code 38: negative errand money"), 1);
  EXPECT_EQ(Own()->Errands[0], 1);
}

TEST_F(PetMsgTest, OutingsMoneyAndNewsSetTheirFlags) {
  Dispatch(PmB({33}) + PmL(1000) + PmB({99}));
  EXPECT_EQ(Own()->Play, 1);
  EXPECT_EQ(Own()->PlayTimer, 1);
  EXPECT_EQ(Own()->Away, 0);
  EXPECT_EQ(Own()->ElapsedAway, 1000);
  EXPECT_EQ(LastNotice(), "你的宠物正在游玩");
  Dispatch(PmB({40}) + PmL(1001) + PmW(1));
  EXPECT_EQ(Own()->Away, 1);
  EXPECT_EQ(LastNotice(), "Q宝出去游玩了.......");
  Dispatch(PmB({41}) + PmL(1001) + PmW(1));
  EXPECT_EQ(Own()->Away, 0);
  EXPECT_EQ(Own()->Returning, 1);
  // The pet's money: the notice only while the pet bag window is open.
  const size_t before = capture.Notices.size();
  Dispatch(PmB({39}) + PmL(50) + PmL(60));
  EXPECT_EQ(role->money, 50u);
  EXPECT_EQ(role->pets[0].money, 60);
  EXPECT_EQ(capture.Notices.size(), before);
  TPetBankGrid bank;
  qe_PetBankGrid = &bank;
  Dispatch(PmB({39}) + PmL(51) + PmL(61));
  EXPECT_EQ(LastNotice(), "宠物金额存取成功");
  Dispatch(PmB({44}) + PmL(2002) + PmB({1}));
  EXPECT_EQ(PetNotes().OwnPetNews, 1);
  EXPECT_EQ(LastNotice(), "买家的Q宝托送东西给你");
  EXPECT_EQ(capture.Notices.size(), before + 2);
}

// Game ticks of a date: 96 a day, 30 days a month, 12 months a year.
int32_t PmDate(int year, int month, int day) { return year * 34560 + (month - 1) * 2880 + (day - 1) * 96; }

TEST(PetKeptList, KeepingFeesAndGainsFollowTheGameCalendar) {
  const struct {
    int32_t kept, now, days, fee;
  } cases[] = {
      {PmDate(1, 3, 28), PmDate(1, 4, 2), 4, 40},
      {PmDate(1, 12, 5), PmDate(2, 1, 5), 30, 300},
      {PmDate(2, 1, 1), PmDate(1, 6, 1), -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tzu_PetListForm::KeepingDays(c.kept, c.now), c.days) << c.kept;
    EXPECT_EQ(Tzu_PetListForm::KeepingFee(c.kept, c.now), c.fee) << c.kept;
  }
  EXPECT_EQ(Tzu_PetListForm::GainedValue(49, 3, 50), 50);
  EXPECT_EQ(Tzu_PetListForm::GainedValue(50, 300, 50), 50);
  EXPECT_EQ(Tzu_PetListForm::GainedValue(60, 10, 65), 65);
  EXPECT_EQ(Tzu_PetListForm::GainedValue(20, 4, 50), 24);
}

TEST_F(PetMsgTest, KeptListOpensOnTheListAndCollectsThePaidPet) {
  scene.GameTimeBase = PmDate(1, 4, 2);
  scene.GameClockStart = CurrentTimeMs;
  Dispatch(PmB({12, 2}) + PmListEntry(52007, "a", 0, 50, PmDate(1, 3, 28)) + PmListEntry(52008, "b", 0, 50, PmDate(1, 3, 2)));
  ASSERT_NE(qe_PetListForm, nullptr);
  EXPECT_TRUE(qe_PetListForm->Visible);
  EXPECT_EQ(qe_PetListForm->Present, 3);  // the two listed and the third kept from before
  qe_PetListForm->Next();
  role->money = 299;  // the second pet costs 300
  qe_PetListForm->Collect();
  EXPECT_TRUE(Sent(0x97).empty());
  EXPECT_EQ(LastNotice(), "银两不足,无法领取Q宝");
  Dispatch(PmB({12, 2}) + PmListEntry(52007, "a", 0, 50, PmDate(1, 3, 28)) + PmListEntry(52008, "b", 0, 50, PmDate(1, 3, 2)));
  EXPECT_EQ(qe_PetListForm->Shown, 1);
  role->money = 40;
  qe_PetListForm->Collect();
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], PmB({0x97, 0x0B, 1}));
  // The list without the window.
  Dispatch(PmB({22, 0}));
  FreeCompanionsWindows();
  Dispatch(PmB({22, 1}) + PmListEntry(52007, "a", 0, 50, 0));
  EXPECT_EQ(qe_PetListForm, nullptr);
}

}  // namespace
