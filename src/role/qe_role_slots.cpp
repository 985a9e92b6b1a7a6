// The eight shortcut slots (mirrored into the settings' item pages), the nine equipment slots and the
// seven slots of the pocket belt, with the requests and refusals of moving items between them and the bag.
#include <algorithm>
#include <string>

#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_enableditems.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "ui/qe_cursor.h"

namespace {

const ItemRecord* RoleSlotsRecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}

int RoleSlotsCurrentPage() {
  if (!qe_GameSet) return 1;
  const int page = qe_GameSet->ItemShortcutPage;
  return page >= 1 && page <= Tqe_GameSet::kShortcutPages ? page : 1;
}

// A stored slot of the settings' pages (page 1..50).
struct StoredSlot {
  uint8_t* b;
  int16_t code() const { return static_cast<int16_t>(b[0] | (b[1] << 8)); }
  int16_t amount() const { return static_cast<int16_t>(b[2] | (b[3] << 8)); }
  uint8_t durability() const { return b[4]; }
  uint16_t bagIndex() const { return static_cast<uint16_t>(b[6] | (b[7] << 8)); }
  void setBagIndex(int v) {
    b[6] = static_cast<uint8_t>(v);
    b[7] = static_cast<uint8_t>(v >> 8);
  }
};
StoredSlot Stored(int page, int slot) {
  if (!qe_GameSet || page < 1 || page > Tqe_GameSet::kShortcutPages) throw ERangeError("shortcut page");
  return {qe_GameSet->ItemShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)].data()};
}

void WriteStored(const Tqe_ShortcutSlot& s, int page, int slot) {
  if (!qe_GameSet) return;
  uint8_t* b = Stored(page, slot).b;
  b[0] = static_cast<uint8_t>(s.itemCode);
  b[1] = static_cast<uint8_t>(static_cast<uint16_t>(s.itemCode) >> 8);
  b[2] = static_cast<uint8_t>(s.amount);
  b[3] = static_cast<uint8_t>(static_cast<uint16_t>(s.amount) >> 8);
  b[4] = s.durability;
  b[5] = s.present;
  b[6] = static_cast<uint8_t>(s.bagIndex);
  b[7] = static_cast<uint8_t>(s.bagIndex >> 8);
  b[8] = s.linked;
  b[9] = s.page;
}

std::string Body5(uint16_t code, int16_t amount, uint8_t durability) {
  std::string b(5, '\0');
  b[0] = static_cast<char>(code & 0xFF);
  b[1] = static_cast<char>(code >> 8);
  b[2] = static_cast<char>(amount & 0xFF);
  b[3] = static_cast<char>((static_cast<uint16_t>(amount) >> 8) & 0xFF);
  b[4] = static_cast<char>(durability);
  return b;
}

bool IsAttributeWeapon(uint16_t c) {
  return (c >= 11180 && c <= 11184) || (c >= 12181 && c <= 12185) || (c >= 13105 && c <= 13109) ||
         (c >= 14095 && c <= 14099) || (c >= 15119 && c <= 15123) || (c >= 15901 && c <= 15906) ||
         (c >= 18120 && c <= 18124);
}

}  // namespace

Tqe_EquipSlot& Tqe_Role::EquipSlot(int slot) {
  if (slot < 1 || slot > kEquipSlots) throw ERangeError("equipment slot");
  return equipSlots[static_cast<size_t>(slot - 1)];
}
const Tqe_EquipSlot& Tqe_Role::EquipSlot(int slot) const { return const_cast<Tqe_Role*>(this)->EquipSlot(slot); }

uint16_t Tqe_Role::WeaponInHand() const { return FightWeaponWord ? FightWeaponWord : EquipSlot(6).Code(); }

// ---- shortcut slots

bool Tqe_Role::IsShortcutBarEmpty() const {
  for (const auto& s : shortcutSlots)
    if (s.itemCode != 0 || s.amount != 0 || s.bagIndex != 0 || s.linked != 0) return false;
  return true;
}

