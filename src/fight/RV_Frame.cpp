// The fight screen's frame: the drawing steps in their fixed order, the ground and top layers, the
// battle-grid marks, and the per-frame action effects and animation counters.
#include <algorithm>
#include <array>
#include <span>
#include <exception>

#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Rules.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"

int32_t (*TRV::GroundDrawer)(int32_t, int32_t, TFightPoint*, int32_t) = nullptr;
void (*TRV::TopElementsDrawer)(int32_t, int32_t) = nullptr;
void (*TRV::StepTrace)(int) = nullptr;
void (*TRV::ActionSent)(uint8_t, int, int) = nullptr;

void TRV::SendAction(uint8_t kind, int variant, int value) {
  if (!ActiveFight) return;
  SendFightAction(*ActiveFight, kind, variant, value);
  if (ActionSent) ActionSent(kind, variant, value);
}
bool (*TRV::SkillEffectPlayer)(int32_t, int32_t, TFightPoint, TFightPoint) = nullptr;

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

void TRV::DrawFightGround() {
  TRV_Fight& f = *ActiveFight;
  const int32_t vx = -(f.MapOriginX + SceneOffsetX), vy = -(f.MapOriginY + SceneOffsetY);
  if (GroundDrawer) {
    ObjectCount = std::clamp<int32_t>(GroundDrawer(vx, vy, ListedObjects.data(), kDrawListSize - 1), 0,
                                      kDrawListSize - 1);
    return;
  }
  ObjectCount = 0;
  if (!qe_ScreenPic.Loaded()) return;
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(f.MapOriginX, f.MapOriginY, f.MapPixelWidth, f.MapPixelHeight),
                 kPlainGround);
}

void TRV::DrawFightTopElements() {
  const TRV_Fight& f = *ActiveFight;
  if (f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15) return;
  if (CtrlHeld && IsNarrowGmId(f.Players[0].Id)) return;
  if (TopElementsDrawer) TopElementsDrawer(-(f.MapOriginX + SceneOffsetX), -(f.MapOriginY + SceneOffsetY));
}

// Camp-battle structures are drawn by the headquarters renderer, which the fight reaches once it exists.
void TRV::DrawSiegeItems() {}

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

void TRV::DrawGridMarkers() {
  TRV_Fight& f = *ActiveFight;
  TMyImage* chip = Element("Chip2");
  Human& own = f.Players[0];
  const int size = std::min<int>(f.GridExtent, kGridMax);
  const bool firearm = own.WeaponCode >= 14902 && own.WeaponCode <= 14910;
  const uint8_t pose = HumanPose(own);
  const uint8_t cmd = f.PendingCommand;
  const bool targeting = pose == 0 && !own.Down &&
                         ((cmd >= 2 && cmd <= 6) || cmd == 17 || cmd == 19 || cmd == 20 || cmd == 27);
  const uint8_t kind = f.FightKind;
  auto mark = [&](int column, int32_t x, int32_t y) { chip->DrawCell(0, column, 0, 0, 96, 33, x, y, 1, 0); };
  auto label = [&](const char* text, int32_t x, int32_t y) { DrawFightText(1, x + 30, y + 10, text, 15, 0xFFFF); };
  const std::span<const TMarkRect> rects = MarkRectsOf(kind, FightRoleAccess::OwnMapNumber());
  // Map 17340's upper teleport row shows only while the target slots 6 and 7 are both free.
  static constexpr TMarkRect kGate17340{54, 62, 33, 33, 4, "传送"};
  const bool gate17340 = kind == 19 && FightRoleAccess::OwnMapNumber() == 17340 && TargetSlots[6] == -1 &&
                         TargetSlots[7] == -1;
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x <= size; ++x) {
      const StartZoneCell& zone = f.StartZones[y][x];
      if (!zone.InField) continue;
      BattleCell& c = f.Cell(y, x);
      const int32_t sx = c.PixelX + f.MapOriginX;
      const int32_t sy = c.PixelY + f.MapOriginY;
      c.OnScreen = sx >= -96 && sx <= 899 && sy >= -32 && sy <= 699;
      if (!c.OnScreen) continue;
      if (!firearm) own.FirearmReady = 0;
      if (!chip) continue;
      if (CtrlHeld) chip->DrawCell(0, 4, 0, 49, 96, 33, sx, sy, 1, 0);
      bool t = false;
      if (targeting && c.AttackMark && !own.FirearmReady) {
        mark(7, sx - 1, sy);
        t = true;
      }
      if (pose == 0 && !t && !own.Down && !own.FirearmReady && (c.MoveMark || c.AttackMark) && !f.ContinuousAction)
        mark(4, sx, sy);
      for (const TMarkRect& b : rects) {
        if (x < b.XLow || x > b.XHigh || y < b.YLow || y > b.YHigh) continue;
        mark(b.Mark, sx - 1, sy);
        if (b.Label) label(b.Label, sx, sy);
      }
      if (gate17340 && x >= kGate17340.XLow && x <= kGate17340.XHigh && y == kGate17340.YLow) {
        mark(4, sx - 1, sy);
        label(kGate17340.Label, sx, sy);
      }
      if (zone.EscapePoint == 1 && own.CellX == x && own.CellY == y && pose == 0 && kind != 13) mark(9, sx, sy);
    }
}

void TRV::AnimateFightFigures() {
  TRV_Fight& f = *ActiveFight;
  for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
    Human& h = f.Players[i];
    if (!h.InUse || h.ActionStep != 2) continue;
    try {
      const BattleCell& t = f.Cell(std::min<int>(h.TargetCellY, kGridMax), std::min<int>(h.TargetCellX, kGridMax));
      PlayFigureEffect(1, i, {h.PixelOffsetX + f.MapOriginX + 120, h.PixelOffsetY + f.MapOriginY + 50},
                       {t.PixelX + 45, t.PixelY - 50});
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
