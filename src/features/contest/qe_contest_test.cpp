// The contest feature as the dispatcher hands it the activity message (kind 50), the bounty licence (116) and
// the events message (169): the routing of the sub-codes, the quiz contest's rows and windows, the event NPCs,
// the query pop-up and the cancelling of running activities.
#include "features/contest/qe_contest.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/contest/TEminentFight_SelectNpc.h"
#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/Tsov_FamousSelNpc.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/Tsov_StitchQA.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestsupport.h"
#include "features/contest/qe_eventnpcs.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_ctrl_pages.h"
#include "ui/qe_cursor.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Screen.h"
#include "martial/qe_attrweapons.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_itemusehooks.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/contest/qe_contestrows.h"
#include "net/qe_protocol.h"
#include "platform/clock.h"
#include "role/qe_hudstate.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string B(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string T8(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }
std::string W(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }
std::string L(uint32_t v) { return plat::ByteWriter().U32(v).Take(); }

class ContestTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ItemRecord& licence = ItemTable[++ItemCount];
    licence.Code = 40147;
    licence.Kind = 30;
    licence.Name = "赏金猎人执照";
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterMessageHandler(50, [this](Tqe_Session&, uint8_t, const std::string& b) { passedOn.push_back(b); });
    RegisterMessageHandler(169, [this](Tqe_Session&, uint8_t, const std::string& b) { passedOn.push_back(b); });
    RegisterContestFeature();
    men.MyRole->NowMap = 1001;
    qe_NPCManager = &npcs;
    qe_ControlForm = &control;
  }
  void TearDown() override {
    FreeContestWindows();
    qe_NPCManager = nullptr;
    qe_ControlForm = nullptr;
    ResetEventPlaces();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Activity(const std::string& body) { DispatchMessage(session, 50, body); }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }
  Tqe_NPC& AddNpc(int32_t code, int32_t x, int32_t y) {
    Tqe_NPC& n = *npcs.GetNpc(npcs.AddNpc(0, code, ""));
    n.X = n.HomeX = x;
    n.Y = n.HomeY = y;
    return n;
  }

  testkit::UiTestEnv env;
  testkit::TTestSession session;
  Tqe_NPCManager npcs;
  Tqe_ControlForm control;
  std::vector<std::string> passedOn;
};

TEST_F(ContestTest, SubcodesWithoutARowGoOnAndChangeNothing) {
  for (uint8_t sub : {1, 5, 11, 23, 30, 43, 73, 76, 80, 89, 122, 124, 126, 129, 131, 200, 255}) Activity(B({sub, 1, 2, 3}));
  Activity("");
  EXPECT_EQ(passedOn.size(), 18u);
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(qe_StitchQA, nullptr);
  DispatchMessage(session, 169, B({1, 'a'}));
  DispatchMessage(session, 169, B({2}));
  EXPECT_EQ(passedOn.back(), B({1, 'a'}));
  EXPECT_EQ(qe_MessageForm->Prompt, "报名失败！");
}

TEST_F(ContestTest, AChallengeFromAKnownPlayerAsksWithHisIdBoundToTheQuestion) {
  players.Ensure(7001)->SetName("Rival");
  Activity(B({0, 0x59, 0x1B}));  // the id cut short: challenger 0, whom nobody knows
  EXPECT_FALSE(qe_OKCancelForm->Waiting());
  Activity(B({2}) + L(7001));
  ASSERT_TRUE(qe_OKCancelForm->Waiting());
  EXPECT_EQ(qe_OKCancelForm->Prompt, "Rival想向你挑战，接战否？");
  EXPECT_EQ(qe_OKCancelForm->IntValue, 7001);
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(ContestTest, QuizQuestionsOpenOneWindowWithCutTextsAndResultsAnswerTheServer) {
  const std::string question(120, 'q');
  Activity(B({12}) + T8(question) + T8("甲") + T8(std::string(29, 'a') + "乙") + T8("丙") + T8("丁"));
  ASSERT_NE(qe_StitchQA, nullptr);
  Tsov_StitchQA* window = qe_StitchQA;
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->Question, std::string(100, 'q'));
  EXPECT_EQ(window->Answers[1], std::string(29, 'a'));  // never half a character
  Activity(B({12}) + T8("Q2") + T8("1") + T8("2") + T8("3") + T8("4"));
  EXPECT_EQ(qe_StitchQA, window);
  EXPECT_EQ(window->Question, "Q2");
  Activity(B({13, 1}));
  Activity(B({13, 2}));
  Activity(B({13, 3}));
  Activity(B({13, 9}));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"答对了", "答错了"}));
  EXPECT_EQ(hooks.SentHex(), "11 01 E2 7C 00 04 | ");
}

TEST_F(ContestTest, TheSummaryShowsTheRightRate) {
  Activity(B({14}) + W(3) + W(1) + L(40) + L(0));
  EXPECT_EQ(qe_StitchQA, nullptr) << "no summary without the quiz window";
  Activity(B({12}));
  const struct {
    uint16_t right, wrong;
    const char* rate;
  } cases[] = {{3, 1, "本次活动答对率75%"}, {0, 0, "本次活动答对率0%"}};
  for (const auto& c : cases) {
    Activity(B({14}) + W(c.right) + W(c.wrong) + L(40) + L(0));
    ASSERT_NE(qe_StitchQA, nullptr);
    EXPECT_TRUE(qe_StitchQA->Finished);
    EXPECT_EQ(qe_StitchQA->Question, "「智力大挑战活动结束」");
    EXPECT_EQ(qe_StitchQA->Answers[0], "累计答对40题");
    EXPECT_EQ(qe_StitchQA->Answers[3], c.rate);
  }
  qe_StitchQA->ConfirmClick();  // OK on the summary closes it
  EXPECT_EQ(qe_StitchQA, nullptr);
  EXPECT_TRUE(hooks.sent.empty());
}

TEST_F(ContestTest, ExchangedItemsAreSummedPerItemUpToSixItems) {
  const auto entry = [](uint16_t code, uint8_t count) { return W(code) + W(0) + B({0, count}); };
  Activity(B({16}) + entry(11001, 2) + entry(11001, 3) + entry(16013, 1));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"恭喜你兑换到『长剑 X5』！", "恭喜你兑换到『金创药 X1』！"}));
  notices.clear();
  std::string seven;
  for (uint16_t code : {11001, 11002, 12001, 16013, 58264, 40331, 37387}) seven += entry(code, 1);
  Activity(B({16}) + seven);
  EXPECT_EQ(notices.size(), 6u);
  EXPECT_EQ(notices.back().first, "恭喜你兑换到『背囊 X1』！");
}

