// The windows that items of the shortcut bar open: the teleport book's choice, the travel destination, the
// face change, the ancient weapon's attributes and the lists and windows of other features. They are the
// same windows the bag's item use opens, reached through the same item-use primitives (the windows of
// features not built here go to the item use's window hook, absent = nothing opens).
#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

bool CtrlDispatchItemsIn(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

void OpenShortcutItemWindow(int code) {
  using itemuse::ChoiceList;
  using itemuse::ListForm;
  using itemuse::Window;
  if (code == 58118) return itemuse::OpenTeleportBookList();
  if (code == 48022 || code == 58117) return itemuse::AskTravelDestination(static_cast<uint16_t>(code));
  if (code == 40759) {
    const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
    return OpenFaceOffForm(me ? me->GetHeadKind() : 1, me ? me->GetBodyKind() : 1, 1);
  }
  if (code == 44097) {
    if (qe_Role && !itemuse::OpenAncientWeaponAttributes()) CommandWorld().Notice("尚未装备上古武器");
    return;
  }
  if (code == 37116) return ChoiceList(0, 24, std::string());
  if (code == 63011) return ChoiceList(0, 10, std::string());
  if (code == 58099) return ListForm(255, 102, std::string());
  if (code == 58256) return Window("Tmef_ExplainForm.Show");
  if (code == 58257) return Window("TB_StallInOutItemForm.Open");
  if (CtrlDispatchItemsIn(code, 58012, 58016)) return Window("Tmef_CutBBInfoForm.Open", {code - 58011, 0});
  if (code == 58006) return Window("TVor_Bonus.Open", {5});
  if (CtrlDispatchItemsIn(code, 40304, 40306) || CtrlDispatchItemsIn(code, 58509, 58512)) return Window("Tzu_GiveFlowerForm.Reset", {code});
  if (CtrlDispatchItemsIn(code, 40497, 40499)) return Window("Tzu_AirLightForm.Open", {code});
  if (code == 37125 || code == 58423) return Window("TSov_ReadBeatifyCard.Show");
  if (code == 45016) return Window("TVor_ItemForm.Open", {2});
  // The inner-elixir items: the page with the bead strengthening while the bag holds item 62803.
  if (CtrlDispatchItemsIn(code, 37309, 37313)) return Window("TBix_NormalForm.ShowQuestion", {qe_ItemForm && qe_ItemForm->HoldsItem62803 ? 4 : 3});
  // The advanced skills' tool windows and the other items' windows of features not built here.
  Window("ShortcutItemWindow", {code});
}
