// The rest of the server's fight events, for an account beginning "fightev" (after the fight scenario's start,
// list and permit): once the client has set its fight up (its position report, kind 227) one burst brings a
// joiner whose man is not on the map (219), puts him on side 2 (214), lays two ground items (228) of which
// he picks one up (232), places the own combatant one row and one column past the cell it reported (227: on
// the screen straight below it, so that it stays in the view the fight opened on, clear of the command bar at
// the top) and refuses a skill for want of inner force (246, reason 4).
#include <string>
#include <vector>

#include "fight2_decode.h"
#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint32_t kJoinerId = 40404;

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (c.account.rfind("fightev", 0) != 0 || m.empty() || static_cast<uint8_t>(m[0]) != 227) return;
  if (c.values.count("fightev.sent") || !c.codec) return;
  const TFightAction report = DecodeFightAction(m, FightCheckInputsOf(c));
  if (!report.valid || report.actor != static_cast<int32_t>(c.ownId) || report.cellY > 200 || report.cellX > 200) return;
  c.values["fightev.sent"] = 1;
  plat::ByteWriter join;  // one 12-byte record: id, side, life, organisation, status mask
  join.U8(1).U32(kJoinerId).U8(1).U32(60).U16(0).U8(0);
  out.push_back({219, join.Take()});
  plat::ByteWriter side;
  side.U32(kJoinerId).U8(2);
  out.push_back({214, side.Take()});
  plat::ByteWriter items;
  items.U8(30).U8(31).U16(5000).U8(32).U8(33).U16(5001);
  out.push_back({228, items.Take()});
  plat::ByteWriter pick;
  pick.U32(kJoinerId).U8(30).U8(31);
  out.push_back({232, pick.Take()});
  plat::ByteWriter place;
  place.U32(c.ownId).U8(static_cast<uint8_t>(report.cellY + 1)).U8(static_cast<uint8_t>(report.cellX + 1)).U8(3);
  out.push_back({227, place.Take()});
  out.push_back({246, std::string(1, '\x04')});
}

const TScenarioRegistration registration({"fight-events", nullptr, OnMessage, nullptr});

}  // namespace
}  // namespace testserver
