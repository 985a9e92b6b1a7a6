// The martial-study feature: the six martial-art messages (stored values, notices, cursors, malformed
// bodies dropped with a warning line), the study rules and window, the practice window's checks and pace,
// and the internal-force menu's force rules.
#include <gtest/gtest.h>

#include "foundation/qe_npcdb.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/TVor_RecordWugon.h"
#include "features/martial_study/TVor_UseForce.h"
#include "features/martial_study/Tmef_LearnRestriction.h"
#include "features/martial_study/Tmef_WuGonTrain.h"
#include "features/martial_study/Tmef_WuGonTrainInfo.h"
#include "features/martial_study/qe_teaching.h"
#include "features/martial_study/qe_martial_study.h"
#include "foundation/qe_log.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/warning_log_capture.h"
#include "stage/qe_scene.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_itemusehooks.h"
#include "ui/qe_cursor.h"
#include "ui/qe_editor.h"
#include "ui/qe_scroll.h"
#include "ui/qe_vormemo.h"
#include "windows/charwin/qe_choices.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "windows/hud/qe_hud.h"

namespace {

using namespace martial_study;

std::string Body(const std::function<void(plat::ByteWriter&)>& fill) {
  plat::ByteWriter w;
  fill(w);
  return w.Take();
}

class MartialStudyTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    CurrentTimeMs = ElapsedMsSinceStart();  // the UI clock's time, which Advance moves
    CreateCursor();
    kf = std::make_unique<ZQW_KFManager>();
    KFManager = kf.get();
    ClearDispatchHandlers();
    RegisterMartialStudyFeature();
    men.MyRole->NowMap = 100;
  }
  void TearDown() override {
    if (qe_DrillWugon) qe_DrillWugon->Close();
    if (qe_UseForce) qe_UseForce->Close();
    if (qe_StudyWugon) qe_StudyWugon->Close(true);
    if (qe_WuGonTrain) qe_WuGonTrain->Close();
    if (qe_LearnRestriction) qe_LearnRestriction->Close();
    if (qe_RecordWugon) qe_RecordWugon->Close();
    if (qe_WuGonTrainInfo) qe_WuGonTrainInfo->Close();
    QueriedId = 0;
    Teaching() = {};
    LearnPending = 0;
    LearnTargetId = 0;
    ClearFamily185Handlers();
    ClearDispatchHandlers();
    ClearRegisteredWindows();
    KFManager = nullptr;
    DestroyCursor();
    RoleFixture::TearDown();
  }
  bool Noticed(const std::string& text) const {
    for (const auto& [t, c] : notices)
      if (t == text) return true;
    return false;
  }
  void Learn(uint16_t art, uint16_t level, int32_t value = 0) {
    for (auto& e : role->skills)
      if (e.skillId == 0) {
        e = {0, level, value, art};
        break;
      }
    ++role->skillCount;
  }
  // An attribute record of an art with its basic-skill list and category.
  void Art(int32_t id, std::array<uint8_t, 3> kinds, uint8_t category = 0) {
    SkillAttributeRecord r;
    r.ArtId = id;
    r.BasicKinds = kinds;
    r.Category = category;
    attrs.push_back(r);
    kf->SetAttributes(attrs);
  }
  // The 0x99 requests of a sub-code, in hex.
  std::vector<std::string> Sent99(uint8_t sub) const {
    std::vector<std::string> out;
    for (const auto& m : Sent(0x99))
      if (m.size() > 1 && static_cast<uint8_t>(m[1]) == sub) out.push_back(testkit::FakeSendHooks::Hex(m));
    return out;
  }
  // An art whose attribute at level 100 is the given strength.
  void ArtOfStrength(int32_t id, float strength, std::array<uint8_t, 3> kinds = {}) {
    SkillAttributeRecord r;
    r.ArtId = id;
    r.BasicKinds = kinds;
    r.C = strength;
    attrs.push_back(r);
    kf->SetAttributes(attrs);
  }
  std::string LastSentHex(uint8_t kind) const {
    const auto s = Sent(kind);
    return s.empty() ? std::string() : testkit::FakeSendHooks::Hex(s.back());
  }

  testkit::UiTestEnv env{false};
  std::unique_ptr<ZQW_KFManager> kf;
  std::vector<SkillAttributeRecord> attrs;
};

// ---- the messages

// The study window's master is the NPC of the role's master-NPC attribute, named by the NPC table (a player
// master's id names no NPC).
TEST_F(MartialStudyTest, TheMasterNameIsTheMasterNpcsName) {
  const uint16_t keptIndex = NpcIdIndex[3101];
  const NpcRecord kept = NpcTable[7];
  NpcTable[7].Name = "少林方丈";
  NpcIdIndex[3101] = 7;
  role->playerMasterId = 3101;
  EXPECT_EQ(martial_study::MasterNpcName(), "");
  role->attribute66 = 3101;
  EXPECT_EQ(martial_study::MasterNpcName(), "少林方丈");
  NpcIdIndex[3101] = keptIndex;
  NpcTable[7] = kept;
}

TEST_F(MartialStudyTest, StudyResultGoesToTheRoleWithTheStudyCursorOrToTheOpenStudyWindow) {
  const std::string body = Body([](plat::ByteWriter& w) { w.U16(8001).U16(12).U32(345).U16(6).U16(7); });
  EXPECT_EQ(StudyResultText(8001, 12, 345, 6, 7), "8001@12@345@6@7@");
  HandleStudyResult(body);
  EXPECT_EQ(role->arts[0].level, 12);
  EXPECT_EQ(role->arts[0].value, 345);
  EXPECT_EQ(role->studyPoints, 6);
  EXPECT_EQ(role->energy, 7);
  EXPECT_EQ(qe_Cursor->Kind, 15);

  qe_Cursor->SetKind(0);
  ASSERT_TRUE(TVor_StudyWugon::OpenFor(0, 77, "", {{8001, 100, "基本刀法"}}));
  HandleStudyResult(Body([](plat::ByteWriter& w) { w.U16(8001).U16(13).U32(400).U16(5).U16(6); }));
  EXPECT_EQ(qe_Cursor->Kind, 0) << "the open study window takes the answer without a cursor change";
  ASSERT_EQ(qe_StudyWugon->RightIds.size(), 1u);
  EXPECT_EQ(qe_StudyWugon->RightLevels[0], 13);
  EXPECT_EQ(role->arts[0].level, 13);
}

