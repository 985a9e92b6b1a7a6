// The own man's walking: a click or an ordered point becomes one straight step, or a path of way points on
// the walk grid followed one straight run at a time, each step reported to the server; and the per-frame
// update of every man.
#include <algorithm>
#include <cstdlib>
#include <exception>

#include "foundation/qe_bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "core/qe_session.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_diamondwalk.h"
#include "net/qe_msgsend.h"  // kRaceMap
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"
#include "world/qe_worldhelp.h"

bool Tqe_ManManager::IsItemNpcBlocked(TCell cell) const { return ManHooks().IsItemNpcBlocked(cell); }

void Tqe_ManManager::ReportStep(int32_t x, int32_t y) {
  if (qe_Session && x >= 0 && y >= 0 && x <= 0xFFFF && y <= 0xFFFF) qe_Session->RequestWalk(x, y);
}

void Tqe_ManManager::MoveTo(TMove move, int32_t x, int32_t y, bool diamond) {
  if (!MyRole) return;
  if (move == TMove::Sail) {
    MyRole->SailTo(x, y);
    ManHooks().SendBoatMoveTarget(x, y);
    return;
  }
  // On the own boat's deck each way point is a deck move, not a walk request.
  if (move == TMove::Step && ManHooks().BoatSailing()) {
    MyRole->WalkTo(x, y);
    ManHooks().SendBoatMoveTarget(x, y);
    return;
  }
  if (move == TMove::Step && MyRole->WalksGroup) {
    ManHooks().GroupStep(*MyRole, x, y, diamond);
  } else {
    MyRole->WalkTo(x, y);
  }
  ReportStep(x, y);
}

void Tqe_ManManager::GridWalk(const TGridWalk& k, TCell origin, TCell own, TCell target, int32_t x, int32_t y) {
  Tqe_FindPath& f = *k.finder;
  auto direct = [&] {
    MoveTo(k.move, x, y, false);
    PathStep = -1;
  };
  // Both cells must lie in the window; otherwise, and for the own cell, one straight step to the point.
  if (own == target || !f.Contains(own) || !f.Contains(target)) {
    direct();
    return;
  }
  for (int32_t i = 0; i < f.Rows; ++i)
    for (int32_t j = 0; j < f.Columns; ++j) {
      const TCell map{origin.Column + j, origin.Row + i};
      bool blocked = IsWalkCellBlocked(k.sceneKind, map);
      if (!blocked && k.itemNpc) blocked = IsItemNpcBlocked(map);
      f.SetCell({j, i}, blocked ? Tqe_FindPath::kBlocked : 0);
    }
  f.TraceLine(own, target);
  const int32_t n = f.PathCount;
  const TCell last = n >= 2 ? f.Path[static_cast<size_t>(n - 1)] : TCell{};
  if (n >= 2 && last == target) {
    direct();
    return;
  }
  const int32_t half = k.size / 2;
  const int32_t fx = (origin.Column + last.Column) * k.size + half, fy = (origin.Row + last.Row) * k.size + half;
  auto fallback = [&] {
    if (n < 2) return;
    MoveTo(k.move, fx, fy, false);
    PathStep = -1;
  };
  if (f.GetCell(target) == Tqe_FindPath::kBlocked || !f.FindPath(own, target)) {
    fallback();
    return;
  }
  f.MakeTurnList();
  if (f.TurnCount <= 1) {
    direct();
    return;
  }
  const TCell w = f.Path[f.Turns[1]];
  MoveTo(k.move, (origin.Column + w.Column) * k.size + half, (origin.Row + w.Row) * k.size + half, false);
  PathTargetX = x;
  PathTargetY = y;
  PathOriginColumn = origin.Column;
  PathOriginRow = origin.Row;
  PathStep = 1;
  pathFinder_ = &f;
  pathCellSize_ = k.size;
  pathSails_ = k.move == TMove::Sail;
  pathDiamond_ = false;
}

