// The martial-study services of the running client: the practice's resume record in the stage controller's
// saved work, the practice's share of the work-state save, its resume after a reconnection, the online
// hours of the practice checks and the practice window closed by a fight start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_core.h"
#include "app/qe_wiring_mapfeatures.h"
#include "app/qe_wiring_martial.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_role.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"

namespace {

class MartialServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellMsgHooks();
    testkit::EnterTestGameStage(stage_, 0, std::string());
    ASSERT_NE(qe_Role, nullptr);
    InstallClientMapFeatures();
    InstallMartialStudyServices();
  }
  void TearDown() override {
    if (qe_DrillWugon) qe_DrillWugon->Close();
    UninstallMartialStudyServices();
    UninstallClientMapFeatures();
    testkit::LeaveTestGameStage(stage_);
    ResetShellMsgHooks();
  }

  testkit::TestDataRoot dir_;
  testkit::TestClock clock_;
  testkit::TestGameSet gameSet_;
  testkit::FakeSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

TEST_F(MartialServicesTest, ARunningRefilledPracticeIsSavedAndResumedAfterAReconnection) {
  TVor_DrillWugon::OpenWindow();
  ASSERT_NE(qe_DrillWugon, nullptr);
  // The refill switch and a row click write the resume record.
  ASSERT_TRUE(TVor_DrillWugon::ResumeRecordHook);
  TVor_DrillWugon::ResumeRecordHook(1, 2, 350, 250, 1);
  qe_DrillWugon->AutoRefill = 1;
  qe_DrillWugon->Ready = 0;
  EXPECT_TRUE(stage_->SaveWorkState());
  const Tqe_StageCtrl::TSavedWorkState saved = stage_->SavedWorkState;
  EXPECT_EQ(saved.Kind, 1);
  EXPECT_EQ(saved.PracticeAutoRefill, 1);
  EXPECT_EQ(saved.PracticeListPosition[1], 350u);

  // The window goes with the broken connection; closing it clears the resume kind.
  qe_DrillWugon->Close();
  EXPECT_EQ(stage_->SavedWorkState.Kind, 0);
  qe_Role->PracticeByte = 0;
  ASSERT_TRUE(Tqe_StageCtrl::ResumeWorkHook);
  Tqe_StageCtrl::ResumeWorkHook(saved);
  ASSERT_NE(qe_DrillWugon, nullptr);
  EXPECT_EQ(qe_DrillWugon->AutoRefill, 1);
  EXPECT_EQ(qe_DrillWugon->RefillCaption, "取消补精");
  EXPECT_EQ(qe_Role->PracticeByte, 1);

  // A fight start closes it.
  MapFeatureHooks().CloseMartialArtWindow(0);
  EXPECT_EQ(qe_DrillWugon, nullptr);
}

TEST_F(MartialServicesTest, OnlineHoursComeFromTheOnlineTimeUnits) {
  ASSERT_TRUE(TVor_DrillWugon::OnlineHoursHook);
  ASSERT_NE(qe_MartialRecords, nullptr);
  qe_MartialRecords->OnlineTimeUnits = 72000;  // 72000 x 75 s = 1500 hours
  EXPECT_EQ(TVor_DrillWugon::OnlineHoursHook(), 1500);
  qe_MartialRecords->OnlineTimeUnits = 71999;
  EXPECT_EQ(TVor_DrillWugon::OnlineHoursHook(), 1499);
}

// The map-feature object is shared: another feature's steps chained before the martial services stay and run.
TEST_F(MartialServicesTest, TheMapFeatureObjectRunsEveryFeaturesSteps) {
  UninstallMartialStudyServices();
  std::vector<std::string> ran;
  MapFeatureSteps().closeMartialArtWindow = [&](int32_t kind) { ran.push_back("other close " + std::to_string(kind)); };
  MapFeatureSteps().beforeOwnMapChange = [&](int32_t from, int32_t to) {
    ran.push_back("other map " + std::to_string(from) + " " + std::to_string(to));
  };
  InstallMartialStudyServices();
  TVor_DrillWugon::OpenWindow();
  ASSERT_NE(qe_DrillWugon, nullptr);
  MapFeatureHooks().CloseMartialArtWindow(11);
  MapFeatureHooks().BeforeOwnMapChange(1001, 1002);
  EXPECT_EQ(qe_DrillWugon, nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"other close 11", "other map 1001 1002"}));
  // Taken out, the martial services give back the earlier step.
  UninstallMartialStudyServices();
  ran.clear();
  MapFeatureHooks().CloseMartialArtWindow(0);
  EXPECT_EQ(ran, std::vector<std::string>{"other close 0"});
  InstallMartialStudyServices();
}

}  // namespace
