#include "app/qe_wiring_sea.h"

#include "app/qe_stage.h"
#include "features/sea/qe_sea.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"

void InstallSeaServices(bool on) {
  if (!on) {
    SeaHooks() = {};
    return;
  }
  SeaHooks().leaveVehicle = [] {
    if (qe_StageCtrl) qe_StageCtrl->LeaveVehicle();
  };
  // The deck view shows the "切换内外" button; its press leaves the deck.
  SeaHooks().showVehicleButton = [](bool shown) {
    TVor_CartButton* b = qe_CartButtons[0];
    if (!b) return;
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(b, shown);
    else b->SetVisible(shown);
  };
}
