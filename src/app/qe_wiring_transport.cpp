#include "app/qe_wiring_transport.h"

#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_wiring_mapfeatures.h"
#include "features/children/qe_childmanager.h"
#include "features/sea/Vor_BoatMenuTemp.h"
#include "features/transport/qe_cartmanager.h"
#include "features/transport/qe_transport.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace {

void ShowCartButtons(bool on) {
  for (TVor_CartButton* b : qe_CartButtons) {
    if (!b) continue;
    if (!qe_MenuHandler) b->SetVisible(on);
    else if (on) qe_MenuHandler->QueueShow(b);
    else qe_MenuHandler->QueueHide(b);
  }
}

void SetAlightCaption(const std::string& caption) {
  if (TVor_CartButton* b = qe_CartButtons[1]) {
    b->SetCaption(caption);
    b->Hint = caption;
  }
}

void PlaceChildBesideRider(int32_t manId, int32_t cart) {
  if (qe_ChildManager && qe_Mans) qe_ChildManager->PlaceInCart(qe_Mans->IndexOfId(manId), cart);
}

void SetRiderChildCart(int32_t manId, int32_t cart) {
  if (qe_ChildManager) qe_ChildManager->SetCartValue(manId, cart);
}

}  // namespace

void InstallTransportServices(bool on) {
  ShellMsgHooks().cartMessage = on ? std::function<void(const std::string&)>(HandleCartMessageBody) : nullptr;
  MapFeatureSteps().leaveCart = on ? std::function<bool()>(LeaveCartInside) : nullptr;
  MapFeatureSteps().getOffCart = on ? std::function<void()>(GetOffCartAsk) : nullptr;
  Tqe_ControlForm::CartFellowPassengersHook = on ? std::function<bool(std::vector<int32_t>&)>(CartFellowPassengers) : nullptr;
  TDorn_MapForm::RiddenCartHook = on ? std::function<bool(int32_t&, int32_t&)>(RiddenCartPoint) : nullptr;
  Tqe_MapCtrl::CartSceneHook = on ? std::function<bool(int32_t&, bool&)>(CartSceneShown) : nullptr;
  CartHooks().ShowButtons = on ? ShowCartButtons : nullptr;
  CartHooks().SetAlightCaption = on ? SetAlightCaption : nullptr;
  CartHooks().FerryPanel = on ? FerryPassengerPanel : nullptr;
  CartHooks().PlaceChildBesideMan = on ? PlaceChildBesideRider : nullptr;
  CartHooks().SetChildCart = on ? SetRiderChildCart : nullptr;
}
