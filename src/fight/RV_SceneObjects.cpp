#include "fight/RV_SceneObjects.h"

#include <algorithm>
#include <charconv>

#include "fight/RV_BattleScene.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Geometry.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Main.h"
#include "fight/RV_Pick.h"
#include "map/qe_ground.h"

std::function<std::vector<TFightSceneElement>()> qe_FightSceneElements;

namespace {

// The element's name read as a number (its leading digits; none reads 0).
int32_t NameNumber(const std::string& name) {
  int64_t v = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    v = std::min<int64_t>(v * 10 + (c - '0'), 2000000000);
  }
  return static_cast<int32_t>(v);
}

struct TFixedPlace {
  int32_t Scene;
  int Kind;
  int Y, X, Cols, Rows;  // Y -1: the computed cell
};
constexpr TFixedPlace kPlaces[] = {
    {990000, 101, 33, 31, 3, 2}, {990000, 102, 33, 36, 3, 1}, {990000, 103, 34, 41, 2, 2},
    {990000, 104, 23, 31, 3, 1}, {990000, 105, 23, 36, 3, 1}, {990000, 106, 23, 39, 2, 2},
    {990100, 104, 25, 29, 3, 1}, {990100, 105, 25, 34, 3, 1}, {990100, 106, 25, 37, 2, 2},
    {990100, 107, -1, -1, 2, 3}, {990200, 101, 44, 44, 3, 2}, {990200, 102, 44, 49, 3, 2},
    {990200, 103, 45, 54, 3, 2}, {990200, 104, 54, 44, 3, 1}, {990200, 105, 54, 48, 3, 1},
    {990200, 106, 54, 52, 2, 2}, {990200, 107, -1, -1, 2, 3}};

template <typename Fn>
void ForObjectCells(const SceneObject& o, Fn fn) {
  for (int y = o.Row - o.Rows + 1; y <= o.Row; ++y)
    for (int x = o.Col - o.Cols + 1; x <= o.Col; ++x)
      if (y >= 0 && x >= 0 && y <= kGridMax && x <= kGridMax) fn(y, x);
}

// The elements of the battle's own scene map, placed on the fight view: the reference point is the loaded
// layout's top left corner. The scene map comes from the fight's own scene handler (loaded with the battle
// map); without one, from the world's scene handler while it holds the battle's scene (the scene number the
// fight screen names it by: the scene id div 100). Any other scene map gives none.
std::vector<TFightSceneElement> SceneHandlerElements(const TRV_Fight& f) {
  std::vector<TFightSceneElement> out;
  const ZQW_SceneHandle* scene = BattleSceneHandle();
  if (!scene && qe_SceneHandle && qe_SceneHandle->MapId != 0 && qe_SceneHandle->MapId == f.SceneId / 100)
    scene = qe_SceneHandle;
  if (!scene) return out;
  const int32_t dx = RV ? RV->SceneOffsetX : 0, dy = RV ? RV->SceneOffsetY : 0;
  for (const ZQW_SceneHandle::TElement& e : scene->Elements)
    out.push_back({e.Name, e.X + dx, e.Y + dy, e.Width, e.Height});
  return out;
}

}  // namespace

