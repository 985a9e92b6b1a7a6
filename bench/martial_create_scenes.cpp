// One frame of each of the self-created art's full-screen scenes against the 20 ms game tick (counter
// share_of_20ms_tick, goal below 0.25 each): the frame step, DrawScene (the scene's own pass and the lit
// present into the 800 x 600 picture) and the scene's window with its buttons and texts (the real text
// renderer). Light preview (scene kind 10): the 1200 x 600 JPEG background, the own man and the partner with
// their gauge and qi bars, the three targets and two light strips added over the scene, the demonstration
// window. Light chooser (scene kind 11): the full-screen background, the title, four filled slots, sixteen
// thumbnails, the strip held under the mouse, the chooser's strip window.
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/qe_gameset.h"
#include "features/martial_create/SOV_EditLight.h"
#include "features/martial_create/Vor_BuildWugon.h"
#include "features/martial_create/qe_martial_create.h"
#include "foundation/qe_figcache.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "stage/qe_scene.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace bench_martial_create_scenes {

// A paletted picture: a body colour with a pattern of a second one and transparent dots, as sprites have.
std::string Paletted(int w, int h, uint16_t body, uint16_t pattern) {
  const uint16_t palette[] = {0, body, pattern};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h), 1);
  for (size_t i = 0; i < indices.size(); i += 5) indices[i] = (i / 5) % 3 == 0 ? 0 : 2;
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A light strip: six 350 x 350 frames of a widening ring on a transparent field.
std::string LightStrip(uint16_t colour) {
  const uint16_t palette[] = {0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(350) * 350 * 6, 0);
  for (int frame = 0; frame < 6; ++frame)
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 350; ++x) {
        const int dx = x - 175, dy = y - 175, r2 = dx * dx + dy * dy, r = 40 + frame * 20;
        if (r2 >= (r - 30) * (r - 30) && r2 <= r * r) indices[static_cast<size_t>((frame * 350 + y) * 350 + x)] = 1;
      }
  return testkit::Mem8bitEntryBytes(350, 350 * 6, palette, indices);
}

std::string Background1200() {
  std::vector<uint8_t> rgb = testkit::TestPatternRgb(1200, 600);
  return testkit::JpegBytes(rgb, 1200, 600, 3, 80);
}

struct Scenes {
  testkit::SpriteDataFolder data{testkit::GearPaletteRecord("x"), testkit::GearPaletteRecord("y")};
  testkit::UiFakePictures pictures;
  Tqe_GameSet set;
  plat::Surface back{800, 600};
  Tqe_MenuHandler menu;
  std::unique_ptr<Tqe_SceneCtrl> scene;
  int32_t partnerId = 0;

