// The depth-ordered battle: the draw list of scene objects and combatants, its stable depth sort, and the
// drawing of one combatant (figure and the effects that belong to it) or one scene object.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

#include "martial/SOV_PureShow.h"
#include "fight/RV_Bounds.h"
#include "fight/RV_BattleScene.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Time.h"
#include "net/qe_comm.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"

namespace {

void DrawWithFigureStore(int kind, int32_t x, int32_t y, int32_t figure, int32_t action, int32_t direction,
                         int32_t frame, int32_t tint, const Human& h) {
  if (!mainrole || !qe_ScreenPic.Loaded()) return;
  // The switches of the figure call being drawn; a bare call draws the body with its shadow.
  static const TFigureCall kPlain;
  const TFigureCall& c = qe_FightFigureCall ? *qe_FightFigureCall : kPlain;
  if (kind == 0) {
    // The worn looks belong to the body: a shadow-only call draws neither.
    int16_t worn[3] = {c.Look[0], c.Look[1], c.Look[2]};
    mainrole->DrawMan(x, y, &h, figure, action, direction, frame, worn, qe_ScreenPic, tint, !c.Body, c.Shadow,
                      c.Body, c.ThirdFlag, c.ShadowKind, c.ShadowLift);
  } else if (kind == 2) {
    mainrole->DrawFigureSmall(x, y, &h, figure, action, direction, frame, qe_ScreenPic, tint, 0, c.Body, c.Shadow,
                              c.ShadowKind, c.ShadowLift);
  } else {
    mainrole->DrawFigure(x, y, &h, figure, action, direction, frame, qe_ScreenPic, tint, 0, c.Body, c.Shadow,
                         c.ShadowKind, c.ShadowLift);
  }
}

bool IsCampBattle(const TRV_Fight& f) {
  return f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15;
}
bool IsScene9601(int32_t scene) { return scene >= 9601 && scene <= 9603; }

// Kind set S: the fight kinds whose objects come from the scene list.
bool ObjectsFromSceneList(uint8_t k) {
  return k == 1 || k == 3 || k == 6 || k == 7 || k == 8 || k == 10 || k == 12 || k == 13 || k == 14 ||
         (k >= 17 && k <= 27) || k == 29 || k == 31 || k == 32;
}

}  // namespace

void (*TRV::FigureDrawer)(int, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          const Human&) = DrawWithFigureStore;
// The placed headquarters objects of the camp battles: their count and positions (absent: none).
int32_t (*TRV::PlacedObjects)(TFightPoint* points, int32_t capacity) = nullptr;
void (*TRV::SceneElementDrawer)(int32_t viewX, int32_t viewY, int32_t transform, int32_t state,
                                int32_t listIndex) = DrawBattleSceneElement;

