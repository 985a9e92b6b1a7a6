// The home and furniture messages' base handlers: notices and money of the land and house answers, the
// store lists and their take-outs, the late reports, and malformed bodies dropped whole.
#include "features/housing/mef_home_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "features/lottery/qe_lottery_prize.h"
#include "world/qe_escort.h"
#include "world/qe_factions.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "stage/mef_WishLight.h"
#include "stage/qe_scene.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string HmB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string HmW(uint16_t v) { return HmB({v & 0xFF, v >> 8}); }
std::string HmL(uint32_t v) { return HmW(static_cast<uint16_t>(v & 0xFFFF)) + HmW(static_cast<uint16_t>(v >> 16)); }
std::string HmEntry(uint16_t code, uint16_t amount) { return HmW(code) + HmW(0) + HmW(amount); }

class HomeMessagesTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
    qe_HighLevelSkill = &skill;
    qe_SceneCtrl = &scene;
    kept = Vor_Form;
    Vor_Form = &list;
    qe_OKCancelForm = &ask;
    ItemRecord& r = ItemTable[++ItemCount];
    r.Code = 40304;
    r.Name = "玉石";
    BuildItemCodeIndex();
  }
  void TearDown() override {
    if (list.IsOpen) list.Close();
    Vor_Form = kept;
    qe_OKCancelForm = nullptr;
    qe_HighLevelSkill = nullptr;
    qe_SceneCtrl = nullptr;
    Tmef_WhishLightHandler::Clear();
    FreeHousingWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Home(const std::string& body) { DispatchMessage(session, 188, body); }
  std::string LastNotice() const { return notices.empty() ? std::string("<none>") : notices.back().first; }
  testkit::TTestSession session;
  Tmef_HighLevelSkill skill;
  Tqe_SceneCtrl scene;
  TVor_Form list;
  TVor_Form* kept = nullptr;
  Tqe_OKCancelForm ask;
  testkit::TempDir dir;
};

TEST_F(HomeMessagesTest, AnswersShowTheirNoticeAndSetMoneyOnlyOnSuccess) {
  struct {
    const char* what;
    std::string body;
    std::string notice;
    uint32_t money;  // the role's money afterwards (it starts at 500)
  } cases[] = {
      {"land bought", HmB({1, 0, 0, 0, 1}) + HmL(900), "此空地已经被你买起来了", 900},
      {"land not bought", HmB({1, 0, 0, 0, 2}) + HmL(900), "买地失败", 500},
      {"house built", HmB({2, 0, 0, 0, 0, 0}) + HmL(800), "此空地已经被你建造房屋了", 800},
      {"house exists", HmB({2, 0, 0, 0, 0, 4}) + HmL(800), "房屋已经存在", 500},
      {"house sold", HmB({3, 0, 0, 0}) + HmL(30) + HmL(40) + HmL(700),
       "你的房屋已成功卖给系统  30两加到你身上40两加到钱庄", 700},
      {"house let", HmB({3, 0, 0, 2}), "此屋出租中...... 交易失败", 500},
      {"rent agreed adds", HmB({12}) + HmL(7) + HmL(25) + HmB({1}), "租贷人已同意 此房屋已租贷成功", 525},
      {"signboard", HmB({9, 0, 0, 6}), "招牌放置成功, 目前的招牌是食堂招牌", 500},
      {"unknown result", HmB({13, 0, 0, 9}), "", 500},
      {"land sold", HmB({32, 0, 0, 0, 1}) + HmL(600) + HmL(1) + HmL(2), "你的空地已成功卖给系统  1两加到你身上2两加到钱庄", 600},
      {"permit", HmB({4, 0, 0, 2}) + "Lan", "授权给Lan失败(满额)", 500},
      {"revoke", HmB({5, 0, 0, 1}) + "Lan", "取消授权给Lan成功", 500},
      {"board price", HmB({40}) + HmL(300) + HmB({1}), "设定棋盘价格成功 一次300 两", 500},
      {"rest, no money", HmB({42, 2}) + HmL(100), "钱不够休息失败", 100},
      {"porter", HmB({45}) + HmW(45010), "脚夫帮你送来3个鱼竿", 500},
      {"porter, other item", HmB({45}) + HmW(11001), "脚夫帮你送来0个长剑", 500},
      {"token", HmB({99, 1}) + HmW(125), "根骨令牌效果剩余约2小时5分", 500},
      {"token 3", HmB({99, 3}) + HmW(125), "<none>", 500},
      {"stall busy", HmB({25}) + HmL(77), "Lan正在使用此摊位, 其他人不能使用", 500},
      {"tax paid", HmB({14, 0, 0, 0, 5}), "你的房税贷已成功缴纳贷款期数剩5期", 500},
  };
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  for (const auto& c : cases) {
    notices.clear();
    role->money = 500;
    Home(c.body);
    EXPECT_EQ(LastNotice(), c.notice) << c.what;
    EXPECT_EQ(role->money, c.money) << c.what;
  }
}