TEST_F(ContestTest, SignUpTakingPartAndPointExchangeResults) {
  role->money = 900;
  Activity(B({17, 2}));
  EXPECT_EQ(role->money, 900u);
  Activity(B({17, 1}) + L(500));
  EXPECT_EQ(role->money, 500u);
  Activity(B({125, 1}));
  men.MyRole->NowMap = 1301;  // not a quiz map
  Activity(B({45, 1}));
  EXPECT_EQ(role->quizFlag, 0);
  EXPECT_TRUE(hooks.sent.empty());
  men.MyRole->NowMap = 1300;
  Activity(B({45, 1}));
  EXPECT_EQ(role->quizFlag, 1);
  EXPECT_EQ(hooks.SentHex(), "A0 19 | ") << "idle: only the stall request";
  Activity(B({45, 2}));
  EXPECT_EQ(role->quizFlag, 0);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"非报名时间！", "「智力大挑战活动」，报名成功", "兑换点数不足"}));
}

TEST_F(ContestTest, ShortRowsChangeNothingAndLeaveAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  role->money = 900;
  // Each short row leaves one line naming the kind: the result byte missing, the money cut short, the
  // appearance cut short, the question's text longer than the body.
  const std::string shortRows[] = {B({13}), B({17, 1, 5, 0}), B({90, 1, 0, 0xA0, 0x0F}), B({12, 5, 'a'})};
  int lines = 0;
  for (const std::string& row : shortRows) {
    Activity(row);
    EXPECT_EQ(log.Count("message 50 "), ++lines) << static_cast<int>(row[0]);
    EXPECT_EQ(log.Count("is short"), lines) << static_cast<int>(row[0]);
  }
  EXPECT_EQ(role->money, 900u);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"「智力大挑战活动」，报名成功"});
}

TEST_F(ContestTest, TheQuizWindowSendsTheChosenAnswerAndQuits) {
  Activity(B({12}) + T8("Q") + T8("1") + T8("2") + T8("3") + T8("4"));
  Tsov_StitchQA& w = *qe_StitchQA;
  w.ConfirmClick();  // nothing chosen yet: 11
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(qe_StitchQA, &w) << "hidden, still there";
  w.MouseDown(0, w.Left + 60, w.Top + 150 + 35 * 2 + 5);
  EXPECT_EQ(w.Selected, 2);
  w.ConfirmClick();
  role->quizFlag = 1;
  w.QuitClick();
  EXPECT_EQ(qe_StitchQA, nullptr);
  EXPECT_EQ(role->quizFlag, 0);
  EXPECT_EQ(hooks.SentHex(), "31 09 0B | 31 09 03 | 31 20 | ");
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"结束「智力大挑战活动」"});
}

TEST_F(ContestTest, TheScoreWindowAsksShowsAndOpensTheExchange) {
  OpenQuizScore();
  ASSERT_NE(qe_InquireQA, nullptr);
  Activity(B({15}) + L(12) + L(4000));
  Tsov_Inquire_QA& score = *qe_InquireQA;
  env.Frame();
  EXPECT_NE(env.text.Find("积分查询及奖品兑换"), nullptr);
  score.MouseDown(0, score.Left + 30, score.Top + 45 + 25 + 5);  // line 2: the exchange
  EXPECT_EQ(qe_InquireQA, nullptr);
  ASSERT_NE(qe_QAExchange, nullptr);
  Tsov_QA_Exchange& x = *qe_QAExchange;
  EXPECT_EQ(x.Points, 4000u);
  x.MouseDown(0, x.Left + 30 + 75 * 3 + 2, x.Top + 40 + 20 + 2);  // tier 9: row 1, column 3
  EXPECT_EQ(x.Tier, 9);
  x.ExchangeClick();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"未选择需兑换的数量！"});
  for (int i = 0; i < 3; ++i) x.MouseDown(0, 322, 422);
  x.ExchangeClick();
  EXPECT_EQ(qe_QAExchange, nullptr);
  EXPECT_EQ(hooks.SentHex(), "31 0A | 31 0B 4C 04 03 00 | ");
}

TEST_F(ContestTest, TheExchangeAmountStopsAtThePointsAndTakesOnlyDigits) {
  qe_QAExchange = new Tsov_QA_Exchange();
  Tsov_QA_Exchange& x = *qe_QAExchange;
  x.SetScore(0, 2000);
  x.Tier = 14;
  x.StepAmount(1);
  x.StepAmount(1);
  EXPECT_EQ(x.AmountEditor->RawText, "1");
  x.AmountEditor->SetText("2");
  x.CheckAmount();
  EXPECT_EQ(x.AmountEditor->RawText, "0");
  x.AmountEditor->SetText("1a");
  x.CheckAmount();
  EXPECT_EQ(x.AmountEditor->RawText, "0");
  EXPECT_EQ(x.Amount, 0);
  EXPECT_TRUE(Tsov_QA_Exchange::IsAllDigits(""));
}

TEST_F(ContestTest, EventNpcsArePlacedShownAndHidden) {
  EventPlaceTable() = {{2000, 10, 10}, {1001, 480, 240}, {1001, 600, 600}};
  Tqe_NPC& marked = AddNpc(59001, 0, 0);
  const auto entry = [](uint32_t code, uint16_t x, uint16_t y, uint8_t state) { return L(code) + W(x) + W(y) + B({state}); };
  Activity(B({18}) + entry(59005, 480, 240, 1) + entry(59001, 7, 7, 1) + entry(59001, 480, 240, 1));
  EXPECT_EQ(players.NpcPlaces[1].Code, static_cast<int16_t>(59001));  // the slot keeps a 16-bit code
  EXPECT_EQ(players.NpcPlaces[1].Map, 1001);
  EXPECT_EQ(marked.X, 480);
  EXPECT_EQ(marked.Shown, 1);
  EXPECT_EQ(players.NpcPlaces[0].Code, 0) << "59005 has no mark slot";
  Activity(B({18}) + entry(59001, 480, 240, 2));
  EXPECT_EQ(players.NpcPlaces[1].Code, 0);
  EXPECT_EQ(marked.Shown, 0);

  Tqe_NPC& town = AddNpc(59006, 50, 50);
  men.MyRole->NowMap = 4000;
  Activity(B({20}) + L(59006) + L(59004));
  EXPECT_EQ(players.NpcPlaceFlags[1], 1);
  town.Shown = 0;
  men.MyRole->NowMap = 5000;
  Activity(B({20}) + L(59006));
  EXPECT_EQ(town.Shown, 1);
  Activity(B({19}) + L(59006));
  EXPECT_EQ(players.NpcPlaceFlags[1], 0);
  EXPECT_EQ(town.Shown, 0);
}