void TRV::BuildFightDrawList() {
  TRV_Fight& f = *ActiveFight;
  const int combatants = std::min<int>(f.ScanCount, 500);
  const int roomForObjects = kDrawListSize - 1 - combatants;
  const bool camp = IsCampBattle(f) || IsScene9601(f.SceneId);
  if (camp) {
    ObjectCount = PlacedObjects ? PlacedObjects(ListedObjects.data(), std::min(roomForObjects, 2500)) : 0;
    if (f.FightKind == 13 && f.SceneId == 136) ObjectCount = 0;
  }
  ObjectCount = std::clamp(ObjectCount, 0, roomForObjects);
  for (int i = 0; i <= combatants + ObjectCount; ++i) DrawList[i] = {0, 0, -1};
  const int size = std::min<int>(f.GridExtent, kGridMax);
  if (f.FightKind == 4 || f.FightKind == 9) {
    ObjectCount = 0;
    for (int r = 0; r <= size; ++r)
      for (int c = 0; c <= size; ++c) {
        const BattleCell& cell = f.Cell(r, c);
        if (!f.StartZones[r][c].InField || !cell.OnScreen || cell.ObjectKind != 2) continue;
        if (ObjectCount >= roomForObjects) break;
        const int n = ObjectCount++;
        ObjectPlaces[n] = {cell.BaseX + f.MapOriginX, cell.BaseY + f.MapOriginY, cell.ObjectValue, cell.ObjectKind, 0};
        DrawList[n] = {ObjectPlaces[n].X, ObjectPlaces[n].Y + 16, 1000 + n};
      }
  } else if (ObjectsFromSceneList(f.FightKind) && !IsScene9601(f.SceneId)) {
    for (int n = 0; n < ObjectCount; ++n)
      DrawList[n] = {ListedObjects[n].X + f.MapOriginX, ListedObjects[n].Y + f.MapOriginY + SceneOffsetY, 1000 + n};
    if (f.FightKind == 14 && (f.SceneId == 1736603 || f.SceneId == 1739700 || f.SceneId == 1739900)) {
      ObjectCount = 0;
      for (int r = 0; r <= size; ++r)
        for (int c = 0; c <= size; ++c) {
          const BattleCell& cell = f.Cell(r, c);
          if (!f.StartZones[r][c].InField || !cell.OnScreen || FindFightCellMark(f, 1, c, r) < 0) continue;
          if (ObjectCount >= roomForObjects) break;
          const int n = ObjectCount++;
          ObjectPlaces[n] = {cell.BaseX + f.MapOriginX, cell.BaseY + f.MapOriginY, static_cast<uint8_t>(c),
                             static_cast<uint8_t>(r), 0};
          DrawList[n] = {ObjectPlaces[n].X, ObjectPlaces[n].Y + 24, 1000 + n};
        }
    }
  } else if (camp) {
    for (int n = 0; n < ObjectCount; ++n)
      DrawList[n] = {ListedObjects[n].X + f.MapOriginX, ListedObjects[n].Y + f.MapOriginY, 1000 + n};
  } else {
    ObjectCount = 0;
  }
  const int lift = f.FightKind == 4 || f.FightKind == 9 ? 100 : camp ? 90 : 143;
  for (int i = 0; i < combatants; ++i) {
    const Human& h = f.MergedCombatants[i];
    DrawList[ObjectCount + i] = {h.PixelOffsetX + f.MapOriginX, h.PixelOffsetY + f.MapOriginY + lift, i};
  }
  DrawList[ObjectCount + combatants] = {0, 0, -1};
}

void TRV::SortFightDrawList(int n) {
  // Ascending by key; equal keys keep their list order (objects first, combatants in merged order), as the
  // n-pass exchange sort gives. A bottom-up merge sort into the kept scratch array: nothing is allocated.
  const int count = std::clamp(n + 1, 0, static_cast<int>(kDrawListSize));
  std::iota(DrawOrder.begin(), DrawOrder.begin() + count, uint16_t{0});
  uint16_t* from = DrawOrder.data();
  uint16_t* to = SortScratch.data();
  for (int width = 1; width < count; width *= 2) {
    for (int lo = 0; lo < count; lo += 2 * width) {
      const int mid = std::min(lo + width, count), hi = std::min(lo + 2 * width, count);
      int a = lo, b = mid, k = lo;
      while (a < mid && b < hi) to[k++] = DrawList[from[b]].Key < DrawList[from[a]].Key ? from[b++] : from[a++];
      while (a < mid) to[k++] = from[a++];
      while (b < hi) to[k++] = from[b++];
    }
    std::swap(from, to);
  }
  if (from != DrawOrder.data()) std::copy(from, from + count, DrawOrder.begin());
}

