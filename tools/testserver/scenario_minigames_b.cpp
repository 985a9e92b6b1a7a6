// The second set of scene mini-games for the accounts "mgb1".."mgb8": on the entry the server runs the town's
// effect 180 + (n - 1), which starts game n (sample map 1001): 1 river crossing, 2 assassin run, 3 quick-blade
// duel, 4 clay-doll hunt, 5 inner force, 6 odd or even, 7 fly swatting, 8 fire toad. Each game is first
// offered 3 s after the entry (once the town shows, so that no clock of a game runs while the screen
// settles), and again 8 s after it ends (24 05 01). The outcome is the client's own: the server only sees the
// busy notices, the game's start and end and the games' end messages.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_minigames_b {

constexpr uint16_t kFirstGameEffect = 180;
constexpr uint32_t kOfferGameAgainMs = 8000;
constexpr uint32_t kFirstOfferAfterEntryMs = 3000;

// The game number 1..8 of an "mgb" account (the login pads the number with zeros: "mgb00000001"), 0 for
// another account.
int GameNumber(const GameClient& c) {
  if (c.account.rfind("mgb", 0) != 0 || c.account.size() == 3 || c.account.size() > 12) return 0;
  int n = 0;
  for (size_t i = 3; i < c.account.size(); ++i) {
    const char d = c.account[i];
    if (d < '0' || d > '9') return 0;
    n = n * 10 + (d - '0');
  }
  return n >= 1 && n <= 8 ? n : 0;
}

Reply OfferGame(int n) { return {125, plat::ByteWriter().U32(0).U16(static_cast<uint16_t>(kFirstGameEffect + n - 1)).Take()}; }

// The wait for the next offer: its start (+ 1; 0 while none runs) and its length.
void AwaitOffer(GameClient& c, uint32_t wait) {
  c.values["minigames_b.endedAt"] = c.nowMs + 1;
  c.values["minigames_b.wait"] = wait;
}

void EnterGameB(GameClient& c, std::vector<Reply>& out) {
  const int n = GameNumber(c);
  if (n > 0) AwaitOffer(c, kFirstOfferAfterEntryMs);
}

void AnswerGameB(GameClient& c, const std::string& m, std::vector<Reply>&) {
  // A game's end (24 05 01 after its start, 24 05 02) starts the wait for the next offer (each
  // later end pushes it on); an end before any game (the client sends one on entry) does not, nor does it
  // put off the first offer.
  if (!GameNumber(c)) return;
  int64_t& running = c.values["minigames_b.running"];
  int64_t& ended = c.values["minigames_b.endedAt"];
  if (m == std::string("\x24\x05\x02", 3)) running = 1, ended = 0;
  const bool afterGame = running != 0 || (ended != 0 && c.values["minigames_b.wait"] == kOfferGameAgainMs);
  if (m == std::string("\x24\x05\x01", 3) && afterGame) {
    running = 0;
    AwaitOffer(c, kOfferGameAgainMs);
  }
}

void StepGameB(GameClient& c, std::vector<Reply>& out) {
  const int n = GameNumber(c);
  if (!n) return;
  int64_t& ended = c.values["minigames_b.endedAt"];
  if (ended == 0 || c.nowMs + 1 - static_cast<uint32_t>(ended) < static_cast<uint32_t>(c.values["minigames_b.wait"])) return;
  ended = 0;
  out.push_back(OfferGame(n));
}

const TScenarioRegistration kMiniGamesB({"minigames_b", EnterGameB, AnswerGameB, StepGameB});

}  // namespace scenario_minigames_b
}  // namespace testserver