TEST_F(MartialStudyTest, ArtSlotSetRepeatingTheArtPostsTheFailureAndStillStores) {
  HandleArtSlotSet(Body([](plat::ByteWriter& w) { w.U8(3).U16(1001); }));
  EXPECT_EQ(role->status[34], 1001);
  EXPECT_TRUE(notices.empty());
  HandleArtSlotSet(Body([](plat::ByteWriter& w) { w.U8(3).U16(1001); }));
  EXPECT_TRUE(Noticed("武功切换失败, 请稍候再试"));
  EXPECT_EQ(role->status[34], 1001);
}

TEST_F(MartialStudyTest, InnerPowerStoresTheValuesAndTheOptionalStatus) {
  HandleInnerPower(Body([](plat::ByteWriter& w) { w.U32(500).U32(120).U32(900).U16(33); }));
  EXPECT_EQ(role->qi, 500);
  EXPECT_EQ(role->innerPower, 120);
  EXPECT_EQ(role->innerPowerMax, 900);
  EXPECT_EQ(role->status[4], 33);
  EXPECT_TRUE(Noticed("内力:120"));
  EXPECT_EQ(qe_Cursor->Kind, 15);
}

TEST_F(MartialStudyTest, TrainingLevelOfThePairArtPostsItsLineOnly) {
  Learn(2501, 3);
  TVor_DrillWugon::OpenWindow();
  qe_DrillWugon->Ready = 0;
  HandleTrainingLevel(Body([](plat::ByteWriter& w) { w.U16(40).U16(300).U16(2501).U16(4).U32(77); }));
  EXPECT_EQ(role->studyPoints, 40);
  EXPECT_EQ(role->energy, 300);
  EXPECT_EQ(role->GetSkillLevel(2501), 4);
  EXPECT_TRUE(Noticed("修练玉女心经等级：4，熟练度：77"));
  EXPECT_NE(qe_Cursor->Kind, 45);
  // Another art while the practice runs shows the practice cursor; a missing art is not added.
  Learn(1001, 10);
  HandleTrainingLevel(Body([](plat::ByteWriter& w) { w.U16(40).U16(300).U16(1001).U16(11).U32(5); }));
  EXPECT_EQ(qe_Cursor->Kind, 45);
  EXPECT_EQ(role->GetSkillLevel(1001), 11);
  HandleTrainingLevel(Body([](plat::ByteWriter& w) { w.U16(40).U16(300).U16(1999).U16(11).U32(5); }));
  EXPECT_FALSE(role->HasSkill(1999));
}

