#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "features/assist/ZQW_LockForm.h"
#include "windows/charwin/qe_effectmanager.h"
#include "foundation/CommonOperator.h"
#include "core/DGL_DirtyWord.h"
#include "foundation/qe_file.h"
#include "core/qe_dispatch.h"
#include "fight/RV_Fight.h"
#include "core/qe_stageflags.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "net/qe_prize.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "app/qe_forms.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_noticetext.h"
#include "app/qe_shellhooks.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_shellmsg.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_world.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class ShellMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellMsgHooks();
    testkit::EnterTestGameStage(stage_, 0, std::string());
    qe_MessageForm = new Tqe_MessageForm();
    ASSERT_NE(qe_NoteForm, nullptr);
    ASSERT_NE(qe_Role, nullptr);
  }
  void TearDown() override {
    delete qe_MessageForm;
    qe_MessageForm = nullptr;
    delete qe_LockForm;
    qe_LockForm = nullptr;
    delete qe_VorTenBoard;
    qe_VorTenBoard = nullptr;
    testkit::LeaveTestGameStage(stage_);
    ResetShellMsgHooks();
  }
  void Send(uint8_t kind, const std::string& body) { stage_->Dispatch(kind, body); }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : qe_NoteForm->Notices) out.push_back(n.Text);
    return out;
  }
  std::string Box() const { return qe_MessageForm->Caption; }

  testkit::TestDataRoot dir_;
  testkit::TestClock clock_;
  testkit::TestGameSet gameSet_;
  testkit::FakeSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

// ---- kind 20 ----

TEST_F(ShellMessageTest, KillAndDeathAnnouncementsReachEachNoteListAlone) {
  std::vector<std::pair<std::string, int>> pane;
  ShellMsgHooks().addSecondPaneLine = [&](const std::string& t, int k) { pane.emplace_back(t, k); };
  struct Case {
    std::string text;
    size_t deaths, kills;
  } cases[] = {
      {"张三将你杀死", 1, 0},
      {"你杀死了李四", 0, 1},
      {"你杀死自己将你杀死", 1, 1},
      {"平安无事", 0, 0},
  };
  for (const auto& c : cases) {
    qe_GameSet->DeathNotes.clear();
    qe_GameSet->KillNotes.clear();
    Send(20, Bytes({2}) + c.text);
    EXPECT_EQ(qe_GameSet->DeathNotes.size(), c.deaths) << c.text;
    EXPECT_EQ(qe_GameSet->KillNotes.size(), c.kills) << c.text;
    for (const auto* list : {&qe_GameSet->DeathNotes, &qe_GameSet->KillNotes})
      for (const auto& line : *list) EXPECT_TRUE(line.ends_with(":" + c.text)) << line;
    ASSERT_FALSE(pane.empty());
    EXPECT_EQ(pane.back(), std::make_pair(c.text, 21));
  }
  Send(20, Bytes({9}) + "x");  // types 5..12 go to the second pane as kinds 21..28
  EXPECT_EQ(pane.back().second, 25);
}

TEST_F(ShellMessageTest, TimeAndSavingAnnouncementsOnChannelTwelve) {
  int pathStops = 0;
  ShellMsgHooks().stopOwnPath = [&] { ++pathStops; };
  InstallShellInputHooks(true);
  Send(20, Bytes({3}) + "目前伺服器的时间为2026/12/13 10:00");
  EXPECT_EQ(stage_->ServerTimeText, "2026/12/13 10:00");
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 12);
  EXPECT_EQ(InputHooks().LastServerTimeText(), "2026/12/13 10:00");
  Send(20, Bytes({3}) + "目前伺服器的时间为26/12/13");  // the "/" is not at byte 22: nothing kept
  EXPECT_EQ(stage_->ServerTimeText, "2026/12/13 10:00");

  Send(20, Bytes({3}) + "系统存档中....请稍待...");
  EXPECT_EQ(stage_->ServerSaving, 1);
  EXPECT_TRUE(InputHooks().ServerSaving());
  EXPECT_EQ(pathStops, 1);
  Send(20, Bytes({3}) + "系统存档结束");
  EXPECT_EQ(stage_->ServerSaving, 0);
  EXPECT_FALSE(InputHooks().ServerSaving());
  stage_->Stage = 1;
  Send(20, Bytes({3}) + "系统存档中");
  EXPECT_EQ(stage_->ServerSaving, 1);
  EXPECT_EQ(pathStops, 1);  // outside the game stage the own path stays

  InstallShellInputHooks(false);
  Send(20, Bytes({1}) + "公告");
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 10);
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Sender, -1);
}

