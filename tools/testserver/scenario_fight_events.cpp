// The rest of the server's fight events, for an account beginning "fightev" (after the fight scenario's start,
// list and permit): once the client has set its fight up (its position report, kind 227) one burst brings a
// joiner, the man 侠客 (his arrival among the men, 48, then 219 on side 1 with 600 life), puts him on side 2
// (214) and on the cell left of the own combatant (227), lays two ground items (228: the sample ore two cells
// below the own combatant, the herb three cells to his right), places the own combatant one row and one
// column past the cell it reported (227: on the screen straight below it, so that it stays in the view the
// fight opened on, clear of the command bar at the top) and refuses a skill for want of inner force (246,
// reason 4). Four seconds later the own combatant picks the herb up (232): it leaves its cell and the notice
// names it.
#include <string>
#include <vector>

#include "fight2_decode.h"
#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fight_events {

constexpr uint32_t kJoinerId = 40404;
constexpr uint16_t kOre = 30001, kHerb = 30002;
constexpr int64_t kPickUpAfterMs = 4000;

bool EventsAccount(const GameClient& c) { return c.account.rfind("fightev", 0) == 0; }

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!EventsAccount(c) || m.empty() || static_cast<uint8_t>(m[0]) != 227) return;
  if (c.values.count("fightev.sent") || !c.codec) return;
  const TFightAction report = DecodeFightAction(m, FightCheckInputsOf(c));
  if (!report.valid || report.actor != static_cast<int32_t>(c.ownId) || report.cellY > 200 || report.cellX > 200) return;
  c.values["fightev.sent"] = 1;
  c.values["fightev.t0"] = c.nowMs;
  const uint8_t y = static_cast<uint8_t>(report.cellY + 1), x = static_cast<uint8_t>(report.cellX + 1);
  c.values["fightev.herbY"] = y;
  c.values["fightev.herbX"] = x + 3;
  out.push_back({48, SceneManEntry(kJoinerId, 1001, 100, 100, "侠客")});
  plat::ByteWriter join;  // one 12-byte record: id, side, life, map object, status mask
  join.U8(1).U32(kJoinerId).U8(1).U32(600).U16(0).U8(0);
  out.push_back({219, join.Take()});
  plat::ByteWriter side;
  side.U32(kJoinerId).U8(2);
  out.push_back({214, side.Take()});
  plat::ByteWriter joiner;
  joiner.U32(kJoinerId).U8(y).U8(static_cast<uint8_t>(x - 1)).U8(6);
  out.push_back({227, joiner.Take()});
  plat::ByteWriter items;
  items.U8(static_cast<uint8_t>(y + 2)).U8(x).U16(kOre).U8(y).U8(static_cast<uint8_t>(x + 3)).U16(kHerb);
  out.push_back({228, items.Take()});
  plat::ByteWriter place;
  place.U32(c.ownId).U8(y).U8(x).U8(3);
  out.push_back({227, place.Take()});
  out.push_back({246, std::string(1, '\x04')});
}

void OnStep(GameClient& c, std::vector<Reply>& out) {
  if (!EventsAccount(c) || !c.values.count("fightev.t0") || c.values.count("fightev.picked")) return;
  if (static_cast<int64_t>(c.nowMs) - c.values["fightev.t0"] < kPickUpAfterMs) return;
  c.values["fightev.picked"] = 1;
  plat::ByteWriter pick;
  pick.U32(c.ownId).U8(static_cast<uint8_t>(c.values["fightev.herbY"])).U8(static_cast<uint8_t>(c.values["fightev.herbX"]));
  out.push_back({232, pick.Take()});
}

const TScenarioRegistration registration({"fight-events", nullptr, OnMessage, OnStep});

}  // namespace scenario_fight_events
}  // namespace testserver
