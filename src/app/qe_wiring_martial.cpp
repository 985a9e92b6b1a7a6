#include "app/qe_wiring_martial.h"

#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_wiring_mapfeatures.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/qe_martial_study.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_role.h"

namespace {

constexpr int64_t kSecondsPerOnlineUnit = 75;

std::function<void(TWorkStateView& view)> gMartialEarlierReadWorkState;
std::function<void(const Tqe_StageCtrl::TSavedWorkState& saved)> gMartialEarlierResumeWork;
std::function<void(int32_t sceneKind)> gMartialEarlierCloseArtWindow;
bool gMartialServicesInstalled = false;

void ReadPracticeState(TWorkStateView& view) {
  if (gMartialEarlierReadWorkState) gMartialEarlierReadWorkState(view);
  view.PracticeWindow = qe_DrillWugon != nullptr;
  view.PracticeAutoRefill = qe_DrillWugon && qe_DrillWugon->AutoRefill != 0;
  view.Practising = qe_DrillWugon && qe_DrillWugon->Ready == 0;
}

// The saved practice comes back after a reconnection; other saved work goes to the earlier resumes.
void ResumeWork(const Tqe_StageCtrl::TSavedWorkState& saved) {
  if (saved.Kind != 1) {
    if (gMartialEarlierResumeWork) gMartialEarlierResumeWork(saved);
    return;
  }
  martial_study::ResumeSavedPractice(saved);
}

}  // namespace

void InstallMartialStudyServices() {
  TVor_DrillWugon::ResumeRecordHook = [](uint8_t autoRefill, int32_t top, int32_t x, int32_t y, uint8_t) {
    if (!qe_StageCtrl) return;
    Tqe_StageCtrl::TSavedWorkState& s = qe_StageCtrl->SavedWorkState;
    s.PracticeAutoRefill = autoRefill;
    s.PracticeListPosition = {static_cast<uint32_t>(top), static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
  };
  TVor_DrillWugon::ClearResumeHook = [] {
    if (qe_StageCtrl) qe_StageCtrl->SavedWorkState.Kind = 0;
  };
  TVor_DrillWugon::OnlineHoursHook = [] {
    return qe_MartialRecords ? static_cast<int64_t>(qe_MartialRecords->OnlineTimeUnits) * kSecondsPerOnlineUnit / 3600
                             : int64_t{0};
  };
  ShellMsgHooks().setPracticeAutoRefill = [] {
    if (!qe_DrillWugon) return;
    qe_DrillWugon->AutoRefill = 1;
    qe_DrillWugon->RefillCaption = "取消补精";
  };
  if (!gMartialServicesInstalled) {
    gMartialEarlierReadWorkState = ShellMsgHooks().readWorkState;
    ShellMsgHooks().readWorkState = ReadPracticeState;
    gMartialEarlierResumeWork = Tqe_StageCtrl::ResumeWorkHook;
    Tqe_StageCtrl::ResumeWorkHook = ResumeWork;
    // A fight start closes the practice window.
    gMartialEarlierCloseArtWindow = MapFeatureSteps().closeMartialArtWindow;
    MapFeatureSteps().closeMartialArtWindow = [](int32_t sceneKind) {
      if (gMartialEarlierCloseArtWindow) gMartialEarlierCloseArtWindow(sceneKind);
      martial_study::ClosePracticeWindow();
    };
    gMartialServicesInstalled = true;
  }
}

void UninstallMartialStudyServices() {
  TVor_DrillWugon::ResumeRecordHook = nullptr;
  TVor_DrillWugon::ClearResumeHook = nullptr;
  TVor_DrillWugon::OnlineHoursHook = nullptr;
  ShellMsgHooks().setPracticeAutoRefill = nullptr;
  if (gMartialServicesInstalled) {
    ShellMsgHooks().readWorkState = gMartialEarlierReadWorkState;
    Tqe_StageCtrl::ResumeWorkHook = gMartialEarlierResumeWork;
    MapFeatureSteps().closeMartialArtWindow = gMartialEarlierCloseArtWindow;
  }
  gMartialEarlierReadWorkState = nullptr;
  gMartialEarlierResumeWork = nullptr;
  gMartialEarlierCloseArtWindow = nullptr;
  gMartialServicesInstalled = false;
}
