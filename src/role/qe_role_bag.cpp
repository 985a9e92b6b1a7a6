// The five bag lists: adding, removing, finding, counting, weighing and compacting entries.
#include <algorithm>

#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "world/qe_worldhelp.h"

namespace {
const ItemRecord* RoleBagRecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}
}  // namespace

int Tqe_Role::ListOfKind(uint8_t kind) {
  if (IsBagList1Kind(kind)) return 1;
  if (IsBagList2Kind(kind)) return 2;
  if (IsBagList3Kind(kind)) return 3;
  if (IsBagList4Kind(kind)) return 4;
  if (IsBagList5Kind(kind)) return 5;
  return 0;
}

int Tqe_Role::ListOfItem(uint16_t itemCode) {
  const ItemRecord* r = RoleBagRecordOf(itemCode);
  return r ? ListOfKind(r->Kind) : 0;
}

Tqe_BagEntry& Tqe_Role::Entry(int listNo, int index) {
  if (listNo < 1 || listNo > kLists || index < 0 || index >= kListSize) throw ERangeError("bag index");
  return bag[listNo - 1][index];
}
const Tqe_BagEntry& Tqe_Role::Entry(int listNo, int index) const {
  return const_cast<Tqe_Role*>(this)->Entry(listNo, index);
}

void Tqe_Role::EmptyEntry(int listNo, int index) {
  Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode == 0) return;
  e.itemCode = 0;
  --listCount[listNo - 1];
  --bagTotal;
}

int Tqe_Role::AddBagItem(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability) {
  if (SpecialItemKind(itemCode) == 1)
    for (const Tqe_EquipSlot& s : equipSlots)
      if (s.state == 18) return 0;
  if (bagTotal > 514) return 0;
  const int list = ListOfItem(itemCode);
  if (list == 0) return 0;
  const int l = list - 1;
  int index = -1;
  for (int i = 0; i < listLength[l]; ++i)
    if (bag[l][i].itemCode == 0) {
      index = i;
      break;
    }
  const bool reused = index >= 0;
  if (!reused) {
    if (listLength[l] >= kListSize) throw ERangeError("bag list full");
    index = listLength[l]++;
  }
  Tqe_BagEntry& e = bag[l][index];
  e.itemCode = static_cast<int16_t>(itemCode);
  e.amount = amount;
  e.durability = durability;
  e.present = 1;
  e.state = state & 0x7F;
  if (list == 3 && reused && (itemCode == 48012 || itemCode == 48015)) {
    if (Tqe_Player* p = OwnPlayer()) p->carriedItemIndex = index;
  }
  ++bagTotal;
  ++listCount[l];
  if (list <= 4) lastChangedList = static_cast<uint8_t>(list);
  return 1;
}

namespace {
bool IsShortcutTrackedCode(int list, uint16_t code, bool with48036) {
  if (list == 1) return code == 16013 || code == 16016 || code == 16017 || code == 16020;
  if (list == 3)
    return (code >= 45001 && code <= 45999) || (with48036 && code == 48036) || (code >= 54001 && code <= 54010);
  return false;
}
}  // namespace

bool Tqe_Role::BagCanTake(uint16_t itemCode) const {
  if (bagTotal > 514) return false;
  const int list = ListOfItem(itemCode);
  if (list == 0) return false;
  const size_t l = static_cast<size_t>(list - 1);
  if (listLength[l] < kListSize) return true;
  for (int i = 0; i < listLength[l]; ++i)
    if (bag[l][static_cast<size_t>(i)].itemCode == 0) return true;
  return false;
}

int Tqe_Role::RemoveBagItem(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability) {
  uint8_t match = state & 0x7F;
  if (SpecialItemKind(itemCode) == 1) {
    const int f = amount != 3 ? (((amount << 8) & 0x3FF) | durability) : 0;
    if ((amount != 3 && f == 1000) || amount == 1000)
      for (const Tqe_EquipSlot& s : equipSlots)
        if (s.state == 18) {
          match = 18;
          break;
        }
  }
  const int list = ListOfItem(itemCode);
  if (list == 0) return 0;
  const int l = list - 1;
  for (int i = 0; i < listLength[l]; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() != itemCode || e.amount != amount || e.durability != durability || e.State() != match) continue;
    e.itemCode = 0;
    --listCount[l];
    --bagTotal;
    if (match == 20 && IsShortcutTrackedCode(list, itemCode, true)) RemoveShortcutOf(itemCode, amount, i, durability);
    return 1;
  }
  return 0;
}