TEST_F(MartialStudyTest, AssessmentVerdictsBuildTheirTexts) {
  Tqe_CommandForm form;
  qe_CommandForm = &form;
  form.AppraisedName = "Li";
  const struct {
    uint8_t verdict;
    std::string text;
  } cases[] = {{1, "Li 简直就是不堪一击!"},
               {2, "你赤手空拳就可以打败 Li 这种对手"},
               {3, "嘿嘿! 这下看 Li 要往哪里跑?"},
               {6, "Li 看起来跟你旗鼓相当"},
               {9, "你为什么不干脆先帮自己挖好坟墓呢?"}};
  for (const auto& c : cases) {
    notices.clear();
    HandleOpponentAssessment(std::string(1, static_cast<char>(c.verdict)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, c.text);
  }
  qe_CommandForm = nullptr;
}

TEST_F(MartialStudyTest, RecoverResultPostsTheChangedPoolsAndTheSlotFiveArt) {
  role->energy = 10;
  role->qi = 20;
  role->spirit = 30;
  role->status[36] = 1002;
  Learn(1002, 5);
  RoleHooks().skillName = [](int) { return std::string("易筋经"); };
  HandleRecoverResult(Body([](plat::ByteWriter& w) { w.U16(10).U32(25).U16(31).U32(7).U32(88).U16(6); }));
  EXPECT_EQ(role->innerPower, 7);
  EXPECT_FALSE(Noticed("施展结果  精回复到10"));
  EXPECT_TRUE(Noticed("施展结果  气回复到25"));
  EXPECT_TRUE(Noticed("施展结果  神回复到31"));
  EXPECT_EQ(role->GetSkillLevel(1002), 6);
  EXPECT_TRUE(Noticed("易筋经等级6熟练度88"));
}

// Malformed and short bodies through the dispatcher: each is dropped with a warning line and changes
// nothing after the bad field.
TEST_F(MartialStudyTest, MalformedBodiesAreDroppedWithAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  testkit::TTestSession session;
  role->innerPower = 5;
  role->status[31] = 9;
  const struct {
    uint8_t kind;
    std::string body;
  } cases[] = {
      {104, std::string("\x41\x1F\x05", 3)},
      {110, std::string("\x0F\x01\x00", 3)},
      {111, Body([](plat::ByteWriter& w) { w.U32(10).U32(0x80000000u).U32(5); })},
      {112, Body([](plat::ByteWriter& w) { w.U16(1).U16(2).U16(1001).U16(3).U32(0xFFFFFFFFu); })},
      {117, std::string(1, '\x00')},
      {117, std::string(1, '\x0A')},
      {143, std::string("\x01", 1)},
      {110, std::string()},
  };
  for (const auto& c : cases) EXPECT_TRUE(DispatchMessage(session, c.kind, c.body));
  EXPECT_EQ(role->innerPower, 5);
  EXPECT_EQ(role->qi, 10) << "the valid qi before the bad inner power stays";
  EXPECT_EQ(role->status[31], 9);
  EXPECT_EQ(log.Count("is short"), static_cast<int>(std::size(cases)));
}

// ---- study

TEST(StudyRules, PointCostsPaymentsAndExperience) {
  EXPECT_EQ(StudyPointCost(40), 2);
  EXPECT_EQ(StudyPointCost(10), 15);
  EXPECT_EQ(PointsPaid(50, 10, 100), 3);
  EXPECT_EQ(PointsPaid(50, 10, -1), 1) << "no number pays one point";
  EXPECT_EQ(PointsPaid(10, 10, 5), 0);
  EXPECT_EQ(ExperienceForLevel(1000), 1000LL * 1000 * 1000 * 1000 / 300);
  EXPECT_EQ(ExchangeBasic1415(8014), 8015);
  EXPECT_EQ(ExchangeBasic1415(8015), 8014);
  EXPECT_EQ(ExchangeBasic1415(1001), 1001);
}

TEST_F(MartialStudyTest, StudyOfBasicSkillFourteenSendsItsIdAndTheAnswerUpdatesRowEightyFifteen) {
  hooks.studyWindow = true;
  role->studyPoints = 100;
  role->energy = 100;
  role->arts[13] = {4, 10};
  ASSERT_TRUE(TVor_StudyWugon::OpenFor(0, 0x1234, "", {{8014, 100, "拆招卸力"}}));
  TVor_StudyWugon& w = *qe_StudyWugon;
  ASSERT_EQ(w.LeftIds[0], 8015);
  const int x = w.Left + 120, y = w.Top + 185;
  w.MouseDown(0, x, y);
  env.Advance(600);
  w.DblClick();
  const std::string hex = LastSentHex(0x5E);
  ASSERT_FALSE(hex.empty());
  EXPECT_EQ(hex.substr(0, 21), "5E 34 12 4E 1F 01 00 ");
  w.ApplyStudyResult("8014@5@120@300@80@");
  EXPECT_EQ(role->arts[13].level, 5);
  EXPECT_EQ(role->arts[13].value, 120);
  EXPECT_EQ(role->studyPoints, 300);
  EXPECT_EQ(role->energy, 80);
  const int row = static_cast<int>(std::find(w.RightIds.begin(), w.RightIds.end(), 8015) - w.RightIds.begin());
  ASSERT_LT(row, static_cast<int>(w.RightIds.size()));
  EXPECT_EQ(w.RightLevels[static_cast<size_t>(row)], 5);
  // A double click within 500 ms of the request sends nothing; closing before the answer waits 5 seconds.
  const size_t sent = Sent(0x5E).size();
  w.DblClick();
  EXPECT_EQ(Sent(0x5E).size(), sent);
}

TEST_F(MartialStudyTest, StudyWindowClosesOnlyFiveSecondsAfterAnUnansweredRequest) {
  ASSERT_TRUE(TVor_StudyWugon::OpenFor(0, 1, "", {{8001, 100, "基本刀法"}}));
  qe_StudyWugon->Idle = 0;
  qe_StudyWugon->LastRequestTime = CurrentTimeMs;
  qe_StudyWugon->Close();
  EXPECT_NE(qe_StudyWugon, nullptr);
  env.Advance(5000);
  qe_StudyWugon->Close();
  EXPECT_EQ(qe_StudyWugon, nullptr);
  EXPECT_EQ(LastSentHex(0x24), "24 05 01 ");
}

TEST_F(MartialStudyTest, FastSpendingSendsAfterTheAcceptanceAndTheWaitForItsPoints) {
  Tqe_CommandForm bar;  // the acceptance time is the command bar's
  hooks.studyWindow = true;
  auto& fast = qe_ShortcutEffects.fastClear;
  fast = {1, 28201, 250, 0};
  role->studyPoints = 5000;
  role->energy = 100;
  role->spirit = 50;
  role->innerPower = 30;
  ASSERT_TRUE(TVor_StudyWugon::OpenFor(0, 0x1234, "", {{8001, 100, "基本刀法"}}));
  TVor_StudyWugon& w = *qe_StudyWugon;
  w.MouseDown(0, w.Left + 120, w.Top + 185);
  env.Advance(600);
  for (int points : {-2, 999}) {
    notices.clear();
    if (points == -2) w.DblClick();
    else w.LearnPoints(true, points);
    EXPECT_TRUE(Noticed("在快速消点状态下 至少要1000点才能消")) << points;
  }
  EXPECT_TRUE(Sent(0x98).empty());
  w.LearnPoints(true, 1000);
  EXPECT_EQ(LastSentHex(0x98), "98 AA ");
  EXPECT_EQ(role->energy + role->spirit + role->innerPower, 0) << "the pools are spent at the start";
  w.RunPending();
  EXPECT_TRUE(Sent(0x5E).empty()) << "nothing before the server accepts";
  bar.PickTime = CurrentTimeMs;
  env.Advance(4000);
  w.RunPending();
  EXPECT_TRUE(Sent(0x5E).empty()) << "1000 points at 250 a second wait 4 s";
  env.Advance(1);
  w.RunPending();
  ASSERT_EQ(Sent(0x5E).size(), 1u);
  EXPECT_EQ(LastSentHex(0x5E).substr(0, 21), "5E 34 12 41 1F E8 03 ");
  EXPECT_EQ(bar.PickTime, 0u);
  w.RunPending();
  EXPECT_EQ(Sent(0x5E).size(), 1u);

  // The timed pill's spending ends by itself after 8 minutes; the others wait for the server.
  fast = {1, 63555, 2500, CurrentTimeMs};
  env.Advance(TVor_StudyWugon::kFastSpendingLifeMs);
  w.RunPending();
  EXPECT_EQ(fast.active, 1);
  env.Advance(1);
  w.RunPending();
  EXPECT_EQ(fast.active, 0);
  EXPECT_TRUE(Noticed("你的快速消点状态 已经结束了"));
  fast = {};
}

TEST_F(MartialStudyTest, StudyListThumbsFollowTheListAndDragTheList) {
  std::vector<TStudyOffer> offers;
  for (uint16_t k = 1; k <= 12; ++k) offers.push_back({static_cast<uint16_t>(8000 + k), 100, "x"});
  ASSERT_TRUE(TVor_StudyWugon::OpenFor(0, 1, "", offers));
  TVor_StudyWugon& w = *qe_StudyWugon;
  ASSERT_NE(w.LeftThumb, nullptr);
  EXPECT_EQ(w.LeftThumb->Top, 177);
  // A click on the track below the thumb scrolls down by one; four rows more is the end (12 - 8).
  w.MouseDown(0, w.Left + 312, w.Top + 320);
  EXPECT_EQ(w.LeftTop, 1);
  for (int i = 0; i < 5; ++i) w.ScrollList(true, 1);
  EXPECT_EQ(w.LeftTop, 4);
  EXPECT_EQ(w.LeftThumb->Top, 307);
  w.MouseDown(0, w.Left + 312, w.Top + 180);
  EXPECT_EQ(w.LeftTop, 3) << "a click above the thumb scrolls up";
  w.LeftThumb->Top = 242;  // dragged half way
  w.ThumbMoved(true);
  EXPECT_EQ(w.LeftTop, 2);
  EXPECT_EQ(w.RightThumb->Top, 177) << "a list that fits keeps its thumb at the top";
}

// ---- practice

TEST_F(MartialStudyTest, PracticeListMarksTheInsightArtsOfTheCommandBar) {
  Tqe_CommandForm form;
  qe_CommandForm = &form;
  form.AutoPracticeArts = {1002, 0, 0};
  RoleHooks().skillName = [](int id) { return std::string(id == 1002 ? "易筋经" : "太祖长拳"); };
  Learn(1001, 30);
  Learn(1002, 30);
  TVor_DrillWugon::OpenWindow();
  ASSERT_NE(qe_DrillWugon, nullptr);
  Tqe_MenuHandler menu;
  qe_DrillWugon->Update(menu);
  std::vector<std::string> marked;
  for (const auto& c : env.text.calls)
    if (c.back == 0xF800 && c.fore == 0) marked.push_back(c.text);
  EXPECT_EQ(marked, std::vector<std::string>{"易筋经"});
  RoleHooks().skillName = nullptr;
  qe_CommandForm = nullptr;
}

TEST(PracticeRules, BasicSkillMatchBareHandedAndArmed) {
  Tqe_Role r;
  qe_Role = &r;
  r.arts[0] = {10, 1};  // blade skill learned
  r.arts[5] = {10, 1};  // inner skill learned
  std::string refusal;
  EXPECT_EQ(MatchBasicSkill({1, 6}, 0, refusal), 6);
  EXPECT_EQ(MatchBasicSkill({6, 1}, 0, refusal), 0);
  EXPECT_EQ(refusal, "练习武功必须搭配相对应的武器");
  EXPECT_EQ(MatchBasicSkill({7}, 0, refusal), 0);
  EXPECT_EQ(refusal, "无符合的基本武功");
  // A blade (weapon code 15902 is kind 1) in hand: the sword skill 3 is learned, so it marks a mismatch
  // and 6 is taken.
  r.arts[2] = {10, 1};
  EXPECT_EQ(MatchBasicSkill({3, 6}, 15902, refusal), 6);
  EXPECT_EQ(MatchBasicSkill({3}, 15902, refusal), 0);
  EXPECT_EQ(refusal, "练习武功必须搭配相对应的武器");
  qe_Role = nullptr;
}

TEST_F(MartialStudyTest, PracticeClicksFourSecondsApartSendOnce) {
  Art(1001, {1, 6, 0});
  Learn(1001, 30);
  role->arts[5] = {100, 1};
  role->status[36] = 1001;
  role->energy = 100;
  role->studyPoints = 5;
  role->combatExperience = 1000000;
  TVor_DrillWugon::OpenWindow();
  ASSERT_NE(qe_DrillWugon, nullptr);
  const int x = qe_DrillWugon->Left + 40, y = qe_DrillWugon->Top + 85;
  qe_DrillWugon->MouseDown(0, x, y);
  ASSERT_EQ(Sent(0x63).size(), 1u);
  EXPECT_EQ(LastSentHex(0x63).substr(0, 9), "63 E9 03 ");
  EXPECT_EQ(qe_DrillWugon->Ready, 0);
  env.Advance(4000);
  qe_DrillWugon->MouseDown(0, x, y);
  EXPECT_EQ(Sent(0x63).size(), 1u);
  env.Advance(1000);
  PracticeContinue();
  EXPECT_EQ(Sent(0x63).size(), 2u);
  // Art 1001 lists basic skills 1 and 6: bare-handed it goes through skill 6 (index 5).
  EXPECT_EQ(LastSentHex(0x63).substr(9, 3), "05 ");
}

TEST_F(MartialStudyTest, PracticeWindowOnTheDrillMapWithoutListedArtsCloses) {
  Learn(1001, 30);
  hooks.ownMap = 10718;
  TVor_DrillWugon::OpenWindow();
  EXPECT_EQ(qe_DrillWugon, nullptr);
  EXPECT_TRUE(Noticed("『修练等级不符』！"));
}

TEST_F(MartialStudyTest, PracticeRefusalsOfCastrationAndStudyPoints) {
  Learn(2305, 30);
  Learn(2309, 30);
  role->Castrated = 1;
  role->energy = 100;
  TVor_DrillWugon::OpenWindow();
  const int x = qe_DrillWugon->Left + 40, y = qe_DrillWugon->Top + 85;
  qe_DrillWugon->MouseDown(0, x, y);
  EXPECT_TRUE(Noticed("自宫者不能再自修此武功"));
  qe_DrillWugon->MouseDown(0, x, y + 21);
  EXPECT_TRUE(Noticed("学习点数不足"));
}

// ---- internal force

TEST_F(MartialStudyTest, YijinCureNeedsForceByLevelAndTakesIt) {
  Learn(1002, 75);
  role->status[36] = 1002;
  role->innerPower = 39;
  EXPECT_EQ(TVor_UseForce::YijinForceNeed(75), 40);
  EXPECT_EQ(TVor_UseForce::YijinForceNeed(101), 0);
  TVor_UseForce::OpenWindow();
  ASSERT_NE(qe_UseForce, nullptr);
  EXPECT_EQ(qe_UseForce->YijinRow, 8);
  EXPECT_EQ(qe_UseForce->HealingRow, TVor_UseForce::kAbsent);
  const int x = qe_UseForce->Left + 150, y = qe_UseForce->Top + 80 + 20 * 8 + 5;
  qe_UseForce->MouseDown(0, x, y);
  EXPECT_TRUE(Noticed("内力需要 40 以上"));
  EXPECT_EQ(qe_UseForce, nullptr);
  role->innerPower = 40;
  TVor_UseForce::OpenWindow();
  qe_UseForce->MouseDown(0, x, y);
  EXPECT_EQ(LastSentHex(0x62).substr(0, 6), "62 0B ");
  EXPECT_EQ(role->innerPower, 0);
}

TEST_F(MartialStudyTest, LightFootWithArtThirteenOhFiveSendsTheTwoByteRequest) {
  role->innerPower = 10;
  role->arts[7] = {10, 0};
  role->status[38] = 1305;
  TVor_UseForce::OpenWindow();
  qe_UseForce->MouseDown(0, qe_UseForce->Left + 150, qe_UseForce->Top + 80 + 20 * 4 + 5);
  EXPECT_EQ(LastSentHex(0x99), "99 2B ");
  EXPECT_TRUE(Sent(0x62).empty());
  // Force setting 50 and maximum force 900: healing costs 150.
  role->attribute175 = 50;
  role->innerPowerMax = 900;
  EXPECT_EQ(TVor_UseForce::ForceCost(), 150);
}

TEST_F(MartialStudyTest, AClickOnNoRowLeavesTheMenuOpenAndModal) {
  TVor_UseForce::OpenWindow();
  qe_UseForce->MouseDown(0, qe_UseForce->Left + 5, qe_UseForce->Top + 5);
  ASSERT_NE(qe_UseForce, nullptr);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_UseForce);
}

}  // namespace

