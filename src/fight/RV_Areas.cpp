#include "fight/RV_Areas.h"

#include <cstdlib>

#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"

int GridDistance(const TRV_Fight&, int y1, int x1, int y2, int x2) { return std::abs(y1 - y2) + std::abs(x1 - x2); }

namespace {

int Dist(int y1, int x1, int y2, int x2) { return std::abs(y1 - y2) + std::abs(x1 - x2); }

bool ValidIndex(int index) { return index >= 0 && index < 250; }

// The record a table names (1 Players; 2 and, where allowed, 4 Npcs); nullptr for any other.
const Human* AreaRecord(const TRV_Fight& f, int table, int index, bool fourIsNpcs) {
  if (!ValidIndex(index)) return nullptr;
  if (table == 1) return &f.Players[index];
  if (table == 2 || (fourIsNpcs && table == 4)) return &f.Npcs[index];
  return nullptr;
}

bool IsShapedCommand(int c) { return c == 3 || c == 27; }
bool IsSimpleCommand(int c) { return c == 2 || c == 4 || c == 5 || c == 6 || c == 17 || c == 19 || c == 20; }
int NormalCommand(int c) { return c > 100 ? c / 10 : c; }

// The eight neighbours of the origin for an NPC with a spread (not the summoned vehicle, not shapes 4, 5).
bool CloseRangeExtension(const TRV_Fight& f, int table, int index, int l, int w, int y, int x, int oy, int ox) {
  if (table != 2 || !ValidIndex(index)) return false;
  if (f.Npcs[index].Code == 38179 || l < 1 || w == 4 || w == 5) return false;
  return Dist(y, x, oy, ox) <= 2 && (y == oy - 1 || x == ox - 1 || y == oy + 1 || x == ox + 1);
}

bool Shape3(int g, int y, int x, int oy, int ox, int d) {
  return (y == oy && d <= g) || (x == ox && d <= g) || OnMainDiagonal(g, y, x, oy, ox);
}

bool Shape6(int g, int o, int h, int y, int x, int oy, int ox, int d) {
  if (d > h) return false;
  if (y == oy - o || x == ox - o || y == oy + o || x == ox + o) return true;
  return d <= 2 && (y == oy - 1 || x == ox - 1 || y == oy + 1 || x == ox + 1);
}

bool Shape7(int g, int o, int h, int y, int x, int oy, int ox, int d) {
  return d <= h && (g == 1 || (std::abs(y - oy) <= o && std::abs(x - ox) <= o));
}

bool Shape9(int g, int y, int x, int oy, int ox, int d) {
  return Shape3(g, y, x, oy, ox, d) || OnCrossDiagonal(g, y, x, oy, ox);
}

// What both area questions read of a command: its plain form c, its reach g with the half o and the even
// part h, and for a shaped command the spread l and area shape w of the acting record (table 4 naming the
// Npcs where `fourIsNpcs`).
struct TAreaShape {
  int c, g, o, h, l, w;
};
TAreaShape AreaShapeOf(const TRV_Fight& f, int command, int table, int index, bool fourIsNpcs) {
  TAreaShape a{};
  a.c = NormalCommand(command);
  a.g = AttackReachSize(f, table, a.c, index);
  a.o = a.g / 2;
  a.h = (a.g > 1 && a.g % 2 == 1) ? a.g - 1 : a.g;
  if (IsShapedCommand(command))
    if (const Human* r = AreaRecord(f, table, index, fourIsNpcs)) {
      a.l = r->Spread;
      a.w = r->AreaShape;
    }
  return a;
}

}  // namespace

int AttackReachSize(const TRV_Fight& f, int table, int command, int index) {
  command = NormalCommand(command);
  if (command == 2) return 2;
  if (!IsShapedCommand(command) && !IsSimpleCommand(command)) return 0;
  const Human* h = AreaRecord(f, table, index, true);
  return h ? h->Reach : 0;
}

int SpreadFor(const TRV_Fight& f, int table, int command, int index) {
  command = NormalCommand(command);
  if (command == 2 || (!IsShapedCommand(command) && !IsSimpleCommand(command))) return 0;
  const Human* h = AreaRecord(f, table, index, false);
  return h ? h->Spread : 0;
}

