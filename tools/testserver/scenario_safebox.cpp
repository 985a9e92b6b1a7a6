// The rented safe box in the sample game, for the demo account "safebox1":
//   - On entry the server gives three salves (16013, amount 1, variant 100) and a small storage box (37122)
//     and opens the safe box's deposit window (185/40).
//   - The fee query (0x99 0x27) is answered with a fee of 10 for the item asked (185/37).
//   - A store (0x99 0x25) is booked: the stored pieces leave the bag with the money less the fees (185/35)
//     and the safe box's list shows everything stored so far (185/36).
//   - A withdrawal (0x99 0x26: code, item code, amount, variant, count) gives the pieces back (185/38).
//   - The storage box's deposit (0x31 0x79: box mode, then item code, amount, variant and a two-byte count
//     per group) is booked as stored (169/179).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/role_state.h"

namespace testserver {
namespace scenario_safebox {

constexpr uint16_t kSalve = 16013, kStorageBox = 37122;
constexpr int32_t kFee = 10;

bool SafeBoxAccount(const GameClient& c) { return c.account.rfind("safebox", 0) == 0; }

std::string Family185(uint8_t sub, const std::string& body) { return std::string(1, static_cast<char>(sub)) + body; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!SafeBoxAccount(c)) return;
  plat::ByteWriter items;
  items.Bytes(std::string(9, '\0'));
  for (int i = 0; i < 3; ++i) items.U16(kSalve).U16(1).U8(100);
  items.U16(kStorageBox).U16(0).U8(1);
  out.push_back({36, items.Take()});
  out.push_back({185, Family185(40, "")});
}

// The stored pieces by item code, amount and variant, kept in the client's values as
// "safebox.<code>.<amount>.<variant>".
std::string Key(uint16_t code, uint16_t amount, uint8_t variant) {
  return "safebox." + std::to_string(code) + "." + std::to_string(amount) + "." + std::to_string(variant);
}

std::string Stored(const GameClient& c) {
  plat::ByteWriter list;
  for (const auto& [key, count] : c.values) {
    unsigned code = 0, amount = 0, variant = 0;
    if (count <= 0 || std::sscanf(key.c_str(), "safebox.%u.%u.%u", &code, &amount, &variant) != 3) continue;
    list.U16(static_cast<uint16_t>(code)).U16(static_cast<uint16_t>(amount)).U8(static_cast<uint8_t>(variant));
    list.U16(static_cast<uint16_t>(count));
  }
  return list.Take();
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!SafeBoxAccount(c) || m.size() < 2) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  plat::ByteReader in(std::string_view(m).substr(2));
  if (kind == 0x99 && sub == 0x27 && m.size() >= 7) {
    out.push_back({185, Family185(37, plat::ByteWriter().U16(in.U16()).I32(kFee).U16(0).Take())});
  } else if (kind == 0x99 && sub == 0x25) {
    auto [money, made] = c.values.try_emplace("safebox.money", testkit::kSampleMoney);
    plat::ByteWriter stored;
    while (in.Remaining() >= 6) {
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8(), count = in.U8();
      c.values[Key(code, amount, variant)] += count;
      money->second -= static_cast<int64_t>(count) * kFee;
      stored.U16(code).U16(amount).U8(variant).U16(count);
    }
    out.push_back({185, Family185(35, plat::ByteWriter().I32(static_cast<int32_t>(money->second)).Take() + stored.Take())});
    out.push_back({185, Family185(36, Stored(c))});
  } else if (kind == 0x99 && sub == 0x26 && m.size() >= 3) {
    const size_t codeLength = static_cast<uint8_t>(m[2]);
    if (m.size() < 3 + codeLength + 6) return;
    plat::ByteReader tail(std::string_view(m).substr(3 + codeLength));
    const uint16_t code = tail.U16(), amount = tail.U16();
    const uint8_t variant = tail.U8(), count = tail.U8();
    int64_t& held = c.values[Key(code, amount, variant)];
    if (held < count) return;
    held -= count;
    out.push_back({185, Family185(38, plat::ByteWriter().U16(code).U16(amount).U8(variant).U16(count).Take())});
  } else if (kind == 0x31 && sub == 0x79 && m.size() >= 3) {
    out.push_back({169, std::string{static_cast<char>(179), m[2]} + m.substr(3)});
  }
}

const TScenarioRegistration kSafeBox({"safebox", Enter, Answer, nullptr});

}  // namespace scenario_safebox
}  // namespace testserver
