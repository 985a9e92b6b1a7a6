// The number lottery in the sample game, for the demo account "lotto1":
//   - On entry the server sets the money (151/33 with result 0: 200,000) and names the current period 5 (151/37
//     kind 1). The demo's "lotto1" and the "lottonpc" accounts go to the town's lottery NPCs themselves; the
//     others get the town's effect 90, the purchase window, as the answer of the entry's map event (kind 125:
//     value 0, effect 90).
//   - Purchases (kind 0xA2) are booked by their sub-code: an own pick (15) comes back as 151/31 with the
//     group, a computer pick (16) as 151/32 with that many groups, the wheels (17, 18, 19) as 151/33..35
//     (result 1); each costs what the window counted, 2,000 a group, taken from the money.
//   - The prize window's questions: draw results (1A) as 151/36, the own picks of a period (1B) as 151/38
//     type 1, the pool (1D) as 151/41; the word counts (01) as 151/11.
//   - For "lotto1" only (the demo), 90 s after the entry the period is drawn (151/37 kind 4: 3, 12, 25, 31, 40,
//     49, special 7); the tests use other "lotto" accounts and send the draw themselves.
// Other accounts get the lottery answers only from the tests, which act as the server themselves.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint16_t kPeriod = 5;
constexpr uint16_t kPurchaseEffect = 90;
constexpr uint32_t kDrawAfterMs = 90000;  // time for a newcomer to pick and buy first
const std::string kDrawn = std::string{3, 12, 25, 31, 40, 49, 7};

bool LotteryAccount(const GameClient& c) { return c.account.rfind("lotto", 0) == 0; }
bool OpensOnEntry(const GameClient& c) { return !IsAccount(c, "lotto1") && c.account.rfind("lottonpc", 0) != 0; }

std::string Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

int64_t& Money(GameClient& c) { return c.values["lottery.money"]; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!LotteryAccount(c)) return;
  Money(c) = 200000;
  c.values["lottery.enteredAt"] = c.nowMs;
  out.push_back({151, Sub(33) + plat::ByteWriter().U8(0).I32(200000).Take()});
  out.push_back({151, Sub(37) + plat::ByteWriter().U8(1).U16(kPeriod).Take()});
  if (OpensOnEntry(c)) out.push_back({125, plat::ByteWriter().U32(0).U16(kPurchaseEffect).Take()});
}

uint32_t Combinations(uint32_t n, uint32_t k) {
  if (k > n) return 0;
  uint64_t r = 1;
  for (uint32_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return static_cast<uint32_t>(r);
}
uint32_t Filled(const std::string& block) {
  uint32_t n = 0;
  for (char b : block) n += b != 0;
  return n;
}

// The groups a wheel request buys (its cost is 2,000 each).
uint32_t WheelGroups(uint8_t sub, const std::string& body) {
  if (sub == 0x17 && body.size() >= 49) return Combinations(Filled(body.substr(0, 49)), 6);
  if (sub == 0x18 && body.size() >= 53) {
    const uint32_t preferred = Filled(body.substr(0, 5));
    return preferred == 0 || preferred > 5 ? 0 : Combinations(Filled(body.substr(5, 48)), 6 - preferred);
  }
  if (sub == 0x19 && body.size() >= 98) {
    const uint32_t k = static_cast<uint8_t>(body[0]);
    if (k < 1 || k > 6) return 0;
    return Combinations(Filled(body.substr(1, 48)), k) * Combinations(Filled(body.substr(50, 48)), 6 - k);
  }
  return 0;
}

std::string PrizeRecord() { return std::string(32, '\0'); }

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!LotteryAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0xA2) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  const std::string body = m.substr(2);
  switch (sub) {
    case 0x01:  // the word counts: two of each verse word, one 剑
      out.push_back({151, Sub(11) + plat::ByteWriter().U8(1).U16(2).U8(4).U16(2).U8(16).U16(1).Take()});
      break;
    case 0x15: {
      if (body.size() < 6 || Money(c) < 2000) break;
      Money(c) -= 2000;
      const int64_t count = ++c.values["lottery.own"];
      out.push_back({151, Sub(31) + plat::ByteWriter().U16(static_cast<uint16_t>(count)).I32(static_cast<int32_t>(Money(c))).Take() +
                              body.substr(0, 6)});
      break;
    }
    case 0x16: {
      if (body.size() < 2) break;
      const uint16_t tickets = static_cast<uint16_t>(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8);
      if (tickets == 0 || tickets > 100 || Money(c) < 2000 * int64_t{tickets}) break;
      Money(c) -= 2000 * int64_t{tickets};
      const int64_t count = c.values["lottery.computer"] += tickets;
      std::string groups;
      for (uint16_t t = 0; t < tickets; ++t)
        for (int i = 0; i < 6; ++i) groups += static_cast<char>(1 + (t * 7 + i * 8) % 49);
      out.push_back({151, Sub(32) + plat::ByteWriter().U16(static_cast<uint16_t>(count)).I32(static_cast<int32_t>(Money(c))).U16(0).Take() +
                              groups});
      break;
    }
    case 0x17:
    case 0x18:
    case 0x19: {
      const int64_t cost = 2000 * int64_t{WheelGroups(sub, body)};
      const bool ok = cost > 0 && Money(c) >= cost;
      if (ok) Money(c) -= cost;
      out.push_back({151, Sub(static_cast<uint8_t>(33 + sub - 0x17)) + plat::ByteWriter().U8(ok ? 1 : 2).I32(static_cast<int32_t>(Money(c))).Take()});
      break;
    }
    case 0x1A: {  // draw results of the drawn periods asked for
      if (body.size() < 4) break;
      const uint16_t first = static_cast<uint16_t>(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8);
      const uint16_t last = static_cast<uint16_t>(static_cast<uint8_t>(body[2]) | static_cast<uint8_t>(body[3]) << 8);
      const uint16_t n = last >= first ? static_cast<uint16_t>(last - first + 1) : 0;
      std::string results, totals;
      for (uint16_t i = 0; i < n; ++i) {
        results += kDrawn;
        totals += PrizeRecord();
      }
      out.push_back({151, Sub(36) + plat::ByteWriter().U16(first).U16(n).Take() + results + totals});
      break;
    }
    case 0x1B:  // the own picks of a period
      if (body.size() < 2) break;
      out.push_back({151, Sub(38) + body.substr(0, 2) + plat::ByteWriter().U8(1).U16(1).Take() + kDrawn.substr(0, 6) + PrizeRecord()});
      break;
    case 0x1D:
      if (body.size() < 2) break;
      out.push_back({151, Sub(41) + body.substr(0, 2) + plat::ByteWriter().I64(0).I64(1000000).U32(3).I64(0).U32(0).I64(0).U32(0).I64(0).U32(0).Take()});
      break;
    default: break;
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (!IsAccount(c, "lotto1") || c.values["lottery.drawn"] != 0) return;
  if (c.nowMs - static_cast<uint32_t>(c.values["lottery.enteredAt"]) < kDrawAfterMs) return;
  c.values["lottery.drawn"] = 1;
  out.push_back({151, Sub(37) + plat::ByteWriter().U8(4).U16(kPeriod).Take() + kDrawn});
}

const TScenarioRegistration kLottery({"lottery", Enter, Answer, Step});

}  // namespace
}  // namespace testserver