bool OnMainDiagonal(int length, int y, int x, int cy, int cx) {
  const int i = y - cy;
  return i == x - cx && i != 0 && std::abs(i) <= length;
}

bool OnCrossDiagonal(int size, int y, int x, int cy, int cx) {
  const int i = cy - y;
  return i == x - cx && i != 0 && std::abs(i) <= size / 2 + 1;
}

bool OnRayTowardAim(int y, int x, int oy, int ox, int ay, int ax) {
  if (oy == y && y == ay) return (ox < ax && ox < x) || (ox > ax && ox > x);
  if (ox == x && x == ax) return (oy < ay && oy < y) || (oy > ay && oy > y);
  return false;
}

bool IsCellInAttackReach(const TRV_Fight& f, int y, int x, int oy, int ox, int command, int table, int index) {
  const auto [c, g, o, h, l, w] = AreaShapeOf(f, command, table, index, true);
  const int d = Dist(y, x, oy, ox);
  bool result = false;
  if (IsSimpleCommand(c)) {
    result = d <= g;
    if (c == 2 && (std::abs(y - oy) > 1 || std::abs(x - ox) > 1)) result = false;
  }
  if (!IsShapedCommand(c)) return result;
  if (CloseRangeExtension(f, table, index, l, w, y, x, oy, ox)) result = true;
  switch (w) {
    case 0: case 4: case 5: case 8: case 10: case 11: case 12:
      if (d <= g) result = true;
      break;
    case 1: case 2:
      if (d <= g && (y == oy || x == ox)) result = true;
      break;
    case 3:
      if (Shape3(g, y, x, oy, ox, d)) result = true;
      break;
    case 6:
      if (Shape6(g, o, h, y, x, oy, ox, d)) result = true;
      break;
    case 7:
      if (Shape7(g, o, h, y, x, oy, ox, d)) result = true;
      break;
    case 9:
      if (Shape9(g, y, x, oy, ox, d)) result = true;
      break;
    default:
      break;
  }
  return result;
}

bool IsCellInAttackArea(const TRV_Fight& f, int y, int x, int oy, int ox, int ay, int ax, int command, int table,
                        int index) {
  const auto [c, g, o, h, l, w] = AreaShapeOf(f, command, table, index, false);
  const int d = Dist(y, x, oy, ox);
  const int da = Dist(y, x, ay, ax);
  bool result = false;
  if (IsSimpleCommand(c)) result = d <= SpreadFor(f, table, c, index);
  if (table == 2 && ValidIndex(index)) {
    const Human& n = f.Npcs[index];
    if (n.Code >= 50001 && n.Code <= 50005 && Dist(y, x, n.AimCellY, n.AimCellX) <= 2) result = true;
  }
  if (!IsShapedCommand(c)) return result;
  if (CloseRangeExtension(f, table, index, l, w, y, x, oy, ox)) result = true;
  const bool sameParity = ((y + x) - (ay + ax)) % 2 == 0;
  bool add = false;
  switch (w) {
    case 0: add = d <= g; break;
    case 1: add = d <= g && OnRayTowardAim(y, x, oy, ox, ay, ax); break;
    case 2: add = d <= g && (y == oy || x == ox); break;
    case 3: add = Shape3(g, y, x, oy, ox, d); break;
    case 4: case 5: add = d <= g && da <= l; break;
    case 6: add = Shape6(g, o, h, y, x, oy, ox, d); break;
    case 7: add = Shape7(g, o, h, y, x, oy, ox, d); break;
    case 8: {
      const int l1 = l < 1 ? l : 1;
      add = da <= 2 && std::abs(y - ay) <= l1 && std::abs(x - ax) <= l1;
      break;
    }
    case 9: add = Shape9(g, y, x, oy, ox, d); break;
    case 10: add = d <= g && da <= 2; break;
    case 11: add = da <= 2 && std::abs(y - ay) <= 1 && std::abs(x - ax) <= 1 && sameParity; break;
    case 12: add = d <= g && da <= 2 && sameParity; break;
    default: break;
  }
  return result || add;
}

