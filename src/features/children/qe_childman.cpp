#include "features/children/qe_childman.h"

#include <cmath>

#include "features/children/qe_childmanager.h"
#include "features/children/qe_kidsmenu.h"
#include "features/life/Dorn_Work.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_sprite.h"
#include "map/qe_scenestate.h"
#include "platform/clock.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "world/qe_worldhelp.h"

namespace {

uint8_t DirectionToward(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return static_cast<uint8_t>(DirectionOfStep(x, y, tx, ty));
}

// Clamps v so that it does not pass target going from start.
int32_t ClampToward(int32_t v, int32_t start, int32_t target) {
  if (start == target) return target;
  if (target > start) return v > target ? target : v;
  return v < target ? target : v;
}

}  // namespace

void ChildWalkStep(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t speed, uint32_t t, int32_t& x, int32_t& y) {
  const double dx = tx - sx, dy = ty - sy;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) {
    x = tx;
    y = ty;
    return;
  }
  int32_t nx = static_cast<int32_t>(dx * speed * t / (d * 2000) + sx);
  const int32_t ny = static_cast<int32_t>(dy * speed * t / (d * 2000) + sy);
  if ((nx + ny) % 2 == 1) ++nx;
  x = ClampToward(nx, sx, tx);
  y = ClampToward(ny, sy, ty);
}

TVor_ChildMan::TVor_ChildMan() { FrameTime = CurrentTimeMs; }

void TVor_ChildMan::SetName(const std::string& text) { Name = CutGbkText(text, 16); }

void TVor_ChildMan::SetAction(uint8_t action, uint8_t frame, uint16_t interval, uint8_t frameCount) {
  if (action == Action) return;
  Action = action;
  Frame = frame;
  FrameInterval = interval;
  FrameCount = frameCount;
}

bool TVor_ChildMan::IsOwnChild() const { return qe_ChildManager && qe_ChildManager->OwnChild() == this; }

void TVor_ChildMan::FillFromInfo(const ChildInfo& info) {
  SetName(info.Name);
  Style = info.Style;
  Look = info.Look;
  State = info.State;
  LookSlots[0].Item = info.Item1;
  LookSlots[1].Item = info.Item3;
  LookSlots[2].Item = info.Item6;
  Direction = 4;
  int32_t x = info.X, y = info.Y;
  if (!FindFreeSpotNear(info.X, info.Y, 60, x, y, 4)) {
    x = info.X;
    y = info.Y;
  }
  X = x;
  Y = y;
  Map = static_cast<uint16_t>(ChildCurrentMap());
  if (info.NpcLook != 0) {
    Transformed = 1;
    uint16_t index = 0;
    TransformedLook = static_cast<uint16_t>(ItemRecordOfCode(info.NpcLook, index).KindParam);
    if (TransformedLook == 0) TransformedLook = info.NpcLook;
  }
}

void TVor_ChildMan::PlaceAt(int32_t x, int32_t y, uint8_t direction) {
  X = TargetX = StartX = x;
  Y = TargetY = StartY = y;
  MoveStart = CurrentTimeMs;
  SetAction(0, 0, 100, 8);
  Direction = direction;
}

void TVor_ChildMan::BeginWalk(int32_t& x, int32_t& y, int32_t tx, int32_t ty) {
  TargetX = tx;
  TargetY = ty;
  StartX = x;
  StartY = y;
  MoveStart = CurrentTimeMs;
  SetAction(1, 0, 100, 8);
  Direction = DirectionToward(x, y, tx, ty);
}

void TVor_ChildMan::WalkTo(int32_t x, int32_t y) { BeginWalk(X, Y, x, y); }

void TVor_ChildMan::WalkToOnScene(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  StartX = SceneX;
  StartY = SceneY;
  MoveStart = CurrentTimeMs;
  SetAction(1, 0, 100, 8);
  Direction = DirectionToward(SceneX, SceneY, x, y);
}

