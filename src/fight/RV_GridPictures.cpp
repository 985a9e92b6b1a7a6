// Pictures on the battle grid: the terrain of one side, the cell objects, the markers where combatants
// fell, the items lying on cells, the cell effects, the fixed figures of special cells with the kill tally
// and the snake show, and the war-mode gates.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "fight/RV_Bounds.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_sprite.h"

namespace {

void Figure(int32_t figure, int32_t x, int32_t y, int32_t frame, int32_t direction, int32_t action) {
  TraceFightScreen('p', x, y, "figure", figure, action);
  if (!ActiveFight) return;
  const Human& h = ActiveFight->MergedCombatants[0];
  if (TRV::FigureDrawer) {
    TRV::FigureDrawer(1, x, y, figure, action, direction, frame, 0, h);
    return;
  }
  if (mainrole && qe_ScreenPic.Loaded())
    mainrole->DrawFigure(x, y, &h, figure, action, direction, frame, qe_ScreenPic, 0, 0, true, true, 0, 0);
}

void Cell(TRV& rv, const char* name, int32_t row, int32_t column, int32_t ox, int32_t oy, int32_t w, int32_t h,
          int32_t x, int32_t y) {
  TraceFightScreen('p', x, y, name, column, row);
  if (TMyImage* e = rv.Element(name)) e->DrawCell(row, column, ox, oy, w, h, x, y, 1, 0);
}

void DrawItemOnCell(uint16_t code, int32_t x, int32_t y) {
  TraceFightScreen('p', x, y, "item", code, 0);
  if (qe_DXSurItemDB) qe_DXSurItemDB->DrawGroundItem(0, 0, x, y, code);
}

// Refreshes the cell's on-screen flag from its screen point: true when it is near enough to be drawn.
bool MarkVisible(TRV_Fight& f, int y, int x) {
  const BattleCell& c = f.Cell(y, x);
  const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
  const bool on = sx >= -96 && sx <= 899 && sy >= -32 && sy <= 699;
  f.SetCellOnScreen(y, x, on);
  return on;
}

// The drawable cell (y, x): in play and on screen this frame.
bool Drawable(const TRV_Fight& f, int y, int x) {
  return f.StartZones[y][x].InField && f.CellOnScreen(y, x);
}

struct TCellPoint {
  uint8_t X, Y;
};
struct TSpecialSet {
  uint8_t Kind;
  int32_t Figure;
  std::span<const TCellPoint> Cells;
};

constexpr TCellPoint k13a[] = {{45, 83}, {48, 88}, {49, 48}, {49, 53}, {51, 20}, {51, 30}, {51, 43}, {51, 73}, {52, 40},
                               {52, 73}, {54, 30}, {54, 36}, {54, 51}, {54, 62}, {55, 39}, {55, 68}, {55, 88}, {57, 51},
                               {57, 67}, {57, 75}, {58, 58}, {66, 20}, {69, 26}, {69, 90}, {72, 33}, {72, 58}, {72, 85},
                               {76, 41}, {77, 36}, {78, 33}, {80, 43}, {83, 51}, {83, 59}, {83, 71}};
constexpr TCellPoint k13b[] = {{57, 27}, {58, 48}};
constexpr TCellPoint k13c[] = {{82, 75}, {84, 75}, {84, 77}};
constexpr TCellPoint k14a[] = {{50, 60}, {53, 24}, {53, 81}, {54, 39}, {57, 23}, {62, 30}, {66, 40},
                               {66, 51}, {68, 63}, {71, 83}, {72, 53}, {75, 46}, {76, 30}, {78, 88}};
constexpr TCellPoint k14b[] = {{49, 27}, {64, 38}, {65, 48}, {66, 78}};
constexpr TCellPoint k14c[] = {{51, 53}, {51, 67}, {51, 84}, {61, 27}, {63, 81}};
constexpr TCellPoint k20a[] = {{52, 58}, {53, 82}, {54, 43}, {54, 46}, {54, 49}, {54, 80}, {55, 28},
                               {55, 31}, {56, 43}, {62, 75}, {68, 77}, {70, 32}, {72, 66}, {74, 74},
                               {74, 80}, {76, 65}, {80, 49}, {80, 51}, {80, 53}, {80, 55}};
constexpr TCellPoint k20b[] = {{55, 77}, {60, 29}};
constexpr TCellPoint k20c[] = {{49, 65}, {50, 65}, {51, 33}, {51, 65}, {53, 53}, {60, 79}, {65, 42}, {66, 42}};
constexpr TCellPoint k20d[] = {{63, 61}, {64, 61}, {65, 61}, {66, 61}, {67, 61}};
constexpr TCellPoint k20e[] = {{73, 90}};

constexpr TSpecialSet kSpecial13[] = {{13, 41133, k13a}, {13, 41128, k13b}, {13, 41130, k13c}};
constexpr TSpecialSet kSpecial14[] = {{14, 41133, k14a}, {14, 41145, k14b}, {14, 41146, k14c}};
constexpr TSpecialSet kSpecial20[] = {{20, 41133, k20a}, {20, 41087, k20b}, {20, 41129, k20c},
                                      {20, 41130, k20d}, {20, 41131, k20e}};

int32_t FindSpecial(std::span<const TSpecialSet> sets, int x, int y) {
  for (const TSpecialSet& s : sets)
    for (const TCellPoint& c : s.Cells)
      if (c.X == x && c.Y == y) return s.Figure;
  return 0;
}

}  // namespace