void PlaceSceneObjects(TRV_Fight& f) {
  const std::vector<TFightSceneElement> elements =
      qe_FightSceneElements ? qe_FightSceneElements() : SceneHandlerElements(f);
  const int count = static_cast<int>(std::min<size_t>(elements.size(), 256));
  f.SceneObjectCount = count;
  for (int i = 0; i < count; ++i) {
    const TFightSceneElement& e = elements[static_cast<size_t>(i)];
    const int kind = NameNumber(e.Name) % 1000;
    if (kind < 100 || kind >= 300) continue;
    SceneObject& o = f.SceneObjects[i];
    o.InUse = 1;
    const int w = e.Width, h = e.Height;
    o.AnchorDX = kind == 201 ? w / 2 : kind == 107 ? w / 2 - 10 : (w - 12) / 2;
    o.AnchorDY = kind == 201 ? h - 23 : kind == 205 ? h - 35 : kind == 107 ? h - 43 : h - 15;
    int32_t row = 0, col = 0;
    ScreenToFightCell(f.MapPixelHeight, f.MapPixelWidth, f.MapOriginY, f.MapOriginX,
                      e.Y + f.MapOriginY + o.AnchorDY, e.X + f.MapOriginX + o.AnchorDX, row, col);
    o.Row = row;
    o.Col = col;
    o.Kind = kind;
    if (kind == 107) o.Code = 50021;
    else if (kind == 203 || kind == 205) o.Code = 50022;
    else if (kind == 201) o.Code = 50023;
    else if (In(kind, 101, 106)) o.Code = 50024;
    o.Id = o.Code + i * 100000 + 200000000;
    o.NpcRecordIndex = NpcRecordIndexOfCode(o.Code);
    if (kind >= 200) {
      PlaceSceneObject(f, i, row, col, 1, 1);
      continue;
    }
    for (const TFixedPlace& p : kPlaces) {
      if (p.Scene != f.SceneId || p.Kind != kind) continue;
      if (p.Y < 0) PlaceSceneObject(f, i, row, col, p.Cols, p.Rows);
      else PlaceSceneObject(f, i, p.Y, p.X, p.Cols, p.Rows);
      break;
    }
    if (f.SceneId == 990000 && kind == 107) PlaceSceneObject(f, i, row >= 27 ? 40 : 20, 32, 2, 3);
  }
}

void PlaceSceneObject(TRV_Fight& f, int index, int y, int x, int cols, int rows) {
  if (index < 0 || index > 255) return;
  SceneObject& o = f.SceneObjects[index];
  o.Row = y;
  o.Col = x;
  o.Cols = cols;
  o.Rows = rows;
  if (o.Look == 2) return;
  ForObjectCells(o, [&](int cy, int cx) { f.StartZones[cy][cx].Terrain = 99; });
}

void OpenSceneObjectCells(TRV_Fight& f, int index) {
  if (index < 0 || index > 255) return;
  ForObjectCells(f.SceneObjects[index], [&](int cy, int cx) { f.StartZones[cy][cx].Terrain = 1; });
}

int ChooseNpcObjectTarget(TRV_Fight& f, int npc, int& distance) {
  if (npc < 0 || npc >= 250) return -1;
  Human& h = f.Npcs[npc];
  const auto& ai = h.AiBlockCopy.Bytes;
  int best = ai[kAiSightRange];
  int found = -1;
  const int n = std::clamp<int>(f.SceneObjectCount, 0, 256);
  for (int i = 0; i < n; ++i) {
    const SceneObject& o = f.SceneObjects[i];
    if (!o.InUse || o.Look == 2 || o.Extra == h.Side) continue;
    const int d = GridDistance(f, h.CellY, h.CellX, o.Row, o.Col);
    if (d <= best) {
      best = d;
      found = i;
    }
  }
  distance = best;
  const bool stored = h.TargetIndex >= 0 && h.TargetIndex <= 255 && h.AiIntent == 4;
  if (found == -1 && stored && f.SceneObjects[h.TargetIndex].InUse && f.SceneObjects[h.TargetIndex].Look != 2 &&
      RandInt(9) != 0)
    found = h.TargetIndex;
  if (stored && f.SceneObjects[h.TargetIndex].Look == 2) {
    h.TargetIndex = -1;
    found = -1;
  }
  if (!(ai[kAiMayTarget] != 0 && ai[kAiLeashRange] >= distance)) return -1;
  if (found != -1) h.AiIntent = 4;
  return found;
}

void PlaceBossNpc(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  const bool s2 = f.SceneId == 990200, s3 = f.SceneId == 990300;
  if (!s2 && !s3) return;
  int y = -1, x = -1;
  const int n = npc;
  if (h.Code == 50001 || h.Code == 50003) {
    y = s2 ? 68 : 53;
    x = n + (s2 ? 49 : 50);
  } else if (h.Code == 50002) {
    if (n == 0) y = s2 ? 35 : 27, x = s2 ? 37 : 34;
    else if (n == 1) y = s2 ? 68 : 53, x = s2 ? 52 : 48;
    else if (n == 3 || n == 5 || n == 8) y = s2 ? 35 : 27, x = n + (s2 ? 40 : 34);
    else if (n == 2 || n == 4 || n == 6 || n == 7) y = s2 ? 68 : 53, x = n + (s2 ? 49 : 46);
  }
  // A placement that would leave the grid keeps the previous cell.
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  h.CellY = static_cast<uint8_t>(y);
  h.CellX = static_cast<uint8_t>(x);
  KeepMaskedCell(f, npc);
}