TEST_F(HomeMessagesTest, TheRestBegunStartsTheRestClockAndTheSleepingCursor) {
  Tqe_Cursor cursor;
  Tqe_Cursor* const savedCursor = qe_Cursor;
  qe_Cursor = &cursor;
  CurrentTimeMs = 123456;
  scene.RestClock = 0;
  role->money = 900;
  Home(HmB({42, 1}) + HmL(400));
  EXPECT_EQ(LastNotice(), "过夜休息...");
  EXPECT_EQ(role->money, 400u);
  EXPECT_EQ(scene.RestClock, 123456u);
  EXPECT_EQ(cursor.Kind, 15);
  EXPECT_EQ(cursor.TargetMode, 1);
  // A refused rest leaves the clock and the cursor alone.
  CurrentTimeMs = 200000;
  cursor.Kind = 0;
  Home(HmB({42, 2}) + HmL(300));
  EXPECT_EQ(scene.RestClock, 123456u);
  EXPECT_EQ(cursor.Kind, 0);
  qe_Cursor = savedCursor;
}

TEST_F(HomeMessagesTest, EarlyLoanPaymentShowsTheGameDateCountedFromOne) {
  scene.YearIndex = 0;
  scene.MonthIndex = 0;
  scene.DayIndex = 4;
  scene.DoubleHour = 6;
  scene.Quarter = 2;
  Home(HmB({15, 0, 0, 3}));
  EXPECT_EQ(LastNotice(), "今天日期: 1年1月5日7时3刻 无法提前付款 交易失败");
}

TEST_F(HomeMessagesTest, TaxRemindersOfTheFurnitureMessage) {
  DispatchMessage(session, 187, HmB({14}) + HmW(22001) + HmB({6, 3}));
  EXPECT_EQ(LastNotice(), "京城小镇6 号  此地请赶快缴交地税, 还剩3 天到期");
  DispatchMessage(session, 187, HmB({18}) + HmW(30000) + HmB({6}));
  EXPECT_EQ(LastNotice(), "6  因为房税没缴,地和房子被没收");
}

TEST_F(HomeMessagesTest, BankListTakeOutRewritesOnlyTheKeptLineOfTheShownList) {
  Home(HmB({48}) + HmW(2) + HmEntry(40304, 7) + HmEntry(11001, 2));
  ASSERT_TRUE(list.IsOpen);
  EXPECT_EQ(list.Title, "请选择欲存放物品");
  const std::string jade = std::string("玉石") + std::string(20, ' ');
  ASSERT_EQ(list.Lines.size(), 2u);
  EXPECT_EQ(list.Lines[0], jade + "x 7");
  EXPECT_FALSE(list.CloseOnChoose);
  EXPECT_TRUE(static_cast<bool>(list.OnRightChoose));
  // The player moved 3 of line 1.
  SafeBoxStoreRow = 1;
  SafeBoxStoreAmount = 3;
  Home(HmB({47, 1}));
  EXPECT_EQ(LastNotice(), "已成功把指定的物品放入物流中心");
  EXPECT_EQ(list.Lines[0], jade + "x 4");
  // A reply for a line that is not in the list leaves the list alone.
  SafeBoxStoreRow = 9;
  Home(HmB({47, 1}));
  EXPECT_EQ(list.Lines[1], std::string("长剑") + std::string(20, ' ') + "x 2");
  // The other player's list is another list: the bank reply does not touch it.
  Home(HmB({51}) + HmL(77) + HmB({3}) + "Lan" + HmW(1) + HmEntry(40304, 5));
  EXPECT_EQ(list.Title, "请选择欲提领物品");
  SafeBoxStoreRow = 1;
  SafeBoxStoreAmount = 2;
  Home(HmB({47, 1}));
  EXPECT_EQ(list.Lines[0], jade + "x 5");
  Home(HmB({52, 1}));
  EXPECT_EQ(list.Lines[0], jade + "x 3");
  // Empty lists open nothing.
  list.Close();
  Home(HmB({46}) + HmW(0));
  EXPECT_EQ(LastNotice(), "物流中心没有任何物品");
  EXPECT_FALSE(list.IsOpen);
}

