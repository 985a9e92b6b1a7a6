// Battle scenes for tests and tools: one layout with its edges, grid size and start zones, in the form the
// fight screen reads from "FightDat\Scene<name>.bgd".
#pragma once

#include <cstdint>
#include <string>

namespace testkit {

struct BattleSceneLayout {
  int16_t left = 0, top = 0, right = 1500, bottom = 860;  // a 1600 x 960 map: grid 0..60
  int size = 60;                                          // cells 0..size in both directions, all in play
  // Start zones: a square of side cells anchored at (y, x) for each side.
  int side1Y = 10, side1X = 10, side2Y = 20, side2X = 20, zone = 3;
};

// The file bytes of a scene with one layout.
std::string BattleSceneBytes(const BattleSceneLayout& layout = {});

// The sample battle scene: fight kind 1 on scene id 4200 reads "FightDat\Scene42.bgd", layout 0.
inline constexpr int32_t kSampleBattleSceneId = 4200;
inline constexpr const char* kSampleBattleSceneFile = "FightDat/Scene42.bgd";

// The field battle (fight kind 15) on headquarters scene 9605 reads "FightDat\Scene9605.bgd": a map whose
// fight grid reaches row and column 250, cells 0..150 in play (the large battles' safe rows lie near 149),
// the start zones of the sides around (y 20, x 60) and (y 93, x 60); the first view shows the cells around
// (90, 90).
inline constexpr int32_t kSiegeBattleSceneId = 9605;
inline constexpr const char* kSiegeBattleSceneFile = "FightDat/Scene9605.bgd";
inline BattleSceneLayout SiegeBattleSceneLayout() {
  BattleSceneLayout l;
  l.bottom = 4800;
  l.size = 150;
  l.side1Y = 19;
  l.side1X = 59;
  l.side2Y = 92;
  l.side2X = 59;
  return l;
}

}  // namespace testkit
