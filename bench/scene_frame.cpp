// A full frame of the scene as a share of the 20 ms game tick: the frame step (200 men, half of them
// walking), DrawScene (ground of a 200 x 200-tile map with objects, the draw list, 200 figures with auras
// and flash slots, the lit present into the 800 x 600 picture) and DrawOverlays (markers, bubbles, name
// plates). The plain copy of the 800 x 600 picture is measured beside it as the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bench_tick.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manpics.h"
#include "stage/B_Weather.h"
#include "testsupport/ui_fakes.h"
#include "world/qe_airlight.h"
#include "world/qe_hunter.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "world/qe_world.h"

namespace bench_scene_frame {

std::string Solid(int w, int h, uint16_t c) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, c);
  for (size_t i = 0; i < px.size(); i += 7) px[i] = static_cast<uint16_t>(c + 1);
  return testkit::PlainPicEntryBytes(w, h, px);
}

struct World {
  testkit::SpriteDataFolder data{testkit::GearPaletteRecord("x"), testkit::GearPaletteRecord("y")};
  Tqe_GameSet set;
  plat::Surface back{800, 600};
  std::unique_ptr<Tqe_SceneCtrl> scene;

  World() {
    testkit::FigureFileBuilder fig;
    fig.Colour(1, 0x001F).Colour(2, 0xF800);
    fig.Directions(8, [](int, int k) {
      testkit::FigureFrame f = testkit::FigureFrame::Solid(30, 70, 1, -15, -70);
      for (size_t i = 0; i < f.indices.size(); i += 3 + k) f.indices[i] = 2;
      return f;
    });
    data.Write("role/boy01.mrg", testkit::MrgBuilder().Add("role\\m10000.cp7", fig.Build()).Add("role\\m10000.cp1", fig.Build()).Build());
    data.Write("map/tiles.mrg", testkit::MrgBuilder()
                                    .Add("g1", Solid(48, 48, 0x0400))
                                    .Add("g2", Solid(48, 48, 0x8400))
                                    .Add("o1", Solid(96, 96, 0x7BEF))
                                    .Add("o2", Solid(48, 80, 0x03E0))
                                    .Build());
    TTileMapFile m;
    m.Columns = m.Rows = 200;
    m.Ground.assign(200 * 200, 1);
    for (size_t i = 0; i < m.Ground.size(); i += 5) m.Ground[i] = 2;
    for (int r = 1; r < 200; r += 4)
      for (int c = 1; c < 200; c += 5) m.Layers[c % 2].push_back({static_cast<uint16_t>(1 + (r + c) % 2), static_cast<uint16_t>(c), static_cast<uint16_t>(r)});
    while (m.Layers[0].size() + m.Layers[1].size() > kMaxMapObjects) m.Layers[0].pop_back();
    m.Blocked.assign(600 * 600, 0);
    data.Write("map/1.map", WriteTileMapFile(m));
    qe_GameSet = &set;
    set.Options[64] = 1;
    mainrole = new Tmainrole();
    mainrole->SetBudgetsByMemoryLevel(3);  // as the shell sets it
    SetUiBackSurface(&back);
    scene = std::make_unique<Tqe_SceneCtrl>(1, "Me");
    qe_SceneCtrl = scene.get();
    scene->SetupWorld();
    qe_Mans->MyRole->PlaceAt(100 * 48, 100 * 48, 0);
    scene->ChangeMap(1);
    scene->SetGameTimeNow(40);
    std::mt19937 rng(3);
    // 200 men in and around the view: half walking, plates, auras, flash slots.
    for (int i = 0; i < 200; ++i) {
      Tqe_Man* man = qe_Mans->GetMan(qe_Mans->AddMan(1000 + i));
      man->SetName("Man" + std::to_string(i));
      man->SetBodyKind(1);
      man->NowMap = 1;
      man->ReadyFlag = 1;
      const int x = 100 * 48 - 380 + static_cast<int>(rng() % 760), y = 100 * 48 - 280 + static_cast<int>(rng() % 560);
      man->PlaceAt(x, y, static_cast<int>(rng() % 8));
      if (i % 2) man->WalkTo(x + 40, y + 30);
      man->AuraKind = 1 + i % 4;
      man->FlashSlots[2 + i % 5].Active = 1;
    }
    qe_Mans->MyRole->SetBodyKind(1);
  }
  ~World() {
    scene->FreeWorld();
    qe_SceneCtrl = nullptr;
    scene.reset();
    SetUiBackSurface(nullptr);
    delete mainrole;
    mainrole = nullptr;
    qe_GameSet = nullptr;
  }
};

