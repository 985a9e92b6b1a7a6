// The per-frame behaviour of a hunter: animation, rest, roam walk, the approach test and the chase.
#include <cmath>

#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "map/qe_worldrandom.h"
#include "map/qe_scenestate.h"
#include "world/qe_hunter.h"
#include "world/qe_eventrequests.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npc.h"
#include "world/qe_npchooks.h"
#include "world/qe_pathfind.h"

namespace {

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool OutsideBox(int32_t dx, int32_t dy) { return dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000; }

bool FastMaps() {
  const int32_t map = NpcOwnMap();
  return In(map, 10611, 10643) || NpcHooks().BattleSmokeRunning();
}

// The blocked test of one window cell of a hunter's path grid.
bool CellBlocked(bool tile, bool sea, int32_t column, int32_t row, int32_t cell) {
  if (tile) {
    if (!qe_DornDraw) return false;
    return sea ? qe_DornDraw->IsSailable(column * cell, row * cell) : qe_DornDraw->IsCellBlocked(TCell{column, row});
  }
  return qe_SceneHandle && qe_SceneHandle->IsCellBlocked(TCell{column, row});
}

void FillWindow(Tqe_FindPath& f, bool tile, bool sea, int32_t left, int32_t top, int32_t cell) {
  for (int32_t i = 0; i < f.Rows; ++i)
    for (int32_t j = 0; j < f.Columns; ++j)
      f.SetCell(TCell{j, i}, CellBlocked(tile, sea, left + j, top + i, cell) ? Tqe_FindPath::kBlocked : 0);
}

int32_t HomeHalf() {
  switch (NpcSceneKind()) {
    case 0: return 450;
    case 1: return 600;
    default: return -1;
  }
}

bool NextStep(bool tile, int32_t x, int32_t y, bool sea, int32_t& tx, int32_t& ty) {
  if (!qe_PathFinders) return false;
  Tqe_FindPath& f = tile ? qe_PathFinders->HunterTile : qe_PathFinders->HunterScene;
  const int32_t cell = tile ? 16 : 20, maxC = tile ? 49 : 39, maxR = tile ? 37 : 29;
  const TCell h{x / cell, y / cell}, m{tx / cell, ty / cell};
  const int32_t spanC = std::abs(h.Column - m.Column), spanR = std::abs(h.Row - m.Row);
  if (spanC >= maxC || spanR >= maxR) return false;
  if (h == m) return true;
  const int32_t left = std::min(h.Column, m.Column) - (f.Columns - spanC) / 2;
  const int32_t top = std::min(h.Row, m.Row) - (f.Rows - spanR) / 2;
  FillWindow(f, tile, sea, left, top, cell);
  if (!f.FindPath(TCell{h.Column - left, h.Row - top}, TCell{m.Column - left, m.Row - top})) return false;
  f.MakeTurnList();
  if (f.TurnCount <= 1) return true;
  const TCell c = f.Path[f.Turns[1]];
  tx = (left + c.Column) * cell + cell / 2;
  ty = (top + c.Row) * cell + cell / 2;
  return true;
}

}  // namespace

void Tqe_Hunter::Animate() {
  const uint32_t now = CurrentTimeMs;
  if (FrameInterval == 0) return;
  const uint32_t elapsed = now - FrameClock;
  if (elapsed > FrameInterval) {
    FrameClock = now - elapsed % FrameInterval;
    Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
  }
}

void Tqe_Hunter::Tick() {
  if (!Shown) return;
  const uint32_t now = CurrentTimeMs;
  const int32_t rest = RestTime - (FastMaps() ? 600 : 0);
  Animate();
  switch (State) {
    case 0:
      if (static_cast<int64_t>(now - StateClock) > rest) {
        State = 2;
        PickRoamTarget();
        WalkStartX = X;
        WalkStartY = Y;
        WalkClock = StateClock = now;
        Direction = DirectionTo(X, Y, TargetY, TargetX);
        CheckApproach();
      }
      break;
    case 1:
    case 5:
      if (now - StateClock > 4000) ReportLost();
      break;
    case 2:
      WalkStep(now);
      if (State == 0 || State == 2) CheckApproach();
      break;
    case 3:
      if (now - StateClock > 4000) {
        Halt();
        State = 0;
      }
      break;
    case 4: ChaseStep(now); break;
    default: break;
  }
}

