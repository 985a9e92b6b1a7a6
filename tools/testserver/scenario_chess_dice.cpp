// The dice tables and the chess robot for accounts beginning "dice".
//   House table ("dice1" and every other "dice..." account but "dice2"): on entry the town's dice NPC
//   event runs effect 150 (kind 25), whose request for a house table (7D 01) opens it (154 01). The bets
//   (7E) are settled with the dice 1 2 3, 2 3 4, ... in turn: an even sum wins the total bet, an odd one loses
//   it (155: dice and the money after). "dice1" gets the NPC's offer again 8 s after leaving (7D 00).
//   Team table ("dice2"): 2 s after entry the server makes the player the leader of the team "赌友" (kind 42) and
//   opens the team table (154 03; 7D 02 opens it too). The stake (87 01) is answered with 171 04 and a
//   confirmation of the robot 20001 (who walks beside the player and joins the team with the table); the throw (87 03) brings the own throw 3 + 4, and the end of
//   its roll (87 04) the robot's throw 2 + 3, the money after the round (171 05) and its end (171 09). A
//   stake change (87 05) is accepted (171 0A).
//   Chess robot (any "dice..." or "board..." account at a chess table, moving first): an own move (98 3C) is answered by
//   the robot's soldiers stepping forward one by one (70) and the clocks (75), and the third by the robot's
//   resignation (74 with reason 3, then the next-game question 77); a draw request (98 3D) is refused (73 02); a resignation (98 3F)
//   ends the game (74); "yes" to the next game (98 41 .. 01) starts one (76) with the robot moving first.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/role_state.h"

namespace testserver {
namespace {

constexpr uint16_t kDiceEffect = 150;
constexpr uint32_t kOfferAgainMs = 8000;
constexpr uint32_t kTeamAfterMs = 2000;
constexpr uint32_t kRobotId = 20001;
constexpr uint32_t kChessRobotId = 90001;  // the lobby's robot who sits down at the player's table
constexpr int kChessStepsBeforeResign = 2;

bool DiceAccount(const GameClient& c) { return c.account.rfind("dice", 0) == 0; }
// The number after "dice" (the login may pad it with zeros: "dice00000002" is dice2); 0 without one.
int DiceNumber(const GameClient& c) {
  int n = 0;
  for (size_t i = 4; i < c.account.size() && c.account[i] >= '0' && c.account[i] <= '9' && n < 100000; ++i)
    n = n * 10 + (c.account[i] - '0');
  return n;
}
bool TeamAccount(const GameClient& c) { return DiceNumber(c) == 2; }

std::string Le32(uint32_t v) { return plat::ByteWriter().U32(v).Take(); }

// A man's looks on the map (kind 2 after id and map): point, direction, name, no second name, sect,
// organisation, party, a plain figure and the normal walking speed in the record's last byte.
std::string DiceMemberLooks(uint16_t x, uint16_t y, const std::string& name) {
  plat::ByteWriter w;
  w.U16(x).U16(y).U8(4).ShortString(name, 16).ShortString("", 16).U16(0).U16(0).U16(0).U8(1).U8(1);
  std::string s = w.Take();
  s.resize(90, '\0');
  s[89] = 20;
  return s;
}

Reply DiceOffer() { return {125, plat::ByteWriter().U32(0).U16(kDiceEffect).Take()}; }
Reply Team171(uint8_t sub, const std::string& rest = {}) { return {171, std::string(1, static_cast<char>(sub)) + rest}; }
Reply Chess184(uint8_t sub, const std::string& rest = {}) { return {184, std::string(1, static_cast<char>(sub)) + rest}; }

int64_t& Money(GameClient& c) {
  auto [it, made] = c.values.try_emplace("dice.money", testkit::kSampleMoney);
  return it->second;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!DiceAccount(c)) return;
  if (TeamAccount(c)) {
    c.values["dice.teamAt"] = c.nowMs + 1;  // once the own man stands on the map
    return;
  }
  out.push_back(DiceOffer());
}

// The house table's settlement of one bet message.
void Settle(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  int64_t total = 0;
  for (size_t i = 1; i + 3 <= m.size(); i += 3)
    total += static_cast<uint8_t>(m[i + 1]) | static_cast<int64_t>(static_cast<uint8_t>(m[i + 2])) << 8;
  int64_t& round = c.values["dice.round"];
  const int a = static_cast<int>(round % 4) + 1;
  ++round;
  const int sum = a + (a + 1) + (a + 2);
  Money(c) += sum % 2 == 0 ? total : -total;
  if (Money(c) < 0) Money(c) = 0;
  std::string body{static_cast<char>(a), static_cast<char>(a + 1), static_cast<char>(a + 2)};
  out.push_back({155, body + Le32(static_cast<uint32_t>(Money(c)))});
}

void TeamMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  const uint8_t sub = m.size() > 1 ? static_cast<uint8_t>(m[1]) : 0;
  int64_t& stake = c.values["dice.stake"];
  if ((sub == 1 || sub == 5) && m.size() >= 6) {
    stake = static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8 | static_cast<uint8_t>(m[4]) << 16 |
            static_cast<int64_t>(static_cast<uint8_t>(m[5])) << 24;
    if (sub == 1) {
      out.push_back(Team171(4, Le32(static_cast<uint32_t>(stake))));
      out.push_back(Team171(1, Le32(kRobotId)));
    } else {
      out.push_back(Team171(10, std::string(1, '\x01') + Le32(static_cast<uint32_t>(stake))));
    }
  } else if (sub == 3) {
    out.push_back(Team171(8));
    out.push_back(Team171(3, Le32(c.ownId) + std::string("\x03\x04", 2)));
  } else if (sub == 4) {
    out.push_back(Team171(3, Le32(kRobotId) + std::string("\x02\x03", 2)));
    Money(c) += stake;
    out.push_back(Team171(5, Le32(static_cast<uint32_t>(Money(c)))));
    out.push_back(Team171(9));
  }
}