void Tqe_Role::RemoveBagItems(uint16_t itemCode, int16_t amount, int count, uint8_t state, uint8_t durability) {
  const int list = ListOfItem(itemCode);
  if (list == 0 || count <= 0) return;
  const int l = list - 1;
  for (int i = 0; i < listLength[l] && count > 0; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() != itemCode || e.amount != amount || e.durability != durability || e.State() != (state & 0x7F)) continue;
    e.itemCode = 0;
    --listCount[l];
    --bagTotal;
    --count;
    if ((state & 0x7F) == 20 && IsShortcutTrackedCode(list, itemCode, false)) RemoveShortcutOf(itemCode, amount, i, durability);
  }
}

void Tqe_Role::RemoveItemsInState(uint16_t itemCode, uint8_t state, int count) {
  const int list = ListOfItem(itemCode);
  if (list == 0) return;
  const int l = list - 1;
  for (int i = 0; i < listLength[l] && count > 0; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() != itemCode || e.State() != (state & 0x7F)) continue;
    e.itemCode = 0;
    --listCount[l];
    --bagTotal;
    --count;
  }
}

void Tqe_Role::ChangeItemCount(uint16_t itemCode, int delta, int16_t amount) {
  if (delta > 0) {
    const ItemRecord* r = RoleBagRecordOf(itemCode);
    const uint8_t full = r ? r->FullDurability : 0;
    for (int i = 0; i < delta; ++i) AddBagItem(itemCode, amount, 0, full);
    return;
  }
  if (delta == 0) return;
  const int list = ListOfItem(itemCode);
  if (list == 0) return;
  const int l = list - 1;
  int n = -delta, emptied = 0;
  for (int i = 0; i < listLength[l] && n > 0; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() != itemCode) continue;
    if (e.State() == 0) {
      e.itemCode = 0;
      --n;
      ++emptied;
    } else if (e.State() == 20) {
      const int16_t a = e.amount;
      const uint8_t d = e.durability;
      e.itemCode = 0;
      --n;
      ++emptied;
      for (Tqe_ShortcutSlot& s : shortcutSlots)
        if (s.itemCode == static_cast<int16_t>(itemCode) && s.amount == a && s.durability == d) {
          s = {};
          break;
        }
    }
  }
  if (list <= 4)
    for (int i = 0; i < listLength[l] && n > 0; ++i) {
      Tqe_BagEntry& e = bag[l][i];
      if (e.Code() == itemCode && e.State() == 21) {
        e.itemCode = 0;
        e.state = 0;
        --n;
        ++emptied;
      }
    }
  listCount[l] -= emptied;
  bagTotal -= emptied;
}

void Tqe_Role::RemoveItemGroup(uint8_t placeMask, uint8_t group, uint8_t flags) {
  auto matches = [&](int16_t code) {
    if (code == 0) return false;
    const ItemRecord* r = RoleBagRecordOf(static_cast<uint16_t>(code));
    if (!r || r->UseAction != group) return false;
    if ((flags & 1) && static_cast<uint32_t>(r->GradeOrLimit) != GetSectId()) return false;
    return true;
  };
  auto doList = [&](int list) {
    const int l = list - 1;
    for (int i = 0; i < listLength[l]; ++i)
      if (matches(bag[l][i].itemCode)) {
        bag[l][i] = {};
        --listCount[l];
        --bagTotal;
      }
  };
  if (placeMask & 1) doList(1);
  if (placeMask & 2) doList(2);
  if (placeMask & 4) doList(3);
  if (placeMask & 8) doList(4);
  if (placeMask & 32) doList(5);
  if (placeMask & 16)
    for (auto& s : beltSlots)
      if (matches(s.itemCode)) s = {};
  if (placeMask & 128)
    for (auto& s : shortcutSlots)
      if (matches(s.itemCode)) s = {};
  if (placeMask & 64)
    for (auto& s : equipSlots)
      if (matches(s.itemCode)) s = {};
}

void Tqe_Role::RemoveItemInState3(uint16_t itemCode, int16_t amount, int pending, uint8_t durability) {
  if (pending != 0)
    ClearEntryState(itemCode, amount, 3, durability);
  else
    RemoveBagItem(itemCode, amount, 3, durability);
}

void Tqe_Role::RemoveDroppedItem(uint16_t itemCode, int16_t amount, int confirmed, uint8_t durability) {
  if (!confirmed) {
    ClearEntryState(itemCode, amount, 19, durability);
    return;
  }
  if (!RemoveBagItem(itemCode, amount, 19, durability)) RemoveBagItem(itemCode, amount, 0, durability);
}

