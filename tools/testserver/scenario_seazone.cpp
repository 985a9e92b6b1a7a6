// The sea-zone siege, for the accounts beginning "seazone" (the demo account "seazone1"): on entry the own
// character boards his own boat on the water of the headquarters' sea map 9857 (south of its coast) on the
// defending side; the sea-zone list places a battery fort on the land of the coast above him and a small mine
// on the water down to his right. A click on the fort
// asks to enter it (0x9E 'C'); the server refuses (188/87, "距离太远或碉堡空间已满无法进入") and shows the
// fort's hit points (188/84). A snowball thrown by the own man (184/160) flies to the fort.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_seazone {

// The boat on the water below the coast (the land ends at y 4128), the fort on the land above it.
constexpr uint16_t kZoneMap = 9857, kZoneX = 7000, kZoneY = 4250, kFortX = 6950, kFortY = 4030;

bool ZoneAccount(const GameClient& c) { return c.account.rfind("seazone", 0) == 0; }

std::string ZoneSub(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ZoneAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kZoneMap).U16(kZoneX).U16(kZoneY).U8(0).Take()});
  out.push_back({186, ZoneSub(30, plat::ByteWriter().U32(c.ownId).U8(3).U8(6).Take() + "海龙号")});
  const std::string name = "海龙号";
  out.push_back({186, ZoneSub(60, plat::ByteWriter().U32(c.ownId).U8(3).U8(static_cast<uint8_t>(name.size())).Take() + name +
                                      plat::ByteWriter().U16(1000).U16(1000).U16(kZoneX).U16(kZoneY).Take())});
  // 1: the battery fort, 2: a small mine.
  out.push_back({194, ZoneSub(1, plat::ByteWriter().U16(2).U8(30).U16(kFortX).U16(kFortY).U32(5000)
                                     .U8(60).U16(kZoneX + 250).U16(kZoneY + 100).U32(1).Take())});
  out.push_back({188, ZoneSub(86, plat::ByteWriter().U32(c.ownId).U8(1).Take())});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ZoneAccount(c) || m.size() < 8 || static_cast<uint8_t>(m[0]) != 0x9E || m[1] != 'C') return;
  out.push_back({188, ZoneSub(87, std::string(1, '\x02'))});
  out.push_back({188, ZoneSub(84, plat::ByteWriter().U16(1).U32(3500).Take())});
  out.push_back({184, ZoneSub(160, plat::ByteWriter().U32(c.ownId).U16(1).U16(kFortX).U16(kFortY).Take())});
}

const TScenarioRegistration kSeaZoneScenario({"seazone", Enter, Requests, nullptr});

}  // namespace scenario_seazone
}  // namespace testserver
