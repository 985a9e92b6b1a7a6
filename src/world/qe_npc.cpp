#include "world/qe_npc.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "map/qe_ground.h"
#include "map/qe_worldrandom.h"
#include "map/qe_scenestate.h"
#include "core/qe_session.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"

namespace {
TNpcHooks g_defaultNpcHooks;
TNpcHooks* g_npcHooks = nullptr;
}  // namespace

void SetNpcHooks(TNpcHooks* hooks) { g_npcHooks = hooks; }
TNpcHooks& NpcHooks() { return g_npcHooks ? *g_npcHooks : g_defaultNpcHooks; }

int32_t NpcOwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }
int32_t NpcSceneMap() { return qe_SceneState ? qe_SceneState->MapId : 0; }
int32_t NpcSceneKind() { return qe_SceneState ? qe_SceneState->SceneKind : -1; }

int32_t NpcWanderRadius(int32_t moveKind, int32_t sceneKind) {
  if (moveKind < 2 || moveKind > 5) return 75;
  static constexpr int32_t kTile[4] = {75, 110, 150, 190};
  static constexpr int32_t kScene[4] = {100, 150, 200, 250};
  if (sceneKind == 0) return kTile[moveKind - 2];
  if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) return kScene[moveKind - 2];
  return 75;
}

uint8_t DirectionOfDelta(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return 4;
  const double ax = std::abs(static_cast<double>(dx)), ay = std::abs(static_cast<double>(dy));
  constexpr double kTan = 0.41421;
  if (ay <= kTan * ax) return dx > 0 ? 6 : 2;
  if (ax <= kTan * ay) return dy < 0 ? 0 : 4;
  if (dx < 0) return dy < 0 ? 1 : 3;
  return dy > 0 ? 5 : 7;
}

int32_t CellToPixel(int32_t value, int32_t cell) {
  const int64_t p = static_cast<int64_t>(value) * cell;
  if (p >= 0 && p <= 65535) return static_cast<int32_t>(p);
  WriteWarningLog("map event pack: placement outside the map clamped");
  return p < 0 ? 0 : 65535;
}

bool WindowHides(int32_t s, int32_t e, int32_t h) {
  if (e > s) return h < s || h > e;
  return e < h && h < s;
}

void WalkPoint(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t speed, int64_t elapsed, int32_t& nx,
               int32_t& ny) {
  const double dx = tx - sx, dy = ty - sy;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0) {
    nx = tx;
    ny = ty;
    return;
  }
  const double step = static_cast<double>(speed) * static_cast<double>(elapsed) / (2000.0 * d);
  nx = sx + static_cast<int32_t>(dx * step);
  ny = sy + static_cast<int32_t>(dy * step);
  if (((nx + ny) & 1) != 0) ++nx;
  if (dx > 0 && nx > tx) nx = tx;
  if (dx < 0 && nx < tx) nx = tx;
  if (dx == 0) nx = tx;
  if (dy > 0 && ny > ty) ny = ty;
  if (dy < 0 && ny < ty) ny = ty;
  if (dy == 0) ny = ty;
}

bool FigurePointBlocked(int32_t x, int32_t y, bool sea) {
  switch (NpcSceneKind()) {
    case 0:
      if (!qe_DornDraw) return false;
      return sea ? qe_DornDraw->IsSailable(x, y) : qe_DornDraw->IsCellBlocked(TCell{x / 16, y / 16});
    case 1: return qe_SceneHandle && qe_SceneHandle->IsCellBlocked(TCell{x / 20, y / 20});
    default: return false;
  }
}

Tqe_NPC::Tqe_NPC() { RestTime = 2600 + WorldRandom(600); }

void Tqe_NPC::LoadRecord(int32_t index) {
  if (index < 0 || index > 10000) return;
  const uint16_t id = Record.Id;
  std::string name = Record.Name;
  Record = NpcTable[static_cast<size_t>(index)];
  // Only bytes 23.. of the record ride along; the id and name stay the NPC's own.
  Record.Id = id;
  Record.Name = std::move(name);
  DisguiseFigure = Record.Figure;
}

uint8_t Tqe_NPC::DirectionTo(int32_t x, int32_t y, int32_t targetY, int32_t targetX) {
  return DirectionOfDelta(targetX - x, targetY - y);
}

void Tqe_NPC::Halt() {
  TargetX = WalkStartX = X;
  TargetY = WalkStartY = Y;
  StateClock = CurrentTimeMs;
  Walking = 0;
}