void DrawSnakes(TRV& rv);

// The fixed figure of a special cell (0 none).
int32_t GetSpecialCellPicture(uint8_t kind, int x, int y, int32_t scene) {
  switch (kind) {
    case 13: return InWide(scene, 9601, 9603) ? FindSpecial(kSpecial13, x, y) : 0;
    case 14: return scene == 1713400 ? FindSpecial(kSpecial14, x, y) : 0;
    case 20: return FindSpecial(kSpecial20, x, y);
    case 19: {
      const int32_t map = OwnMapNumber();
      if (map == 17128 && x == 76 && InWide(y, 37, 41)) return 10763;
      if (map == 17129 && x == 73 && InWide(y, 70, 74)) return 10763;
      return 0;
    }
    default: return 0;
  }
}

void TRV::DrawSideTerrain() {
  const TRV_Fight& f = *ActiveFight;
  if (f.FightKind != 4 || LayoutValue != 2) return;
  const int32_t vx = f.MapOriginX, vy = f.MapOriginY;
  if (TerrainSide == 0) Cell(*this, "B10200", 0, 0, 0, 0, 728, 407, vx + 527, vy + 98);
  else if (TerrainSide == 1) Cell(*this, "B11200", 0, 0, 0, 0, 728, 407, vx - 3, vy + 99);
}

void TRV::DrawCellObjects() {
  TRV_Fight& f = *ActiveFight;
  if (CtrlHeld && IsNarrowGmId(f.Players[0].Id)) return;
  if (f.FightKind != 4 && f.FightKind != 9) return;
  const int size = std::min<int>(f.GridExtent, kGridMax);
  f.ForEachCellInPlayOnScreen(size, [&](int y, int x) {
    const BattleCell& c = f.Cell(y, x);
    const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
    const int32_t p = c.ObjectValue;
    switch (c.ObjectKind) {
      case 1: Cell(*this, "Obj0", 0, p, 0, 0, 100, 50, sx, sy - 26); break;
      case 3:
        if (InWide(SubMode, 0, 2) || SubMode == 4) Cell(*this, "Obj0", 0, p, 0, 250, 100, 100, sx - 3, sy - 43);
        else if (SubMode == 3) Cell(*this, "Obj0", 0, p, 0, 450, 100, 100, sx - 3, sy - 43);
        break;
      case 9: Cell(*this, "Obj0", 0, p, 0, 150, 150, 100, sx - 25, sy - 38); break;
      default: break;
    }
  });
}

// The marker of a fallen combatant or a marker cell: its variant follows the seed, so it stays the same.
void DrawFallenMarker(TRV& rv, const TRV_Fight& f, uint8_t kind, uint8_t seed, int32_t sx, int32_t sy) {
  switch (kind) {
    case 0: Cell(rv, "bone", 0, FightRandomDraw(f, seed, 4), 0, 0, 160, 72, sx - 95, sy - 25); break;
    case 1: Cell(rv, "aBone", FightRandomDraw(f, seed, 2), 0, 0, 0, 60, 68, sx - 35, sy - 25); break;
    case 3: Cell(rv, "aBone", FightRandomDraw(f, seed, 2), 0, 57, 0, 54, 68, sx - 32, sy - 27); break;
    case 4: Cell(rv, "aBone", FightRandomDraw(f, seed, 2), 0, 110, 0, 83, 68, sx - 47, sy - 21); break;
    case 5: Cell(rv, "aBone", FightRandomDraw(f, seed, 2), 0, 195, 0, 72, 68, sx - 47, sy - 21); break;
    case 6: Cell(rv, "aBone", FightRandomDraw(f, seed, 2), 0, 266, 0, 132, 68, sx - 67, sy - 21); break;
    case 7:
    case 8: Cell(rv, "Bk916", 0, 0, 0, 0, 105, 56, sx - 55, sy - 20); break;
    default: break;
  }
}

