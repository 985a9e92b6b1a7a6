// The path finders and the reach tests on random grids: the grid finder's wave, line and turn list, the
// diamond finder, and the man manager's reach test and the map controller's diamond reach test, with cells
// inside and outside their windows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "map/qe_diamondgrid.h"
#include "testsupport/fake_diamond_grid.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"

namespace fuzz_world_pathfind {

// The tests' square grid with the cells blocked by the input's bits.
class BitGrid : public testkit::FakeDiamondGrid {
 public:
  std::vector<uint8_t> bits;
  bool IsCellBlocked(TCell c) const override {
    if (c.Column < 0 || c.Row < 0 || c.Column >= 300 || c.Row >= 300) return true;
    const size_t k = static_cast<size_t>(c.Row * 300 + c.Column);
    return !bits.empty() && (bits[k % bits.size()] >> (k % 8) & 1) != 0;
  }
};

}  // namespace fuzz_world_pathfind

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_world_pathfind;
  plat::ByteReader r(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto cell = [&r]() { return TCell{static_cast<int8_t>(r.U8()), static_cast<int8_t>(r.U8())}; };
  const TCell a = cell(), b = cell(), c = cell(), d = cell();
  const auto rest = r.Rest();
  const std::vector<uint8_t> bits(rest.begin(), rest.end());
  auto blocked = [&bits](size_t k) { return !bits.empty() && (bits[k % bits.size()] >> (k % 8) & 1) != 0; };

  Tqe_FindPath f;
  f.Init(41, 31);
  f.SetCapacity(288);
  for (int32_t row = 0; row < 31; ++row)
    for (int32_t col = 0; col < 41; ++col) f.SetCell({col, row}, blocked(static_cast<size_t>(row * 41 + col)) ? -1 : 0);
  f.TraceLine(a, b);
  f.MakeTurnList();
  if (f.FindPath(a, b)) f.MakeTurnList();

  Tqe_FindDiamondPath dp;
  dp.Init(28, 28);
  dp.SetCapacity(size > 40 ? 224 : 4);
  dp.ResetSearch();
  for (int32_t row = 0; row < 28; ++row)
    for (int32_t col = 0; col < 28; ++col) dp.SetCell(row, col, blocked(static_cast<size_t>(row * 28 + col)) ? 1 : 0);
  (void)dp.FindPath(c.Row, c.Column, d.Row, d.Column);

  // The reach tests on a tile map of 128 x 128 cells and on a diamond grid.
  TDorn_Draw ground;
  ground.SetSize(128, 128);
  for (int32_t row = 0; row < 128; ++row)
    for (int32_t col = 0; col < 128; ++col) ground.SetCellBlocked({col, row}, blocked(static_cast<size_t>(row * 128 + col)));
  BitGrid grid;
  grid.bits = bits;
  Tqe_SceneCtrl scene;
  Tqe_ManManager men;
  Tqe_MapCtrl map;
  qe_SceneCtrl = &scene;
  qe_Mans = &men;
  qe_MapCtrl = &map;
  qe_DornDraw = &ground;
  qe_HqGrid = &grid;
  men.MyRole = men.GetMan(men.AddMan(1));
  Tqe_Man* other = men.GetMan(men.AddMan(2));
  men.MyRole->PlaceAt(a.Column * 16 + 640, a.Row * 16 + 640, 4);
  other->PlaceAt(b.Column * 16 + 640, b.Row * 16 + 640, 4);
  scene.SceneKind = 0;
  (void)men.CanReachMan(2);
  (void)men.CanReachManObj(other);
  scene.SceneKind = 6;
  (void)map.CanReachOnGrid({c.Column + 100, c.Row + 100}, {d.Column + 100, d.Row + 100});
  uint16_t x = static_cast<uint16_t>(c.Column * 10 + 1000), y = static_cast<uint16_t>(d.Row * 10 + 1000);
  (void)map.FitSpotOnGrid(x, y, 1000, 1000);
  qe_SceneCtrl = nullptr;
  qe_Mans = nullptr;
  qe_MapCtrl = nullptr;
  qe_DornDraw = nullptr;
  qe_HqGrid = nullptr;
  return 0;
}