bool Tqe_Role::FindFreeShortcutPage(int& page, int& slot) const {
  if (!qe_GameSet) return false;
  for (int p = 1; p <= kShortcutPageLimit; ++p)
    for (int s = 0; s < kShortcutSlots; ++s)
      if (Stored(p, s).code() == 0) {
        page = p;
        slot = s;
        return true;
      }
  return false;
}

int Tqe_Role::PutOnShortcut(int listNo, int index) {
  if (listNo < 1 || listNo > 4) throw ERangeError("list number");
  Tqe_BagEntry& e = Entry(listNo, index);
  int slot = -1;
  for (int turns = 0; slot < 0 && turns <= kShortcutPageLimit + 1; ++turns) {
    for (int s = 0; s < kShortcutSlots; ++s)
      if (shortcutSlots[static_cast<size_t>(s)].itemCode == 0) {
        slot = s;
        break;
      }
    if (slot >= 0) break;
    if (!qe_GameSet) return 0;
    if (RoleSlotsCurrentPage() < kShortcutPageLimit) {
      NextShortcutPage();
    } else {
      int page = 0, free = 0;
      if (!FindFreeShortcutPage(page, free)) return 0;
      SaveShortcutPage();
      qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(page);
      LoadShortcutPage();
    }
  }
  if (slot < 0) return 0;
  Tqe_ShortcutSlot& s = shortcutSlots[static_cast<size_t>(slot)];
  s.itemCode = e.itemCode;
  s.amount = e.amount;
  s.durability = e.durability;
  s.present = 1;
  s.bagIndex = static_cast<uint16_t>(index);
  s.page = static_cast<uint8_t>(RoleSlotsCurrentPage());
  s.linked = 0;
  if (listNo == 3) {
    const ItemRecord* r = RoleSlotsRecordOf(e.Code());
    // The use code is the record's word at 130.
    if (r && ((r->Kind == 35 && r->Code != 45005) || r->Code == 48005)) s.linked = 1;
  }
  e.state = 20;
  WriteStored(s, RoleSlotsCurrentPage(), slot);
  return slot;
}

void Tqe_Role::SetShortcutFromBag(int slot, int listNo, int index) {
  if (slot < 0 || slot >= kShortcutSlots) throw ERangeError("shortcut slot");
  if (listNo < 1 || listNo > 4) throw ERangeError("list number");
  Tqe_BagEntry& e = Entry(listNo, index);
  Tqe_ShortcutSlot& s = shortcutSlots[static_cast<size_t>(slot)];
  if (s.itemCode != 0) ClearEntryState(static_cast<uint16_t>(s.itemCode), s.amount, 20, s.durability);
  s.itemCode = e.itemCode;
  s.amount = e.amount;
  s.durability = e.durability;
  s.present = 1;
  s.page = static_cast<uint8_t>(RoleSlotsCurrentPage());
  if (listNo == 2 || listNo == 4) s.linked = 0;
  if (listNo == 3) {
    const ItemRecord* r = RoleSlotsRecordOf(e.Code());
    if (r && r->Kind == 35 && r->Code != 45005) {
      s.linked = 1;
      s.bagIndex = static_cast<uint16_t>(index);
    }
    if (e.Code() == 48036) {
      s.linked = 1;
      s.bagIndex = static_cast<uint16_t>(index);
    }
  }
  e.state = 20;
  WriteStored(s, RoleSlotsCurrentPage(), slot);
}

void Tqe_Role::RemoveShortcut(int slot) {
  if (slot < 0 || slot >= kShortcutSlots) return;
  Tqe_ShortcutSlot& s = shortcutSlots[static_cast<size_t>(slot)];
  const auto code = static_cast<uint16_t>(s.itemCode);
  s.itemCode = 0;
  bool released = false;
  // A stored index is used only inside the list and only for an entry of the slot's own code.
  if (s.linked && s.bagIndex < listLength[2]) {
    Tqe_BagEntry& e = bag[2][s.bagIndex];
    if (e.state == 20 && e.Code() == code) {
      e.state = 0;
      released = true;
    }
  }
  if (!released) ClearEntryState(code, s.amount, 20, s.durability);
  s.linked = 0;
  s.bagIndex = 0;
  if (IsShortcutBarEmpty()) NextShortcutPage();
}

