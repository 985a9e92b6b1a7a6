#include "world/qe_worldhelp.h"

#include <cmath>
#include <stdexcept>

#include "foundation/qe_itemdb.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "core/qe_notice.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_mapctrl.h"
#include "world/qe_manmanager.h"

namespace {

constexpr float kM[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.866f}, {0.0f, -0.866f, 0.5f}};

constexpr uint16_t kNameFilterCodes[60] = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};

}  // namespace

const uint8_t kFreeSpotOrder[8][8] = {
    {3, 5, 2, 6, 1, 7, 4, 0}, {5, 4, 6, 3, 7, 2, 0, 1}, {6, 5, 7, 4, 0, 3, 1, 2}, {7, 6, 0, 5, 1, 4, 2, 3},
    {7, 1, 6, 2, 5, 3, 0, 4}, {1, 0, 2, 7, 3, 6, 4, 5}, {2, 1, 3, 0, 4, 7, 5, 6}, {3, 2, 4, 1, 5, 0, 6, 7},
};

std::string PackWord(int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string PackLong(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

int32_t ReadLongAt(std::string_view text, size_t position) {
  // Compared without adding to position, which could wrap near the top of the range.
  if (position < 1 || position > text.size() || text.size() - position < 3) throw std::out_of_range("ReadLongAt");
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(text[position - 1 + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

bool IsBagList1Kind(uint8_t kind) { return kind <= 9; }
bool IsBagList2Kind(uint8_t kind) { return kind >= 10 && kind <= 17; }
bool IsBagList3Kind(uint8_t kind) {
  return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47;
}
bool IsBagList4Kind(uint8_t kind) { return kind == 34 || kind == 45; }
bool IsBagList5Kind(uint8_t kind) { return (kind >= 40 && kind <= 43) || kind == 50; }
bool IsKind42(uint8_t kind) { return kind == 42; }

uint8_t GradeOf100(uint8_t value) {
  if (value < 25) return 3;
  if (value < 50) return 4;
  if (value <= 75) return 0;
  if (value <= 100) return 2;
  return 0;
}

bool IsOne(uint8_t value) { return value == 1; }

bool IsNameFilterChar(int mode, uint8_t byte1, uint8_t byte2) {
  if (mode == 1) return byte1 == 0 || byte1 == 32;
  if (mode != 2) return false;
  const uint16_t code = static_cast<uint16_t>(byte1 << 8 | byte2);
  for (uint16_t c : kNameFilterCodes)
    if (c == code) return true;
  return false;
}

void ProjectIsoVector(const std::array<float, 3>& in, std::array<float, 3>& out) {
  for (int r = 0; r < 3; ++r) out[r] = kM[r][0] * in[0] + kM[r][1] * in[1] + kM[r][2] * in[2];
}

void UnprojectIsoVector(const std::array<float, 2>& in, std::array<float, 3>& out) {
  const float det = kM[0][0] * kM[1][1] - kM[0][1] * kM[1][0];
  out[0] = (in[0] * kM[1][1] - in[1] * kM[0][1]) / det;
  out[1] = (in[1] * kM[0][0] - in[0] * kM[1][0]) / det;
  out[2] = 0.0f;
}

void ProjectGroundPoint(int32_t gx, int32_t gy, int32_t& sx, int32_t& sy) {
  std::array<float, 3> out{};
  ProjectIsoVector({static_cast<float>(gx), static_cast<float>(gy), 0.0f}, out);
  sx = static_cast<int32_t>(std::trunc(out[0]));
  sy = static_cast<int32_t>(std::trunc(out[1]));
}

void PointsAroundIso(int32_t x, int32_t y, int32_t c, std::array<int32_t, 8>& xs, std::array<int32_t, 8>& ys) {
  std::array<float, 3> g{};
  UnprojectIsoVector({static_cast<float>(x), static_cast<float>(y)}, g);
  const int32_t gx = static_cast<int32_t>(std::trunc(g[0])), gy = static_cast<int32_t>(std::trunc(g[1]));
  const float s = std::sqrt(static_cast<float>(c) * static_cast<float>(c) / 2.0f);
  auto R = [s](int32_t v) { return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) + s)); };
  const int32_t px[8] = {gx, 2 * gx - R(gx), gx - c, 2 * gx - R(gx), gx, R(gx), gx + c, R(gx)};
  const int32_t py[8] = {gy - c, 2 * gy - R(gy), gy, R(gy), gy + c, R(gy), gy, 2 * gy - R(gy)};
  for (int i = 0; i < 8; ++i) ProjectGroundPoint(px[i], py[i], xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]);
}

int32_t WalkCellSize(int sceneKind) {
  if (sceneKind == 0) return TDorn_Draw::kCellSize;
  if (sceneKind == 1) return ZQW_SceneHandle::kCellSize;
  return 0;
}

int CurrentSceneKind() { return qe_SceneState ? qe_SceneState->SceneKind : -1; }

bool IsWalkCellBlocked(int sceneKind, TCell cell) {
  if (sceneKind == 0) return !qe_DornDraw || qe_DornDraw->IsCellBlocked(cell);
  if (sceneKind == 1) return !qe_SceneHandle || qe_SceneHandle->IsCellBlocked(cell);
  return true;
}

bool WalkGridLoaded(int sceneKind) {
  return (sceneKind == 0 && qe_DornDraw) || (sceneKind == 1 && qe_SceneHandle);
}

bool FindFreeSpotNear(int32_t x, int32_t y, int32_t c, int32_t& outX, int32_t& outY, int direction) {
  std::array<int32_t, 8> xs{}, ys{};
  PointsAroundIso(x, y, c, xs, ys);
  const int kind = CurrentSceneKind();
  const TDiamondGrid* grid = (kind == 6 || kind == 8) ? DiamondGridOf(kind) : nullptr;
  // The reach on the diamond grids is tested from the own child when it stands on the map; without one the
  // point's own cell serves.
  TCell from{};
  if (grid) {
    int32_t childX = 0, childY = 0;
    from = ManHooks().OwnChildPosition(childX, childY) ? grid->WorldToCell(childX, childY)
                                                                       : grid->WorldToCell(x, y);
  }
  const int d = direction & 7;
  for (int i = 0; i < 8; ++i) {
    const int k = kFreeSpotOrder[d][i];
    const int32_t px = xs[static_cast<size_t>(k)], py = ys[static_cast<size_t>(k)];
    bool free = false;
    if (kind == 0) {
      const TCell cell{px / 16, py / 16};
      free = !IsWalkCellBlocked(0, cell) && cell.Column >= 1 && cell.Column <= 12800 && cell.Row >= 1 &&
             cell.Row <= 9600;
    } else if (kind == 1) {
      free = !IsWalkCellBlocked(1, {px / 20, py / 20});
    } else if (grid && qe_MapCtrl) {
      free = qe_MapCtrl->CanReachOnGrid(from, grid->WorldToCell(px, py));
    }
    if (free) {
      outX = px;
      outY = py;
      return true;
    }
  }
  return false;
}

int DirectionOfStep(int32_t x, int32_t y, int32_t tx, int32_t ty) { return Tqe_Man::DirectionTo(x, y, tx, ty); }

int32_t MapAreaCodeOf(int32_t m) {
  const int32_t q = m / 100;
  if (q == 13 || q == 28 || q == 33 || q == 81 || q == 107) return q;
  if (m % 1000 == 0) return m / 1000;
  if (m == 9852) return 98;
  if (m == 9804) return 7;
  return -1;
}

int32_t GetMapAreaCode() { return MapAreaCodeOf(qe_SceneState ? qe_SceneState->MapId : 0); }

std::string ExpandItemLinks(std::string text, bool check) {
  for (;;) {
    const size_t p = text.find('\0');
    if (p == std::string::npos) return text;
    // A cut last link keeps its bytes; only its NUL, which would end the text early, is left out.
    if (p + 6 > text.size()) return text.erase(p, 1);
    std::array<uint8_t, 5> item{};
    for (size_t i = 0; i < 5; ++i) item[i] = static_cast<uint8_t>(text[p + 1 + i]);
    const uint16_t code = static_cast<uint16_t>(item[0] | item[1] << 8);
    std::string replacement;
    if (!check || (NoticeSink() && NoticeSink()->HasAttachedItem(item))) {
      const uint16_t index = ItemCodeIndex[code];
      replacement = "【" + ItemTable[index < ItemTable.size() ? index : 0].Name + "】";
    }
    text = text.substr(0, p) + replacement + text.substr(p + 6);
  }
}
