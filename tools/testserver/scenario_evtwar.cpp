// The contest replies and battle events of the events message in the sample game, for the demo accounts
// beginning "evtwar": on entry the martial tournament's registration succeeds (169/3), the team contest's
// name is taken (169/12), a hero is already taken (169/23), the base-war picks put the own character on hero 22
// with a kill value of 12 (169/37, 38), the field battle's marks and kill value arrive (169/58, 59), and a
// thirteenth obstacle (169/25) is refused with a warning line.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_evtwar {

bool EvtWarAccount(const GameClient& c) { return c.account.rfind("evtwar", 0) == 0; }

std::string EvtWarSub(uint8_t sub, const std::string& data) { return std::string(1, static_cast<char>(sub)) + data; }

void EvtWarEnter(GameClient& c, std::vector<Reply>& out) {
  if (!EvtWarAccount(c)) return;
  out.push_back({169, EvtWarSub(3, plat::ByteWriter().U8(0).U8(2).Take())});
  out.push_back({169, EvtWarSub(12, plat::ByteWriter().U8(6).Take())});
  out.push_back({169, EvtWarSub(23, plat::ByteWriter().U8(5).Take())});
  out.push_back({169, EvtWarSub(37, plat::ByteWriter().I32(static_cast<int32_t>(c.ownId)).U8(41).U8(0).U8(3).Take())});
  out.push_back({169, EvtWarSub(38, plat::ByteWriter().U16(12).Take())});
  out.push_back({169, EvtWarSub(58, plat::ByteWriter().U8(3).U8(4).U8(9).Take())});
  out.push_back({169, EvtWarSub(59, plat::ByteWriter().U16(33).Take())});
  plat::ByteWriter thirteen;
  for (uint16_t i = 0; i < 13; ++i) thirteen.U16(i).U16(1);
  out.push_back({169, EvtWarSub(25, thirteen.Take())});
}

const TScenarioRegistration kEvtWar({"evtwar", EvtWarEnter, nullptr, nullptr});

}  // namespace scenario_evtwar
}  // namespace testserver
