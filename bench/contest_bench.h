// What the contest benchmarks share: the windows' drawing set-up (the real text renderer, fake pictures and
// an 800 x 600 back surface, taken down again at the end) and the counter that reads a time as a share of the
// 20 ms game tick.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "testsupport/ui_fakes.h"

namespace benchkit {

struct ContestDrawing {
  testkit::UiFakePictures pictures;
  plat::Surface backSurface{800, 600};
  ContestDrawing() {
    InstallTextRenderer();
    SetUiPictures(&pictures);
    SetUiBackSurface(&backSurface);
  }
  ~ContestDrawing() {
    SetUiBackSurface(nullptr);
    SetUiPictures(nullptr);
  }
};

inline void TickShare(benchmark::State& state) {
  state.counters["share_of_20ms_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.020, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