void Tqe_ManManager::WalkOnSceneMap(int32_t x, int32_t y) {
  if (!MyRole || !qe_PathFinders || !qe_MapCtrl) return;
  const TCell origin{qe_MapCtrl->OriginX / 20, qe_MapCtrl->OriginY / 20};
  const TCell own = CellOfPoint(MyRole->GetX(), MyRole->GetY(), 20), target = CellOfPoint(x, y, 20);
  GridWalk({20, &qe_PathFinders->OwnScene, 1, false, TMove::Step}, origin,
           {own.Column - origin.Column, own.Row - origin.Row}, {target.Column - origin.Column, target.Row - origin.Row},
           x, y);
}

void Tqe_ManManager::WalkOnTileMap(int32_t x, int32_t y) {
  if (!MyRole || !qe_PathFinders || !qe_MapCtrl) return;
  if (MyRole->NowMap == kRaceMap && !RaceRunning) return;
  const TCell origin{qe_MapCtrl->OriginX / 16, qe_MapCtrl->OriginY / 16};
  const TCell own = CellOfPoint(MyRole->GetX(), MyRole->GetY(), 16), target = CellOfPoint(x, y, 16);
  GridWalk({16, &qe_PathFinders->OwnTile, 0, true, TMove::Step}, origin,
           {own.Column - origin.Column, own.Row - origin.Row}, {target.Column - origin.Column, target.Row - origin.Row},
           x, y);
}

void Tqe_ManManager::SailOnSceneGrid(int32_t x, int32_t y) {
  if (!MyRole || !qe_PathFinders || !qe_MapCtrl) return;
  const TCell origin{qe_MapCtrl->OriginX / 20, qe_MapCtrl->OriginY / 20};
  const TCell own = CellOfPoint(MyRole->SeaX, MyRole->SeaY, 20), target = CellOfPoint(x, y, 20);
  GridWalk({20, &qe_PathFinders->OwnScene, 1, false, TMove::Sail}, origin,
           {own.Column - origin.Column, own.Row - origin.Row}, {target.Column - origin.Column, target.Row - origin.Row},
           x, y);
}

namespace {

// The window of an ordered walk: both cells centred in it; false when they lie too far apart.
bool CentredWindow(TCell own, TCell target, int32_t columns, int32_t rows, TCell& origin) {
  const int32_t dx = std::abs(own.Column - target.Column), dy = std::abs(own.Row - target.Row);
  if (dx > columns - 1 || dy > rows - 1 || own == target) return false;
  origin = {std::min(own.Column, target.Column) - (columns - dx) / 2, std::min(own.Row, target.Row) - (rows - dy) / 2};
  return true;
}

}  // namespace

void Tqe_ManManager::WalkOnTileMapCentred(int32_t x, int32_t y) {
  if (!MyRole || !qe_PathFinders) return;
  const TCell own = CellOfPoint(MyRole->GetX(), MyRole->GetY(), 16), target = CellOfPoint(x, y, 16);
  TCell origin;
  if (!CentredWindow(own, target, 51, 39, origin)) {
    MoveTo(TMove::Ordered, x, y, false);
    PathStep = -1;
    return;
  }
  GridWalk({16, &qe_PathFinders->OwnTile, 0, false, TMove::Ordered}, origin,
           {own.Column - origin.Column, own.Row - origin.Row}, {target.Column - origin.Column, target.Row - origin.Row},
           x, y);
}

void Tqe_ManManager::WalkOnSceneMapCentred(int32_t x, int32_t y) {
  if (!MyRole || !qe_PathFinders) return;
  const TCell own = CellOfPoint(MyRole->GetX(), MyRole->GetY(), 20), target = CellOfPoint(x, y, 20);
  TCell origin;
  if (!CentredWindow(own, target, 41, 31, origin)) {
    MoveTo(TMove::Ordered, x, y, false);
    PathStep = -1;
    return;
  }
  GridWalk({20, &qe_PathFinders->OwnScene, 1, false, TMove::Ordered}, origin,
           {own.Column - origin.Column, own.Row - origin.Row}, {target.Column - origin.Column, target.Row - origin.Row},
           x, y);
}

// ---- diamond grids ----

bool Tqe_ManManager::LineClear(int sceneKind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  return DiamondLineClear(sceneKind, x1, y1, x2, y2);
}