namespace {

// ---- training pills: the caves' check runs in the fight screen's step as on the map
TEST_F(MartialStudyTest, TrainingPillLeavingTheCavesIsCheckedInAFightToo) {
  Tqe_SceneCtrl scene;
  scene.SceneKind = Tqe_SceneCtrl::kFight;
  men.MyRole->NowMap = 100;  // outside the caves 13000..13185
  Tqe_RoleTimer& pill = role->stopwatches[1];
  pill.startDate = plat::OleNow();
  pill.duration = 7200;
  pill.running = true;
  scene.FightSceneStep();
  EXPECT_TRUE(Noticed("离开练功山洞，「练功丹」药效结束"));
  EXPECT_FALSE(pill.running);
}

}  // namespace

// ---- the master's teaching window and the learning conditions

TEST_F(MartialStudyTest, TeachLevelBoundsByOwnLevelAndSect) {
  role->arts[0].level = 100;  // 基本刀法
  role->arts[8].level = 200;  // 基本毒术
  role->arts[4].level = 31;   // 基本棍法
  Learn(1101, 40);
  TTeachingData& d = Teaching();
  d.Entries[0].Id = 8001;
  d.Entries[1].Id = 8009;
  d.Entries[2].Id = 8005;
  d.Entries[3].Id = 1101;
  const struct {
    uint16_t sect;
    int entry, level;
    bool accepted;
  } cases[] = {
      {5, 0, 50, true},   {5, 0, 100, true},   {5, 0, 49, false},  {5, 0, 101, false},
      {0, 0, 50, true},   {0, 0, 85, true},    {0, 0, 86, false},  {0, 0, 49, false},
      {5, 1, 121, false}, {5, 1, 120, true},   {0, 2, 15, true},   {0, 2, 26, true},
      {0, 2, 27, false},  {0, 2, 14, false},   {5, 3, 40, true},   {5, 3, 41, false},
      {0, 3, 34, true},   {0, 3, 35, false},
  };
  for (const auto& c : cases) {
    role->SetSectId(c.sect);
    EXPECT_EQ(CheckTeachLevel(d, *role, c.entry, c.level).empty(), c.accepted)
        << "sect " << c.sect << " entry " << c.entry << " level " << c.level;
  }
  role->SetSectId(0);
  EXPECT_EQ(CheckTeachLevel(d, *role, 2, 27), "设定此武功等级不能超过26级  无门派只能要传授武功等级的80% 请重新输入");
  role->arts[0].level = 150;
  role->SetSectId(5);
  EXPECT_EQ(CheckTeachLevel(d, *role, 0, 141), "此基本武功传授不能超过140级");
  EXPECT_EQ(Round85(10), 8);
  EXPECT_EQ(Round85(30), 26);
}

