#include "fight/RV_Reach.h"

#include "fight/RV_Formation.h"

#include <algorithm>

#include "fight/RV_Areas.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Formation.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_Path.h"
#include "fight/RV_Rules.h"

namespace {

bool IsAimedCommand(int c) {
  return c == 2 || c == 3 || c == 4 || c == 5 || c == 6 || c == 17 || c == 19 || c == 20 || c == 27;
}

bool OwnMovable(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  return f.PanelOpen == 0 && own.AtRest != 0 && own.Down == 0;
}

bool MoveTargetOk(const TRV_Fight& f, const BattleCell& c, int range) {
  const Human& own = f.Players[0];
  return c.PathCost <= range && (c.ObjectKind == 0 || c.ObjectKind == 1 || c.ObjectKind == 5) &&
         c.SideOccupancy[own.Side < 255 ? own.Side : 0] <= own.MoveRange;
}

}  // namespace

void MarkMoveCell(TRV_Fight& f, int y, int x) {
  BattleCell& c = f.Cell(y, x);
  c.MoveMark = f.PendingCommand == 1 && OwnMovable(f) && MoveTargetOk(f, c, f.Players[0].MoveRange) ? 1 : 0;
}

void MarkLightnessCell(TRV_Fight& f, int y, int x) {
  BattleCell& c = f.Cell(y, x);
  const Human& own = f.Players[0];
  c.MoveMark = f.PendingCommand == 18 && OwnMovable(f) && MoveTargetOk(f, c, own.LightnessRange) &&
                       f.StartZones[y][x].Terrain <= own.MoveRange
                   ? 1
                   : 0;
}

void MarkAttackCell(TRV_Fight& f, int y, int x) {
  const Human& own = f.Players[0];
  if (own.ActionState != 0) return;
  BattleCell& c = f.Cell(y, x);
  if (own.AtRest == 0 || !IsGridCellInField(f, y, x) || f.PanelOpen == 1) {
    c.AttackMark = 0;
  } else if (IsAimedCommand(f.PendingCommand) && c.RangeCost <= 99 &&
             IsCellInAttackReach(f, y, x, own.CellY, own.CellX, f.PendingCommand, 1, 0)) {
    c.AttackMark = 1;
  } else {
    c.AttackMark = 0;
  }
}

void MarkAreaCell(TRV_Fight& f, int y, int x) {
  BattleCell& c = f.Cell(y, x);
  c.AreaMark = 0;
  const Human& own = f.Players[0];
  const int cy = f.CursorCellY, cx = f.CursorCellX;
  if (own.ActionState != 0 || own.AtRest == 0 || !IsGridCellInField(f, y, x) || f.PanelOpen != 0 ||
      !c.AttackMark || !IsAimedCommand(f.PendingCommand))
    return;
  if (cy > f.GridExtent || cx > f.GridExtent || !f.Cell(cy, cx).AttackMark) return;
  if (IsCellInAttackArea(f, y, x, cy, cx, cy, cx, f.PendingCommand, 1, 0)) {
    c.AreaMark = 1;
  } else if (f.PendingCommand == 3 || f.PendingCommand == 27) {
    static constexpr int kTwoSided[] = {0, 1, 2, 3, 4, 6, 7, 9};
    if (std::find(std::begin(kTwoSided), std::end(kTwoSided), own.AreaShape) != std::end(kTwoSided) &&
        IsCellInAttackArea(f, y, x, own.CellY, own.CellX, cy, cx, f.PendingCommand, 1, 0))
      c.AreaMark = 1;
  }
}

void ClearAllReachMarks(TRV_Fight& f) {
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      BattleCell& c = f.Cell(y, x);
      c.MoveMark = c.AttackMark = c.AreaMark = 0;
    }
}

