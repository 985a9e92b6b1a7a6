#include "app/qe_wiring_children.h"

#include "app/qe_stage.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_children.h"
#include "features/children/qe_kidmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_kidsmenu.h"
#include "windows/hud/qe_hud.h"
#include "map/qe_scenestate.h"
#include "role/qe_role.h"
#include "ui/qe_widgethooks.h"
#include "windows/charwin/qe_choices.h"

void InstallChildrenServices(bool on) {
  TChoiceHooks& c = ChoiceHooks();
  if (!on) {
    c.childWithPlayer = nullptr;
    c.childGuardianId = nullptr;
    c.childState = nullptr;
    c.childCarried = nullptr;
    c.childCityEntry = nullptr;
    c.sceneCity = nullptr;
    ChildrenHooks().isValidName = nullptr;
    Tqe_StageCtrl::PlaceKidHook = nullptr;
    Tqe_SpecialForm::ChildMenuExistsHook = nullptr;
    Tqe_SpecialForm::OpenMaterialFilterPageHook = nullptr;
    WidgetHooks().childBagList = nullptr;
    RoleHooks().ownChildValue = nullptr;
    RoleHooks().tellChild = nullptr;
    return;
  }
  c.childWithPlayer = [] { return qe_ChildManager && qe_ChildManager->OwnChild() != nullptr; };
  c.childGuardianId = [] { return qe_ChildManager ? qe_ChildManager->Details.GuardianId : 0u; };
  c.childState = [] {
    const TVor_ChildMan* f = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
    return f ? static_cast<int>(f->State) : 0;
  };
  c.childCarried = [](uint16_t code, uint8_t variant) {
    return qe_ChildManager ? qe_ChildManager->CountOwnChildItem(code, variant) : 0;
  };
  c.childCityEntry = ChildCityEntry;
  // The scene's city number, set from the current map when a purchase finds it unset.
  c.sceneCity = [] {
    if (!qe_SceneState) return 0;
    if (qe_SceneState->CityNumber == 0) qe_SceneState->CityNumber = qe_SceneState->MapId;
    return static_cast<int>(qe_SceneState->CityNumber);
  };
  // The own child's inner-power refill: its value is the refill minimum; told, it hands over restoring items.
  RoleHooks().ownChildValue = [](int32_t& value) {
    if (!qe_ChildManager || !qe_ChildManager->OwnChild()) return false;
    value = qe_ChildManager->PowerMinimum;
    return true;
  };
  RoleHooks().tellChild = [](int code, int32_t current, int32_t minimum) {
    if (qe_ChildManager) qe_ChildManager->RefillFromBag(code, current, minimum);
  };
  // The settings window opens no keep-settings page while the child's panel is open.
  Tqe_SpecialForm::ChildMenuExistsHook = [] { return qe_ChildMenu != nullptr; };
  // Box 26 of the settings window opens the player's own keep settings on the child's panel.
  Tqe_SpecialForm::OpenMaterialFilterPageHook = [] {
    EnsureChildren();
    OpenChildPanel(9);
  };
  // The item grids that show the child's bag read its four pages.
  WidgetHooks().childBagList = ChildBagSlots;
  // Renames of the child pass the stage's name check.
  ChildrenHooks().isValidName = [](const std::string& name) { return qe_StageCtrl && qe_StageCtrl->IsValidName(name); };
  // A man entering the map brings his child along.
  Tqe_StageCtrl::PlaceKidHook = [](int32_t manId, int32_t slot) {
    EnsureChildren();
    qe_KidManager->ShowOwnersChild(manId, slot);
  };
}
