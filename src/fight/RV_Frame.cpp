// The fight screen's frame: the drawing steps in their fixed order, the ground and top layers, the
// battle-grid marks, and the per-frame action effects and animation counters.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <span>
#include <exception>

#include "fight/RV_BattleScene.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "platform/prefetch.h"
#include "platform/surface_cover.h"

int32_t (*TRV::GroundDrawer)(int32_t, int32_t, TFightPoint*, int32_t) = DrawBattleSceneGround;
void (*TRV::TopElementsDrawer)(int32_t, int32_t) = DrawBattleSceneTop;
void (*TRV::StepTrace)(int) = nullptr;
void (*TRV::ActionSent)(uint8_t, int, int) = nullptr;

void TRV::SendAction(uint8_t kind, int variant, int value) {
  if (!ActiveFight) return;
  SendFightAction(*ActiveFight, kind, variant, value);
  if (ActionSent) ActionSent(kind, variant, value);
}
bool (*TRV::SkillEffectPlayer)(int32_t, int32_t, TFightPoint, TFightPoint) = nullptr;
bool (*TRV::ShownSkillPlayer)(int32_t, int32_t, TFightPoint) = nullptr;

namespace {

struct TFightDrawStep {
  const char* Name;
  void (TRV::*Run)();
};

// The frame's drawing, in this order; later steps draw over earlier ones.
constexpr std::array<TFightDrawStep, 19> kFightDrawSteps = {{
    {"ground", &TRV::DrawFightGround},
    {"side terrain", &TRV::DrawSideTerrain},
    {"grid markers", &TRV::DrawGridMarkers},
    {"cell objects", &TRV::DrawCellObjects},
    {"fallen markers", &TRV::DrawFallenMarkers},
    {"ground items", &TRV::DrawGroundItems},
    {"draw list", &TRV::BuildFightDrawList},
    {"war-mode gates", &TRV::DrawWarModeGates},
    {"cell effects", &TRV::AnimateCellEffects},
    {"scene", &TRV::DrawFightScene},
    {"special cells", &TRV::DrawSpecialCells},
    {"combatant overlays", &TRV::DrawCombatantOverlays},
    {"siege items", &TRV::DrawSiegeItems},
    {"top elements", &TRV::DrawFightTopElements},
    {"sea monster effects", &TRV::DrawSeaMonsterEffects},
    {"pointed cell", &TRV::DrawPointedCell},
    {"fight info", &TRV::DrawFightInfo},
    {"figure effects", &TRV::AnimateFightFigures},
    {"moving picture", &TRV::DrawMovingPicture},
}};

// The flat floor drawn while no scene handler draws the battle scene's ground.
constexpr uint16_t kPlainGround = 0x4A69;


}  // namespace

void TRV::DrawFightFrame() {
  if (!ActiveFight) return;
  for (size_t i = 0; i < kFightDrawSteps.size(); ++i) {
    if (StepTrace) StepTrace(static_cast<int>(i) + 1);
    try {
      (this->*kFightDrawSteps[i].Run)();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("fight frame, ") + kFightDrawSteps[i].Name + ": " + e.what());
    }
  }
}

void TRV::StepHidden() {
  if (!ActiveFight) return;
  // What the hidden frame would have done for the own combatant: its timed effects, then the effects.
  if (ActiveFight->Players[0].InUse && !HideOverlays) RunOwnTimedEffects();
  AnimateFightFigures();
}

void TRV::FightGroundCovers(plat::Rect (&covers)[2]) {
  covers[0] = covers[1] = plat::Rect{};
  if (!ActiveFight || !qe_ScreenPic.Loaded()) return;
  const TRV_Fight& f = *ActiveFight;
  const plat::Rect picture = plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height());
  covers[0] = plat::Intersect(plat::MakeRect(f.MapOriginX, f.MapOriginY, f.MapPixelWidth, f.MapPixelHeight), picture);
  // Only the scene's own ground drawer is known to paint its picture opaque.
  if (GroundDrawer == DrawBattleSceneGround)
    covers[1] = plat::Intersect(
        BattleSceneGroundCover(-(f.MapOriginX + SceneOffsetX), -(f.MapOriginY + SceneOffsetY)), picture);
}

void TRV::ClearAroundFightGround() {
  if (!qe_ScreenPic.Loaded()) return;
  plat::Rect covers[2];
  FightGroundCovers(covers);
  plat::FillUncovered(qe_ScreenPic.DrawingView(), plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height()), 0,
                      covers);
}