TEST_F(MartialStudyTest, TeachingOpenFillsOnceThenBoundsStoredLevelsWithOnePairEach) {
  role->arts[0].level = 1;
  role->arts[1].level = 2;
  role->arts[2].level = 3;
  Tmef_WuGonTrain::OpenWindow();
  TTeachingData& d = Teaching();
  ASSERT_EQ(d.Count, 1);
  EXPECT_EQ(d.Entries[0].Id, 8003);
  EXPECT_EQ(d.Entries[0].Level, 1);
  EXPECT_TRUE(Sent(0x99).empty()) << "the first fill sends nothing";
  qe_WuGonTrain->Close();

  role->SetSectId(5);
  role->arts[0].level = 100;
  d.Entries[0] = {8001, 120, "基本刀法", 0, 0, 8001, 120, "基本刀法"};
  d.Entries[1] = {8001, 30, "X", 0, 0, 8001, 30, "X"};
  d.Count = 2;
  Tmef_WuGonTrain::OpenWindow();
  EXPECT_EQ(Sent99(0x0C), (std::vector<std::string>{"99 0C 41 1F 64 00 ", "99 0C 41 1F 32 00 "}));
  EXPECT_EQ(d.Entries[0].SavedLevel, 120) << "only the current level changes";
}

TEST_F(MartialStudyTest, TeachingAdditionsFollowTheListAndTheRefusals) {
  role->arts[13].level = 10;
  bool added = false;
  TTeachingData& d = Teaching();
  EXPECT_EQ(AddBasicSkill(d, *role, 13, added), "");
  EXPECT_TRUE(added);
  EXPECT_EQ(d.Entries[0].Id, 8015) << "拆招卸力 stands for 8015";
  EXPECT_EQ(AddBasicSkill(d, *role, 13, added), "此武功已经列入传授栏");
  EXPECT_EQ(AddBasicSkill(d, *role, 14, added), "此基本武功0级 无法传授");

  Learn(1101, 50);
  Learn(10001, 10);
  Learn(10002, 30);
  Learn(10003, 30);
  d.SelfArtPower[0] = {10002, 31};
  d.SelfArtPower[1] = {10003, 32};
  EXPECT_EQ(AddArt(d, *role, kf.get(), 0, "甲", added), "你尚无门派 只能传授基本武功和自创武功");
  EXPECT_EQ(AddArt(d, *role, kf.get(), 1, "乙", added), "");
  EXPECT_EQ(d.Entries[1].Level, 8);
  EXPECT_EQ(AddArt(d, *role, kf.get(), 2, "丙", added), "");
  EXPECT_EQ(d.Entries[2].Level, 26);
  EXPECT_EQ(AddArt(d, *role, kf.get(), 3, "丁", added), "自创武功威力过大 无法传授");
  role->SetSectId(5);
  EXPECT_EQ(AddArt(d, *role, kf.get(), 0, "甲", added), "");
  EXPECT_EQ(d.Entries[3].Level, 0) << "a four-digit art enters at level 0";
  ArtOfStrength(1102, 60);
  Learn(1102, 10);
  EXPECT_EQ(AddArt(d, *role, kf.get(), 4, "戊", added), "武功威力过大 无法传授");
  Learn(1305, 10);
  EXPECT_EQ(AddArt(d, *role, kf.get(), 5, "己", added), "此武功无法传授");

  // Past 31 entries an addition is refused.
  for (int i = 4; i < TTeachingData::kSentEntries; ++i) {
    d.Entries[static_cast<size_t>(i)].Id = 1;
    d.Entries[static_cast<size_t>(i)].Name = "x" + std::to_string(i);
  }
  role->arts[0].level = 10;
  EXPECT_EQ(AddBasicSkill(d, *role, 0, added), "");
  EXPECT_FALSE(added);
  EXPECT_FALSE(d.Entries[31].Used());
}

