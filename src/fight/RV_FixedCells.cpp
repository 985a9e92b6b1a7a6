#include "fight/RV_FixedCells.h"

#include <initializer_list>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"

std::array<int32_t, 100> FightNpcIndexTable = [] {
  std::array<int32_t, 100> t{};
  t.fill(-1);
  return t;
}();

void ResetFightNpcIndexTable() { FightNpcIndexTable.fill(-1); }

namespace {

// A block of cells: rows y0..y1, columns x0..x1.
struct TBlock {
  int y0, y1, x0, x1;
};
constexpr TBlock P(int y, int x) { return {y, y, x, x}; }        // one cell
constexpr TBlock Row(int y, int x0, int x1) { return {y, y, x0, x1}; }
constexpr TBlock Col(int x, int y0, int y1) { return {y0, y1, x, x}; }

template <size_t N>
bool InAny(const TBlock (&blocks)[N], int y, int x) {
  for (const TBlock& b : blocks)
    if (y >= b.y0 && y <= b.y1 && x >= b.x0 && x <= b.x1) return true;
  return false;
}
template <typename List>
bool InAnyOf(const List& blocks, int y, int x) {
  for (const TBlock& b : blocks)
    if (y >= b.y0 && y <= b.y1 && x >= b.x0 && x <= b.x1) return true;
  return false;
}
bool InAnyList(std::initializer_list<TBlock> blocks, int y, int x) {
  for (const TBlock& b : blocks)
    if (y >= b.y0 && y <= b.y1 && x >= b.x0 && x <= b.x1) return true;
  return false;
}

constexpr TBlock kObstacles13[] = {
    P(20, 51), P(20, 66), P(26, 69), P(27, 57), P(30, 51), P(30, 54), P(33, 72), P(33, 78), P(36, 54), P(36, 77),
    P(39, 55), P(40, 52), P(41, 76), P(43, 51), P(43, 80), P(48, 49), P(48, 58), P(51, 54), P(51, 57), P(51, 83),
    P(53, 49), P(58, 58), P(58, 72), P(59, 83), P(62, 54), P(67, 57), P(68, 55), P(71, 83), P(73, 51), P(73, 52),
    P(75, 57), P(75, 82), P(75, 84), P(77, 84), P(83, 45), P(85, 72), P(88, 48), P(88, 55), P(90, 69)};
constexpr TBlock kObstacles20[] = {
    P(28, 55), P(29, 60), P(31, 55), P(32, 70), P(33, 51), P(42, 65), P(42, 66), P(43, 54), P(43, 56),
    P(46, 54), P(49, 54), P(49, 80), P(51, 80), P(53, 53), P(53, 80), P(55, 80), P(58, 52), P(61, 63),
    P(61, 64), P(61, 65), P(61, 66), P(61, 67), P(65, 49), P(65, 50), P(65, 51), P(65, 76), P(66, 72),
    P(74, 74), P(75, 62), P(77, 55), P(77, 68), P(79, 60), P(80, 54), P(80, 74), P(82, 53), P(90, 73)};
constexpr TBlock kObstacles14[] = {
    P(23, 57), P(24, 53), P(27, 49), P(27, 61), P(30, 62), P(30, 76), P(38, 64), P(39, 54), P(40, 66), P(46, 75),
    P(48, 65), P(51, 66), P(53, 51), P(53, 72), P(60, 50), P(63, 68), P(67, 51), P(78, 66), P(81, 53), P(81, 63),
    P(83, 71), P(84, 51), P(88, 78)};

constexpr TBlock kEscort430200[] = {
    P(23, 32), P(24, 26), P(24, 36), P(25, 30), P(26, 30), P(26, 34), P(27, 27), P(29, 30), P(29, 38),
    P(30, 27), P(30, 29), P(31, 24), P(31, 39), P(31, 43), P(33, 30), P(34, 26), P(34, 42), P(35, 26),
    P(35, 29), P(35, 34), P(36, 38), P(37, 30), P(38, 30), P(38, 37), P(39, 35), P(40, 32), P(42, 36)};
constexpr TBlock kEscort460000[] = {
    P(9, 18), P(11, 17), P(12, 17), P(12, 19), P(13, 18), P(13, 20), P(15, 16), P(15, 17), P(15, 20), P(16, 21),
    P(17, 24), P(18, 17), P(18, 18), P(18, 21), P(18, 24), P(19, 24), P(20, 18), P(20, 23), P(21, 17), P(22, 20),
    P(22, 24), P(23, 17), P(23, 23), P(24, 22)};
constexpr TBlock kEscort480200[] = {
    P(45, 60), P(47, 58), P(48, 59), P(49, 57), P(50, 49), P(50, 52), P(50, 56), P(51, 53), P(51, 60), P(52, 56),
    P(52, 58), P(53, 53), P(54, 52), P(54, 60), P(54, 61), P(56, 58), P(56, 59), P(57, 51), P(57, 53), P(58, 56),
    P(58, 57), P(59, 50), P(59, 55), P(60, 53)};
constexpr TBlock kGuard6455[] = {P(22, 29), P(23, 25), P(24, 25), P(25, 22), P(25, 24), P(25, 26),
                                 P(25, 29), P(25, 30), P(26, 21), P(26, 27), P(26, 28), P(37, 23)};
constexpr TBlock kGuard819100[] = {P(12, 14), P(12, 16), P(12, 17), P(13, 15), P(14, 17), P(15, 17), P(16, 16),
                                   P(17, 17), P(18, 16), P(19, 13), P(19, 14), P(19, 15), P(19, 16), P(19, 17)};

// Cells of the scene-escape and teleport tables, by scene.
struct TSceneCells {
  int32_t Scene;
  std::vector<TBlock> Cells;
};

const TSceneCells kSceneTeleports1[] = {
    {1739000, {P(45, 34), P(45, 33), P(44, 33), P(44, 34), P(29, 40), P(30, 41), P(31, 42), P(32, 43)}},
    {1739100, {P(43, 32), P(44, 33), P(45, 34), P(46, 35), P(31, 21), P(31, 22), P(30, 21), P(30, 22), P(36, 43),
               P(35, 43), P(34, 43), P(33, 43)}},
    {1739200, {P(21, 14), P(22, 14), P(21, 15), P(22, 15), P(43, 32), P(44, 33), P(45, 34), P(46, 35)}},
    {1739300, {P(31, 21), P(31, 22), P(30, 21), P(30, 22), P(18, 27), P(17, 27), P(17, 26), P(16, 26), P(28, 39),
               P(29, 40), P(30, 41), P(31, 42)}},
    {1739400, {P(11, 19), P(10, 19), P(11, 20), P(10, 20), P(22, 34), P(23, 35), P(24, 36), P(25, 37)}},
    {1739500, {P(16, 23), P(15, 23), P(16, 24), P(15, 24), P(42, 31), P(43, 32), P(44, 33), P(45, 34), P(30, 41),
               P(31, 42), P(32, 43), P(33, 44)}},
    {1739600, {P(35, 43), P(34, 43), P(35, 44), P(34, 44), P(38, 27), P(39, 28), P(40, 29), P(41, 30), P(15, 23),
               P(15, 24), P(14, 23), P(14, 24)}},
};
const TSceneCells kSceneEscapes2[] = {
    {1595100, {Row(90, 74, 81)}},
    {1739000, {Row(15, 16, 19)}},
    {1739200, {P(30, 41), P(31, 42), P(32, 43), P(33, 44)}},
    {1739400, {P(30, 19), P(31, 20), P(30, 20), P(29, 19)}},
};
const TSceneCells kEscapes[] = {
    {1711100, {Row(50, 38, 41), Row(51, 69, 72)}},
    {1711400, {Row(30, 36, 39), Col(33, 44, 47)}},
    {1711700, {Row(38, 32, 35), Row(38, 59, 62)}},
};
const TSceneCells kPeace[] = {
    {1733400, {Row(79, 36, 87), Row(80, 36, 87), Row(81, 36, 86)}},
    {1733600, {Row(20, 38, 69), Row(21, 37, 70), Row(22, 36, 71)}},
};
const TSceneCells kTeleports25[] = {
    {1733700, {Row(58, 47, 52), Col(17, 21, 28)}},
    {1733800, {{52, 53, 38, 41}, Row(21, 31, 37)}},
    {1734200, {Row(103, 68, 72), {23, 24, 38, 42}}},
    {1734300, {{59, 60, 43, 46}, {35, 36, 42, 44}}},
    {1734400, {{56, 57, 38, 42}, {28, 29, 30, 33}}},
    {1734500, {{39, 40, 42, 44}, {73, 77, 91, 92}}},
    {1734600, {Row(77, 58, 64), Row(42, 51, 59)}},
    {1735700, {{89, 90, 56, 59}, Row(39, 42, 46)}},
    {1735800, {Row(23, 14, 17), Row(12, 17, 22)}},
    {1736100, {Row(105, 63, 71), Row(45, 44, 52)}},
    {1736200, {{57, 58, 44, 48}, {45, 48, 55, 56}}},
    {1736300, {{37, 40, 31, 32}, {41, 51, 53, 53}}},
};
const TSceneCells kTeleports[] = {
    {1710900, {P(40, 45), P(39, 45), P(40, 44), P(39, 44), Row(28, 25, 28)}},
    {1711000, {P(48, 34), P(47, 34), P(48, 35), P(47, 35), P(11, 24), P(11, 25), P(10, 24), P(10, 25)}},
    {1711100, {Row(81, 57, 60)}},
    {1711200, {P(43, 27), P(42, 27), P(43, 28), P(42, 28), Row(24, 23, 26)}},
    {1711300, {Row(63, 47, 50), P(40, 24), P(39, 24), P(40, 25), P(39, 25)}},
    {1711400, {P(41, 55), P(41, 56), P(40, 55), P(40, 56)}},
    {1711500, {P(60, 52), P(59, 52), P(60, 53), P(59, 53), Row(18, 22, 25)}},
    {1711600, {P(73, 57), P(73, 58), P(72, 57), P(72, 58), P(35, 45), Row(34, 45, 47)}},
    {1711700, {Row(59, 46, 49)}},
    {1711800, {P(35, 43), P(34, 43), P(35, 44), P(34, 44), P(38, 27), P(39, 28), P(40, 29), P(41, 30), P(15, 23),
               P(15, 24), P(14, 23), P(14, 24)}},
    {1711900, {P(11, 19), P(10, 19), P(11, 20), P(10, 20), P(22, 34), P(23, 35), P(24, 36), P(25, 37), P(30, 19),
               P(31, 20), P(30, 20), P(29, 19)}},
    {1712000, {P(31, 24), P(32, 25), P(33, 26), P(34, 27), P(27, 39), P(28, 40), P(29, 41), P(30, 42)}},
    {1712100, {P(46, 35), P(46, 36), P(45, 35), P(45, 36), Row(17, 22, 25)}},
    {1712200, {P(31, 21), P(31, 22), P(30, 21), P(30, 22), P(18, 27), P(17, 27), P(17, 26), P(16, 26), P(28, 39),
               P(29, 40), P(30, 41), P(31, 42)}},
    {1712300, {P(16, 23), P(15, 23), P(16, 24), P(15, 24), P(42, 31), P(43, 32), P(44, 33), P(45, 34), P(30, 41),
               P(31, 42), P(32, 43), P(33, 44)}},
    {1712400, {P(43, 32), P(44, 33), P(45, 34), P(46, 35), P(31, 21), P(31, 22), P(30, 21), P(30, 22),
               Col(43, 33, 36)}},
    {1712500, {P(45, 34), P(45, 33), P(44, 33), P(44, 34), P(29, 40), P(30, 41), P(31, 42), P(32, 43),
               Row(15, 16, 19)}},
    {1712600, {P(18, 30), P(19, 31), P(20, 32), P(21, 33), P(35, 25), P(36, 26), P(37, 27), P(38, 28)}},
    {1712700, {P(21, 14), P(22, 14), P(21, 15), P(22, 15), P(43, 32), P(44, 33), P(45, 34), P(46, 35), P(30, 41),
               P(31, 42), P(32, 43), P(33, 44)}},
};
const TSceneCells kWarTeleports[] = {
    {17128, {Col(19, 60, 67), Col(98, 72, 75)}},
    {17129, {Col(28, 39, 43), Col(95, 46, 50), Row(15, 16, 20), Col(16, 16, 18)}},
    {17164, {Row(20, 29, 31), Row(21, 29, 31), Col(43, 37, 39)}},
    {17165, {P(21, 33), P(22, 34), P(23, 35), P(24, 36), P(25, 37), P(26, 38), Col(46, 35, 37), Col(47, 35, 37),
             P(46, 35), P(46, 36), Row(45, 34, 37)}},
    {17166, {P(18, 30), P(19, 31), P(20, 32), P(21, 33), P(22, 34), P(23, 35), P(24, 36), P(43, 39), P(42, 40),
             P(41, 41), P(40, 42), P(34, 24), P(35, 25), P(36, 26), P(37, 27), P(38, 28)}},
    {17167, {Col(38, 40, 44), P(31, 21), P(30, 21), Col(22, 29, 31)}},
    {17168, {Col(12, 19, 21), Col(13, 19, 21), P(28, 18), P(29, 19), P(30, 20), P(29, 18), P(30, 19), P(31, 20),
             Row(10, 19, 21), Row(11, 19, 21), P(21, 33), P(22, 34), P(23, 35), P(24, 36), P(25, 37)}},
    {17169, {P(28, 39), P(29, 40), P(30, 41), P(31, 42), P(32, 43), P(33, 44), P(34, 45), Row(15, 16, 20),
             Col(16, 16, 18)}},
    {17170, {Col(14, 21, 23), Col(15, 21, 23), P(18, 29), P(19, 30), P(20, 31), P(21, 32), P(22, 33),
             Col(42, 33, 37), Col(43, 33, 37)}},
    {17171, {Col(41, 30, 32), P(32, 42), P(33, 42), Col(43, 33, 36), Col(21, 30, 32), Col(22, 30, 32), P(43, 32),
             P(44, 33), P(45, 34), P(46, 35), P(47, 36)}},
    {17172, {Row(15, 23, 25), Row(16, 23, 25), P(42, 31), P(42, 32), P(43, 32), P(43, 33), P(44, 34), P(45, 34),
             P(45, 35), P(44, 33)}},
};

template <size_t N>
bool InSceneList(const TSceneCells (&table)[N], int32_t scene, int y, int x) {
  for (const TSceneCells& s : table)
    if (s.Scene == scene) return InAnyOf(s.Cells, y, x);
  return false;
}

// The headquarters rectangle of a scene, less its four open cells, and the cells barred outside it.
struct THqRect {
  int32_t SceneA, SceneB;
  TBlock Rect;
  TBlock Open;  // a 2 x 2 block inside the rectangle
  TBlock Outside[2];
  int OutsideCount;
};
constexpr THqRect kHqRects[] = {
    {9606, 9606, {81, 88, 100, 106}, {82, 83, 101, 102}, {}, 0},
    {9607, 9607, {82, 88, 99, 107}, {82, 83, 100, 101}, {}, 0},
    {9608, 9612, {86, 94, 104, 113}, {87, 88, 105, 106}, {P(88, 93), P(119, 93)}, 2},
    {9609, 9613, {81, 88, 99, 106}, {82, 83, 100, 101}, {}, 0},
    {9610, 9611, {82, 88, 100, 108}, {82, 83, 100, 101}, {}, 0},
};

bool BlockHas(const TBlock& b, int y, int x) { return y >= b.y0 && y <= b.y1 && x >= b.x0 && x <= b.x1; }

}  // namespace

