// The lantern riddles of map 2808 and a cash-gift launch as a share of the 20 ms game tick: each lantern's
// glow lit into the scene's light map (the effects step's pass), then the scene's overlay step on map 2808
// runs the lanterns' pass (each lantern's frame drawn) and the cash gifts' pass (every gift moved and drawn, the landed ones put on the
// ground). On the map the lanterns stand far apart and a view shows a few of them; here all 20 are gathered
// into the view, and a 60-gift launch is kept in flight: when its first gift lands, the rest are dropped and
// the next launch (styles 1, 2 and 3 in turn) starts at once. Goal: share_of_20ms_tick under 0.05.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench_tick.h"
#include "features/lottery/qe_cashgift.h"
#include "features/lottery/qe_lanterns.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_sprite.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "testsupport/figure_builder.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace bench_lottery_lanterns {

constexpr int32_t kMap = TVor_GuessLightHandler::kMap;
constexpr int kGifts = static_cast<int>(TVor_LetCashGift::kMaxGifts);

// Map 2808 with the own man in the middle of its lantern row, the lanterns' and gifts' pictures and the
// light masks.
struct LanternField {
  testkit::SpriteDataFolder data{testkit::GearPaletteRecord("x"), testkit::GearPaletteRecord("y")};
  Tqe_GameSet set;
  plat::Surface back{800, 600};
  testkit::UiFakePictures pictures;
  std::unique_ptr<Tqe_SceneCtrl> scene;
  int lanternPictures[2] = {-1, -1};

  LanternField() {
    // A lantern strip holds five 95 x 204 frames one below the other; a gift strip five frames side by side.
    lanternPictures[0] = pictures.Add("glt001", 95, 5 * 204, 0xF800);
    lanternPictures[1] = pictures.Add("glt002", 95, 5 * 204, 0xF81F);
    pictures.Add("rmo001", 5 * 35, 25, 0xFFE0);
    pictures.Add("rmo003", 5 * 75, 30, 0xFD20);
    pictures.Add("rmo002", 5 * 100, 65, 0xFBE0);
    pictures.Add("wpa001", 5 * 20, 24, 0xF800);
    pictures.Add("wpa002", 5 * 23, 20, 0x07E0);
    pictures.Add("wpa003", 5 * 23, 20, 0x001F);
    pictures.Add("ThreeF", 48, 48, 0xFFFF);
    SetUiPictures(&pictures);
    SetUiBackSurface(&back);
    // Light kind 1: a 256 x 256 pair, brighter towards the middle.
    for (int m = 0; m < 2; ++m) {
      Tqe_PlainPic& mask = qe_LightMasks[0][static_cast<size_t>(m)];
      uint16_t* px = mask.SetSize(256, 256);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          px[y * 256 + x] = static_cast<uint16_t>(std::max(0, 60 - m * 10 - (std::abs(x - 128) + std::abs(y - 128)) / 4));
    }
    TTileMapFile m;
    m.Columns = 64;
    m.Rows = 32;
    m.Ground.assign(static_cast<size_t>(m.Columns) * m.Rows, 1);
    m.Blocked.assign(static_cast<size_t>(m.Columns * 3) * (m.Rows * 3), 0);
    data.Write("map/" + std::to_string(kMap) + ".map", WriteTileMapFile(m));
    qe_GameSet = &set;
    mainrole = new Tmainrole();
    scene = std::make_unique<Tqe_SceneCtrl>(1, "Me");
    qe_SceneCtrl = scene.get();
    scene->SetupWorld();
    qe_Mans->MyRole->PlaceAt(1300, 700, 0);
    scene->ChangeMap(kMap);
    scene->FrameStep();  // the view follows the own man
    RegisterLanterns();
    RegisterCashGifts();
    std::fill(qe_LightMap.Pixels(), qe_LightMap.Pixels() + qe_LightMap.Width() * qe_LightMap.Height(), uint16_t{64});
  }
  ~LanternField() {
    qe_LetCashGift.reset();
    ClearGuessLights();
    scene->FreeWorld();
    qe_SceneCtrl = nullptr;
    scene.reset();
    delete mainrole;
    mainrole = nullptr;
    qe_GameSet = nullptr;
    for (auto& pair : qe_LightMasks[0]) pair.FreePixels();
    SetUiBackSurface(nullptr);
    SetUiPictures(nullptr);
  }