int Tqe_Role::RemoveFromShortcutPages(uint16_t itemCode, int16_t amount, int bagIndex, uint8_t durability) {
  if (!qe_GameSet) return -1;
  const bool anyIndex = itemCode == 16013 || itemCode == 16016 || itemCode == 16017 || itemCode == 16020 || itemCode == 58216;
  for (int p = 1; p <= kShortcutPageLimit; ++p)
    for (int s = 0; s < kShortcutSlots; ++s) {
      StoredSlot st = Stored(p, s);
      if (static_cast<uint16_t>(st.code()) != itemCode || st.amount() != amount || st.durability() != durability) continue;
      if (!anyIndex && st.bagIndex() != bagIndex) continue;
      bool changed = false;
      if (p != RoleSlotsCurrentPage()) {
        SaveShortcutPage();
        qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(p);
        LoadShortcutPage();
        RemoveShortcut(s);
        changed = true;
      }
      std::fill(st.b, st.b + 10, 0);
      return changed ? -1 : p;
    }
  return -1;
}

void Tqe_Role::RemoveShortcutOf(uint16_t itemCode, int16_t amount, int bagIndex, uint8_t durability) {
  if (RemoveFromShortcutPages(itemCode, amount, bagIndex, durability) == -1) return;
  for (int i = 0; i < kShortcutSlots; ++i) {
    const Tqe_ShortcutSlot& s = shortcutSlots[static_cast<size_t>(i)];
    if (static_cast<uint16_t>(s.itemCode) != itemCode || s.amount != amount || s.durability != durability) continue;
    bool match = false;
    if (itemCode == 16013 || itemCode == 16016 || itemCode == 16017 || itemCode == 16020 || itemCode == 48036 || itemCode == 58216)
      match = true;
    else if (itemCode >= 45001 && itemCode <= 45999)
      match = s.linked && s.bagIndex == bagIndex;
    else if (itemCode >= 54001 && itemCode <= 54009)
      match = s.bagIndex == bagIndex;
    if (match) {
      RemoveShortcut(i);
      return;
    }
  }
}

void Tqe_Role::RemoveFromAllPages(uint16_t itemCode, int count) {
  if (!qe_GameSet) return;
  const int start = RoleSlotsCurrentPage();
  SaveShortcutPage();
  int cleared = 0;
  for (int p = 1; p <= kShortcutPageLimit && cleared < count; ++p) {
    qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(p);
    LoadShortcutPage();
    if (qe_Cursor) qe_Cursor->ShortcutSlot = 255;
    for (int s = 0; s < kShortcutSlots && cleared < count; ++s) {
      StoredSlot st = Stored(p, s);
      if (static_cast<uint16_t>(st.code()) != itemCode) continue;
      std::fill(st.b, st.b + 10, 0);
      ++cleared;
    }
  }
  qe_GameSet->ItemShortcutPage = static_cast<uint16_t>(start);
  LoadShortcutPage();
}

void Tqe_Role::SwapShortcuts(int a, int b) {
  if (a < 0 || a >= kShortcutSlots || b < 0 || b >= kShortcutSlots) throw ERangeError("shortcut slot");
  if (qe_Cursor && (qe_Cursor->ShortcutSlot == a || qe_Cursor->ShortcutSlot == b) &&
      shortcutSlots[qe_Cursor->ShortcutSlot].itemCode != 0)
    qe_Cursor->Cancel();
  std::swap(shortcutSlots[static_cast<size_t>(a)], shortcutSlots[static_cast<size_t>(b)]);
  std::swap(shortcutSlots[static_cast<size_t>(a)].page, shortcutSlots[static_cast<size_t>(b)].page);
  shortcutSlots[static_cast<size_t>(a)].page = static_cast<uint8_t>(RoleSlotsCurrentPage());
  shortcutSlots[static_cast<size_t>(b)].page = static_cast<uint8_t>(RoleSlotsCurrentPage());
}

