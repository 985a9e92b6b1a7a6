#include "app/qe_wiring_lists.h"

#include <fstream>
#include <string>

#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "core/qe_rankunion.h"
#include "features/contest/qe_tablebattle.h"
#include "features/lists/qe_lists.h"
#include "features/lists/qe_stateitem.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/social/Zu_AirLight.h"
#include "features/social/Zu_GiveFlower.h"
#include "fight/RV_Main.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/charwin/qe_facechange.h"
#include "world/qe_npcmanager.h"

namespace {

void QueueHideIfShown(Tqe_GrBasic* window) {
  if (!window || !window->Visible) return;
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(window);
  else window->SetVisible(false);
}

// The fight's entry closes the feature windows, then what other features chained behind it.
void CloseFeatureWindowsForFight() { CloseWindowsOnSceneChange(); }

// What a fight start closes besides the scene change's windows: the holy-beast window.
void CloseFightStartWindows() {
  DropGlobalWindowLater(qe_SovNewHoly);
  CloseTableBattleWindowsForFight();  // on the cross server: the party window, then the table list
  CloseWindowsOnSceneChange();
}

}  // namespace

void CloseWindowsOnSceneChange() {
  QueueHideIfShown(qe_GiveFlowerForm);
  QueueHideIfShown(Zu_FaceOffForm);
  QueueHideIfShown(qe_AirLightForm);
  if (qe_DrillWugon) qe_DrillWugon->Close();
  CloseListWindow();
}

void CheckServerList() {
  const auto path = plat::ResolveExisting(UiProgramFolder(), "server.ini");
  std::ifstream file;
  if (path) file.open(*path, std::ios::binary);
  if (!file.is_open()) WriteWarningLog("server.ini: cannot be opened at game entry");
}

void InstallListServices(bool on) {
  InstallListsHooks(on);
  InstallStateItemHook(on);
  if (on) {
    ShellMsgHooks().fillListForm = [](int family, int kind, const std::string& data) { FillListForm(family, kind, data); };
    Tqe_StageCtrl::CloseFeatureWindowsHook = CloseFightStartWindows;
    Tqe_StageCtrl::GameEntrySetupHook = CheckServerList;
    // The first of the fight entry's window closers; other features chain theirs behind it.
    if (!TRV::CloseWindowsHook) TRV::CloseWindowsHook = CloseFeatureWindowsForFight;
    Tqe_RankUnion::PlaceStatue = [](uint16_t, int, uint16_t) {
      if (qe_NPCManager) qe_NPCManager->UpdateUnionStatue();
    };
  } else {
    ShellMsgHooks().fillListForm = nullptr;
    Tqe_StageCtrl::CloseFeatureWindowsHook = nullptr;
    Tqe_StageCtrl::GameEntrySetupHook = nullptr;
    if (TRV::CloseWindowsHook == CloseFeatureWindowsForFight) TRV::CloseWindowsHook = nullptr;
    Tqe_RankUnion::PlaceStatue = nullptr;
  }
}
