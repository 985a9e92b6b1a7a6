// Battle scenes for tests and tools: one layout with its edges, grid size and start zones, in the form the
// fight screen reads from "FightDat\Scene<name>.bgd".
#pragma once

#include <cstdint>
#include <string>

namespace testkit {

struct BattleSceneLayout {
  int16_t left = 0, top = 0, right = 1500, bottom = 860;  // a 1600 x 960 map: grid 0..60
  int size = 60;                                          // cells 0..size in both directions, all in play
  // Start zones: a square of `zone` cells a side anchored at (y, x) for each side; side 1's square has
  // `side1Zone` cells a side when that is not 0.
  int side1Y = 10, side1X = 10, side2Y = 20, side2X = 20, zone = 3, side1Zone = 0;
  // The field's back edge: the cells (y, x) with y + x below it (those the grid draws higher up the screen)
  // lie off the field, where no one stands or walks; 0 keeps every cell in play.
  int backEdge = 0;
};

// The file bytes of a scene with one layout.
std::string BattleSceneBytes(const BattleSceneLayout& layout = {});

// The sample battle scene: fight kind 1 on scene id 4200 reads "FightDat\Scene42.bgd", layout 0.
inline constexpr int32_t kSampleBattleSceneId = 4200;
inline constexpr const char* kSampleBattleSceneFile = "FightDat/Scene42.bgd";

// The field battle (fight kind 15) on headquarters scene 9605 reads "FightDat\Scene9605.bgd": a 4800 x 2400
// map whose fight grid has cells 0..150 in play (the large battles' safe rows lie near 149). The large
// battles start on rows 20 and 93 only and swap the layout's sides: the zones cover columns 55..65 of both
// rows, so that the own side's ten start places all lie on row 93 (the own man of a headquarters war stands
// there whatever his arrival order) and the other side's on row 20. The grid's upper corner lies half the
// map's height above it, so the height keeps both rows and the cell (80, 90) where the field battle places
// the own man on the map (row 20 on its top edge, row 93 1168..1328 pixels below it, (80, 90) 1520); the
// width keeps them between its side edges.
inline constexpr int32_t kSiegeBattleSceneId = 9605;
inline constexpr const char* kSiegeBattleSceneFile = "FightDat/Scene9605.bgd";
inline BattleSceneLayout SiegeBattleSceneLayout() {
  BattleSceneLayout l;
  l.right = 4700;
  l.bottom = 2300;
  l.size = 150;
  l.side1Y = 15;
  l.side1X = 55;
  l.side2Y = 88;
  l.side2X = 55;
  l.zone = 11;
  return l;
}

// The headquarters war (fight kind 5) on the war map 破军 reads "FightDat\Scene9606.bgd": a 7900 x 4100 map,
// the size of the war map's grounds, so that every battle cell (y, x) lies where the grounds' cell (column y,
// row x) does and the headquarters' objects stand on the battle grid where the grounds put them; cells 0..130
// in play. The own side has no start cells (its zone lies off the grid), so the own man takes the war's fixed
// start at the grounds' gate, beside their buildings and the main structure; the other side's zone covers
// columns 120..123 of row 93 (its start row), inside the grounds east of him.
inline constexpr int32_t kHqWarBattleSceneId = 9606;
inline constexpr const char* kHqWarBattleSceneFile = "FightDat/Scene9606.bgd";
inline BattleSceneLayout HqWarBattleSceneLayout() {
  BattleSceneLayout l;
  l.right = 7800;
  l.bottom = 4000;
  l.size = 130;
  l.side1Y = 90;  // the other side's once the large battles swap the sides
  l.side1X = 120;
  l.side2Y = 200;  // off the grid: no start cell of the own side
  l.side2X = 200;
  l.zone = 4;
  return l;
}

}  // namespace testkit