void Tqe_Role::RelinkShortcut(int slot) {
  if (slot == 255) return;
  if (slot < 0 || slot >= kShortcutSlots) throw ERangeError("shortcut slot");
  Tqe_ShortcutSlot& s = shortcutSlots[static_cast<size_t>(slot)];
  if (!s.linked || s.bagIndex >= listLength[2]) return;
  Tqe_BagEntry& e = bag[2][s.bagIndex];
  // Only an entry of the slot's own item (or any, for a slot emptied by its use) is followed.
  if (e.itemCode == 0 || (s.itemCode != 0 && s.itemCode != e.itemCode)) return;
  s.itemCode = e.itemCode;
  s.amount = e.amount;
  s.durability = e.durability;
  s.present = 1;
  e.state = 20;
}

int Tqe_Role::RelinkShortcutPages(uint16_t itemCode, int16_t amount, int newIndex, int oldIndex, uint8_t durability) {
  int last = -1;
  if (!qe_GameSet) return last;
  for (int p = 1; p <= kShortcutPageLimit; ++p)
    for (int s = 0; s < kShortcutSlots; ++s) {
      StoredSlot st = Stored(p, s);
      if (static_cast<uint16_t>(st.code()) == itemCode && st.amount() == amount && st.durability() == durability &&
          st.bagIndex() == oldIndex) {
        st.setBagIndex(newIndex);
        last = p;
      }
    }
  return last;
}

void Tqe_Role::RelinkShortcutSlot(uint16_t itemCode, int16_t amount, int newIndex, int oldIndex, uint8_t durability) {
  const int last = RelinkShortcutPages(itemCode, amount, newIndex, oldIndex, durability);
  if (qe_GameSet && last != RoleSlotsCurrentPage()) return;
  for (auto& s : shortcutSlots)
    if (static_cast<uint16_t>(s.itemCode) == itemCode && s.amount == amount && s.durability == durability &&
        s.bagIndex == oldIndex) {
      s.bagIndex = static_cast<uint16_t>(newIndex);
      return;
    }
}

bool Tqe_Role::FindShortcutBagEntry(uint16_t itemCode, int16_t amount, int& index, int& listNo, uint8_t durability) const {
  for (int l = 0; l < 4; ++l)
    for (int i = 0; i < listLength[l]; ++i) {
      const Tqe_BagEntry& e = bag[l][i];
      if (e.itemCode != 0 && e.Code() == itemCode && e.amount == amount && e.durability == durability && e.State() == 20) {
        index = i;
        listNo = l + 1;
        return true;
      }
    }
  return false;
}

void Tqe_Role::UpdateShortcutDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability) {
  if (!qe_Cursor || qe_Cursor->ShortcutSlot >= kShortcutSlots) return;
  Tqe_ShortcutSlot& s = shortcutSlots[qe_Cursor->ShortcutSlot];
  if (!s.linked || static_cast<uint16_t>(s.itemCode) != itemCode || s.amount != amount || s.durability != oldDurability) return;
  s.durability = newDurability;
  if (qe_GameSet) WriteStored(s, RoleSlotsCurrentPage(), qe_Cursor->ShortcutSlot);
}

void Tqe_Role::WearShortcutCopies(uint16_t itemCode, int16_t amount, uint8_t durability) {
  for (auto& s : shortcutSlots) {
    if (s.itemCode == 0 || static_cast<uint16_t>(s.itemCode) != itemCode || s.amount != amount || s.durability != durability)
      continue;
    if (s.durability <= 1)
      s = {};
    else
      --s.durability;
  }
}

// ---- equipment

int Tqe_Role::EquipSlotOfItem(uint16_t itemCode) const {
  const ItemRecord* r = RoleSlotsRecordOf(itemCode);
  return r ? r->EquipSlot : -1;
}

