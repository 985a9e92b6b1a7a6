// The miscellaneous feature message (184) and the extension message (189) through the dispatcher: the base
// under the features' links, the look codes, the belt, the food notices, the advanced-skill table, the
// confession request, the elixir and podium records, and short bodies dropped with a warning line.
#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/misc/qe_misc.h"
#include "features/service/Bix_NormalForm.h"
#include "features/service/Vor_Bonus.h"
#include "features/transport/qe_cartmanager.h"
#include "foundation/qe_npcdb.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "world/qe_airlight.h"
#include "world/qe_man.h"

namespace {

std::string MiscBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string MiscWord(uint16_t v) { return MiscBytes({v & 0xFF, v >> 8}); }
std::string MiscLong(uint32_t v) { return MiscWord(static_cast<uint16_t>(v)) + MiscWord(static_cast<uint16_t>(v >> 16)); }

class MiscMessageTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterMiscFeature();
    qe_CommandBarState = &bar;
  }
  void TearDown() override {
    qe_CommandBarState = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }
  testkit::TTestSession session;
  Tqe_CommandBarState bar;
};

bool gMiscLinkTook = false;
bool MiscTestLink(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 33) return false;
  gMiscLinkTook = true;
  return true;
}

TEST_F(MiscMessageTest, BaseStaysBehindLinksChainedBeforeAndAfter) {
  ClearDispatchHandlers();
  ChainSubcodeHandler(184, "misc-test-link", MiscTestLink);
  RegisterMiscFeature();
  gMiscLinkTook = false;
  Send(184, MiscBytes({33, 1}));
  EXPECT_TRUE(gMiscLinkTook);
  Send(184, MiscBytes({97, 1}));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"答对了"});
  // A table sub-code nobody linked is ignored silently.
  notices.clear();
  Send(184, MiscBytes({36, 1, 2}));
  EXPECT_TRUE(notices.empty());
}

// A sky lantern rises where its sender is, or from the cart he rides when the cart manager knows it.
TEST_F(MiscMessageTest, ASkyLanternOfACartRiderRisesFromTheCart) {
  Tzu_AirLightManager lanterns;
  qe_AirLightManager = &lanterns;
  TVor_CartManager carts(false);
  qe_CartManager = &carts;
  const int slot = carts.GetOrCreate(77);
  ASSERT_GE(slot, 0);
  carts.SetUp(*carts.GetCart(slot), 77);
  carts.GetCart(slot)->X = 900;
  carts.GetCart(slot)->Y = 700;
  Tqe_Man* rider = men.GetMan(men.AddMan(4242));
  rider->NowMap = 1001;
  struct {
    int32_t cart;
    int32_t x, y;
    uint16_t map;
  } cases[] = {{77, 900, 700, 1001}, {0, 100, 200, 2000}, {78, 100, 200, 2000}};  // on the cart, on foot, unknown cart
  int n = 0;
  for (const auto& c : cases) {
    rider->CartId = c.cart;
    Send(184, MiscBytes({1}) + MiscWord(40001) + MiscWord(2000) + MiscLong(4242) + MiscLong(100) + MiscLong(200) +
                  std::string("wish    ") + "Lan");
    const Tzu_AirLight* l = lanterns.Lanterns[static_cast<size_t>(n++)].get();
    ASSERT_NE(l, nullptr) << c.cart;
    EXPECT_EQ(l->X, c.x) << c.cart;
    EXPECT_EQ(l->Y, c.y) << c.cart;
    EXPECT_EQ(l->MapId, c.map) << c.cart;
  }
  qe_CartManager = nullptr;
  qe_AirLightManager = nullptr;
}

// The server's refusal of a pending use reaches the cursor.
TEST_F(MiscMessageTest, ARefusedUseEndsTheCursorsPendingUse) {
  CreateCursor();
  std::vector<std::string> told;
  const auto keptNotice = UiHooks().addNotice;
  UiHooks().addNotice = [&](const std::string& t, int) { told.push_back(t); };
  qe_Cursor->Kind = 47;
  qe_Cursor->TargetMode = 1;
  Send(184, MiscBytes({210, 1}));
  EXPECT_EQ(qe_Cursor->TargetMode, 0);
  EXPECT_EQ(told, std::vector<std::string>{"黄金PK时间不能使用"});
  Send(184, MiscBytes({210}));  // no refusal kind: dropped
  EXPECT_EQ(told.size(), 1u);
  UiHooks().addNotice = keptNotice;
  DestroyCursor();
}

