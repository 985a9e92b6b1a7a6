// The command tags of the shortcut bar: eight tags above the item slots, nine pages of them in the
// per-character settings. A tag runs its command; a right-button drag moves it to another tag (both stored
// entries swap) or clears it when dropped on nothing. Stored ids are checked against the command table.
#include <algorithm>
#include <string>
#include <utility>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "world/qe_worldhelp.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

namespace {

int16_t& Stored(int page, int i) {
  return qe_GameSet->TagPages[static_cast<size_t>(page - 1)][static_cast<size_t>(i)];
}

bool ValidTagPage(int page) { return page >= 1 && page <= Tqe_GameSet::kTagPages; }

// The shark-race table window or its small menu is shown (the shark race answers; absent: never).
bool SharkRaceWindowShown() {
  const Tqe_ShortcutHooks& h = ShortcutHooks();
  return h.sharkRaceShown && h.sharkRaceShown();
}

}  // namespace

Tqe_TagButton::Tqe_TagButton(Tqe_GrBasic* parent) : Tqe_Button(parent) {
  Picture = -1;
  ShowHintOn = 1;
  Visible = 1;
}

void Tqe_TagButton::Clear() {
  empty = 1;
  commandId = -1;
  Picture = -1;
}

void Tqe_TagButton::SetCommand(int32_t id) {
  commandId = id;
  if (id < 0) {
    empty = 1;
    return;
  }
  const int page = id / 1000;
  const int iconPage = page == 8 ? 6 : page;
  const int entry = id - 1000 * page;
  const int picture = qe_CommandForm && Tqe_CommandForm::CommandIdOf(iconPage, entry) == id
                          ? qe_CommandForm->PictureOf(iconPage, entry)
                          : -1;
  if (Tqe_CommandForm::CommandIdOf(iconPage, entry) != id || (qe_CommandForm && picture < 0)) {
    empty = 1;  // outside the table: no icon, nothing to run
    commandId = -1;
    return;
  }
  empty = 0;
  Picture = picture;
}

void Tqe_TagButton::SetCommandPlain(int32_t id) {
  commandId = id;
  empty = 0;
}

void Tqe_TagButton::MouseDown(uint8_t shift, int x, int y) {
  if (empty) return;
  Tqe_Button::MouseDown(shift, x, y);
  if (OnCommand) OnCommand(commandId);
}

void Tqe_TagButton::RightMouseDown(uint8_t, int, int) {
  if (!Enabled || empty) return;
  dragging = 1;
}

void Tqe_TagButton::RightMouseUp(uint8_t, int, int) {
  if (!dragging) return;
  dragging = 0;
  Tqe_GrBasic* target = qe_MenuHandler ? qe_MenuHandler->HoverWidget() : nullptr;
  if (OnDropTag) OnDropTag(this, target);
}

void Tqe_ControlForm::ShowTagPage() {
  if (!qe_GameSet || !ValidTagPage(qe_GameSet->CurrentTagPage)) return;
  for (int i = 0; i < 8; ++i)
    if (Tags[static_cast<size_t>(i)]) {
      Tags[static_cast<size_t>(i)]->Picture = -1;
      Tags[static_cast<size_t>(i)]->SetCommand(Stored(qe_GameSet->CurrentTagPage, i));
    }
}

void Tqe_ControlForm::PrevTagPage() {
  if (!qe_GameSet || qe_GameSet->CurrentTagPage < 2) return;
  --qe_GameSet->CurrentTagPage;
  ShowTagPage();
}

void Tqe_ControlForm::NextTagPage() {
  if (!qe_GameSet || qe_GameSet->CurrentTagPage >= Tqe_GameSet::kTagPages) return;
  ++qe_GameSet->CurrentTagPage;
  ShowTagPage();
}

void Tqe_ControlForm::AddCommandTag(int32_t id) {
  if (!qe_GameSet || !ValidTagPage(qe_GameSet->CurrentTagPage)) return;
  for (int page = qe_GameSet->CurrentTagPage; page <= Tqe_GameSet::kTagPages; ++page) {
    for (int i = 0; i < 8; ++i)
      if (Stored(page, i) == -1) {
        Stored(page, i) = static_cast<int16_t>(id);
        if (page == qe_GameSet->CurrentTagPage && Tags[static_cast<size_t>(i)]) Tags[static_cast<size_t>(i)]->SetCommand(id);
        return;
      }
    if (page < Tqe_GameSet::kTagPages) NextTagPage();
  }
}

