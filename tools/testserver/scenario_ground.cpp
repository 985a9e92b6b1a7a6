// The world of the map in the login scenario: right after the entry into the game the server lays three
// items and one remains near the own man and brings the escort 镖师老赵 (id 20001) with his cart beside him.
// A pick-up request (kind 15) of the item 30003 is refused (kind 168, the item lies again); any other item
// or remains is taken away for everybody (kind 17), as if the own character had got it. A map change of the
// world scenario (the inn's gate and door, answered before this scenario runs) is followed by the new map's
// ground lists, as a server sends them on every map change: the inn's floor is bare, and the town gets its
// items and remains again, less what was taken. The town's lists go only to an account whose entry leaves him on
// the town: one that another scenario sends onto another map at entry, or that the entry puts on no map (the
// plain and the fight accounts), gets bare lists instead. This scenario runs after every other one, so that it
// sees where they all moved the man.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_ground {

constexpr uint16_t kRefusedItem = 30003;

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

std::string GroundEntry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t x, uint16_t y) {
  return Le16(code) + Le16(amount) + std::string(1, static_cast<char>(variant)) + Le16(x) + Le16(y);
}

constexpr uint16_t kTown = 1001;
// The escort (a man in an ochre robe) and where he arrives with his cart.
constexpr uint32_t kEscortId = 20001;
constexpr uint16_t kEscortX = 800, kEscortY = 330;
constexpr uint8_t kEscortBody = 7;

std::string TakenKey(uint16_t code) { return "ground.taken." + std::to_string(code); }

// The town's ground lists (kinds 61 and 66) without the items taken so far.
void TownLists(GameClient& c, std::vector<Reply>& out) {
  struct Laid {
    uint16_t code, amount;
    uint8_t variant;
    uint16_t x, y;
  };
  std::string items;
  // Right of the chat pane's rows (the view's left 270 pixels in the first view), which would cross the names
  // that Ctrl shows under the items.
  for (const Laid& l : {Laid{30001, 2, 1, kTownOreX, kTownOreY}, Laid{30002, 4, 0, kTownHerbX, kTownHerbY},
                        Laid{kRefusedItem, 6, 3, 420, 280}})
    if (c.values[TakenKey(l.code)] == 0) items += GroundEntry(l.code, l.amount, l.variant, l.x, l.y);
  out.push_back({61, items});
  out.push_back({66, c.values[TakenKey(40)] == 0 ? Le32(0) + Le16(40) + Le16(1) + Le16(500) + Le16(320) : std::string()});
}

// The map of the last map change (kind 8: map, x, y, facing) that another scenario answered; false: none.
bool MapChangeIn(const std::vector<Reply>& out, uint16_t& map) {
  bool changed = false;
  for (const Reply& r : out)
    if (r.kind == 8 && r.body.size() >= 2) {
      map = static_cast<uint16_t>(static_cast<uint8_t>(r.body[0]) | static_cast<uint8_t>(r.body[1]) << 8);
      changed = true;
    }
  return changed;
}

// The map where the entry put the own man: that of the last map change the scenarios sent at entry, else that
// of his last listing among the men on the map (kind 2: 96-byte records of id, map and appearance), which the
// world scenario sends for an account it places on the town; false: the entry put him on no map.
bool EntryMapIn(const GameClient& c, const std::vector<Reply>& out, uint16_t& map) {
  if (MapChangeIn(out, map)) return true;
  constexpr size_t kManRecord = 96;
  bool listed = false;
  for (const Reply& r : out) {
    if (r.kind != 2) continue;
    for (size_t at = 0; at + kManRecord <= r.body.size(); at += kManRecord) {
      const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(r.body[at + i])); };
      if ((byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24) != c.ownId) continue;
      map = static_cast<uint16_t>(byte(4) | byte(5) << 8);
      listed = true;
    }
  }
  return listed;
}

// The town's lists, the man and his cart for an account the entry leaves on the town; bare lists elsewhere.
void LayTheMap(GameClient& c, std::vector<Reply>& out) {
  uint16_t map = 0;
  if (!EntryMapIn(c, out, map) || map != kTown) {
    out.push_back({61, std::string()});
    out.push_back({66, std::string()});
    return;
  }
  TownLists(c, out);
  // The escort with his cart, right of the own man in the first view, clear of the ground items.
  out.push_back({48, SceneManEntry(kEscortId, kTown, kEscortX, kEscortY, "镖师老赵", kEscortBody)});
  out.push_back({134, Le32(kEscortId) + Le16(47037)});
  // He leads it a few steps west, so that the cart stands behind him.
  out.push_back({6, Le32(kEscortId) + Le16(kEscortX) + Le16(kEscortY) + Le16(kEscortX - 72) + Le16(kEscortY)});
}

// The new map's lists after a map change that another scenario answered.
void ListsAfterMapChange(GameClient& c, std::vector<Reply>& out) {
  uint16_t map = 0;
  if (!MapChangeIn(out, map)) return;
  if (map == kTown) {
    TownLists(c, out);
  } else {
    out.push_back({61, std::string()});
    out.push_back({66, std::string()});
  }
}

void AnswerPickUp(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  ListsAfterMapChange(c, out);
  if (m.size() < 10 || static_cast<uint8_t>(m[0]) != 15) return;
  auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
  };
  const uint16_t x = u16(1), y = u16(3), code = u16(6), amount = u16(8);
  const uint8_t variant = static_cast<uint8_t>(m[5]);
  if (code == kRefusedItem) {
    out.push_back({168, GroundEntry(code, amount, variant, x, y)});
    return;
  }
  c.values[TakenKey(code)] = 1;
  out.push_back({17, Le32(0) + GroundEntry(code, amount, variant, x, y)});
}

// Named to sort after every other scenario (they run in the order of their names).
const TScenarioRegistration kGround({"~ground", LayTheMap, AnswerPickUp, nullptr});

}  // namespace scenario_ground
}  // namespace testserver
