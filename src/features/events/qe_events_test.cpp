// The events message (kind 169) as the dispatcher hands it over: the table of sub-codes, the base handler
// under the links other floors chain in front, short bodies, sparring challenges, rings and summons.
#include "features/events/qe_events.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_eventshooks.h"
#include "platform/bytes.h"
#include "role/qe_hudstate.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "windows/charwin/qe_travel.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string B(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string L(int32_t v) { return plat::ByteWriter().I32(v).Take(); }
std::string W(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }

class EventsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterEventsFeature();
    players.Ensure(77)->SetName("阿飞");
    men.MyRole->NowMap = 1001;
    qe_CommandForm = &command;
    qe_ControlPanelState = &panel;
  }
  void TearDown() override {
    FreeEventsWindows();
    ResetEventsWindowHooks();
    qe_CommandForm = nullptr;
    qe_ControlPanelState = nullptr;
    ClearFamily185Handlers();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Events(uint8_t sub, const std::string& data = {}) { DispatchMessage(session, 169, std::string(1, static_cast<char>(sub)) + data); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }

  testkit::UiTestEnv env;
  testkit::TTestSession session;
  Tqe_CommandForm command;
  Tqe_ControlPanelState panel;
};

// The sub-codes whose handling is still to come; every other value of 3..215 is bound, listed as doing
// nothing, or served by a link in front of the base handler.
std::set<int> Pending() {
  std::set<int> s;
  for (int v = 3; v <= 215; ++v) s.insert(v);
  for (int v : {33, 34, 35, 36, 44, 52, 56, 90, 91, 92, 93, 94, 97, 98, 99}) s.erase(v);
  for (int v : {39, 71, 80, 81, 82, 83, 84, 85, 86}) s.erase(v);
  for (int v : {106, 107, 108, 114, 153, 154, 184, 206, 209, 210, 211, 212}) s.erase(v);
  for (int v : {177, 178, 179}) s.erase(v);
  for (int v : {100, 101, 102, 103, 173, 174, 180, 183, 185, 198, 203, 205, 213}) s.erase(v);
  for (int v : {120, 142, 143, 144, 145, 146, 147, 148, 181, 182, 195}) s.erase(v);
  for (int v : {47, 121, 122, 123, 124, 125, 126, 127, 128, 129, 133, 134, 135, 136, 137, 138, 140, 141}) s.erase(v);
  for (int v : {149, 151, 204, 214, 215}) s.erase(v);
  for (int v : {3, 4, 10, 12, 13, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 37, 38, 40, 41, 42, 43, 45, 48, 49, 55, 57, 58,
                59, 60, 70, 72, 73, 75}) s.erase(v);
  for (int v : {104, 112, 109, 110, 111, 113, 116, 117, 150, 187, 188, 192, 193, 194, 208}) s.erase(v);
  for (int v : {115, 118, 119, 130, 131, 132, 152, 190, 191, 196, 197, 200, 201, 202, 207}) s.erase(v);
  for (uint8_t v : EventsNoOpSubcodes()) s.erase(v);
  for (uint8_t v : EventsLinkSubcodes()) s.erase(v);
  return s;
}

TEST_F(EventsTest, EveryValueOfTheTableIsBoundListedOrPending) {
  const std::set<int> pending = Pending();
  for (int v = 3; v <= 215; ++v) {
    const TEventsBinding b = EventsBindingOf(static_cast<uint8_t>(v));
    if (pending.count(v)) EXPECT_EQ(b, TEventsBinding::Unbound) << "bound now, take it off the pending list: " << v;
    else EXPECT_NE(b, TEventsBinding::Unbound) << "sub-code " << v;
  }
  for (int v : {11, 50, 61, 69, 74, 76, 79, 87, 89, 95, 96, 139, 155, 169, 199})
    EXPECT_EQ(EventsBindingOf(static_cast<uint8_t>(v)), TEventsBinding::NoOp) << v;
  EXPECT_EQ(EventsBindingOf(2), TEventsBinding::Unbound);
  EXPECT_EQ(EventsBindingOf(216), TEventsBinding::Unbound);
}

int linkCalls = 0;
bool FakeLink(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 46) return false;
  ++linkCalls;
  return true;
}