void Tqe_Role::EquipFromBag(int slot, int listNo, int index) {
  if (MoveThrottled()) return;
  if (listNo != 1 && listNo != 2) return;
  Tqe_BagEntry& e = Entry(listNo, index);
  Tqe_EquipSlot& target = EquipSlot(slot);
  const uint16_t code = e.Code();
  if (code >= 14901 && code <= 14908 && (static_cast<uint16_t>(e.amount) & 0x00FC) == 0)
    return Notice("这把枪尚未装填子弹 无法装备", 0);
  if (listNo == 1 && InFight() && RoleHooks().fightWeaponEffectOn && RoleHooks().fightWeaponEffectOn())
    return Notice("属性武器效果尚未结束,无法卸下此装备", 0);
  if (InFight() && RoleHooks().fightClayValue && RoleHooks().fightClayValue() != 0)
    return Notice("绝学泥偶效用仍在,不得使用此指令", 0);
  if (e.itemCode == 0 || e.State() != 0) return;
  const int kind = FightKind();
  if (slot == 6 && kind == 9 && qe_CommandBarState && static_cast<int>(code / 1000) != qe_CommandBarState->ArtWeaponClass)
    return Notice("自创武功时只能换同性质武器", 0);
  const uint16_t map = MapId;
  if (IsHeadquartersEquipment(code) && (kind == 6 || kind == 18 || map == 64 || map == 1744))
    return Notice("武林大会中无法使用此装备", 0);
  if (kind == 10 && (IsHeadquartersEquipment(code) || IsForeignSectEquipment(code)))
    return Notice("门派竞技中无法使用此装备", 0);
  if (EquipSlotOfItem(code) != slot) return;
  if (!MeetsItemRequirements(code)) return Notice("条件不足，无法装备", 0);
  const Tqe_EquipSlot previous = target;
  if (previous.itemCode != 0) {
    if (previous.state == 18) return;
    if (qe_MsgSender) qe_MsgSender->SendUnequip(slot);
  }
  if (qe_MsgSender) qe_MsgSender->SendEquip(slot, code, e.amount, e.durability);
  target = {e.itemCode, e.amount, e.durability, 18};
  if (previous.itemCode != 0) {
    e.itemCode = previous.itemCode;
    e.amount = previous.amount;
    e.durability = previous.durability;
    e.present = 1;
    e.state = 2;
  } else {
    e.itemCode = 0;
    e.state = 0;
    --listCount[static_cast<size_t>(listNo - 1)];
    --bagTotal;
  }
  if (slot == 6 && InFight() && RoleHooks().recountFightSkills) RoleHooks().recountFightSkills();
}

void Tqe_Role::Unequip(int slot) {
  Tqe_EquipSlot& s = EquipSlot(slot);
  if (IsAttributeWeapon(s.Code()) && InFight() && RoleHooks().fightWeaponEffectOn && RoleHooks().fightWeaponEffectOn())
    return Notice("属性武器效果尚未结束,无法卸下此装备", 0);
  if (InFight() && RoleHooks().fightClayValue && RoleHooks().fightClayValue() != 0)
    return Notice("绝学泥偶效用仍在,不得使用此指令", 0);
  if (s.itemCode == 0 || s.state == 18) return;
  const int kind = FightKind();
  const uint16_t sect = GetSectId();
  if (kind == 10 && slot != 6 && (sect == 10 || sect == 15 || sect == 19 || sect == 23 || sect == 32 || sect == 36))
    return Notice("门派竞技中无法卸下此装备", 0);
  if (slot == 6 && kind == 9 && qe_CommandBarState && qe_CommandBarState->ArtWeaponClass != 18)
    return Notice("自创武功时不能卸下武器", 0);
  // The item comes back into the bag: a bag that cannot take it refuses before anything is sent.
  if (!BagCanTake(s.Code())) return Notice("空间不足", 0);
  if (qe_MsgSender) qe_MsgSender->SendUnequip(slot);
  const Tqe_EquipSlot item = s;
  s.itemCode = 0;
  AddBagItem(item.Code(), item.amount, 2, item.durability);
  if (slot == 6 && InFight() && RoleHooks().recountFightSkills) RoleHooks().recountFightSkills();
}

void Tqe_Role::UnequipToBag(uint16_t itemCode, int16_t amount, uint8_t durability) {
  for (auto& s : equipSlots)
    if (s.state == 18 && s.Code() == itemCode && s.amount == amount && s.durability == durability && s.itemCode != 0) {
      s = {};
      AddBagItem(itemCode, amount, 0, durability);
      return;
    }
}

