// The board-game lobby for every account, with a robot opponent: the game list's choice (98 16 type 01) and
// the page requests answer with a table list (kind 184 sub-code 32) in which the robots hold table 2; a
// table the player opens (98 19) is confirmed (35) and the robot sits down at once (37); the host's start
// (98 1B) starts the table (39) and, for Go and Gobang, their first round (100, 110). The player's Go and
// Gobang moves (98 50, 98 6E) are echoed (101, 111) and the robot answers on the mirrored point; at Go it
// resigns after its third answer (104, 105); at Gobang a move that makes the player's five gets no answer,
// and the five (98 71) is confirmed as the player's win (112). Chess replies are the chess scenario's. Before each table
// list the robots 90001..90003 come as player records (kind 64: name, looks), so that the lobby and the
// tables show their names, figures and portraits.
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_boardgames {

constexpr uint32_t kRobotId = 90001;
constexpr uint32_t kSecondRobotId = 90002;
constexpr uint8_t kMisc = 184;
constexpr int64_t kGoMovesBeforeResign = 3;

uint8_t B(const std::string& m, size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; }

bool TwoSeats(uint8_t type) { return type == 1 || type == 2 || type == 4; }

// The chips kind and stake of an entry: types 1, 2, 4 an amount, types 5, 6 a stake index, type 3 none.
void Stake(plat::ByteWriter& w, uint8_t type) {
  if (TwoSeats(type)) w.U8(1).U32(1000);
  else if (type == 5 || type == 6) w.U8(1).U8(1);
}

Reply TableList(uint8_t type, uint8_t page) {
  plat::ByteWriter w;
  w.U8(32);
  if (page == 1) {
    w.U8(2).U8(2).U8(TwoSeats(type) ? 10 : 30);
    Stake(w, type);
    const std::string message = "robots";
    w.U8(static_cast<uint8_t>(message.size())).Bytes(message);
    w.U32(kRobotId).U32(kSecondRobotId);
    if (!TwoSeats(type)) w.U32(0).U32(0);
  }
  return {kMisc, w.Take()};
}

// The robots' records of the online-player list (kind 64): id, name, no second name, head look (the figure
// kind the lobby and the tables draw), body look, sect, organisation, party.
Reply RobotRecords() {
  struct TRobot {
    uint32_t id;
    const char* name;
    uint8_t look;
  };
  static constexpr TRobot kRobots[3] = {{kRobotId, "RobotA", 2}, {kSecondRobotId, "RobotB", 129}, {kRobotId + 2, "RobotC", 3}};
  plat::ByteWriter w;
  for (const TRobot& r : kRobots) {
    const std::string name = r.name;
    w.U32(r.id).U8(static_cast<uint8_t>(name.size())).Bytes(name).U8(0).U8(r.look).U8(r.look).U16(0).U16(0).U16(0);
  }
  return {64, w.Take()};
}

std::string Key(const char* game, int x, int y) {
  return std::string("board.") + game + "." + std::to_string(x) + "." + std::to_string(y);
}

void ClearBoard(GameClient& c) {
  c.values.erase("board.goMoves");
  for (auto it = c.values.begin(); it != c.values.end();) {
    if (it->first.rfind("board.go.", 0) == 0 || it->first.rfind("board.bang.", 0) == 0) it = c.values.erase(it);
    else ++it;
  }
}

Reply Start(uint8_t sub) {
  return {kMisc, plat::ByteWriter().U8(sub).U8(1).U32(1000).U32(1000).Take()};
}

// Whether the stones of a colour make five in a row through (x, y) (the points hold the stones' colours).
bool FiveThrough(const GameClient& c, const char* game, int x, int y, int64_t colour) {
  const auto holds = [&](int px, int py) {
    const auto it = c.values.find(Key(game, px, py));
    return px >= 0 && py >= 0 && px <= 18 && py <= 18 && it != c.values.end() && it->second == colour;
  };
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
    int run = 1;
    for (int k = 1; holds(x + k * dx, y + k * dy); ++k) ++run;
    for (int k = 1; holds(x - k * dx, y - k * dy); ++k) ++run;
    if (run >= 5) return true;
  }
  return false;
}