void TRV::DrawFightGround() {
  TRV_Fight& f = *ActiveFight;
  const int32_t vx = -(f.MapOriginX + SceneOffsetX), vy = -(f.MapOriginY + SceneOffsetY);
  // The flat ground first: a scene without a ground picture (or no scene) still shows the map's floor. Where
  // the scene's ground picture lies over it, the floor is not painted.
  if (qe_ScreenPic.Loaded()) {
    plat::Rect covers[2];
    FightGroundCovers(covers);
    plat::FillUncovered(qe_ScreenPic.DrawingView(), covers[0], kPlainGround, std::span<const plat::Rect>(&covers[1], 1));
  }
  ObjectCount = 0;
  if (GroundDrawer) {
    const int32_t listed = GroundDrawer(vx, vy, ListedObjects.data(), kDrawListSize - 1);
    ObjectCount = std::clamp<int32_t>(listed, 0, kDrawListSize - 1);
  }
}

void TRV::DrawFightTopElements() {
  const TRV_Fight& f = *ActiveFight;
  if (f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15) return;
  if (CtrlHeld && IsNarrowGmId(f.Players[0].Id)) return;
  if (TopElementsDrawer) TopElementsDrawer(-(f.MapOriginX + SceneOffsetX), -(f.MapOriginY + SceneOffsetY));
}


namespace {

// A block of cells a fight kind (on a map) marks: x and y ranges, the mark column and its label.
struct TMarkRect {
  int16_t XLow, XHigh, YLow, YHigh;
  uint8_t Mark;
  const char* Label;
};
struct TMarkSet {
  uint8_t Kind;
  int32_t Map;  // the own man's map; 0: any
  std::span<const TMarkRect> Rects;
};

constexpr TMarkRect kKind11[] = {{65, 67, 25, 27, 4, nullptr}, {65, 67, 82, 84, 4, nullptr},
                                 {66, 66, 26, 26, 7, "终点"},  {66, 66, 83, 83, 7, "终点"}};
constexpr TMarkRect kKind15[] = {{0, 250, 90, 250, 7, nullptr}, {0, 250, 93, 93, 9, nullptr}};
constexpr TMarkRect k17001[] = {{43, 69, 19, 19, 4, "传送"}, {43, 45, 73, 74, 4, "商店"}};
constexpr TMarkRect k17002[] = {{47, 66, 16, 16, 4, "传送"}, {49, 84, 97, 97, 4, "传送"}};
constexpr TMarkRect k17003[] = {{54, 79, 102, 102, 4, "传送"}};
constexpr TMarkRect k17128[] = {{51, 51, 37, 41, 4, "商店"}, {75, 75, 37, 41, 4, "商店"}, {59, 63, 27, 27, 7, "休息"}};
constexpr TMarkRect k17129[] = {{72, 72, 71, 74, 4, "商店"}, {52, 52, 71, 75, 4, "商店"}, {54, 58, 88, 88, 7, "休息"}};
constexpr TMarkRect k17339[] = {{43, 44, 78, 82, 4, "商店"}, {53, 68, 28, 28, 4, "传送"}};
constexpr TMarkRect k17340[] = {{60, 72, 108, 108, 4, "传送"}};
constexpr TMarkRect k17341[] = {{42, 43, 80, 84, 4, "商店"}, {63, 71, 105, 105, 4, "传送"}};
constexpr TMarkRect k17334[] = {{36, 87, 79, 80, 4, "安全"}, {37, 70, 21, 21, 4, "传送"}, {38, 69, 20, 20, 4, "传送"},
                                {36, 86, 81, 81, 7, "逃跑"}};
constexpr TMarkRect k17335[] = {{37, 70, 21, 21, 4, "传送"}, {38, 69, 20, 20, 4, "传送"}, {36, 86, 81, 81, 4, "传送"},
                                {36, 87, 80, 80, 4, "传送"}};
constexpr TMarkRect k17336[] = {{36, 86, 81, 81, 4, "传送"}, {36, 87, 80, 80, 4, "传送"}, {36, 71, 22, 22, 4, "安全"},
                                {37, 70, 21, 21, 4, "安全"}, {38, 69, 20, 20, 7, "逃跑"}};

constexpr TMarkSet kMarkSets[] = {
    {11, 0, kKind11},      {15, 0, kKind15},      {19, 17001, k17001}, {19, 17002, k17002}, {19, 17003, k17003},
    {19, 17128, k17128},   {19, 17129, k17129},   {19, 17339, k17339}, {19, 17340, k17340}, {19, 17341, k17341},
    {26, 17334, k17334},   {26, 17335, k17335},   {26, 17336, k17336}};

// The blocks a frame marks: chosen once per frame by the fight kind and the own map.
std::span<const TMarkRect> MarkRectsOf(uint8_t kind, int32_t map) {
  for (const TMarkSet& set : kMarkSets)
    if (set.Kind == kind && (set.Map == 0 || set.Map == map)) return set.Rects;
  return {};
}

}  // namespace

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// What one frame's marks depend on besides the cell, worked out once per frame.
struct TMarkFrame {
  uint8_t kind;
  int32_t map;            // the own man's map
  int32_t sceneMap;       // the scene's current map
  bool warSafeScene;      // fight kind 5 on the scenes 9606..9613
  bool moveArea;          // rule of the move area while Ctrl is held
  bool pathMarks;         // path cells marked 9
  bool footprints;        // path footprints shown at all
  bool teleports, teleports25, exits, warTeleports, stageMarks, banners, gates26, supply, kind13, kind14;
};

