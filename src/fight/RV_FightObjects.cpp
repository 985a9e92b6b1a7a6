// The scene objects of the depth-ordered battle: the object cells of fight kinds 4 and 9, the elements of
// the battle scene, the elements of the fight-kind-8 scene with their state and marks, and the placed
// headquarters objects of the camp battles with their hit pictures and life bars.
#include <algorithm>
#include <array>

#include "map/Dorn_KBuilding.h"
#include "fight/RV_Bounds.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Pick.h"

namespace {

// Fight kinds whose objects are plain elements of the battle scene.
bool PlainSceneElementKind(uint8_t k) {
  return k == 1 || k == 3 || k == 6 || k == 7 || k == 10 || k == 12 || k == 14 || In(k, 17, 27) || k == 29 ||
         k == 31 || k == 32;
}

int32_t SceneElementOf(int32_t n) {
  return qe_FightFigureHooks.SceneListElement ? qe_FightFigureHooks.SceneListElement(n) : n;
}

void DrawElement(int32_t viewX, int32_t viewY, int32_t tint, int32_t state, int32_t listIndex) {
  if (TRV::SceneElementDrawer) TRV::SceneElementDrawer(viewX, viewY, tint, state, listIndex);
}

// Whether an element numbered below 100 of the fight-kind-8 scene is shown: some only at a stage of the
// sea event of their scene, the elements 8 and 9 only while the element 107 stands.
bool SeaSceneElementShown(const TRV_Fight& f, int32_t m) {
  const int32_t map = qe_FightFigureHooks.SceneMapNumber ? qe_FightFigureHooks.SceneMapNumber()
                                                         : FightRoleAccess::OwnMapNumber();
  const int32_t s = map / 100 == 98 && qe_FightFigureHooks.SeaEventStage ? qe_FightFigureHooks.SeaEventStage() : 0;
  const bool on990200 = f.SceneId == 990200, on990300 = f.SceneId == 990300;
  if ((m == 8 || m == 9) && f.KeyObjectDestroyed == 1) return false;
  if (m == 6) return s == 3 && on990200;
  if (m == 7) return s == 4 && on990200;
  if (m == 18) return s == 5 && on990200;
  if (m == 19) return s == 6 && on990200;
  if (m == 25) return (s == 5 || s == 6) && on990200;
  if (m == 1 || m == 2) return s == 2 && on990300;
  return true;
}

void DrawCampObject(TRV& rv, int32_t n);

}  // namespace

void TRV::DrawSceneObject(int drawIndex) {
  TRV_Fight& f = *ActiveFight;
  if (CtrlHeld && IsNarrowGmId(f.Players[0].Id)) return;
  const int32_t n = DrawList[drawIndex].Id - 1000;
  static TIndexSite sceneObject{"scene object index"};
  if (!IndexInRange(n, 0, ObjectCount - 1, sceneObject)) return;
  const uint8_t kind = f.FightKind;
  const int32_t viewX = -(f.MapOriginX + SceneOffsetX), viewY = -(f.MapOriginY + SceneOffsetY);
  const bool campScene = In(f.SceneId, 9601, 9603);
  if (kind == 4 || kind == 9) {
    const FightObjectPlace& p = ObjectPlaces[n];
    if (p.CellY != 2) return;
    TMyImage* t010 = Element("T010");
    TMyImage* obj0 = Element("Obj0");
    const int32_t sub = SubMode;
    if (In(sub, 0, 3) && t010) t010->DrawCell(0, 0, 0, 0, 366, 353, p.X - 133, p.Y - 331, 1, 0);
    if (sub == 3 && obj0) {
      const int column = FightRandomDraw(f, static_cast<uint8_t>((p.CellX + 2) % 256), 2) != 0 ? 3 : 0;
      obj0->DrawCell(0, column, 0, 350, 150, 100, p.X - 25, p.Y - 38, 1, 0);
    }
    if (sub == 4 && obj0) obj0->DrawCell(0, p.CellX, 0, 650, 100, 200, p.X - 2, p.Y - 175, 1, 0);
    return;
  }
  if (PlainSceneElementKind(kind) && !campScene) {
    DrawElement(viewX, viewY, 0, 0, n);
    return;
  }
  if (kind == 8) {
    const int32_t e = SceneElementOf(n);
    static TIndexSite sceneElement{"fight scene element"};
    if (!IndexInRange(e, 0, 255, sceneElement)) return;
    const SceneObject& o = f.SceneObjects[e];
    const int32_t m = qe_FightFigureHooks.SceneElementNumber ? qe_FightFigureHooks.SceneElementNumber(e) % 1000 : 0;
    const int32_t t = o.InArea ? 8 : o.InReach ? 6 : 0;
    if (m == 107) {
      DrawElement(viewX, viewY, t, (o.Look == 2 ? 1 : 0) + 6, n);
    } else if (In(m, 100, 199)) {
      DrawElement(viewX, viewY, t, o.Look + 1, n);
    } else if (o.Look == 2 || m >= 300) {
      // A destroyed element is gone; 300 and above are never drawn here.
    } else if (In(m, 200, 299)) {
      DrawElement(viewX, viewY, t, 0, n);
    } else if (SeaSceneElementShown(f, m)) {
      DrawElement(viewX, viewY, t, 0, n);
    }
    return;
  }
  if (!(kind == 5 || kind == 11 || kind == 13 || kind == 15 || campScene)) return;
  DrawCampObject(*this, n);
}

