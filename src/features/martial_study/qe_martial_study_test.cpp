// The martial-study feature: the six martial-art messages (stored values, notices, cursors, malformed
// bodies dropped with a warning line), the study rules and window, the practice window's checks and pace,
// and the internal-force menu's force rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/TVor_UseForce.h"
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
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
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
  std::string LastSentHex(uint8_t kind) const {
    const auto s = Sent(kind);
    return s.empty() ? std::string() : testkit::FakeSendHooks::Hex(s.back());
  }

  testkit::UiTestEnv env{false};
  std::unique_ptr<ZQW_KFManager> kf;
  std::vector<SkillAttributeRecord> attrs;
};

// ---- the messages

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
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  OpenGameLogs();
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
  std::string name = qe_WarningLog->FileName();
  std::replace(name.begin(), name.end(), '\\', '/');
  CloseGameLogs();
  std::string text;
  plat::ReadWholeFile(name, text);
  std::filesystem::current_path(saved);
  int lines = 0;
  for (size_t at = text.find("is short"); at != std::string::npos; at = text.find("is short", at + 1)) ++lines;
  EXPECT_EQ(lines, static_cast<int>(std::size(cases)));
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

// ---- practice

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
  EXPECT_EQ(PracticeLevelCap(1050), 200);
  EXPECT_EQ(PracticeLevelCap(1051), 100);
  EXPECT_TRUE(IsCastrationBarredArt(2305));
  EXPECT_FALSE(IsCastrationBarredArt(2309));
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