void Tqe_Role::DropBagEntry(int listNo, int index) {
  if (listNo < 1 || listNo > 4) throw ERangeError("list number");
  Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode != 0 && e.State() == 0) EmptyEntry(listNo, index);
}

void Tqe_Role::SetBagEntry(int listNo, uint16_t itemCode, int index, uint8_t durability, int16_t amount) {
  if (listNo < 1 || listNo > 4) throw ERangeError("list number");
  Tqe_BagEntry& e = Entry(listNo, index);
  const int l = listNo - 1;
  if (itemCode == 0) {
    if (e.itemCode != 0) {
      --listCount[l];
      --bagTotal;
    }
    e.itemCode = 0;
    e.state = 0;
    return;
  }
  if (e.itemCode == 0) {
    ++listCount[l];
    ++bagTotal;
  }
  e.itemCode = static_cast<int16_t>(itemCode);
  e.amount = amount;
  e.durability = durability;
  e.present = 1;
  e.state = 5;
  if (index >= listLength[l]) listLength[l] = index + 1;
}

int Tqe_Role::ClearEntryState(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability) {
  const int list = ListOfItem(itemCode);
  if (list == 0) return 0;
  const int l = list - 1;
  for (int i = 0; i < listLength[l]; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() == itemCode && e.amount == amount && e.durability == durability && e.State() == (state & 0x7F)) {
      e.state &= 0x80;
      return 1;
    }
  }
  return 0;
}

void Tqe_Role::MarkBagItem(uint16_t itemCode, int16_t amount, int32_t value, uint8_t durability) {
  const int list = ListOfItem(itemCode);
  if (list == 0) return;
  const int l = list - 1;
  for (int i = 0; i < listLength[l]; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() == itemCode && e.amount == amount && e.durability == durability) {
      e.state |= 0x80;
      e.value = value;
    }
  }
}

void Tqe_Role::ClearBagMarks() {
  for (auto& list : bag)
    for (auto& e : list) e.state &= 0x7F;
}

void Tqe_Role::SetItemAmount(uint16_t itemCode, int16_t oldAmount, int16_t newAmount, uint8_t durability) {
  Tqe_EquipSlot& weapon = EquipSlot(6);
  if (weapon.Code() == itemCode && weapon.amount == oldAmount && weapon.durability == durability) {
    weapon.amount = newAmount;
    return;
  }
  const int list = ListOfItem(itemCode);
  if (list == 0) return;
  const int l = list - 1;
  for (int i = 0; i < listLength[l]; ++i) {
    Tqe_BagEntry& e = bag[l][i];
    if (e.Code() == itemCode && e.amount == oldAmount && e.durability == durability) {
      e.amount = newAmount;
      return;
    }
  }
}

void Tqe_Role::ClearBag() {
  for (auto& list : bag) list.fill({});
  bagTotal = 0;
  listCount.fill(0);
  listLength.fill(0);
  shortcutSlots.fill({});
  equipSlots.fill({});
}

void Tqe_Role::CompactBag() {
  for (int list = 1; list <= kLists; ++list) {
    const int l = list - 1;
    int write = 0;
    for (int read = 0; read < listLength[l]; ++read) {
      Tqe_BagEntry& e = bag[l][read];
      if (e.itemCode == 0) continue;
      if (read != write) {
        bag[l][write] = e;
        e = {};
        const Tqe_BagEntry& moved = bag[l][write];
        if ((list == 1 || list == 3) && moved.state == 20)
          RelinkShortcutSlot(moved.Code(), moved.amount, write, read, moved.durability);
      }
      ++write;
    }
    for (int i = write; i < listLength[l]; ++i) bag[l][i] = Tqe_BagEntry{.value = bag[l][i].value};
    listLength[l] = write;
  }
}

int Tqe_Role::CountBagEntries(uint16_t itemCode) const {
  const int list = ListOfItem(itemCode);
  if (list == 0) return 0;
  int n = 0;
  for (int i = 0; i < listLength[list - 1]; ++i)
    if (bag[list - 1][i].Code() == itemCode) ++n;
  return n;
}

namespace {
bool FreeState(int list, uint8_t state) { return state == 0 || (list == 3 && state == 4); }
}  // namespace