// The fight kinds whose move area and path marks are not shown.
bool NoMoveArea(uint8_t k) {
  return k == 11 || k == 13 || k == 15 || k == 19 || k == 22 || k == 23 || k == 24 || k == 25 || k == 26 ||
         k == 28 || k == 31;
}
bool NoPathMark(uint8_t k) { return k != 22 && NoMoveArea(k); }

}  // namespace

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The columns of row y a frame visits: First..Last may hold cells on screen (one more on each side than the
// layout's points say), and from RestFrom on the cells are not at the last layout's points and are all visited.
struct TColumnSpan {
  int First, Last, RestFrom;
};

TColumnSpan ColumnsOnScreen(const TRV_Fight& f, int y, int size) {
  const int laid = std::min(f.CellLayoutRows, size + 1);
  if (y >= laid) return {0, size, size + 1};
  // A laid-out cell (y, x) is at (originX + 48x - 48y, originY + 16x + 16y) + the view origin; on screen means
  // -96 <= x' <= 899 and -32 <= y' <= 699.
  const int64_t ox = int64_t{f.CellLayoutOriginX} + f.MapOriginX, oy = int64_t{f.CellLayoutOriginY} + f.MapOriginY;
  int64_t lo = std::max(CeilDiv(-96 - ox, 48) + y, CeilDiv(-32 - oy, 16) - y);
  int64_t hi = std::min(FloorDiv(899 - ox, 48) + y, FloorDiv(699 - oy, 16) - y);
  lo = std::max<int64_t>(lo - 1, 0);
  hi = std::min<int64_t>(hi + 1, laid - 1);
  if (lo > hi) return {0, -1, laid};
  return {static_cast<int>(lo), static_cast<int>(hi), laid};
}

// Clears the on-screen flags of row y's cells in play that lie in 0..size outside the visited columns.
void ClearFlagsOutside(TRV_Fight& f, int y, int size, const TColumnSpan& span) {
  const int rest = std::max(span.Last + 1, span.RestFrom);
  for (int word = 0; word < 4; ++word) {
    uint64_t bits = f.OnScreenBits[y + 1][word];
    while (bits) {
      const int x = word * 64 + std::countr_zero(bits) - 1;
      bits &= bits - 1;
      if (x < 0 || x > size || (x >= span.First && x <= span.Last) || x >= rest) continue;
      if (f.StartZones[y][x].InField) f.SetCellOnScreen(y, x, false);
    }
  }
}

}  // namespace

namespace {
void DrawWarBanners(TRV& rv, int x, int y, int32_t sx, int32_t sy);
void DrawKind14CellMarks(TRV& rv, int x, int y, int32_t sx, int32_t sy, int artFrame, int chipPulse,
                         bool& loadTried);
}  // namespace

