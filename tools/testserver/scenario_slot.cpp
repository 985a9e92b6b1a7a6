// The prize-ring slot machine in the sample game, for the accounts "slot..." (the demo's "slot1"):
//   - On entry the server answers the map event of the entry with the town's effect 96, the prize choice
//     window (kind 125: value 0, effect 96), and reports a sent short message (151 range 0: 50 points left).
//   - The choice (31 3F + nine codes) is kept and answered with 50/96 1: the slot window opens.
//   - A spin (31 40) is answered with 50/97 and a prize of the choice, the picks in turn (the A pick first),
//     and a notice (kind 26, result 100) that the prize waits 25 s to be collected.
//   - 25 s after a spin, while the player has not collected, the server starts a double-up (50/98): the light
//     stops within some 12 s wherever it started, which leaves the player 13 s at least to bet on a lamp or
//     collect. The first double-up of a connection is lost, the next won, and so on.
//   - The collect (31 41 03) is answered with a system line on the chat pane (kind 20 type 3) naming the
//     collected prize (by the sample items' names).
//   - 8 s after the slot window is left (collected or closed) the prize choice is offered again, for the next
//     round.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/slot_prize_names.h"

namespace testserver {
namespace scenario_slot {

constexpr uint16_t kChoiceEffect = 96;
// The light runs at least 3.4 s and then steps 400 ms a cell, so it stops within 12.2 s wherever it started.
constexpr uint32_t kDoubleUpAfterMs = 25000;
constexpr uint32_t kOfferAgainMs = 8000;

bool SlotAccount(const GameClient& c) { return c.account.rfind("slot", 0) == 0; }

Reply ChoiceOffer() { return {125, plat::ByteWriter().U32(0).U16(kChoiceEffect).Take()}; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!SlotAccount(c)) return;
  out.push_back(ChoiceOffer());
  out.push_back({151, plat::ByteWriter().U8(1).U32(50).Take()});
}

uint16_t Pick(const GameClient& c, int64_t n) {
  const auto it = c.values.find("slot.pick" + std::to_string(n % 9));
  return it == c.values.end() ? 0 : static_cast<uint16_t>(it->second);
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!SlotAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x31) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 0x3F:
      if (m.size() < 20) return;
      for (size_t i = 0; i < 9; ++i)
        c.values["slot.pick" + std::to_string(i)] = static_cast<uint8_t>(m[2 + 2 * i]) | static_cast<uint8_t>(m[3 + 2 * i]) << 8;
      out.push_back({50, std::string{96, 1}});
      return;
    case 0x40: {
      const uint16_t prize = Pick(c, c.values["slot.spins"]++);
      out.push_back({50, plat::ByteWriter().U8(97).U16(prize).Take()});
      c.values["slot.prize"] = prize;
      c.values["slot.spunAt"] = c.nowMs;
      c.values["slot.doubleUpDue"] = 1;
      // A notice (the service result 100, on the notice strip beside the slot window) tells the player how long
      // the prize waits for him before the double-up takes it.
      out.push_back({26, std::string(1, '\x64') + "拉霸：奖品请在开始后" + std::to_string(kDoubleUpAfterMs / 1000) +
                             "秒内领取，逾时即进入赌倍"});
      return;
    }
    case 0x41:
    case 0x42:
      c.values["slot.doubleUpDue"] = 0;  // collected or left: no double-up
      c.values["slot.leftAt"] = c.nowMs + 1;
      if (static_cast<uint8_t>(m[1]) == 0x42) return;
      // A system line (kind 20, type 3) shows on the chat pane whatever the player's channel options are.
      out.push_back({20, std::string(1, '\x03') + "拉霸领奖：" +
                             testkit::SlotPrizeName(static_cast<uint16_t>(c.values["slot.prize"]))});
      return;
    default: return;
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (!SlotAccount(c)) return;
  int64_t& left = c.values["slot.leftAt"];
  if (left != 0 && c.nowMs + 1 - static_cast<uint32_t>(left) >= kOfferAgainMs) {
    left = 0;
    out.push_back(ChoiceOffer());
  }
  if (c.values["slot.doubleUpDue"] == 0) return;
  if (c.nowMs - static_cast<uint32_t>(c.values["slot.spunAt"]) < kDoubleUpAfterMs) return;
  c.values["slot.doubleUpDue"] = 0;
  const bool won = c.values["slot.doubleUps"]++ % 2 == 1;
  out.push_back({50, plat::ByteWriter().U8(98).U16(static_cast<uint16_t>(c.values["slot.prize"])).U8(won ? 1 : 0).Take()});
}

const TScenarioRegistration kSlot({"slot", Enter, Answer, Step});

}  // namespace scenario_slot
}  // namespace testserver