void TVor_ChildMan::JumpTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (toX == X && toY == Y) return;
  X = fromX;
  Y = fromY;
  TargetX = toX;
  TargetY = toY;
  StartX = X;
  StartY = Y;
  MoveStart = CurrentTimeMs;
  Direction = DirectionToward(X, Y, toX, toY);
  Action = 4;
  std::array<float, 3> g{}, l{};
  UnprojectIsoVector({static_cast<float>(X), static_cast<float>(Y)}, g);
  UnprojectIsoVector({static_cast<float>(toX), static_cast<float>(toY)}, l);
  const float ddx = l[0] - g[0], ddy = l[1] - g[1];
  const float d = std::sqrt(ddx * ddx + ddy * ddy);
  if (d <= 0) {
    // A zero-length jump lands at the target.
    X = toX;
    Y = toY;
    Action = 0;
    return;
  }
  const float r = std::sqrt(0.008f * d / 0.866f);
  JumpVelocity = {r * ddx / (2 * d), r * ddy / (2 * d), -r * 1.732f / 2};
  JumpPoseTime = static_cast<int32_t>(-2 * JumpVelocity[2] * 5 / 0.024f);
  JumpGround = {g[0], g[1], 0};
}

void TVor_ChildMan::StartRoute() {
  Map = Route.TownKey;
  X = StartX = Route.Points[0][0];
  Y = StartY = Route.Points[0][1];
  BeginWalk(X, Y, Route.Points[1][0], Route.Points[1][1]);
  PointIndex = 0;
  TourList = 255;
}

void TVor_ChildMan::WalkRouteFrom(int index) {
  if (index < 0 || index > 18) return;
  Map = static_cast<uint16_t>(ChildCurrentMap());
  X = Route.Points[static_cast<size_t>(index)][0];
  Y = Route.Points[static_cast<size_t>(index)][1];
  BeginWalk(X, Y, Route.Points[static_cast<size_t>(index) + 1][0], Route.Points[static_cast<size_t>(index) + 1][1]);
  PointIndex = static_cast<int8_t>(index);
}

void TVor_ChildMan::WalkToRouteStart(uint16_t key) {
  Map = key;
  BeginWalk(X, Y, Route.Points[0][0], Route.Points[0][1]);
  PointIndex = -1;
}

void TVor_ChildMan::GoToTourPoint() {
  if (!qe_ChildRoute) return;
  const auto& list = qe_ChildRoute->TourList(TourList);
  const size_t i = static_cast<size_t>(PointIndex < 0 ? 0 : PointIndex);
  if (i >= list.size()) return;
  Map = static_cast<uint16_t>(list[i].Map);
  X = list[i].X;
  Y = list[i].Y;
  if (i + 1 < list.size()) BeginWalk(X, Y, list[i + 1].X, list[i + 1].Y);
  else PlaceAt(X, Y, Direction);
}

void TVor_ChildMan::WalkToTourPoint() {
  if (!qe_ChildRoute) return;
  const auto& list = qe_ChildRoute->TourList(TourList);
  const size_t i = static_cast<size_t>(PointIndex < 0 ? 0 : PointIndex);
  if (i < list.size()) BeginWalk(X, Y, list[i].X, list[i].Y);
}

void TVor_ChildMan::NextWaypoint() {
  PointIndex = static_cast<int8_t>(PointIndex + 1);
  if (TourList != 255) {
    const auto& list = qe_ChildRoute ? qe_ChildRoute->TourList(TourList) : std::vector<CityChildEntry>{};
    const int last = static_cast<int>(list.size()) - 1;
    if (PointIndex >= 0 && PointIndex < last) {
      if (list[static_cast<size_t>(PointIndex)].Map == Map) WalkToTourPoint();
      else GoToTourPoint();
    } else {
      SetAction(0, 0, 100, 8);
      Visible = 0;
    }
    return;
  }
  if (PointIndex <= 18) {
    const size_t i = static_cast<size_t>(PointIndex < 0 ? 0 : PointIndex);
    X = Route.Points[i][0];
    Y = Route.Points[i][1];
    BeginWalk(X, Y, Route.Points[i + 1][0], Route.Points[i + 1][1]);
    return;
  }
  if (IsOwnChild() && qe_ChildManager && qe_ChildRoute) {
    TVor_ChildManager& m = *qe_ChildManager;
    if (m.LegCounter < 2) {
      ++m.LegCounter;
      const uint16_t code = m.RouteLegs[m.LegCounter];
      SendChildRequest(28, std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)});
      const uint16_t oldKey = Route.TownKey;
      Route = qe_ChildRoute->GetRoute(code);
      if (Route.TownKey == oldKey) WalkToRouteStart(Route.TownKey);
      else StartRoute();
    } else {
      const int list = TChild_Route::TourListOfCode(Route.TourCode);
      if (list >= 0) TourList = static_cast<uint8_t>(list);
      const uint16_t code = list >= 0 ? Route.TourCode : 0;
      SendChildRequest(28, std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)});
      PointIndex = 0;
      GoToTourPoint();
    }
    return;
  }
  if (TChild_Route::TourListOfCode(Route.TourCode) >= 0) {
    State = 0;
    if (qe_ChildManager) qe_ChildManager->RemoveChild(Id);  // frees this figure
    return;
  }
  SetAction(0, 0, 100, 8);
  PointIndex = 20;
}