// The chess robot: it answers an own move with a soldier's step, refuses draws and starts the next game when
// asked.
void ChessMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 3) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub == 0x3C && m.size() >= 7) {
    // The robot (the second set) moves its soldiers forward one by one: piece 28 + n from 28 + 2n.
    int64_t& moves = c.values["chess.moves"];
    const int n = static_cast<int>(moves++);
    if (n == kChessStepsBeforeResign) {
      // Out of steps, the robot resigns: the game is over and the next game is asked.
      out.push_back(Chess184(74, Le32(kChessRobotId) + std::string(1, '\x03')));
      out.push_back(Chess184(77));
      return;
    }
    if (n < 5)
      out.push_back(Chess184(70, std::string{static_cast<char>(28 + n), static_cast<char>(28 + 2 * n),
                                             static_cast<char>(37 + 2 * n)}));
    out.push_back(Chess184(75, plat::ByteWriter().U16(static_cast<uint16_t>(moves * 5)).U8(static_cast<uint8_t>(moves))
                                   .U16(static_cast<uint16_t>(moves * 3)).U8(static_cast<uint8_t>(moves)).Take()));
  } else if (sub == 0x3D) {
    out.push_back(Chess184(73, std::string(1, '\x02')));
  } else if (sub == 0x3F) {
    out.push_back(Chess184(74, Le32(c.ownId) + std::string(1, static_cast<char>(m[3] == 2 ? 4 : 3))));
    out.push_back(Chess184(77));
  } else if (sub == 0x41 && m.size() >= 4 && m[3] == 1) {
    c.values["chess.moves"] = 0;
    out.push_back(Chess184(76, Le32(c.ownId) + Le32(1000) + Le32(1000)));
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]);
  // The board-game lobby's players ("board...") meet the same chess robot at their chess tables.
  if (kind == 0x98 && c.account.rfind("board", 0) == 0) return ChessMessage(c, m, out);
  if (!DiceAccount(c)) return;
  if (kind == 0x7D && m.size() >= 2) {
    if (m[1] == 1) out.push_back({154, std::string(1, '\x01')});
    else if (m[1] == 2) out.push_back({154, std::string(1, '\x03')});
    else if (m[1] == 0 && DiceNumber(c) == 1) c.values["dice.leftAt"] = c.nowMs + 1;
  } else if (kind == 0x7E) {
    Settle(c, m, out);
  } else if (kind == 0x87) {
    TeamMessage(c, m, out);
  } else if (kind == 0x98) {
    ChessMessage(c, m, out);
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (!DiceAccount(c)) return;
  int64_t& team = c.values["dice.teamAt"];
  if (team != 0 && c.nowMs + 1 - static_cast<uint32_t>(team) >= kTeamAfterMs) {
    team = 0;
    // The robot walks beside the player, is listed as a player and joins the player's new team, so that the
    // team table seats him as the member.
    out.push_back({2, Le32(kRobotId) + plat::ByteWriter().U16(1001).Take() + DiceMemberLooks(11 * 48, 9 * 48, "Dicer")});
    out.push_back({64, Le32(kRobotId) + std::string("\x05" "Dicer" "\x00\x01\x01", 9) + std::string(6, '\0')});
    out.push_back({42, Le32(c.ownId) + plat::ByteWriter().U16(7).Take() + "赌友"});
    out.push_back({47, std::string(1, '\x01') + Le32(kRobotId) + Le32(c.ownId)});
    out.push_back({154, std::string(1, '\x03')});
  }
  int64_t& left = c.values["dice.leftAt"];
  if (left == 0 || c.nowMs + 1 - static_cast<uint32_t>(left) < kOfferAgainMs) return;
  left = 0;
  out.push_back(DiceOffer());
}

const TScenarioRegistration kChessDice({"chess_dice", Enter, Answer, Step});

}  // namespace
}  // namespace testserver
