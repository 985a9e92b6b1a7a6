#include "fight/RV_Reach.h"

#include <algorithm>

#include "fight/RV_Areas.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Formation.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_WarMode.h"

namespace {

bool IsAimedCommand(int c) {
  return c == 2 || c == 3 || c == 4 || c == 5 || c == 6 || c == 17 || c == 19 || c == 20 || c == 27;
}

bool IsZonedKind(int k) { return k == 5 || k == 11 || k == 13 || k == 15; }

bool OwnMovable(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  return f.PanelOpen == 0 && own.AtRest != 0 && own.Down == 0;
}

bool MoveTargetOk(const TRV_Fight& f, const BattleCell& c, int range) {
  const Human& own = f.Players[0];
  return c.PathCost <= range && (c.ObjectKind == 0 || c.ObjectKind == 1 || c.ObjectKind == 5) &&
         c.SideOccupancy[own.Side < 255 ? own.Side : 0] <= own.MoveRange;
}

// The guard NPC of a guarded building carries the building's id as its owner id.
bool GuardedObjectInArea(const TRV_Fight& f, const Human& h) {
  if (!IsGuardedBuildingCode(h.Code)) return false;
  const int n = std::clamp<int32_t>(f.GroundItemCount, 0, 1500);
  for (int i = 0; i < n; ++i) {
    const GroundItem& g = f.GroundItems[i];
    if (g.Serial != 0 && g.Id == h.OwnerId && IsGuardedBuildingCode(g.ObjectCode)) return g.InAreaFlag != 0;
  }
  return false;
}

}  // namespace

bool IsAimedFightCommand(int command) { return IsAimedCommand(command); }

void AimCursorAtFigure(TRV_Fight& f) {
  if (f.FigureUnderPointer <= 0 || f.FigureUnderPointer > 500 || f.FigureProbeX != f.MouseX ||
      f.FigureProbeY != f.MouseY)
    return;
  const Human& h = f.MergedCombatants[f.FigureUnderPointer - 1];
  if (!h.InUse || h.Down || h.Id == 0 || h.Id == OwnManIdForFight() || h.CellY > f.GridExtent ||
      h.CellX > f.GridExtent)
    return;
  f.CursorCellY = h.CellY;
  f.CursorCellX = h.CellX;
}

void MarkMoveCell(TRV_Fight& f, int y, int x) {
  BattleCell& c = f.Cell(y, x);
  c.MoveMark = f.PendingCommand == 1 && OwnMovable(f) && MoveTargetOk(f, c, f.Players[0].MoveRange) ? 1 : 0;
  ZoneMoveFilter(f, y, x);
}

void MarkLightnessCell(TRV_Fight& f, int y, int x) {
  BattleCell& c = f.Cell(y, x);
  const Human& own = f.Players[0];
  c.MoveMark = f.PendingCommand == 18 && OwnMovable(f) && MoveTargetOk(f, c, own.LightnessRange) &&
                       f.StartZones[y][x].Terrain <= own.MoveRange
                   ? 1
                   : 0;
  ZoneMoveFilter(f, y, x);
}

void MarkAttackCell(TRV_Fight& f, int y, int x) {
  const Human& own = f.Players[0];
  BattleCell& c = f.Cell(y, x);
  if (own.ActionState == 0) {
    if (own.AtRest == 0 || !IsGridCellInField(f, y, x) || f.PanelOpen == 1) {
      c.AttackMark = 0;
    } else if (IsAimedCommand(f.PendingCommand) && c.RangeCost <= 99 &&
               IsCellInAttackReach(f, y, x, own.CellY, own.CellX, f.PendingCommand, 1, 0)) {
      c.AttackMark = 1;
    } else {
      c.AttackMark = 0;
    }
  }
  if (IsZonedKind(f.FightKind)) {
    // Cells of the safe zone cannot be attacked from outside it.
    if (!IsInSafeZone(f, own.CellY) && IsInSafeZone(f, y) && c.AttackMark) {
      c.AttackMark = 0;
      f.SafeZoneCellDropped = 1;
    }
    FlagObjectsInAttackArea(f, y, x);
  }
  FlagSceneObjectInReach(f, y, x);
}

namespace {

bool AreaCellOk(const TRV_Fight& f, int y, int x) {
  const BattleCell& c = f.Cell(y, x);
  const Human& own = f.Players[0];
  const int cy = f.CursorCellY, cx = f.CursorCellX;
  if (own.ActionState != 0 || own.AtRest == 0 || !IsGridCellInField(f, y, x) || f.PanelOpen != 0 ||
      !c.AttackMark || !IsAimedCommand(f.PendingCommand))
    return false;
  if (cy > f.GridExtent || cx > f.GridExtent || !f.Cell(cy, cx).AttackMark) return false;
  if (IsCellInAttackArea(f, y, x, cy, cx, cy, cx, f.PendingCommand, 1, 0)) return true;
  if (f.PendingCommand != 3 && f.PendingCommand != 27) return false;
  static constexpr int kTwoSided[] = {0, 1, 2, 3, 4, 6, 7, 9};
  return std::find(std::begin(kTwoSided), std::end(kTwoSided), own.AreaShape) != std::end(kTwoSided) &&
         IsCellInAttackArea(f, y, x, own.CellY, own.CellX, cy, cx, f.PendingCommand, 1, 0);
}

}  // namespace