TEST_F(ContestTest, ThePostAndTheWanderingNpc) {
  men.MyRole->NowMap = 2885;
  Tqe_NPC& post = AddNpc(56661, 300, 1700);
  control.trainingSpotCounts[5] = 9;
  Activity(B({21}) + B({2}) + W(4) + B({25}) + W(1));
  EXPECT_EQ(control.trainingSpotCounts[5], 0);
  EXPECT_EQ(control.trainingSpotCounts[2], 4);
  EXPECT_EQ(post.Shown, 1);
  Activity(B({21}));
  EXPECT_EQ(post.Shown, 0);

  Tqe_NPC& wanderer = AddNpc(60375, 0, 0);
  men.MyRole->NowMap = 1302;
  Activity(B({92, 8}));
  EXPECT_EQ(control.eventMap, 1302);
  EXPECT_EQ(wanderer.X, 2200);
  EXPECT_EQ(wanderer.Shown, 1);
  Activity(B({92, 0}));
  EXPECT_EQ(control.eventMap, 0);
  EXPECT_EQ(wanderer.Shown, 0);
}

TEST_F(ContestTest, AppearanceNoticesNameTheTownAndItsWholeMapPlace) {
  const struct {
    uint16_t map, x, y;
    const char* tail;
  } cases[] = {{4000, 100, 200, "出现在衡山12900,9800"}, {9500, 1, 2, "出现在1,2"}, {5000, 65000, 3, "出现在京城25064,3"}};
  for (const auto& c : cases) {
    notices.clear();
    Activity(B({90}) + W(1) + W(c.map) + W(c.x) + W(c.y));
    ASSERT_EQ(notices.size(), 1u);
    const std::string& text = notices[0].first;
    EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail);
  }
}

TEST_F(ContestTest, ReadEventPlacesKeepsTheWholeEntries) {
  const std::string file = W(3) + W(1000) + W(5) + W(6) + W(2000) + W(7) + W(8) + W(3000);
  const std::vector<TEventPlace> places = ReadEventPlaces(file);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[1].Map, 2000);
  EXPECT_EQ(places[1].Y, 8);
  EXPECT_TRUE(ReadEventPlaces("").empty());
}

TEST_F(ContestTest, TheQueryPopUpSendsItsOptionsRequests) {
  const struct {
    uint8_t kind, lines;
    int option;
    const char* sent;
    bool stays;
  } cases[] = {{255, 5, 2, "31 2B 00 | ", false},     {255, 5, 5, "31 5A 03 00 00 | ", false},
               {0, 3, 2, "9B 04 00 00 02 | ", false},  {2, 3, 3, "9B 05 03 | ", false},
               {251, 2, 1, "31 43 | ", true},          {251, 2, 2, "", false},
               {255, 5, 6, "", true}};
  for (const auto& c : cases) {
    hooks.sent.clear();
    Tsov_Pop_5& p = OpenQueryPop(c.lines, c.kind);
    const int x = p.Left + 20, y = p.Top + 45 + 25 * (c.option - 1) + 5;
    p.MouseDown(0, x, y);
    EXPECT_EQ(hooks.SentHex(), c.sent) << int(c.kind) << "/" << c.option;
    EXPECT_EQ(qe_Pop5 != nullptr, c.stays) << int(c.kind) << "/" << c.option;
    CloseQueryPop();
  }
}

TEST_F(ContestTest, TheTaskQuestionCountsDownAndGivesUpWhenTheTimeIsOver) {
  const uint32_t talk = CurrentTimeMs;
  CurrentTimeMs = talk + 175000;
  OpenTaskQueryPop(22, talk);
  ASSERT_NE(qe_Pop5, nullptr);
  env.Frame();
  const auto* line = env.text.Find("剩余思考时间:5秒");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->fore, 0xFFFF);
  EXPECT_EQ(line->back, 0xF800);
  EXPECT_FALSE(line->transparent);
  CurrentTimeMs = talk + 180000;
  env.Frame();
  EXPECT_EQ(qe_Pop5, nullptr);
  EXPECT_EQ(hooks.SentHex(), "9B 1C 02 07 | ");
  // Option 1 of kind 23 goes on with the task: its fight number is 1713300 (0x1A2494).
  hooks.sent.clear();
  CurrentTimeMs = talk + 1000;
  OpenTaskQueryPop(23, talk);
  qe_Pop5->MouseDown(0, qe_Pop5->Left + 20, qe_Pop5->Top + 50);
  ASSERT_EQ(hooks.sent.size(), 2u);
  EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks.sent[0]), "9B 1C 01 07 ");
  EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks.sent[1]).substr(0, 3 * 11), "30 00 00 00 00 01 01 00 0E 00 00 ");
  EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks.sent[1]).substr(3 * 11, 3 * 4), "94 24 1A 00 ");
}

TEST_F(ContestTest, TournamentPagesFillTheLargePopUp) {
  Activity(B({86, 3}) + W(5) + W(2) + T8("张三") + T8("李四"));
  ASSERT_NE(qe_Pop5, nullptr);
  EXPECT_EQ(qe_Pop5->Kind, 254);
  EXPECT_EQ(qe_Pop5->Left, 250);
  EXPECT_EQ(qe_Pop5->Lines, (std::vector<std::string>{"比赛已举办 5 届", " 第 2 届 比赛成绩", "   1 张三", "   2 李四"}));
  OpenQueryPop(5, 255);  // a small kind keeps the large layout
  EXPECT_EQ(qe_Pop5->Left, 250);
  Activity(B({86, 2}) + T8("a") + T8("b"));
  EXPECT_EQ(qe_Pop5->Kind, 253);
  EXPECT_EQ(qe_Pop5->Lines.size(), 2u);
}

TEST_F(ContestTest, TheBountyLicenceGoesIntoTheBag) {
  DispatchMessage(session, 116, B({2}));
  DispatchMessage(session, 116, B({1}));
  DispatchMessage(session, 116, "");
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"您身上已经有赏金猎人执照了", "您已成功领取赏金猎人执照"}));
  EXPECT_TRUE(role->CheckItemCount(40147, 0, 1));
}

