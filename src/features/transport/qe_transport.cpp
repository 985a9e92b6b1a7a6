#include "features/transport/qe_transport.h"

#include "features/transport/qe_cartlines.h"
#include "features/transport/qe_cartmanager.h"
#include "features/transport/qe_cartschedule.h"
#include "features/transport/qe_cartwindows.h"
#include "foundation/qe_hover.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_menu.h"
#include "world/qe_mapctrl.h"

namespace {

constexpr int kCartListOrder = 60;
constexpr int kCartFrameOrder = 60;
constexpr int kCartOverlayOrder = 60;
constexpr int kCartResetOrder = 60;
constexpr int32_t kServiceEffect = 19;
constexpr int32_t kTicketWindow = 5, kTimetableWindow = 6;

TVor_CartManager& Manager() {
  if (!qe_CartManager) qe_CartManager = new TVor_CartManager;
  return *qe_CartManager;
}

}  // namespace

void HandleCartMessageBody(const std::string& body) { Manager().HandleCartMessage(body); }

bool IsCartObject(const void* object) { return qe_CartManager && qe_CartManager->IsCart(object); }

void CartObjectClicked(const void* object) {
  if (IsCartObject(object)) qe_CartManager->OnClick(*static_cast<TVor_Cart*>(const_cast<void*>(object)));
}

bool OwnRidesCart() { return qe_Role && qe_Role->vehicleCode != 0; }

bool LeaveCartInside() { return qe_CartManager && qe_CartManager->LeaveInside(); }

void GetOffCartAsk() {
  if (qe_CartManager) qe_CartManager->AskAlight();
}

bool CartFellowPassengers(std::vector<int32_t>& ids) {
  if (!qe_CartManager || !qe_CartManager->RiddenCart()) return false;
  ids = qe_CartManager->FellowPassengers();
  return true;
}

bool RiddenCartPoint(int32_t& x, int32_t& y) {
  const TVor_Cart* c = qe_CartManager ? qe_CartManager->RiddenCart() : nullptr;
  if (!c) return false;
  x = c->X;
  y = c->Y;
  return true;
}

bool CartSceneShown(int32_t& vehicle, bool& scenery) {
  const TVor_Cart* c = qe_CartManager && qe_CartManager->InsideView ? qe_CartManager->RiddenCart() : nullptr;
  if (!c) return false;
  vehicle = c->Id;
  scenery = qe_CartManager->MovingInterior != 0;
  return true;
}

bool RiddenCartRiders(std::array<int32_t, 20>& ids, int32_t& vehicle) {
  const TVor_Cart* c = qe_CartManager ? qe_CartManager->RiddenCart() : nullptr;
  if (!c) return false;
  ids = c->Seats;
  vehicle = c->Id;
  return true;
}

void FreeTransport() {
  FreeCartWindows();
  FreeCartSchedule();
  delete qe_CartManager;
  qe_CartManager = nullptr;
}

void RegisterTransportFeature() {
  Tqe_MapCtrl::RegisterListAdder(kCartListOrder, [](int32_t vx, int32_t vy, int32_t sceneKind) {
    if (qe_CartManager && sceneKind == 0) qe_CartManager->AddCartsToDrawList(vx, vy);
  });
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Kind == TDrawKind::Cart && IsCartObject(e.Object)) static_cast<TVor_Cart*>(const_cast<void*>(e.Object))->Draw(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Cart, passes);
  RegisterScenePass(TSceneSlot::Frame, kCartFrameOrder, [](Tqe_SceneCtrl&) {
    if (qe_CartManager) qe_CartManager->UpdateCarts();
  });
  // The information block of the vehicle under the mouse, unless a window lies over it there (a question
  // opened over the vehicle hides its block).
  RegisterScenePass(TSceneSlot::Overlays, kCartOverlayOrder, [](Tqe_SceneCtrl& s) {
    const void* hover = qe_HoverTarget;
    if (s.SceneKind != 0 || !qe_MapCtrl || !IsCartObject(hover)) return;
    if (qe_MenuHandler && qe_MenuHandler->WindowAtMouse()) return;
    static_cast<const TVor_Cart*>(hover)->DrawInfo(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  RegisterScenePass(TSceneSlot::MapChangeReset, kCartResetOrder, [](Tqe_SceneCtrl&) {
    if (qe_CartManager) qe_CartManager->ClearCarts();
  });
  // Service windows 5 (the ticket seller) and 6 (the timetables) of the station in the effect's first
  // parameter. The escort agency's services share these two numbers without a parameter: an effect that names
  // no station goes on to the handler registered before (the agency's receive list and job menu).
  const auto stationWindow = [](int32_t command, void (*open)(int)) {
    TEffectHandler before = FindEffectHandler(kServiceEffect, command);
    RegisterEffectHandler(kServiceEffect, command,
                          [before, open](Tqe_SceneCtrl& scene, Tqe_SceneCtrl::TSceneEffect& e) {
                            const int station = e.Record.Params[0];
                            if (!transport::StationName(station).empty() || !before) {
                              open(station);
                              return true;
                            }
                            return before(scene, e);
                          });
  };
  stationWindow(kTicketWindow, OpenCartTicket);
  stationWindow(kTimetableWindow, OpenCartSchedule);
}