void TVor_ChildMan::StartSpotWork() {
  Working = 1;
  WorkTime = CurrentTimeMs;
  WorkSteps = 0;
  if (qe_DornWork) {
    qe_DornWork->StartSpotWork(static_cast<int32_t>(Id), WorkSpot, WorkItem);
    qe_DornWork->SetSpotStage(WorkSpot, 1);
  }
}

void TVor_ChildMan::EffectStepRun() {
  if (EffectShade == 255) return;
  const uint32_t now = CurrentTimeMs;
  if (now - SpinTime > 50) {
    SpinTime = now;
    Direction = static_cast<uint8_t>((Direction + 1) & 7);
  }
  if (now - EffectTime < EffectStepTime) return;
  EffectTime = now;
  ++EffectStep;
  if (EffectStep % 6 == 0) {
    if (EffectKind == 2) EffectShade = static_cast<uint8_t>(EffectShade >= 10 ? EffectShade - 10 : 0);
    else if (EffectShade < 40) EffectShade = static_cast<uint8_t>(EffectShade + 10);
  }
  if (EffectStep < 24) return;
  EffectStep = 0;
  EffectBits = static_cast<uint8_t>(EffectBits & ~2);
  if (EffectKind == 1) {
    StartRoute();
  } else if (EffectKind == 3) {
    Visible = 0;
    if (qe_ChildManager) qe_ChildManager->RemoveChild(Id);  // frees this figure
  }
}

void TVor_ChildMan::Update() {
  const uint32_t now = CurrentTimeMs;
  const uint32_t limit = Action == 0 ? FrameInterval + 50u : Action == 1 ? static_cast<uint32_t>(WalkFrameInterval)
                         : Action == 4 ? 50u : FrameInterval;
  if (now - FrameTime > limit) {
    FrameTime = now;
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
  }
  if ((State == 5 || State == 6) && IsOwnChild() && now - ErrandReportTime > 300000) {
    Action = 0;
    SendChildRequest(29, {});
    ErrandReportTime = now;
    return;
  }
  const uint32_t t = now - MoveStart;
  if (Action == 0) {
    if (EffectBits & 2) EffectStepRun();
  } else if (Action == 1) {
    if (StartX == TargetX && StartY == TargetY) {
      X = TargetX;
      Y = TargetY;
    } else {
      ChildWalkStep(StartX, StartY, TargetX, TargetY, Speed, t, X, Y);
    }
    if (X == TargetX && Y == TargetY) {
      SetAction(0, 0, 100, 8);
      if (State == 5 || State == 6) NextWaypoint();
    }
  } else if (Action == 4) {
    const float ft = static_cast<float>(t);
    const float px = JumpGround[0] + JumpVelocity[0] * ft / 5, py = JumpGround[1] + JumpVelocity[1] * ft / 5;
    const float z = JumpVelocity[2] * ft / 5 + 0.004f * ft * ft / 25;
    if (z > 0) {
      X = TargetX;
      Y = TargetY;
      SetAction(0, 0, 100, 8);
    } else {
      std::array<float, 3> out{};
      ProjectIsoVector({px, py, z}, out);
      X = static_cast<int32_t>(out[0]);
      Y = static_cast<int32_t>(out[1]);
      if ((X + Y) % 2 == 1) ++X;
    }
  }
}