int Tqe_Role::CountFreeBagEntries(uint16_t itemCode) const {
  const int list = ListOfItem(itemCode);
  if (list == 0 || list == 5) return 0;
  int n = 0;
  for (int i = 0; i < listLength[list - 1]; ++i) {
    const Tqe_BagEntry& e = bag[list - 1][i];
    if (e.Code() == itemCode && FreeState(list, e.State())) ++n;
  }
  return n;
}

int Tqe_Role::CountExactBagEntries(uint16_t itemCode, int16_t amount, uint8_t durability) const {
  const int list = ListOfItem(itemCode);
  if (list == 0 || list == 5) return 0;
  int n = 0;
  for (int i = 0; i < listLength[list - 1]; ++i) {
    const Tqe_BagEntry& e = bag[list - 1][i];
    if (e.Code() == itemCode && e.amount == amount && e.durability == durability && FreeState(list, e.State())) ++n;
  }
  return n;
}

int Tqe_Role::CountFreeEntriesOfDurability(uint16_t itemCode, uint8_t durability) const {
  const int list = ListOfItem(itemCode);
  if (list == 0 || list == 5) return 0;
  int n = 0;
  for (int i = 0; i < listLength[list - 1]; ++i) {
    const Tqe_BagEntry& e = bag[list - 1][i];
    if (e.Code() == itemCode && e.durability == durability && FreeState(list, e.State())) ++n;
  }
  return n;
}

bool Tqe_Role::CheckItemCountOfDurability(uint16_t itemCode, int op, bool fullOnly, int n) const {
  const ItemRecord* r = RoleBagRecordOf(itemCode);
  const int list = r ? ListOfKind(r->Kind) : 0;
  int count = 0;
  if (list != 0)
    for (int i = 0; i < listLength[list - 1]; ++i) {
      const Tqe_BagEntry& e = bag[list - 1][i];
      if (e.Code() != itemCode) continue;
      const uint8_t s = e.State();
      const bool ok = s == 0 || s == 20 || ((list == 1 || list == 2) && s == 2) || (list == 3 && s == 4);
      if (!ok) continue;
      if (fullOnly && e.durability != r->FullDurability) continue;
      ++count;
    }
  for (const Tqe_EquipSlot& s : equipSlots)
    if (s.itemCode != 0 && s.Code() == itemCode) ++count;
  switch (op) {
    case 0: return count >= n;
    case 1: return count < n;
    case 2: return count == n;
    case 3: return count != n;
    default: return false;
  }
}

uint8_t Tqe_Role::FindList5Durability(uint16_t itemCode) const {
  for (int i = 0; i < listLength[4]; ++i)
    if (bag[4][i].itemCode != 0 && bag[4][i].Code() == itemCode) return bag[4][i].durability;
  return 0;
}

int Tqe_Role::CountItemKinds() const {
  int n = CountItemKindsNoList5() + listCount[4];
  return n;
}

int Tqe_Role::CountItemKindsNoList5() const {
  int n = 0;
  for (const auto& s : equipSlots)
    if (s.itemCode != 0) ++n;
  for (int l = 0; l < 4; ++l) n += listCount[l];
  return n;
}

int Tqe_Role::CountOccupiedEntries(bool skipList5) const {
  int n = 0;
  for (int l = 0; l < (skipList5 ? 4 : 5); ++l)
    for (int i = 0; i < listLength[l]; ++i)
      if (bag[l][i].itemCode != 0 && bag[l][i].Carried()) ++n;
  for (const auto& s : equipSlots)
    if (s.itemCode != 0) ++n;
  return n;
}

int Tqe_Role::GetCurrentLoad() const {
  int load = 0;
  for (int l = 0; l < kLists; ++l)
    for (int i = 0; i < listLength[l]; ++i) {
      const Tqe_BagEntry& e = bag[l][i];
      if (e.itemCode == 0 || !e.Carried()) continue;
      if (const ItemRecord* r = RoleBagRecordOf(e.Code())) load += r->Weight;
    }
  for (const auto& s : equipSlots)
    if (s.itemCode != 0)
      if (const ItemRecord* r = RoleBagRecordOf(s.Code())) load += r->Weight;
  return load;
}

uint16_t Tqe_Role::GetMaxLoad() const {
  int64_t load = strength * 5 + constitution * 3;
  bool found[3] = {false, false, false};
  static const uint16_t codes[3] = {40331, 40515, 37387};
  for (int i = 0; i < listLength[2] && !(found[0] && found[1] && found[2]); ++i) {
    const Tqe_BagEntry& e = bag[2][i];
    if (e.itemCode == 0 || !(e.State() == 0 || e.State() > 15)) continue;
    for (int k = 0; k < 3; ++k)
      if (!found[k] && e.Code() == codes[k]) {
        found[k] = true;
        load += 100;
      }
  }
  if (GetSectId() == 15 && sectSkill >= 13) load += (sectSkill - 13) / 12 * 2 + 2;
  if (SelectedPet()) load += GetPetKind() == 52008 ? 20 : 10;
  load += baseLoad;
  if (load > 65535) throw ERangeError("load above 16 bits");
  return static_cast<uint16_t>(load);
}

