// The contest windows in the sample game, for the demo accounts beginning "champ":
//   - "champ..." (champ1): on entry the server sends the champion team list (169/170: place 1 "甲队长" with a
//     password, place 2 "乙队长" with two members) and a prize offer for place 2 without codes (169/7); the
//     prize choice's OK (9B 06 and three codes) is answered with the champion prize list (169/175): the three
//     prizes ordered, the first preference twice; a prize taken out (31 6A 01) with the list of what is left
//     (or the box's closing, 169/176, when nothing is); a join
//     (31 67) is answered with the place refreshed (169/171); the martial tournament's queries (9B 03) are
//     answered with the player's results (169/5, 4), the team contest's (9B 0D) with a team's members.
//   - "champrole..." (champrole1): on entry the team roster (169/21: the own man and 对手 with role 12); a
//     role choice (9B 0F) is answered with the roster update (169/22); closing the role choice (9B 13) brings
//     the tournament registration result (169/1).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_champion {

constexpr uint32_t kMateId = 20301;

bool ChampAccount(const GameClient& c) { return c.account.rfind("champ", 0) == 0; }
bool RoleAccount(const GameClient& c) { return c.account.rfind("champrole", 0) == 0; }

std::string Short(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

std::string Events(uint8_t sub, const std::string& data = std::string()) {
  return std::string(1, static_cast<char>(sub)) + data;
}

std::string ChampionPlace(bool password, const std::vector<std::string>& members) {
  std::string p = password ? Short("1234") + std::string(4, '\0') : std::string(9, '\0');
  for (size_t m = 0; m < 10; ++m) {
    const std::string n = m < members.size() ? members[m] : std::string();
    p += Short(n) + std::string(16 - n.size(), '\0');
  }
  return p;
}

std::string TeamList() {
  std::string t = ChampionPlace(true, {"甲队长"}) + ChampionPlace(false, {"乙队长", "乙队员"});
  for (int k = 3; k <= 20; ++k) t += ChampionPlace(false, {});
  return t;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ChampAccount(c)) return;
  if (RoleAccount(c)) {
    out.push_back({169, Events(21, plat::ByteWriter().U32(c.ownId).U8(0).U32(kMateId).U8(12).Take())});
    return;
  }
  out.push_back({169, Events(170, TeamList())});
  out.push_back({169, Events(7, std::string("\x02\x00", 2))});
}

// The champion prizes of the box: the three the prize choice ordered, the first preference twice, the others
// once, each counted down as it is taken out.
std::string PrizeKey(int k) { return "champion.prize." + std::to_string(k); }
uint16_t PrizeCode(GameClient& c, int k) { return static_cast<uint16_t>(c.values[PrizeKey(k)]); }
int64_t& PrizeLeft(GameClient& c, int k) { return c.values[PrizeKey(k) + ".left"]; }

// The order of the prize choice (9B 06: three u16 codes) fills the box afresh.
void OrderPrizes(GameClient& c, const std::string& m) {
  for (int k = 0; k < 3; ++k) {
    const size_t at = 2 + 2 * static_cast<size_t>(k);
    const uint16_t code =
        m.size() >= at + 2 ? static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8) : 0;
    c.values[PrizeKey(k)] = code;
    PrizeLeft(c, k) = code == 0 ? 0 : (k == 0 ? 2 : 1);
  }
}

// The prize list as it stands (169/175), or the box's closing (169/176) once every prize is out.
Reply PrizeList(GameClient& c) {
  plat::ByteWriter w;
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    if (PrizeLeft(c, k) <= 0) continue;
    w.U16(PrizeCode(c, k)).U16(static_cast<uint16_t>(PrizeLeft(c, k)));
    any = true;
  }
  return any ? Reply{169, Events(175, w.Take())} : Reply{169, Events(176)};
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ChampAccount(c) || m.size() < 2) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (kind == '1' && sub == 'g' && m.size() >= 3) {
    out.push_back({169, Events(171, m.substr(2, 1) + ChampionPlace(false, {"乙队长", "乙队员", kOwnCharacterName}))});
    return;
  }
  // A prize taken out (31 6A 01 code quantity): the box lists what is left.
  if (kind == '1' && sub == 'j' && m.size() >= 7 && m[2] == 1) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(m[3]) | static_cast<uint8_t>(m[4]) << 8);
    const uint16_t quantity = static_cast<uint16_t>(static_cast<uint8_t>(m[5]) | static_cast<uint8_t>(m[6]) << 8);
    for (int k = 0; k < 3; ++k)
      if (PrizeCode(c, k) == code && quantity >= 1 && quantity <= PrizeLeft(c, k)) {
        PrizeLeft(c, k) -= quantity;
        break;
      }
    out.push_back(PrizeList(c));
    return;
  }
  if (kind != 0x9B) return;
  switch (sub) {
    case 0x03: out.push_back({169, Events(5, std::string("\x00\x04", 2) + Short("对手") + "\x03\x01")}); break;
    case 0x06:
      OrderPrizes(c, m);
      out.push_back(PrizeList(c));
      break;
    case 0x0D: out.push_back({169, Events(18, Short("甲队长") + Short("乙队员"))}); break;
    case 0x0F:
      if (m.size() >= 3) out.push_back({169, Events(22, plat::ByteWriter().U32(c.ownId).U8(static_cast<uint8_t>(m[2])).Take())});
      break;
    case 0x13: out.push_back({169, Events(1, std::string("match00001") + "pass000001")}); break;
    default: break;
  }
}

const TScenarioRegistration kChampion({"champion", Enter, Requests, nullptr});

}  // namespace scenario_champion
}  // namespace testserver