int Tqe_Role::UnequipByServer(uint16_t itemCode, int16_t amount, uint8_t durability) {
  const int slot = EquipSlotOfItem(itemCode);
  if (slot < 1 || slot > kEquipSlots) return 0;
  Tqe_EquipSlot& s = EquipSlot(slot);
  if (s.itemCode == 0 || s.Code() != itemCode || s.amount != amount || s.durability != durability || s.state == 18) return 0;
  if (qe_MsgSender) qe_MsgSender->SendUnequip(slot);
  s.itemCode = 0;
  return 1;
}

void Tqe_Role::SetEquipSlot(uint16_t itemCode, int16_t amount, uint8_t durability, int slot) {
  if (itemCode == 0) return;
  EquipSlot(slot) = {static_cast<int16_t>(itemCode), amount, durability, 0};
  RemoveBagItem(itemCode, amount, 0, durability);
}

void Tqe_Role::ConfirmEquipSlot(int slot, uint16_t itemCode, uint8_t durability, int16_t amount) {
  Tqe_EquipSlot& s = EquipSlot(slot);
  if (s.itemCode != 0 && s.Code() == itemCode && s.amount == amount && s.durability == durability) {
    s.state = 0;
    SumGearBonuses(0);
  }
  if (SpecialItemKind(itemCode) == 1) {
    const int f = s.amount;
    const int g = s.durability;
    if (f == 1000 || (f != 3 && (f & 3) * 256 + g == 1000)) {
      s.state = 0;
      s.amount = amount;
      s.durability = durability;
    }
  }
}

void Tqe_Role::ClearEquipSlotState(int slot, uint8_t state) {
  for (int list = 1; list <= 2; ++list)
    for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      if (e.itemCode == 0 || e.State() != state) continue;
      if (EquipSlotOfItem(e.Code()) != slot) continue;
      e.state = 0;
      return;
    }
}

void Tqe_Role::ClearReturnedEquipState(int slot) {
  ClearEquipSlotState(slot, 2);
  SumGearBonuses(1);
}

void Tqe_Role::ApplyEquipmentCommand(int command) {
  // The piece goes into the bag; a bag that refuses it (full, or an item it has no list for) leaves it worn
  // with its look, so nothing the player owns disappears locally.
  auto takeOff = [this](int slot, bool clearLook) {
    Tqe_EquipSlot& s = EquipSlot(slot);
    if (s.itemCode == 0) return;
    const Tqe_EquipSlot item = s;
    s = {};
    int added = 0;
    try {
      added = AddBagItem(item.Code(), item.amount, 0, item.durability);
    } catch (const ERangeError&) {
      added = 0;
    }
    if (!added) {
      s = item;
      WriteWarningLog("equipment slot " + std::to_string(slot) + ": item " + std::to_string(item.Code()) +
                      " taken off by the server has no room in the bag; it stays worn");
      return;
    }
    if (clearLook) ClearOwnLook(slot);
  };
  static const uint16_t uniforms[] = {11128, 12122, 13062, 14050, 15073, 18057};
  if (command == 10) {
    for (int slot = 1; slot <= kEquipSlots; ++slot)
      if (slot != 5 && slot != 6) takeOff(slot, true);
  } else if (command == 11) {
    RemoveSectUniforms();
  } else if (command == 12) {
    const uint16_t code = EquipSlot(6).Code();
    for (uint16_t u : uniforms)
      if (code == u) takeOff(6, true);
    RemoveSectTools();
  } else if (command == 13) {
    takeOff(6, true);
    if (EquipSlot(6).itemCode == 0) ClearOwnLook(6);
  } else if (command >= 21 && command <= 29) {
    const int slot = command - 20;
    takeOff(slot, slot == 1 || slot == 3 || slot == 6);
  }
}

// ---- pocket belt