void Tqe_Hunter::WalkStep(uint32_t now) {
  auto stop = [&] {
    StateClock = now;
    State = 0;
  };
  const int32_t dx = TargetX - WalkStartX, dy = TargetY - WalkStartY;
  if (dx == 0 && dy == 0) {
    stop();
    X = WalkStartX;
    Y = WalkStartY;
    return;
  }
  if (OutsideBox(dx, dy)) {
    stop();
    WalkStartX = X;
    WalkStartY = Y;
    return;
  }
  int32_t nx = 0, ny = 0;
  WalkPoint(WalkStartX, WalkStartY, TargetX, TargetY, RoamSpeed, static_cast<int64_t>(now - WalkClock), nx, ny);
  if (FigurePointBlocked(nx, ny, IsSea())) {
    stop();
    WalkStartX = X;
    WalkStartY = Y;
    return;
  }
  X = nx;
  Y = ny;
  if (X == TargetX && Y == TargetY) {
    stop();
    WalkStartX = X;
    WalkStartY = Y;
  }
}

void Tqe_Hunter::PickRoamTarget() {
  const int32_t sk = NpcSceneKind();
  if (sk == 6 || sk == 8) return;
  const int32_t r = sk == 1 ? 150 : 110;
  int32_t tx = HomeX + WorldRandom(2 * r) - r, ty = HomeY + WorldRandom(2 * r) - r;
  if (tx < 1) tx = 0;
  if (ty < 1) ty = 0;
  if (((tx + ty) & 1) != 0) ++tx;
  if (qe_MapCtrl) {
    uint16_t ux = static_cast<uint16_t>(tx), uy = static_cast<uint16_t>(ty);
    qe_MapCtrl->FindFreeSpot(ux, uy, 50);
    tx = ux;
    ty = uy;
  }
  if (IsInsideRoamArea()) {
    TargetX = tx;
    TargetY = ty;
  } else if (sk == 0) {
    LineStepOnTileMap(tx, ty);
  } else if (sk == 1) {
    LineStepOnSceneMap(tx, ty);
  }
}

bool Tqe_Hunter::IsInsideRoamArea() const {
  const int32_t sk = NpcSceneKind();
  if (sk != 0 && sk != 1) return false;
  const int32_t r = sk == 1 ? 150 : 110;
  return X >= HomeX - r && X < HomeX + r && Y >= HomeY - r && Y < HomeY + r;
}

void Tqe_Hunter::LineStep(int32_t tx, int32_t ty, int32_t cell, int32_t columns, int32_t rows, int32_t capC,
                          int32_t capR, bool tile) {
  if (!qe_PathFinders) return;
  Tqe_FindPath& f = tile ? qe_PathFinders->HunterTile : qe_PathFinders->HunterScene;
  const TCell h{X / cell, Y / cell}, p{tx / cell, ty / cell};
  const int32_t spanC = std::min(std::abs(h.Column - p.Column), capC);
  const int32_t spanR = std::min(std::abs(h.Row - p.Row), capR);
  const int32_t left = std::min(h.Column, p.Column) - (columns - spanC) / 2;
  const int32_t top = std::min(h.Row, p.Row) - (rows - spanR) / 2;
  if (h == p) return;
  const TCell from{h.Column - left, h.Row - top}, to{p.Column - left, p.Row - top};
  if (!f.Contains(from) || !f.Contains(to)) return;  // the line would leave the window: no new target
  FillWindow(f, tile, tile && IsSea(), left, top, cell);
  f.TraceLine(from, to);
  if (f.PathCount < 2) {
    TargetX = X;
    TargetY = Y;
    return;
  }
  const TCell c = f.Path[static_cast<size_t>(f.PathCount - 1)];
  TargetX = (left + c.Column) * cell + cell / 2;
  TargetY = (top + c.Row) * cell + cell / 2;
}

void Tqe_Hunter::LineStepOnTileMap(int32_t tx, int32_t ty) { LineStep(tx, ty, 16, 51, 39, 48, 36, true); }
void Tqe_Hunter::LineStepOnSceneMap(int32_t tx, int32_t ty) { LineStep(tx, ty, 20, 41, 31, 38, 28, false); }

void Tqe_Hunter::CheckApproach() {
  if (ShouldApproach()) {
    State = 2;
    RequestChase();
  }
}