void Tqe_ManManager::BuildDiamondWaypoints(int sceneKind, TCell origin, int32_t x, int32_t y) {
  DiamondPathWaypoints(sceneKind, qe_PathFinders->OwnDiamond, origin, MyRole->GetX(), MyRole->GetY(), x, y);
}

void Tqe_ManManager::StraightDiamondWaypoint(int sceneKind, int32_t x, int32_t y) {
  DiamondStraightWaypoint(sceneKind, qe_PathFinders->OwnDiamond, MyRole->GetX(), MyRole->GetY(), x, y);
}

void Tqe_ManManager::WalkOnDiamondGrid(int32_t x, int32_t y) {
  const int kind = CurrentSceneKind();
  const TDiamondGrid* grid = DiamondGridOf(kind);
  if (!MyRole || !grid || !qe_PathFinders || !qe_MapCtrl) return;  // no grid: nothing walks here
  if (grid->WorldToCell(MyRole->GetX(), MyRole->GetY()) == grid->WorldToCell(x, y)) {
    MoveTo(TMove::Step, x, y, true);
    PathStep = -1;
    return;
  }
  Tqe_FindDiamondPath& f = qe_PathFinders->OwnDiamond;
  if (FindDiamondWaypoints(kind, f, qe_MapCtrl->OriginX, qe_MapCtrl->OriginY, MyRole->GetX(), MyRole->GetY(), x, y) == 0)
    return;
  MoveTo(TMove::Step, f.Points[0].X, f.Points[0].Y, true);
  PathStep = f.PointCount >= 2 ? 1 : -1;
  pathDiamond_ = true;
  pathSails_ = false;
}

// ---- per-frame update ----

void Tqe_ManManager::UpdateMen() {
  const uint32_t now = CurrentTimeMs;
  if (now - FrameAClock > 200) {
    FrameA = (FrameA + 1) % 6;
    FrameAClock = now;
  }
  const std::array<int32_t, 3> holders = qe_PlayerManager ? qe_PlayerManager->TitleHolderIds : std::array<int32_t, 3>{};
  int32_t* frames[3] = {&FrameB, &FrameC, &FrameD};
  uint32_t* clocks[3] = {&FrameBClock, &FrameCClock, &FrameDClock};
  for (int i = 0; i < 3; ++i)
    if (holders[static_cast<size_t>(i)] != 0 && now - *clocks[i] > 200) {
      if (++*frames[i] >= 13) *frames[i] = 5;
      *clocks[i] = now;
    }
  if (RankUnionRank > 0 && now - FrameEClock > 100) {
    if (++FrameE >= 17) FrameE = 1;
    FrameEClock = now;
  }
  if (now - FrameFClock > 200) {
    if (++FrameF >= 4) FrameF = 0;
    FrameFClock = now;
  }
  const bool atSea = ManHooks().BoatSailing();
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_Man* m = GetMan(i);
    if (!m) continue;
    try {
      if (atSea) m->TickAtSea();
      else m->Tick();
      TickManLookAnimations(*m);
      ManHooks().OverlayFrameStep(*m);
    } catch (const std::exception&) {
      // One man's failing update never stops the others.
    }
  }
  if (!MyRole || MyRole->Action != 0 || PathStep < 1) return;
  if (pathDiamond_) {
    if (!qe_PathFinders) return;
    Tqe_FindDiamondPath& f = qe_PathFinders->OwnDiamond;
    if (PathStep >= f.PointCount) {
      PathStep = -1;
      return;
    }
    const TWorldPoint p = f.Points[static_cast<size_t>(PathStep)];
    MoveTo(TMove::Step, p.X, p.Y, true);
    ++PathStep;
    return;
  }
  if (!pathFinder_) return;
  const TMove move = pathSails_ ? TMove::Sail : TMove::Step;
  ++PathStep;
  if (PathStep < pathFinder_->TurnCount) {
    const TCell c = pathFinder_->Path[pathFinder_->Turns[static_cast<size_t>(PathStep)]];
    const int32_t half = pathCellSize_ / 2;
    MoveTo(move, (PathOriginColumn + c.Column) * pathCellSize_ + half, (PathOriginRow + c.Row) * pathCellSize_ + half,
           false);
  } else {
    MoveTo(move, PathTargetX, PathTargetY, false);
    PathStep = -1;
  }
}
