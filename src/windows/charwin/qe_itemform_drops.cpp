// The bag window's drops: a bag slot dragged onto an equipment slot, a belt row, a shortcut slot or the
// ground; an equipment or belt slot dragged back onto an empty bag slot; and the item menu's count answer
// that puts several pieces of the chosen item on the shortcut bar.
#include <algorithm>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemimage.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"

namespace {

void ItemformDropsNotice(const char* text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

// The map object under the mouse is a man (the own figure included).
bool DroppedOnMan() {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return false;
  return InputHooks().HoverKind(qe_MenuHandler->Hover) == THoverKind::Man;
}

bool FightRuns() { return RoleHooks().fightExists && RoleHooks().fightExists(); }

}  // namespace

void Tqe_ItemForm::PlaceBeltSlots() {
  for (int row = 0; row < 7; ++row) {
    TVor_PocketImage* p = PocketImages[static_cast<size_t>(row)];
    if (!p) continue;
    // Only the extended layout shows the belt; the normal one shrinks its slots away.
    if (Layout == kLayoutExtended)
      p->SetBounds(119 + 40 * row, 335, 36, 36);
    else
      p->SetBounds(0, 0, 0, 0);
  }
}

void Tqe_ItemForm::OnItemDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target) {
  auto* slot = dynamic_cast<Tqe_ItemImage*>(image);
  if (!slot || !qe_Role || Tab < 1 || Tab > 4) return;
  int list, index;
  slot->SlotEntry(list, index);
  if (list == 0) return;
  if (!target && DroppedOnMan()) return;
  if (auto* equip = dynamic_cast<Tqe_EquipImage*>(target)) return qe_Role->EquipFromBag(equip->Tag, list, index);
  if (auto* pocket = dynamic_cast<TVor_PocketImage*>(target)) {
    if (qe_Role->CountBagEntries(kWaistPackCode) > 0) qe_Role->PutOnPocketBelt(pocket->Tag, list, index);
    return;
  }
  if (auto* shortcut = dynamic_cast<Tqe_ShortCutImage*>(target)) {
    const Tqe_BagEntry& e = qe_Role->Entry(list, index);
    if (e.itemCode != 0 && CanPutOnShortcutBar(e.Code()) && shortcut->Tag >= 0 && shortcut->Tag < Tqe_Role::kShortcutSlots)
      qe_Role->SetShortcutFromBag(shortcut->Tag, list, index);
    return;
  }
  if (target) return;
  // Let go over the world: onto the ground.
  if (FightRuns()) return;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && Tqe_CommandForm::IsJailMap(own->NowMap))
    return ItemformDropsNotice("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
  if (qe_Role->vehicleCode != 0) return ItemformDropsNotice("为维护公共卫生，请勿乱丢东西");
  if (qe_Role->boatValue != 0) return ItemformDropsNotice("为维护公共卫生，请勿在船上乱丢东西");
  if (!CanDropOnGround(1)) return ItemformDropsNotice("地上物太多，暂时无法丢弃");
  if (own && OnItemNpcFootprint(own->GetX(), own->GetY())) return ItemformDropsNotice("请留口饭给别人吧");
  const uint16_t code = qe_Role->Entry(list, index).Code();
  if (list == 2 && (code == 23045 || code == 23046)) return;
  if (!qe_Role->RateLimitOk()) return;
  qe_Role->DropBagItem(list, index);
}

void Tqe_ItemForm::OnEquipDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target) {
  auto* bagSlot = dynamic_cast<Tqe_ItemImage*>(target);
  if (!qe_Role || !image || !bagSlot || !bagSlot->Blank) return;
  if (image->Tag >= 1 && image->Tag <= 9) qe_Role->Unequip(image->Tag);
}

void Tqe_ItemForm::OnPocketDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target) {
  auto* bagSlot = dynamic_cast<Tqe_ItemImage*>(target);
  if (!qe_Role || !image || !bagSlot || !bagSlot->Blank) return;
  if (image->Tag >= 0 && image->Tag < Tqe_Role::kBeltSlots) qe_Role->TakeFromPocketBelt(image->Tag);
}

void Tqe_ItemForm::PutSelectedOnShortcuts(bool ok, int count) {
  if (!ok || count <= 0 || !qe_Role) return;
  count = std::min(count, SelectedCount);
  const uint16_t page = qe_GameSet ? qe_GameSet->ItemShortcutPage : 1;
  const int list = Tqe_Role::ListOfItem(SelectedCode);
  if (list >= 1 && list <= 4) {
    const bool exact = SpecialItemKind(SelectedCode) == 1 && list <= 2;
    int taken = 0;
    for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(list - 1)] && taken < count; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      const bool free = e.State() == 0 || (list == 3 && e.State() == 4);
      if (e.itemCode == 0 || e.Code() != SelectedCode || !free) continue;
      if (exact && (static_cast<uint16_t>(e.amount) != SelectedAmount || e.durability != SelectedVariant)) continue;
      qe_Role->PutOnShortcut(list, i);
      ++taken;
    }
  }
  SaveShortcutPage();
  if (qe_GameSet) qe_GameSet->ItemShortcutPage = page;
  LoadShortcutPage();
}
