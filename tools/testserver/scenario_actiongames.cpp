// The action games for the accounts "act1".."act9": on the entry the server answers with the town's effect
// of the game (7101 + n - 1: acupoint hitting, needle carving, magic ball duel, dodging fight, light jump,
// bird grabbing, paper cutting, cake grabbing, catch the man; sample map 1001) 3 s after the entry, once the
// town has settled on the screen, and offers it once again 8 s after each game ends (8A 13). The outcome is the
// client's own: the server sees the busy notices, the start and end and the report of the outcome's event
// branch.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_actiongames {

constexpr uint16_t kFirstActEffect = 7101;
constexpr uint32_t kActFirstOfferMs = 3000, kActOfferAgainMs = 8000;

// The game number 1..9 of an "act" account (its last digit), 0 for others.
int ActGame(const GameClient& c) {
  if (c.account.size() < 4 || c.account.rfind("act", 0) != 0) return 0;
  const char d = c.account.back();
  return d >= '1' && d <= '9' ? d - '0' : 0;
}

Reply ActOffer(int game) {
  return {125, plat::ByteWriter().U32(0).U16(static_cast<uint16_t>(kFirstActEffect + game - 1)).Take()};
}

// The next offer's time ("act.offerAt", 0: none pending).
void ActOfferIn(GameClient& c, uint32_t ms) { c.values["act.offerAt"] = static_cast<int64_t>(c.nowMs) + ms; }

void ActEnter(GameClient& c, std::vector<Reply>&) {
  if (ActGame(c)) ActOfferIn(c, kActFirstOfferMs);
}

void ActAnswer(GameClient& c, const std::string& m, std::vector<Reply>&) {
  // A game's end (the end of its busy notice, 8A 13, after its start, 24 05 02) starts the wait for the next
  // offer. The client's 24 05 01 do not: it sends one on entry and one in answer to each offer, and an offer
  // answered while the host's word is still up waits in the client's effect queue behind it, so offering again
  // on those would queue one game after another.
  if (!ActGame(c)) return;
  int64_t& running = c.values["act.running"];
  if (m == std::string("\x24\x05\x02", 3)) running = 1, c.values["act.offerAt"] = 0;
  if (m == std::string("\x8A\x13", 2) && running != 0) running = 0, ActOfferIn(c, kActOfferAgainMs);
}

void ActStep(GameClient& c, std::vector<Reply>& out) {
  const int game = ActGame(c);
  if (!game) return;
  int64_t& offerAt = c.values["act.offerAt"];
  if (offerAt == 0 || static_cast<int64_t>(c.nowMs) < offerAt) return;
  offerAt = 0;
  out.push_back(ActOffer(game));
}

const TScenarioRegistration kActionGames({"actiongames", ActEnter, ActAnswer, ActStep});

}  // namespace scenario_actiongames
}  // namespace testserver
