// The portable stall in the sample game, for the demo account "stall1":
//   - On entry the server sends the trade level (kind 189 sub-code 33: level 15), gives the stall item
//     (58257), the storage bag (58276), the portable escort agency (58518) and the travelling merchant's token
//     (58204: its talk window calls the NPC shop 36) and a load of escort cargo (47040, amount 1, variant 3),
//     and sets up the stall of another player, "摊主" (id 30003), beside the own man: a second-family stall
//     (189/46) with a bundle of stanching herbs laid out as slot 1, one hawking line and a title.
//   - Stall requests (kind 0xA0) are booked as the server would: goods put in (20/41) come back as 22/42, taken
//     back (21/42) as 23/43, a price (22/43) is confirmed (24/44, result 1), the set-up (24) places the own
//     stall (26) with the priced goods of the first family laid out, and the pack-up (25) takes it off (27).
//   - The storage bag (58276) is in the bag; asked for its content (0x98 175) the server lists five salves
//     (184/177), and items stored (173) or taken out (174) are confirmed as sent (184/178, 184/179).
//   - Asking for the herbs of 摊主 (47) offers them (48: 4 left, 100 两 each); a buy (48) is booked for the
//     buyer (49, side 2) with the count asked.
// Other accounts get the stall answers only from the tests, which act as the server themselves.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_stall {

constexpr uint32_t kSellerId = 30003;
constexpr uint16_t kHerb = 30002;
constexpr uint16_t kStallX = 700, kStallY = 300;
constexpr uint16_t kStorageBag = 58276, kSalve = 16013, kPortableEscort = 58518, kEscortCargo = 47040;

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }
std::string Stall(uint8_t subCode, const std::string& body) { return Byte(subCode) + body; }

bool StallAccount(const GameClient& c) { return c.account.rfind("stall", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!StallAccount(c)) return;
  out.push_back({189, Stall(33, Le16(15) + Le32(0))});
  // The stall item and the merchant's token into the bag (amount 0, variant 1).
  out.push_back({36, std::string(9, '\0') + Le16(58257) + Le16(0) + Byte(1) + Le16(58204) + Le16(0) + Byte(1) +
                 Le16(kStorageBag) + Le16(0) + Byte(1) + Le16(kPortableEscort) + Le16(0) + Byte(1) + Le16(kEscortCargo) + Le16(1) + Byte(3)});
  const std::string line = "好药便宜卖";
  const std::string title = "摊主的药摊";
  out.push_back({189, Stall(46, Le32(kSellerId) + Le32(kStallX) + Le32(kStallY) + Byte(1) + Byte(1) + Byte(1) + Byte(1) +
                                    Le16(kHerb) + Byte(1) + Byte(static_cast<int>(line.size())) + line +
                                    Byte(static_cast<int>(title.size())) + title)});
}

// The storage bag (0x98 175, 173, 174): it holds five salves; what is stored or taken out is confirmed as sent.
void AnswerStorageBag(const std::string& m, std::vector<Reply>& out) {
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub == 175) out.push_back({184, Byte(177) + Le16(kSalve) + Le16(5) + Byte(100)});
  if (sub == 173 || sub == 174) out.push_back({184, Byte(sub == 173 ? 178 : 179) + m.substr(2)});
}

uint16_t U16At(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

// The first family's stall as the server books it: pieces per item code and whether the goods have a price.
void BookStall(GameClient& c, uint8_t sub, const std::string& body) {
  const std::string code = std::to_string(U16At(body, 0));
  if (sub == 20) c.values["stall.count." + code] += U16At(body, 5);
  if (sub == 21) c.values["stall.count." + code] -= U16At(body, 4);
  if (sub == 22) c.values["stall.priced." + code] = (U16At(body, 4) | U16At(body, 6) | U16At(body, 8) | U16At(body, 10)) != 0;
}

// The own stall placed where the player stands (26): look 1, the priced goods laid out (slot byte, item code),
// no hawking lines.
std::string OwnPlacement(const GameClient& c) {
  std::string goods;
  int n = 0;
  for (const auto& [key, count] : c.values) {
    if (key.rfind("stall.count.", 0) != 0 || count <= 0 || n == 10) continue;
    const std::string code = key.substr(12);
    const auto priced = c.values.find("stall.priced." + code);
    if (priced == c.values.end() || priced->second == 0) continue;
    goods += Byte(++n) + Le16(static_cast<uint32_t>(std::stoul(code)));
  }
  return Le32(c.ownId) + Byte(1) + Byte(0) + Byte(n) + goods + Byte(0);
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!StallAccount(c) || m.size() < 2) return;
  if (static_cast<uint8_t>(m[0]) == 0x98) return AnswerStorageBag(m, out);
  if (static_cast<uint8_t>(m[0]) != 0xA0) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  const std::string body = m.substr(2);
  if ((sub == 20 && body.size() >= 7) || (sub == 21 && body.size() >= 6) || (sub == 22 && body.size() >= 12))
    BookStall(c, sub, body);
  switch (sub) {
    case 20:
    case 41:
      if (body.size() >= 7) out.push_back({189, Stall(sub == 20 ? 22 : 42, body.substr(0, 7))});
      break;
    case 21:
    case 42:  // the goods come back with the fresh variant of the sample wares
      if (body.size() >= 6) out.push_back({189, Stall(sub == 21 ? 23 : 43, body.substr(0, 4) + Byte(100) + body.substr(4, 2))});
      break;
    case 22:
    case 43:
      if (body.size() >= 4) out.push_back({189, Stall(sub == 22 ? 24 : 44, body.substr(0, 4) + Byte(1))});
      break;
    case 24: out.push_back({189, Stall(26, OwnPlacement(c))}); break;
    case 25: out.push_back({189, Stall(27, Le32(c.ownId))}); break;
    case 47:
      if (body.size() >= 5 && body.substr(0, 4) == Le32(kSellerId))
        out.push_back({189, Stall(48, Le16(kHerb) + Le16(0) + Le16(4) + Le16(0) + Le16(0) + Le32(100))});
      break;
    case 48:
      if (body.size() >= 7 && body.substr(0, 4) == Le32(kSellerId))
        out.push_back({189, Stall(49, Byte(2) + Le16(kHerb) + Le16(0) + body.substr(5, 2))});
      break;
    default: break;
  }
}

const TScenarioRegistration kStall({"stall", Enter, Answer, nullptr});

}  // namespace scenario_stall
}  // namespace testserver