bool Tqe_Hunter::ShouldApproach() {
  const uint32_t now = CurrentTimeMs;
  TNpcHooks& hooks = NpcHooks();
  if (now - ChaseCooldownStart < (FastMaps() ? 300u : 10000u)) return false;
  if (hooks.AboardBoatType7()) return false;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own) return false;
  const int32_t hour = qe_SceneState ? qe_SceneState->GameDoubleHour : 0;
  if (own->StateSlots[1].Code == 27068 && hour < 3) return false;
  if (hooks.CartId() != 0) return false;
  const int32_t dx = own->GetX() - X, dy = own->GetY() - Y;
  if (dx < -600 || dx >= 600 || dy < -450 || dy >= 450) return false;
  const int32_t half = HomeHalf();
  if (half < 0) return false;
  if (own->GetX() < HomeX - half || own->GetX() >= HomeX + half || own->GetY() < HomeY - half ||
      own->GetY() >= HomeY + half)
    return false;
  if (now - ApproachCheckTime <= 2000) return false;
  ApproachCheckTime = now;
  return qe_EventPack && qe_EventPack->CanTrigger(EventNumber, qe_Mans ? qe_Mans->OwnId() : 0);
}

bool Tqe_Hunter::IsOutsideChaseArea() const {
  const int32_t half = HomeHalf();
  if (half < 0) return false;
  return X < HomeX - half || X >= HomeX + half || Y < HomeY - half || Y >= HomeY + half;
}

void Tqe_Hunter::PlanChaseStep() {
  const Tqe_Man* m = ChasedMan();
  if (!m) return;
  ManX = m->GetX();
  ManY = m->GetY();
  int32_t tx = ManX, ty = ManY;
  const int32_t sk = NpcSceneKind();
  bool found = false;
  if (sk == 0) found = Tqe_HunterManager::NextStepOnTileMap(X, Y, Code, tx, ty);
  else if (sk == 1) found = Tqe_HunterManager::NextStepOnSceneMap(X, Y, tx, ty);
  if (found) {
    TargetX = tx;
    TargetY = ty;
  }
  Direction = DirectionTo(X, Y, TargetY, TargetX);
}

bool Tqe_HunterManager::NextStepOnTileMap(int32_t x, int32_t y, int32_t code, int32_t& tx, int32_t& ty) {
  return NextStep(true, x, y, code == 50012 || In(code, 50016, 50020), tx, ty);
}
bool Tqe_HunterManager::NextStepOnSceneMap(int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
  return NextStep(false, x, y, false, tx, ty);
}

void Tqe_Hunter::CatchOwnMan() {
  if (qe_EventPack && qe_EventPack->CanTrigger(EventNumber, qe_Mans ? qe_Mans->OwnId() : 0)) {
    Halt();
    State = 5;
    if (qe_HunterManager) {
      qe_HunterManager->CurrentHunterId = Id;
      qe_HunterManager->ReleaseOthers(Id);
    }
    RunEventRequests(qe_EventPack->Happen(EventNumber, this));
  } else {
    Halt();
    ReportLost();
  }
}

void Tqe_Hunter::ChaseStep(uint32_t now) {
  const Tqe_Man* m = ChasedMan();
  if (!m) {
    // The chased man left the map: the hunter goes back to rest without a word to the server.
    ChasedId = 0;
    Halt();
    State = 0;
    FrameInterval = 120;
    return;
  }
  const bool own = ChasesOwnMan();
  const int32_t mdx = m->GetX() - X, mdy = m->GetY() - Y;
  const double dist = OutsideBox(mdx, mdy) ? 5000.0 : std::sqrt(double(mdx) * mdx + double(mdy) * mdy);
  if (dist < 60) {
    if (own) CatchOwnMan();
    return;
  }
  if (dist > 800) {
    if (own) ReportLost();
    return;
  }
  const int64_t elapsed = now - WalkClock;
  if (TargetX == WalkStartX && TargetY == WalkStartY) {
    X = WalkStartX = TargetX;
    Y = WalkStartY = TargetY;
    WalkClock = now;
    PlanChaseStep();
    return;
  }
  if (OutsideBox(TargetX - WalkStartX, TargetY - WalkStartY)) {
    TargetX = WalkStartX = X;
    TargetY = WalkStartY = Y;
    WalkClock = now;
    PlanChaseStep();
    return;
  }
  int32_t nx = 0, ny = 0;
  WalkPoint(WalkStartX, WalkStartY, TargetX, TargetY, ChaseSpeed, elapsed, nx, ny);
  X = nx;
  Y = ny;
  const double mx = m->GetX() - ManX, my = m->GetY() - ManY;
  if ((X == TargetX && Y == TargetY) || mx * mx + my * my > 30000) {
    WalkStartX = X;
    WalkStartY = Y;
    WalkClock = now;
    PlanChaseStep();
  }
  if (own && IsOutsideChaseArea()) ReportLost();
}