  // The server's lantern set-up; the lanterns are then hung in a 5 x 4 grid over the view.
  void HangLanterns() {
    HandleLanternMessage(17, {});
    const int32_t left = qe_MapCtrl->OriginX, top = qe_MapCtrl->OriginY;
    for (int i = 0; i < 20; ++i) {
      TVor_GuessLight& l = qe_GuessLights->Lanterns[static_cast<size_t>(i)];
      l.X = left + 20 + 150 * (i % 5);
      l.Y = top + 10 + 120 * (i / 5);
    }
  }

  // A launch of 60 gifts onto points spread over the view.
  void Launch(uint8_t style) {
    plat::ByteWriter entries;
    const int32_t left = qe_MapCtrl->OriginX, top = qe_MapCtrl->OriginY;
    for (int i = 0; i < kGifts; ++i)
      entries.U16(16013).U16(static_cast<uint16_t>(left + 30 + 74 * (i % 10))).U16(static_cast<uint16_t>(top + 200 + 60 * (i / 10)));
    qe_LetCashGift = std::make_unique<TVor_LetCashGift>();
    qe_LetCashGift->Launch(style, entries.Take(), CurrentTimeMs);
  }
};

int LiveGifts() {
  if (!qe_LetCashGift) return 0;
  return static_cast<int>(std::count_if(qe_LetCashGift->Gifts.begin(), qe_LetCashGift->Gifts.end(), [](const auto& g) { return g != nullptr; }));
}

void BM_LanternsAndCashGifts(benchmark::State& state) {
  LanternField f;
  if (!qe_LightMap.Loaded() || qe_SceneCtrl->MapId != kMap || qe_Mans->MyRole->NowMap != kMap) {
    state.SkipWithError("map 2808 is not up");
    return;
  }
  f.HangLanterns();
  uint8_t style = 1;
  f.Launch(style);
  const uint16_t* light = qe_LightMap.Pixels();
  int64_t lanternsDrawn = 0, giftsDrawn = 0, launches = 1;
  for (auto _ : state) {
    CurrentTimeMs += 20;
    f.pictures.draws.clear();
    qe_GuessLights->DrawGlows(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    f.scene->DrawOverlays();
    for (const auto& d : f.pictures.draws)
      (d.index == f.lanternPictures[0] || d.index == f.lanternPictures[1] ? lanternsDrawn : giftsDrawn) += 1;
    if (LiveGifts() < kGifts) {
      style = static_cast<uint8_t>(style % 3 + 1);
      f.Launch(style);
      ++launches;
    }
    benchmark::DoNotOptimize(light);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["lanterns_drawn"] = static_cast<double>(lanternsDrawn) / frames;
  state.counters["gifts_drawn"] = static_cast<double>(giftsDrawn) / frames;
  state.counters["launches"] = static_cast<double>(launches);
  // The glow reached the light map: the middle under the first lantern is lit above the plain level.
  const TVor_GuessLight& first = qe_GuessLights->Lanterns[0];
  const int gx = first.X - qe_MapCtrl->OriginX + 45, gy = first.Y - qe_MapCtrl->OriginY + 90;
  state.counters["glow_level"] = light[gy * qe_LightMap.Width() + gx];
  benchkit::TickShare(state);
}
BENCHMARK(BM_LanternsAndCashGifts)->Unit(benchmark::kMicrosecond);

}  // namespace bench_lottery_lanterns