void MarkAreaCell(TRV_Fight& f, int y, int x) {
  f.Cell(y, x).AreaMark = AreaCellOk(f, y, x) ? 1 : 0;
  FlagObjectsInArea(f, y, x);
  FlagSceneObjectInArea(f, y, x);
  if (IsProtectedGroundCell(f, y, x)) f.AreaCursorObject = 1;
}

// Scene objects of siege fights: an object covers the cells from its anchor back over its rows and columns.
int FindSceneObjectAt(const TRV_Fight& f, int y, int x) {
  if (f.FightKind != 8) return -1;
  const int n = std::clamp<int32_t>(f.SceneObjectCount, 0, 256);
  for (int i = n - 1; i >= 0; --i) {
    const SceneObject& o = f.SceneObjects[i];
    if (o.InUse && o.Row - o.Rows + 1 <= y && y <= o.Row && o.Col - o.Cols + 1 <= x && x <= o.Col) return i;
  }
  return -1;
}

void FlagSceneObjectInReach(TRV_Fight& f, int y, int x) {
  if (f.FightKind != 8) return;
  const Human& own = f.Players[0];
  const int cmd = f.PendingCommand;
  if ((cmd == 2 || cmd == 3 || cmd == 27) && own.ActionState == 0) {
    if (!f.Cell(y, x).AttackMark) return;
    const int i = FindSceneObjectAt(f, y, x);
    if (i >= 0 && f.SceneObjects[i].Extra != own.Side) f.SceneObjects[i].InReach = 1;
    return;
  }
  for (SceneObject& o : f.SceneObjects) o.InReach = 0;
}

void FlagSceneObjectInArea(TRV_Fight& f, int y, int x) {
  if (f.FightKind != 8 || !f.Cell(y, x).AreaMark) return;
  const int i = FindSceneObjectAt(f, y, x);
  if (i >= 0 && f.SceneObjects[i].Extra != f.Players[0].Side) f.SceneObjects[i].InArea = 1;
}

void ClearSceneObjectAreaFlags(TRV_Fight& f) {
  if (f.FightKind != 8) return;
  for (SceneObject& o : f.SceneObjects) o.InArea = 0;
}

void MarkSceneObjectUnderCursor(TRV_Fight& f) {
  if (f.FightKind != 8) return;
  const int cy = f.CursorCellY, cx = f.CursorCellX;
  for (SceneObject& o : f.SceneObjects) {
    if (!o.InUse) continue;
    o.UnderCursor = o.Row - o.Rows + 1 <= cy && cy <= o.Row && o.Col - o.Cols + 1 <= cx && cx <= o.Col ? 1 : 0;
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
    if (f.FightKind == 19 || IsAimedCommand(f.PendingCommand)) AimCursorAtFigure(f);
    f.CursorAimed = f.FightKind == 19 || IsAimedCommand(f.PendingCommand) ? 1 : 0;
    f.CursorViewX = f.MapOriginX;
    f.CursorViewY = f.MapOriginY;
    f.CursorFigureKnown = f.FigureProbeX == f.MouseX && f.FigureProbeY == f.MouseY ? 1 : 0;
    f.CursorFigure = f.CursorFigureKnown ? f.FigureUnderPointer : 0;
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
  const bool aimed = mode == 2 || mode == 3 || mode == 5;
  if (aimed) ClearObjectAreaFlags(f);
  if ((f.FightKind == 6 || f.FightKind == 10) && (mode == 1 || mode == 8)) return;
  if (aimed) ClearSceneObjectAreaFlags(f);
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
  const int k = f.FightKind;
  if ((IsZonedKind(k) || k == 12) && (f.PendingCommand == 1 || f.PendingCommand == 18)) RefreshObjectReachFlags(f);
}

void UpdateTargetHighlights(TRV_Fight& f) {
  const uint8_t wasTargetable = f.TargetableInReach;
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
    if (IsZonedKind(f.FightKind) && GuardedObjectInArea(f, h)) {
      h.InAttackArea = 1;
      continue;
    }
    h.InAttackArea = IsBossInArea(f, i) && targetable ? 1 : 0;
  }
  const int cmd = f.PendingCommand;
  if (IsZonedKind(f.FightKind) && f.TargetableInReach != wasTargetable && ((cmd >= 2 && cmd <= 6) || cmd == 27))
    RefreshObjectReachFlags(f);
}
