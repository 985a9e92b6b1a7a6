#include <vector>

#include "core/qe_notice.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/Tmef_LearnRestriction.h"
#include "features/martial_study/Tmef_WuGonTrain.h"
#include "features/martial_study/qe_teaching.h"
#include "features/martial_study/qe_martial_study.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"

namespace martial_study {

namespace {
constexpr int32_t kStudyEffect = 15;
std::function<bool(const Tqe_GrBasic* window)> gEarlierKeepsOpen;
std::function<void(const std::string& call, const std::vector<int>& args)> gEarlierOpenWindow;
bool gInstalled = false;
}  // namespace

bool PracticeWindowOpen() { return qe_DrillWugon != nullptr; }
bool PracticeWindowRunning() { return qe_DrillWugon && qe_DrillWugon->Ready == 0; }
void PracticeSetStop() {
  if (qe_DrillWugon) qe_DrillWugon->Ready = 1;
}
void PracticeContinue() {
  if (qe_DrillWugon && qe_DrillWugon->Ready == 0)
    qe_DrillWugon->MouseDown(0, qe_DrillWugon->ClickX, qe_DrillWugon->ClickY);
}
bool ResumeSavedPractice(const Tqe_Session::TSavedWorkState& saved) {
  if (saved.Kind != 1) return false;
  TVor_DrillWugon::OpenWindow();
  if (!qe_DrillWugon) return false;
  const auto& at = saved.PracticeListPosition;
  qe_DrillWugon->Resume(saved.PracticeAutoRefill, static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1]),
                        static_cast<int32_t>(at[2]));
  if (qe_Role) qe_Role->PracticeByte = 1;
  return true;
}

void ClosePracticeWindow() {
  if (qe_DrillWugon) qe_DrillWugon->Close();
}
bool IsPracticeWindowPart(const Tqe_GrBasic* widget) {
  if (!qe_DrillWugon || !widget) return false;
  for (const Tqe_GrBasic* w = widget; w; w = w->Parent)
    if (w == qe_DrillWugon) return true;
  return false;
}
uint16_t PracticeItemCode() { return qe_DrillWugon ? qe_DrillWugon->PracticeItem : 0; }
bool StudyWindowOpen() { return qe_StudyWugon != nullptr; }

void TimedActionEnded() {
  // Only the feature's own actions are finished here (the practice, and the study and inner-power cursor
  // its messages showed); the other timed actions keep their own ends.
  const bool ownStudyCursor = StudyCursorShown && qe_Cursor && qe_Cursor->Kind == 15;
  StudyCursorShown = false;
  if (qe_Cursor && ((qe_Cursor->Kind == 45 && qe_DrillWugon) || ownStudyCursor)) qe_Cursor->FinishTimedAction();
}

bool RunStudyEffect(const void* sourceObject) {
  if (qe_Role && qe_Role->status[9] > 30) {
    GameNotice("昏迷中......", 0);
    return true;
  }
  if (qe_StudyWugon || choices::TeamSize() > 0) return true;
  const Tqe_NPC* npc = nullptr;
  if (qe_NPCManager)
    for (int32_t i = 0; i < qe_NPCManager->UsedCount && !npc; ++i)
      if (const Tqe_NPC* n = qe_NPCManager->GetNpc(i); n && n == sourceObject) npc = n;
  if (!npc) return true;
  std::vector<TStudyOffer> offers;
  for (size_t i = 3; i <= 15 && i < npc->Record.Arts.size(); ++i)
    if (npc->Record.Arts[i].Art != 0) offers.push_back({npc->Record.Arts[i].Art, npc->Record.Arts[i].Level, {}});
  TVor_StudyWugon::OpenForTeacher(npc->Record.Id, offers);
  return true;
}

}  // namespace martial_study

void InstallMartialStudyHooks() {
  using namespace martial_study;
  Tqe_UiHooks& u = UiHooks();
  u.closePracticeWindow = ClosePracticeWindow;
  if (!gInstalled) {
    gEarlierKeepsOpen = u.closeButtonKeepsOpen;
    u.closeButtonKeepsOpen = [](const Tqe_GrBasic* window) {
      if (window != nullptr && window == qe_StudyWugon) return true;
      return gEarlierKeepsOpen && gEarlierKeepsOpen(window);
    };
    // The master menu's teaching and learning-conditions windows, in front of the windows floor's openers.
    gEarlierOpenWindow = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = [](const std::string& call, const std::vector<int>& args) {
      if (call == "Tmef_WuGonTrain.Open") return Tmef_WuGonTrain::OpenWindow();
      if (call == "TVor_DrillWugon.Open") {
        if (args.size() == 1 && args[0] > 0 && args[0] <= 0xFFFF) TVor_DrillWugon::OpenWindow(static_cast<uint16_t>(args[0]));
        return;
      }
      if (call == "Tmef_LearnRestriction.Open") {
        if (args.size() == 1 && args[0] > 0 && args[0] <= 0xFFFF)
          Tmef_LearnRestriction::OpenWindow(static_cast<uint16_t>(args[0]));
        return;
      }
      if (gEarlierOpenWindow) gEarlierOpenWindow(call, args);
    };
  }
  gInstalled = true;
  ChoiceHooks().studyWindowOpen = StudyWindowOpen;
  // Master study answers the master the player clicked to learn from.
  TVor_StudyWugon::MasterIdHook = [] { return static_cast<int32_t>(LearnTargetId); };
  ChoiceHooks().teachingSet = [] { return Teaching().Loaded != 0 && !TeachingList(Teaching()).empty(); };
  ChoiceHooks().teachingList = [] { return TeachingList(Teaching()); };
  RegisterEffectHandler(kStudyEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& e) {
    return RunStudyEffect(e.SourceObject);
  });
}

void UninstallMartialStudyHooks() {
  using namespace martial_study;
  Tqe_UiHooks& u = UiHooks();
  u.closePracticeWindow = nullptr;
  if (gInstalled) {
    u.closeButtonKeepsOpen = gEarlierKeepsOpen;
    ItemUseHooks().openWindow = gEarlierOpenWindow;
  }
  gEarlierKeepsOpen = nullptr;
  gEarlierOpenWindow = nullptr;
  gInstalled = false;
  ChoiceHooks().studyWindowOpen = nullptr;
  ChoiceHooks().teachingSet = nullptr;
  TVor_StudyWugon::MasterIdHook = nullptr;
  ChoiceHooks().teachingList = nullptr;
}
