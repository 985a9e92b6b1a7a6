#include "features/charwin_more/qe_charwin_more.h"

#include "core/qe_dispatch.h"
#include "features/charwin_more/qe_confession.h"
#include "features/charwin_more/qe_godchoices.h"
#include "features/charwin_more/qe_itemchoices.h"
#include "features/charwin_more/qe_lookforms.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/charwin_more/qe_sceneservices.h"
#include "features/charwin_more/qe_toolbox.h"
#include "features/charwin_more/qe_rarechoices.h"
#include "foundation/qe_log.h"
#include "role/qe_itemusehooks.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_vorform.h"

void RegisterCharwinMoreFeature() {
  MigrationTarget().clear();
  SpecialChoiceRole() = TSpecialChoiceRole{};
  ConfessionBoard() = TConfessionBoard{};
  FillPrizeTab = &FillVirtualGoodsTab;  // the virtual goods list's tabs
  RegisterSceneServiceEffects();
  // The command bar's death notices (8010) in the shared list window.
  RegisterWindow(TCommandWindow::DeathNotices, [](int) {
    if (Vor_Form) OpenDeathNoticeMenu(*Vor_Form);
  });
  // The command bar's light effects (8021): the own man's running timed icons with their delete answer.
  RegisterWindow(TCommandWindow::LightEffects, [](int) {
    if (Vor_Form) OpenLightList(*Vor_Form);
  });
  ChainSubcodeHandler(189, "confession-board", HandleConfessionMessage);
  // The map event of the confession board: its menu in the shared list window; the event goes on at once.
  RegisterEffectHandler(208, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (Vor_Form) OpenConfessionMenu(*Vor_Form);
    return true;
  });
}

void FreeCharwinMoreWindows() {
  FreeLookWindows();
  FreeConfessionWindows();
}

bool FillCharwinChoiceForm(int flag, int kind, const std::string& data) {
  if (flag != 0 || !Vor_Form) return false;
  if (FillSpecialChoiceList(*Vor_Form, kind, data) || FillGodChoiceList(*Vor_Form, kind)) return true;
  WriteWarningLog("choice list " + std::to_string(kind) + ": no such list");
  return false;
}

void InstallCharwinMoreWindowHooks() {
  auto previous = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
    if (call == "OpenGuardianOfferList" && Vor_Form) return OpenGodPietyList(*Vor_Form);
    if (call == "OpenGuardianLevelList" && Vor_Form) return OpenGodLevelList(*Vor_Form);
    if (call == "WeaponAttributeAnswer" && args.size() == 1) return WeaponAttributeClick(args[0]);
    // The child menu's look item and the stall window's set-up open the look pickers.
    if (call == "TSov_FaceOffForm.Open" && args.size() == 2)
      return OpenChildLookWindow(static_cast<uint8_t>(args[0]), static_cast<uint8_t>(args[1]));
    if (call == "TSov_FaceOffForm2.Open" && args.size() == 2)
      return OpenStallStyleWindow(static_cast<uint8_t>(args[0]), static_cast<uint8_t>(args[1]));
    if (call == "JobKindAnswer" && args.size() == 1 && Vor_Form) return ToolOccupationChosen(*Vor_Form, args[0]);
    // The upgrade items' equipment list: the chosen row asks before the upgrade is sent.
    if (call == "UpgradeAnswer" && args.size() == 2 && Vor_Form) return EquipChoiceClick(*Vor_Form, args[0], args[1]);
    if (previous) previous(call, args);
  };
}