void MarkReachForMode(TRV_Fight& f, int mode, int player) {
  if (mode == 0) {
    f.PreviousCursorY = f.CursorCellY;
    f.PreviousCursorX = f.CursorCellX;
    int32_t cy = 0, cx = 0;
    ScreenToFightCell(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX, f.MouseY, f.MouseX, cy, cx);
    f.CursorCellY = static_cast<uint8_t>(std::min<int32_t>(cy, 255));
    f.CursorCellX = static_cast<uint8_t>(std::min<int32_t>(cx, 255));
    return;
  }
  if (player < 0 || player >= 250) return;
  const Human& p = f.Players[player];
  int r = 10;
  switch (mode) {
    case 1: r = p.MoveRange; break;
    case 2: case 5: r = p.Reach; break;
    case 3: r = std::max(p.Reach, p.MoveRange); break;
    case 4: r = 2; break;
    case 8: r = p.LightnessRange; break;
    default: break;
  }
  if ((f.FightKind == 6 || f.FightKind == 10) && (mode == 1 || mode == 8)) return;
  const int y0 = std::max(0, p.CellY - r), y1 = std::min(p.CellY + r, int{f.GridExtent});
  const int x0 = std::max(0, p.CellX - r), x1 = std::min(p.CellX + r, int{f.GridExtent});
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!f.StartZones[y][x].InField) continue;
      BattleCell& c = f.Cell(y, x);
      if (mode != 8) {
        c.PixelX = c.BaseX + f.MapOriginX;
        c.PixelY = c.BaseY + f.MapOriginY;
      }
      switch (mode) {
        case 1: MarkMoveCell(f, y, x); break;
        case 2: MarkAttackCell(f, y, x); break;
        case 3:
          MarkMoveCell(f, y, x);
          MarkAttackCell(f, y, x);
          MarkAreaCell(f, y, x);
          break;
        case 4: MarkFormationCell(f, y, x, player); break;
        case 5: MarkAreaCell(f, y, x); break;
        case 8: MarkLightnessCell(f, y, x); break;
        default: break;
      }
    }
}

void UpdateTargetHighlights(TRV_Fight& f) {
  f.TargetableInReach = 0;
  const bool large = f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 ||
                     (f.SceneId >= 9601 && f.SceneId <= 9603);
  const int cy = f.CursorCellY, cx = f.CursorCellX;
  static const BattleCell kNoCell{};
  auto cellOf = [&](const Human& h) -> const BattleCell& {
    return h.CellY <= kGridMax && h.CellX <= kGridMax ? f.Cell(h.CellY, h.CellX) : kNoCell;
  };
  for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
    Human& h = f.Players[i];
    if (!h.InUse || h.Down || (i == 0 && h.AtRest == 0)) continue;
    const bool targetable = IsSideTargetable(f, h.Side);
    if (large && i != 0 && !f.TargetableInReach && cellOf(h).AttackMark && targetable) f.TargetableInReach = 1;
    h.OnCursorCell = h.CellY == cy && h.CellX == cx ? 1 : 0;
    h.InAttackArea = cellOf(h).AreaMark && targetable ? 1 : 0;
  }
  for (int i = 0; i < f.NpcCount && i < 250; ++i) {
    Human& h = f.Npcs[i];
    if (!h.InUse || h.Down) continue;
    const bool targetable = IsSideTargetable(f, h.Side);
    if (large && !f.TargetableInReach && cellOf(h).AttackMark && targetable) f.TargetableInReach = 1;
    const bool inBox = cy >= h.CellY - h.BossBodyRows && cy <= h.CellY && cx >= h.CellX - h.BossBodyCols &&
                       cx <= h.CellX;
    h.OnCursorCell = (inBox ? IsOnBossHitZone(f, i, cy, cx) : IsInBossBox(f, i, cy, cx) && IsOnBossHitZone(f, i, cy, cx))
                         ? 1
                         : 0;
    h.InAttackArea = IsBossInArea(f, i) && targetable ? 1 : 0;
  }
}
