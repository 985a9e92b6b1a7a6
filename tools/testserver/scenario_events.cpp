// The events message in the sample game, for the demo accounts beginning "events":
//   - On entry the server lists the player 比武者 (id 20401) and sends his single sparring challenge (169/33).
//   - The answer to it (9B 15) brings his ring offer (169/90, ring 23045); the answer to that (9B 34) brings
//     his summons (169/92); the answer to that (9B 36) brings the outcome "开战" (169/34 answer 6), a reward
//     (169/44: 500 and 200 at the bank), his refusal of the own ring (169/91 answer 2), a timed item's
//     remaining time (169/206) and a large storage box with three kinds of items (169/177).
//   - A take from the storage box (31 78) brings the items out (169/178).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_events {

constexpr int32_t kRivalId = 20401;

bool EventsAccount(const GameClient& c) { return c.account.rfind("events", 0) == 0; }

std::string Sub(uint8_t sub, const std::string& data = std::string()) { return std::string(1, static_cast<char>(sub)) + data; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!EventsAccount(c)) return;
  out.push_back({64, plat::ByteWriter().I32(kRivalId).Take() + std::string(1, '\x06') + "比武者" + std::string(9, '\0')});
  out.push_back({169, Sub(33, plat::ByteWriter().I32(kRivalId).Take())});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!EventsAccount(c) || m.size() < 2) return;
  // A take from the storage box (31 78 mode code amount variant, then the byte 1 or a typed u16 count): the
  // items come out (169/178 with the entry and the count taken).
  if (m[0] == '1' && static_cast<uint8_t>(m[1]) == 0x78 && m.size() >= 9) {
    const uint16_t count = m.size() >= 10 ? static_cast<uint16_t>(static_cast<uint8_t>(m[8]) | static_cast<uint8_t>(m[9]) << 8) : 1;
    out.push_back({169, Sub(178, std::string(1, '\0') + m.substr(3, 5) + plat::ByteWriter().U16(count).Take())});
    return;
  }
  if (static_cast<uint8_t>(m[0]) != 0x9B) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 0x15: out.push_back({169, Sub(90, plat::ByteWriter().I32(kRivalId).U16(23045).Take())}); break;
    case 0x34: out.push_back({169, Sub(92, plat::ByteWriter().I32(kRivalId).Take())}); break;
    case 0x36:
      out.push_back({169, Sub(34, plat::ByteWriter().I32(kRivalId).U8(6).Take())});
      out.push_back({169, Sub(44, plat::ByteWriter().I32(500).I32(200).Take())});
      out.push_back({169, Sub(91, plat::ByteWriter().I32(kRivalId).U8(2).Take())});
      out.push_back({169, Sub(206, plat::ByteWriter().U32(706).Take())});
      // The salves are new (their state byte 100: "状况：极佳" on their tooltip).
      out.push_back({169, Sub(177, plat::ByteWriter().U8(1).U16(22002).U16(1).U8(100).U16(5).U16(16013).U16(1).U8(0).U16(2)
                                       .U16(22002).U16(1).U8(100).U16(1).Take())});
      break;
    default: break;
  }
}

const TScenarioRegistration kEvents({"events", Enter, Requests, nullptr});

}  // namespace scenario_events
}  // namespace testserver
