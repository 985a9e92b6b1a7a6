// The carts' share of the 20 ms game tick: 100 vehicles of 20 passengers each moving along a long path,
// listed for drawing and one hover block's texts made each tick; and one vehicle list message (185/1) of 100
// records of 20 passengers (the counters are times divided by the 20 ms tick; goals: at most 0.05 and 0.01).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/transport/qe_cartmanager.h"
#include "map/qe_scenestate.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_mapctrl.h"

namespace bench_transport_carts {

std::string CartList(bool moving) {
  plat::ByteWriter w;
  w.U8(1);
  for (int i = 0; i < 100; ++i) {
    w.U16(static_cast<uint16_t>(100 + i % 4 * 100 + i / 4)).U8(moving ? 2 : 1).U8(20);
    for (int s = 1; s <= 20; ++s) w.U32(static_cast<uint32_t>(50000 + i * 20 + s)).U8(static_cast<uint8_t>(s));
  }
  return w.Take();
}

struct World {
  Tqe_MapCtrl map;
  TVor_CartManager manager{false};
  World() {
    qe_MapCtrl = &map;
    qe_CartManager = &manager;
    CurrentTimeMs = 500000;
    std::vector<uint32_t> path;
    for (uint32_t k = 0; k < 49; ++k) path.push_back((100 + k * 40) | (300 + k * 20) << 16);
    for (int kind = 1; kind <= 4; ++kind)
      for (int p = 1; p <= 23; ++p) manager.Lines.StorePath(kind, p, path);
  }
  ~World() {
    qe_CartManager = nullptr;
    qe_MapCtrl = nullptr;
  }
};

void BM_CartsFrame(benchmark::State& state) {
  World w;
  w.manager.HandleCartMessage(CartList(false));
  for (int i = 0; i < w.manager.Mark; ++i) {
    TVor_Cart* c = w.manager.GetCart(i);
    c->X = c->StartX = c->TargetX = 100;
    c->Y = c->StartY = c->TargetY = 300;
    c->SetPair(102);
    c->Moving = 1;
  }
  for (auto _ : state) {
    CurrentTimeMs += 20;
    w.manager.UpdateCarts();
    w.map.ClearDrawList();
    w.manager.AddCartsToDrawList(0, 0);
    benchmark::DoNotOptimize(w.manager.GetCart(0)->InfoLines());
    benchmark::DoNotOptimize(w.map.DrawCount);
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_CartsFrame);

void BM_CartList100(benchmark::State& state) {
  World w;
  const std::string body = CartList(false);
  for (auto _ : state) {
    w.manager.HandleCartMessage(body);
    state.PauseTiming();
    w.manager.ClearCarts();
    state.ResumeTiming();
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_CartList100);

}  // namespace bench_transport_carts
