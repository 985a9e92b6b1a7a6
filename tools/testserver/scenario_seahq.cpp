// The sea headquarters, for the accounts beginning "seahq" (the demo account "seahq1"): on entry the own
// character stands on the headquarters' sea map 9857 beside a boat moored off the coast, the server sends the
// headquarters layout (a battery on land), the depot's devices (one gun fort, two batteries, one water gate, three large and three small
// mines) and starts the arranging (kind 194 sub-code 3, r = 1). The layout (0xA6 01) becomes the map's
// facility list (kind 194 sub-code 1) and is answered with "布置总坛成功", the depot question (0xA6 06) with the devices, the beast question (0xA6 04) with the
// beast's status and a feeding (0xA6 05) with the contribution.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_seahq {

constexpr uint16_t kHqMap = 9857, kHqX = 7150, kHqY = 3900;
constexpr uint32_t kMooredOwner = 30007;

bool HqAccount(const GameClient& c) { return c.account.rfind("seahq", 0) == 0; }

Reply Hq(uint8_t sub, const std::string& rest) { return {194, std::string(1, static_cast<char>(sub)) + rest}; }

std::string HqDevices() {
  plat::ByteWriter w;
  const uint16_t counts[5] = {1, 2, 1, 3, 3};
  for (int i = 0; i < 5; ++i) w.U16(static_cast<uint16_t>(49053 + i)).U16(0).U8(0).U16(counts[i]);
  return w.Take();
}

// The layout as the server keeps it: a u16 count and the 9-byte facility records.
std::string& Layout(GameClient& c) { return c.texts["seahq.layout"]; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HqAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kHqMap).U16(kHqX).U16(kHqY).U8(0).Take()});
  // A boat of the headquarters' organisation moored off the coast, the sea map's boat list.
  const std::string moored = "巡海号";
  out.push_back({186, std::string(1, '\x3C') + plat::ByteWriter().U32(kMooredOwner).U8(1).U8(static_cast<uint8_t>(moored.size())).Take() +
                          moored + plat::ByteWriter().U16(1000).U16(1000).U16(7600).U16(4300).Take()});
  Layout(c) = plat::ByteWriter().U16(1).U8(40).U16(7000).U16(4000).U32(2000).Take();
  out.push_back(Hq(1, Layout(c)));
  out.push_back(Hq(2, HqDevices()));
  out.push_back(Hq(3, std::string(1, '\x01')));
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HqAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0xA6) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 1: {
      // The arrangement is taken: the new layout goes out as the map's facility list, then the result.
      plat::ByteReader r(std::string_view(m).substr(2));
      const uint16_t count = r.U16();
      const std::string records = m.size() >= 4 + 9u * count ? m.substr(4, 9u * count) : std::string();
      if (r.Failed() || records.size() != 9u * count) return;
      Layout(c) = plat::ByteWriter().U16(count).Take() + records;
      out.push_back(Hq(1, Layout(c)));
      out.push_back(Hq(3, std::string(1, '\x04')));
      break;
    }
    case 4: out.push_back(Hq(4, plat::ByteWriter().U8(1).U32(600).U32(0).Take())); break;
    case 5: out.push_back(Hq(5, plat::ByteWriter().U32(30).Take())); break;
    case 6: out.push_back(Hq(2, HqDevices())); break;
    default: break;
  }
}

const TScenarioRegistration kSeaHqScenario({"seahq", Enter, Requests, nullptr});

}  // namespace scenario_seahq
}  // namespace testserver