void TVor_ChildMan::UpdateOnScene() {
  const uint32_t now = CurrentTimeMs;
  if (now - FrameTime > static_cast<uint32_t>(Action == 1 ? WalkFrameInterval : FrameInterval)) {
    FrameTime = now;
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
  }
  if (Action != 1) return;
  ChildWalkStep(StartX, StartY, TargetX, TargetY, Speed, now - MoveStart, SceneX, SceneY);
  if (SceneX == TargetX && SceneY == TargetY) SetAction(0, 0, 100, 8);
}

void TVor_ChildMan::WorkStep() {
  if (!Working || CurrentTimeMs - WorkTime <= 3200) return;
  ++WorkSteps;
  if (WorkSteps >= 6) {
    WorkSteps = 0;
    if (qe_DornWork) {
      qe_DornWork->StartSpotWork(Id, WorkSpot, WorkItem);
      qe_DornWork->SetSpotStage(WorkSpot, 1);
    }
  } else if (WorkSteps == 1) {
    if (qe_DornWork) qe_DornWork->StartSpotTimer(WorkSpot);
  } else if (!IsOwnChild() && qe_DornWork) {
    qe_DornWork->SetSpotStage(WorkSpot, WorkSteps);
  }
  WorkTime = CurrentTimeMs;
}

void TVor_ChildMan::DrawBody(int32_t x, int32_t y, int pose, bool small, int32_t tint) {
  int16_t look[3] = {LookSlots[0].Item, LookSlots[1].Item, LookSlots[2].Item};
  if (Transformed && !(pose == 1 && (TransformedLook / 1000 == 41 || TransformedLook / 1000 == 43))) {
    if (TransformedLook <= 10000) {
      if (small) mainrole->DrawManSmall(x, y, this, TransformedLook, pose, Direction, Frame, look, qe_ScreenPic, tint, false, true, true, 0, 0, 0);
      else mainrole->DrawMan(x, y, this, TransformedLook, pose, Direction, Frame, look, qe_ScreenPic, tint, false, true, true, 0, 0, 0);
    } else {
      const int p = pose == 7 ? 2 : pose;
      if (small) mainrole->DrawFigureSmall(x, y, this, TransformedLook, p, Direction, Frame, qe_ScreenPic, tint, 0, true, true, 0, 0);
      else mainrole->DrawFigure(x, y, this, TransformedLook, p, Direction, Frame, qe_ScreenPic, tint, 0, true, true, 0, 0);
    }
    return;
  }
  if (small) mainrole->DrawManSmall(x, y, this, Style, pose, Direction, Frame, look, qe_ScreenPic, tint, false, true, true, 0, 0, 0);
  else mainrole->DrawMan(x, y, this, Style, pose, Direction, Frame, look, qe_ScreenPic, tint, false, true, true, 0, 0, 0);
}

void TVor_ChildMan::DrawEffectPicture(int32_t vx, int32_t vy) const {
  if (!qe_ChildManager || !qe_ScreenPic.Loaded()) return;
  // The whirl's first 15 steps show "207", the rest "wind", one frame a step, added onto the scene.
  const bool whirl = EffectStep < 15;
  const Tqe_Mem8bit& pic = whirl ? qe_ChildManager->WhirlPicture : qe_ChildManager->WindPicture;
  const int32_t size = whirl ? 200 : 120, frame = whirl ? EffectStep : EffectStep - 15;
  if (!pic.Pixels() || pic.Height() < (frame + 1) * size) return;
  const int32_t x = X - vx - size / 2, y = Y - vy - (whirl ? 150 : 60);
  qe_ScreenPic.DrawPartAdditive(x, y, pic, plat::MakeRect(0, frame * size, size, size), true);
}