TEST_F(ContestTest, TheBattleRoomFollowsJoinsAndDepartures) {
  Tqe_Man* rival = men.GetMan(men.AddMan(7001));
  rival->SetName("Rival");
  std::string nine;
  for (uint32_t id = 1; id <= 9; ++id) nine += L(id == 1 ? 7001 : id) + B({2});
  Activity(B({33, 4}) + W(90) + nine + L(8) + B({4}));
  ASSERT_NE(qe_FamousFight, nullptr);
  Tsov_FamousFight& room = *qe_FamousFight;
  EXPECT_EQ(room.Camps[1][7].Id, 8u);
  EXPECT_EQ(room.Camps[1][0].Name, "Rival");
  EXPECT_EQ(room.Camps[2][0].Id, 0u) << "the ninth of camp 2 is dropped, camp 4 skipped";
  Activity(B({32, 1, 5}) + W(60));  // a room is open: nothing
  Activity(B({34, 1}) + L(1001) + B({2}));  // full camp: no notice, the own man's buttons go
  EXPECT_FALSE(room.CampButtons[0]->Visible);
  EXPECT_TRUE(room.CampButtons[1]->Visible);
  EXPECT_FALSE(room.JoinButton->Visible);
  Activity(B({35}) + L(7001));
  Activity(B({35}) + L(4242));
  Activity(B({36}) + W(1752));
  Activity(B({36}) + W(1751));
  EXPECT_EQ(room.Battlefield, 2);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"请选择欲加入的阵营", "Rival已离开", "开启人将战场变更为冰 原"}));
  EXPECT_EQ(room.Camps[1][0].Id, 0u);
  room.LeaveClick();  // no camp chosen: nothing sent
  EXPECT_EQ(qe_FamousFight, nullptr);
  EXPECT_TRUE(hooks.sent.empty());
}

TEST_F(ContestTest, TheOpenerStartsOnlyWithOtherCampsAndChangesTheField) {
  Activity(B({32, 1, 3}) + W(59));
  ASSERT_NE(qe_FamousFight, nullptr);
  Tsov_FamousFight& room = *qe_FamousFight;
  EXPECT_EQ(room.OpenerId, 1001u);
  env.Frame();
  EXPECT_EQ(room.Camp, 1);
  EXPECT_FALSE(room.JoinButton->Visible);
  const auto* countdown = env.text.Find("离开战时间剩余:0分59秒");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->fore, 0xFFFF);
  room.BattlefieldClick(1);  // already the field
  room.BattlefieldClick(2);
  room.StartClick();
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"名门之战成功开启", "其他阵营人数不足"}));
  room.AddMember(3, 9);
  room.StartClick();
  EXPECT_EQ(qe_FamousFight, nullptr);
  EXPECT_EQ(hooks.SentHex(), "31 1A 03 D7 06 | 31 1B 03 02 | ");
}

TEST_F(ContestTest, TheBattleListJoinsOnlyOpenedBattles) {
  men.GetMan(men.AddMan(7001))->SetName("Rival");
  Activity(B({31}) + B({2}) + L(7001) + B({1, 2, 0, 0}) + B({3}) + L(4242) + B({1, 0, 0, 0}) + B({11}) + L(1) + B({0, 0, 0, 0}));
  ASSERT_NE(qe_SelFamousFight, nullptr);
  Tsov_SelFamousFight_Num& list = *qe_SelFamousFight;
  EXPECT_EQ(list.Entries[1].OpenerName, "Rival");
  EXPECT_EQ(list.Entries[1].PlayerCount, 3);
  const int joinX = list.Left + 30, joinY = list.Top + 40 + 18 + 5;
  list.SelectedBattle = 3;  // opened by a man of another map
  list.MouseDown(0, joinX, joinY);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"尚未有人开启名门之战！"});
  list.SelectedBattle = 2;
  list.MouseDown(0, joinX, joinY);
  EXPECT_EQ(qe_SelFamousFight, nullptr);
  EXPECT_EQ(hooks.SentHex(), "31 17 02 | ");
}

TEST_F(ContestTest, KillCountsAndWarMoneyReachTheFightScreen) {
  InstallContestServices(true);
  std::string eight;
  for (uint32_t id = 1; id <= 8; ++id) eight += L(id) + W(static_cast<uint16_t>(id));
  Activity(B({38}) + eight + L(9) + W(9) + L(3) + W(30));
  Activity(B({39}) + W(200));
  Activity(B({42}));
  std::string name;
  int32_t count = 0;
  ASSERT_TRUE(qe_FightScreenHooks.KillListEntry(3, name, count));
  EXPECT_EQ(count, 30);
  ASSERT_TRUE(qe_FightScreenHooks.KillListEntry(8, name, count));
  EXPECT_EQ(count, 8) << "the ninth man is dropped";
  EXPECT_EQ(qe_FightScreenHooks.SpoilsGold(), 200);
  EXPECT_EQ(role->SpecialArtsUnlocked, 1);
  InstallContestServices(false);
}

TEST_F(ContestTest, DrillFightsAskForTheGroupsBattle) {
  Activity(B({22, 0}));
  Activity(B({22, 25}));
  EXPECT_TRUE(hooks.sent.empty());
  Activity(B({22, 5}));
  ASSERT_EQ(hooks.sent.size(), 1u);
  // 30, target 0, set-up 01 01 00 03 00 00, battle 12022 (0x2EF6).
  EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks.sent[0]).substr(0, 3 * 15), "30 00 00 00 00 01 01 00 03 00 00 F6 2E 00 00 ");
}

TEST_F(ContestTest, ChatLinesShowOnlyKnownSpeakersWithCleanTexts) {
  testkit::NoticeCapture capture;
  players.Ensure(7001)->SetName("Rival");
  players.Ensure(5000)->SetName("Pest");
  settings.IgnoreIds = {"5000"};
  const std::string text = std::string("hi\x01") + "\x07" + "你" + "\xC4";
  Activity(B({62}) + L(1001) + B({1}) + "own line");
  Activity(B({62}) + L(5000) + B({1}) + "ignored");
  Activity(B({62}) + L(6000) + B({1}) + "nobody");
  Activity(B({62}) + L(300) + B({2}) + text);
  Activity(B({62}) + L(7001) + B({3}) + "yo");
  Activity(B({62}) + L(7001) + B({5}) + "no such channel");
  ASSERT_EQ(capture.ChatLines.size(), 2u);
  EXPECT_EQ(capture.ChatLines[0].Text, "<桌>GM:: hi你");
  EXPECT_EQ(capture.ChatLines[0].Channel, 7);
  EXPECT_EQ(capture.ChatLines[1].Text, "<队> : yo");
  EXPECT_EQ(capture.ChatLines[1].Channel, 5);
  EXPECT_EQ(capture.ChatLines[1].Sender, 7001);
  Activity(B({111}) + L(77));
  EXPECT_EQ(role->Points, 77u);
  EXPECT_EQ(capture.ChatLines.back().Text, "系统讯息: 剩下点数:77    可玩期限：永久免费");
}