TEST_F(MartialStudyTest, TeachingConfirmSendsTheEditsCloseWithoutConfirmTakesThemBack) {
  role->SetSectId(5);
  role->arts[0].level = 100;
  role->arts[1].level = 80;
  Tmef_WuGonTrain::OpenWindow();
  TTeachingData& d = Teaching();
  ASSERT_EQ(d.Count, 2);
  hooks.sent.clear();
  qe_WuGonTrain->Confirm();
  EXPECT_TRUE(Sent(0x99).empty()) << "nothing edited and the memo untouched: nothing is sent";
  EXPECT_TRUE(notices.empty());

  qe_WuGonTrain->Selected = 0;
  qe_WuGonTrain->OnLevelEntered(true, -1);
  qe_WuGonTrain->OnLevelEntered(true, 70000);
  EXPECT_EQ(d.Entries[0].Edited, 0) << "an empty field or a level past 65535 is a cancel";
  qe_WuGonTrain->OnLevelEntered(true, 90);
  qe_WuGonTrain->Memo->Lines = {"hello"};
  qe_WuGonTrain->Confirm();
  EXPECT_EQ(Sent99(0x0C), (std::vector<std::string>{"99 0C 41 1F 5A 00 "}));
  EXPECT_EQ(Sent99(0x0D), (std::vector<std::string>{"99 0D 68 65 6C 6C 6F "}));
  EXPECT_TRUE(Noticed("你要传授的武功等级已经设定成功"));
  EXPECT_EQ(d.Introduction, "hello\r\n");

  qe_WuGonTrain->SelectTab(1);
  bool added = false;
  role->arts[2].level = 40;
  AddBasicSkill(d, *role, 2, added);
  qe_WuGonTrain->Saved = 0;
  ASSERT_EQ(d.Count, 3);
  qe_WuGonTrain->Close();
  EXPECT_EQ(d.Count, 2) << "the unconfirmed addition is taken back";
  EXPECT_FALSE(d.Entries[2].Used());
  EXPECT_EQ(TeachingList(d).size(), 2u);
}

TEST_F(MartialStudyTest, LearningConditionsPresetCheckEveryEditorThenStoreAndSend) {
  ArtOfStrength(1201, 35, {3, 0, 0});
  role->combatExperience = 9000000;
  role->arts[2].level = 90;
  Tmef_LearnRestriction::OpenWindow(1201);
  ASSERT_NE(qe_LearnRestriction, nullptr);
  Tmef_LearnRestriction& w = *qe_LearnRestriction;
  EXPECT_EQ(w.Editors[25]->RawText, "8000000");
  EXPECT_EQ(w.Editors[2]->RawText, "80") << "strength 35 presets the matching basic skill";

  w.Editors[16]->SetText("abc");
  w.Confirm();
  EXPECT_TRUE(Noticed("请输入正确数字"));
  w.Editors[16]->SetText("5");  // above the own 臂力 of 0
  w.Editors[0]->SetText("0");
  w.Confirm();
  EXPECT_TRUE(Noticed("你设定臂力的级数不能大于自己的级数"));
  EXPECT_TRUE(Sent(0x99).empty());
  EXPECT_EQ(Teaching().Conditions[0].Values[0], 0);
  EXPECT_EQ(Teaching().Conditions[0].Values[25], 0) << "a refusal stores nothing";

  w.Editors[16]->SetText("");
  for (int k = 3; k < 25; ++k) w.Editors[static_cast<size_t>(k)]->SetText("");
  w.Editors[1]->SetText("");
  w.Confirm();
  ASSERT_EQ(Sent99(0x0E).size(), 1u);
  EXPECT_EQ(Sent99(0x0E)[0], "99 0E B1 04 00 00 00 00 00 00 00 02 50 00 00 00 19 00 12 7A 00 ");
  EXPECT_EQ(Teaching().Conditions[0].ArtId, 1201);
  EXPECT_EQ(Teaching().Conditions[0].Values[25], 8000000);
  EXPECT_TRUE(Noticed("你要传授的武功学习条件已经设定成功"));
}

