// The sea headquarters, for the accounts beginning "seahq" (the demo account "seahq1"): on entry the own
// character stands on the headquarters' sea map 9857, the server sends the headquarters layout (a battery on
// land), the depot's devices (one gun fort, two batteries, one water gate, three large and three small
// mines) and starts the arranging (kind 194 sub-code 3, r = 1). The layout (0xA6 01) is answered with
// "布置总坛成功", the depot question (0xA6 06) with the devices, the beast question (0xA6 04) with the
// beast's status and a feeding (0xA6 05) with the contribution.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_seahq {

constexpr uint16_t kHqMap = 9857, kHqX = 7000, kHqY = 3900;

bool HqAccount(const GameClient& c) { return c.account.rfind("seahq", 0) == 0; }

Reply Hq(uint8_t sub, const std::string& rest) { return {194, std::string(1, static_cast<char>(sub)) + rest}; }

std::string HqDevices() {
  plat::ByteWriter w;
  const uint16_t counts[5] = {1, 2, 1, 3, 3};
  for (int i = 0; i < 5; ++i) w.U16(static_cast<uint16_t>(49053 + i)).U16(0).U8(0).U16(counts[i]);
  return w.Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HqAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kHqMap).U16(kHqX).U16(kHqY).U8(0).Take()});
  out.push_back(Hq(1, plat::ByteWriter().U16(1).U8(40).U16(7000).U16(4000).U32(2000).Take()));
  out.push_back(Hq(2, HqDevices()));
  out.push_back(Hq(3, std::string(1, '\x01')));
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HqAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0xA6) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 1: out.push_back(Hq(3, std::string(1, '\x04'))); break;
    case 4: out.push_back(Hq(4, plat::ByteWriter().U8(1).U32(600).U32(0).Take())); break;
    case 5: out.push_back(Hq(5, plat::ByteWriter().U32(30).Take())); break;
    case 6: out.push_back(Hq(2, HqDevices())); break;
    default: break;
  }
}

const TScenarioRegistration kSeaHqScenario({"seahq", Enter, Requests, nullptr});

}  // namespace scenario_seahq
}  // namespace testserver