TEST_F(ShellMessageTest, AgeStepAnnouncementStopsAtItsFirstMissingField) {
  std::vector<uint32_t> steps;
  ShellMsgHooks().agePerishables = [&](uint32_t s) { steps.push_back(s); };
  Send(20, Bytes({4, 1, 0, 0, 0, 7, 0}));  // the age step is cut short
  EXPECT_TRUE(steps.empty());
  Send(20, Bytes({4, 1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0}));
  EXPECT_EQ(steps, std::vector<uint32_t>{7});
  // The daily-login calendar: only with the feature entry 5 above 0 and flag 10 clear.
  int calendars = 0;
  ShellMsgHooks().showDailyLogin = [&] { ++calendars; };
  const std::string ageing = Bytes({4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  Send(20, ageing);
  EXPECT_EQ(calendars, 0);
  stage_->StageEntries[2] = {5, 1};
  Send(20, ageing);
  EXPECT_EQ(calendars, 1);
  SetStageFlag(*stage_, 10, true);
  EXPECT_TRUE(HasStageFlag(*stage_, 10));
  EXPECT_FALSE(HasStageFlag(*stage_, 11));
  Send(20, ageing);
  EXPECT_EQ(calendars, 1);
}

TEST_F(ShellMessageTest, TalkTextKeepsItsFirst250Characters) {
  std::string text;
  for (int i = 0; i < 130; ++i) text += "话a";
  Send(94, text);
  ASSERT_NE(qe_TalkForm, nullptr);
  EXPECT_EQ(qe_TalkForm->Question.size(), 125u * 3u);  // 250 characters: 125 double-byte, 125 single
}

// ---- kind 137 ----

TEST_F(ShellMessageTest, EchoRequestAnswersTheCounterThatAdvancesEveryFiveSeconds) {
  hooks_.sent.clear();
  Send(137, Bytes({2}));
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], Bytes({0x1A, 0, 0, 0, 0}));
  Send(137, Bytes({1, 100, 0, 0, 0}));
  CurrentTimeMs += 12400;
  stage_->Tick();
  EXPECT_EQ(stage_->ServerCounter, 102u);
  CurrentTimeMs += 2600;  // 15,000 ms after the start
  stage_->AdvanceServerCounter();
  EXPECT_EQ(stage_->ServerCounter, 103u);
}

// ---- kind 93 ----

TEST_F(ShellMessageTest, TableNoticesByNumber) {
  Send(93, Bytes({5, 9, 0, 0}));
  ASSERT_EQ(NoticeTexts().size(), 1u);
  EXPECT_EQ(NoticeTexts()[0], "气息窒碍,武功无法提昇,应停止修练,否有走火入魔之虑");
  for (int index : {15, 101, 312, 313, 65535}) Send(93, Bytes({5, index & 0xFF, index >> 8, 0}));
  EXPECT_EQ(NoticeTexts().size(), 1u);
  Send(93, Bytes({5, 21, 0, 0}));
  ASSERT_EQ(NoticeTexts().size(), 2u);
  EXPECT_EQ(NoticeTexts()[1], "");
  // Index 20 with an item code above 65,535 is an unknown item: an empty notice.
  Send(93, Bytes({5, 20, 0, 1, 0x01, 0x00, 0x01, 0x00, 0, 0}));
  ASSERT_EQ(NoticeTexts().size(), 3u);
  EXPECT_EQ(NoticeTexts()[2], "");
}