void TRV::DrawGridMarkers() {
  TRV_Fight& f = *ActiveFight;
  TMyImage* chip = Element("Chip2");
  Human& own = f.Players[0];
  const int size = std::min<int>(f.GridExtent, kGridMax);
  const bool firearm = own.WeaponCode >= 14902 && own.WeaponCode <= 14910;
  const uint8_t pose = HumanPose(own);
  const uint8_t cmd = f.PendingCommand;
  // A decided fight shows no more reach or move marks.
  const bool decided = f.EndCode != 0;
  const bool targeting = pose == 0 && !own.Down && !decided &&
                         ((cmd >= 2 && cmd <= 6) || cmd == 17 || cmd == 19 || cmd == 20 || cmd == 27);
  const uint8_t kind = f.FightKind;
  auto mark = [&](int column, int32_t x, int32_t y) { chip->DrawCell(0, column, 0, 0, 96, 33, x, y, 1, 0); };
  auto label = [&](const char* text, int32_t x, int32_t y) { FightScreenText(1, x + 30, y + 10, text, 15, 0xFFFF); };
  auto cellOf = [&](const char* name, int column, int32_t x, int32_t y) {
    if (TMyImage* e = Element(name)) e->DrawCell(0, column, 0, 0, 96, 33, x, y, 1, 0);
  };
  const std::span<const TMarkRect> rects = MarkRectsOf(kind, FightRoleAccess::OwnMapNumber());
  // Map 17340's upper teleport row shows only while the target slots 6 and 7 are both free.
  static constexpr TMarkRect kGate17340{54, 62, 33, 33, 4, "传送"};
  const bool gate17340 = kind == 19 && FightRoleAccess::OwnMapNumber() == 17340 && TargetSlots[6] == -1 &&
                         TargetSlots[7] == -1;
  TMarkFrame m{};
  m.kind = kind;
  m.map = FightRoleAccess::OwnMapNumber();
  m.sceneMap = qe_FightFigureHooks.SceneMapNumber ? qe_FightFigureHooks.SceneMapNumber() : m.map;
  m.warSafeScene = kind == 5 && InRange(f.SceneId, 9606, 9613);
  m.moveArea = CtrlHeld && !NoMoveArea(kind);
  m.pathMarks = !NoPathMark(kind);
  m.footprints = m.warSafeScene || !IsRealTimeBattle() ||
                 (own.InUse && !(kind == 19 && qe_FightFigureHooks.HideWarFootprints && qe_FightFigureHooks.HideWarFootprints()));
  m.teleports = kind == 23 || kind == 24 || kind == 31;
  m.stageMarks = m.teleports && qe_FightFigureHooks.StageMarkCell;
  m.teleports25 = kind == 25;
  m.exits = kind == 28 || kind == 29;
  m.warTeleports = kind == 19 && (m.map == 17128 || m.map == 17129 || InRange(m.map, 17164, 17172));
  m.banners = kind == 19;
  m.gates26 = kind == 26 && InRange(m.map, 17334, 17336);
  m.supply = m.sceneMap == 1750 || m.sceneMap == 1751;
  m.kind13 = kind == 13;
  m.kind14 = kind == 14;
  const bool coordinates = GmAccounts.CoordinateTestId != 0 && own.Id == GmAccounts.CoordinateTestId;
  const TMyImage* art1 = Element("nBArt1");
  const int artFrame = art1 ? art1->Frame : 0;
  const int chipPulse = (chip ? chip->Frame % 3 : 0) + 1;
  const bool flagLists = m.gates26;
  bool loadTried = false;
  auto inFlagList = [](const uint8_t (&cells)[9][2], int x, int y) {
    for (int k = 1; k <= 8; ++k)
      if (cells[k][0] != 0 && cells[k][1] != 0 && cells[k][0] == x && cells[k][1] == y) return true;
    return false;
  };
  auto visit = [&](int y, int x) {
    const StartZoneCell& zone = f.StartZones[y][x];
    if (!zone.InField) return;
    BattleCell& c = f.Cell(y, x);
    const int32_t sx = c.BaseX + f.MapOriginX;
    const int32_t sy = c.BaseY + f.MapOriginY;
    const bool onScreen = sx >= -96 && sx <= 899 && sy >= -32 && sy <= 699;
    f.SetCellOnScreen(y, x, onScreen);
    if (!onScreen) return;
    if (!firearm) own.FirearmReady = 0;
    if (!chip) return;
    const bool open = zone.EscapePoint == 1;  // the ground byte: open floor
    const bool warSafe = m.warSafeScene && IsInSafeZone(f, y);
    if (CtrlHeld) chip->DrawCell(0, 4, 0, 49, 96, 33, sx, sy, 1, 0);
    bool t = false;
    if (targeting && c.AttackMark && !own.FirearmReady) {
      mark(7, sx - 1, sy);
      t = true;
      if (own.Code == FightRoleAccess::OwnManId() && own.PendingItemCode != 0 && qe_FightFigureHooks.DrawGroundItem)
        qe_FightFigureHooks.DrawGroundItem(own.PendingItemCode, sx + 29, sy);
    }
    if (pose == 0 && !t && !own.Down && !decided && !own.FirearmReady && (c.MoveMark || c.AttackMark) &&
        !f.ContinuousAction && !warSafe)
      mark(4, sx, sy);
    for (const TMarkRect& b : rects) {
      if (x < b.XLow || x > b.XHigh || y < b.YLow || y > b.YHigh) continue;
      mark(b.Mark, sx - 1, sy);
      if (b.Label) label(b.Label, sx, sy);
    }
    if ((m.teleports && IsTeleportCell(f, y, x)) || (m.teleports25 && IsTeleportCellOfKind25(f, y, x))) {
      mark(4, sx - 1, sy);
      label("传送", sx, sy);
    }
    if (m.exits) {
      if (IsSceneEscapeCell(f, y, x, kind, 1)) {
        mark(4, sx - 1, sy);
        label("传送", sx, sy);
      } else if (IsSceneEscapeCell(f, y, x, kind, 2)) {
        mark(7, sx - 1, sy);
        label("逃跑", sx, sy);
      }
    }
    if (gate17340 && x >= kGate17340.XLow && x <= kGate17340.XHigh && y == kGate17340.YLow) {
      mark(4, sx - 1, sy);
      label(kGate17340.Label, sx, sy);
    }
    if (m.warTeleports && IsWarTeleportCell(f, y, x)) {
      mark(4, sx - 1, sy);
      label("传送", sx, sy);
    }
    if (m.banners) DrawWarBanners(*this, x, y, sx, sy);
    if (m.gates26) {
      if (InRange(x, 47, 70) && InRange(y, 36, 64)) cellOf("nBArt6", 3, sx, sy);
      if (InRange(x, 56, 61) && (InRange(y, 36, 39) || InRange(y, 61, 64))) cellOf("nBArt5", Frame300, sx, sy);
      if (flagLists && inFlagList(f.FlagCellsA, x, y)) cellOf("nBArt4", Frame300, sx, sy);
      if (flagLists && inFlagList(f.FlagCellsB, x, y)) cellOf("nBArt3", Frame300, sx, sy);
    }
    if (m.stageMarks && qe_FightFigureHooks.StageMarkCell(f.SceneId, y, x)) mark(9, sx - 1, sy);
    if (m.moveArea && open && c.PathCost < own.MoveRange) mark(9, sx, sy);
    if (c.PathMark && !t && !own.Down) {
      if (m.pathMarks && open) mark(9, sx, sy);
      if (m.footprints && !warSafe) cellOf("Chip2g", 0, sx, sy + 1);
    }
    if (c.EffectMark) mark(chipPulse, sx, sy);
    if (open && own.CellX == x && own.CellY == y && pose == 0 && kind != 13) mark(9, sx, sy);
    if (coordinates) {
      TFightLine text;
      text << int64_t{y} << "," << int64_t{x};
      FightScreenText(1, sx + 20, sy + 10, text.View(), 15, 0xFFFF);
    }
    if (m.kind13) {
      const bool fixed = !InRange(f.SceneId, 9601, 9605)
                             ? (x == 20 && y == 26) || (x == 32 && y == 27)
                             : InRange(x, 61, 70) && ((own.Side == 1 && y == 85) || (own.Side == 2 && y == 27));
      if (fixed) mark(9, sx, sy);
    }
    if (m.supply && ((x == 67 && y == 38) || (x == 54 && y == 70) || (x == 113 && y == 117))) {
      mark(7, sx - 1, sy);
      FightScreenText(1, sx + 20, sy + 10, "补给点", 15, 0xFFFF);
    }
    for (int slot = 4; slot >= 1; --slot) {
      const int32_t count = c.FormationMarkCount[slot - 1];
      if (count > 1) {
        cellOf("nBArt5", artFrame, sx, sy);
        break;
      }
      if (count == 1) {
        static constexpr const char* kTeamFlags[5] = {"", "nBArt1", "nBArt2", "nBArt3", "nBArt4"};
        cellOf(kTeamFlags[slot], artFrame, sx, sy);
      }
    }
    if (m.kind14) DrawKind14CellMarks(*this, x, y, sx, sy, artFrame, chipPulse, loadTried);
  };
  // Every cell in play gets its on-screen flag and, on screen, its marks, row by row. Only the columns that can
  // be on screen are visited; the flags of the other cells in play that were on screen are cleared.
  // The cells of a row lie 640 bytes apart in a table too large for the caches: the two lines a visit reads of
  // each (the marks, the screen point and the rest) are asked for at once, before the row is visited.
  const auto prefetchRow = [&f](int y, int first, int last) {
    if (last - first > 64) return;  // a row not laid out: visited whole, mostly off screen
    for (int x = first; x <= last; ++x) {
      if (!f.StartZones[y][x].InField) continue;
      const BattleCell& c = f.Cells[y + 1][x + 1];
      plat::AskForLine(&c.PathCost);
      plat::AskForLine(&c.PixelX);
    }
  };
  for (int y = 0; y <= size; ++y) {
    const TColumnSpan span = ColumnsOnScreen(f, y, size);
    ClearFlagsOutside(f, y, size, span);
    prefetchRow(y, span.First, span.Last);
    for (int x = span.First; x <= span.Last; ++x) visit(y, x);
    for (int x = std::max(span.Last + 1, span.RestFrom); x <= size; ++x) visit(y, x);
  }
}