// Stopping the current activities: with nothing running only the stall request goes out; work at a resource
// area stops, a table game's pending action is taken back and the couple cursor's action ends.
TEST_F(ContestTest, StoppingTheActivitiesEndsWorkTableGameActionAndCoupleAction) {
  Tqe_Cursor cursor;
  qe_Cursor = &cursor;
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  const auto sentKinds = [this] {
    std::vector<std::string> out;
    for (uint8_t k : {0xA0, 0x98, 0xA3})
      for (const std::string& m : Sent(k)) out.push_back(m.substr(0, 2));
    return out;
  };
  CancelActivities();
  EXPECT_EQ(sentKinds(), (std::vector<std::string>{B({0xA0, 25})}));
  EXPECT_EQ(skill.WorkState, 1) << "idle work is left alone";

  hooks.sent.clear();
  skill.Active = true;
  skill.WorkState = 2;
  cursor.PendingGameAction = 1;
  cursor.PendingValue = 7;
  cursor.SetKind(30);
  role->currentInteraction = 4;
  CancelActivities();
  EXPECT_EQ(skill.WorkState, 0);
  EXPECT_FALSE(skill.Active);
  EXPECT_EQ(cursor.PendingGameAction, 0);
  EXPECT_EQ(cursor.PendingValue, 0);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_EQ(role->currentInteraction, 0);
  EXPECT_EQ(sentKinds(), (std::vector<std::string>{B({0xA0, 25}), B({0x98, 6})}));

  hooks.sent.clear();
  skill.Active = true;
  skill.WorkState = 3;
  Tqe_CommandForm commands;
  qe_CommandForm = &commands;
  cursor.SetKind(Tqe_Cursor::kCoupleKind);
  CancelActivities();
  EXPECT_TRUE(skill.Active) << "an item being applied is no work to stop";
  EXPECT_EQ(sentKinds(), (std::vector<std::string>{B({0xA0, 25}), B({0xA3, 0x0B})}));
  EXPECT_EQ(cursor.Kind, 0);
  qe_CommandForm = nullptr;
  qe_HighLevelSkill = nullptr;
  qe_Cursor = nullptr;
}

TEST_F(ContestTest, SupportRoutinesAnswerTheirTables) {
  EXPECT_FALSE(IsUniformItem(0));
  EXPECT_TRUE(IsUniformItem(20086));
  role->equipSlots[4].itemCode = 20086;
  EXPECT_TRUE(IsUniformItem(0));
  const std::string padded = ShuffledNumberString(3, 1);
  ASSERT_EQ(padded.size(), 6u);
  for (const char* n : {" 1", " 2", " 3"}) EXPECT_NE(padded.find(n), std::string::npos);
  EXPECT_EQ(ShuffledNumberString(3, 0).size(), 3u);
  EXPECT_EQ(ShuffledNumberString(0, 1), "");
  EXPECT_EQ(ShuffledNumberString(3, 2), "");
  const auto art = [&](size_t i, uint16_t id, uint16_t level) { role->skills[i] = {0, level, 0, id}; };
  art(0, 4025, 138);
  art(1, 4247, 270);
  art(2, 5528, 350);
  EXPECT_TRUE(MeetsThirdRebirthArtLevels());
  art(2, 5500, 341);
  EXPECT_FALSE(MeetsThirdRebirthArtLevels());
}

TEST_F(ContestTest, ShortcutSlotsAreFilledAndEmptiedByCode) {
  AddShortcutToFreeSlot(16013, 3, 7);
  EXPECT_EQ(role->shortcutSlots[0].itemCode, 16013);
  EXPECT_EQ(role->shortcutSlots[0].amount, 3);
  for (auto& page : settings.ItemShortcutPages)
    for (auto& slot : page) slot[0] = 1;
  LoadShortcutPage();  // the bar shows the current page
  const auto before = settings.ItemShortcutPages;
  AddShortcutToFreeSlot(11001, 1, 0);  // all 400 taken
  EXPECT_TRUE(settings.ItemShortcutPages == before);
  settings.ItemShortcutPages[2][5][0] = 0x11;
  settings.ItemShortcutPages[2][5][1] = 0x2B;  // 11025
  RemoveShortcutByCode(11025);
  EXPECT_EQ(settings.ItemShortcutPages[2][5][0], 0);
  ClearShortcutPages();
  for (const auto& page : settings.ItemShortcutPages)
    for (const auto& slot : page) EXPECT_EQ(slot[0] | slot[1], 0);
}

TEST_F(ContestTest, WarMoneyBuysARoleAndGoods) {
  RunFamousLobbyEvent(3);
  ASSERT_NE(qe_FamousSelNpc, nullptr);
  Tsov_FamousSelNpc& roles = *qe_FamousSelNpc;
  EXPECT_EQ(roles.Chosen, 1);
  roles.MouseDown(0, 650, 150);  // up from page 1: page 3
  EXPECT_EQ(roles.Page, 3);
  EXPECT_EQ(roles.RoleAt(roles.Left + 82, roles.Top + 80 + 25 * 3 + 2), 0) << "page 3 has two roles";
  roles.MouseDown(0, 650, 390);
  EXPECT_EQ(roles.Page, 1);
  FamousWarMoney = 199;
  roles.ConfirmClick();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"战利金金额不足"});
  FamousWarMoney = 200;
  roles.ConfirmClick();
  EXPECT_EQ(qe_FamousSelNpc, nullptr);

  RunFamousLobbyEvent(2);
  ASSERT_NE(qe_FamousBuyItem, nullptr);
  Tsov_Famous_BuyItem& shop = *qe_FamousBuyItem;
  shop.BuyClick();  // nothing chosen: nothing
  shop.Selected = 6;
  FamousWarMoney = 300;  // exactly the price
  shop.BuyClick();
  EXPECT_EQ(qe_FamousBuyItem, nullptr);
  RunFamousLobbyEvent(1);
  RunFamousLobbyEvent(4);
  RunFamousLobbyEvent(5);
  EXPECT_EQ(hooks.SentHex(), "31 1C 02 90 E2 | 31 1C 03 2A 6E | 31 1C 01 | 31 1C 06 | ");
  EXPECT_EQ(role->shortcutSlots[0].itemCode, 28202);
}