TEST_F(ShellMessageTest, ServerListsAnswersMarkTheRole) {
  // The prize list (family 1) and then the mall catalogue (family 2): each marks its list received.
  Send(93, Bytes({9, 1, 1, 0, 0x34, 0x12, 5, 0}));
  EXPECT_EQ(qe_Role->syncInfo[1], 1);
  EXPECT_EQ(qe_Role->syncInfo[0], 0);
  Send(93, Bytes({9, 2, 0}));
  EXPECT_EQ(qe_Role->syncInfo[0], 1);
  ExchangePrizes.clear();
  MallBrackets.clear();
}

TEST_F(ShellMessageTest, NoticeCountsAreClampedByTheBytesLeft) {
  // 200 parameters announced, two present: both read, nothing else, at most five kept.
  std::string body = Bytes({5, 1, 0, 200});
  for (int i = 0; i < 2; ++i) body += Bytes({i + 1, 0, 0, 0, 1, 0, 'a'});
  Send(93, body);
  EXPECT_EQ(NoticeParams[0].Value, 1u);
  EXPECT_EQ(NoticeParams[1].Text, "a");
  EXPECT_EQ(NoticeParams[2].Value, 0u);
  // Seven parameters: all read, the first five kept.
  body = Bytes({5, 1, 0, 7});
  for (int i = 0; i < 7; ++i) body += Bytes({i + 1, 0, 0, 0, 0, 0});
  Send(93, body);
  EXPECT_EQ(NoticeParams[4].Value, 5u);
  // Effect records: 250 announced, one present.
  hooks_.sent.clear();
  std::string effects = Bytes({2, 2, 1, 250});
  effects += Bytes({5, 0, 0, 0, 0}) + std::string(8, '\0') + std::string(12, '\0');
  const size_t before = NoticeTexts().size();
  Send(93, effects);
  EXPECT_EQ(NoticeTexts().size(), before + 1);
  EXPECT_EQ(NoticeTexts().back(), "效果添加成功");  // no effect table: an unknown effect
  // Ranking slots outside the role's table are skipped.
  Send(93, Bytes({8, 2, 3, 1, 40, 0, 0, 0, 2, 0, 'a', 'b', 200, 9, 0, 0, 0, 0, 0, 7, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(qe_Role->PlayerRanking[1].Name, "ab");
  EXPECT_EQ(qe_Role->PlayerRanking[1].Score, 40);
  EXPECT_EQ(qe_Role->PlayerRanking[7].Score, 5);
}

TEST_F(ShellMessageTest, SystemNoticeSubCodesAndTheirTexts) {
  TEffectTBManager table;
  EffectRecord shield;
  shield.Id = 5;
  shield.SetName("护体");
  const std::string shown = "防御提升";
  shield.NameArea[322] = static_cast<uint8_t>(shown.size());
  std::copy(shown.begin(), shown.end(), shield.NameArea.begin() + 323);
  table.Records.push_back(shield);
  table.Count = 1;
  TEffectManager effects;
  EffectTBManager = &table;
  EffectManager = &effects;
  ShellMsgHooks().skillName = [](uint32_t id) { return id == 3 ? std::string("太极拳") : std::string(); };
  const std::string none = "(none)";
  struct Case {
    std::string body, notice;
  } cases[] = {
      {Bytes({1, 2}), "还未到刷新时间"},
      {Bytes({2, 1, 2, 0, 0, 0, 0}), "条件不足,无法添加效果"},
      {Bytes({2, 1, 4, 5, 0, 0, 0}), "护体效果内无法使用"},
      {Bytes({2, 1, 4, 6, 0, 0, 0}), "效果内无法使用"},
      {Bytes({2, 2, 1, 1, 5, 0, 0, 0, 0}) + std::string(8, '\0') + std::string(12, '\0'), "防御提升"},
      {Bytes({2, 2, 1, 1, 5, 0, 0, 0, 2, 0x60, 0xEA, 0, 0, 0, 0, 0, 0}) + std::string(12, '\0'), none},  // show 2
      {Bytes({2, 2, 1, 1, 5, 0, 0, 0, 0, 0x60, 0xEA, 0, 0, 0, 0, 0, 0}) + std::string(12, '\0'),
       "防御提升,剩余时间为1分"},
      {Bytes({2, 2, 3, 2, 0, 0, 0, 0, 5, 0, 0, 0}), "护体效果到达使用时间"},
      {Bytes({2, 3, 27, 0, 0, 0, 0, 0, 3, 0, 0, 0}), "上线时间不足，需要3小时"},
      {Bytes({2, 3, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "上线时间过高"},
      {Bytes({2, 3, 0xFF, 0, 5, 0, 0, 0, 0, 0, 0, 0}), "[护体]已使用"},
      {Bytes({2, 3, 0xFE, 0, 9, 0, 0, 0, 0, 0, 0, 0}), "无法使用"},
      {Bytes({2, 3, 0x81, 0, 5, 0, 0, 0, 0, 0, 0, 0}), "护体效果添加失败"},
      {Bytes({3, 2, 3}), "战斗中，不能移动"},
      {Bytes({3, 2, 7}), none},
      {Bytes({4, 2, 1}), "领取每日奖励失败"},
      {Bytes({6, 3, 0, 0, 0, 20, 0, 0, 0}), "武功<太极拳>获得熟练度20"},
      {Bytes({6, 4, 0, 0, 0, 20, 0, 0, 0}), none},
      {Bytes({7, 4, 1, 0}), none},
      {Bytes({10, 1, 9, 0, 0, 0, 0}), none},  // an inviter not in the player list
      {Bytes({99}), none},
  };
  for (const auto& c : cases) {
    qe_NoteForm->Notices.clear();
    Send(93, c.body);
    if (c.notice == none) {
      EXPECT_TRUE(qe_NoteForm->Notices.empty()) << ::testing::PrintToString(c.body);
    } else {
      ASSERT_EQ(qe_NoteForm->Notices.size(), 1u) << ::testing::PrintToString(c.body);
      EXPECT_EQ(qe_NoteForm->Notices[0].Text, c.notice);
    }
  }
  EXPECT_EQ(effects.FindById(5), nullptr);  // every effect added above has ended or was renewed and removed
  Send(93, Bytes({2, 4, 0x0F, 0, 0, 0x80}));
  EXPECT_EQ(static_cast<uint32_t>(qe_Role->EffectStateFlags), 0x8000000Fu);
  EffectTBManager = nullptr;
  EffectManager = nullptr;
}

// A timed effect the server lists keeps the time it gave, counted from the list's arrival.
TEST_F(ShellMessageTest, ATimedEffectKeepsTheTimeTheServerGave) {
  TEffectManager effects;
  EffectManager = &effects;
  Send(93, Bytes({2, 2, 1, 1, 9, 0, 0, 0, 0, 0x60, 0xEA, 0, 0, 0, 0, 0, 0}) + std::string(12, '\0'));
  ASSERT_NE(effects.FindById(9), nullptr);
  EXPECT_EQ(effects.FindById(9)->GetRemainingMs(), 60000);
  EffectManager = nullptr;
}

TEST_F(ShellMessageTest, MonthFeeQuestionDiscQuestionAndTrainees) {
  qe_OKCancelForm = new Tqe_OKCancelForm();
  Send(157, Bytes({1}));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "点数确定要转成月费吗？");
  hooks_.sent.clear();
  qe_OKCancelForm->Confirm();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], Bytes({0x7F, 2}));
  delete qe_OKCancelForm;
  qe_OKCancelForm = nullptr;
  Send(157, Bytes({3}));
  EXPECT_EQ(qe_Role->keepSustenanceFull, 1);
  Send(157, Bytes({4}));
  EXPECT_EQ(qe_Role->keepSustenanceFull, 0);
  Send(157, Bytes({2}));
  EXPECT_EQ(Box(), "剩余点数不足以转成月费");

  Send(148, Bytes({9, 0, 0, 0, 0}));  // ask byte 0: the number only
  EXPECT_EQ(stage_->DiscRequestNumber, 9u);
  EXPECT_EQ(stage_->ReferrerQuestionValue, 9u);

  ShellMsgHooks().playerName = [](int32_t id, std::string& name) {
    name = "小明";
    return id == 4;
  };
  Send(185, Bytes({47, 4, 0, 0, 0, 1}));
  EXPECT_EQ(NoticeTexts().back(), "开除小明成功");
  Send(185, Bytes({47, 5, 0, 0, 0, 3}));
  EXPECT_EQ(NoticeTexts().back(), "不是见习生");
  std::vector<int> lists;
  ShellMsgHooks().fillListForm = [&](int family, int kind, const std::string&) { lists.push_back(family * 1000 + kind); };
  for (int pending : {111, 112, 0}) {
    qe_CommandForm->PendingRequest = pending;
    Send(185, Bytes({46, 1}));
  }
  EXPECT_EQ(lists, (std::vector<int>{185046, 185047}));
}

TEST_F(ShellMessageTest, DuelInvitationFromAKnownPlayer) {
  qe_VorOKCancelForm = new TVor_OKCancelForm();
  ShellMsgHooks().playerName = [](int32_t id, std::string& name) {
    name = "阿飞";
    return id == 8;
  };
  std::vector<std::pair<bool, int>> answers;
  ShellMsgHooks().answerDuelInvite = [&](bool ok, int32_t id) { answers.emplace_back(ok, id); };
  qe_CommandForm->PendingDuel = 3;
  qe_ManManager->OwnMan().SetBodyKind(12);  // a look that cannot duel: no question
  Send(93, Bytes({10, 1, 8, 0, 0, 0, 0}));
  EXPECT_EQ(qe_CommandForm->PendingDuel, 0);
  EXPECT_EQ(stage_->DuelRequestPending, 0);
  qe_ManManager->OwnMan().SetBodyKind(1);
  Send(93, Bytes({10, 1, 8, 0, 0, 0, 0}));
  EXPECT_EQ(stage_->DuelRequestPending, 1);
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "阿飞邀请你单人切磋，需扣除一张比武帖");
  EXPECT_EQ(qe_VorOKCancelForm->SecondsTotal, 60);
  qe_VorOKCancelForm->Confirm();
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 8}}));
  delete qe_VorOKCancelForm;
  qe_VorOKCancelForm = nullptr;
}