void BM_FullFrame(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    CurrentTimeMs += 20;
    w.scene->FrameStep();
    w.scene->DrawScene();
    w.scene->DrawOverlays();
  }
  state.counters["draw_entries"] = qe_MapCtrl->DrawCount;
  benchkit::TickShare(state);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// The same frame with a full firework show (every one of the 100 slots live, launches going on), weather
// type 1 with two groups and 200 sky lanterns rising over the view (started "later", so they never end).
void BM_FullFrameWithEffects(benchmark::State& state) {
  World w;
  testkit::UiFakePictures pictures;
  for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015"}) pictures.Add(name, 256, 16, 0xFFE0);
  SetUiPictures(&pictures);
  w.set.Options[72] = 1;
  for (int i = 0; i < 100; ++i)
    qe_MapCtrl->LaunchFirework(50 + 7 * i, 60 + 5 * i, static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(1 + i % 5));
  qe_MapCtrl->StartShow(1, 0);
  WeatherManager().SetWeather(1, 2);
  for (int i = 0; i < 200; ++i)
    qe_AirLightManager->Add("Sender", 40497 + i % 3, 1, CurrentTimeMs + 100000000u, 100 * 48 - 380 + (i * 37) % 760,
                            100 * 48 - 200 + (i * 53) % 500, "Wish");
  for (auto _ : state) {
    CurrentTimeMs += 20;
    qe_MapCtrl->ShowCounter = 1;  // the show keeps launching
    w.scene->FrameStep();
    w.scene->DrawScene();
    w.scene->DrawOverlays();
  }
  state.counters["fireworks"] = qe_MapCtrl->LiveFireworks();
  state.counters["lanterns"] = qe_AirLightManager->Alive();
  SetUiPictures(nullptr);
  benchkit::TickShare(state);
}
BENCHMARK(BM_FullFrameWithEffects)->Unit(benchmark::kMillisecond);

// The firework show alone with every one of the 100 slots live and launches going on: the particles' steps
// and their drawing, as a share of the 20 ms tick.
void BM_FireworkShow(benchmark::State& state) {
  World w;
  testkit::UiFakePictures pictures;
  for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015"}) pictures.Add(name, 256, 16, 0xFFE0);
  SetUiPictures(&pictures);
  for (int i = 0; i < 100; ++i)
    qe_MapCtrl->LaunchFirework(50 + 7 * i, 60 + 5 * i, static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(1 + i % 5));
  qe_MapCtrl->StartShow(1, 0);
  for (auto _ : state) {
    CurrentTimeMs += 20;
    qe_MapCtrl->ShowCounter = 1;  // the show keeps launching
    qe_MapCtrl->AgeFireworks();
    qe_MapCtrl->ShowStep();
  }
  state.counters["fireworks"] = qe_MapCtrl->LiveFireworks();
  SetUiPictures(nullptr);
  benchkit::TickShare(state);
}
BENCHMARK(BM_FireworkShow)->Unit(benchmark::kMicrosecond);

