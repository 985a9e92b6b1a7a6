// The windows that items of the shortcut bar open: the teleport book's choice, the travel destination, the
// face change, the ancient weapon's attributes and the lists and windows of other features. They are the
// same windows the bag's item use opens, reached through the same item-use primitives (the windows of
// features not built here go to the item use's window hook, absent = nothing opens).
#include "charwin/qe_facechange.h"
#include "charwin/qe_itemuse_family.h"
#include "charwin/qe_vorform.h"
#include "hud/qe_ctrl_dispatch.h"
#include "hud/qe_hud.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

void TeleportBookList() {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.Reset();
  w.SetBounds(300, 200, 196, 144);
  w.PictureName = "add004";
  w.Title = "乾坤诀";
  w.TitleColour = 1344;
  w.BigTitle = true;
  w.LineColour = 31;
  w.TextLeft = 40;
  w.AddLine("1.记忆此地");
  w.AddLine("2.使用乾坤诀");
  w.OnChoose = {[](void*, int row) { OnTeleportBookChoice(row); }, nullptr};
  w.Open(1);
}

void TravelDestination(uint16_t code) {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请选择欲到达之地点", [code](bool ok, const std::string& text) {
    if (ok) itemuse::Window(code == 48022 ? "TravelDestination48022" : "TravelDestination58117", {static_cast<int>(text.size())});
  });
}

bool IsAncientWeapon(uint16_t c) {
  return In(c, 18120, 18124) || In(c, 11180, 11184) || In(c, 14095, 14099) || In(c, 12181, 12185) ||
         In(c, 15119, 15123) || In(c, 13105, 13109);
}

// The two attribute lines of the ancient-weapon record of the equipped weapon.
void AncientWeaponAttributes() {
  if (!qe_Role) return;
  const uint16_t c = qe_Role->equipSlots[5].Code();
  if (!IsAncientWeapon(c)) return CommandWorld().Notice("尚未装备上古武器");
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();
  w.Reset();
  w.SetBounds(280, 120, 238, 130);
  w.PictureName = "add005";
  w.Title = "上古武器属性";
  w.TitleColour = 2113;
  w.TitleY = 30;
  w.LineColour = 31;
  w.Context = UiPictures().IndexOfPicture("add004");
  w.OnChoose = {[](void*, int row) { itemuse::Window("WeaponAttributeAnswer", {row}); }, nullptr};
  const TItemUseHooks& h = ItemUseHooks();
  const auto serial = static_cast<uint16_t>(qe_Role->equipSlots[5].amount);
  for (int i = 1; i <= 40 && h.ancientWeapon; ++i) {
    uint16_t code = 0, amount = 0;
    if (h.ancientWeapon(i, code, amount) && amount != 0 && amount == serial) {
      if (h.weaponAttributeText) {
        w.AddLine(h.weaponAttributeText(i, 1));
        w.AddLine(h.weaponAttributeText(i, 2));
      }
      break;
    }
  }
  w.Open(1);
  w.CloseOnChoose = false;
  w.SetRowHeight(39);
  w.SetTextTop(76);
}

}  // namespace

void OpenShortcutItemWindow(int code) {
  using itemuse::ChoiceList;
  using itemuse::ListForm;
  using itemuse::Window;
  if (code == 58118) return TeleportBookList();
  if (code == 48022 || code == 58117) return TravelDestination(static_cast<uint16_t>(code));
  if (code == 40759) {
    const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
    return OpenFaceOffForm(me ? me->GetHeadKind() : 1, me ? me->GetBodyKind() : 1, 1);
  }
  if (code == 44097) return AncientWeaponAttributes();
  if (code == 37116) return ChoiceList(0, 24, std::string());
  if (code == 63011) return ChoiceList(0, 10, std::string());
  if (code == 58099) return ListForm(255, 102, std::string());
  if (code == 58256) return Window("Tmef_ExplainForm.Show");
  if (code == 58257) return Window("TB_StallInOutItemForm.Open");
  if (In(code, 58012, 58016)) return Window("Tmef_CutBBInfoForm.Open", {code - 58011, 0});
  if (code == 58006) return Window("TVor_Bonus.Open", {5});
  if (In(code, 40304, 40306) || In(code, 58509, 58512)) return Window("Tzu_GiveFlowerForm.Reset", {code});
  if (In(code, 40497, 40499)) return Window("Tzu_AirLightForm.Open", {code});
  if (code == 37125 || code == 58423) return Window("TSov_ReadBeatifyCard.Show");
  if (code == 45016) return Window("TVor_ItemForm.Open", {2});
  // The advanced skills' tool windows and the other items' windows of features not built here.
  Window("ShortcutItemWindow", {code});
}
