// The poison .. spot-the-difference games for the accounts "mga1".."mga8": 3 s after the entry (once the town's
// screen has settled) the server answers with the town's effect of the game (7401 + n - 1: poison, jigsaw,
// eagle ride, fishing, healing, fruit, bees, spot the difference; sample map 1001), and offers it again 8 s
// after each game ends (24 05 01).
// The outcome is the client's own: the server only sees the busy notices, the start and end and the
// proficiency request.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_poison_to_spot {

constexpr uint16_t kFirstPtsEffect = 7401;
constexpr uint32_t kPtsOfferAgainMs = 8000;
constexpr uint32_t kPtsFirstOfferMs = 3000;

// The game number 1..8 of an "mga" account (its last digit; the login may pad the number), 0 for others.
int PtsGame(const GameClient& c) {
  if (c.account.size() < 4 || c.account.rfind("mga", 0) != 0) return 0;
  const char d = c.account.back();
  return d >= '1' && d <= '8' ? d - '0' : 0;
}

Reply PtsOffer(int game) { return {125, plat::ByteWriter().U32(0).U16(static_cast<uint16_t>(kFirstPtsEffect + game - 1)).Take()}; }

void PtsEnter(GameClient& c, std::vector<Reply>&) {
  if (PtsGame(c)) c.values["pts.enteredAt"] = c.nowMs + 1;
}

// A game's end (24 05 01 after its start, 24 05 02) starts the wait for the next offer; an end without a game
// of its own (the client sends it on other occasions too) does not.
void PtsAnswer(GameClient& c, const std::string& m, std::vector<Reply>&) {
  if (!PtsGame(c)) return;
  if (m == std::string("\x24\x05\x02", 3)) c.values["pts.running"] = 1;
  if (m == std::string("\x24\x05\x01", 3) && c.values["pts.running"] != 0) {
    c.values["pts.running"] = 0;
    c.values["pts.endedAt"] = c.nowMs + 1;
  }
}

void PtsStep(GameClient& c, std::vector<Reply>& out) {
  const int game = PtsGame(c);
  if (!game) return;
  int64_t& entered = c.values["pts.enteredAt"];
  if (entered != 0 && c.nowMs + 1 - static_cast<uint32_t>(entered) >= kPtsFirstOfferMs) {
    entered = 0;
    out.push_back(PtsOffer(game));
  }
  int64_t& ended = c.values["pts.endedAt"];
  if (ended == 0 || c.nowMs + 1 - static_cast<uint32_t>(ended) < kPtsOfferAgainMs) return;
  ended = 0;
  out.push_back(PtsOffer(game));
}

const TScenarioRegistration kPoisonToSpot({"poison_to_spot", PtsEnter, PtsAnswer, PtsStep});

}  // namespace scenario_poison_to_spot
}  // namespace testserver