void Tqe_NPC::PickWanderTarget() {
  if (MoveKind == 1) {
    if (X == HomeX && Y == HomeY) {
      TargetX = SecondX;
      TargetY = SecondY;
    } else {
      TargetX = HomeX;
      TargetY = HomeY;
    }
    return;
  }
  if (MoveKind < 2 || MoveKind > 5) return;
  const int32_t sk = NpcSceneKind();
  const int32_t r = NpcWanderRadius(MoveKind, sk);
  int32_t tx = HomeX + WorldRandom(2 * r) - r, ty = HomeY + WorldRandom(2 * r) - r;
  if (tx < 1) tx = 0;
  if (ty < 1) ty = 0;
  if (((tx + ty) & 1) != 0) ++tx;
  if ((sk == 0 || sk == 1) && qe_MapCtrl) {
    uint16_t ux = static_cast<uint16_t>(tx), uy = static_cast<uint16_t>(ty);
    qe_MapCtrl->FindFreeSpot(ux, uy, 50);
    tx = ux;
    ty = uy;
  }
  TargetX = tx;
  TargetY = ty;
}

void Tqe_NPC::Tick(Tqe_NPCManager& manager) {
  if (!Shown) return;
  const uint32_t now = CurrentTimeMs;
  if (NpcSceneMap() == 2885 && Code == 56666) {
    static constexpr uint16_t kFigures[6] = {44091, 44086, 44082, 44088, 44079, 44090};
    const int32_t s = NpcHooks().StateByte2885();
    if (s >= 0 && s <= 5) SetFigure(kFigures[s]);
  }
  if (Walking == 0) {
    if (now - StateClock > static_cast<uint32_t>(FrameInterval)) {
      Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
      StateClock = now;
    }
    if (MoveKind != 0 && (RestTime < 0 || now - RestStart > static_cast<uint32_t>(RestTime))) {
      Walking = 1;
      PickWanderTarget();
      WalkStartX = X;
      WalkStartY = Y;
      StateClock = now;
      RestStart = now;
      Direction = DirectionTo(X, Y, TargetY, TargetX);
    }
  } else {
    const int32_t dx = TargetX - WalkStartX, dy = TargetY - WalkStartY;
    auto endWalk = [&] {
      RestStart = now;
      Walking = 0;
    };
    if (dx == 0 && dy == 0) {
      endWalk();
      X = WalkStartX;
      Y = WalkStartY;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      endWalk();
      WalkStartX = X;
      WalkStartY = Y;
    } else {
      int32_t nx = 0, ny = 0;
      WalkPoint(WalkStartX, WalkStartY, TargetX, TargetY, Speed, static_cast<int64_t>(now - StateClock), nx, ny);
      if (FigurePointBlocked(nx, ny, false)) {
        endWalk();
        WalkStartX = X;
        WalkStartY = Y;
      } else {
        X = nx;
        Y = ny;
        if (X == TargetX && Y == TargetY) {
          endWalk();
          WalkStartX = TargetX;
          WalkStartY = TargetY;
        }
        if (FrameInterval != 0 && now - WalkFrameClock > static_cast<uint32_t>(FrameInterval)) {
          WalkFrameClock = now;
          Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
        }
      }
    }
  }
  if (BubbleOn && now - BubbleStart > 2000) {
    BubbleOn = 0;
    BubbleText.clear();
  }
  if (!ShoutTexts[0].empty() && now - ShoutTime > 4000) {
    if (manager.ShoutIndex > 9) manager.ShoutIndex = 0;
    ShoutTime = now;
    Shout = ShoutTexts[static_cast<size_t>(manager.ShoutIndex)];
    ++manager.ShoutIndex;
  }
}

void Tqe_NPC::ShowBubble(const std::string& text) {
  const int32_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0;
  BubbleDx = X - vx > 400 ? -40 : 40;
  BubbleDy = -200;
  BubbleOn = 1;
  BubbleStart = CurrentTimeMs;
  BubbleText = text;
}

// ---- drawing

namespace {

void NpcText(int32_t x, int32_t y, int32_t lineHeight, int32_t wrap, int32_t back, int32_t fore, uint8_t style,
          std::string_view text) {
  if (!qe_Chinese || text.empty()) return;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  qe_Chinese->DrawText(x, y, style, fore, back, wrap, lineHeight, text, dst, true);
}

int32_t NameColour(int16_t goodEvil) {
  if (goodEvil > 350) return 0xFFFF;
  if (goodEvil < -350) return 0x07FF;
  return 0xFFE0;
}

bool Quiet() { return NpcHooks().DrawMode() == 2 && NpcHooks().IsOnEventSideMap(); }

std::string SchoolLabel(uint8_t school) {
  if (school >= 10 && school <= 37) return NpcHooks().SchoolName(school - 10);
  if (school >= 52 && school <= 54) return NpcHooks().SchoolName(school - 24);
  return {};
}

}  // namespace

void Tqe_NPC::DrawInList(int32_t vx, int32_t vy, Tqe_PlainPic& pic) { DrawFigure(vx, vy, pic); }

