// The shark keeper's menu and its two games for the demo accounts beginning "tbl" (e.g. "tblshark"), and the
// shark arena joined by the player's own click for "tblarena...":
//   - On entry the server sends the pet shark's record (172/14: "小蓝", blue, fullness 60, no training or
//     game today) and runs the town's map event 8147, which opens the shark menu.
//   - The menu's training (0x9F 0x09, scene mode 57) and game (0x9F 0x0D, the feeding game of mode 58) are
//     taken without an answer, as are their reports (0x9F 0x0A, 0x0B, 0x0E, 0x0F).
//   - Four seconds after a game's final report (0x9F 0x0B or 0x0F), when the game has left its mode, the map
//     event runs again and the menu opens for the next game.
//   - "tblarena...": the town's map event 8148 instead enters the arena (0x9F 0x13), which is answered with
//     the table list alone (172/23: table 1 of player 5001, one of two seats taken). Joining it (0x9F 0x19
//     01 00, after a click on its row and on OK) seats the player (172/29) and runs a two-shark race (172/28,
//     two progress rounds 172/32, the finishing order 172/33).
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint16_t kSharkMenuEvent = 8147;
constexpr uint16_t kArenaEvent = 8148;
constexpr uint32_t kTblArenaOwner = 5001;
constexpr uint32_t kMenuAgainMs = 4000;

bool TableGamesAccount(const GameClient& c) { return c.account.rfind("tbl", 0) == 0; }
bool ArenaAccount(const GameClient& c) { return c.account.rfind("tblarena", 0) == 0; }

std::string TblSpeed(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
std::string TblTableEntry(uint8_t seated) {
  return plat::ByteWriter().U16(1).U8(0).U32(kTblArenaOwner).U8(seated).U8(2).U8(1).U32(0).Take();
}
std::string TblSeat(uint32_t id, const std::string& shark) {
  return plat::ByteWriter().U32(id).ShortString(shark, 16).U16(3).U16(1).U8(1).Take();
}

// The arena's answers: its table list, and the seat and a whole race for a join of table 1.
void ArenaAnswer(GameClient& c, uint8_t sub, const std::string& m, std::vector<Reply>& out) {
  if (sub == 0x13) {
    out.push_back({172, std::string(1, '\x17') + plat::ByteWriter().U16(1).Take() + TblTableEntry(1)});
    return;
  }
  if (sub != 0x19 || m.size() < 4 || m[2] != 1 || m[3] != 0) return;
  out.push_back({172, std::string(1, '\x1D') + TblTableEntry(2) + TblSeat(kTblArenaOwner, "赤鲨") + TblSeat(c.ownId, "小蓝") +
                          std::string(3 * 26, '\0')});
  const std::string racers = plat::ByteWriter().U8(1).U32(c.ownId).U8(2).Take() + TblSpeed(45) +
                             plat::ByteWriter().U8(2).U32(kTblArenaOwner).U8(4).Take() + TblSpeed(40);
  out.push_back({172, std::string("\x1C\x01\x02\x03", 4) + racers});
  for (uint16_t d : {200, 600}) {
    const std::string own = plat::ByteWriter().U32(c.ownId).Take() + TblSpeed(45) + plat::ByteWriter().U8(1).U16(d).Take();
    const std::string other = plat::ByteWriter().U32(kTblArenaOwner).Take() + TblSpeed(40) +
                              plat::ByteWriter().U8(1).U16(static_cast<uint16_t>(d - 100)).Take();
    out.push_back({172, std::string(1, '\x20') + own + other});
  }
  out.push_back({172, std::string(1, '\x21') +
                          plat::ByteWriter().U32(c.ownId).U16(4).U16(1).U32(kTblArenaOwner).U16(3).U16(2).Take()});
}

Reply SharkMenuEvent() { return {125, plat::ByteWriter().U32(0).U16(kSharkMenuEvent).Take()}; }
Reply ArenaEvent() { return {125, plat::ByteWriter().U32(0).U16(kArenaEvent).Take()}; }

void TblEnter(GameClient& c, std::vector<Reply>& out) {
  if (!TableGamesAccount(c)) return;
  plat::ByteWriter shark;
  shark.U8(14).ShortString("小蓝", 16).U32(9102).U8(40).U8(35).U8(30).U8(25).U8(60).U8(2).U16(120).U8(2).Zeros(44);
  out.push_back({172, shark.Take()});
  out.push_back(ArenaAccount(c) ? ArenaEvent() : SharkMenuEvent());
}

void TblAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!TableGamesAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x9F) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (ArenaAccount(c)) return ArenaAnswer(c, sub, m, out);
  if (sub == 0x0B || sub == 0x0F) c.values["tbl.menuAt"] = c.nowMs + 1;
}

void TblStep(GameClient& c, std::vector<Reply>& out) {
  if (!TableGamesAccount(c)) return;
  int64_t& at = c.values["tbl.menuAt"];
  if (at == 0 || c.nowMs + 1 - static_cast<uint32_t>(at) < kMenuAgainMs) return;
  at = 0;
  out.push_back(SharkMenuEvent());
}

const TScenarioRegistration kTableGames({"tablegames", TblEnter, TblAnswer, TblStep});

}  // namespace
}  // namespace testserver
