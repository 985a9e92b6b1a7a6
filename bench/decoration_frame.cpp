// The home decoration's drawing share of the 20 ms game tick: a frame of a house with 120 placed objects of
// 20 parts each (the rugs drawn straight, the standing parts sorted by their feet as the map's draw list
// does, each part looked up in the picture cache, placed on its cell and drawn keyed with the mouse pick),
// and a frame of the editing view (every layer drawn keyed, then the grid's marks on the blocked cells).
// The objects stand two cells apart around the view's centre (about two thirds of the 2,400 parts fall on
// the 800 x 600 screen: counter parts_on_screen). The pictures are made here (96 x 80 parts, a 96 x 132 marks
// picture); the interior's ground is the map's own drawing and is not counted. Goal: at most 0.10 of the
// tick each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decoration_bench.h"
#include "features/housing/decor_scene.h"
#include "features/housing/sov_kdraw.h"
#include "foundation/qe_graph.h"

namespace bench_decoration_frame {

constexpr int32_t kPartW = 96, kPartH = 80;

// A picture of the given size, owned, with every fifth pixel the key colour.
void MakePicture(Tqe_Mem8bit& pic, int32_t w, int32_t h, uint16_t seed) {
  uint16_t spare = 0;
  pic.Borrow(&spare, w, h);
  pic.AllocPixels();
  uint16_t* p = pic.Pixels();
  for (int32_t i = 0; i < w * h; ++i) p[i] = i % 5 == 0 ? 0 : static_cast<uint16_t>(seed + i * 37);
  pic.SetUseKey(true);
}

class TBenchCache : public TDecorPictureCache {
 public:
  TBenchCache() : TDecorPictureCache(150, 1024, 20) { MakePicture(Marks, 96, 33 * 4, 7); }

 private:
  void LoadPart(const char* name, Tqe_Mem8bit& pic) override { MakePicture(pic, kPartW, kPartH, static_cast<uint16_t>(name[5])); }
};


struct HomeFrame {
  TSOV_KDraw d;
  TBenchCache cache;
  std::vector<int32_t> order;
  int32_t frame = 0, mouseX = 400, mouseY = 300, onScreen = 0;
  HomeFrame() {
    qe_ScreenPic.SetSize(800, 600);
    d.PictureWidth = [this](uint16_t id) { return cache.FindOrLoad(id).Width(); };
    d.Catalogue.LoadDefinitions(benchkit::HomeDecorDefinitions());
    d.MapNo = 23001;
    d.CurrentSlot = TSOV_KDraw::SlotOfMap(23001);
    d.FloorLeft = 5, d.FloorTop = 5, d.FloorRight = 60, d.FloorBottom = 60;
    d.SetExtents(6000, 2000);
    std::string layout;
    for (int i = 0; i < 120; ++i)
      layout += std::string{static_cast<char>(1 + i % 68), static_cast<char>(40 - i % 11 * 2), static_cast<char>(40 - i / 11 * 2)};
    d.ApplyLayoutMessage(23001, layout);
    d.RebuildBlockGrid();
    // The view centred on the middle of the furnished floor.
    int32_t x = 0, y = 0;
    d.CellCentre(28, 28, x, y);
    d.ViewX = x - 400;
    d.ViewY = y - 300;
  }
  void Part(const TDecorationLayerEntry& e, bool editing) {
    cache.StartPart(e.ObjectIndex);
    const TDecorationIndexEntry& entry = d.Catalogue.EntryOf(e.PictureId);
    const Tqe_Mem8bit& pic = cache.FindOrLoad(cache.FrameOf(e.PictureId, entry.Frames, frame));
    int32_t x = 0, y = 0, left = 0, top = 0;
    PlacePart(d, e.Column, e.Row, entry, pic, x, y, left, top);
    if (left > -kPartW && left < 800 && top > -kPartH && top < 600) ++onScreen;
    if (editing) {
      qe_ScreenPic.DrawFrom(left, top, pic, true);
      return;
    }
    const TSOV_NPCModule* owner = &d.PickTargets[static_cast<size_t>(e.ObjectIndex)];
    if (cache.SeeThroughPart(d, e.ObjectIndex, true, left, top, pic, entry.Lift))
      qe_ScreenPic.DrawCheckeredFromAndPick(owner, mouseX, mouseY, left, top, pic);
    else qe_ScreenPic.DrawFromAndPick(owner, mouseX, mouseY, left, top, pic, true);
  }
  void Start() {
    cache.PhaseCursor = 0;
    onScreen = 0;
    frame = (frame + 1) % 100;
  }
  void HomeScene() {
    Start();
    for (int32_t i = 0; i < d.LayerCounts[0]; ++i) Part(d.Layers[0][static_cast<size_t>(i)], false);
    order.clear();
    for (int32_t i = 0; i < d.LayerCounts[1]; ++i) order.push_back(i);
    const auto& standing = d.Layers[1];
    std::sort(order.begin(), order.end(), [&standing](int32_t a, int32_t b) {
      const TDecorationLayerEntry &x = standing[static_cast<size_t>(a)], &y = standing[static_cast<size_t>(b)];
      if (x.SortY != y.SortY) return x.SortY < y.SortY;
      return x.SortX != y.SortX ? x.SortX < y.SortX : a < b;
    });
    for (int32_t i : order) Part(standing[static_cast<size_t>(i)], false);
  }
  void EditingView() {
    Start();
    for (size_t layer = 0; layer < 3; ++layer)
      for (int32_t i = 0; i < d.LayerCounts[layer]; ++i)
        if (d.Layers[layer][static_cast<size_t>(i)].PictureId != 0) Part(d.Layers[layer][static_cast<size_t>(i)], true);
    DrawBlockedCellMarks(d, cache.Marks, 200, TSOV_KDraw::kGridCells);
  }
};

// One frame drawn per iteration by `draw`.
void DrawFrames(benchmark::State& state, void (HomeFrame::*draw)()) {
  HomeFrame f;
  for (auto _ : state) {
    (f.*draw)();
    benchmark::DoNotOptimize(qe_ScreenPic.Pixels());
  }
  benchkit::TickShare(state);
  state.counters["parts"] = static_cast<double>(f.d.LayerCounts[0] + f.d.LayerCounts[1] + f.d.LayerCounts[2]);
  state.counters["parts_on_screen"] = f.onScreen;
}

void BM_HomeFrame120(benchmark::State& state) { DrawFrames(state, &HomeFrame::HomeScene); }
BENCHMARK(BM_HomeFrame120);

void BM_HomeEditingViewWithGrid120(benchmark::State& state) { DrawFrames(state, &HomeFrame::EditingView); }
BENCHMARK(BM_HomeEditingViewWithGrid120);

}  // namespace bench_decoration_frame
