// The best-organisation contest and the collection state in the sample game, for the demo accounts beginning
// "evtorg" (evtorg1): on entry the server sends the recommendation ranking (169/149: 天地会 900, 青龙会 80 and
// an empty third place; the own value 55), the answer to a vote item (169/215 inner 2: the own organisation's
// value is now 56, one vote more than the ranking lists),
// an entry refusal (169/215 inner 3: "不是排名前三的组织") and the server clock (169/151 inner 60: 1 March
// 2023 at noon).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_evtorg {

constexpr double kEvtOrgServerClock = 44986.5;  // 1 March 2023, 12:00
constexpr uint32_t kOwnValue = 55;               // the own organisation's recommendation value before the vote

bool EvtOrgAccount(const GameClient& c) { return c.account.rfind("evtorg", 0) == 0; }

std::string EvtOrgSub(uint8_t sub, const std::string& data) { return std::string(1, static_cast<char>(sub)) + data; }

std::string RankEntry(uint8_t place, uint32_t value, const std::string& name) {
  return plat::ByteWriter().U8(place).U32(value).U8(static_cast<uint8_t>(name.size())).Take() + name;
}

void EvtOrgEnter(GameClient& c, std::vector<Reply>& out) {
  if (!EvtOrgAccount(c)) return;
  out.push_back({169, EvtOrgSub(149, std::string(1, '\x01') + plat::ByteWriter().U32(kOwnValue).Take() + RankEntry(1, 900, "天地会") +
                                         RankEntry(2, 80, "青龙会") + RankEntry(3, 0, ""))});
  // The vote item counts one more for the own organisation: the answer tells the value the ranking now has.
  out.push_back({169, EvtOrgSub(215, plat::ByteWriter().U8(2).U8(1).U8(static_cast<uint8_t>(kOwnValue + 1)).Take())});
  out.push_back({169, EvtOrgSub(215, std::string("\x03\x00", 2))});
  out.push_back({169, EvtOrgSub(151, std::string(1, '\x3C') + plat::ByteWriter().F64(kEvtOrgServerClock).Take())});
}

const TScenarioRegistration kEvtOrg({"evtorg", EvtOrgEnter, nullptr, nullptr});

}  // namespace scenario_evtorg
}  // namespace testserver