TEST_F(EventsTest, LinksChainedAfterTheBaseKeepTheirSubcodesAndPassTheRestDown) {
  linkCalls = 0;
  ChainSubcodeHandler(169, "test-link", FakeLink);
  Events(46, B({1, 2}));
  EXPECT_EQ(linkCalls, 1);
  Events(52, B({3}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"『裁缝』技能师,条件或所携物品不符"}));
  EXPECT_EQ(notices.back().second, 2);
}

TEST_F(EventsTest, ShortBodiesAndNegativeIdsEndTheMessageWithAWarningAndTheNextOneIsHandled) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  Events(3);                      // the sub-code alone
  Events(34, L(77));              // no answer byte
  Events(91, L(-5) + B({1}));     // a negative id
  Events(52, B({11}));            // no such life skill
  Events(11, B({1, 2, 3}));
  Events(216, B({1}));
  DispatchMessage(session, 169, "");
  EXPECT_TRUE(notices.empty());
  EXPECT_NE(log.Text().find("kind 169 sub-code 34"), std::string::npos);
  EXPECT_NE(log.Text().find("kind 169 sub-code 91"), std::string::npos);
  Events(34, L(77) + B({6}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"开战"}));
}

TEST_F(EventsTest, ASingleChallengeAsksOnTheTimedDialogAndTheAnswerFollowsTheMap) {
  struct Case {
    int map;
    bool ok;
    std::string prompt;
    uint8_t answer;
  };
  for (const Case& c : {Case{2807, true, "阿飞邀请你单人切磋，需扣除一张生死帖", 1}, Case{4103, true, "阿飞邀请你单人切磋", 2},
                        Case{1001, false, "阿飞邀请你单人切磋", 2}}) {
    hooks.sent.clear();
    men.MyRole->NowMap = static_cast<uint16_t>(c.map);
    Events(33, L(77));
    ASSERT_TRUE(qe_VorOKCancelForm->Visible);
    EXPECT_EQ(qe_VorOKCancelForm->Prompt, c.prompt);
    EXPECT_EQ(command.PendingDuel, 0);
    if (c.ok) qe_VorOKCancelForm->Confirm();
    else qe_VorOKCancelForm->Cancel();
    EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 0x15}) + L(77) + B({c.answer})})) << c.map;
  }
}

TEST_F(EventsTest, AGroupChallengeOutsideATeamShowsTheNameAloneAndATransformedFigureIsNotAsked) {
  Events(35, L(77));
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "阿飞");
  EXPECT_EQ(command.PendingDuel, 1);
  qe_VorOKCancelForm->Confirm();
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 24}) + L(77) + B({1})}));
  men.MyRole->SetBodyKind(140);
  ASSERT_EQ(men.MyRole->GetBodyKind(), 140);
  qe_VorOKCancelForm->Prompt.clear();
  Events(33, L(77));
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "");
  EXPECT_EQ(command.PendingDuel, 0);
  Events(33, L(78));  // not listed: nothing
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "");
}

TEST_F(EventsTest, TheOutcomeOfTheOwnChallengeIsToldAndEndsTheWaitingDialog) {
  int waitingEnded = 0;
  qe_VorOKCancelForm->AskTimed(0, "等待对方回应中", [&](bool ok, int) { waitingEnded += ok ? 0 : 1; }, 60);
  session.DuelRequestPending = true;
  Events(36, L(77) + B({1}));
  EXPECT_EQ(waitingEnded, 1);
  EXPECT_FALSE(session.DuelRequestPending);
  for (uint8_t a : {2, 5, 7, 10}) Events(34, L(99) + B({a}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"阿飞不同意切磋", "不在线上", "对方状态忙碌中,稍后再试", "没有生死帖，不能进行生死擂台"}));
}

TEST_F(EventsTest, ARingOfferIsAnsweredOnlyForTheTwoRingCodes) {
  Events(90, L(77) + W(23047));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "『阿飞』询问你是否愿意接受他的对戒");
  qe_OKCancelForm->Confirm();
  EXPECT_TRUE(Sent(0x9B).empty());
  Events(90, L(77) + W(23045));
  qe_OKCancelForm->Confirm();
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 0x34}) + L(77) + B({1, 0x05, 0x5A})}));
  Events(91, L(77) + B({2}));
  Events(91, L(78) + B({1}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"『阿飞』拒绝收下你的对戒"}));
}

