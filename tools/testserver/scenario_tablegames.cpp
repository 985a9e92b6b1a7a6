// The shark keeper's menu and its two games for the demo accounts beginning "tbl" (e.g. "tblshark"), and the
// shark arena joined by the player's own click for "tblarena...":
//   - On entry the server sends the pet shark's record (172/14: "小蓝", blue, fullness 60, no training or
//     game today) and runs the town's map event 8147, which opens the shark menu.
//   - The menu's training (0x9F 0x09, scene mode 57) and game (0x9F 0x0D, the feeding game of mode 58) are
//     taken without an answer, as are their reports (0x9F 0x0A, 0x0E, 0x0F), but for the training's end
//     (0x9F 0x0B hits): the training is counted and raises the training degree by 5 less one for each bomb
//     that touched the shark, nothing at 5 or more (172/15: "训练度上升N", the menu's 训练度 from 120 on).
//   - Four seconds after a game's final report (0x9F 0x0B or 0x0F), when the game has left its mode, the map
//     event runs again and the menu opens for the next game.
//   - "tblarena...": the town's map event 8148 instead enters the arena (0x9F 0x13), which is answered with
//     the owner's player record and the table list (172/23: table 1 of player 5001, Marlin, one of two seats
//     taken). Joining it (0x9F 0x19
//     01 00, after a click on its row and on OK) seats the player (172/29) and runs a two-shark race over time
//     (testserver_sharkrace.h: the own shark wins the first race, the owner's the next). When the race's mode
//     is left (0x8A 0x13) the map event runs again, so the arena lists the table once more for the next join.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testserver_sharkrace.h"

namespace testserver {
namespace scenario_tablegames {

constexpr uint16_t kSharkMenuEvent = 8147;
constexpr uint16_t kArenaEvent = 8148;
constexpr uint32_t kTblArenaOwner = 5001;
constexpr uint32_t kMenuAgainMs = 4000;
constexpr int kTrainingStart = 120, kCleanTrainingRise = 5;

bool TableGamesAccount(const GameClient& c) { return c.account.rfind("tbl", 0) == 0; }
bool ArenaAccount(const GameClient& c) { return c.account.rfind("tblarena", 0) == 0; }

// The arena's answers: its table list, and the seat and a whole race for a join of table 1.
void ArenaAnswer(GameClient& c, uint8_t sub, const std::string& m, std::vector<Reply>& out) {
  if (sub == 0x13) {
    out.push_back(SharkRaceOwner(kTblArenaOwner));  // the list names him as the table's owner
    out.push_back({172, std::string(1, '\x17') + plat::ByteWriter().U16(1).Take() + SharkRaceTableEntry(kTblArenaOwner, 1)});
    return;
  }
  if (sub != 0x19 || m.size() < 4 || m[2] != 1 || m[3] != 0) return;
  StartSharkRace(c, "tblarena", kTblArenaOwner, out);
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
  if (!TableGamesAccount(c) || m.size() < 2) return;
  if (ArenaAccount(c) && static_cast<uint8_t>(m[0]) == 0x8A && static_cast<uint8_t>(m[1]) == 0x13)
    return out.push_back(ArenaEvent());
  if (static_cast<uint8_t>(m[0]) != 0x9F) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (ArenaAccount(c)) return ArenaAnswer(c, sub, m, out);
  if (sub == 0x0B && m.size() >= 3) {
    int64_t& training = c.values["tbl.training"];
    if (training == 0) training = kTrainingStart;
    training += std::max(0, kCleanTrainingRise - static_cast<uint8_t>(m[2]));
    const int64_t today = ++c.values["tbl.trainings"];
    out.push_back({172, plat::ByteWriter().U8(15).U16(static_cast<uint16_t>(training)).U8(static_cast<uint8_t>(today)).U8(2).Take()});
  }
  if (sub == 0x0B || sub == 0x0F) c.values["tbl.menuAt"] = c.nowMs + 1;
}

void TblStep(GameClient& c, std::vector<Reply>& out) {
  if (!TableGamesAccount(c)) return;
  if (ArenaAccount(c)) return StepSharkRace(c, "tblarena", kTblArenaOwner, out);
  int64_t& at = c.values["tbl.menuAt"];
  if (at == 0 || c.nowMs + 1 - static_cast<uint32_t>(at) < kMenuAgainMs) return;
  at = 0;
  out.push_back(SharkMenuEvent());
}

const TScenarioRegistration kTableGames({"tablegames", TblEnter, TblAnswer, TblStep});

}  // namespace scenario_tablegames
}  // namespace testserver
