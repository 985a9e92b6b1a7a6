// The dice tables and the chess robot for accounts beginning "dice".
//   House table ("dice1" and every other "dice..." account but "dice2"): on entry the town's dice NPC
//   event runs effect 150 (kind 25), whose request for a house table (7D 01) opens it (154 01). The bets
//   (7E) are settled with the throws 2 5 6, 4 5 6, 1 2 4, ... in turn, each area by its rule (the sums 3..18,
//   the triples, small 4..10, odd, big 11..17, even; a triple loses the last four): a winning bet pays its odds,
//   a losing one is lost (155: dice and the money after). "dice1" gets the NPC's offer again 8 s after leaving (7D 00).
//   Team table ("dice2"): half a second after entry the robot 20001 "Dicer" walks up beside the player (kind 2,
//   listed by kind 64); 3 s later the server makes the player the leader of the team "赌友" with him (kinds 42,
//   47) and opens the team table (154 03; 7D 02 opens it too). The stake (87 01) is answered with 171 04 and the robot's
//   confirmation; the throw (87 03) brings the own throw; 2 s after the end of its roll (87 04), while the own
//   dice lie on the table, the robot throws, and 2 s later, his roll over, the money after the round (171 05)
//   and its end (171 09) follow: the rounds are won (own 3 + 4 against 2 + 3) and lost (own 2 + 2 against
//   5 + 6) in turn. A stake change (87 05) is accepted (171 0A).
//   Chess robot (any "dice..." or "board..." account at a chess table, moving first): an own move (98 3C) is answered by
//   the robot's soldiers stepping forward one by one (70) and the clocks (75), and the third by the robot's
//   resignation (74 with reason 3, then the next-game question 77); a draw request (98 3D) is refused (73 02); a resignation (98 3F)
//   ends the game (74); "yes" to the next game (98 41 .. 01) starts one (76) with the robot moving first.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/role_state.h"

namespace testserver {
namespace scenario_chess_dice {

constexpr uint16_t kDiceEffect = 150;
constexpr uint32_t kOfferAgainMs = 8000;
constexpr uint32_t kMemberAfterMs = 500;
constexpr uint32_t kTeamAfterMs = 3000;
constexpr uint32_t kRobotThrowsAfterMs = 2000;  // the own dice show meanwhile
constexpr uint32_t kSettledAfterMs = 2000;      // the robot's roll runs meanwhile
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
constexpr uint8_t kDicerLook = 3;

std::string DiceMemberLooks(uint16_t x, uint16_t y, const std::string& name) {
  plat::ByteWriter w;
  // Head and body kind 3: a robe of his own, not the own man's (kind 1) nor a neighbour's.
  w.U16(x).U16(y).U8(4).ShortString(name, 16).ShortString("", 16).U16(0).U16(0).U16(0).U8(kDicerLook).U8(kDicerLook);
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
    c.values["dice.memberAt"] = c.nowMs + kMemberAfterMs;  // once the own man stands on the map
    return;
  }
  out.push_back(DiceOffer());
}

// The house table's throws, in turn for each client: varied sums, big and small, odd and even, a triple.
constexpr uint8_t kThrows[][3] = {{2, 5, 6}, {4, 5, 6}, {1, 2, 4}, {3, 3, 6}, {1, 1, 3}, {2, 2, 2}, {3, 5, 6}, {1, 3, 6}};

// The odds of the house table's areas: the sums 3..18 (areas 0..15), the triples of 1..6 (16..21), small, odd,
// big and even (22..25).
constexpr int kAreaOdds[26] = {200, 60, 30, 20, 12, 8, 7, 7, 7, 7, 8, 12, 20, 30, 60, 200,
                               200, 200, 200, 200, 200, 200, 1, 1, 1, 1};

// Whether a bet on the area wins with the three dice: small is 4..10 and big 11..17, a triple loses small, big,
// odd and even.
bool AreaWins(int area, const uint8_t (&d)[3]) {
  const int sum = d[0] + d[1] + d[2];
  const bool triple = d[0] == d[1] && d[1] == d[2];
  if (area < 16) return sum == area + 3;
  if (area < 22) return triple && d[0] == area - 15;
  if (triple) return false;
  switch (area) {
    case 22: return sum <= 10;
    case 23: return sum % 2 == 1;
    case 24: return sum >= 11;
    default: return sum % 2 == 0;
  }
}

// The house table's settlement of one bet message: a winning bet pays its odds, a losing one is lost.
void Settle(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  int64_t& round = c.values["dice.round"];
  const uint8_t(&d)[3] = kThrows[round % (sizeof kThrows / sizeof kThrows[0])];
  ++round;
  int64_t net = 0;
  for (size_t i = 1; i + 3 <= m.size(); i += 3) {
    const int area = static_cast<uint8_t>(m[i]);
    const int64_t bet = static_cast<uint8_t>(m[i + 1]) | static_cast<int64_t>(static_cast<uint8_t>(m[i + 2])) << 8;
    if (area >= 26) continue;
    net += AreaWins(area, d) ? bet * kAreaOdds[area] : -bet;
  }
  Money(c) = std::max<int64_t>(0, Money(c) + net);
  std::string body{static_cast<char>(d[0]), static_cast<char>(d[1]), static_cast<char>(d[2])};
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
    const bool win = c.values["dice.teamRound"] % 2 == 0;
    out.push_back(Team171(8));
    out.push_back(Team171(3, Le32(c.ownId) + (win ? std::string("\x03\x04", 2) : std::string("\x02\x02", 2))));
  } else if (sub == 4 && c.values["dice.robotThrowAt"] == 0 && c.values["dice.settleAt"] == 0) {
    c.values["dice.robotThrowAt"] = c.nowMs + 1;
  }
}