TEST_F(EventsTest, ASummonsIsAnsweredBusyInATeamAndAskedOtherwise) {
  Events(92, L(77));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "是否愿意接受『阿飞』的召唤");
  qe_OKCancelForm->Cancel();
  EventsWindowHooks().practiceOrNpcTalkOpen = [] { return true; };
  Events(92, L(77));
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 0x36}) + L(77) + B({2}), B({0x9B, 0x36}) + L(77) + B({3})}));
  Events(93, L(77) + B({4}));
  Events(93, L(78) + B({4}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"场景位置不对"}));
}

TEST_F(EventsTest, RewardsProgressFlagsAndTheRingSlot) {
  Events(44, L(500) + L(0));
  Events(44, L(1) + L(2) + W(16013) + B({3}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"获得奖励金: 500", "获得奖励金: 1", "钱庄获得奖励金: 2", "获得: 金创药X3个"}));
  panel.ProgressFlags[0] = 1;
  Events(98, B({0, 5, 19, 18}));
  for (size_t i = 0; i < panel.ProgressFlags.size(); ++i)
    EXPECT_EQ(panel.ProgressFlags[i], (i == 4 || i == 17) ? 1 : 0) << i;
  Events(94, W(23045) + W(7) + B({3}));
  EXPECT_EQ(role->equipSlots[7].Code(), 23045);
  EXPECT_EQ(role->equipSlots[7].durability, 3);
  Events(56);
  EXPECT_EQ(Sent(13), (std::vector<std::string>{std::string(1, '\x0D') + std::string(9, '\0')}));
}

std::string Horses(int32_t id, uint8_t lane = 1) {
  std::string out;
  for (int i = 0; i < 7; ++i) out += L(id) + B({static_cast<uint8_t>(i % 3), lane});
  return out;
}

TEST_F(EventsTest, TheStartListTakesTheFeeAndNumbersTheComputerHorses) {
  for (int32_t money : {300, 299}) {
    role->money = money;
    Events(81, Horses(100000005));
    EXPECT_EQ(role->money, money == 300 ? 0 : 299);
  }
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(role->raceRunners[i].id, i % 2 == 0 ? 100020708 : 100020709) << i;
  EXPECT_EQ(role->raceStep, 1);
  role->raceRunners = {};
  Events(81, L(100000005) + B({2, 1}) + L(100000005) + B({2, 0}) + Horses(100000005));  // lane 0 ends it
  EXPECT_EQ(role->raceRunners[0].id, 100020708);
  EXPECT_EQ(role->raceRunners[1].id, 0);
}

TEST_F(EventsTest, SpeedChangesLeadersAndNextOpeningTimesAreTold) {
  men.MyRole->SetName("Hero");
  role->raceRunners[2] = {1001, 3, 0};
  Events(84, L(1001) + B({3}));
  Events(84, L(1001) + B({4}));
  Events(85, L(77) + L(100020708) + L(5) + B({9}));
  Events(85, L(77) + L(77) + L(77) + B({2}));
  Events(80, plat::ByteWriter().F64(45000.5).Take());
  Events(39, plat::ByteWriter().F64(45000.5).Take());
  Events(71, plat::ByteWriter().F64(1e300).Take());  // no date to show: nothing
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Hero恢复一般速度", "Hero加速冲刺", "赛马目前领先名次: 1.阿飞 2. 3.",
                                               "赛马目前领先名次: 1.阿飞 2.阿飞 3.阿飞", "您目前排名第二",
                                               "启动与加入时间不对", "马匹正在休息中..下次开启时间为: 2023/3/15 , 12:00:00",
                                               "启动与加入时间不对", "下次开启时间为: 2023/3/15 , 12:00:00"}));
}

TEST_F(EventsTest, TheTeleportQuestionAndTheOwnTeleportOfTheRememberedPoints) {
  RegisterTravelHandlers();
  HandleFamily185Rest(32, B({0, 0, 5, 0, 6}));  // 5 bytes: no question
  EXPECT_TRUE(notices.empty());
  HandleFamily185Rest(32, B({0, 0, 5, 0, 6, 0}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"无记忆任何点"}));
  HandleFamily185Rest(32, B({9, 0, 5, 0, 6, 0}));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "确定要传送到上一个记忆点吗？");
  qe_OKCancelForm->Confirm();
  EXPECT_EQ(Sent(0x99), (std::vector<std::string>{B({0x99, 0x22, 0x02})}));
  // The own figure, teleporting already, gets no new teleport, but the question that is up is answered no.
  role->PendingAction = 4;
  HandleFamily185Rest(32, B({9, 0, 5, 0, 6, 0}));
  men.MyRole->Travel.On = 1;
  HandleFamily185Rest(33, L(1001) + B({0, 0}));  // 6 bytes: ignored
  EXPECT_EQ(role->PendingAction, 4);
  HandleFamily185Rest(33, L(1001) + B({0}));
  EXPECT_EQ(role->PendingAction, 0);
  EXPECT_EQ(Sent(0x99).size(), 1u);
  men.MyRole->Travel.On = 0;
}