namespace {

struct ZoneBox {
  int dy0, dy1, dx0, dx1;
};

bool InBox(const ZoneBox& b, int dy, int dx) { return dy >= b.dy0 && dy <= b.dy1 && dx >= b.dx0 && dx <= b.dx1; }

}  // namespace

bool IsOnBossHitZone(const TRV_Fight& f, int npc, int y, int x) {
  if (!ValidIndex(npc)) return false;
  const Human& n = f.Npcs[npc];
  if (n.Code < 50001 || n.Code > 50003) return true;
  const int dy = y - n.CellY, dx = x - n.CellX, s = n.BossPartState;
  auto any = [&](std::initializer_list<ZoneBox> boxes) {
    for (const ZoneBox& b : boxes)
      if (InBox(b, dy, dx)) return true;
    return false;
  };
  if (n.Code == 50001) {
    if ((s >= 2 && s <= 4) && any({{-20, -14, -11, -8}})) return true;
    if (s == 2 && any({{-21, -17, -12, -10}, {-18, -17, -7, -7}})) return true;
    if (s == 3 && any({{-18, -16, -7, -6}, {-15, -14, -6, -5}})) return true;
    return false;
  }
  if (n.Code == 50003) {
    if (any({{-17, -14, -15, -12}})) return true;
    if (s <= 1 && any({{-18, -14, -7, -5}, {-18, -17, -13, -12}})) return true;
    if (s == 3 && any({{-17, -16, -11, -10}, {-16, -15, -10, -9}})) return true;
    if (s >= 4 && s <= 6 && any({{-16, -14, -6, -3}})) return true;
    return false;
  }
  // 50002: the part is the NPC's index.
  switch (npc) {
    case 0:
      return any({{8, 8, 5, 9}});
    case 1:
      return s >= 2 && any({{-14, -14, -12, -10}});
    case 2: case 4: case 6: case 7:
      if (s == 0) return any({{-17, -15, -15, -13}, {-16, -14, -14, -12}, {-15, -14, -11, -11}, {-14, -14, -10, -10}});
      // Posture 3 also names a box with dx from -11 down to -13, which holds no cell: kept as given.
      if (s == 3) return any({{-17, -14, -12, -9}, {-16, -15, -8, -7}, {-18, -16, -11, -13}});
      return false;
    case 3: case 5: case 8:
      return s >= 3 && any({{8, 8, 2, 3}, {9, 10, 3, 4}, {10, 11, 4, 5}, {12, 13, 5, 6}});
    default:
      return false;
  }
}

bool IsInBossBox(const TRV_Fight& f, int npc, int y, int x) {
  if (!ValidIndex(npc)) return false;
  const Human& n = f.Npcs[npc];
  if (n.Code != 50002 || (npc != 0 && npc != 3)) return false;
  return y >= n.CellY && y <= n.CellY + n.BossBodyRows && x >= n.CellX && x <= n.CellX + n.BossBodyCols;
}

bool IsBossCellHit(const TRV_Fight& f, int npc, int y, int x) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent) return false;
  return f.Cell(y, x).AreaMark && IsOnBossHitZone(f, npc, y, x);
}

bool IsBossInArea(const TRV_Fight& f, int npc) {
  if (!ValidIndex(npc)) return false;
  const Human& n = f.Npcs[npc];
  for (int i = 0; i <= n.BossBodyRows; ++i)
    for (int j = 0; j <= n.BossBodyCols; ++j) {
      const int y = n.CellY - i, x = n.CellX - j;
      if (y >= 0 && x >= 0 && y <= f.GridExtent && x <= f.GridExtent && f.Cell(y, x).AreaMark &&
          IsOnBossHitZone(f, npc, y, x))
        return true;
      if (IsBossCellHit(f, npc, n.CellY + i, n.CellX + j)) return true;
    }
  return false;
}

bool ActionTargetsOwnSide(const TRV_Fight& f) {
  return f.PendingCommand == 6 || (f.PendingCommand == 17 && f.CommandChoice >= 1 && f.CommandChoice <= 3);
}

bool IsSideTargetable(const TRV_Fight& f, int side) {
  const bool own = side == f.Players[0].Side;
  return own == ActionTargetsOwnSide(f);
}