TEST_F(ContestTest, TheDuelChoiceSendsTheRoleAndTheSide) {
  OpenDuelChoice(2);
  ASSERT_NE(qe_EminentFightSelect, nullptr);
  qe_EminentFightSelect->MouseDown(0, 650, 150);  // up from page 1: page 3
  EXPECT_EQ(qe_EminentFightSelect->Page, 3);
  EXPECT_EQ(qe_EminentFightSelect->RoleAt(qe_EminentFightSelect->Left + 82, qe_EminentFightSelect->Top + 80 + 25 * 3 + 2), 21);
  qe_EminentFightSelect->ConfirmClick();  // role 1, chosen at the start
  EXPECT_EQ(qe_EminentFightSelect, nullptr);
  OpenMarriageDuelChoice();
  ASSERT_NE(qe_EminentFightSelect, nullptr);
  qe_EminentFightSelect->ConfirmClick();
  EXPECT_EQ(hooks.SentHex(), "9B 1A 01 02 01 | 9B 1A 29 01 02 | ");
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"加入了《黑风双煞》", "您扮演 郭靖"}));
}

// A 24-byte weapon record (code, owner, two attributes, art), or the 25-byte one of the forty slots.
std::string Weapon24(int16_t code, uint32_t owner, uint8_t k1, uint8_t v1, uint8_t k2 = 0, uint8_t v2 = 0, uint16_t art = 0) {
  return W(static_cast<uint16_t>(code)) + L(owner) + B({0, 0, k1, v1, k2, v2}) + std::string(10, '\0') + W(art);
}
std::string Weapon25(uint16_t key, uint32_t owner, uint16_t code, uint8_t k1, uint8_t v1) {
  return W(key) + L(owner) + W(code) + B({0, k1, v1, 0, 0, 0, 0}) + W(700) + W(1000) + W(0) + W(42) + W(1905);
}

TEST_F(ContestTest, AttributeWeaponsTakeTheirOwnersSlotsAndNameTheirAttributes) {
  ResetAttributeWeapons();
  const uint32_t own = static_cast<uint32_t>(men.MyRole->Id);
  Activity(B({74}) + Weapon24(100, own, 1, 1));
  Activity(B({74}) + Weapon24(101, own, 1, 1));
  Activity(B({74}) + Weapon24(102, own, 1, 1));  // both own slots taken: dropped, the notice still shows
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>(3, "获得属性武器"));
  // The list overwrites the slot of the same weapon, takes an empty one for another player, drops the rest.
  Activity(B({75}) + W(0) + Weapon24(101, own, 2, 5, 14, 3) + Weapon24(300, 77, 3, 2) + Weapon24(103, own, 4, 4) +
           Weapon24(301, 78, 1, 1) + Weapon24(302, 79, 1, 1) + "xyz");
  const auto& slots = AttributeWeapons();
  EXPECT_EQ(slots[1].ItemCode(), 100);
  EXPECT_EQ(slots[2].ItemCode(), 101);
  EXPECT_EQ(slots[3].ItemCode(), 300);
  EXPECT_EQ(slots[4].ItemCode(), 301);
  std::string text;
  const std::vector<std::tuple<uint8_t, uint8_t, std::string>> cases = {
      {2, 1, "属性:隐 +5"}, {2, 2, "属性:补 +3"}, {2, 7, "属性:补 +3"}, {3, 1, "属性:召 +2"}, {0, 1, "尚未设定武器属性"},
      {5, 1, "尚未设定武器属性"}};
  for (const auto& [slot, which, want] : cases) {
    AttributeWeaponText(slot, which, text);
    EXPECT_EQ(text, want) << int(slot) << " " << int(which);
  }
  Activity(B({83}) + W(300));
  EXPECT_EQ(slots[3].ItemCode(), 0);
  AttributeWeaponText(3, 1, text);
  EXPECT_EQ(text, "尚未设定武器属性");
  notices.clear();
  Activity(B({78, 2}));
  Activity(B({78, 7}));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"属性点数已满"});

  // The forty slots: 1..20 own, 21..40 another player's.
  Tqe_MartialRecords records;
  qe_MartialRecords = &records;
  Activity(B({106}) + W(0) + Weapon25(500, 77, 28001, 2, 5) + Weapon25(501, own, 28002, 11, 3));
  Activity(B({105}) + Weapon25(502, 77, 28003, 1, 1));  // the first empty own slot, whoever the owner
  Activity(B({106}) + W(0) + Weapon25(501, own, 28002, 12, 9));
  EXPECT_EQ(records.WeaponAttributes[21].Amount, 500);
  EXPECT_EQ(records.WeaponAttributes[21].ItemCode, 28001);
  EXPECT_EQ(records.WeaponAttributes[1].Amount, 501);
  EXPECT_EQ(records.WeaponAttributes[1].Kind1, 12);
  EXPECT_EQ(records.WeaponAttributes[1].Value1, 9);
  EXPECT_EQ(records.WeaponAttributes[1].Durability, 700);
  EXPECT_EQ(records.WeaponAttributes[1].MaxDurability, 1000);
  EXPECT_EQ(records.WeaponAttributes[1].BaseStrength, 42);
  EXPECT_EQ(records.WeaponAttributes[1].ArtId, 1905);
  EXPECT_EQ(records.WeaponAttributes[2].Amount, 502);
  Activity(B({108}) + W(500));
  EXPECT_EQ(records.WeaponAttributes[21].Amount, 0);
  EXPECT_EQ(records.WeaponAttributes[21].ItemCode, 0);
  qe_MartialRecords = nullptr;
  ResetAttributeWeapons();
}

TEST_F(ContestTest, ListRowsOpenTheirChoiceListsAndResultsPostTheirNotices) {
  std::vector<std::string> lists;
  ItemUseHooks().fillChoiceForm = [&](int flag, int kind, const std::string& data) {
    lists.push_back(std::to_string(flag) + "/" + std::to_string(kind) + "/" + data);
  };
  for (const std::string& body : {B({72, 1}), B({72, 2}), B({72, 3}), B({72, 4}), B({94}) + "ab", B({100}) + "cd",
                                  B({114}), B({95, 3}), B({95, 9}), B({95, 5})})
    Activity(body);
  ItemUseHooks().fillChoiceForm = nullptr;
  // The sleeping text follows row 88 while a fight runs; without one nothing changes.
  Activity(B({88, 1}));
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  ActiveFight = TRV_Fight::Create(block);
  Activity(B({88, 1}));
  EXPECT_EQ(ActiveFight->SleepTextShown, 1);
  Activity(B({88, 0}));
  EXPECT_EQ(ActiveFight->SleepTextShown, 0);
  TRV_Fight::Destroy(ActiveFight);
  ActiveFight = nullptr;
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
  // The server's question 91 with 3 asks for the answer; 0 and 1 send nothing.
  for (uint8_t v : {0, 1, 3}) Activity(B({91, v}));
  EXPECT_EQ(hooks.sent, std::vector<std::string>{B({'1', 9, 5})});
  EXPECT_EQ(lists, (std::vector<std::string>{"0/26/", "0/13/ab", "0/16/cd", "0/30/"}));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"资格不符", "已领过奖品..", "该物品已超过单日购买上限",
                                                     "商城购买人数太拥挤了，请等待"}));
}