// The count answered on the other player's list (the list's question passes row and count on as the item-use
// call "Tmef_HighLevelSkill.StoreCount") takes from that player's centre: his id, the line's code, the count.
TEST_F(HomeMessagesTest, AWithdrawalFromAnotherPlayersCentreNamesThatPlayer) {
  const auto keptOpen = ItemUseHooks().openWindow;
  InstallHousingHooks();
  Home(HmB({51}) + HmL(77) + HmB({3}) + "Lan" + HmW(2) + HmEntry(40304, 5) + HmEntry(11001, 2));
  ASSERT_EQ(list.Title, "请选择欲提领物品");
  role->money = 10000;
  ItemUseHooks().openWindow("Tmef_HighLevelSkill.StoreCount", {2, 1});
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], HmB({0x9E, 0x2E}) + HmL(77) + HmL(11001) + HmW(1));
  struct {
    int row, amount, money;
    bool handled;
  } refused[] = {{0, 1, 10000, false}, {101, 1, 10000, false}, {1, 0, 10000, false}, {1, 65536, 10000, false},
                 {1, 1, 9999, true}};
  for (const auto& c : refused) {
    role->money = static_cast<uint32_t>(c.money);
    EXPECT_EQ(LogisticsWithdraw(c.row, c.amount), c.handled) << c.row << " " << c.amount;
  }
  EXPECT_EQ(LastNotice(), "金钱不够 交易失败");
  EXPECT_EQ(Sent(0x9E).size(), 1u);
  ItemUseHooks().openWindow = keptOpen;
}

TEST_F(HomeMessagesTest, BankListKeepsItsFirstHundredEntries) {
  std::string body = HmB({48}) + HmW(120);
  for (int i = 0; i < 120; ++i) body += HmEntry(40304, static_cast<uint16_t>(i + 1));
  Home(body);
  EXPECT_EQ(list.Lines.size(), 100u);
  EXPECT_EQ(skill.DepositTable[99].Count, 100);
}

TEST_F(HomeMessagesTest, AuthorisedNamesAskOrShowByThePendingMode) {
  std::string five;
  for (const char* n : {"A", "B", "C", "D", "E"}) five += HmB({1}) + n;
  skill.LogisticsListMode = 1;
  Home(HmB({53}) + five);
  EXPECT_EQ(LastNotice(), "授权人数已达上限");
  // Withdrawing: the names fill the five slots and the name input offers them; its answer is sent.
  skill.LogisticsListMode = 2;
  Home(HmB({53}) + HmB({3}) + "Lan" + HmB({2}) + "Mo");
  EXPECT_EQ(skill.PermitNames, (std::array<std::string, 5>{"Lan", "Mo", "", "", ""}));
  ASSERT_NE(qe_VorTextInputForm, nullptr);
  EXPECT_EQ(qe_VorTextInputForm->Kind, 6);
  EXPECT_EQ(qe_VorTextInputForm->Prompt, "请输入对方姓名(取消授权)");
  qe_VorTextInputForm->Editor->RawText = "Mo";
  qe_VorTextInputForm->Confirm();
  EXPECT_EQ(qe_VorTextInputForm, nullptr);
  EXPECT_EQ(Sent(0x9E), (std::vector<std::string>{HmB({0x9E, 0x2B, 2}) + "Mo"}));
  skill.LogisticsListMode = 3;
  Home(HmB({53}) + HmB({3}) + "Lan");
  ASSERT_TRUE(list.IsOpen);
  EXPECT_EQ(list.Title, "授权名单");
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"Lan", "", "", "", ""}));
}

