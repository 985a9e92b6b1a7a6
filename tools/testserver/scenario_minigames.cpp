// The scene mini-games for accounts beginning "game" (not "gamenpc"): on the entry the server answers the town's game event
// with effect 140, the drinking contest (effect 26, mode 1; sample map 1001). The demo's "game1" is offered
// the contest again 8 s after each game ends (24 05 01). The outcome is the client's own: the server only
// sees the busy notices, the game's start and end and the event's report.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_minigames {

constexpr uint16_t kDrinkingEffect = 140;
constexpr uint32_t kOfferAgainMs = 8000;

// The "gamenpc" accounts choose their games at the town's game NPC instead.
bool GameAccount(const GameClient& c) { return c.account.rfind("game", 0) == 0 && c.account.rfind("gamenpc", 0) != 0; }

Reply Offer() { return {125, plat::ByteWriter().U32(0).U16(kDrinkingEffect).Take()}; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (GameAccount(c)) out.push_back(Offer());
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>&) {
  if (IsAccount(c, "game1") && m == std::string("\x24\x05\x01", 3)) c.values["minigames.endedAt"] = c.nowMs + 1;
}

void Step(GameClient& c, std::vector<Reply>& out) {
  int64_t& ended = c.values["minigames.endedAt"];
  if (ended == 0 || c.nowMs + 1 - static_cast<uint32_t>(ended) < kOfferAgainMs) return;
  ended = 0;
  out.push_back(Offer());
}

const TScenarioRegistration kMiniGames({"minigames", Enter, Answer, Step});

}  // namespace scenario_minigames
}  // namespace testserver