void TRV::DrawFallenMarkers() {
  TRV_Fight& f = *ActiveFight;
  const int count = std::min<int>(f.ScanCount, 500);
  for (int i = 0; i < count; ++i) {
    const Human& h = f.MergedCombatants[i];
    if (!h.InUse || !h.Down || h.Hidden || h.FallenKind == 2 || h.CellX > kGridMax || h.CellY > kGridMax) continue;
    const BattleCell& c = f.Cell(h.CellY, h.CellX);
    if (!c.OnScreen) continue;
    const uint8_t seed = static_cast<uint8_t>((h.CellX + h.CellY + h.Facing) % 256);
    DrawFallenMarker(*this, f, h.FallenKind, seed, c.BaseX + f.MapOriginX + 49, c.BaseY + f.MapOriginY + 8);
  }
}

void TRV::DrawGroundItems() {
  TRV_Fight& f = *ActiveFight;
  const uint8_t kind = f.FightKind;
  const int size = std::min<int>(f.GridExtent, kGridMax);
  auto flag = [](uint16_t code) { return InWide(code, 58027, 58030); };
  if (kind == 5 || kind == 7) {
    const int x = qe_FightScreen.TokenCellX, y = qe_FightScreen.TokenCellY;
    if ((x || y) && x <= kGridMax && y <= kGridMax && Drawable(f, y, x)) {
      const BattleCell& c = f.Cell(y, x);
      if (c.GroundItemCode) DrawItemOnCell(c.GroundItemCode, c.BaseX + f.MapOriginX + 29, c.BaseY + f.MapOriginY - 6);
    }
    DrawFlagCells(f);
    return;
  }
  if (kind == 13) return DrawKind13Spots(f, CtrlHeld);
  if (kind == 15) return DrawBombCells(f, CtrlHeld);
  f.ForEachCellInPlayOnScreen(size, [&](int y, int x) {
    const BattleCell& c = f.Cell(y, x);
    const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
    if (c.GroundItemCode) {
      if (flag(c.GroundItemCode)) {
        if (c.GroundItemTag == f.Players[0].Side) DrawItemOnCell(c.GroundItemCode, sx + 29, sy);
      } else {
        DrawItemOnCell(c.GroundItemCode, sx + 29, sy - 6);
      }
    }
    if (kind == 14 && f.SceneId == 1736603) {
      const int m = FindFightCellMark(f, 2, x, y);
      if (m >= 0 && f.CellMarks2[m].InUse) DrawItemOnCell(static_cast<uint16_t>(f.CellMarks2[m].Value), sx + 29, sy - 6);
    }
  });
}

void DrawCellEffect(TRV_Fight& f, uint8_t kind, int y0, int x0) {
  if (kind != 5 && kind != 6 && kind != 7 && kind != 9) return;
  const int reach = kind == 5 ? 7 : kind == 6 ? 8 : 4;
  auto draw = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 150 || y > 150 || y >= 90) return;
    if (!MarkVisible(f, y, x) || f.StartZones[y][x].InField != 1) return;
    const BattleCell& c = f.Cell(y, x);
    Figure(42007, c.BaseX + f.MapOriginX + 50, c.BaseY + f.MapOriginY + 50, 1, 0, 3);
  };
  for (int dy = -reach; dy <= reach; ++dy) draw(x0, y0 + dy);
  for (int dx = -reach; dx <= reach; ++dx)
    if (dx != 0) draw(x0 + dx, y0);
  if (kind != 6) return;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      if (dx == 0 || dy == 0) continue;
      const bool inner = (dx < 0 || dy < 0) ? std::abs(dx) + std::abs(dy) <= 8 : dx + dy <= 7;
      if (inner) draw(x0 + dx, y0 + dy);
    }
}

