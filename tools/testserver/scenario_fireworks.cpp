// The fireworks of the demo: after the entry of an account beginning "hero" (the demo's), when the world
// scenario's timed frames are over, the server sends one big firework over the own man, then a firework
// show over the town, a text firework at his place and, when the show is over, a styled show. Other
// accounts get none. (A single firework ends a running show's launches, so it comes first.)
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fireworks {

constexpr uint16_t kOwnX = 10 * 48 + 24, kOwnY = 8 * 48 + 24;

bool Demo(const GameClient& c) { return c.account.rfind("hero", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>&) {
  if (!Demo(c)) return;
  c.values["fireworks.t0"] = c.nowMs;
  c.values["fireworks.step"] = 0;
}

std::string Placed(uint8_t sub, int32_t x, int32_t y, uint8_t a, uint8_t b, const std::string& text = {}) {
  return plat::ByteWriter().U8(sub).I32(x).I32(y).U8(a).U8(b).Take() + text;
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (!Demo(c)) return;
  const int64_t t = static_cast<int64_t>(c.nowMs) - c.values["fireworks.t0"];
  int64_t& step = c.values["fireworks.step"];
  struct Timed {
    int64_t at;
    std::string body;
  };
  const std::vector<Timed> timed = {
      {4500, Placed(1, kOwnX, kOwnY - 120, 5, 2)},                   // one big burst over the own man
      {5000, std::string(1, '\x04')},                                // then the random show
      {6000, Placed(2, kOwnX, kOwnY, 2, 0, "新年快乐")},             // a text firework at his place
      {30000, Placed(5, 0, 0, 0, 3)},                                // after it, a styled show
  };
  while (step < static_cast<int64_t>(timed.size()) && t >= timed[static_cast<size_t>(step)].at) {
    out.push_back({177, timed[static_cast<size_t>(step)].body});
    ++step;
  }
}

const TScenarioRegistration kFireworks({"5-fireworks", Enter, nullptr, Step});

}  // namespace scenario_fireworks
}  // namespace testserver
