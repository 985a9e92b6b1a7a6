// What the contest benchmarks share: the windows' drawing set-up (the real text renderer, fake pictures and
// an 800 x 600 back surface, taken down again at the end) and the tick-share counter.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"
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

}  // namespace benchkit