TEST_F(EventsTest, TheApprenticeshipQuestionBindsTheAskerAndAnUnknownAskerIsNotStored) {
  HandleFamily185Rest(16, L(78));  // not the table's routing: 16 is no rest sub-code
  const TFamily185Handler* h = Family185Handler(16);
  ASSERT_NE(h, nullptr);
  (*h)(16, L(78));
  EXPECT_EQ(PendingPartnerId(), 0);
  (*h)(16, L(77));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "阿飞要拜你为师");
  (*h)(17, L(5));  // an offer in between changes the pending partner, not the question's asker
  qe_OKCancelForm->Confirm();
  EXPECT_EQ(Sent(0x99), (std::vector<std::string>{B({0x99, 0x10}) + L(77) + B({1})}));
}

TEST_F(EventsTest, MasterMessagesKeepTheRecordsAndExpellingCutsTheSkillsOfASectMember) {
  auto send = [](uint8_t sub, const std::string& rest) { (*Family185Handler(sub))(sub, rest); };
  send(13, B({6}));
  send(13, B({2}));
  send(21, B({3}));
  send(25, L(77) + "阿飞的师父名字很长很长");
  EXPECT_EQ(role->playerMasterId, 77);
  EXPECT_EQ(PlayerMasterName(), "阿飞的师父名字很");
  send(26, L(5) + B({2}) + "AB" + L(6) + B({3}) + "CDE" + L(-1) + B({1}) + "F");
  EXPECT_EQ(ApprenticeName(0), "AB");
  EXPECT_EQ(ApprenticeName(1), "CDE");
  EXPECT_EQ(ApprenticeName(2), "");
  EXPECT_EQ(role->apprentices[1], 6);
  send(28, B({100, 90, 255}));
  send(28, std::string(11, 'x'));  // more than ten: dropped
  EXPECT_EQ(PlayerSectFeature(0), 0);
  EXPECT_EQ(PlayerSectFeature(1), -10);
  EXPECT_EQ(PlayerSectFeature(2), 155);
  role->arts[0].level = 3;
  role->skills[0].level = 13;
  role->SetSectId(4);
  send(19, "");
  EXPECT_EQ(role->arts[0].level, 2);
  EXPECT_EQ(role->skills[0].level, 10);
  EXPECT_EQ(role->playerMasterId, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"对方不愿意收你为徒", "你的师父寄警告函给你  目前你已经收到3封警告函了",
                                               "你的师父已经把你开除了"}));
}

TEST_F(EventsTest, ItemNoticesRemainingTimesAndTheInlayTable) {
  for (uint32_t t : {706u, 0u, 1u}) Events(206, plat::ByteWriter().U32(t).Take());
  Events(106, B({6}));
  Events(107, B({1}));
  Events(212, B({1, 3}));
  Events(212, B({1, 13}));
  Events(148);
  EXPECT_EQ(notices.back().second, 1);
  notices.pop_back();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"剩余有效时间 1小时1秒", "剩余有效时间 无", "剩余有效时间 5秒",
                                               "取消贩卖储值卡成功", "签注:『虎』虎生风"}));
  InlayCount = 0;
  auto record = [](uint16_t code, uint8_t b) { return W(code) + std::string(45, static_cast<char>(b)); };
  Events(209, record(500, 1) + record(501, 2) + "xyz");
  Events(209, record(500, 9));
  EXPECT_EQ(InlayCount, 2);
  EXPECT_EQ(InlayTable[static_cast<size_t>(FindInlayEntry(500))].ByteAt(2), 9);
  InlayCount = 0;
}

