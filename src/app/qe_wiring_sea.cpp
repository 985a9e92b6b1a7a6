#include "app/qe_wiring_sea.h"

#include "features/children/qe_childmanager.h"

#include "app/qe_stage.h"
#include "app/qe_wiring_mapfeatures.h"
#include "features/housing/hq_scene.h"
#include "features/sea/ClrLearnPt.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_SeaSupply.h"
#include "features/lists/qe_lists.h"
#include "features/martial_create/qe_martial_create.h"
#include "features/sea/qe_sea.h"
#include "fight/RV_EntrySteps.h"
#include "fight/RV_Fight.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/charwin/qe_choices.h"
#include "windows/chat/qe_chathooks.h"
#include "windows/hud/qe_hud.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_windowregistry.h"
#include "ui/Vor_Editor.h"

namespace {
// Item use's window calls: the sea headquarters menu's beast and reward windows; the others go on.
struct TSeaOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "TMVB_FeedStBeast.Create" || call == "TMVB_RewardFeedForm.Open" || call == "TVor_MainSelForm.OnShipNameEntered" ||
        call == "TVor_MainSelForm.Modal")
      return SeaOpenWindow(call, args);
    if (previous) previous(call, args);
  }
};
// The ship item's orders (from the bag or the shortcut bar) need the ship manager at sea, the role aboard a
// ship and the own man as that ship's captain.
bool CaptainAtSea() {
  return qe_BoatManager && qe_BoatManager->AtSea != 0 && qe_Role && qe_Role->boatValue != 0 && qe_BoatManager->IsCaptain();
}
}  // namespace

void InstallSeaServices(bool on) {
  if (!on) {
    SeaHooks() = {};
    ItemUseHooks().learnPointForm = nullptr;
    ItemUseHooks().captainAtSea = nullptr;
    ItemUseHooks().shipKind = nullptr;
    ShortcutHooks().captainAboard = nullptr;
    ChoiceHooks().shipOfferStands = nullptr;
    ChatHooks().shipTalkTarget = nullptr;
    ChatHooks().shipTalkTargetByName = nullptr;
    Tqe_ControlForm::BoatTalkTargetHook = nullptr;
    TVor_Editor::SupplyClickHook = nullptr;
    qe_FightEntryHooks.SwapShipControl = nullptr;
    qe_FightServices.BoatPanelMode = nullptr;
    MapFeatureSteps().endSailing = nullptr;
    return;
  }
  // The shown ship panel takes the whisper target.
  ChatHooks().shipTalkTarget = [](int32_t playerId) {
    if (!qe_CtrlBoat || !qe_CtrlBoat->Visible) return false;
    qe_CtrlBoat->SetTalkTargetById(playerId);
    return true;
  };
  // The whisper prompt's name: the ship-building panel while it exists, else the shown ship panel.
  ChatHooks().shipTalkTargetByName = [](bool ok, const std::string& name) {
    if (qe_BuildStock) {
      if (ok) qe_BuildStock->SetTalkTargetByName(name);
      return true;
    }
    if (!qe_CtrlBoat || !qe_CtrlBoat->Visible) return false;
    if (ok) qe_CtrlBoat->SetTalkTargetByName(name);
    return true;
  };
  Tqe_ControlForm::BoatTalkTargetHook = [](int32_t id, const std::string& name) {
    if (!qe_CtrlBoat || !qe_CtrlBoat->Visible) return false;
    if (id != 0) qe_CtrlBoat->SetTalkTargetById(id);
    else qe_CtrlBoat->SetTalkTargetByName(name);
    return true;
  };
  // A digit editor's click tells the open supply window which row is edited now.
  TVor_Editor::SupplyClickHook = [](int tag) {
    if (qe_SeaSupply) qe_SeaSupply->EditorClicked(tag);
  };
  qe_FightEntryHooks.SwapShipControl = SwapShipPanelForFight;
  ItemUseHooks().captainAtSea = CaptainAtSea;
  ShortcutHooks().captainAboard = CaptainAtSea;
  // The repair item reads the ship panel's class (7 the ghost ship, which no repair mends).
  ItemUseHooks().shipKind = [] { return qe_CtrlBoat ? static_cast<int>(qe_CtrlBoat->ShipClass) : 0; };
  // The boarding fight's layout follows the ship's class.
  qe_FightServices.BoatPanelMode = [] { return qe_CtrlBoat ? static_cast<int>(qe_CtrlBoat->ShipClass) : 0; };
  MapFeatureSteps().endSailing = [] {
    if (qe_CtrlBoat) qe_CtrlBoat->EndSailing();
  };
  SeaHooks().isValidName = [](const std::string& name) { return qe_StageCtrl && qe_StageCtrl->IsValidName(name); };
  SeaHooks().seaBattleAlarm = [] { return martial_create::State().SeaZoneLock; };
  // The children go aboard with their owners and follow their deck moves.
  SeaHooks().placeChildNear = [](int32_t manId, int32_t x, int32_t y) {
    if (qe_ChildManager) qe_ChildManager->PlaceChildNear(manId, x, y);
  };
  SeaHooks().moveChildOf = [](int mode, int32_t manId, int32_t x, int32_t y, int direction) {
    if (qe_ChildManager) qe_ChildManager->MoveChildOf(mode, manId, x, y, direction);
  };
  ChoiceHooks().shipOfferStands = SeaMarketOfferStands;
  if (!ItemUseHooks().openWindow.target<TSeaOpenWindow>()) ItemUseHooks().openWindow = TSeaOpenWindow{ItemUseHooks().openWindow};
  // The command bar's depot command on the headquarters map (mode 0) and its decoration command (mode 65),
  // which asks the server for leave to decorate the headquarters.
  RegisterWindow(TCommandWindow::HqDepot, [](int mode) {
    if (mode == 0) SeaOpenDepot();
    else if (mode == 65) RequestHqDecorate();
  });
  SeaHooks().fillListForm = [](int family, int kind, const std::string& data) { FillListForm(family, kind, data); };
  // Item 48035: the checker asks and sends; it is freed at once, the question stays open.
  ItemUseHooks().learnPointForm = [](std::function<void(bool confirmed)> done) {
    TClrLearnPt::Open(std::move(done));
    TClrLearnPt::Close();
  };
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
