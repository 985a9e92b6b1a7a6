#include "role/qe_role.h"

Tqe_Role* qe_Role = nullptr;

void Tqe_Role::DropBagEntry(int listNo, size_t index) {
  if (listNo < 1 || listNo > kBagLists) return;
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
