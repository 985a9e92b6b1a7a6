// The own character's state readers on any body: the item list, the character state, the enter state (and
// the whole entry body), then attribute, status and table records. The first byte picks the reader; range
// errors are the program's refusal and end the message, as in the dispatcher.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"

namespace fuzz_role_state {
void Items() {
  static const bool ready = [] {
    const struct {
      uint16_t code;
      uint8_t kind;
      uint8_t slot;
    } items[] = {{11001, 1, 6}, {12001, 10, 3}, {16013, 2, 0}, {58137, 30, 0}, {34001, 34, 0}, {52008, 40, 0}};
    uint16_t n = 1;
    for (const auto& it : items) {
      ItemTable[n].Code = it.code;
      ItemTable[n].Kind = it.kind;
      ItemTable[n].EquipSlot = it.slot;
      ItemTable[n].FullDurability = 100;
      ++n;
    }
    ItemCount = n - 1;
    BuildItemCodeIndex();
    return true;
  }();
  (void)ready;
}
}  // namespace fuzz_role_state

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_role_state;
  Items();
  if (size < 1) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  Tqe_Role role(7, "x");
  try {
    switch (data[0] % 5) {
      case 0: role.ReadItemList(body); break;
      case 1: role.ReadCharacterState(body); break;
      case 2: role.ReadEnterState(body); break;
      case 3: {
        qe_Role = &role;
        ReadEnterWorldBody(body);
        qe_Role = nullptr;
        break;
      }
      default:
        for (size_t i = 0; i + 8 <= body.size(); i += 8) {
          const auto* p = reinterpret_cast<const uint8_t*>(body.data() + i);
          const uint32_t raw = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24);
          const int64_t value = p[3] ? static_cast<int64_t>(raw) : static_cast<int64_t>(static_cast<int32_t>(raw));
          try {
            role.SetAttribute(p[0], value);
            role.SetStatusWord(p[0], p[1], value);
            role.SetTableValue(p[0], p[1], value, p[2]);
            (void)role.CompareAttribute(p[1], p[2] % 5, value);
          } catch (const std::exception&) {
          }
        }
        break;
    }
  } catch (const std::exception&) {
  }
  qe_Role = nullptr;
  return 0;
}