TEST_F(MiscMessageTest, ReceivedCodesBecomeLooks) {
  const uint16_t keptCount = NpcCount;
  NpcTable[1] = {};
  NpcTable[1].Id = 10500;
  NpcTable[1].Figure = 321;
  NpcCount = 1;
  struct Case {
    uint16_t received, look;
  };
  for (const Case c : {Case{41028, 41087}, Case{40022, 41087}, Case{12, 133}, Case{5, 6}, Case{14, 14}, Case{0, 0},
                       Case{10500, 321}})
    EXPECT_EQ(ReceivedLookToLook(c.received), c.look) << c.received;
  NpcTable[1] = {};
  NpcCount = keptCount;
}

TEST_F(MiscMessageTest, ManLookZeroKeepsTheMarkOnlyOnMap3345) {
  const int32_t slot = men.AddMan(2002);
  Tqe_Man* man = men.GetMan(slot);
  ASSERT_NE(man, nullptr);
  Tqe_ManManager* previous = qe_Mans;
  qe_Mans = &men;
  Send(184, MiscBytes({150}) + MiscLong(2002) + MiscWord(12));
  EXPECT_EQ(man->SpecialLook, 1);
  EXPECT_EQ(man->SpecialLookFigure, 133);
  man->NowMap = 3345;
  Send(184, MiscBytes({150}) + MiscLong(2002) + MiscWord(0));
  EXPECT_EQ(man->SpecialLook, 1);
  EXPECT_EQ(man->SpecialLookFigure, 10102);
  man->NowMap = 100;
  Send(184, MiscBytes({150}) + MiscLong(2002) + MiscWord(0));
  EXPECT_EQ(man->SpecialLook, 0);
  qe_Mans = previous;
}

TEST_F(MiscMessageTest, BeltTakesSevenTriplesAndDropsTheRest) {
  std::string body = MiscBytes({17});
  for (int i = 0; i < 9; ++i) body += MiscWord(static_cast<uint16_t>(16013)) + MiscWord(static_cast<uint16_t>(i + 1)) + MiscBytes({50});
  Send(184, body);
  for (int i = 0; i < Tqe_Role::kBeltSlots; ++i) {
    EXPECT_EQ(role->beltSlots[static_cast<size_t>(i)].itemCode, 16013) << i;
    EXPECT_EQ(role->beltSlots[static_cast<size_t>(i)].amount, i + 1) << i;
  }
}

TEST_F(MiscMessageTest, FoodOffTheRackNoticeOnceAndContestLimits) {
  const std::string food = MiscBytes({30}) + MiscWord(16013) + MiscWord(1) + MiscBytes({50});
  Send(184, food);
  Send(184, food);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"香喷喷，热腾腾的金创药，好烫哦！趁热吃吧！"});
  notices.clear();
  Send(184, MiscBytes({99, 1}));  // last used: the food, none of the contest items
  EXPECT_TRUE(notices.empty());
  bar.LastUsedItemCode = 58106;
  Send(184, MiscBytes({99, 1}));
  Send(184, MiscBytes({99, 0}));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"只能同时堆一雪人", "比赛未开始"}));
}

TEST_F(MiscMessageTest, TheServerEndsTheFastSpendingThePillStarted) {
  qe_ShortcutEffects.fastClear = {1, 63555, 2500, 1234};
  Send(184, MiscBytes({170}));
  EXPECT_EQ(qe_ShortcutEffects.fastClear.active, 0);
  EXPECT_EQ(qe_ShortcutEffects.fastClear.start, 0u);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"你的快速消点状态 已经结束了"});
  qe_ShortcutEffects.fastClear = {};
}