TEST_F(ShellMessageTest, CardTopUpResultsGoToTheMessageBox) {
  Send(93, Bytes({12, 0, 0xF4, 0x01, 0, 0, 2, 0, 'A', '1'}));
  EXPECT_EQ(Box(), "卡片<A1>充值完成！共充值了500点");
  Send(146, Bytes({3}));  // missing points and card read as 0 and empty
  EXPECT_EQ(Box(), "卡已使用过");
  qe_MessageForm->Caption.clear();
  Send(146, Bytes({9, 0, 0, 0, 0}));
  EXPECT_EQ(Box(), "");
  // A running batch records the result instead.
  TForm4 batch;
  batch.SetState(2);
  Form4 = &batch;
  Send(146, Bytes({0, 10, 0, 0, 0, 2, 0, 'B', '2'}));
  Form4 = nullptr;
  EXPECT_EQ(Box(), "");
  EXPECT_EQ(batch.State, 1);
  EXPECT_NE(batch.Memo2->Lines.front(), "");
  // In the login stage kind 146 is ignored.
  stage_->Stage = 1;
  Send(146, Bytes({2}));
  EXPECT_EQ(Box(), "");
}

// ---- kind 26 ----

TEST_F(ShellMessageTest, WeddingFeeAndExpiredLotteryTickets) {
  struct Case {
    uint32_t money, left;
  } cases[] = {{150, 0}, {200, 0}, {201, 1}};
  for (const auto& c : cases) {
    qe_Role->money = c.money;
    Send(26, Bytes({79}));
    EXPECT_EQ(qe_Role->money, c.left) << c.money;
  }
  EXPECT_EQ(NoticeTexts().back(), "进入结婚礼堂缴交礼金200元");

  auto& list = qe_Role->bag[2];
  const std::pair<int16_t, uint8_t> entries[] = {{40322, 0}, {40322, 20}, {123, 0}, {40322, 0}};
  for (size_t i = 0; i < 4; ++i) list[i] = {entries[i].first, static_cast<int16_t>(i == 3 ? 2 : 1), 0, 1, entries[i].second};
  qe_Role->listLength[2] = qe_Role->listCount[2] = qe_Role->bagTotal = 4;
  Send(26, Bytes({58}));
  EXPECT_EQ(list[0].Code(), 0);
  EXPECT_EQ(list[1].Code(), 40322);  // on the shortcut bar: kept
  EXPECT_EQ(list[2].Code(), 123);
  EXPECT_EQ(list[3].Code(), 0);
}