  Scenes() {
    benchkit::InstallTextRenderer();
    testkit::FigureFileBuilder fig;
    fig.Colour(1, 0x001F).Colour(2, 0xF800);
    fig.Directions(8, [](int, int k) {
      testkit::FigureFrame f = testkit::FigureFrame::Solid(40, 90, 1, -20, -90);
      for (size_t i = 0; i < f.indices.size(); i += 3 + k) f.indices[i] = 2;
      return f;
    });
    testkit::MrgBuilder boys;
    for (int action : {5, 7})
      for (int variant : {0, 1}) boys.Add(BodyEntryName(1, variant, action), fig.Build());
    data.Write("role/boy01.mrg", boys.Build());
    data.Write("role/NPC.mrg", testkit::MrgBuilder().Add(NpcEntryName(10507, 1), fig.Build()).Build());
    data.Write("pic/SceneBG.mrg", testkit::MrgBuilder().Add("g10002", Background1200()).Build());
    data.Write("FightPic/FightPic.mrg", testkit::MrgBuilder().Add("chip2", Paletted(900, 40, 0x07E0, 0xF800)).Build());
    testkit::MrgBuilder strips;
    constexpr uint16_t kColours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
    for (int n = 1; n <= 4; ++n) strips.Add("100" + std::to_string(n), LightStrip(kColours[n - 1]));
    data.Write("pic/KongFu6.mrg", strips.Build());
    testkit::MrgBuilder vor;
    vor.Add("cwugon", Paletted(800, 600, 0x3186, 0x18C3));
    vor.Add("cwtitle", Paletted(294, 120, 0x8A22, 0x4100));
    for (int n = 1; n <= 16; ++n)
      vor.Add((n < 10 ? "L0" : "L") + std::to_string(n), Paletted(80, 480, static_cast<uint16_t>(0x0841 * n), 0xFFFF));
    data.Write("pic/VorGame4.mrg", vor.Build());
    for (const char* name : {"cwugon10", "cwugon13", "cwugon14", "cwugon17", "cwugon18"}) pictures.Add(name, 90, 25, 0x6B4D);
    for (const char* name : {"cwugon19", "cwugon20", "yes001", "yes002"}) pictures.Add(name, 50, 25, 0x6B4D);
    pictures.Add("cwugon5", 220, 320, 0x4A49);
    pictures.Add("cwugon8", 21, 31, 0xBDF7);
    pictures.Add("cwugon9", 21, 31, 0xBDF7);
    pictures.Add("cwugon26", 170, 24, 0x8410);
    pictures.Add("cwugon28", 82, 82, 0xFFE0);
    pictures.Add("ivt005", 17, 20, 0xBDF7);
    SetUiPictures(&pictures);
    SetUiBackSurface(&back);
    qe_GameSet = &set;
    mainrole = new Tmainrole();
    mainrole->SetBudgetsByMemoryLevel(3);
    if (!qe_ScreenPic.Loaded()) qe_ScreenPic.SetSize(800, 600);
    if (!qe_LightMap.Loaded()) qe_LightMap.SetSize(800, 600);
    scene = std::make_unique<Tqe_SceneCtrl>(1, "Me");
    qe_SceneCtrl = scene.get();
    scene->SetupWorld();
    RegisterMartialCreateFeature();
    qe_Mans->MyRole->SetBodyKind(1);
    Tqe_Man* partner = qe_Mans->GetMan(qe_Mans->AddMan(2));
    partner->SetName("Partner");
    partner->SetBodyKind(1);
    partnerId = 2;
    menu.MouseX = 400;
    menu.MouseY = 300;
  }
  ~Scenes() {
    scene->FreeWorld();
    qe_SceneCtrl = nullptr;
    scene.reset();
    SetUiBackSurface(nullptr);
    SetUiPictures(nullptr);
    delete mainrole;
    mainrole = nullptr;
    qe_GameSet = nullptr;
  }
  void Frame(Tqe_Form& window) {
    CurrentTimeMs += 20;
    scene->FrameStep();
    scene->DrawScene();
    scene->DrawOverlays();
    window.Update(menu);
    pictures.draws.clear();
  }
};

Scenes& S() {
  static Scenes s;
  return s;
}

// The combined art's preview: the own man, the partner, both bar pairs and the strips; replayed whenever the
// sequence ends, so every frame draws light.
void BM_LightPreviewFrame(benchmark::State& state) {
  Scenes& s = S();
  TSOV_EditLight::Begin(static_cast<uint32_t>(qe_Mans->OwnId()), static_cast<uint32_t>(s.partnerId), "", {1, 2, 3, 4});
  TSOV_KFDemo& window = *qe_KFDemo;
  for (auto _ : state) {
    if (qe_EditLight->Sequence.Ended) qe_EditLight->Sequence.Replay();
    s.Frame(window);
    benchmark::DoNotOptimize(s.back.Pixels());
  }
  state.counters["scene_kind"] = s.scene->SceneKind;
  benchkit::TickShare(state);
  TSOV_KFDemo::CloseDemo();
}
BENCHMARK(BM_LightPreviewFrame)->Unit(benchmark::kMillisecond);

// The chooser with four filled slots, a full page of thumbnails and a strip held under the mouse.
void BM_LightChooserFrame(benchmark::State& state) {
  Scenes& s = S();
  TVor_LightForm::OpenChooser(std::make_unique<TVor_BuildLight>());
  TVor_BuildLight& b = *qe_BuildLight;
  for (int k = 0; k < 4; ++k) {
    b.LoadPicture(b.SlotPictures[static_cast<size_t>(k)], "L0" + std::to_string(k + 1));
    b.SlotLights[static_cast<size_t>(k)] = k + 1;
  }
  b.MouseDown(0, 84 * 3, 240);  // picks up the third thumbnail
  b.MouseMove(400, 300);
  for (auto _ : state) {
    s.Frame(*qe_LightForm);
    benchmark::DoNotOptimize(s.back.Pixels());
  }
  state.counters["scene_kind"] = s.scene->SceneKind;
  benchkit::TickShare(state);
  CloseLightChooser();
}
BENCHMARK(BM_LightChooserFrame)->Unit(benchmark::kMillisecond);

}  // namespace bench_martial_create_scenes