TEST_F(MartialStudyTest, LearningConditionsOpenNothingWithoutAFreeRecord) {
  for (size_t i = 0; i < Teaching().Conditions.size(); ++i) Teaching().Conditions[i].ArtId = static_cast<uint16_t>(2000 + i);
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  Tmef_LearnRestriction::OpenWindow(1201);
  EXPECT_EQ(qe_LearnRestriction, nullptr);
  EXPECT_EQ(log.Count("learning conditions: no record free for art 1201"), 1);
  EXPECT_EQ(Teaching().Conditions[0].ArtId, 2000);
}

TEST_F(MartialStudyTest, MasterMenuOpenersReachTheTeachingWindows) {
  InstallMartialStudyHooks();
  role->arts[0].level = 40;
  ASSERT_TRUE(ItemUseHooks().openWindow);
  ItemUseHooks().openWindow("Tmef_WuGonTrain.Open", {});
  ASSERT_NE(qe_WuGonTrain, nullptr);
  qe_WuGonTrain->Confirm();
  qe_WuGonTrain->Close();
  ASSERT_TRUE(ChoiceHooks().teachingSet);
  EXPECT_TRUE(ChoiceHooks().teachingSet());
  EXPECT_EQ(ChoiceHooks().teachingList().size(), 1u);
  ItemUseHooks().openWindow("Tmef_LearnRestriction.Open", {1201});
  EXPECT_NE(qe_LearnRestriction, nullptr);
  UninstallMartialStudyHooks();
}

// ---- the recorded-arts list

TEST_F(MartialStudyTest, RecordedArtsListTheHeldArtsAndReportTheOthers) {
  Learn(1102, 5);
  const auto records = [](std::vector<std::pair<uint16_t, uint16_t>> list, const std::string& tail = {}) {
    return Body([&](plat::ByteWriter& w) {
      for (const auto& [art, level] : list) w.U16(art).U16(level);
    }) + tail;
  };
  TVor_RecordWugon::ShowRecordList(records({{1101, 10}, {1102, 20}, {1103, 30}}, std::string("\x01\x02\x03", 3)));
  ASSERT_NE(qe_RecordWugon, nullptr);
  EXPECT_EQ(qe_RecordWugon->Levels, std::vector<uint16_t>{20});
  EXPECT_EQ(qe_RecordWugon->Names.size(), 1u);
  EXPECT_EQ(LastSentHex(0x98), "98 B5 4D 04 4F 04 ") << "the first before the third; the short tail is ignored";
  qe_RecordWugon->Close();

  hooks.sent.clear();
  TVor_RecordWugon::ShowRecordList(records({{1102, 20}}));
  EXPECT_TRUE(Sent(0x98).empty()) << "all held: nothing is reported";
  qe_RecordWugon->Close();

  for (uint16_t a = 2001; a < 2012; ++a) Learn(a, 1);
  std::vector<std::pair<uint16_t, uint16_t>> twelve{{1102, 1}};
  for (uint16_t a = 2001; a < 2012; ++a) twelve.emplace_back(a, 1);
  TVor_RecordWugon::ShowRecordList(records(twelve));
  ASSERT_NE(qe_RecordWugon, nullptr);
  for (int i = 0; i < 4; ++i) qe_RecordWugon->LineDown();
  EXPECT_EQ(qe_RecordWugon->TopLine, 2);
  qe_RecordWugon->Close();

  TVor_RecordWugon::ShowRecordList(std::string("\x01\x02", 2));
  EXPECT_EQ(qe_RecordWugon, nullptr);
  EXPECT_TRUE(Noticed("目前没有任何武功记录"));
}

// ---- the master-data and list messages

TEST_F(MartialStudyTest, Family185FillsTheTeachingDataOrTheMasterStudyWindow) {
  const auto pairs = Body([](plat::ByteWriter& w) { w.U16(8001).U16(60).U16(1101).U16(20).U8(7); });
  ASSERT_NE(Family185Handler(12), nullptr);
  (*Family185Handler(12))(12, pairs);
  TTeachingData& d = Teaching();
  EXPECT_EQ(d.Count, 2);
  EXPECT_EQ(d.Loaded, 1);
  EXPECT_EQ(d.Entries[1].Id, 1101);
  EXPECT_EQ(d.Entries[1].SavedLevel, 20);
  (*Family185Handler(15))(15, std::string(120, 'a'));
  EXPECT_EQ(d.Introduction.size(), 100u);
  (*Family185Handler(24))(24, Body([](plat::ByteWriter& w) { w.U16(1101).U8(25).U32(4000000).U8(30).U32(5).U8(3); }));
  EXPECT_EQ(d.Conditions[0].ArtId, 1101);
  EXPECT_EQ(d.Conditions[0].Values[25], 4000000) << "condition 30 and the short tail are dropped";
  (*Family185Handler(27))(27, Body([](plat::ByteWriter& w) { w.U16(10001).U8(33).U16(10002); }));
  EXPECT_EQ(d.SelfArtPower[0], (std::pair<uint16_t, uint8_t>{10001, 33}));
  EXPECT_EQ(d.SelfArtPower[1].first, 0);

  LearnPending = 1;
  LearnTargetId = 4242;
  (*Family185Handler(12))(12, Body([](plat::ByteWriter& w) { w.U16(1102).U16(30); }));
  ASSERT_NE(qe_StudyWugon, nullptr);
  EXPECT_EQ(qe_StudyWugon->Mode, 1);
  EXPECT_EQ(qe_StudyWugon->LeftIds, std::vector<uint16_t>{1102});
  EXPECT_EQ(d.Count, 2) << "a study answer leaves the teaching table";
  EXPECT_EQ(LearnPending, 0);
  EXPECT_EQ(LastSentHex(0x24), "24 05 02 ");

  // A sect trainee is not offered the sect art whose power in the second learning table is above 31.
  role->SetSectId(5);
  ChoiceHooks().isTrainee = [] { return true; };
  LearnPending = 1;
  (*Family185Handler(12))(12, Body([](plat::ByteWriter& w) { w.U16(10001).U16(9).U16(10002).U16(9).U16(1102).U16(30); }));
  EXPECT_EQ(qe_StudyWugon->LeftIds, (std::vector<uint16_t>{10002, 1102}));
  ChoiceHooks().isTrainee = nullptr;
}

