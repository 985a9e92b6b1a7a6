// The depth-ordered battle: the draw list of scene objects and combatants, its stable depth sort, and the
// drawing of one combatant (figure and the effects that belong to it) or one scene object.
#include <algorithm>
#include <numeric>

#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"

namespace {

void DrawWithFigureStore(int kind, int32_t x, int32_t y, int32_t figure, int32_t action, int32_t direction,
                         int32_t frame, int32_t tint, const Human& h) {
  if (!mainrole || !qe_ScreenPic.Loaded()) return;
  if (kind == 0) {
    int16_t worn[3] = {-2, 0, 0};
    mainrole->DrawMan(x, y, &h, figure, action, direction, frame, worn, qe_ScreenPic, tint, false, true, true, 0, 0,
                      0);
  } else {
    mainrole->DrawFigure(x, y, &h, figure, action, direction, frame, qe_ScreenPic, tint, 0, true, true, 0, 0);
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
                                int32_t listIndex) = nullptr;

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
        ObjectPlaces[n] = {cell.PixelX + f.MapOriginX, cell.PixelY + f.MapOriginY, cell.ObjectValue, cell.ObjectKind, 0};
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
          ObjectPlaces[n] = {cell.PixelX + f.MapOriginX, cell.PixelY + f.MapOriginY, static_cast<uint8_t>(c),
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
  std::iota(DrawOrder.begin(), DrawOrder.begin() + n + 1, uint16_t{0});
  // Ascending by key; equal keys keep their list order (objects first, combatants in merged order), as the
  // n-pass exchange sort gives.
  std::stable_sort(DrawOrder.begin(), DrawOrder.begin() + n + 1,
                   [this](uint16_t a, uint16_t b) { return DrawList[a].Key < DrawList[b].Key; });
}

void TRV::DrawFightScene() {
  TRV_Fight& f = *ActiveFight;
  const int combatants = std::min<int>(f.ScanCount, 500);
  const int n = std::min(combatants + ObjectCount, kDrawListSize - 1);
  SortFightDrawList(n);
  const uint32_t t = CurrentTimeMs % 3;
  (void)t;
  for (int k = 0; k <= n; ++k) {
    const int index = DrawOrder[k];
    const FightDrawEntry& e = DrawList[index];
    if (e.Id < 0) continue;
    if (e.Id < 1000) DrawCombatant(index);
    else DrawSceneObject(index);
  }
}

void TRV::DrawCombatant(int drawIndex) {
  TRV_Fight& f = *ActiveFight;
  const int32_t c = DrawList[drawIndex].Id;
  if (c < 0 || c >= 500) {
    WriteWarningLog("fight draw list: combatant index out of range");
    return;
  }
  const Human& r = f.MergedCombatants[c];
  const uint32_t now = CurrentTimeMs;
  if (HideOverlays) return;
  if (!r.InUse) return;
  const bool fromNpcs = r.MergedSourceTable == 2;
  const int source = fromNpcs ? c - f.PlayerCount : c;
  if (source < 0 || source >= 250) return;
  Human& src = fromNpcs ? f.Npcs[source] : f.Players[source];
  if (!src.InUse) return;
  const int32_t sx = r.PixelOffsetX + f.MapOriginX, sy = r.PixelOffsetY + f.MapOriginY;
  const bool seaMonster = r.Code >= 50001 && r.Code <= 50005;
  if (!(sx >= -200 && sx <= 800 && sy >= -200 && sy <= 600) && !seaMonster) return;
  const int32_t x = sx + 130;
  const bool tallNpc = r.Id > 100000000 && r.Code / 1000 == 40 && r.Code != 40022;
  const int32_t y = sy + (tallNpc ? 120 : 100);
  (void)now;
  if (r.Down) {
    if (fromNpcs && seaMonster) {
      src.ActionState = 0;
      if (FadeAlpha[source] == 0) FadeAlpha[source] = 250;
      if (FadeAlpha[source] > 10) DrawCombatantFigure(2, c, x, y, r.DrawFrame, r.Facing);
    }
    return;
  }
  if (r.Id == 0 || r.Hidden) return;
  if (r.Id >= 100000000) {
    if (r.Id == 100000000) return;
    DrawCombatantFigure(seaMonster ? 2 : 1, c, x, y, r.DrawFrame, r.Facing);
  } else {
    DrawCombatantFigure(0, c, x, y, r.DrawFrame, r.Facing);
    if (r.Id == FightRoleAccess::OwnManId() && FightRoleAccess::OwnTimedEffectsHook)
      FightRoleAccess::OwnTimedEffectsHook(FightRoleAccess::OwnMapNumber());
  }
  if (c == 0 && SummonMarkFrame != 0) {
    if (TMyImage* e = Element("003")) e->DrawCellAdditive(SummonMarkFrame, 0, 0, 0, 150, 150, x - 70, y - 70);
    if (SummonMarkFrame < 8) ++SummonMarkFrame;
  }
}

void TRV::DrawCombatantFigure(int kind, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  TRV_Fight& f = *ActiveFight;
  if (index < 0 || index >= 500) return;
  const Human& r = f.MergedCombatants[index];
  if (r.Hidden || !FigureDrawer) return;
  int32_t action = 7;
  if (kind == 0) {
    PlayerPoseAction(r, action, frame);
    if (r.BodyLook == 0) return;
    FigureDrawer(0, x, y, r.BodyLook, FigureAction(action, index), direction, frame, FigureTint(0, index), r);
    return;
  }
  NpcPoseAction(r, action, frame);
  if (r.BodyLook == 0) return;
  const int32_t tint = FigureTint(0, index);
  if (kind == 2) {
    const int part = index - f.PlayerCount;
    if (part >= 0 && part < 250 && r.Down) {
      const uint8_t a = FadeAlpha[part];
      if (a > 5) FadeAlpha[part] = static_cast<uint8_t>(a - 5);
    }
  }
  if (r.LeapHeight > 0) {
    FigureDrawer(1, x, y + 10, r.BodyLook, FigureAction(action, index), direction, frame, tint, r);
    FigureDrawer(1, x, y - r.LeapHeight, r.BodyLook, FigureAction(action, index), direction, frame, tint, r);
    return;
  }
  FigureDrawer(1, x, y, r.BodyLook, FigureAction(action, index), direction, frame, tint, r);
}

void TRV::DrawSceneObject(int drawIndex) {
  TRV_Fight& f = *ActiveFight;
  if (CtrlHeld && IsNarrowGmId(f.Players[0].Id)) return;
  const int32_t n = DrawList[drawIndex].Id - 1000;
  if (n < 0 || n >= kDrawListSize) return;
  if (f.FightKind == 4 || f.FightKind == 9) {
    const FightObjectPlace& p = ObjectPlaces[n];
    if (p.CellY != 2) return;
    TMyImage* t010 = Element("T010");
    TMyImage* obj0 = Element("Obj0");
    const int32_t sub = SubMode;
    if (sub <= 3 && t010) t010->DrawCell(0, 0, 0, 0, 366, 353, p.X - 133, p.Y - 331, 1, 0);
    if (sub == 3 && obj0) {
      const int column = FightRandomDraw(f, static_cast<uint8_t>((p.CellX + 2) % 256), 2) != 0 ? 3 : 0;
      obj0->DrawCell(0, column, 0, 350, 150, 100, p.X - 25, p.Y - 38, 1, 0);
    }
    if (sub == 4 && obj0) obj0->DrawCell(0, p.CellX, 0, 650, 100, 200, p.X - 2, p.Y - 175, 1, 0);
    return;
  }
  if (ObjectsFromSceneList(f.FightKind) && f.FightKind != 8 && !IsScene9601(f.SceneId)) {
    if (SceneElementDrawer)
      SceneElementDrawer(-(f.MapOriginX + SceneOffsetX), -(f.MapOriginY + SceneOffsetY), 0, 0, n);
    return;
  }
}