void ChooseBossMove(TRV_Fight& f, int npc, int& y, int& x) {
  if (f.FightKind != 8 || npc < 0 || npc >= 250) return;
  const Human& h = f.Npcs[npc];
  if (h.Code < 50001 || h.Code > 50003) return;
  y = h.CellY;
  if (h.TargetIndex == -1) return;
  const int merged = std::min<int>(f.ScanCount, 500);
  int col = 0;
  const bool person = (h.AiIntent == 1 || h.AiIntent == 2) && h.TargetIndex >= 0 && h.TargetIndex < merged;
  const bool object = h.AiIntent == 4 && h.TargetIndex >= 0 && h.TargetIndex <= 255;
  if (person) col = f.MergedCombatants[h.TargetIndex].CellX;
  else if (object) col = f.SceneObjects[h.TargetIndex].Col;
  else return;
  int nx = -1;
  if (h.Code == 50001) nx = col + 8;
  else if (h.Code == 50003) nx = col + 3;
  else if (h.CellY >= 38) nx = col + 8;
  else if (h.CellY <= 36) {
    const int mergedX = h.TargetIndex < merged ? f.MergedCombatants[h.TargetIndex].CellX : 0;
    if (mergedX >= 8) nx = person ? mergedX - 8 : col + 8;
  }
  // A move that would leave the grid keeps the previous cell.
  if (nx >= 0 && nx <= kGridMax) x = nx;
}

void PlaceFixedObjects(TRV_Fight& f) {
  if (f.StartLayoutMode == 3) return;
  const int o = f.StartOrientation;
  if (o != 0 && o != 1) return;
  // The shared draw R(k, m); keys wrap modulo 256 so that every client agrees on large fields.
  const auto R = [&](int k, int m) { return FightRandomDraw(f, static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(m)); };
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      if (!f.StartZones[y][x].InField) continue;
      const int along = o == 1 ? y : x;  // the band's coordinate
      const int across = o == 1 ? x : y;
      if (along < 19 || along > 29 || y < 2 || x < 2) continue;
      if (R(3 * y + x, 6) != 0) continue;
      if (!(across == 19 || across == 20 || across == 21 || across == 28)) continue;
      if ((y == 28 || x == 28) && (y + x) % 4 != 3) continue;
      const int d = R(2 * y + x, 20) + 1;
      if (d <= 8) {
        PlaceFixedObject(f, 1, R(2 * y + x, 4), y, x);
      } else if (d <= 11) {
        PlaceFixedObject(f, 3, R(3 * y + x, 4), y, x);
      } else if (d <= 13) {
        if (across == 20 || across == 21 || across == 27) PlaceFixedObject(f, 9, R(4 * y + x, 4), y, x);
      } else if (across == 19 || across == 20) {
        if (f.StartLayoutMode != 2 || (across == 20 && along % 2 == 0)) PlaceFixedObject(f, 2, R(5 * y + x, 4), y, x);
      }
    }
}

void PlaceFixedObject(TRV_Fight& f, int kind, int value, int y, int x) {
  if (kind == 0 || y < 0 || x < 0 || y > kGridMax || x > kGridMax || f.StartZones[y][x].StartSide != 0) return;
  BattleCell& c = f.Cell(y, x);
  c.ObjectKind = static_cast<uint8_t>(kind);
  c.ObjectValue = static_cast<uint8_t>(value);
  if (kind == 1) f.StartZones[y][x].Terrain = 2;
  if ((kind >= 2 && kind <= 7) || kind == 9) f.StartZones[y][x].Terrain = 99;
}

bool IsStartCellAllowed(TRV_Fight& f, int y, int x) {
  const int k = f.FightKind;
  switch (k) {
    case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 14: case 29: case 31: case 32: return true;
    case 4:
      if (f.StartLayoutMode == 3) return true;
      [[fallthrough]];
    case 9:
      return f.StartLayoutMode != 3 &&
             ((f.StartOrientation == 0 && (x == 17 || x == 31)) || (f.StartOrientation == 1 && (y == 17 || y == 31)));
    case 5: case 11: case 13: case 15: return y == 20 || y == 93;
    default: return k >= 17 && k <= 27;
  }
}