int Tqe_Role::GetWearLevel(uint16_t itemCode) const {
  const Tqe_BagEntry* found = nullptr;
  for (int list : {3, 5}) {
    for (int i = 0; i < listLength[list - 1] && !found; ++i)
      if (bag[list - 1][i].itemCode != 0 && bag[list - 1][i].Code() == itemCode) found = &bag[list - 1][i];
    if (found) break;
  }
  if (!found) return -1;
  const ItemRecord* r = RoleBagRecordOf(itemCode);
  // An item without a full durability wears nothing.
  if (!r || r->FullDurability == 0) return 0;
  const float ratio = static_cast<float>(found->durability) / static_cast<float>(r->FullDurability);
  if (ratio > 0.66f) return 0;
  if (ratio > 0.33f) return 1;
  return 2;
}

bool Tqe_Role::IsBagEntryMovable(int listNo, int index) const {
  if (listNo < 1 || listNo > 4) return false;
  const Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode == 0 || e.State() >= 16) return false;
  return !(listNo == 3 && IsEscortCargo3(e.Code()));
}

bool Tqe_Role::IsMarkedEntryMovable(int listNo, int index) const {
  if (listNo < 1 || listNo > 4) return false;
  const Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode == 0 || !(e.state & 0x80) || e.State() >= 16) return false;
  if (listNo == 3) {
    const ItemRecord* r = RoleBagRecordOf(e.Code());
    if (!r || r->Kind > 39) return false;
  }
  return true;
}

bool Tqe_Role::HasItem40333() const {
  for (int i = 0; i < listLength[2]; ++i) {
    const Tqe_BagEntry& e = bag[2][i];
    if (e.Code() == 40333 && (e.State() == 0 || e.State() > 15)) return true;
  }
  return false;
}

int Tqe_Role::IndexOfCounter(uint16_t itemCode) const {
  for (int i = 0; i < static_cast<int>(counters.size()); ++i)
    if (counters[i].itemCode != 0 && counters[i].itemCode == itemCode) return i;
  return -1;
}

void Tqe_Role::AddCounter(uint16_t itemCode, int n) {
  const int i = IndexOfCounter(itemCode);
  if (i >= 0) {
    const int sum = counters[i].count + n;
    if (sum > 65535 || sum < 0) throw ERangeError("counter overflow");
    counters[i].count = static_cast<uint16_t>(sum);
    return;
  }
  for (auto& c : counters)
    if (c.itemCode == 0) {
      if (n < 0 || n > 65535) throw ERangeError("counter value");
      c = {itemCode, static_cast<uint16_t>(n)};
      return;
    }
}

void Tqe_Role::SubtractCounter(uint16_t itemCode, int n) {
  const int i = IndexOfCounter(itemCode);
  if (i < 0) return;
  if (n < counters[i].count)
    counters[i].count = static_cast<uint16_t>(counters[i].count - n);
  else
    counters[i] = {};
}

int Tqe_Role::GetCounter(uint16_t itemCode) const {
  const int i = IndexOfCounter(itemCode);
  return i < 0 ? -1 : counters[i].count;
}

bool Tqe_Role::CountersEmpty() const {
  return std::all_of(counters.begin(), counters.end(), [](const Tqe_ItemCounter& c) { return c.itemCode == 0; });
}

void Tqe_Role::ClearCounters() { counters.fill({}); }

bool Tqe_Role::IsPocketBeltUsed() const {
  return std::any_of(beltSlots.begin(), beltSlots.end(), [](const Tqe_PocketBeltSlot& s) { return s.itemCode != 0; });
}

bool Tqe_Role::CarriesAuraCharm() const {
  for (int l = 0; l < kLists; ++l)
    for (int i = 0; i < listLength[static_cast<size_t>(l)]; ++i) {
      const Tqe_BagEntry& e = bag[static_cast<size_t>(l)][static_cast<size_t>(i)];
      if (e.itemCode != 0 && e.Code() == 40333 && (e.State() == 0 || e.State() > 15)) return true;
    }
  return false;
}