TEST_F(EventsTest, TheStorageBoxListsByCodeAndATakeOutCountsOnlyOnTheSelectedLine) {
  TVor_Form list;
  TVor_Form* const kept = Vor_Form;
  Vor_Form = &list;
  auto entry = [](uint16_t code, uint16_t amount, uint16_t count) { return W(code) + W(amount) + B({0}) + W(count); };
  Events(177, B({1}) + entry(16013, 1, 5) + entry(11001, 2, 6) + entry(12001, 3, 7) + entry(11001, 4, 8));
  ASSERT_EQ(list.Lines.size(), 4u);
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{11001, 11001, 12001, 16013}));
  const std::string sword = std::string("长剑") + std::string(20, ' ');
  EXPECT_EQ(list.Lines[1], sword + "x 8");
  EXPECT_EQ(list.Subtitle, "大型置物箱");
  EXPECT_EQ(list.Footnote, "目前已存放4种物品");
  list.OnChoose(2);
  EXPECT_EQ(Sent(0x31), (std::vector<std::string>{B({0x31, 0x78, 1}) + W(11001) + W(4) + B({0, 1})}));
  Events(178, B({0}) + entry(12001, 4, 8));  // not the selected line's code: the line stays
  EXPECT_EQ(list.Lines[1], sword + "x 8");
  Events(178, B({0}) + entry(11001, 4, 8));
  EXPECT_EQ(list.Lines[1], sword + "x 0");
  EXPECT_EQ(list.Footnote, "目前已存放3种物品");
  Events(177);
  EXPECT_EQ(list.Subtitle, "小型置物箱");
  EXPECT_TRUE(list.Lines.empty());
  EXPECT_EQ(list.Footnote, "");
  list.Close();
  Vor_Form = kept;
}

TEST_F(EventsTest, TheTownEventEndsByHidingItsNpcsAndTheSwitchesShowTheirNpc) {
  Tqe_NPCManager npcs;
  qe_NPCManager = &npcs;
  Tqe_ControlForm control;
  qe_ControlForm = &control;
  auto add = [&](uint16_t code) -> Tqe_NPC& { return *npcs.GetNpc(npcs.AddNpc(0, code, "")); };
  Tqe_NPC &a = add(60028), &b = add(60063), &c = add(60862), &d = add(60064), &e = add(38414);
  Events(100, B({2, 1, 4}));
  EXPECT_EQ(control.eventSide, 2);
  EXPECT_EQ(qe_SceneHosting.EventPhase(), 4);  // what the mini-games read
  Events(100, B({5, 1, 3}));                   // no town: nothing kept
  EXPECT_EQ(qe_SceneHosting.EventPhase(), 4);
  qe_SceneHosting.EventState = {};
  Events(180, W(1) + W(2) + W(3));
  EXPECT_EQ(qe_SceneHosting.EventGameParams, (std::array<uint16_t, 3>{1, 2, 3}));
  qe_SceneHosting.EventGameParams = {};
  Events(100, B({0}));
  EXPECT_EQ(std::vector<int>({a.Shown, b.Shown, c.Shown, d.Shown}), std::vector<int>({0, 0, 0, 1}));
  men.MyRole->NowMap = 2801;
  e.Shown = 0;
  Events(213, B({2}));  // no change of the switch, but it is shown again
  EXPECT_EQ(e.Shown, 0);
  Events(213, B({1}));
  EXPECT_EQ(e.Shown, 1);
  control.eventStage = 1;
  Events(173, B({21}));
  EXPECT_EQ(EventTownStateFlag(21), 1);
  Events(101, W(1) + W(60064) + W(10) + W(20) + B({2}));  // not at (10, 20): stays
  EXPECT_EQ(d.Shown, 1);
  qe_ControlForm = nullptr;
  qe_NPCManager = nullptr;
}

}  // namespace