bool WarGateStands(const TRV_Fight& f, int k) {
  if (k < 85 || k > 88) return false;
  const int32_t n = FightNpcIndexTable[static_cast<size_t>(k)];
  if (n < 0 || n >= 250) return false;
  const Human& h = f.Npcs[n];
  return h.Life > 0 && h.Code == 60329 + (k - 85);
}

void PlaceFixedObstacles(TRV_Fight& f) {
  auto place = [&](const auto& cells) {
    for (const TBlock& b : cells)
      if (b.y0 <= f.GridExtent && b.x0 <= f.GridExtent) f.StartZones[b.y0][b.x0].Terrain = 99;
  };
  if (f.FightKind == 13 && f.SceneId >= 9601 && f.SceneId <= 9605) place(kObstacles13);
  if (f.FightKind == 20) place(kObstacles20);
  if (f.FightKind == 14 && f.SceneId == 1713400) place(kObstacles14);
}

bool IsHqBarredCell(const TRV_Fight& f, int y, int x) {
  for (const THqRect& r : kHqRects) {
    if (f.SceneId != r.SceneA && f.SceneId != r.SceneB) continue;
    for (int i = 0; i < r.OutsideCount; ++i)
      if (BlockHas(r.Outside[i], y, x)) return true;
    return BlockHas(r.Rect, y, x) && !BlockHas(r.Open, y, x);
  }
  return false;
}