// The echo of the player's move and the robot's answer on the mirrored point (or the first free point). A
// Gobang move that makes the player's five ends the game: the robot places nothing more.
void Move(GameClient& c, const std::string& m, uint8_t report, const char* game, std::vector<Reply>& out) {
  const uint8_t seat = B(m, 3), colour = B(m, 4), x = B(m, 5), y = B(m, 6);
  if (x > 18 || y > 18) return;
  c.values[Key(game, x, y)] = colour;
  out.push_back({kMisc, plat::ByteWriter().U8(report).U8(seat).U8(colour).U8(x).U8(y).U16(3).Take()});
  if (report == 111 && FiveThrough(c, game, x, y, colour)) return;
  int rx = 18 - x, ry = 18 - y;
  for (int i = 0; c.values.count(Key(game, rx, ry)) && i < 361; ++i) rx = i / 19, ry = i % 19;
  if (c.values.count(Key(game, rx, ry))) return;
  c.values[Key(game, rx, ry)] = colour == 1 ? 2 : 1;
  out.push_back({kMisc, plat::ByteWriter()
                            .U8(report)
                            .U8(seat == 1 ? 2 : 1)
                            .U8(colour == 1 ? 2 : 1)
                            .U8(static_cast<uint8_t>(rx))
                            .U8(static_cast<uint8_t>(ry))
                            .U16(2)
                            .Take()});
  // At Go the robot resigns after its third answer, so that a short game reaches its end.
  if (report == 101 && ++c.values["board.goMoves"] == kGoMovesBeforeResign) {
    out.push_back({kMisc, plat::ByteWriter().U8(104).U8(seat == 1 ? 2 : 1).U8(1).U8(0).Take()});
    out.push_back({kMisc, plat::ByteWriter().U8(105).Take()});
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (B(m, 0) != 0x98) return;
  const uint8_t sub = B(m, 1);
  switch (sub) {
    case 22:
      if (B(m, 3) == 0) return;
      out.push_back(RobotRecords());
      out.push_back(TableList(B(m, 2), B(m, 3)));
      return;
    case 25: {
      const uint8_t type = B(m, 2), table = B(m, 3);
      const bool open = m.substr(4, 6) == "      ";
      const std::string message = m.size() > 11 ? m.substr(11) : "";
      plat::ByteWriter w;
      w.U8(35).U8(1).U8(type).U8(table).U8(open ? 2 : 3).U8(B(m, 10));
      Stake(w, type);
      w.U8(static_cast<uint8_t>(message.size())).Bytes(message).U32(c.ownId);
      out.push_back({kMisc, w.Take()});
      out.push_back({kMisc, plat::ByteWriter().U8(37).U8(type).U8(table).U32(kRobotId).Take()});
      if (!TwoSeats(type)) {
        out.push_back({kMisc, plat::ByteWriter().U8(37).U8(type).U8(table).U32(kSecondRobotId).Take()});
        out.push_back({kMisc, plat::ByteWriter().U8(37).U8(type).U8(table).U32(kRobotId + 2).Take()});
      }
      return;
    }
    case 26:
      out.push_back({kMisc, plat::ByteWriter().U8(36).U8(0).Take()});
      return;
    case 27: {
      const uint8_t type = B(m, 2), table = B(m, 3);
      ClearBoard(c);
      out.push_back({kMisc, plat::ByteWriter().U8(39).U8(type).U8(table).Take()});
      if (type == 1) out.push_back(Start(100));
      if (type == 4) out.push_back(Start(110));
      return;
    }
    case 28:
      out.push_back({kMisc, plat::ByteWriter().U8(40).U8(B(m, 2)).U8(B(m, 3)).Take()});
      return;
    case 80: return Move(c, m, 101, "go", out);
    case 110: return Move(c, m, 111, "bang", out);
    case 113:
      out.push_back({kMisc, plat::ByteWriter().U8(112).U8(B(m, 3)).Take()});
      return;
    case 83:
    case 112:
      if (B(m, 3) == 1) {
        ClearBoard(c);
        out.push_back(Start(sub == 83 ? 100 : 110));
      }
      return;
    case 82:
      if (B(m, 4) == 1) {  // resigned: the game is over
        out.push_back({kMisc, plat::ByteWriter().U8(104).U8(B(m, 3)).U8(1).U8(0).Take()});
        out.push_back({kMisc, plat::ByteWriter().U8(105).Take()});
      }
      return;
    case 111:
      if (B(m, 4) == 1) out.push_back({kMisc, plat::ByteWriter().U8(114).Take()});
      return;
    default: return;
  }
}

const TScenarioRegistration kBoardGames({"boardgames", nullptr, Answer, nullptr});

}  // namespace scenario_boardgames
}  // namespace testserver