namespace {

TEST_F(EventsTest, RoamingNpcsVisitTheirSpotsAndNpcStatesMarkTheNpcAtItsPlace) {
  Tqe_NPCManager npcs;
  qe_NPCManager = &npcs;
  auto add = [&](uint16_t code) -> Tqe_NPC& { return *npcs.GetNpc(npcs.AddNpc(0, code, "")); };
  Tqe_NPC& roamer = add(60235);
  Tqe_NPC &first = add(41000), &second = add(41000);
  second.HomeX = 40;
  second.HomeY = 50;
  Events(104, W(1) + W(41000) + W(40) + W(50) + B({1}));
  EXPECT_EQ(std::vector<int>({first.BattleFlag, second.BattleFlag}), std::vector<int>({0, 1}));

  const TRoamingSpot here = RoamingSpots()[12];  // map 1000
  const TRoamingSpot away = RoamingSpots()[1];   // map 2000
  men.MyRole->NowMap = static_cast<uint16_t>(here.map);
  auto report = [](int32_t code, const TRoamingSpot& s, uint8_t action) {
    return L(code) + W(static_cast<uint16_t>(s.x)) + W(static_cast<uint16_t>(s.y)) + B({action});
  };
  roamer.Shown = 0;
  Events(112, report(60235, here, 1) + report(60234, away, 1) + L(60234) + W(1) + W(1) + B({1}));
  const auto& places = players.RoamingNpcPlaces;
  EXPECT_EQ(places[1].Map, here.map);
  EXPECT_EQ(places[0].Map, away.map);
  EXPECT_EQ(std::vector<int>({roamer.HomeX, roamer.HomeY, roamer.Shown}), std::vector<int>({here.x, here.y, 1}));
  Events(112, report(60235, here, 2));
  EXPECT_EQ(places[1].Map, 0);
  EXPECT_EQ(roamer.Shown, 0);
  // Another code arriving at a spot ends the message; the report before it stays.
  Events(112, report(60234, here, 2) + report(60999, here, 1) + report(60235, here, 1));
  EXPECT_EQ(places[0].Map, away.map);
  EXPECT_EQ(places[1].Map, 0);

  men.MyRole->NowMap = 66;
  Events(183, B({1}));
  EXPECT_EQ(command.NpcDisplayFlags[1], 1);
  qe_NPCManager = nullptr;
}

TEST_F(EventsTest, FigureStatusSetsPosesAndTheOverlayOnlyForOtherFigures) {
  Tqe_Man& other = *men.GetMan(men.AddMan(77));
  auto status = [](int32_t id, uint8_t kind, uint8_t on) { return L(id) + B({kind, on}); };
  (*Family185Handler(29))(29, status(77, 1, 1) + status(77, 3, 1) + status(1001, 3, 1) + status(1001, 2, 1) +
                                  status(4444, 1, 1) + status(77, 5, 1));
  EXPECT_EQ(std::vector<int>({other.ForceIcon21, other.HideFigure, other.StatusFlags[1]}), std::vector<int>({1, 1, 1}));
  EXPECT_EQ(std::vector<int>({men.MyRole->HideFigure, men.MyRole->ForceIcon22}), std::vector<int>({0, 1}));
}

}  // namespace

namespace {

TEST_F(EventsTest, TheInvasionShowsOnThePanelAndDressesTheRaceMapsAsGhosts) {
  Tqe_NPCManager npcs;
  qe_NPCManager = &npcs;
  Tqe_ControlForm control;
  qe_ControlForm = &control;
  SpecialFightRandom = [](int n) { return n - 1; };
  auto add = [&](uint16_t code, uint16_t figure) -> Tqe_NPC& {
    Tqe_NPC& n = *npcs.GetNpc(npcs.AddNpc(0, code, ""));
    n.SetFigure(figure);
    return n;
  };
  Tqe_NPC &plain = add(30001, 500), &statue = add(30002, 41007), &racer = add(55002, 500);
  men.MyRole->NowMap = 3302;
  Events(100, B({1, 1, 4}));
  Events(102, W(9));
  EXPECT_EQ(std::vector<int>({control.eventShown, control.eventMode, control.eventRemaining}), std::vector<int>({1, 4, 9}));
  EXPECT_EQ(std::vector<int>({plain.Figure(), statue.Figure(), racer.Figure()}), std::vector<int>({10667, 41007, 500}));
  const int32_t used = npcs.UsedCount;
  Events(101, W(1) + W(30001) + W(10) + W(20) + B({1}));  // a copy of the first NPC of the code
  ASSERT_EQ(npcs.UsedCount, used + 1);
  EXPECT_EQ(npcs.GetNpc(used)->HomeX, 10);
  Events(100, B({0}));
  EXPECT_EQ(std::vector<int>({control.eventShown, control.eventMode, control.eventRemaining}), std::vector<int>({0, 0, 0}));
  SpecialFightRandom = nullptr;
  qe_ControlForm = nullptr;
  qe_NPCManager = nullptr;
}

}  // namespace