void Tqe_ControlForm::OnTagDrop(Tqe_TagButton* tag, Tqe_GrBasic* target) {
  if (!tag || !qe_GameSet || !ValidTagPage(qe_GameSet->CurrentTagPage)) return;
  const int page = qe_GameSet->CurrentTagPage;
  if (!target) {
    tag->Clear();
    Stored(page, tag->Tag) = -1;
    return;
  }
  auto* other = dynamic_cast<Tqe_TagButton*>(target);
  if (!other || other == tag) return;
  std::swap(tag->empty, other->empty);
  std::swap(tag->commandId, other->commandId);
  std::swap(tag->Picture, other->Picture);
  // Both stored entries swap, so the page holds what the tags show.
  Stored(page, other->Tag) = static_cast<int16_t>(other->commandId);
  Stored(page, tag->Tag) = static_cast<int16_t>(tag->commandId);
}

void Tqe_ControlForm::RunTagCommand(int32_t id) {
  if (qe_CommandForm) qe_CommandForm->RunCommand(id);
}

Tqe_ShortCutImage::Tqe_ShortCutImage(Tqe_GrBasic* parent) : Tqe_Image(parent) {
  Visible = 1;
  Enabled = 1;
}

void Tqe_ShortCutImage::Paint() {
  if (!qe_Role || Tag < 0 || Tag >= Tqe_Role::kShortcutSlots) return;
  const Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(Tag)];
  Picture = s.Code();
  if (s.itemCode == 0 || Dragging) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, s.Code(), s.amount, true);
  if (Hovering && static_cast<uint32_t>(CurrentTimeMs - HoverStart) >= 401) {
    Hovering = 0;
    if (qe_ItemInfoForm) qe_ItemInfoForm->ShowItem(s.Code(), s.amount, s.durability, o.x + Left, o.y + Top, -1);
  }
}

void Tqe_ShortCutImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void Tqe_ShortCutImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void Tqe_ShortCutImage::DblClick() {
  if (!qe_Role || Tag < 0 || Tag >= Tqe_Role::kShortcutSlots) return;
  const uint16_t map = qe_Role->MapId;
  if ((map >= 1741 && map <= 1743) || map == 1750 || map == 1751 || map == 6457) return;
  if (SharkRaceWindowShown()) return;
  const Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(Tag)];
  if (s.itemCode == 0) return;
  PlaceItemCode = s.Code();
  PlaceMaxAmount = SpecialItemKind(PlaceItemCode) == 1 ? qe_Role->CountExactBagEntries(PlaceItemCode, s.amount, s.durability)
                                                       : qe_Role->CountRoleItems(s.itemCode);
  if (!qe_TextInputForm) return;
  const uint16_t index = ItemIndexOfCode(PlaceItemCode);
  const std::string name = index != 0 && index <= 30000 ? ItemTable[index].Name : std::string();
  qe_TextInputForm->AskNumber("请输入要放置「" + name + "」的物品到装备栏的数量" + "(1.." + std::to_string(PlaceMaxAmount) + ")", 0,
                              [](bool ok, int amount) { OnPlaceAmountEntered(ok, amount); });
}

void Tqe_ShortCutImage::OnPlaceAmountEntered(bool ok, int amount) {
  if (!ok || amount <= 0 || !qe_Role) return;
  qe_Role->RemoveFromAllPages(PlaceItemCode, std::min(amount, PlaceMaxAmount));
}

void Tqe_ControlForm::OnShortcutDrop(Tqe_GrBasic* slot, Tqe_GrBasic* target) {
  // The bar's items stay where they are while the shark-race table or its pop-up is up.
  if (SharkRaceWindowShown()) return;
  auto* from = dynamic_cast<Tqe_ShortCutImage*>(slot);
  if (!from || !qe_Role || from->Tag < 0 || from->Tag >= Tqe_Role::kShortcutSlots) return;
  if (auto* to = dynamic_cast<Tqe_ShortCutImage*>(target)) {
    if (to == from || to->Tag < 0 || to->Tag >= Tqe_Role::kShortcutSlots) return;
    qe_Role->SwapShortcuts(from->Tag, to->Tag);
    std::swap(from->Picture, to->Picture);
    return;
  }
  if (target != nullptr) return;
  // On an item-NPC: the slot stays; an item of the fourth bag list goes to the object and leaves the bar.
  const void* object = qe_MenuHandler && !qe_MenuHandler->HoverIsWidget ? qe_MenuHandler->Hover : nullptr;
  const Tqe_ShortcutHooks& hooks = ShortcutHooks();
  if (object && hooks.isItemNpc && hooks.isItemNpc(object)) {
    from->SetDragLocked(true);
    const Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(from->Tag)];
    const uint16_t code = s.Code();
    if (!IsBagList4Kind(ItemRecordOfCode(code).Kind)) return;
    if (hooks.giveToItemNpc) hooks.giveToItemNpc(object, code, s.durability, s.amount);
    qe_Role->RemoveShortcut(from->Tag);
    return;
  }
  qe_Role->RemoveShortcut(from->Tag);
}