void TRV::DrawFightScene() {
  TRV_Fight& f = *ActiveFight;
  const int combatants = std::min<int>(f.ScanCount, 500);
  const int n = std::min(combatants + ObjectCount, kDrawListSize - 1);
  SortFightDrawList(n);
  const uint32_t t = CurrentTimeMs % 3;
  const bool markScene = f.FightKind == 14 && (f.SceneId == 1736603 || f.SceneId == 1739700 || f.SceneId == 1739900);
  // The figure draws test the fight's pointer against the pixels they draw (each tagged with its combatant),
  // so the front-most figure under the pointer is known once the scene is drawn; the hover target and the
  // probe point of the windows are left as they were.
  const void* hoverBefore = qe_HoverTarget;
  const int32_t probeX = HoverProbeX, probeY = HoverProbeY;
  HoverProbeX = f.MouseX;
  HoverProbeY = f.MouseY;
  ClearHoverTarget();
  for (int i = 0; i < combatants; ++i) f.MergedCombatants[i].DrawnTopKnown = 0;
  for (int k = 0; k <= n; ++k) {
    const int index = DrawOrder[k];
    const FightDrawEntry& e = DrawList[index];
    if (e.Id < 0) continue;
    if (markScene && index < ObjectCount) {
      DrawCellMarkAnimation(ObjectPlaces[index], t);
      continue;
    }
    if (e.Id < 1000) DrawCombatant(index);
    else DrawSceneObject(index);
  }
  const auto* hit = static_cast<const Human*>(qe_HoverTarget);
  const std::less<const Human*> before;
  const bool onFigure = hit && !before(hit, f.MergedCombatants) && before(hit, f.MergedCombatants + 500);
  f.FigureUnderPointer = static_cast<int16_t>(onFigure ? hit - f.MergedCombatants + 1 : 0);
  f.FigureProbeX = f.MouseX;
  f.FigureProbeY = f.MouseY;
  SetHoverTarget(hoverBefore);
  HoverProbeX = probeX;
  HoverProbeY = probeY;
}

void TRV::DrawCellMarkAnimation(const FightObjectPlace& p, uint32_t t) {
  TRV_Fight& f = *ActiveFight;
  const int m = FindFightCellMark(f, 1, p.CellX, p.CellY);
  if (m < 0) return;
  FightCellMark& mark = f.CellMarks1[m];
  if (f.SceneId == 1739700) {
    if (FigureDrawer && mark.Value >= 0)
      FigureDrawer(1, p.X + 48, p.Y + 12, mark.Value, 1, 0, 0, 0, f.MergedCombatants[0]);
    return;
  }
  if (t == 0 && ++mark.Value >= 42) mark.Value = 0;
  const int32_t c = mark.Value;
  int picture, column;
  if (c >= 0 && c <= 11) picture = 5, column = c;
  else if (c >= 12 && c <= 21) picture = 6, column = c - 12;
  else if (c >= 22 && c <= 41) picture = 7, column = c - 22;
  else return;
  const Tqe_Mem8bit* pic = WarSmallPictures[picture].get();
  if (!pic || !qe_ScreenPic.Loaded()) return;
  qe_ScreenPic.DrawPartFrom(p.X - 50, p.Y - 380, *pic, plat::Rect{194 * column, 0, 194 * column + 194, 410}, true);
}

