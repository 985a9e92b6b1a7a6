// The item-use dispatcher on random entries and role states: the bytes give the map, stun, satiety, fight
// state, the entry (list, index, code, amount, state) and the requirement of the item's record.
#include <cstdint>
#include <string_view>

#include "windows/charwin/qe_itemuse.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_Role role(7);
  qe_Role = &role;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  static bool fight = false;
  static int kind = 0;
  RoleHooks().fightExists = [] { return fight; };
  RoleHooks().fightKind = [] { return kind; };
  role.MapId = in.U16();
  role.status[9] = static_cast<int16_t>(in.U16());
  role.satiety = in.U8();
  fight = in.U8() & 1;
  kind = in.U8();
  const int list = in.U8() % 6;
  const int index = static_cast<int>(in.U16() % 400) - 10;
  ItemTable[1] = {};
  ItemTable[1].Code = in.U16();
  ItemTable[1].Kind = in.U8();
  ItemTable[1].UseAction = in.U8();
  ItemTable[1].EffectId = static_cast<int32_t>(in.U32());
  ItemTable[1].NeedCode = static_cast<int32_t>(in.U32());
  ItemTable[1].NeedArt = in.U16();
  ItemTable[1].EquipSlot = in.U8();
  ItemCount = 1;
  BuildItemCodeIndex();
  if (list >= 1 && list <= 4 && index >= 0 && index < 100) {
    Tqe_BagEntry& e = role.Entry(list, index);
    e.itemCode = static_cast<int16_t>(ItemTable[1].Code);
    e.amount = static_cast<int16_t>(in.U16());
    e.state = in.U8();
    role.listLength[static_cast<size_t>(list - 1)] = in.U8() % 120;
  }
  DispatchItemUse(list, index);
  CheckItemUseLimits(in.U16(), 1, 0);
  RoleHooks().fightExists = nullptr;
  RoleHooks().fightKind = nullptr;
  return 0;
}