TEST_F(MiscMessageTest, ShortBodiesAreDroppedWithAWarning) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  for (const auto& body : {MiscBytes({98, 1}), MiscBytes({29, 1}), MiscBytes({173, 1, 2, 3}), MiscBytes({1, 1, 2})})
    Send(184, body);
  for (const auto& body : {MiscBytes({8, 1, 2}), MiscBytes({73, 1}), MiscBytes({69, 5, 1, 0, 0, 0, 7, 1}),
                           MiscBytes({68, 2, 0xE9, 3, 0, 0}), MiscBytes({67, 1})})
    Send(189, body);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(log.Count("message 184"), 4);
  EXPECT_EQ(log.Count("message 189"), 4);
  EXPECT_EQ(log.Count("is short"), 8);
  EXPECT_EQ(log.Count("kind 189 sub-code 69: bad effect-slot record"), 1) << "a slot past 6 is no short body";
}

TEST_F(MiscMessageTest, AdvancedSkillDeletePacksAndPracticeChecksEssence) {
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  for (uint8_t i = 0; i < 3; ++i) role->workSkills[i] = {1, static_cast<uint8_t>(i + 1), static_cast<uint16_t>(10 + i), 0};
  Send(189, MiscBytes({7, 1, 1}));
  EXPECT_EQ(role->workSkills[0].key, 2);
  EXPECT_EQ(role->workSkills[1].key, 3);
  EXPECT_EQ(role->workSkills[2].key, 0);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"删除成功"});
  notices.clear();
  for (const uint16_t essence : {40, 39}) {
    skill.PracticeTime = 5;
    Send(189, MiscBytes({8, 1, 3, 7}) + MiscLong(900) + MiscWord(essence));
    EXPECT_EQ(skill.PracticeTime, essence < 40 ? 0u : 5u);
  }
  EXPECT_EQ(role->workSkills[1].word, 7);
  EXPECT_EQ(role->workSkills[1].value, 900);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"精不足 无法修炼"});
  qe_HighLevelSkill = nullptr;
}

TEST_F(MiscMessageTest, ConfessionBelowTwentyFiveHoursDeclinesAtOnce) {
  const int32_t slot = men.AddMan(2002);
  ASSERT_GE(slot, 0);
  Tqe_ManManager* previous = qe_Mans;
  qe_Mans = &men;
  session.OnlineTimeUnits = 1199;
  Send(189, MiscBytes({73}) + MiscLong(2002));
  ASSERT_EQ(Sent(0x31).size(), 1u);
  EXPECT_EQ(Sent(0x31)[0], MiscBytes({0x31, 0xB3, 0x02, 0x02}) + MiscLong(2002));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"上线时数不足"});
  // A man not on the map: nothing.
  Send(189, MiscBytes({73}) + MiscLong(3003));
  EXPECT_EQ(Sent(0x31).size(), 1u);
  qe_Mans = previous;
}

// The elixir record, level and value refresh the shown multi-purpose form's page; a hidden form keeps its page.
TEST_F(MiscMessageTest, ElixirMessagesRefreshTheShownPage) {
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(3);
  std::string record(29, '\0');
  record[4] = 5;
  record[5] = static_cast<char>(250), record[6] = 0;  // level 250
  record[7] = 17;
  record[8] = 9;
  Send(189, MiscBytes({69, 2}) + record);
  EXPECT_TRUE(form.PageLines.empty()) << "not shown yet";
  form.Visible = 1;
  Send(189, MiscBytes({69, 2}) + record);
  ASSERT_EQ(form.PageLines.size(), 4u);
  EXPECT_EQ(form.PageLines[0].Text, "内丹属性:火");
  EXPECT_EQ(form.PageLines[1].Text, "内丹等级:2级50%");
  Send(189, MiscBytes({69, 3, 0x2C, 0x01}));  // level 300: the effect becomes 3 x 6 + 5
  EXPECT_EQ(form.PageLines[2].Text, "内丹效果:增加攻击威力23%");
  Send(189, MiscBytes({69, 4}) + MiscLong(1234));
  EXPECT_EQ(form.PageLines[3].Text, "内丹值:1234");
  TBix_NormalForm::Close();
}

