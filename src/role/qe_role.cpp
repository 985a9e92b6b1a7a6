#include "role/qe_role.h"

Tqe_Role* qe_Role = nullptr;

void Tqe_Role::DropBagEntry(int listNo, size_t index) {
  if (listNo < 1 || listNo > kShellBagLists) return;
  auto& list = BagLists[static_cast<size_t>(listNo - 1)];
  if (index >= list.size() || list[index].ItemCode == 0 || list[index].State != 0) return;
  list[index] = TBagEntry{};
}

void Tqe_Role::RemoveBagItems(uint16_t itemCode, uint16_t amount, int count, uint8_t state, uint8_t variant) {
  for (auto& list : BagLists)
    for (auto& e : list) {
      if (count <= 0) return;
      if (e.ItemCode == itemCode && itemCode != 0 && e.Amount == amount && e.State == state && e.Variant == variant) {
        e = TBagEntry{};
        --count;
      }
    }
}

// ---- martial arts

uint16_t Tqe_Role::GetSkillLevel(int32_t artId) const {
  for (const Tqe_SkillEntry& e : Skills)
    if (e.ArtId != 0 && e.ArtId == artId) return e.Level;
  return 0;
}

bool Tqe_Role::HasArt(int32_t artId) const {
  for (const Tqe_SkillEntry& e : Skills)
    if (e.ArtId != 0 && e.ArtId == artId) return true;
  return false;
}

bool Tqe_Role::HasArtAtLevel(int32_t artId, int32_t minLevel) const {
  for (const Tqe_SkillEntry& e : Skills)
    if (e.ArtId != 0 && e.ArtId == artId && e.Level >= minLevel) return true;
  return false;
}

bool Tqe_Role::CheckItemCount(uint16_t itemCode, int op, int32_t n) const {
  int64_t count = 0;
  for (const Tqe_EquipSlot& s : EquipSlots)
    if (itemCode != 0 && s.Code == itemCode) ++count;
  for (const auto& list : Bags)
    for (const Tqe_BagEntry& e : list)
      if (itemCode != 0 && e.Code == itemCode) ++count;
  return op == 0 ? count >= n : count < n;
}

void Tqe_Role::UnequipToBag(uint16_t itemCode, uint16_t amount, uint8_t variant) {
  auto take = [&](Tqe_EquipSlot& slot) {
    if (slot.State != 18 || slot.Code != itemCode || itemCode == 0) return false;
    slot = Tqe_EquipSlot{};
    if (Bags[0].size() < kBagListCapacity) Bags[0].push_back({itemCode, amount, variant, 1, 0});
    return true;
  };
  for (Tqe_EquipSlot& s : EquipSlots)
    if (take(s)) return;
  take(KiteSlot);
}

bool Tqe_Role::RemoveBagItem(uint16_t itemCode, uint16_t amount, uint8_t state, uint8_t variant) {
  for (auto& list : Bags)
    for (Tqe_BagEntry& e : list)
      if (e.Code == itemCode && e.Amount == amount && e.State == state && e.Variant == variant) {
        e = Tqe_BagEntry{};
        return true;
      }
  return false;
}