void Tqe_Role::PutOnPocketBelt(int slot, int listNo, int index) {
  if (slot < 0 || slot >= kBeltSlots) throw ERangeError("belt slot");
  if (MoveThrottled()) return;
  if (listNo < 1 || listNo > 4) return;
  Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode == 0 || e.State() != 0) return;
  const uint16_t code = e.Code();
  if (RefuseIfItemEnabled(code, static_cast<uint16_t>(e.amount), e.durability)) return;
  const ItemRecord* r = RoleSlotsRecordOf(code);
  const bool special = code == 58404 || code == 58405 || code == 58406;
  if (!special && ((r && (r->Restriction == 4 || r->Restriction == 8 || r->Restriction == 12)) || code == 40943))
    return Notice("此物品不可存放", 0);
  Tqe_PocketBeltSlot& b = beltSlots[static_cast<size_t>(slot)];
  const Tqe_PocketBeltSlot old = b;
  if (old.itemCode != 0) {
    if (old.state == 22) return;
    const ItemRecord* o = RoleSlotsRecordOf(static_cast<uint16_t>(old.itemCode));
    if (GetCurrentLoad() + (o ? o->Weight : 0) > GetMaxLoad()) return Notice("负重超载，无法拿霹雳腰包上的东西", 0);
    if (qe_MsgSender) qe_MsgSender->SendKind98(15, Body5(static_cast<uint16_t>(old.itemCode), old.amount, old.durability));
  }
  if (qe_MsgSender) qe_MsgSender->SendKind98(14, Body5(code, e.amount, e.durability));
  b = {e.itemCode, e.amount, e.durability, 22, static_cast<uint8_t>(listNo)};
  e.itemCode = 0;
  e.amount = 0;
  e.durability = 0;
  e.state = 0;
  --listCount[static_cast<size_t>(listNo - 1)];
  --bagTotal;
  if (old.itemCode != 0) AddBagItem(static_cast<uint16_t>(old.itemCode), old.amount, 5, old.durability);
}

void Tqe_Role::TakeFromPocketBelt(int slot) {
  if (slot < 0 || slot >= kBeltSlots) throw ERangeError("belt slot");
  Tqe_PocketBeltSlot& b = beltSlots[static_cast<size_t>(slot)];
  if (b.itemCode == 0 || b.state == 22) return;
  const auto code = static_cast<uint16_t>(b.itemCode);
  const ItemRecord* r = RoleSlotsRecordOf(code);
  const bool special = code >= 58404 && code <= 58406;
  if (special && (MapId == 1744 || MapId == 1755)) return Notice("特殊场景,请装备统一装备", 0);
  if (special && MapId >= 1706 && MapId <= 1721) return Notice("特殊场景,不能取出此物品", 0);
  const bool specialUse = std::find(specialSceneUseCodes.begin(), specialSceneUseCodes.end(), code) != specialSceneUseCodes.end();
  if ((MapId == 1750 || MapId == 1751) && ((r && r->Kind == 18) || specialUse))
    return Notice("特殊场景不能使用此物品", 0);
  if (GetCurrentLoad() + (r ? r->Weight : 0) > GetMaxLoad()) return Notice("负重超载，无法拿霹雳腰包上的东西", 0);
  if (CountOccupiedEntries(false) >= 300) return Notice("空间不足，无法拿霹雳腰包上的东西", 0);
  if (qe_MsgSender) qe_MsgSender->SendKind98(15, Body5(code, b.amount, b.durability));
  b.itemCode = 0;
  AddBagItem(code, b.amount, 5, b.durability);
}

void Tqe_Role::UnlockPocketBeltSlot(uint16_t itemCode, int16_t amount, uint8_t durability) {
  for (auto& b : beltSlots)
    if (b.itemCode != 0 && static_cast<uint16_t>(b.itemCode) == itemCode && b.amount == amount && b.durability == durability &&
        b.state == 22) {
      b.state = 0;
      return;
    }
}

void Tqe_Role::ClearBeltPendingState(uint16_t itemCode, int16_t amount, uint8_t durability) {
  for (int l = 0; l < 4; ++l)
    for (int i = 0; i < listLength[static_cast<size_t>(l)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(l)][static_cast<size_t>(i)];
      if (e.itemCode != 0 && e.Code() == itemCode && e.amount == amount && e.durability == durability && e.State() == 5) {
        e.state &= 0x80;
        return;
      }
    }
}

void Tqe_Role::SetPocketBeltSlot(uint16_t itemCode, int16_t amount, int slot, uint8_t state, uint8_t durability) {
  if (slot < 0 || slot >= kBeltSlots) throw ERangeError("belt slot");
  beltSlots[static_cast<size_t>(slot)] = {static_cast<int16_t>(itemCode), amount, durability, state, lastChangedList};
}
