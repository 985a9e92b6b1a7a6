// The number lottery in the sample game, for the demo account "lotto1":
//   - On entry the server sets the money (151/33 with result 0: 5,000,000, enough for a period's 1,000 groups)
//     and names the current period 5 (151/37 kind 1). The demo's "lotto1" and the "lottonpc" accounts go to the
//     town's lottery NPCs themselves; the others get the town's effect 90, the purchase window, as the answer
//     of the entry's map event (kind 125: value 0, effect 90).
//   - Purchases (kind 0xA2) are booked for the current period by their sub-code: an own pick (15) comes back
//     as 151/31 with the group, a computer pick (16) as 151/32 with that many groups, the wheels (17, 18, 19)
//     as 151/33..35 (result 1); each costs what the window counted, 2,000 a group, taken from the money. A
//     period takes at most 1,000 groups of a player: a purchase beyond that is refused (a wheel with result
//     2, the picks without an answer), as after the draw.
//   - The prize window's questions: draw results (1A) as 151/36 with every player's winning groups (the
//     player's own), the purchases of a period (1B) as 151/38: for a drawn period first the top winners
//     (type 6), then the own picks (type 1), the computer picks (type 2) and each wheel bought (types 3..5),
//     each with the groups' prizes (6 numbers 头奖, 5 and the special number 二奖, 5 三奖, 4 四奖, 3 普奖); the
//     pool (1D) as 151/41; the word counts (01) as 151/11.
//   - For "lotto1" only (the demo), 90 s after the entry the period is drawn (151/37 kind 4: 3, 12, 25, 31, 40,
//     49, special 7); a system line (kind 20 type 3) says so on the entry, and 15 s before the draw the
//     lottery's "draw soon" line (151/37 kind 2) comes; the tests use other "lotto" accounts and send the draw
//     themselves.
//   - The three-number ticket (0x84 and three numbers 0..31) costs 300 (151/33 result 0 sets the money) and
//     is drawn at once against 7, 12, 19: the chat pane's system line names the drawn numbers and whether the
//     ticket won (all three in order: 3,000).
// Other accounts get the lottery answers only from the tests, which act as the server themselves.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_lottery {

constexpr uint16_t kPeriod = 5;
constexpr uint16_t kPurchaseEffect = 90;
constexpr uint32_t kDrawAfterMs = 90000;  // time for a newcomer to pick and buy first
constexpr uint32_t kDrawSoonMs = 15000;   // the "draw soon" line this long before it
const std::string kDrawn = std::string{3, 12, 25, 31, 40, 49, 7};

bool LotteryAccount(const GameClient& c) { return c.account.rfind("lotto", 0) == 0; }
bool OpensOnEntry(const GameClient& c) { return !IsAccount(c, "lotto1") && c.account.rfind("lottonpc", 0) != 0; }

std::string Sub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

int64_t& Money(GameClient& c) { return c.values["lottery.money"]; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!LotteryAccount(c)) return;
  Money(c) = 5000000;
  c.values["lottery.enteredAt"] = c.nowMs;
  out.push_back({151, Sub(33) + plat::ByteWriter().U8(0).I32(5000000).Take()});
  out.push_back({151, Sub(37) + plat::ByteWriter().U8(1).U16(kPeriod).Take()});
  if (OpensOnEntry(c)) out.push_back({125, plat::ByteWriter().U32(0).U16(kPurchaseEffect).Take()});
  // The demo's period is drawn 90 s after the entry: a system line on the chat pane says so at once.
  if (IsAccount(c, "lotto1"))
    out.push_back({20, std::string(1, '\x03') + "第" + std::to_string(kPeriod) + "期乐透彩将于" +
                           std::to_string(kDrawAfterMs / 1000) + "秒后开奖，开奖后不能再购买本期"});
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

// Byte strings kept in the client's values, eight bytes a value.
void KeepBytes(GameClient& c, const std::string& key, const std::string& bytes) {
  c.values[key + ".n"] = static_cast<int64_t>(bytes.size());
  for (size_t i = 0; i < bytes.size(); i += 8) {
    int64_t v = 0;
    for (size_t j = 0; j < 8 && i + j < bytes.size(); ++j) v |= static_cast<int64_t>(static_cast<uint8_t>(bytes[i + j])) << (8 * j);
    c.values[key + "." + std::to_string(i / 8)] = v;
  }
}
std::string KeptBytes(GameClient& c, const std::string& key) {
  const auto n = static_cast<size_t>(c.values[key + ".n"]);
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(c.values[key + "." + std::to_string(i / 8)] >> (8 * (i % 8)) & 0xFF);
  return bytes;
}