void TRV::AnimateCellEffects() {
  TRV_Fight& f = *ActiveFight;
  const int size = std::min<int>(f.GridExtent, kGridMax);
  for (int y = 0; y <= size; ++y) {
    if (!qe_FightScreen.RowsWithEffects[y]) continue;
    TFightScreenState::TCellEffect(&row)[251] = qe_FightScreen.CellEffects[y];
    for (int x = 0; x <= size; ++x) {
      TFightScreenState::TCellEffect& e = row[x];
      if (!e.Running) continue;
      if (e.Counter > 100) {
        e.Running = 0;
        e.Counter = 0;
        break;  // the rest of this row waits for the next frame
      }
      ++e.Counter;
      DrawCellEffect(f, e.Kind, y, x);
    }
    if (std::none_of(std::begin(row), std::end(row), [](const TFightScreenState::TCellEffect& e) { return e.Running; }))
      qe_FightScreen.RowsWithEffects[y] = 0;
  }
}

void TRV::DrawSpecialCells() {
  TRV_Fight& f = *ActiveFight;
  const uint8_t kind = f.FightKind;
  const int size = std::min<int>(f.GridExtent, kGridMax);
  if (kind == 13 || kind == 14 || kind == 15 || kind == 19 || kind == 20)
    for (int y = 0; y <= size; ++y)
      for (int x = 0; x <= size; ++x) {
        if (!f.StartZones[y][x].InField || !MarkVisible(f, y, x)) continue;
        const BattleCell& c = f.Cell(y, x);
        const int32_t X = c.BaseX + f.MapOriginX, Y = c.BaseY + f.MapOriginY;
        if (kind == 15) {
          if (y == 89 && InWide(x, 46, 82) && (x - 46) % 6 == 0) Figure(41131, X + 40, Y + 15, 1, 0, 3);
          continue;
        }
        const int32_t p = GetSpecialCellPicture(kind, x, y, f.SceneId);
        if (p >= 1) Figure(p, X + 40, kind == 19 ? Y + 24 : Y + 15, 1, 0, 3);
      }
  int tally = 0, ty = 40;
  if (kind == 13 && InWide(f.SceneId, 9601, 9603)) tally = 1;
  if (kind == 15) tally = 3;
  if (kind == 26) {
    tally = 2;
    ty = 50;
  }
  if (tally) {
    TFightLine t;
    t << "『 累计人斩值 』:" << int64_t{qe_FightScreenHooks.KillTally ? qe_FightScreenHooks.KillTally(tally) : 0};
    FightScreenText(1, 60, ty, t.View(), 15, 0xFFE0);
  }
  DrawSnakes(*this);
}

void DrawSnakes(TRV& rv) {
  if (!rv.SnakeShown) return;
  const int32_t F = rv.SnakeFrame, c = rv.SnakeCounter;
  struct TSpot {
    int32_t X, DY;
  };
  static constexpr TSpot k1[] = {{180, 0}, {550, -90}, {10, -130}};
  static constexpr TSpot k2[] = {{280, 0}, {20, 30}, {610, -10}, {440, -120}};
  static constexpr TSpot k3[] = {{410, 0}, {160, -50}, {680, -50}};
  static constexpr TSpot k4[] = {{520, 0}, {80, -40}};
  static constexpr std::span<const TSpot> kSpots[5] = {{}, k1, k2, k3, k4};
  for (int k = 1; k <= 4; ++k) {
    const Tqe_Mem8bit* pic = rv.SnakePictures[static_cast<size_t>(k)].get();
    if (!pic) continue;
    const int32_t h = k == 1 ? 144 : 96;
    for (const TSpot& s : kSpots[k]) {
      TraceFightScreen('p', s.X, 7 * c + s.DY, "snake", k, F);
      if (qe_ScreenPic.Loaded())
        qe_ScreenPic.DrawPartFrom(s.X, 7 * c + s.DY, *pic, plat::Rect{0, h * F, 144, h * F + h}, true);
    }
  }
  Figure(10614, 410, 7 * c + 70, 1, 4, 2);
  if (c >= 41) {
    rv.SnakeShown = 0;
    rv.SnakeCounter = 0;
    for (auto& p : rv.SnakePictures) p.reset();
  }
}

void TRV::DrawWarModeGates() {
  TRV_Fight& f = *ActiveFight;
  if (f.FightKind != 19) return;
  const int32_t map = OwnMapNumber();
  auto gate = [&](int x, int y) {
    if (x > kGridMax || y > kGridMax || !f.StartZones[y][x].InField || !MarkVisible(f, y, x)) return;
    const BattleCell& c = f.Cell(y, x);
    Figure(10762, c.BaseX + f.MapOriginX + 40, c.BaseY + f.MapOriginY + 24, 1, 0, 3);
  };
  if (map == 17128)
    for (int y = 38; y <= 41; ++y) gate(50, y);
  if (map == 17129)
    for (int y = 70; y <= 74; ++y) gate(51, y);
}