TEST_F(ContestTest, RoleValueRowsSetTheirValuesAndAnswerTheServer) {
  Tqe_ControlPanelState panel;
  Tqe_CommandBarState bar;
  qe_ControlPanelState = &panel;
  qe_CommandBarState = &bar;
  InstallContestServices(true);
  // 24: the fifty 9-byte art entries replace the list whole; one byte short changes nothing.
  std::string arts;
  for (int i = 0; i < 50; ++i) arts += B({static_cast<uint8_t>(i)}) + W(static_cast<uint16_t>(100 + i)) + L(7) + W(static_cast<uint16_t>(4000 + i));
  Activity(B({24}) + arts.substr(0, 449));
  EXPECT_EQ(role->skills[49].skillId, 0);
  Activity(B({24}) + arts);
  EXPECT_EQ(role->skills[0].level, 100);
  EXPECT_EQ(role->skills[49].skillId, 4049);
  EXPECT_EQ(role->skills[49].value, 7);
  EXPECT_EQ(role->skills[49].flagByte, 49);
  Activity(B({25}) + W(321));
  EXPECT_EQ(role->FightCarryValue, 321);
  // 71: 1 locks the bag's drops, 2 unlocks, other values leave the lock.
  const std::vector<std::pair<uint8_t, bool>> locks = {{1, true}, {3, true}, {2, false}, {0, false}};
  for (const auto& [v, locked] : locks) {
    Activity(B({71, v}));
    EXPECT_EQ(RoleHooks().dropLocked(), locked) << int(v);
  }
  // 121: the experience's high part counts 2,000,000,000 each.
  role->combatExperience = 5;
  Activity(B({121, 2}));
  EXPECT_EQ(role->GetCombatExperience64(), 4000000005LL);
  // 93: the guardian pairs reach the fight's set-up.
  std::string pairs;
  for (uint32_t i = 1; i <= 10; ++i) pairs += L(1000 + i) + L(50 * i);
  Activity(B({93}) + pairs);
  const auto fightPairs = qe_FightServices.OwnerValues();
  EXPECT_EQ(fightPairs[0], (std::pair<int32_t, int32_t>{1001, 50}));
  EXPECT_EQ(fightPairs[9], (std::pair<int32_t, int32_t>{1010, 500}));
  // 82: 1 marks the merchant item in use only from age 1200; 2 answers; others clear it.
  session.RoleAge = 1199;
  Activity(B({82, 1}));
  EXPECT_EQ(role->MerchantItemActive, 0);
  session.RoleAge = 1200;
  Activity(B({82, 1}));
  EXPECT_EQ(role->MerchantItemActive, 1);
  Activity(B({82, 9}));
  EXPECT_EQ(role->MerchantItemActive, 0);
  hooks.sent.clear();
  Activity(B({82, 2}));
  Activity(B({28}));
  EXPECT_EQ(hooks.sent, (std::vector<std::string>{B({0x1F}) + L(kTimedItemAnswer), B({0x26}) + kContestTeamName}));
  InstallContestServices(false);
  EXPECT_FALSE(RoleHooks().dropLocked);
  qe_ControlPanelState = nullptr;
  qe_CommandBarState = nullptr;
}

TEST_F(ContestTest, OverheadMarksGoToKnownPlayersOnly) {
  players.Ensure(7001);
  players.Ensure(7002);
  Activity(B({109}) + W(0) + L(7001) + B({4}) + L(9999) + B({5}) + L(7002) + B({6}) + L(7001));
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(7001))->OverheadMark, 4);
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(7002))->OverheadMark, 6);
  Activity(B({110}) + L(7002) + B({7}));
  Activity(B({110}) + L(7001));  // short: nothing
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(7002))->OverheadMark, 7);
  EXPECT_EQ(players.GetPlayer(players.IndexOfId(7001))->OverheadMark, 4);
}

TEST_F(ContestTest, TheDeletionTimeShowsItsPageAndTheCancelLineAsksTheServer) {
  Tqe_CommandBarState bar;
  qe_CommandBarState = &bar;
  TVor_Form list;
  TVor_Form* kept = Vor_Form;
  Vor_Form = &list;
  plat::ByteWriter zero;
  zero.F64(0);
  Activity(B({123}) + zero.Take());
  EXPECT_FALSE(list.IsOpen);
  const double when = plat::ToOleDate(plat::LocalDateTime{2026, 3, 7, 10, 20, 30});
  plat::ByteWriter time;
  time.F64(when);
  Activity(B({123}) + time.Take());
  EXPECT_EQ(bar.RoleDeletionTime, when);
  ASSERT_TRUE(list.IsOpen);
  EXPECT_EQ(list.Title, "您的角色将于下列时间被删除");
  EXPECT_EQ(list.Subtitle, "2026/3/7");
  ASSERT_EQ(list.Lines.size(), 6u);
  hooks.sent.clear();
  list.OnChoose(3);
  EXPECT_TRUE(hooks.sent.empty());
  list.OnChoose(4);
  EXPECT_EQ(hooks.sent, std::vector<std::string>{B({'1', 0xC3})});
  list.Close();
  Vor_Form = kept;
  qe_CommandBarState = nullptr;
}

TEST_F(ContestTest, TimedIconsFillThreeSlotsAndNameTheOwnLights) {
  LightEffectNames() = {{7, "金光"}};
  Tqe_Man* other = men.GetMan(men.AddMan(2002));
  const auto pair = [](uint16_t code, uint32_t ms) { return W(code) + L(ms); };
  Activity(B({130, 1}) + L(2002) + pair(5, 1000) + pair(0, 1000) + pair(6, 1000) + pair(8, 1000));
  EXPECT_EQ(other->IconSlots[0]->Kind, 5);
  EXPECT_EQ(other->IconSlots[1]->Kind, 6);
  EXPECT_EQ(other->IconSlots[2]->Kind, 0) << "only three pairs are read";
  Activity(B({130, 2}) + L(2002) + pair(7, 1000));  // another man: no notice
  Activity(B({130, 4}) + L(2002) + pair(9, 1000));  // all three taken: nothing
  EXPECT_EQ(other->IconSlots[2]->Kind, 7);
  Activity(B({130, 2}) + L(static_cast<uint32_t>(men.MyRole->Id)) + pair(7, 1000));
  Activity(B({130, 3}) + L(static_cast<uint32_t>(men.MyRole->Id)) + W(7));
  Activity(B({130, 3}) + L(static_cast<uint32_t>(men.MyRole->Id)) + W(7));  // nothing left to remove
  Activity(B({130, 2}) + L(4242) + pair(7, 1000));                         // unknown man
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"恭喜你！获得光影[金光]", "你已删除光影[金光]"}));
  EXPECT_EQ(men.MyRole->IconSlots[0]->Kind, 0);
  LightEffectNames().clear();
}