TEST_F(HomeMessagesTest, GamePriceAsksAndYesSendsTheRequest) {
  Home(HmB({38}) + HmL(50));
  ASSERT_TRUE(ask.Waiting());
  ask.Confirm();
  EXPECT_EQ(Sent(0x9E), (std::vector<std::string>{HmB({0x9E, 0x24})}));
}

TEST_F(HomeMessagesTest, WishLanternsHangWholeListsOnly) {
  Home(HmB({77, 1}));
  ASSERT_NE(qe_WhishLightHandler, nullptr);
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  Home(HmB({75}) + HmL(77) + HmB({3, 2}) + "hi" + HmL(55) + HmB({4, 1}) + "x");
  EXPECT_EQ(qe_WhishLightHandler->LightAt(3)->Name, "Lan");
  EXPECT_EQ(qe_WhishLightHandler->LightAt(3)->Wish, "hi");
  EXPECT_EQ(qe_WhishLightHandler->LightAt(4)->Name, "不在线上");
  EXPECT_FALSE(qe_WhishLightHandler->OwnWish);
  Home(HmB({74}) + HmL(1001) + HmB({6}) + "mine");
  EXPECT_EQ(qe_WhishLightHandler->LightAt(6)->Wish, "mine");
  EXPECT_TRUE(qe_WhishLightHandler->OwnWish);
  // A slot outside 1..36 ends the message before anything is hung.
  testkit::WarningLogInFolder log(dir.Path());
  Home(HmB({75}) + HmL(77) + HmB({5, 1}) + "a" + HmL(77) + HmB({37, 1}) + "b");
  EXPECT_FALSE(qe_WhishLightHandler->LightAt(5)->Shown);
  EXPECT_EQ(log.Count("message 188 "), 1);
}

TEST_F(HomeMessagesTest, ShortOrNegativeBodiesAreDroppedWithAWarning) {
  testkit::WarningLogInFolder log(dir.Path());
  role->money = 500;
  for (const std::string& body : {HmB({1, 0, 0, 0, 1}) + HmL(0xFFFFFFFF), HmB({21, 1, 2}), HmB({48}) + HmW(3) + HmEntry(1, 1),
                                  HmB({98}) + HmL(0) + HmL(0x7FF00000), HmB({12}) + HmL(1) + HmL(0x80000000) + HmB({1})}) {
    Home(body);
  }
  EXPECT_EQ(role->money, 500u);
  EXPECT_FALSE(list.IsOpen);
  EXPECT_EQ(log.Count("message 188 "), 5);
  EXPECT_EQ(log.Count(" is short or malformed: "), 5);
  // Ignored sub-codes and a sub-code alone change nothing.
  notices.clear();
  for (int sub : {0, 33, 69, 100, 200}) Home(HmB({sub}));
  EXPECT_TRUE(notices.empty());
}

TEST_F(HomeMessagesTest, OwlMarksPlayerMarksAuraAndCounters) {
  Tqe_Man* man = men.GetMan(men.AddMan(77));
  ASSERT_NE(man, nullptr);
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  Home(HmB({59}) + HmL(77) + HmL(999));
  EXPECT_EQ(man->OwlMark, 1);
  EXPECT_EQ(role->OwlNews, 1);
  Home(HmB({58}) + HmL(77));
  EXPECT_EQ(man->OwlMark, 0);
  Home(HmB({63}) + HmL(77) + HmL(1001));
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(77))->mark1, 1);
  EXPECT_EQ(role->Mark1, 1);
  EXPECT_EQ(role->rebirthArtFlag, 0);
  Home(HmB({96}) + HmL(1001));
  EXPECT_EQ(role->rebirthArtFlag, 1);  // the character windows now show "/250"
  Home(HmB({65}) + HmL(77));
  EXPECT_EQ(man->PracticeAura, 1);
  Home(HmB({92}) + HmW(321));
  EXPECT_EQ(role->ExchangePoints, 321);
  Home(HmB({78}) + HmW(12));
  EXPECT_EQ(LotteryPrizeSetPeriod, 12);
  LotteryPrizeSetPeriod = 0;

  // A cut id or a negative one ends the list before any man is marked.
  testkit::WarningLogInFolder log(dir.Path());
  Home(HmB({59}) + HmL(77) + HmB({1}));
  Home(HmB({59}) + HmL(77) + HmL(0xFFFFFFFF));
  EXPECT_EQ(man->OwlMark, 0);
  EXPECT_EQ(log.Count("message 188 "), 2);
}

