// The work zones in the login scenario, for accounts beginning "work": after the entry the own man is moved
// onto the woodland map 9123 (the sample data's trees in trees zone 41 and a rock in ore zone 60), the bag
// gets an axe and a pick, and the zones there are reported workable. Every gathering request (kind 0x5A
// sub-code 1 or 2) is answered with one piece of wood (axe) or ore (pick) and the skill's new values.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_work {

constexpr uint16_t kWoodland = 9123;
constexpr uint16_t kAxe = 45010, kPick = 45401, kWood = 59301, kOre = 59351;

bool WorkAccount(const GameClient& c) { return c.account.rfind("work", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!WorkAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kWoodland).U16(400).U16(400).U8(4).Take()});
  // Kind 36: a 9-byte head, then code, amount and durability of each item.
  out.push_back({36, std::string(9, '\0') + plat::ByteWriter().U16(kAxe).U16(1).U8(100).U16(kPick).U16(1).U8(100).Take()});
  // Kind 109: trees 41..45 and ore 60 workable.
  plat::ByteWriter zones;
  zones.U8(1).U8(5);
  for (uint8_t z = 41; z <= 45; ++z) zones.U8(z).U8(1);
  zones.U8(3).U8(1).U8(60).U8(1);
  out.push_back({109, zones.Take()});
}

void Message(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  // 0x5A, stamp, sub-code, tool kind, zone, item, amount, variant, check
  if (!WorkAccount(c) || m.size() < 8 || static_cast<uint8_t>(m[0]) != 0x5A) return;
  const uint8_t sub = static_cast<uint8_t>(m[5]), tool = static_cast<uint8_t>(m[6]);
  if ((sub != 1 && sub != 2) || (tool != 1 && tool != 3)) return;
  int64_t& experience = c.values["work.experience"];
  experience += 10;
  const uint8_t skill = tool == 1 ? 1 : 3;
  out.push_back({100, plat::ByteWriter()
                          .U16(tool == 1 ? kWood : kOre)
                          .U8(1)
                          .U8(skill)
                          .U8(static_cast<uint8_t>(1 + experience / 100))
                          .U32(static_cast<uint32_t>(experience))
                          .Take()});
}

const TScenarioRegistration kWork({"work", Enter, Message, nullptr});

}  // namespace scenario_work
}  // namespace testserver
