#include "role/qe_role_inputhooks.h"

#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"

bool RoleInputHooks::Paralysed() { return qe_Role && qe_Role->status[3] != 0; }
bool RoleInputHooks::Sealed() { return qe_Role && qe_Role->status[6] != 0; }
bool RoleInputHooks::Stunned() { return qe_Role && qe_Role->status[9] != 0; }
bool RoleInputHooks::GameMaster() { return qe_Role && qe_Role->GameMasterFlag != 0; }

uint8_t RoleInputHooks::OwnWorkByte() { return qe_Role ? qe_Role->workState : 0; }
void RoleInputHooks::ClearOwnWorkByte() {
  if (qe_Role) qe_Role->workState = 0;
}
int RoleInputHooks::WorkMode() { return qe_Role ? qe_Role->workState : 0; }
void RoleInputHooks::SetWorkState(int state) {
  if (qe_Role && state >= 0 && state <= 255) qe_Role->workState = static_cast<uint8_t>(state);
}
int RoleInputHooks::ToolInHand() { return qe_Role ? qe_Role->targetItem : 0; }

void RoleInputHooks::CancelGather() {
  if (qe_Role) qe_Role->CancelTargetedItemUse();
}
void RoleInputHooks::CancelWorkTarget() {
  if (qe_Role) qe_Role->CancelTargetedAction();
}
void RoleInputHooks::StopAutoUse(bool /*quiet*/) {
  // The router's stop is the plain one: the automatic use ends (its notice included).
  if (qe_Role) qe_Role->StopAutoUse(0);
}

void RoleInputHooks::ClearShortcutLink(int slot) {
  if (!qe_Role || slot < 0 || slot >= Tqe_Role::kShortcutSlots) return;
  Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(slot)];
  s.linked = 0;
  s.bagIndex = 0;
}

bool RoleInputHooks::HasItemOfKind(int kind) {
  if (!qe_Role || kind < 0 || kind > 255) return false;
  const int list = Tqe_Role::ListOfKind(static_cast<uint8_t>(kind));
  if (list < 1 || list > Tqe_Role::kLists) return false;
  const auto l = static_cast<size_t>(list - 1);
  for (int i = 0; i < qe_Role->listLength[l] && i < Tqe_Role::kListSize; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[l][static_cast<size_t>(i)];
    if (e.itemCode == 0 || !e.Carried()) continue;
    const uint16_t index = ItemIndexOfCode(static_cast<uint16_t>(e.itemCode));
    if (index != 0 && index <= 30000 && ItemTable[index].Kind == kind) return true;
  }
  return false;
}
