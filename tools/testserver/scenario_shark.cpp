// The shark arena and a scripted race in the sample game, for the demo accounts beginning "shark" (e.g.
// "shark1"):
//   - On entry the server sends the pet shark's record (172/14: "小蓝", blue, fullness 60) and runs the
//     town's map event 8148 (the arena's entry).
//   - The arena's entry (0x9F 0x13) is answered with the table list (172/23: table 1 of player 5001 with
//     one of two seats taken, a stake of 100 Qarvel coins): the arena window shows it.
//   - Right after the list, and again on joining a table (0x9F 0x19 table), the server seats the player
//     (172/29: the table record) and runs a race (testserver_sharkrace.h: course 1 2 3, the own blue shark in
//     lane 1 and the owner's red one in lane 2; the progress from the end of the countdown on and the
//     finishing order some 22 s after the set-up; the first race won by the own shark, the next one lost).
//   - When the race's mode is left (0x8A 0x13) the map event runs again, so the arena shows its list once more;
//     that entry and any later one is answered with the list alone, and joining the listed table (0x9F 0x19)
//     runs the race again.
//   - The shark games' reports (0x9F 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F) are taken without an answer.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testserver_sharkrace.h"

namespace testserver {
namespace scenario_shark {

constexpr uint32_t kArenaOwner = 5001;

bool SharkAccount(const GameClient& c) { return c.account.rfind("shark", 0) == 0; }

std::string SharkSub(uint8_t sub, const std::string& body) { return std::string(1, static_cast<char>(sub)) + body; }

Reply ArenaEntryEvent() { return {125, plat::ByteWriter().U32(0).U16(8148).Take()}; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!SharkAccount(c)) return;
  plat::ByteWriter shark;
  shark.ShortString("小蓝", 16).U32(9101).U8(40).U8(35).U8(30).U8(25).U8(60).U8(2).U16(120).U8(2).Zeros(44);
  out.push_back({172, SharkSub(14, shark.Take())});
  out.push_back(ArenaEntryEvent());
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!SharkAccount(c) || m.size() < 2) return;
  if (static_cast<uint8_t>(m[0]) == 0x8A && static_cast<uint8_t>(m[1]) == 0x13) return out.push_back(ArenaEntryEvent());
  if (static_cast<uint8_t>(m[0]) != 0x9F) return;
  if (static_cast<uint8_t>(m[1]) == 0x13) {
    out.push_back(SharkRaceOwner(kArenaOwner));  // the list names him as the table's owner
    out.push_back({172, SharkSub(23, plat::ByteWriter().U16(1).Take() + SharkRaceTableEntry(kArenaOwner, 1))});
    if (c.values["shark.entries"]++ > 0) return;  // only the first entry seats the player at once
  } else if (static_cast<uint8_t>(m[1]) != 0x19) {
    return;
  }
  StartSharkRace(c, "shark", kArenaOwner, out);
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (SharkAccount(c)) StepSharkRace(c, "shark", kArenaOwner, out);
}

const TScenarioRegistration kShark({"shark", Enter, Answer, Step});

}  // namespace scenario_shark
}  // namespace testserver