// The robot's throw, a while after the own roll ended, and the round's settlement after his roll.
void TeamStep(GameClient& c, std::vector<Reply>& out) {
  int64_t& robotThrow = c.values["dice.robotThrowAt"];
  const bool win = c.values["dice.teamRound"] % 2 == 0;
  if (robotThrow != 0 && c.nowMs + 1 - static_cast<uint32_t>(robotThrow) >= kRobotThrowsAfterMs) {
    robotThrow = 0;
    out.push_back(Team171(3, Le32(kRobotId) + (win ? std::string("\x02\x03", 2) : std::string("\x05\x06", 2))));
    c.values["dice.settleAt"] = c.nowMs + 1;
  }
  int64_t& settle = c.values["dice.settleAt"];
  if (settle != 0 && c.nowMs + 1 - static_cast<uint32_t>(settle) >= kSettledAfterMs) {
    settle = 0;
    ++c.values["dice.teamRound"];
    const int64_t stake = c.values["dice.stake"];
    Money(c) = std::max<int64_t>(0, Money(c) + (win ? stake : -stake));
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
  TeamStep(c, out);
  int64_t& member = c.values["dice.memberAt"];
  if (member != 0 && c.nowMs + 1 - static_cast<uint32_t>(member) < 0x80000000u) {
    member = 0;
    // The robot walks up beside the player and is listed as a player; the team and its table follow.
    out.push_back({2, Le32(kRobotId) + plat::ByteWriter().U16(1001).Take() + DiceMemberLooks(11 * 48, 9 * 48, "Dicer")});
    out.push_back({64, Le32(kRobotId) + std::string("\x05" "Dicer" "\x00", 7) + std::string(2, static_cast<char>(kDicerLook)) +
                           std::string(6, '\0')});
    c.values["dice.teamAt"] = c.nowMs + 1;
  }
  int64_t& team = c.values["dice.teamAt"];
  if (team != 0 && c.nowMs + 1 - static_cast<uint32_t>(team) >= kTeamAfterMs) {
    team = 0;
    // The robot joins the player's new team, so that the team table seats him as the member.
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

}  // namespace scenario_chess_dice
}  // namespace testserver
