// The NPC, hunter and map-event scenario: right after the entry into the game an account beginning "npc" is
// put on sample map 1000 (kind 8, at (480, 624) facing north). The scene change of an event (kind 93) is answered with
// kind 8 to the asked map and point; a hunter's approach request (0x82) is granted at once (kind 161: the
// hunter chases the requester); a lost report (0x83) sends the hunter home (kind 161 type 4). The fight
// request of a hunter's catch (kind 48 with fight kind 3) starts the fight scenario's sample fight against the
// wolf (with the gauges and move ranges; the wolf takes its turns, hits and an escape are answered, and the
// reported result leads back to map 1000), except for accounts beginning "npcquiet" (the tests' NPC account,
// whose catch stays unanswered). For every account on map 1000, the report of the innkeeper's room branch
// (0x6F of event 14) is answered with the night's price (kind 139); the rest request that accepts it (0x57
// 0x03) with the start of the night (kind 95 phase 1) and, 3 s later, its end (phase 2).
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "scenario_fight.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/npc_sample_maps.h"

namespace testserver {
namespace scenario_npc {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }
uint16_t U16At(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | (static_cast<uint8_t>(m[at + 1]) << 8));
}

std::string MapChange(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
  return Le16(map) + Le16(x) + Le16(y) + std::string(1, static_cast<char>(dir));
}

constexpr uint32_t kRoomPrice = 20;
constexpr uint32_t kNightMs = 3000;

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (client.account.rfind("npc", 0) == 0) out.push_back({8, MapChange(1000, 480, 624, 0)});
}

void Message(GameClient& client, const std::string& m, std::vector<Reply>& out) {
  if (m.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]);
  if (kind == 0x5D && m.size() >= 8) {
    // Kind 93: map, x, y, value.
    out.push_back({8, MapChange(U16At(m, 1), U16At(m, 3), U16At(m, 5), 4)});
  } else if (kind == 0x6F && m.size() >= 16 && U16At(m, 5) == 1000 &&
             U16At(m, 11) == static_cast<uint16_t>(testkit::kSampleInnRoomEvent)) {
    out.push_back({139, Le32(kRoomPrice)});
  } else if (kind == 0x57 && m.size() >= 2 && m[1] == 3) {
    out.push_back({95, std::string("\x01\x01", 2)});
    client.values["npc.nightEnds"] = client.nowMs + kNightMs;
  } else if (kind == 0x82 && m.size() >= 3) {
    out.push_back({161, Le16(U16At(m, 1)) + std::string(1, '\x01') + Le32(client.ownId)});
  } else if (kind == 0x83 && m.size() >= 3) {
    out.push_back({161, Le16(U16At(m, 1)) + std::string(1, '\x04') + Le32(0)});
  } else if (kind == 48 && m.size() >= 11 && m[10] == 3 && client.account.rfind("npc", 0) == 0 &&
             client.account.rfind("npcquiet", 0) != 0) {
    // The sample fight against the wolf, judged and played by the fight scenario as the fight accounts' are.
    client.values["fight.hunted"] = 1;
    StartSampleFight(client, out, 1, testkit::kSampleBattleSceneId, true);
  }
}

void Step(GameClient& client, std::vector<Reply>& out) {
  auto it = client.values.find("npc.nightEnds");
  if (it == client.values.end() || it->second == 0 || client.nowMs < it->second) return;
  it->second = 0;
  out.push_back({95, std::string("\x02\x01", 2)});
}

const TScenarioRegistration kNpc({"npc", Enter, Message, Step});

}  // namespace scenario_npc
}  // namespace testserver
