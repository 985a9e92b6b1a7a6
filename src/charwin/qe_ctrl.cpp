#include "charwin/qe_ctrl.h"

#include "charwin/qe_itemuse_family.h"
#include "ui/qe_button.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"

void InstallCharWinHooks() {
  UiHooks().createSharedListWindow = []() -> Tqe_Form* {
    Vor_Form = new TVor_Form();
    return Vor_Form;
  };
  UiHooks().closeButtonKeepsOpen = [](const Tqe_GrBasic* window) {
    return window != nullptr && window == Vor_Form;
  };
  // Item icons (the bag's, the equipment's and the shortcut bar's) are the images whose dragged icon the
  // window manager draws.
  UiHooks().isItemDragImage = [](const Tqe_GrBasic* widget) { return dynamic_cast<const Tqe_Image*>(widget) != nullptr; };
  // The item uses that need a team ask whether the own walking group exists.
  ItemUseHooks().inTeam = [] { return qe_GroupManager && qe_GroupManager->OwnGroup; };
  InstallItemUseHooks();
}