// The purchases of the current period, by type (1 own pick, 2 computer pick: one record of six numbers a
// group; 3..5 one record a wheel bought).
constexpr size_t kRecordSize[6] = {0, 6, 6, 49, 53, 98};
constexpr int64_t kGroupsAPeriod = 1000;
std::string Key(int type) { return "lottery.bought" + std::to_string(type); }
void Book(GameClient& c, int type, const std::string& records) { KeepBytes(c, Key(type), KeptBytes(c, Key(type)) + records); }
std::string Bought(GameClient& c, int type) { return KeptBytes(c, Key(type)); }
bool Drawn(GameClient& c) { return c.values["lottery.drawn"] != 0; }
// Whether the period still takes `groups` more groups of the player (and books them when it does).
bool TakeGroups(GameClient& c, int64_t groups) {
  int64_t& taken = c.values["lottery.groups"];
  if (Drawn(c) || groups <= 0 || taken + groups > kGroupsAPeriod) return false;
  taken += groups;
  return true;
}

// The numbers of a block: its bytes up to the first zero.
std::string Numbers(const std::string& block) { return block.substr(0, std::min(block.find('\0'), block.size())); }

// Every group of six a record buys, handed to `each`.
template <typename F>
void Choose(const std::string& from, size_t k, std::string& picked, size_t start, F& each) {
  if (picked.size() == k) return each(picked);
  for (size_t i = start; i < from.size(); ++i) {
    picked.push_back(from[i]);
    Choose(from, k, picked, i + 1, each);
    picked.pop_back();
  }
}
template <typename F>
void Groups(int type, const std::string& r, F each) {
  std::string picked;
  if (type <= 2) return each(r);
  if (type == 3) return Choose(Numbers(r.substr(0, 49)), 6, picked, 0, each);
  if (type == 4) {
    const std::string preferred = Numbers(r.substr(0, 5));
    auto rest = [&](const std::string& others) { each(preferred + others); };
    if (preferred.empty() || preferred.size() > 5) return;
    return Choose(Numbers(r.substr(5, 48)), 6 - preferred.size(), picked, 0, rest);
  }
  const size_t k = static_cast<uint8_t>(r[0]);
  if (k < 1 || k > 6) return;
  const std::string second = Numbers(r.substr(50, 48));
  auto first = [&](const std::string& a) {
    std::string b;
    auto both = [&](const std::string& tail) { each(a + tail); };
    Choose(second, 6 - k, b, 0, both);
  };
  Choose(Numbers(r.substr(2, 48)), k, picked, 0, first);
}

// The prize counts of groups against the draw: 12 普奖, 16 四奖, 20 三奖, 24 头奖, 28 二奖 (u32 each).
struct PrizeCounts {
  uint32_t first = 0, second = 0, third = 0, fourth = 0, plain = 0;
  void Add(const std::string& group) {
    int hits = 0;
    bool special = false;
    for (char n : group) {
      hits += kDrawn.find(n) < 6 ? 1 : 0;
      special = special || n == kDrawn[6];
    }
    if (hits == 6) ++first;
    else if (hits == 5 && special) ++second;
    else if (hits == 5) ++third;
    else if (hits == 4) ++fourth;
    else if (hits == 3) ++plain;
  }
  void Add(const PrizeCounts& o) {
    first += o.first, second += o.second, third += o.third, fourth += o.fourth, plain += o.plain;
  }
  std::string Record() const { return plat::ByteWriter().Zeros(12).U32(plain).U32(fourth).U32(third).U32(first).U32(second).Take(); }
};

PrizeCounts CountsOf(GameClient& c, int type) {
  PrizeCounts counts;
  if (!Drawn(c)) return counts;
  const std::string all = Bought(c, type);
  for (size_t i = 0; i + kRecordSize[type] <= all.size(); i += kRecordSize[type])
    Groups(type, all.substr(i, kRecordSize[type]), [&](const std::string& g) { counts.Add(g); });
  return counts;
}

PrizeCounts AllCounts(GameClient& c) {
  PrizeCounts all;
  for (int type = 1; type <= 5; ++type) all.Add(CountsOf(c, type));
  return all;
}

std::string ShortName(const std::string& name) { return plat::ByteWriter().ShortString(name, 16).Take(); }

// The purchases of a period: the top winners (a drawn period), then each type bought (own and computer picks
// always). Earlier periods hold no purchase of the player.
void Purchases(GameClient& c, uint16_t period, std::vector<Reply>& out) {
  const bool current = period == kPeriod;
  const std::string head = plat::ByteWriter().U16(period).Take();
  if (current && Drawn(c)) {
    const PrizeCounts mine = AllCounts(c);
    std::string winners;
    if (mine.first > 0) winners += ShortName("你") + plat::ByteWriter().U16(static_cast<uint16_t>(mine.first)).Take();
    winners.resize(190, '\0');
    out.push_back({151, Sub(38) + head + plat::ByteWriter().U8(6).U16(0).Take() + winners});
  }
  for (int type = 1; type <= 5; ++type) {
    const std::string records = current ? Bought(c, type) : std::string();
    if (type > 2 && records.empty()) continue;
    const auto n = static_cast<uint16_t>(records.size() / kRecordSize[type]);
    out.push_back({151, Sub(38) + head + plat::ByteWriter().U8(static_cast<uint8_t>(type)).U16(n).Take() + records +
                            (current ? CountsOf(c, type) : PrizeCounts()).Record()});
  }
}