void TRV::DrawCombatant(int drawIndex) {
  TRV_Fight& f = *ActiveFight;
  const int32_t c = DrawList[drawIndex].Id;
  static TIndexSite drawnCombatant{"drawn combatant index"};
  if (!IndexInRange(c, 0, 249, drawnCombatant)) return;
  const Human& r = f.MergedCombatants[c];
  Human& p = f.Players[c];
  const uint32_t now = CurrentTimeMs;
  // 1. The event effect counters of the player-table record at this index, visible or not.
  if (now - p.EventTick > 100) {
    if (p.EventFlagA && ++p.EventCounterA >= 31) p.EventCounterA = 20;
    if (p.EventFlagB) {
      if (++p.EventCounterB >= 29) p.EventCounterB = 0;
      if (++p.EventCounterC >= 22) p.EventCounterC = 0;
    }
    p.EventTick = now;
  }
  const int32_t ownId = FightRoleAccess::OwnManId();
  // 2. The scores of fight kind 11 over the own combatant.
  if (f.FightKind == 11 && r.Code == ownId) {
    const int32_t mine = r.Side == 1 ? EventEffects[0] : EventEffects[1];
    const int32_t theirs = r.Side == 1 ? EventEffects[1] : EventEffects[0];
    char line[32];
    std::snprintf(line, sizeof line, "我方分数:%d", mine);
    DrawFightText(1, 60, 20, line, 15, 0xFFE0);
    std::snprintf(line, sizeof line, "敌方分数:%d", theirs);
    DrawFightText(1, 60, 40, line, 15, 0xF800);
  }
  if (HideOverlays) return;
  // 4. In use, and its source record too.
  if (!r.InUse) return;
  const bool fromNpcs = r.MergedSourceTable == 2;
  const int source = fromNpcs ? c - f.PlayerCount : c;
  if (source < 0 || source >= 250) return;
  Human& src = fromNpcs ? f.Npcs[source] : f.Players[source];
  if (!src.InUse) return;
  // 5. On screen (the sea monsters always).
  const int32_t sx = r.PixelOffsetX + f.MapOriginX, sy = r.PixelOffsetY + f.MapOriginY;
  const bool seaMonster = r.Code >= 50001 && r.Code <= 50005;
  if (!IsFightPointOnScreen(sx, sy) && !seaMonster) return;
  // 6. The anchor (the foot point).
  const bool isNpc = r.Id > 100000000;
  const int32_t x = sx + 130;
  int32_t y = sy + (isNpc && r.Code / 1000 == 40 && r.Code != 40022 ? 120 : 100);
  // 7. The figure; what it draws through the figure store tells where its top lies.
  const bool ownGuard = isNpc && r.Code == 38179 && r.OwnerId == ownId;
  Human& drawn = f.MergedCombatants[c];
  qe_DrawnTopOwner = &drawn;
  ResetDrawnBox();
  if (r.Down) {
    if (fromNpcs && seaMonster) {
      src.ActionState = 0;
      if (src.FadeAlpha == 0) src.FadeAlpha = 250;
      if (r.FadeAlpha > 10) DrawCombatantFigure(2, c, x, y, r.DrawFrame, r.Facing);
    }
  } else if (r.Id == 0 || r.Hidden) {
  } else if (isNpc && r.Code >= 40000 && r.Code <= 40999) {
    DrawCombatantFigure(1, c, x, y, r.DrawFrame, r.Facing);
  } else if (ownGuard || (isNpc && r.Code == 38520)) {
    DrawGuardFigure(r.LinkedNpcIndex, c, x, y, r.DrawFrame, r.Facing);
  } else if (isNpc && seaMonster) {
    DrawCombatantFigure(2, c, x, y, r.DrawFrame, r.Facing);
  } else if (isNpc) {
    DrawCombatantFigure(1, c, x, y, r.DrawFrame, r.Facing);
  } else if (r.Id < 100000000) {
    DrawCombatantFigure(0, c, x, y, r.DrawFrame, r.Facing);
  }
  qe_DrawnTopOwner = nullptr;
  drawn.DrawnTopKnown = qe_DrawnTop != INT32_MAX ? 1 : 0;
  drawn.DrawnTop = qe_DrawnTop;
  drawn.DrawnLeft = qe_DrawnLeft;
  drawn.DrawnRight = qe_DrawnRight;
  drawn.DrawnBottom = qe_DrawnBottom;
  // 8. The ability shows of players.
  if (r.Id < 100000000) DrawAbilityShows(static_cast<uint8_t>(c), x, y);
  // 9. The own character's timed item effects.
  if (r.Id == ownId) RunOwnTimedEffects();
  // 11. Everything below rises with a jump.
  if (r.LeapHeight > 0) y -= r.LeapHeight;
  // 12. The combo ring.
  if (r.ComboAura && r.InCombo && HumanPose(r) != 1)
    if (TMyImage* e = Element("217")) e->DrawCellAdditive(r.FrameTime, 0, 0, 0, 200, 200, x - 100, y - 150);
  // 13, 14. The hit effects: a summoned guard shows its linked record's.
  const Human* shown = &r;
  if (isNpc && r.Code == 38179 && !r.Hidden) {
    static TIndexSite guardLink{"guard's linked index"};
    const int l = r.LinkedNpcIndex;
    shown = IndexInRange(l, 0, 499, guardLink) ? &f.MergedCombatants[l] : nullptr;
  } else if (r.Hidden) {
    shown = nullptr;
  }
  if (shown && shown->EffectFrame1 != 0) {
    const int cond = HumanCondition(*shown);
    if (cond == 7) {
      if (TMyImage* e = Element("048")) e->DrawCellAdditive(shown->EffectFrame1, 0, 0, 0, 150, 150, x - 80, y - 130);
    } else if (cond != 8) {
      if (TMyImage* e = Element("092")) e->DrawCellAdditive(shown->EffectFrame1, 0, 0, 0, 150, 150, x - 75, y - 110);
    }
  }
  if (shown && !shown->Down && shown->EffectFrame2 != 0)
    if (TMyImage* e = Element("110")) e->DrawCellAdditive(shown->EffectFrame2, 0, 0, 0, 160, 160, x - 80, y - 120);
  // 15. The own summon mark.
  if (c == 0 && SummonMarkFrame != 0) {
    if (TMyImage* e = Element("003")) e->DrawCellAdditive(SummonMarkFrame, 0, 0, 0, 150, 150, x - 70, y - 70);
    if (SummonMarkFrame < 8) ++SummonMarkFrame;
  }
}

