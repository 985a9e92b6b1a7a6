// The events message's character values and race leaders in the sample game, for the demo accounts beginning
// "evtx" (evtx1): on entry the server sends two true-martial values (169/151 inner 45: value 1 is 120, then
// value 7 is 300, which lists the seven values in the shared list window), the race leaders (169/85: three
// computer riders, own place 2) and the official rank and knowledge points of the character sheet (169/150:
// prestige 500, rank 4, 66 points). Accounts beginning "evtxm" (evtxm1) instead see the player 师父 (id 20402)
// listed and asking to become the player's apprentice (185/16).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_evtx {

constexpr int32_t kEvtxAskerId = 20402;

bool EvtxAccount(const GameClient& c) { return c.account.rfind("evtx", 0) == 0; }
bool EvtxMasterAccount(const GameClient& c) { return c.account.rfind("evtxm", 0) == 0; }

std::string EvtxSub(uint8_t sub, const std::string& data) { return std::string(1, static_cast<char>(sub)) + data; }

void EvtxEnter(GameClient& c, std::vector<Reply>& out) {
  if (!EvtxAccount(c)) return;
  if (EvtxMasterAccount(c)) {
    out.push_back({64, plat::ByteWriter().I32(kEvtxAskerId).Take() + std::string(1, '\x04') + "师父" + std::string(11, '\0')});
    out.push_back({185, EvtxSub(16, plat::ByteWriter().I32(kEvtxAskerId).Take())});
    return;
  }
  out.push_back({169, EvtxSub(151, plat::ByteWriter().U8(45).U8(1).U16(120).Take())});
  out.push_back({169, EvtxSub(151, plat::ByteWriter().U8(45).U8(7).U16(300).Take())});
  out.push_back({169, EvtxSub(85, plat::ByteWriter().I32(100000001).I32(100000002).I32(100000003).U8(2).Take())});
  out.push_back({169, EvtxSub(150, plat::ByteWriter().I32(500).U8(4).I32(66).Take())});
}

const TScenarioRegistration kEvtx({"evtx", EvtxEnter, nullptr, nullptr});

}  // namespace scenario_evtx
}  // namespace testserver