// The three-number ticket, drawn at once.
void Ticket(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 4 || Money(c) < 300) return;
  static const uint8_t kTicketDraw[3] = {7, 12, 19};
  bool won = true;
  for (int i = 0; i < 3; ++i) {
    const auto n = static_cast<uint8_t>(m[1 + i]);
    if (n > 31) return;
    won = won && n == kTicketDraw[i];
  }
  Money(c) += won ? 3000 - 300 : -300;
  out.push_back({151, Sub(33) + plat::ByteWriter().U8(0).I32(static_cast<int32_t>(Money(c))).Take()});
  out.push_back({20, std::string(1, '\x03') + std::string(won ? "三字彩中奖3000两" : "三字彩未中奖") + " 开奖7,12,19"});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!LotteryAccount(c) || m.size() < 2) return;
  if (static_cast<uint8_t>(m[0]) == 0x84) return Ticket(c, m, out);
  if (static_cast<uint8_t>(m[0]) != 0xA2) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  const std::string body = m.substr(2);
  switch (sub) {
    case 0x01:  // the word counts: two of each verse word, one 剑
      out.push_back({151, Sub(11) + plat::ByteWriter().U8(1).U16(2).U8(4).U16(2).U8(16).U16(1).Take()});
      break;
    case 0x15: {
      if (body.size() < 6 || Money(c) < 2000 || !TakeGroups(c, 1)) break;
      Money(c) -= 2000;
      Book(c, 1, body.substr(0, 6));
      const int64_t count = ++c.values["lottery.own"];
      out.push_back({151, Sub(31) + plat::ByteWriter().U16(static_cast<uint16_t>(count)).I32(static_cast<int32_t>(Money(c))).Take() +
                              body.substr(0, 6)});
      break;
    }
    case 0x16: {
      if (body.size() < 2) break;
      const uint16_t tickets = static_cast<uint16_t>(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8);
      if (tickets == 0 || Money(c) < 2000 * int64_t{tickets} || !TakeGroups(c, tickets)) break;
      Money(c) -= 2000 * int64_t{tickets};
      const int64_t count = c.values["lottery.computer"] += tickets;
      std::string groups;
      for (uint16_t t = 0; t < tickets; ++t) {
        const int64_t g = count - tickets + t;
        for (int i = 0; i < 6; ++i) groups += static_cast<char>(1 + (g * 7 + i * 8) % 49);
      }
      Book(c, 2, groups);
      out.push_back({151, Sub(32) + plat::ByteWriter().U16(static_cast<uint16_t>(count)).I32(static_cast<int32_t>(Money(c))).U16(0).Take() +
                              groups});
      break;
    }
    case 0x17:
    case 0x18:
    case 0x19: {
      const int type = 3 + sub - 0x17;
      const int64_t groups = WheelGroups(sub, body);
      const int64_t cost = 2000 * groups;
      const bool ok = cost > 0 && Money(c) >= cost && body.size() >= kRecordSize[type] && TakeGroups(c, groups);
      if (ok) {
        Money(c) -= cost;
        // The combination wheel's record: k, a byte not shown, the first group, then the second group.
        Book(c, type, type == 5 ? body.substr(0, 1) + '\0' + body.substr(1, 48) + body.substr(50, 48) : body.substr(0, kRecordSize[type]));
      }
      out.push_back({151, Sub(static_cast<uint8_t>(33 + sub - 0x17)) + plat::ByteWriter().U8(ok ? 1 : 2).I32(static_cast<int32_t>(Money(c))).Take()});
      break;
    }
    case 0x1A: {  // draw results of the drawn periods asked for
      if (body.size() < 4) break;
      const uint16_t first = static_cast<uint16_t>(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8);
      const uint16_t last = static_cast<uint16_t>(static_cast<uint8_t>(body[2]) | static_cast<uint8_t>(body[3]) << 8);
      const uint16_t n = last >= first && last - first < 10 ? static_cast<uint16_t>(last - first + 1) : 0;
      std::string results, totals;
      for (uint16_t i = 0; i < n; ++i) {
        results += kDrawn;
        totals += (first + i == kPeriod ? AllCounts(c) : PrizeCounts()).Record();
      }
      out.push_back({151, Sub(36) + plat::ByteWriter().U16(first).U16(n).Take() + results + totals});
      break;
    }
    case 0x1B:  // the purchases of a period
      if (body.size() < 2) break;
      Purchases(c, static_cast<uint16_t>(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8), out);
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
  const uint32_t since = c.nowMs - static_cast<uint32_t>(c.values["lottery.enteredAt"]);
  // 15 s before the draw the lottery's own line says it comes soon.
  if (since >= kDrawAfterMs - kDrawSoonMs && c.values["lottery.soonTold"]++ == 0)
    out.push_back({151, Sub(37) + plat::ByteWriter().U8(2).U16(kPeriod).Take()});
  if (since < kDrawAfterMs) return;
  c.values["lottery.drawn"] = 1;
  out.push_back({151, Sub(37) + plat::ByteWriter().U8(4).U16(kPeriod).Take() + kDrawn});
}

const TScenarioRegistration kLottery({"lottery", Enter, Answer, Step});

}  // namespace scenario_lottery
}  // namespace testserver
