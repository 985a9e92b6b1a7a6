// The scene mini-games for accounts beginning "game" (not "gamenpc"): 3 s after the entry, once the town has
// settled on the screen, the server answers the town's game event with effect 140, the drinking contest
// (effect 26, mode 1; sample map 1001). The demo's "game1" is offered the contest again 8 s after each game
// ends (24 05 01). The outcome is the client's own: the server only sees the busy notices, the game's start
// and end and the event's report.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_minigames {

constexpr uint16_t kDrinkingEffect = 140;
constexpr uint32_t kFirstOfferMs = 3000, kOfferAgainMs = 8000;

// The "gamenpc" accounts choose their games at the town's game NPC instead.
bool GameAccount(const GameClient& c) { return c.account.rfind("game", 0) == 0 && c.account.rfind("gamenpc", 0) != 0; }

Reply Offer() { return {125, plat::ByteWriter().U32(0).U16(kDrinkingEffect).Take()}; }

// The next offer's time ("minigames.offerAt", 0: none pending).
void OfferIn(GameClient& c, uint32_t ms) { c.values["minigames.offerAt"] = static_cast<int64_t>(c.nowMs) + ms; }

void Enter(GameClient& c, std::vector<Reply>&) {
  if (GameAccount(c)) OfferIn(c, kFirstOfferMs);
}

// game1's contest ends (24 05 01 after its start, 24 05 02): the next is offered 8 s later.
void Answer(GameClient& c, const std::string& m, std::vector<Reply>&) {
  if (!GameAccount(c)) return;
  int64_t& running = c.values["minigames.running"];
  if (m == std::string("\x24\x05\x02", 3)) running = 1;
  if (m == std::string("\x24\x05\x01", 3) && running != 0) {
    running = 0;
    if (IsAccount(c, "game1")) OfferIn(c, kOfferAgainMs);
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (!GameAccount(c)) return;
  int64_t& offerAt = c.values["minigames.offerAt"];
  if (offerAt == 0 || static_cast<int64_t>(c.nowMs) < offerAt) return;
  offerAt = 0;
  out.push_back(Offer());
}

const TScenarioRegistration kMiniGames({"minigames", Enter, Answer, Step});

}  // namespace scenario_minigames
}  // namespace testserver