namespace {

void DrawWarBanners(TRV& rv, int x, int y, int32_t sx, int32_t sy) {
  TRV_Fight& f = *ActiveFight;
  // Records 1 and 3 (standards 60267 and 60270) light every cell within their radius and stand on their cell.
  struct Standard {
    int record;
    int32_t code;
    int counter;  // of WarFrames
    int32_t figure;
  };
  static constexpr Standard kStandards[2] = {{1, 60267, 1, 41132}, {3, 60270, 5, 41182}};
  for (const Standard& s : kStandards) {
    const auto& v = rv.Markers[static_cast<size_t>(s.record - 1)].Values;
    if (v[0] != s.code || v[3] <= 0 || v[4] <= 0) continue;
    const int32_t r = v[5];
    if (std::abs(x - v[3]) > r || std::abs(y - v[4]) > r) continue;
    const int32_t n = rv.WarFrames[static_cast<size_t>(s.counter)];
    int picture = -1, column = 0;
    if (InRange(n, 0, 11)) picture = 5, column = n;
    else if (InRange(n, 12, 21)) picture = 6, column = n - 12;
    else if (InRange(n, 22, 41)) picture = 7, column = n - 22;
    const Tqe_Mem8bit* pic = picture > 0 ? rv.WarSmallPictures[static_cast<size_t>(picture)].get() : nullptr;
    if (pic && pic->Pixels() && qe_ScreenPic.Loaded())
      qe_ScreenPic.DrawPartFrom(sx - 50, sy - 380, *pic, plat::Rect{194 * column, 0, 194 * column + 194, 410}, true);
    if (x == v[3] && y == v[4] && TRV::FigureDrawer) TRV::FigureDrawer(1, sx + 46, sy + 10, s.figure, 1, 5, 1, 0, f.Players[0]);
  }
  struct Banner {
    int record;
    int32_t code, figure, dx;
  };
  static constexpr Banner kBanners[3] = {{2, 60269, 41057, 46}, {5, 60269, 41057, 46}, {4, 60271, 44070, 56}};
  for (const Banner& b : kBanners) {
    const auto& v = rv.Markers[static_cast<size_t>(b.record - 1)].Values;
    if (v[0] == b.code && x == v[3] && y == v[4] && TRV::FigureDrawer)
      TRV::FigureDrawer(1, sx + b.dx, sy + 10, b.figure, 1, 5, 1, 0, f.Players[0]);
  }
}

void DrawKind14CellMarks(TRV& rv, int x, int y, int32_t sx, int32_t sy, int artFrame, int chipPulse,
                         bool& loadTried) {
  TRV_Fight& f = *ActiveFight;
  auto cellOf = [&](const char* name, int column) {
    if (TMyImage* e = rv.Element(name)) e->DrawCell(0, column, 0, 0, 96, 33, sx, sy, 1, 0);
  };
  uint8_t style = 0;
  if (qe_FightFigureHooks.ControlFormMarkedCell && qe_FightFigureHooks.ControlFormMarkedCell(y, x, style)) {
    if (style < 2) cellOf("nBArt1", artFrame);
    else if (style == 2) cellOf("nBArt5", artFrame);
  }
  if (f.SceneId == 1736603) {
    const int k = FindFightCellMark(f, 1, x, y);
    if (k >= 0 && (f.CellMarks1[k].InUse & 0xFF) != 0) {
      cellOf("nBArt5", chipPulse);
      // The war-mode pictures load on the first marked cell; a missing archive is tried once a frame.
      if (!rv.WarSmallPictures[5] && !loadTried) {
        loadTried = true;
        rv.LoadWarModePictures();
      }
    }
  } else if (f.SceneId == 1739700) {
    const int k = FindFightCellMark(f, 2, x, y);
    if (k >= 0 && f.CellMarks2[k].InUse != 0 && InRange(f.CellMarks2[k].Value, 1, 6)) {
      static constexpr const char* kArts[7] = {"", "nBArt1", "nBArt2", "nBArt3", "nBArt4", "nBArt5", "nBArt6"};
      cellOf(kArts[f.CellMarks2[k].Value], chipPulse);
    }
  }
}

}  // namespace