bool IsEscortBarredCell(const TRV_Fight& f, int y, int x) {
  switch (f.SceneId) {
    case 430200: return InAny(kEscort430200, y, x);
    case 460000: return InAny(kEscort460000, y, x);
    case 480200: return InAny(kEscort480200, y, x);
    default: return false;
  }
}

bool IsGuardBarredCell(const TRV_Fight& f, int y, int x) {
  if (f.SceneId == 645500 || f.SceneId == 645600) return InAny(kGuard6455, y, x);
  if (f.SceneId == 819100) return InAny(kGuard819100, y, x);
  return false;
}

bool IsWarBarredCell(const TRV_Fight& f, int y, int x) {
  switch (OwnMapNumber()) {
    case 17001: return InAnyList({{73, 74, 43, 45}, Row(19, 43, 69), Row(87, 51, 58)}, y, x);
    case 17002:
      if (InAnyList({Row(96, 75, 82), Row(16, 47, 66)}, y, x)) return true;
      if (WarGateStands(f, 85) && InAnyList({{59, 60, 47, 49}, {78, 79, 45, 47}}, y, x)) return true;
      return WarGateStands(f, 86) && InAnyList({{59, 60, 80, 82}, {78, 79, 82, 84}}, y, x);
    case 17003:
      if (InAnyList({Row(101, 68, 75)}, y, x)) return true;
      if (WarGateStands(f, 87) && InAnyList({{59, 60, 47, 49}, {78, 79, 47, 49}}, y, x)) return true;
      return WarGateStands(f, 88) && InAnyList({{59, 60, 76, 78}, {78, 79, 77, 79}}, y, x);
    case 17128: return InAnyList({Row(27, 59, 63), {37, 41, 49, 50}, {28, 41, 76, 77}}, y, x);
    case 17129: return InAnyList({Col(51, 70, 74), Col(73, 70, 75), Row(88, 54, 58)}, y, x);
    case 17339: return y > 97;
    default: return false;
  }
}

