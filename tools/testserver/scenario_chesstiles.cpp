// The chess-tile mahjong (lobby game type 5) against three robots, for every account (the demo's "tiles..."
// accounts): the lobby's start of a type-5 table (98 1B 05 t, answered by the board-game scenario with 39)
// brings the table (184/186: the own player and the robots 90001..90003, 10 s a turn, Qarvel chips, base
// 5000, 1000 a tai) and the shuffle (187). The end of the dealing (98 B7) deals the own hand 1 2 3 11 (190),
// makes the player the dealer (188), sends everyone's chips (189) and gives him the turn (191).
//   Draw (98 B8 t 02): the wall gives 12, 7, 13, 9, ... (193 action 2, then 194); eat (98 B8 t 01) takes the
//   last discard (193 action 1, 194). A discard (98 B9 t k) is reported (195). Each answer of the client to a
//   discard (98 B8 t 06) moves the game on: the next robot draws (193) and discards (195: robot 90001 a
//   soldier 7, the others a soldier 14); after the third robot the player has the turn again. An empty wall
//   is a drawn game (193 action 3).
//   A win (98 B8 t 04 on a robot's discard, t 05 self-drawn) is confirmed (192: fans "将帅同国" or "自摸")
//   and all hands are shown (196); a discarded 相 (3) is won by the second robot, the player dealing in
//   (192, 196); "play again" (98 BA t 02) deals anew (187). A feeling (98 BB t f) is
//   answered by robot 90002 with the same feeling (197).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_chesstiles {

constexpr uint8_t kMjMisc = 184;
constexpr uint32_t kMjRobots[3] = {90001, 90002, 90003};
constexpr uint8_t kMjOwnDraws[] = {12, 7, 13, 9, 4, 5, 6, 10};

uint8_t MjB(const std::string& m, size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; }

Reply Mj(uint8_t sub, const std::string& body = {}) { return {kMjMisc, std::string(1, static_cast<char>(sub)) + body}; }

std::string MjLe32(uint32_t v) { return plat::ByteWriter().U32(v).Take(); }

std::string MjMove(uint32_t id, uint8_t value) { return MjLe32(id) + std::string(1, static_cast<char>(value)); }

void NewDeal(GameClient& c, std::vector<Reply>& out) {
  c.values["mj.wall"] = 16;
  c.values["mj.draw"] = 0;
  c.values["mj.turn"] = 0;
  c.values["mj.last"] = 0;
  out.push_back(Mj(187));
}

// The robot of turn r (1..3) draws and discards; after the third the player has the turn.
void NextTurn(GameClient& c, std::vector<Reply>& out) {
  int64_t& turn = c.values["mj.turn"];
  int64_t& wall = c.values["mj.wall"];
  turn = turn + 1;
  if (turn > 3) {
    turn = 0;
    out.push_back(Mj(191, MjLe32(c.ownId)));
    return;
  }
  const uint32_t robot = kMjRobots[turn - 1];
  out.push_back(Mj(191, MjLe32(robot)));
  if (wall <= 0) {
    out.push_back(Mj(193, MjMove(robot, 3)));
    return;
  }
  --wall;
  out.push_back(Mj(193, MjMove(robot, 2)));
  const uint8_t tile = turn == 1 ? 7 : 14;
  c.values["mj.last"] = tile;
  out.push_back(Mj(195, MjMove(robot, tile)));
}

void Win(GameClient& c, bool selfDrawn, std::vector<Reply>& out) {
  const int64_t turn = c.values["mj.turn"];
  const uint32_t dealtIn = selfDrawn || turn < 1 || turn > 3 ? 0 : kMjRobots[turn - 1];
  plat::ByteWriter w;
  w.U32(c.ownId).U32(dealtIn).U8(selfDrawn ? 0x40 : 0x01).U8(selfDrawn ? 1 : 2);
  out.push_back(Mj(192, w.Take()));
  std::string hands = MjLe32(c.ownId) + std::string("\x01\x02\x03\x07\x07", 5);
  for (uint32_t robot : kMjRobots) hands += MjLe32(robot) + std::string("\x04\x05\x0B\x0C\x00", 5);
  out.push_back(Mj(196, hands));
}

