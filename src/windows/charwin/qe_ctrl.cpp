#include "windows/charwin/qe_ctrl.h"

#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_hud.h"
#include "windows/account/qe_accountforms.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

void OpenMazeMap() {
  if (!qe_MenuHandler) return;
  if (!qe_SovShowMap) {
    qe_SovShowMap = new Tsov_ShowMap();
    qe_MenuHandler->AddWindow(qe_SovShowMap);
  }
  qe_MenuHandler->ShowMapOpen = 1;
  qe_MenuHandler->SetWindowVisible(qe_SovShowMap, true);
  qe_MenuHandler->SetFocus(qe_SovShowMap);
}

void OpenTreasureBox(int mode) {
  if (!qe_MenuHandler) return;
  if (!qe_SovShowBmp) {
    qe_SovShowBmp = new TSov_ShowBmp();
    qe_MenuHandler->AddWindow(qe_SovShowBmp);
  }
  qe_SovShowBmp->Show(mode);
}

namespace {

// The card-reading window: nothing while it is open, else made, added and shown.
void OpenCardReader() {
  if (!qe_MenuHandler || qe_SovReadBeatifyCard) return;
  qe_SovReadBeatifyCard = new TSov_ReadBeatifyCard();
  qe_MenuHandler->AddWindow(qe_SovReadBeatifyCard);
  qe_SovReadBeatifyCard->Show();
}

// The event-option dialog with the control panel's two option bytes.
void OpenEventOptions(int mode, int compact, int value) {
  if (!qe_MenuHandler) return;
  if (!qe_SovOkCancelForm) {
    qe_SovOkCancelForm = new Tsov_OkCancelForm();
    qe_MenuHandler->AddWindow(qe_SovOkCancelForm);
  }
  qe_SovOkCancelForm->SavedReinforce = qe_ControlForm ? qe_ControlForm->EventOption1 : 0;
  qe_SovOkCancelForm->SavedActive = qe_ControlForm ? qe_ControlForm->EventOption2 : 0;
  qe_SovOkCancelForm->Visible = 1;
  qe_SovOkCancelForm->Enabled = 1;
  qe_SovOkCancelForm->Open(mode, compact, value);
}

// The feature windows of the item use that exist in this client; others stay with the hook set before.
std::function<void(const std::string&, const std::vector<int>&)> gEarlierOpenWindow;

void OpenItemUseWindow(const std::string& call, const std::vector<int>& args) {
  if (call == "TSov_ShowBmp.Open") {
    if (!args.empty() && args[0] >= 0 && args[0] <= 3) OpenTreasureBox(args[0]);
    return;
  }
  if (call == "Tsov_ShowMap.SetFocus") return OpenMazeMap();
  if (call == "Tqe_MapCtrl.LaunchFirework" && args.size() == 4) {
    if (qe_MapCtrl) qe_MapCtrl->LaunchFirework(args[0], args[1], static_cast<uint8_t>(args[2]), static_cast<uint8_t>(args[3]));
    return;
  }
  if (call == "Tqe_CommandForm.PlaceCampfire" && args.size() == 2) {
    if (qe_CommandForm) qe_CommandForm->PlaceCampfire(args[0], args[1]);
    return;
  }
  if (call == "TSov_ReadBeatifyCard.Show") return OpenCardReader();
  if (call == "Tsov_OkCancelForm.Open" && args.size() == 3) return OpenEventOptions(args[0], args[1], args[2]);
  if (call == "Tqe_DeleteRoleForm.Open" && args.size() == 1) {
    if (qe_MenuHandler) OpenDeleteRoleForm(args[0]);
    return;
  }
  if (gEarlierOpenWindow) gEarlierOpenWindow(call, args);
}

}  // namespace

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
  // The treasure-box keys and the maze map open their windows; other windows go to the hook set before.
  using TOpenFn = void (*)(const std::string&, const std::vector<int>&);
  const TOpenFn* installed = ItemUseHooks().openWindow.target<TOpenFn>();
  if (!installed || *installed != &OpenItemUseWindow) {
    gEarlierOpenWindow = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = &OpenItemUseWindow;
  }
}

// The give command of a summon item: the next click on a man offers him the item (the slot keeps the item's
// code in the cursor's item field; the command window reads it as the command argument).
void Tqe_ItemForm::GiveItemPick(int, int) {
  if (!qe_CommandForm) return;
  if (qe_Cursor) qe_Cursor->CommandArgA = static_cast<int16_t>(qe_Cursor->ItemIndex);
  qe_CommandForm->AskItemUseOnManCallback(Tqe_CommandForm::Hovered());
}

// The item menu is not offered while the own man rides a carriage or ferry or is aboard a ship.
bool Tqe_ItemForm::OwnManAboard() {
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  return own && (own->CartId != 0 || own->Aboard != 0);
}

// The item NPCs' footprint test of the command window (kind 22: the stalls).
bool Tqe_ItemForm::OnItemNpcFootprint(int x, int y) {
  return Tqe_CommandForm::ItemNpcFootprintHook && Tqe_CommandForm::ItemNpcFootprintHook(x, y, 22);
}