bool IsClosedWarCell(const TRV_Fight& f, int y, int x) {
  const uint16_t map = OwnMapNumber();
  if (map == 17001) return InAnyList({Row(87, 51, 58)}, y, x);
  if (map == 17128 || map == 17129) return IsWarBarredCell(f, y, x);
  if (map != 17002 && map != 17003) return false;
  const int small = map == 17002 ? 85 : 87, large = map == 17002 ? 86 : 88;
  if (WarGateStands(f, small) && y == 71 && x >= 56 && x <= 58) return true;
  if (!WarGateStands(f, large)) return false;
  if (y == 71 && x >= 70 && x <= 72) return true;
  const int own = f.Players[0].CellY;
  if (x < 57 || x > 77) return false;
  return (y < 71 && own > 71) || (y > 71 && own < 71);
}

bool IsEscapeCell(const TRV_Fight& f, int y, int x) { return InSceneList(kEscapes, f.SceneId, y, x); }

bool IsSceneEscapeCell(const TRV_Fight& f, int y, int x, int kind, int list) {
  if (kind != 28 && kind != 29) return false;
  if (list == 1) return InSceneList(kSceneTeleports1, f.SceneId, y, x);
  if (list == 2) return InSceneList(kSceneEscapes2, f.SceneId, y, x);
  return false;
}

bool IsInPeaceZone(const TRV_Fight& f, int y, int x) { return InSceneList(kPeace, f.SceneId, y, x); }
bool IsTeleportCell(const TRV_Fight& f, int y, int x) { return InSceneList(kTeleports, f.SceneId, y, x); }
bool IsTeleportCellOfKind25(const TRV_Fight& f, int y, int x) {
  return InSceneList(kTeleports25, f.SceneId, y, x);
}
bool IsWarTeleportCell(const TRV_Fight& f, int y, int x) {
  return InSceneList(kWarTeleports, static_cast<int32_t>(OwnMapNumber()), y, x);
}