TEST_F(ShellMessageTest, ServiceTextsAndIgnoredCodes) {
  Send(26, Bytes({3}) + "张三");
  EXPECT_EQ(NoticeTexts().back(), "信件已成功寄给：张三");
  Send(26, Bytes({100}));
  EXPECT_EQ(NoticeTexts().back(), "");  // a text code with an empty text
  const size_t n = NoticeTexts().size();
  for (int code : {0, 1, 2, 6, 13, 30, 45, 81, 99, 107, 255}) Send(26, Bytes({code}));
  EXPECT_EQ(NoticeTexts().size(), n);
  int escorts = 0;
  ShellMsgHooks().closeEscort = [&] { return ++escorts, true; };
  Send(26, Bytes({12}));
  EXPECT_EQ(escorts, 1);
  Send(26, Bytes({102}) + "广播");
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 10);
}

// ---- kind 185 ----

TEST_F(ShellMessageTest, PoisonResistanceTextsAndTheirNotices) {
  Send(185, Bytes({45, 3, 1}));
  EXPECT_EQ(qe_InfoForm->ItemPoisonText, "抗3等级物品毒");
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"抗物品毒药效状态"});
  Send(185, Bytes({45, 3, 1}));  // already set: no second notice
  EXPECT_EQ(NoticeTexts().size(), 1u);
  Send(185, Bytes({45, 0, 1}));
  EXPECT_EQ(qe_InfoForm->OrdinaryPoisonText, "抗一般毒");
  Send(185, Bytes({45, 3, 2}));
  EXPECT_EQ(qe_InfoForm->ItemPoisonText, "");
  EXPECT_EQ(NoticeTexts().back(), "抗物品毒药效结束");
}