namespace {

// A placed headquarters object of a camp battle: its hit picture, or the structure with its life bar.
void DrawCampObject(TRV& rv, int32_t n) {
  TRV_Fight& f = *ActiveFight;
  if (n >= 2500) return;
  const int32_t g = qe_FightFigureHooks.PlacedObjectGroundItem ? qe_FightFigureHooks.PlacedObjectGroundItem(n) : n;
  static TIndexSite groundItem{"placed object's ground item"};
  if (!IndexInRange(g, 0, 1500, groundItem)) return;
  const GroundItem& item = f.GroundItems[g];
  if (item.Row > 250 || item.Col > 250) return;
  const uint16_t code = item.ObjectCode;
  if (In(code, 44003, 44007) || In(code, 44009, 44999) || In(code, 41391, 41399)) return;
  const BattleCell& c = f.Cell(item.Row, item.Col);
  const int32_t cx = c.BaseX + f.MapOriginX, cy = c.BaseY + f.MapOriginY;
  int32_t bx = cx, by = cy + 20;
  if (code == 45019) bx -= 80;
  if (code == 45006) bx -= 20;
  if (code == 45002) by = cy + 50;
  if (item.Mark1 == 2) {
    // The hit picture of the structure.
    struct Hit {
      const char* element;
      int32_t w, h;
    };
    const Hit hit = code == 45001                                     ? Hit{"t00920", 96, 48}
                    : In(code, 45023, 45024) || In(code, 45026, 45028) ? Hit{"t00921", 190, 97}
                    : code == 45025 || code == 45029                  ? Hit{"t00923", 190, 96}
                                                                      : Hit{"Break3", 108, 57};
    if (TMyImage* e = rv.Element(hit.element)) e->DrawCell(0, item.AnimPhase, 0, 0, hit.w, hit.h, cx, cy - 20, 1, 0);
    return;
  }
  const uint8_t command = f.PendingCommand;
  int32_t t = 0;
  if (item.InAreaFlag) t = 8;
  else if ((In(command, 2, 6) || command == 27) && HumanPose(f.Players[0]) == 0 && item.InAttackArea) t = 6;
  else if (item.InReach == 1) t = 10;
  if (qe_FightFigureHooks.DrawPlacedObject)
    qe_FightFigureHooks.DrawPlacedObject(-f.MapOriginX, -f.MapOriginY, item.State, t, n);
  // The layout's kind of the object (its second word): the banners and the fixed buildings of the war maps.
  const int32_t itemKind = item.Serial;
  const bool noBar = f.FightKind == 5 && In(f.SceneId, 9606, 9613) && (itemKind == 42 || In(itemKind, 105, 154));
  if ((item.UnderCursor || rv.CtrlHeld) && !IsInSafeZone(f, item.Row) && !noBar)
    DrawFightBar(35, 2, bx + 48, by - 16 * item.Rows, item.Life);
}

}  // namespace

void TRV::DrawSiegeItems() {
  TRV_Fight& f = *ActiveFight;
  if (f.FightKind != 5 && f.FightKind != 15) return;
  static std::array<int32_t, 1501> listed;
  int32_t count = 0;
  if (qe_FightFigureHooks.VisibleObjects) {
    count = std::clamp<int32_t>(qe_FightFigureHooks.VisibleObjects(listed.data(), 1501), 0, 1501);
  } else {
    for (int32_t i = 0; i <= 1500; ++i)
      if (f.GroundItems[i].InUse) listed[static_cast<size_t>(count++)] = i;
  }
  const int32_t vx = -f.MapOriginX, vy = -f.MapOriginY;
  static TIndexSite siegeItem{"listed siege item"};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t b = listed[static_cast<size_t>(i)];
    if (!IndexInRange(b, 0, 1500, siegeItem)) continue;
    GroundItem& g = f.GroundItems[b];
    // A hit structure shows its hit frames for 21 frames, then becomes its wreck when its life is gone.
    if (g.Mark1 != 2 || g.State != 0) continue;
    if (qe_FightFigureHooks.DrawListedObject) qe_FightFigureHooks.DrawListedObject(vx, vy, i);
    DrawGroundItemCells(f, b);
    ++g.AnimPhase;
    qe_HqDraw.AnimCounter = g.AnimPhase;
    if (g.AnimPhase > 20) {
      if (g.Life < 1) {
        g.State = 2;
        qe_HqLayout.SetObjectState(b, 2);
      }
      g.Mark1 = 0;
    }
  }
}

bool IsItemOnCell(const TRV_Fight& f, int32_t item, int row, int column) {
  if (item < 0 || item > 1500 || row < 0 || column < 0 || row > kGridMax || column > kGridMax) return false;
  const GroundItem& g = f.GroundItems[item];
  const StartZoneCell& z = f.StartZones[row][column];
  return g.InUse && z.InField != 0 && z.Terrain <= 98 && g.Row == row && g.Col == column;
}

void DrawGroundItemCells(const TRV_Fight& f, int32_t item) {
  if (item < 0 || item > 1500 || !qe_FightFigureHooks.DrawObjectAtCell) return;
  const GroundItem& g = f.GroundItems[item];
  const int size = std::min<int>(f.GridExtent, kGridMax);
  const int y0 = std::clamp<int>(g.Row - 3, 0, size), y1 = std::clamp<int>(g.Row + 3, 0, size);
  const int x0 = std::clamp<int>(g.Col - 3, 0, size), x1 = std::clamp<int>(g.Col + 3, 0, size);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (IsItemOnCell(f, item, y, x))
        qe_FightFigureHooks.DrawObjectAtCell(-f.MapOriginX, -f.MapOriginY, y, x, item);
}