TEST_F(MartialStudyTest, RecordListAndCopyStudyMessagesOpenTheirWindows) {
  testkit::TTestSession session;
  EXPECT_TRUE(DispatchMessage(session, 184, std::string("\x05\x4D\x04\x0A\x00", 5)));
  ASSERT_NE(qe_RecordWugon, nullptr);
  EXPECT_EQ(LastSentHex(0x98), "98 B5 4D 04 ");
  qe_RecordWugon->Close();
  DispatchMessage(session, 184, std::string("\x05", 1));
  EXPECT_TRUE(Noticed("目前没有任何武功记录"));

  DispatchMessage(session, 190, std::string("\x01", 1));
  EXPECT_TRUE(Noticed("未记录武功无法开启抄本"));
  EXPECT_EQ(qe_StudyWugon, nullptr);
  DispatchMessage(session, 190, std::string("\x01\x4D\x04\x4E\x04\x09", 6));
  ASSERT_NE(qe_StudyWugon, nullptr);
  EXPECT_EQ(qe_StudyWugon->Mode, 2);
  EXPECT_EQ(qe_StudyWugon->LeftIds, (std::vector<uint16_t>{1101, 1102}));
  EXPECT_EQ(qe_StudyWugon->LeftLevels, (std::vector<uint16_t>{100, 100}));
}

// ---- the master's introduction window

TEST_F(MartialStudyTest, IntroductionListsWhatTheViewerCanLearnByTheStrengthTiers) {
  ArtOfStrength(1201, 10);
  ArtOfStrength(1202, 25);
  ArtOfStrength(1203, 30);
  ArtOfStrength(1204, 40);
  Learn(1203, 7);
  role->arts[0].level = 44;
  TTeachingData& d = Teaching();
  const uint16_t ids[] = {1201, 1202, 1203, 1204, 8001};
  for (size_t i = 0; i < std::size(ids); ++i) {
    d.MasterArts[i].Id = ids[i];
    d.MasterArts[i].Level = 50;
    d.MasterArts[i].Name = i == 4 ? "基本刀法" : "x";
  }
  const struct {
    uint32_t experience;
    size_t listed;
  } cases[] = {{3000000, 3}, {9000000, 5}, {0, 2}};
  for (const auto& c : cases) {
    role->combatExperience = c.experience;
    EXPECT_EQ(LearnableArts(d, *role, kf.get()).size(), c.listed) << c.experience;
  }
  role->combatExperience = 9000000;
  const auto all = LearnableArts(d, *role, kf.get());
  EXPECT_EQ(all[2].second, 7) << "a learned art shows the viewer's level";
  EXPECT_EQ(all[0].second, 0) << "a new art shows 0";
  EXPECT_EQ(all[4], (std::pair<std::string, uint16_t>{"基本刀法", 44}));
}

TEST_F(MartialStudyTest, AnOfferIsAnsweredOnceABrowsingWindowAnswersNothing) {
  (*Family185Handler(17))(17, Body([](plat::ByteWriter& w) { w.U32(77); }));
  (*Family185Handler(28))(28, std::string("\x64\x5F", 2));
  EXPECT_EQ(Teaching().SectFeatures[0], 0);
  EXPECT_EQ(Teaching().SectFeatures[1], -5);
  (*Family185Handler(12))(12, Body([](plat::ByteWriter& w) { w.U16(8001).U16(60); }));
  ASSERT_NE(qe_WuGonTrainInfo, nullptr);
  EXPECT_EQ(Teaching().Count, 0) << "the viewed master's arts leave the own teaching table";
  (*Family185Handler(15))(15, "hi");
  ASSERT_NE(qe_WuGonTrainInfo->AcceptButton, nullptr);
  (*Family185Handler(17))(17, Body([](plat::ByteWriter& w) { w.U32(88); }));
  qe_WuGonTrainInfo->Accept();
  EXPECT_EQ(qe_WuGonTrainInfo, nullptr);
  EXPECT_EQ(Sent99(0x11), (std::vector<std::string>{"99 11 4D 00 00 00 01 "})) << "the master of the creation";

  hooks.sent.clear();
  Teaching().OfferPending = 1;
  Tmef_WuGonTrainInfo::Ensure().Open("again");
  qe_WuGonTrainInfo->Close();
  EXPECT_EQ(Sent99(0x11).size(), 1u) << "the close button refuses once";

  hooks.sent.clear();
  QueriedId = 5;
  Tmef_WuGonTrainInfo::Ensure().Open("browse");
  EXPECT_EQ(qe_WuGonTrainInfo->AcceptButton, nullptr);
  qe_WuGonTrainInfo->Close();
  EXPECT_TRUE(Sent99(0x11).empty()) << "a browsing window answers nothing";
  EXPECT_EQ(QueriedId, 0u);
}
