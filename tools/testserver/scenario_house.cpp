// The home message's reports in the sample game, for the accounts beginning "house" (the demo account
// "house1"):
//   - On entry the own character is sent into the village 百花村 (area 21000) at (2850, 1000), below his own
//     lot, with 2,000,000 两; the plot list of the area follows (188/16: lot 6 is the own character's, with a
//     house of kind 3, its door open and signboard 1 named "李家小院"), then the safe box (188/44), the
//     token's time (188/99: "根骨令牌效果剩余约2小时5分"), the house tax reminder of lot 6 (187/15) and the price of a night's rest in the house (188/39, 500 两),
//     which asks the player.
//   - The rest request (0x9E 0x23) is answered with the rest begun (188/42, the money less 500) and the
//     contents of the player's logistics centre (188/46: two entries), which open in the list window; 10 s
//     later the man wakes (95: phase 2, the money), so that the sleeping cursor gives the clicks back.
//   - The game request (0x9E 0x24) is answered with "not enough money" (188/43 result 2).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_house {

constexpr uint16_t kHouseVillage = 21000;
constexpr uint32_t kHouseMoney = 2000000, kRestPrice = 500;
constexpr uint32_t kHouseRestMs = 10000;

bool HouseAccount(const GameClient& c) { return c.account.rfind("house", 0) == 0; }

std::string HousePlot(uint32_t owner, uint8_t lot, uint8_t kind, const std::string& sign) {
  std::string e = plat::ByteWriter().U32(owner).U32(0).U8(lot).U8(kind).U8(1).U8(2).U8(1).ShortString(sign, 16).Take();
  e.resize(30, '\0');
  return e;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HouseAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kHouseVillage).U16(2850).U16(1000).U8(0).Take()});
  out.push_back({72, plat::ByteWriter().U32(kHouseMoney).U32(0).U32(88).Take()});
  out.push_back({188, plat::ByteWriter().U8(16).U16(kHouseVillage).Take() + HousePlot(c.ownId, 6, 3, "李家小院")});
  out.push_back({188, std::string(1, '\x2C')});
  out.push_back({188, plat::ByteWriter().U8(99).U8(1).U16(125).Take()});
  out.push_back({187, plat::ByteWriter().U8(15).U16(kHouseVillage).U8(6).U8(3).Take()});
  out.push_back({188, plat::ByteWriter().U8(39).U32(kRestPrice).Take()});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HouseAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x9E) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 0x23:
      out.push_back({188, plat::ByteWriter().U8(42).U8(1).U32(kHouseMoney - kRestPrice).Take()});
      out.push_back({188, plat::ByteWriter().U8(46).U16(2).U16(16013).U16(0).U16(12).U16(11001).U16(0).U16(1).Take()});
      c.values["house.wakeAt"] = c.nowMs + kHouseRestMs;
      break;
    case 0x24: out.push_back({188, plat::ByteWriter().U8(43).U8(2).U32(kHouseMoney).Take()}); break;
    default: break;
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  const auto wake = c.values.find("house.wakeAt");
  if (wake == c.values.end() || c.nowMs < wake->second) return;
  c.values.erase(wake);
  out.push_back({95, plat::ByteWriter().U8(2).U8(1).U32(kHouseMoney - kRestPrice).Take()});
}

const TScenarioRegistration kHouse({"house", Enter, Answer, Step});

}  // namespace scenario_house
}  // namespace testserver