void Tqe_NPC::DrawFigure(int32_t vx, int32_t vy, Tqe_PlainPic& pic) {
  if (!mainrole) return;
  const int32_t pose = Walking ? 1 : 2, sx = X - vx, sy = Y - vy;
  const int32_t sk = NpcSceneKind();
  if (sk == 0) {
    mainrole->DrawFigureSmall(sx, sy, this, Figure(), pose, Direction, Frame, pic, 0, 0, true, true, 0, 0);
    return;
  }
  if (sk != 1 && sk != 6 && sk != 8) return;
  if (qe_SceneState && qe_SceneState->SmallFigures) {
    mainrole->DrawFigureSmall(sx, sy, this, Figure(), pose, Direction, Frame, pic, 0, 0, true, true, 0, 0);
  } else if (!Quiet()) {
    int32_t figure = Figure();
    if (NpcHooks().EventKind() == 3 && Code >= 60028 && Code <= 60063) figure = 20435;
    else if (NpcHooks().IsInRaceMaps()) figure = DisguiseFigure;
    mainrole->DrawFigure(sx, sy, this, figure, pose, Direction, Frame, pic, 0, 0, true, true, 0, 0);
  }
  if (BattleFlag == 1 && qe_Chinese)
    qe_Chinese->DrawTextToPic(sx - 40, sy - 60, 1, 0xF800, 0, 300, 15, "战役进行中", pic, true);
}

void Tqe_NPC::DrawBubble(int32_t vx, int32_t vy) {
  if (BubbleText.empty()) return;
  NpcText(X + BubbleDx - vx + 20, Y + BubbleDy - vy + 10, 18, 160, 0, 0xFFE0, 0, BubbleText);
}

void Tqe_NPC::DrawShoutAndCount(int32_t vx, int32_t vy) {
  if (!Shout.empty()) NpcText(X - vx - 80, Y - vy - 170, 18, 160, 0, 0xFFE0, 0, Shout);
  if (Code >= 56660 && Code <= 56665) {
    const int32_t count = NpcHooks().TrainingSpotCount(SpotIndex);
    if (count != 0) {
      Shown = 1;
      NpcText(X - vx - 15, Y - vy - 20, 18, 160, 0x07E0, 0x001F, 0, std::to_string(count));
    } else {
      Shown = 0;
    }
  }
}

void Tqe_NPC::DrawNamePlate(int32_t vx, int32_t vy) {
  const int32_t sx = X - vx - 40;
  int32_t sy = Y - vy - 100;
  const bool quiet = Quiet();
  if (!quiet) NpcText(sx, sy, 15, 200, 0, 0x07E0, 0, SchoolLabel(School()));
  sy += 18;
  const int32_t colour = NameColour(GoodEvil());
  if (!quiet) {
    if (NpcHooks().EventKind() == 3 && Code >= 60028 && Code <= 60063) NpcText(sx, sy, 15, 200, 0, colour, 0, "黄金猪");
    else if (NpcHooks().GmDisplayFlag() && NpcHooks().IsSpecialTestMan())
      NpcText(sx + 8 * static_cast<int32_t>(Name.size()), sy, 15, 200, 0, colour, 0, std::to_string(Code));
    NpcText(sx, sy, 15, 200, 0, colour, 0, Name);
  }
  if (Code == 41288) {
    int32_t line = Number == 38 ? 1 : Number == 39 ? 2 : Number == 36 ? 3 : (Number == 13 || Number == 14 || Number == 37) ? 4 : 0;
    if (line >= 1 && line <= 3) {
      static constexpr const char* kTitles[3] = {"冠军", "亚军", "季军"};
      NpcText(sx, sy, 15, 200, 0, colour, 0, kTitles[line - 1]);
      NpcText(sx, sy + 18, 18, 160, 0, 0xFFE0, 0, NpcHooks().ChampionHolder(line));
      sy += 36;
    } else if (line == 4) {
      const TRankingUnion u = NpcHooks().RankingUnion();
      if (!u.OrgText.empty() && !u.Name.empty() && u.Id != 0) {
        NpcText(sx, sy, 50, 300, 0, colour, 0, u.OrgText + "-" + u.Name);
        sy += 36;
      }
    }
  }
  if (qe_MenuHandler) {
    const int32_t mx = qe_MenuHandler->MouseX, my = qe_MenuHandler->MouseY;
    if (mx >= sx && mx < sx + 8 * static_cast<int32_t>(Name.size()) && my >= sy && my < sy + 15)
      qe_MenuHandler->SetHoverObject(this);
  }
  sy += 18;
  if (NpcHooks().GmDisplayFlag() && (Code == 41073 || Code == 41074 || Code == 41231))
    NpcText(sx, sy, 15, 200, 0, colour, 0, "原先编号:" + std::to_string(Number));
  if (Code >= 56660 && Code <= 56665 && !quiet) {
    static constexpr const char* kLabels[6] = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                               "适合实战5千万玩家", "适合实战1亿玩家", "适合实战1亿5千万玩家"};
    NpcText(X - vx - 60, Y - vy - 60, 18, 160, 0, 0xFFE0, 0, kLabels[Code - 56660]);
  }
}