void TVor_ChildMan::Draw(int32_t vx, int32_t vy) {
  if (Action == 0) WorkStep();
  if (!mainrole || !qe_ScreenPic.Loaded()) return;
  // A child riding with its owner shows only inside the ridden cart; a child aboard only on the shown deck,
  // at its deck place at full size.
  const bool cartScene = Tqe_MapCtrl::CartSceneRuns();
  const bool onDeck = BoatValue != 0 && !cartScene && ChildBoatScene();
  if ((CartValue != 0 || BoatValue != 0) && !cartScene && !onDeck) return;
  const int kind = qe_SceneState ? qe_SceneState->SceneKind : 0;
  int pose = 7;
  if (Action == 1) pose = 1;
  else if (Action == 4) pose = CurrentTimeMs - MoveStart < static_cast<uint32_t>(JumpPoseTime) ? 1 : 7;
  if (OneShotPose) {
    pose = 4;
    if (Frame == 7) OneShotPose = 0;
  }
  const int32_t tint = LookSlots[1].Item == 27068 && qe_SceneState && qe_SceneState->GameTimeByte < 3 ? 10 : 0;
  const int32_t x = X - vx, y = Y - vy;
  const bool whirling = (EffectBits & 2) != 0;
  if (!whirling && EffectBits != 0) return;
  if (onDeck) return DrawBody(SceneX - vx, SceneY - vy, pose, false, tint);
  bool small = true;
  if (kind == 1 || kind == 6 || kind == 8) {
    const int32_t own = ChildCurrentMap();
    if (own >= 17011 && own <= 17090) return;
    small = qe_SceneState && qe_SceneState->SmallFigures;
  } else if (kind != 0) {
    return;
  } else if (!whirling && CartValue != 0 && State == 0) {
    // Riding in a cart: full size.
    small = false;
  }
  DrawBody(x, y, pose, small, whirling ? EffectShade : tint);
  if (whirling) DrawEffectPicture(vx, vy);
}

void TVor_ChildMan::DrawStateIcon(int32_t vx, int32_t vy) {
  if (State < 1 || State > 4) return;
  const uint32_t now = CurrentTimeMs;
  if (now - StateIconTime > 240) {
    StateIconTime = now;
    if (++StateIconFrame >= 3) StateIconFrame = 0;
  }
  const int kind = qe_SceneState ? qe_SceneState->SceneKind : 0;
  const int32_t x = X - vx, y = Y - vy;
  plat::Rect dst;
  if (kind == 0) dst = plat::MakeRect(x - 16, y - 120, 32, 32);
  else if (kind == 1 || kind == 6 || kind == 8) dst = plat::MakeRect(x - 24, y - 150, 48, 48);
  else return;
  if (!qe_Mans || !qe_Mans->Pictures) return;
  TManPictures& pics = *qe_Mans->Pictures;
  if (!pics.MarkersLoaded) pics.LoadMarkers();
  const Tqe_Mem8bit& pic = pics.MarkerPictures[static_cast<size_t>(State + 2)];
  plat::Surface* back = UiBackSurfaceObject();
  if (!pic.Pixels() || !back) return;
  plat::StretchBlit(back->View(), dst, pic.View(), plat::MakeRect(64 * StateIconFrame, 0, 64, 64), true, pic.KeyColour());
}

void TVor_ChildMan::DrawName(int32_t vx, int32_t vy) const {
  if (Tqe_MapCtrl::CartSceneRuns() && State == 0) return DrawNameAt(vx, vy);
  if (!qe_Chinese || CartValue != 0 || Name.empty()) return;
  const int32_t own = ChildCurrentMap();
  if (own >= 17011 && own <= 17090) return;
  const bool onDeck = BoatValue != 0 && ChildBoatScene();
  qe_Chinese->DrawText((onDeck ? SceneX : X) - vx - 40, (onDeck ? SceneY : Y) - vy - 90, 0, 0xFFE0, 0, 200, 15, Name,
                       UiBackSurface(), true);
}

void TVor_ChildMan::DrawNameAt(int32_t vx, int32_t vy) const {
  if (!qe_Chinese || Name.empty()) return;
  // The small carts' places are screen points; the ferries' are map points.
  const int32_t x = CartValue < 501 ? X - 40 : X - vx - 40, y = CartValue < 501 ? Y - 100 : Y - vy - 100;
  qe_Chinese->DrawText(x, y, 0, 0xFFE0, 0, 200, 15, Name, UiBackSurface(), true);
}

void TVor_ChildMan::Clicked() {
  if (!IsOwnChild() || (qe_MenuHandler && qe_MenuHandler->ModalWindow) || KidsMenuOpen()) return;
  OpenKidsMenu();
  if (State == 7) ChildNotice("请先停止小孩做技能状态");
}