void TRV::AnimateFightFigures() {
  TRV_Fight& f = *ActiveFight;
  for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
    Human& h = f.Players[i];
    if (!h.InUse) continue;
    try {
      // The action effect; a new action step starts its animation from the beginning.
      if (h.ActionStep == 2) {
        const BattleCell& t = f.Cell(std::min<int>(h.TargetCellY, kGridMax), std::min<int>(h.TargetCellX, kGridMax));
        PlayFigureEffect(1, i, {h.PixelOffsetX + f.MapOriginX + 120, h.PixelOffsetY + f.MapOriginY + 50},
                         {t.PixelX + 45, t.PixelY - 50});
        if (h.ActionStep != 2) h.FrameTime = 0;
      }
      // The cooperation skill over the player: its effect at the player's cell, its name above the figure.
      // Name and place come from the player's own record: the merged copy is rebuilt only by the next timed
      // step, so a skill announced since then would show no name, at the figure's former place.
      if (h.CooperationSkill != 0) {
        const BattleCell& c = f.Cell(std::min<int>(h.CellY, kGridMax), std::min<int>(h.CellX, kGridMax));
        const std::string_view name = h.CooperationSkillName.View();
        FightScreenText(1, h.PixelOffsetX + f.MapOriginX - 4 * static_cast<int32_t>(name.size()) + 130,
                        h.PixelOffsetY + f.MapOriginY + 10, name, 15, FightCycleColour());
        const bool ended =
            ShownSkillPlayer ? ShownSkillPlayer(h.CooperationSkill, i, {c.PixelX + 45, c.PixelY - 50}) : true;
        if (ended) {
          h.CooperationSkill = 0;
          h.CooperationSkillName.Set({});
        }
      }
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("fight effect: ") + e.what());
    }
  }
  for (int i = 0; i < f.NpcCount && i < 250; ++i) {
    Human& h = f.Npcs[i];
    if (!h.InUse || h.ActionStep != 2) continue;
    const BattleCell& t = f.Cell(std::min<int>(h.TargetCellY, kGridMax), std::min<int>(h.TargetCellX, kGridMax));
    PlayFigureEffect(2, i, {h.PixelOffsetX + f.MapOriginX + 120, h.PixelOffsetY + f.MapOriginY + 50},
                     {t.PixelX + 45, t.PixelY - 50});
  }
  if (!(f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15))
    for (int i = 0; i <= 1500; ++i) {
      const GroundItem& g = f.GroundItems[i];
      if (!g.InUse || g.State == 2 || !g.Mark1) continue;
      static constexpr uint16_t kCodes[] = {45006, 45007, 45023, 45024, 45025, 45026, 45027};
      if (std::find(std::begin(kCodes), std::end(kCodes), g.ObjectCode) == std::end(kCodes)) continue;
      const BattleCell& c = f.Cell(std::min<int>(g.Row, kGridMax), std::min<int>(g.Col, kGridMax));
      const BattleCell& t = f.Cell(std::min<int>(g.Mark2, kGridMax), std::min<int>(g.Mark3, kGridMax));
      const int kind = g.ObjectCode == 45025 ? 6 : g.ObjectCode == 45026 ? 7 : g.ObjectCode == 45027 ? 8 : 5;
      PlayFigureEffect(kind, i, {c.PixelX + 48, c.PixelY + 16 - (g.Rows * 32 - 64)}, {t.PixelX + 45, t.PixelY - 50});
    }
  AdvanceAnimationCounters(CurrentTimeMs);
}