// The practice masters walk with the men as partner figures: 59000..59999 the second, any other code the
// first (its low 16 bits); code 0 sends both away, with a notice for the own man only.
TEST_F(HomeMessagesTest, PracticeMastersArePartnerFiguresOfTheMen) {
  Tqe_Man* man = men.GetMan(men.AddMan(77));
  Tqe_Man* own = men.MyRole;
  ASSERT_NE(man, nullptr);
  ASSERT_NE(own, nullptr);
  Home(HmB({62}) + HmL(77) + HmL(59100) + HmL(1001) + HmL(0x10000 + 10119) + HmL(555) + HmL(59001));
  ASSERT_NE(man->Cart4, nullptr);
  EXPECT_EQ(man->Cart4->Kind, 59100);
  EXPECT_EQ(man->Cart4->FollowerClass, 9);
  EXPECT_EQ(man->Cart3, nullptr);
  ASSERT_NE(own->Cart3, nullptr);
  EXPECT_EQ(own->Cart3->Kind, 10119);
  EXPECT_EQ(own->Cart3->FollowerClass, 8);
  Home(HmB({62}) + HmL(77) + HmL(59000));
  EXPECT_EQ(man->Cart4->Kind, 59000) << "a new master replaces the old";
  notices.clear();
  Home(HmB({62}) + HmL(77) + HmL(0));
  EXPECT_EQ(man->Cart4, nullptr);
  EXPECT_TRUE(notices.empty()) << "another man's master leaves without a word";
  Home(HmB({62}) + HmL(1001) + HmL(0x20000));
  EXPECT_EQ(own->Cart3, nullptr);
  EXPECT_EQ(LastNotice(), "高手已离开, 从此要自食其力练功了");
  testkit::WarningLogInFolder log(dir.Path());
  Home(HmB({62}) + HmL(77) + HmL(59000) + HmB({1}));
  EXPECT_EQ(man->Cart4, nullptr) << "a cut entry drops the whole list";
  EXPECT_EQ(log.Count("message 188 "), 1);
}

TEST_F(HomeMessagesTest, SectMergeInvitationAndTheMergeDone) {
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  Home(HmB({67}) + HmL(77));
  EXPECT_FALSE(ask.Waiting());  // the option is off
  settings.Options[87] = 1;
  Home(HmB({67}) + HmL(555));
  EXPECT_FALSE(ask.Waiting());  // an unknown inviter
  Home(HmB({67}) + HmL(77));
  ASSERT_TRUE(ask.Waiting());
  ask.Confirm();
  EXPECT_EQ(Sent(0x9E), (std::vector<std::string>{HmB({0x9E, 0x3B, 0x01})}));

  Tqe_FactionManager sects;
  qe_FactionManager = &sects;
  sects.AddSect(0, 120, "Old");
  sects.AddSect(0, 121, "New");
  if (players.IndexOfId(1001) < 0) players.AddPlayer(1001);
  Tqe_Player* own = players.GetPlayer(players.IndexOfId(1001));
  own->sectId = 120;
  role->SectMergeVote = 1;
  Home(HmB({70}) + HmW(121) + HmW(120));
  EXPECT_EQ(role->SectMergeVote, 0);
  EXPECT_EQ(own->sectId, 121);
  EXPECT_EQ(own->GetSectName(), "New");
  EXPECT_LT(sects.IndexOfId(120), 0);
  qe_FactionManager = nullptr;
}

TEST_F(HomeMessagesTest, FormatHelpers) {
  EXPECT_EQ(HomeStoreLine("玉石", 7), std::string("玉石") + std::string(20, ' ') + "x 7");
  EXPECT_EQ(PorterDeliveryCount(28007), 5);
  EXPECT_EQ(PorterDeliveryCount(45423), 3);
  EXPECT_EQ(PorterDeliveryCount(12345), 0);
}

}  // namespace