void TRV::RunOwnTimedEffects() {
  const int32_t map = FightRoleAccess::OwnMapNumber();
  if (FightRoleAccess::OwnTimedEffectsHook) {
    FightRoleAccess::OwnTimedEffectsHook(map);
    return;
  }
  using Timer = FightRoleAccess::TRoleTimer;
  const double nowDays = FightNowDays();
  auto expired = [&](const Timer& t) { return (nowDays - t.Started) * 86400.0 > t.Seconds; };
  auto stop = [](int which) {
    if (FightRoleAccess::StopRoleTimerHook) FightRoleAccess::StopRoleTimerHook(which);
  };
  Timer t;
  if (FightRoleAccess::RoleTimer(0, t) && t.Running && expired(t)) {
    if (qe_Commute) qe_Commute->QueueMessage(std::string("1") + '\x07');
    stop(0);
  }
  if (FightRoleAccess::RoleTimer(1, t) && t.Running && expired(t)) {
    FightRoleAccess::Notice("「杀气不减丹」药效已过");
    stop(1);
  }
  const bool inCave = map >= 13000 && map <= 13185;
  struct Pill {
    int timer;
    const char* stopAuto;
    const char* over;
    const char* leftCave;
  };
  static constexpr Pill kPills[2] = {
      {2, "停止,自动使用「练功丹」", "「练功丹」药效已过", "离开练功山洞，「练功丹」药效结束"},
      {3, "停止,自动使用「内力练功丹」", "「内力练功丹」药效已过", "离开练功山洞，「内力练功丹」药效结束"}};
  for (int k = 0; k < 2; ++k) {
    const Pill& p = kPills[k];
    if (FightRoleAccess::AutoPill(k) && !inCave) {
      if (FightRoleAccess::ClearAutoPillHook) FightRoleAccess::ClearAutoPillHook(k);
      FightRoleAccess::Notice(p.stopAuto);
    }
    Timer pill;
    const bool present = FightRoleAccess::RoleTimer(p.timer, pill);
    // An absent timer is not running. The use is asked once and again at most every 3,000 ms until the
    // server's answer starts the timer.
    if (FightRoleAccess::AutoPill(k) && !(present && pill.Running) && inCave) {
      const uint32_t now = CurrentTimeMs;
      if (!(PillAsked & (1u << k)) || now - PillAskedAt[k] >= 3000) {
        PillAsked |= static_cast<uint8_t>(1u << k);
        PillAskedAt[k] = now;
        if (FightRoleAccess::UseAutoPillHook) FightRoleAccess::UseAutoPillHook(k);
      }
    } else {
      PillAsked &= static_cast<uint8_t>(~(1u << k));
    }
    if (present && pill.Running) {
      if (expired(pill)) {
        FightRoleAccess::Notice(p.over);
        stop(p.timer);
      } else if (!inCave) {
        FightRoleAccess::Notice(p.leftCave);
        stop(p.timer);
      }
    }
  }
}

bool TRV::IsFightPointOnScreen(int32_t x, int32_t y) { return x >= -200 && x <= 900 && y >= -200 && y <= 700; }

void TRV::DrawCombatantFigure(int kind, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  TRV_Fight& f = *ActiveFight;
  if (index < 0 || index >= 500) return;
  const Human& r = f.MergedCombatants[index];
  if (r.Hidden) return;
  if (kind == 2) DrawSeaMonster(index, x, y);
  else if (kind == 1) DrawNpcFigure(*this, index, x, y, frame, direction);
  else if (kind == 0 && !DrawCampPlayerFigure(*this, index, x, y, frame, direction))
    DrawPlayerFigure(*this, index, x, y, frame, direction);
}