void TRV::AdvanceAnimationCounters(uint32_t now) {
  TRV_Fight& f = *ActiveFight;
  if (now - Timer300 > 300) {
    Frame300 = Frame300 >= 5 ? 0 : Frame300 + 1;
    Timer300 = now;
  }
  auto cycle = [](TMyImage* e, int last) {
    if (e) e->Frame = e->Frame >= last ? 0 : e->Frame + 1;
  };
  if (now - Timer80 > 80) {
    Frame80 = Frame80 >= 10 ? 0 : Frame80 + 1;
    Frame80Long = Frame80Long >= 28 ? 0 : Frame80Long + 1;
    cycle(Element("Status9"), 11);
    cycle(Element("nBArt1"), 5);
    cycle(Element("Twelve1"), 7);
    Human& own = f.Players[0];
    if (TMyImage* e = Element("Twelve13"); e && own.SectCharging && e->Frame < 5) ++e->Frame;
    if (SnakeShown) ++SnakeCounter;
    if (f.FightKind == 19) {
      auto& w = WarFrames;
      w[0] = w[0] >= 5 ? 0 : w[0] + 1;
      w[1] = w[1] >= 41 ? 0 : w[1] + 1;
      for (int k : {2, 3})
        if (w[k] > 0) w[k] = w[k] >= 19 ? 0 : w[k] + 1;
      w[5] = w[5] >= 41 ? 0 : w[5] + 1;
      if (w[6] > 0) w[6] = w[6] >= 19 ? 1 : w[6] + 1;
    }
    if (f.FightKind == 21 && Twelve9Frame > 0) Twelve9Frame = Twelve9Frame >= 39 ? 0 : Twelve9Frame + 1;
    Timer80 = now;
    if (now - EffectTime > 3000) ScreenEffectShown = 0;
    if (WarAlertFlag && now - WarAlertTime > 20000) {
      WarAlertFlag = 0;
      WarFrames[6] = 0;
    }
  }
  if (now - Timer200 >= 201) {
    if (SnakeShown) {
      SnakeFrame = SnakeFrame >= 3 ? 0 : SnakeFrame + 1;
      ++SnakeCounter;
    }
    if (f.FightKind == 19) WarFrames[4] = WarFrames[4] >= 23 ? 0 : WarFrames[4] + 1;
    if (f.FightKind == 14 && f.SceneId == 1713200) Banner13Frame = Banner13Frame >= 12 ? 5 : Banner13Frame + 1;
    if (f.FightKind == 14 && f.SceneId == 1713300) Banner13bFrame = Banner13bFrame >= 5 ? 0 : Banner13bFrame + 1;
    Timer200 = now;
  }
}