// The bead result's level is the strengthening page's: its bonus lines and, at 12, the refusal of more beads.
TEST_F(MiscMessageTest, TheStrengtheningResultSetsThePagesLevel) {
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(4);
  form.Visible = 1;
  Send(189, MiscBytes({69, 8, 1, 5}));
  EXPECT_EQ(form.Elixir.Strengthening, 5);
  ASSERT_EQ(form.PageLines.size(), 6u);
  EXPECT_EQ(form.PageLines[3].Text, "增加攻50");
  EXPECT_EQ(form.PageLines[5].Text, "(+6%)");
  Send(189, MiscBytes({69, 2}) + std::string(29, '\0'));  // a whole record keeps its level byte
  EXPECT_EQ(form.Elixir.Strengthening, 0);
  Send(189, MiscBytes({69, 8, 1, 12}));
  EXPECT_EQ(form.PageLines[3].Text, "增加攻250");
  TBix_NormalForm::Close();
}

TEST_F(MiscMessageTest, ElixirPodiumBankAndExchange) {
  Send(189, MiscBytes({69, 8, 1, 243}));
  EXPECT_EQ(MiscMessageState().ElixirEffect(), 0);
  Send(189, MiscBytes({69, 8, 2, 242}));
  EXPECT_EQ(MiscMessageState().ElixirEffect(), 242);
  std::string podium(135, '\0');
  podium[8] = 3;
  podium[9] = 'A', podium[10] = 'b', podium[11] = 'c';
  podium[28] = 1;
  podium[45 + 8] = 2;
  podium[45 + 9] = 'X', podium[45 + 10] = 'Y';
  Send(189, MiscBytes({67}) + podium);
  EXPECT_EQ(MiscMessageState().PodiumKind(1), 1);
  EXPECT_EQ(MiscMessageState().PodiumHolder(1), "Abc");
  EXPECT_EQ(MiscMessageState().PodiumHolder(2), "");  // vacant: the name is emptied
  Send(189, MiscBytes({71, 1}));
  Send(189, MiscBytes({68, 3}) + MiscLong(4444) + MiscBytes({0, 0, 0, 0, 0, 0}) + MiscLong(70));
  Send(189, MiscBytes({68, 3}) + MiscLong(1001) + MiscBytes({0, 0, 0, 0, 0, 0}) + MiscLong(70));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"强化成功", "强化失败", "钱庄已上锁", "获得Zelta70"}));
  EXPECT_EQ(notices[2].second, 0) << "the bank lock in the ordinary white, which shows on the strip";
}

}  // namespace

namespace {

TEST_F(MiscMessageTest, MedicineBoxStoresAndTakesOutAndBagEntryTakesItsAmount) {
  Send(184, MiscBytes({151}) + MiscWord(16013) + MiscWord(5) + MiscWord(22002) + MiscWord(2));
  Send(184, MiscBytes({152}) + MiscWord(16013) + MiscWord(3));
  Send(184, MiscBytes({154}) + MiscWord(22002) + MiscWord(2));
  EXPECT_EQ(role->counters[0].itemCode, 16013);
  EXPECT_EQ(role->counters[0].count, 8);
  EXPECT_EQ(role->counters[1].itemCode, 0);  // taken out to the last piece
  EXPECT_EQ(qe_Role->medicineBoxKnown, 1);
  Put(1, 0, 16013, 0, 4, 50);
  Send(184, MiscBytes({3}) + MiscWord(16013) + MiscWord(4) + MiscBytes({50, 0, 0}) + MiscWord(9));
  EXPECT_EQ(role->Entry(1, 0).amount, 9);
}

}  // namespace

namespace {

TEST_F(MiscMessageTest, ReferrerTextOpensTheBonusWindowOnlyWhenNoneIsThere) {
  Send(184, MiscBytes({13}) + "ABCDEFGHIJpass");
  ASSERT_NE(qe_VorBonus, nullptr);
  EXPECT_EQ(qe_VorBonus->Mode, 3);
  EXPECT_EQ(qe_VorBonus->RegistrationCode, "ABCDEFGHIJ");
  EXPECT_EQ(qe_VorBonus->PassPhrase, "pass");
  Send(184, MiscBytes({13}) + "KLMNOPQRST");
  EXPECT_EQ(qe_VorBonus->RegistrationCode, "ABCDEFGHIJ");
  DropGlobalWindow(qe_VorBonus);
}

}  // namespace