TEST_F(ContestTest, FightStateRowsFindTheirCombatantsAndChangeNothingWithoutAFight) {
  const int32_t own = men.MyRole->Id;
  const std::string started = B({79}) + L(static_cast<uint32_t>(own)) + B({3}) + W(11) + L(500) + W(22) +
                              L(4242) + B({1}) + W(0) + L(0) + W(0) + L(8001) + B({2}) + W(1) + L(2) + W(3) + "xy";
  Activity(started);  // no fight: nothing
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  ActiveFight = TRV_Fight::Create(block);
  TRV_Fight& f = *ActiveFight;
  f.PlayerCount = 2;
  f.NpcCount = 3;
  f.Players[0].InUse = 1;
  f.Players[0].Id = own;
  f.Players[1].InUse = 1;
  f.Players[1].Id = 8001;
  for (int i = 0; i < 3; ++i) {
    f.Npcs[i].InUse = i != 0;  // the first record is not in use
    f.Npcs[i].Code = 44010;
  }
  f.Npcs[2].Code = 44011;
  Activity(started);
  const Human& me = f.Players[0];
  EXPECT_EQ(me.EffectFlags[3], 1);
  EXPECT_EQ(f.OwnEffects[3], 1);
  EXPECT_EQ(me.EffectValueA, 11);
  EXPECT_EQ(me.EffectCounter, 500);
  EXPECT_EQ(me.EffectValueB, 22);
  EXPECT_EQ(f.Players[1].EffectFlags[2], 1) << "an unknown player is skipped, later entries apply";
  EXPECT_EQ(f.Players[1].EffectCounter, 0) << "values only for effects 3 and 4";
  EXPECT_EQ(f.OwnEffects[2], 0);
  EXPECT_TRUE(OwnWeaponEffectOn());
  // 81 by code: a fall keeps its drop for the screen, a rise only sets the counter.
  f.Npcs[1].EffectCounter = 100;
  f.Npcs[1].CounterShown = 1;
  Activity(B({81}) + L(44010) + L(60));
  EXPECT_EQ(f.Npcs[1].CounterDrop, 40);
  EXPECT_EQ(f.Npcs[1].CounterShown, 0);
  f.Npcs[1].CounterShown = 1;
  Activity(B({81}) + L(44010) + L(90));
  EXPECT_EQ(f.Npcs[1].EffectCounter, 90);
  EXPECT_EQ(f.Npcs[1].CounterDrop, 40);
  EXPECT_EQ(f.Npcs[1].CounterShown, 1);
  EXPECT_EQ(f.Npcs[0].EffectCounter, 0) << "records not in use are skipped";
  // 84: code 1 equal to code 2 gives the first combatant both.
  Activity(B({84}) + L(44010) + L(44010) + L(77));
  EXPECT_EQ(f.Npcs[1].Marked, 1);
  EXPECT_EQ(f.Npcs[1].MarkValue, 77);
  EXPECT_EQ(f.Npcs[2].Marked, 0);
  // 87 by code; 85 ends effects (mode 1 the own flag, mode 2 the values); an effect beyond the table is ignored.
  Activity(B({87}) + L(44011) + B({9}) + L(1) + B({4}));
  EXPECT_EQ(f.Npcs[2].StateByte, 9);
  Activity(B({85}) + L(static_cast<uint32_t>(own)) + B({3, 1}) + L(8001) + B({2, 2}) + L(8001) + B({200, 1}));
  EXPECT_EQ(me.EffectFlags[3], 0);
  EXPECT_EQ(f.OwnEffects[3], 0);
  EXPECT_EQ(me.EffectCounter, 500) << "mode 1 keeps the values";
  EXPECT_EQ(f.Players[1].EffectFlags[2], 0);
  EXPECT_FALSE(OwnWeaponEffectOn());
  TRV_Fight::Destroy(ActiveFight);
  ActiveFight = nullptr;
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
  EXPECT_FALSE(OwnWeaponEffectOn());
}

// The own attribute weapons belong to the character: after the game ends the next character's weapons take the
// own slots (the first character's two would otherwise hold both and drop the new ones).
TEST_F(ContestTest, TheNextCharactersWeaponsTakeTheOwnSlotsAfterTheGameEnds) {
  ResetAttributeWeapons();
  const uint32_t own = static_cast<uint32_t>(men.MyRole->Id);
  Activity(B({74}) + Weapon24(11001, own, 1, 1));
  Activity(B({74}) + Weapon24(11002, own, 1, 1));
  ASSERT_EQ(AttributeWeapons()[2].ItemCode(), 11002);
  FreeContestWindows();  // the game ends; the next character enters
  Activity(B({74}) + Weapon24(12001, own, 1, 1));
  EXPECT_EQ(AttributeWeapons()[1].ItemCode(), 12001);
  EXPECT_EQ(AttributeWeapons()[2].ItemCode(), 0);
  ResetAttributeWeapons();
}

TEST_F(ContestTest, TheWeaponInHandTakesItsValuesInBothTables) {
  ResetAttributeWeapons();
  Tqe_MartialRecords records;
  qe_MartialRecords = &records;
  Activity(B({77}) + W(5) + W(6) + B({1}));  // no weapon in hand: the empty slots stay empty
  EXPECT_EQ(AttributeWeapons()[1].Bytes[13], 0);
  const uint32_t own = static_cast<uint32_t>(men.MyRole->Id);
  Activity(B({74}) + Weapon24(11001, own, 1, 1));
  Activity(B({105}) + Weapon25(11001, own, 11001, 1, 1));
  role->FightWeaponWord = 11001;
  Activity(B({77}) + W(0x0102) + W(0x0304) + B({9}));
  Activity(B({107}) + W(44) + W(55) + B({3}));
  const auto& r = AttributeWeapons()[1].Bytes;
  EXPECT_EQ(r[13], 9);
  EXPECT_EQ(r[14] | r[15] << 8, 0x0304);
  EXPECT_EQ(r[18] | r[19] << 8, 0x0102);
  EXPECT_EQ(records.WeaponAttributes[1].ValueA, 44);
  EXPECT_EQ(records.WeaponAttributes[1].Durability, 55);
  EXPECT_EQ(records.WeaponAttributes[1].State, 3);
  role->FightWeaponWord = 0;
  qe_MartialRecords = nullptr;
  ResetAttributeWeapons();
}

}  // namespace