// The same show as a frame meets it: sparks of the sample's look (a dot of 2 to 8 pixels across in each 16 x 16
// frame), stepped and drawn after the frame's other work has passed through the caches (3 MB written) and the
// present has written the whole back surface; only the show's own time is counted.
void BM_FireworkShowInFrame(benchmark::State& state) {
  World w;
  testkit::UiFakePictures pictures;
  for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015"}) {
    plat::Surface& pic = pictures.Get(pictures.Add(name, 256, 16, 0));
    for (int f = 0; f < 16; ++f) {
      const double radius = f == 15 ? 1.2 : 1.5 + (f % 4) * 0.7;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (std::hypot(x - 7.5, y - 7.5) <= radius) pic.SetPixel(f * 16 + x, y, static_cast<uint16_t>(0xF800 + f * 33 + x));
    }
  }
  SetUiPictures(&pictures);
  for (int i = 0; i < 100; ++i)
    qe_MapCtrl->LaunchFirework(50 + 7 * i, 60 + 5 * i, static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(1 + i % 5));
  qe_MapCtrl->StartShow(1, 0);
  plat::Surface& back = *UiBackSurfaceObject();
  plat::Surface work(back.Width(), back.Height());
  work.Fill(0x4208);
  std::vector<uint8_t> other(3u << 20);
  uint8_t round = 0;
  for (auto _ : state) {
    CurrentTimeMs += 20;
    std::memset(other.data(), ++round, other.size());
    benchmark::ClobberMemory();
    plat::Blit(back.View(), 0, 0, work.View(), plat::MakeRect(0, 0, work.Width(), work.Height()), false, 0);
    const auto start = std::chrono::steady_clock::now();
    qe_MapCtrl->ShowCounter = 1;  // the show keeps launching
    qe_MapCtrl->AgeFireworks();
    qe_MapCtrl->ShowStep();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["fireworks"] = qe_MapCtrl->LiveFireworks();
  SetUiPictures(nullptr);
  benchkit::TickShare(state);
}
BENCHMARK(BM_FireworkShowInFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame with 100 NPCs (standing, walking to and fro, wandering) and 50 hunters (resting and roaming,
// five of them chasing the own man) in and around the view, all drawn with the men's figure. Beside the
// whole frame, the NPC and hunter ticks alone are timed on the same world afterwards (npc_hunter_tick_share,
// goal at most 0.05 of the 20 ms tick).
void BM_FullFrameWithNpcsAndHunters(benchmark::State& state) {
  World w;
  std::mt19937 rng(11);
  const int32_t cx = 100 * 48, cy = 100 * 48;
  auto near = [&](int32_t span) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(span)) - span / 2; };
  for (int i = 0; i < 100; ++i) {
    Tqe_NPC& n = *qe_NPCManager->GetNpc(qe_NPCManager->AddNpc(i, 20001, {}));
    n.Name = "Npc" + std::to_string(i);
    n.SetFigure(10000);
    n.X = n.HomeX = n.WalkStartX = n.TargetX = cx + near(1000);
    n.Y = n.HomeY = n.WalkStartY = n.TargetY = cy + near(800);
    n.MoveKind = static_cast<uint8_t>(i % 6);
    n.SecondX = n.X + 200;
    n.SecondY = n.Y;
  }
  const int32_t own = qe_Mans->OwnId();
  for (int i = 0; i < 50; ++i) {
    Tqe_Hunter& h = *qe_HunterManager->GetHunter(qe_HunterManager->AddHunter(i, 100 + i, 20002));
    h.Name = "Hunter" + std::to_string(i);
    h.Figure = h.DisguiseFigure = 10000;
    h.X = h.HomeX = h.WalkStartX = h.TargetX = cx + near(1000);
    h.Y = h.HomeY = h.WalkStartY = h.TargetY = cy + near(800);
    h.Window[3] = 255;
    h.ApplyHourWindow();
    if (i % 10 == 0) h.SetState(1, own);
  }
  // Chasers that caught or lost the own man are set on him again (the server's answer).
  auto keepChasing = [&] {
    for (int i = 0; i < 50; i += 10)
      if (Tqe_Hunter* h = qe_HunterManager->GetHunter(i); h->State != 4) h->SetState(1, own);
  };
  for (auto _ : state) {
    CurrentTimeMs += 20;
    keepChasing();
    w.scene->FrameStep();
    w.scene->DrawScene();
    w.scene->DrawOverlays();
  }
  state.counters["draw_entries"] = qe_MapCtrl->DrawCount;
  benchkit::TickShare(state);
  constexpr int kTicks = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTicks; ++i) {
    CurrentTimeMs += 20;
    keepChasing();
    qe_NPCManager->TickAll();
    qe_HunterManager->TickAll();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["npc_hunter_tick_share"] = seconds / kTicks / 0.020;
}
BENCHMARK(BM_FullFrameWithNpcsAndHunters)->Unit(benchmark::kMillisecond);

void BM_PlainPictureCopy(benchmark::State& state) {
  std::vector<uint16_t> a(800 * 600, 1), b(800 * 600);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
  benchkit::TickShare(state);
}
BENCHMARK(BM_PlainPictureCopy)->Unit(benchmark::kMicrosecond);

}  // namespace bench_scene_frame
