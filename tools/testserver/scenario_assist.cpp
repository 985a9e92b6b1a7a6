// The assist panel's move requests: a destination double-clicked on the panel's move-map page (kind 193,
// 3, 2: the fixed tag, the record index, u16 map, u32 x, u32 y) moves the own man there at once, as the game's
// server does: the map change (kind 8) to that map and point. A move into the inn (the sample's scene map
// 1101) lets its door lead back to the town as after the town's gate. A request with another tag is refused
// silently.
#include <string>
#include <vector>

#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_assist {

constexpr uint16_t kInn = 1101;

void Move(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 21 || static_cast<uint8_t>(m[0]) != 193 || m[1] != 3 || m[2] != 2) return;
  plat::ByteReader r(std::string_view(m).substr(3));
  const uint32_t tag = r.U32();
  r.U32();  // the destination's record index
  const uint16_t map = r.U16();
  const uint32_t x = r.U32(), y = r.U32();
  if (r.Failed() || tag != kAutoComposeTag || map == 0 || x > 0xFFFF || y > 0xFFFF) return;
  out.push_back({8, plat::ByteWriter().U16(map).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y)).U8(0).Take()});
  c.values["scene.inn"] = map == kInn ? 1 : 0;
}

const TScenarioRegistration kAssist({"assist", nullptr, Move, nullptr});

}  // namespace scenario_assist
}  // namespace testserver