// The second robot wins on the player's discarded 相 (3): the player dealt in.
void RobotWin(GameClient& c, std::vector<Reply>& out) {
  plat::ByteWriter w;
  w.U32(kMjRobots[1]).U32(c.ownId).U8(0x01).U8(2);
  out.push_back(Mj(192, w.Take()));
  std::string hands = MjLe32(c.ownId) + std::string("\x01\x02\x0B\x0C\x00", 5);
  for (uint32_t robot : kMjRobots) hands += MjLe32(robot) + std::string("\x04\x05\x0B\x0C", 4) + (robot == kMjRobots[1] ? "\x03" : std::string(1, '\0'));
  out.push_back(Mj(196, hands));
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (MjB(m, 0) != 0x98) return;
  const uint8_t sub = MjB(m, 1);
  if (sub == 0x1B && MjB(m, 2) == 5) {
    const uint8_t table = MjB(m, 3);
    c.values["mj.table"] = table;
    plat::ByteWriter w;
    w.U32(c.ownId).U32(kMjRobots[0]).U32(kMjRobots[1]).U32(kMjRobots[2]).U32(10).U8(1).U32(5000).U32(1000).U8(table);
    out.push_back(Mj(186, w.Take()));
    NewDeal(c, out);
    return;
  }
  if (sub < 0xB7 || sub > 0xBB || c.values.count("mj.table") == 0) return;
  switch (sub) {
    case 0xB7: {
      out.push_back(Mj(190, std::string("\x01\x02\x03\x0B", 4)));
      out.push_back(Mj(188, MjLe32(c.ownId)));
      std::string chips = MjLe32(c.ownId) + MjLe32(50000);
      for (uint32_t robot : kMjRobots) chips += MjLe32(robot) + MjLe32(30000);
      out.push_back(Mj(189, chips));
      c.values["mj.turn"] = 0;
      out.push_back(Mj(191, MjLe32(c.ownId)));
      return;
    }
    case 0xB8:
      switch (MjB(m, 3)) {
        case 1:
          out.push_back(Mj(193, MjMove(c.ownId, 1)));
          out.push_back(Mj(194, std::string(1, static_cast<char>(c.values["mj.last"]))));
          return;
        case 2: {
          int64_t& wall = c.values["mj.wall"];
          if (wall <= 0) {
            out.push_back(Mj(193, MjMove(c.ownId, 3)));
            return;
          }
          --wall;
          int64_t& draw = c.values["mj.draw"];
          const uint8_t tile = kMjOwnDraws[draw % static_cast<int64_t>(sizeof kMjOwnDraws)];
          ++draw;
          out.push_back(Mj(193, MjMove(c.ownId, 2)));
          out.push_back(Mj(194, std::string(1, static_cast<char>(tile))));
          return;
        }
        case 4: return Win(c, false, out);
        case 5: return Win(c, true, out);
        case 6:
          if (c.values["mj.turn"] == 0 && c.values["mj.last"] == 3) return RobotWin(c, out);
          return NextTurn(c, out);
        default: return;
      }
    case 0xB9:
      c.values["mj.turn"] = 0;
      c.values["mj.last"] = MjB(m, 3);
      out.push_back(Mj(195, MjMove(c.ownId, MjB(m, 3))));
      return;
    case 0xBA:
      if (MjB(m, 3) == 2) NewDeal(c, out);
      return;
    case 0xBB:
      out.push_back(Mj(197, MjMove(kMjRobots[1], MjB(m, 3))));
      return;
    default: return;
  }
}

const TScenarioRegistration kChessTiles({"chesstiles", nullptr, Answer, nullptr});

}  // namespace scenario_chesstiles
}  // namespace testserver