void TRV::PlayFigureEffect(int kind, int32_t index, TFightPoint figure, TFightPoint target) {
  TRV_Fight& f = *ActiveFight;
  if (kind == 1 || kind == 2) {
    if (index < 0 || index >= 250) return;
    Human& h = kind == 1 ? f.Players[index] : f.Npcs[index];
    if (kind == 1 && TestKongFuId > 0) h.ActionId = TestKongFuId;
    const int32_t effect = h.ActionId;
    const int32_t owner = kind == 1 ? index : 1000 + index;
    if (kind == 1 && SkipNextOwnEffect == 1 && h.Id == FightRoleAccess::OwnManId()) {
      SkipNextOwnEffect = 0;
      ++h.ActionStep;
      h.ActionState = 0;
      return;
    }
    bool ended = SkillEffectPlayer ? SkillEffectPlayer(effect, owner, figure, target) : true;
    if (!ended) return;
    if (kind == 1) {
      LastEffectTime = plat::OleNow();
      LastEffectSkill = h.ActionId;
    }
    ++h.ActionStep;
    if (kind == 1) {
      if (index != 0) return;
      const bool camp = f.FightKind == 11 || f.FightKind == 15 ||
                        (f.FightKind == 12 && f.SceneId >= 9601 && f.SceneId <= 9603);
      if (!camp) {
        SendAction(216, 0, 0);
      } else {
        SendAction(242, 0, 0);
        if (f.FightKind == 11 || f.FightKind == 15) RoundFlag = 1;
      }
      if (f.FightKind == 5) SendAction(242, 0, 0);
      if (f.FightKind == 8) SendAction(246, 0, 0);
      return;
    }
    if (!ThinkerFlag && !(h.Code == 38179 && h.OwnerId == f.Players[0].Id)) return;
    const int32_t code = h.Code;
    const bool structure = (code >= 41391 && code <= 41399) || (code >= 44003 && code <= 44007) ||
                           (code >= 44009 && code <= 44999);
    if (!structure) SendAction(216, 1, index);
    if (f.FightKind == 8) {
      SendAction(246, 1, index);
    } else if (f.FightKind == 5) {
      if ((code >= 44003 && code <= 44999 && code != 44008) || (code >= 41391 && code <= 41399))
        SendAction(244, 4, index);
      else
        SendAction(242, 1, index);
    }
    return;
  }
  if (index < 0 || index > 1500) return;
  GroundItem& g = f.GroundItems[index];
  const int32_t effect = kind == 7 ? 407301 : kind == 8 ? 407201 : 801401;
  const bool ended = SkillEffectPlayer ? SkillEffectPlayer(effect, 2000 + index, figure, target) : true;
  if (!ended) return;
  if (g.Mark1 && ThinkerFlag) SendAction(241, 5, index);
  g.Mark1 = 0;
}

// The moving picture of battle 645600 belongs to the scene's flash pictures.
void TRV::DrawMovingPicture() {}