TEST_F(ShellMessageTest, Family185RoutesBySubCode) {
  std::vector<std::string> carts, specials, table;
  ShellMsgHooks().cartMessage = [&](const std::string& b) { carts.push_back(b); };
  ShellMsgHooks().setSpecialObject = [&](uint8_t s, const std::string& r) { specials.push_back(std::to_string(s) + r); };
  RegisterFamily185Handler(20, [&](uint8_t s, const std::string& r) { table.push_back(std::to_string(s) + r); });
  RegisterFamily185Handler(48, [&](uint8_t s, const std::string& r) { table.push_back(std::to_string(s) + r); });
  Send(185, Bytes({5, 'x'}));
  Send(185, Bytes({20, 'y'}));
  Send(185, Bytes({21, 'n'}));  // no entry: ignored
  Send(185, Bytes({41, 'z'}));
  Send(185, Bytes({48, 'w'}));
  Send(185, Bytes({49, 'v'}));
  ClearFamily185Handlers();
  EXPECT_EQ(carts, std::vector<std::string>{Bytes({5, 'x'})});
  EXPECT_EQ(table, (std::vector<std::string>{"20y", "48w"}));
  EXPECT_EQ(specials, std::vector<std::string>{"41z"});
}

// ---- bounded lists ----

TEST_F(ShellMessageTest, TenBoardRowsMarkersLockListAndOrgWarPlaces) {
  Send(57, Bytes({1, 2, 'a', 'b', 5, 0, 0, 0, 0, 0, 0, 0, 1, 'c', 6, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_NE(qe_VorTenBoard, nullptr);
  EXPECT_EQ(qe_VorTenBoard->Names[0], "ab");
  EXPECT_EQ(qe_VorTenBoard->Values[1], 6);
  EXPECT_EQ(qe_VorTenBoard->Names[2], "");  // the third row's name is empty
  for (size_t i = 3; i < 10; ++i) EXPECT_EQ(qe_VorTenBoard->Values[i], 0);
  Send(57, Bytes({2, 1, 'z'}));  // a board is open: dropped
  EXPECT_EQ(qe_VorTenBoard->Names[0], "ab");
  delete qe_VorTenBoard;
  qe_VorTenBoard = nullptr;
  Send(57, Bytes({1, 1, 'q', 3, 0, 5, 'c'}));  // the first value is cut short: the name stays, the board shows
  ASSERT_NE(qe_VorTenBoard, nullptr);
  EXPECT_EQ(qe_VorTenBoard->Names[0], "q");
  EXPECT_EQ(qe_VorTenBoard->Values[0], 0);
  EXPECT_EQ(qe_VorTenBoard->Names[1], "");

  std::string markers;
  for (int i = 0; i < 12; ++i) markers += Bytes({i, 0, 1, 0, 2, 0});
  Send(149, markers + "x");
  EXPECT_EQ(qe_DornMapForm->MemberCount, 10);
  EXPECT_EQ(qe_DornMapForm->MemberMarks[9].Map, 9);

  const std::string locks = Bytes({7, 0, 0, 0, 13, 9, 0, 8, 0, 0, 0, 1, 1, 0, 0xFF});
  Send(156, locks);
  EXPECT_EQ(qe_LockForm, nullptr);  // not a game master: not shown
  qe_Role->GameMasterFlag = 1;
  Send(156, locks);
  ASSERT_NE(qe_LockForm, nullptr);
  EXPECT_EQ(qe_LockForm->LineCount, 2);
  EXPECT_EQ(qe_LockForm->Lines[0], "7       9");
  EXPECT_EQ(qe_LockForm->Lines[1], "8    没有login   1");

  // Sub-code 6 is the organisations' base table: the holders of the nine bases.
  ASSERT_NE(qe_OrgManager, nullptr);
  Tqe_OrgManager& orgs = *qe_OrgManager;
  std::string org = Bytes({6, 12});
  for (int i = 1; i <= 12; ++i) org += Bytes({i, 0});
  Send(157, org);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(orgs.baseTable[static_cast<size_t>(i)], i);
  EXPECT_EQ(orgs.baseTable[0], 0);
  Send(157, Bytes({6, 5, 7, 0, 2}));  // the body holds one id and a half
  EXPECT_EQ(orgs.baseTable[1], 7);
  EXPECT_EQ(orgs.baseTable[2], 2) << "places the body does not reach keep their values";
}

TEST_F(ShellMessageTest, DebugLengthAndFightForwards) {
  Send(255, "abcd");
  EXPECT_EQ(Box(), "4");
  // A fight in progress: it marks the arrival of each message it is given.
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* fight = TRV_Fight::Create(block);
  ActiveFight = fight;
  std::vector<int> kinds;
  for (int k : {198, 210, 251, 253, 252}) {
    fight->MessageArrived = 0;
    Send(static_cast<uint8_t>(k), "x");
    if (fight->MessageArrived) kinds.push_back(k);
  }
  ActiveFight = nullptr;
  TRV_Fight::Destroy(fight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
  EXPECT_EQ(kinds, (std::vector<int>{198, 210, 251, 253}));
}

// ---- helper methods ----

TEST_F(ShellMessageTest, ValidNamesAndTheDirtyWordServers) {
  DGL_DirtyWord words;
  words.AddWord("bad");
  qe_DirtyWord = &words;
  // Typed names are tested in their simplified form: in the simplified edition they are converted first.
  const std::string system = IsSimplifiedMode(false) ? GbToBig5("系统", true) : std::string("系统");
  EXPECT_FALSE(stage_->IsValidName(" " + system + " "));
  EXPECT_FALSE(stage_->IsValidName(system));
  EXPECT_FALSE(stage_->IsValidName(""));
  EXPECT_TRUE(stage_->IsValidName("hero"));
  struct Case {
    int32_t server;
    bool dirty;
  } cases[] = {{50, true}, {200, true}, {201, false}, {250, false}, {400, false}, {401, true}};
  for (const auto& c : cases) {
    qe_Role->stageValue = c.server;
    EXPECT_EQ(stage_->HasDirtyWord("a bad word"), c.dirty) << c.server;
    EXPECT_EQ(stage_->IsValidName("badboy"), !c.dirty) << c.server;
  }
  qe_DirtyWord = nullptr;
}

TEST_F(ShellMessageTest, WorkStateSaveIdleAndOwl) {
  stage_->SavedWorkState.Kind = 3;
  EXPECT_FALSE(stage_->SaveWorkState());
  EXPECT_EQ(stage_->SavedWorkState.Kind, 3);
  EXPECT_FALSE(stage_->CanResume());
  qe_Role->OwlOut = 1;
  ShellMsgHooks().readWorkState = [](TWorkStateView& v) { v.OwlValue = 7; };
  EXPECT_TRUE(stage_->SaveWorkState());
  EXPECT_EQ(stage_->SavedWorkState.Flags, 0x08);
  EXPECT_EQ(stage_->SavedWorkState.Kind, 3);
  EXPECT_EQ(stage_->SavedWorkState.OwlValue, 7);
  // A practising player with a book boy is saved as practice even while the role works automatically.
  qe_Role->OwlOut = 0;
  qe_Role->bookBoyFlag = 1;
  qe_Role->workState = 5;
  ShellMsgHooks().readWorkState = [](TWorkStateView& v) {
    v.PracticeWindow = v.Practising = v.OwnKnown = true;
    v.OwnStatus = 5;
  };
  EXPECT_TRUE(stage_->SaveWorkState());
  EXPECT_EQ(stage_->SavedWorkState.Kind, 1);
  EXPECT_EQ(stage_->SavedWorkState.PracticeAutoRefill, 1);
  EXPECT_EQ(stage_->SavedWorkState.Flags & 0x10, 0x10);
  stage_->SavedWorkState.WorkItemCode = 44;
  stage_->ClearWorkState();
  EXPECT_EQ(stage_->SavedWorkState.Kind, 0);
  EXPECT_EQ(stage_->SavedWorkState.Flags, 0);
  EXPECT_EQ(stage_->SavedWorkState.WorkItemCode, 44u);  // kept
}

TEST_F(ShellMessageTest, SafeRentPaysUpToTheMoney) {
  qe_Role->money = 300;
  hooks_.sent.clear();
  stage_->AnswerSafeRent(true, 300);
  stage_->AnswerSafeRent(true, -5);
  ASSERT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(hooks_.sent[0], Bytes({0x99, 0x28, 1}));
  stage_->AnswerSafeRent(true, 301);
  stage_->AnswerSafeRent(false, 1);
  EXPECT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(NoticeTexts().back(), "你的金钱不足 缴月租费失败");
}

TEST(NoticeTextTable, HoldsItsFixedEntries) {
  EXPECT_EQ(NoticeTextOf(1), "门派生死场马上开始，请玩家做好准备");
  EXPECT_EQ(NoticeTextOf(311), "已中化内状态，无法修炼内力");
  for (uint32_t i : {0u, 15u, 101u, 312u, 313u, 70000u}) EXPECT_EQ(NoticeTextOf(i), "") << i;
  for (uint32_t i : {246u, 254u}) EXPECT_FALSE(NoticeTextOf(i).empty()) << i;
}

}  // namespace
