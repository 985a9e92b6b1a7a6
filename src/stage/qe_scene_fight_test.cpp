// The fight scene composes its frame straight onto the back surface when the surface has the work picture's
// shape, and in the work picture (then copied) when not: the frames a player sees are the same either way,
// whatever an earlier frame left on the back surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fight/RV_BattleScene.h"
#include "fight/RV_ScreenTrace_test.h"
#include "foundation/qe_graph.h"
#include "map/qe_mapfile.h"
#include "martial/SOV_CooperateLight.h"
#include "platform/surface.h"
#include "platform/surface_changes.h"
#include "stage/qe_scene.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/working_folder.h"
#include "testsupport/display_pair.h"
#include "ui/qe_uiservices.h"

namespace {

std::string FightFramePicture(int w, int h, uint16_t c) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, c);
  for (size_t i = 0; i < px.size(); i += 7) px[i] = static_cast<uint16_t>(c ^ 0x18E3);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The cooperation light's strip: 17 square frames of 180 pixels, each a flat colour added over the frame.
std::string FightFrameLightStrip() {
  constexpr int kSide = 180, kFrames = 17;
  std::vector<uint16_t> palette = {0};
  for (int n = 0; n < kFrames; ++n) palette.push_back(static_cast<uint16_t>(0x0841 * (n + 1)));
  std::vector<uint8_t> indices;
  for (int n = 0; n < kFrames; ++n)
    for (int i = 0; i < kSide * kSide; ++i) indices.push_back(static_cast<uint8_t>(i % 5 == 0 ? 0 : n + 1));
  return testkit::Mem8bitEntryBytes(kSide, kSide * kFrames, palette, indices);
}

class SceneFightFrameTest : public FightScreenTest {
 protected:
  SceneFightFrameTest() {
    testkit::MrgBuilder pics;
    pics.Add("s42", FightFramePicture(700, 500, 0x0404))
        .Add("107", FightFramePicture(40, 60, 0x3A0C))
        .Add("roof", FightFramePicture(90, 30, 0x6186));
    // A second scene whose ground is larger than the frame: its ground covers the view and is kept.
    pics.Add("s43", FightFramePicture(1000, 800, 0x2945));
    shareRoot_.Write("map/scene.mrg", pics.Build());
    TSceneMapFile s;
    s.Width = 700;
    s.Height = 500;
    s.Elements = {{3, "107", 0, 300, 140, 40, 60}, {4, "roof", 0, 200, 60, 90, 30}};
    s.Columns = 35;
    s.Rows = 25;
    s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
    shareRoot_.Write("map/42.scn", WriteSceneMapFile(s));
    s.Width = 1000;
    s.Height = 800;
    s.Columns = 50;
    s.Rows = 40;
    s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
    s.Elements = {{2, "107", 0, 420, 330, 40, 60}, {3, "107", 0, 600, 240, 40, 60}, {4, "roof", 0, 300, 160, 90, 30}};
    shareRoot_.Write("map/43.scn", WriteSceneMapFile(s));
    testkit::MrgBuilder light;
    light.Add("383", FightFrameLightStrip());
    shareRoot_.Write("pic/KongFu6.mrg", light.Build());
  }
  ~SceneFightFrameTest() override {
    FreeCooperateLight();
    FreeBattleScenePictures();
    SetUiBackSurface(nullptr);
    qe_SceneCtrl = nullptr;
  }

  // A freshly entered fight on the battle scene, the scene controller showing it onto `back` with the
  // cooperation light running.
  TRV_Fight& EnterFight(const char* sceneName, Tqe_SceneCtrl& scene, plat::Surface& back) {
    if (RV) RV->LeaveFight();
    FreeCooperateLight();
    rv = std::make_unique<TRV>();
    RV = rv.get();
    RV->BasePath = dataDir.string();
    SeedRandInt(7);
    clock.monotonic = 0;
    CurrentTimeMs = 100000;
    TRV_Fight& f = Battle();
    testkit::AddChip2(*RV);
    EXPECT_TRUE(LoadBattleScenePictures(sceneName));
    scene.SceneKind = Tqe_SceneCtrl::kFight;
    qe_SceneCtrl = &scene;
    SetUiBackSurface(&back);
    EnsureCooperateLight().Start(0);
    CooperateLight->X = 380;
    CooperateLight->Y = 220;
    return f;
  }

  // The frames of one sequence (the view moving over the scene's ground, its floor and the black outside,
  // the cooperation light running) drawn by the scene onto `back`, from a freshly entered fight. Before each
  // frame the back surface is filled with what a frame's windows could have left there.
  std::vector<std::vector<uint16_t>> Frames(plat::Surface& back) {
    Tqe_SceneCtrl scene;
    TRV_Fight& f = EnterFight("g42", scene, back);
    const struct {
      int32_t originX, originY, offsetX;
    } views[] = {{0, 0, 0}, {0, 0, 0}, {500, 300, 5}, {-1000, -500, 0}, {-100, -50, 40}, {200, -600, -300}, {900, 0, 0}, {0, 0, 0}};
    std::vector<std::vector<uint16_t>> frames;
    for (const auto& v : views) {
      f.MapOriginX = v.originX;
      f.MapOriginY = v.originY;
      RV->SceneOffsetX = v.offsetX;
      back.Fill(0xF81F);
      back.FillRect(plat::MakeRect(100, 450, 600, 150), 0x07E0);
      scene.DrawScene();
      std::vector<uint16_t> frame;
      for (int y = 0; y < 600; ++y) frame.insert(frame.end(), back.Pixels() + y * back.Width(), back.Pixels() + y * back.Width() + 800);
      frames.push_back(std::move(frame));
      clock.Advance(60);
      CurrentTimeMs += 60;
    }
    SetUiBackSurface(nullptr);
    qe_SceneCtrl = nullptr;
    return frames;
  }
};

TEST_F(SceneFightFrameTest, FramesDrawnOnTheBackSurfaceEqualFramesCopiedFromTheWorkPicture) {
  // The back surface of the work picture's shape takes the frame straight; a wider one has it copied.
  plat::Surface straight(800, 600), copied(808, 600);
  const std::vector<uint16_t> oldWork(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600);
  const auto a = Frames(straight);
  const std::vector<uint16_t> workAfterStraight(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600);
  const auto b = Frames(copied);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(std::count(a[i].begin(), a[i].end(), 0xF81F), 0) << "frame " << i << " shows what it was drawn over";
    EXPECT_TRUE(a[i] == b[i]) << "frame " << i;
  }
  // The frames show the scene's ground picture, the map's floor, the black outside and the light.
  EXPECT_GT(std::count(a[0].begin(), a[0].end(), 0x0404), 100000);
  EXPECT_GT(std::count(a[4].begin(), a[4].end(), 0x4A69), 10000);
  EXPECT_GT(std::count(a[2].begin(), a[2].end(), 0), 10000);
  int lit = 0;
  for (int y = 220; y < 400; ++y)
    for (int x = 380; x < 560; ++x) lit += a[1][y * 800 + x] != a[7][y * 800 + x];  // one view, two frames of the light
  EXPECT_GT(lit, 10000) << "the cooperation light's frames";
  // Drawn straight, the frames left the work picture's own pixels alone; copied, they were drawn there.
  EXPECT_TRUE(workAfterStraight == oldWork);
  EXPECT_TRUE(std::equal(b.back().begin(), b.back().end(), qe_ScreenPic.Pixels()));
}

// What one frame of the still-ground sequence draws: the view (the fight's map origin), whether the dialog
// window is open, and the figures' step.
struct TStillGroundStep {
  int32_t originX, originY;
  bool dialog;
};

// A figure of 30 x 50 pixels with key holes, drawn at its foot point moved by the frame's step.
int g_figureStep = 0;
Tqe_PlainPic& FigurePicture() {
  static Tqe_PlainPic pic(30, 50);
  static bool made = false;
  if (!made) {
    for (int i = 0; i < 30 * 50; ++i) pic.Pixels()[i] = i % 9 == 0 ? 0 : static_cast<uint16_t>(0x7BEF + i % 50);
    pic.SetUseKey(true);
    pic.SetKeyColour(0);
    made = true;
  }
  return pic;
}
void PaintFigure(int, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, int32_t, const Human&) {
  qe_ScreenPic.DrawFrom(x - 15 + 7 * g_figureStep, y - 50, FigurePicture(), true);
}

class StillFightGroundTest : public SceneFightFrameTest {
 protected:
  // The frames of a fight on the covering scene seen through the display's pair of surfaces (trading their
  // pixels after every frame, as the flip does), their draws noted or not: figures walking, the cooperation
  // light running, windows over the frame (the panel, a dialog that opens and closes, a moving tip and a
  // pointer drawn by hand), the view standing, moving and coming back.
  std::vector<std::vector<uint16_t>> Frames(bool noted, bool& recordKept) {
    testkit::TDisplaySurfacePair pair(noted);
    plat::Surface& back = pair.back;
    Tqe_SceneCtrl scene;
    TRV_Fight& f = EnterFight("g43", scene, back);
    const auto savedFigures = TRV::FigureDrawer;
    TRV::FigureDrawer = PaintFigure;
    Tqe_PlainPic dialog(200, 120);
    for (int i = 0; i < 200 * 120; ++i) dialog.Pixels()[i] = i % 5 == 0 ? 0 : 0xFFE0;
    const TStillGroundStep steps[] = {{-100, -50, false}, {-100, -50, false}, {-100, -50, true}, {-100, -50, true},
                                      {-100, -50, true},  {-100, -50, false}, {-100, -50, false}, {-150, -120, false},
                                      {-150, -120, false}, {-150, -120, true}, {-150, -120, false}, {-150, -120, false},
                                      {-100, -50, false}, {-100, -50, false}, {-100, -50, false}};
    std::vector<std::vector<uint16_t>> frames;
    recordKept = false;
    int n = 0;
    for (const TStillGroundStep& step : steps) {
      f.MapOriginX = step.originX;
      f.MapOriginY = step.originY;
      g_figureStep = n % 4;
      scene.DrawScene();
      // The windows, drawn over the frame as the window manager and the pointer draw them.
      const plat::SurfaceView view = back.View();
      plat::FillRect(view, plat::MakeRect(0, 480, 800, 120), 0x18C3);
      if (step.dialog)
        plat::Blit(view, 300, 200, dialog.SourceView(), plat::MakeRect(0, 0, 200, 120), true, 0);
      plat::FillRect(view, plat::MakeRect(40 + 50 * n, 90, 60, 18), 0xFFFF);
      const int px = 620 - 30 * n, py = 300 + 10 * n;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x <= y / 2; ++x) *view.At(px + x, py + y) = 0x0000;
      plat::NoteDrawn(view, plat::MakeRect(px, py, 8, 16));
      std::vector<uint16_t> frame(std::as_const(back).Pixels(), std::as_const(back).Pixels() + 800 * 600);
      frames.push_back(std::move(frame));
      // The record goes on over the still frames and leaves alone what nothing drew over.
      if (noted && n == 6) recordKept = back.Changes().Recording() && !back.Changes().Changed(780, 20);
      pair.Trade();
      clock.Advance(60);
      CurrentTimeMs += 60;
      ++n;
    }
    SetUiBackSurface(nullptr);
    qe_SceneCtrl = nullptr;
    TRV::FigureDrawer = savedFigures;
    return frames;
  }
};

TEST_F(StillFightGroundTest, AStillGroundComesBackRightUnderFiguresEffectsWindowsAndAMovingView) {
  testkit::GameLogCapture logs;
  bool plainKept = false, notedKept = false;
  const auto plain = Frames(false, plainKept);
  const auto noted = Frames(true, notedKept);
  EXPECT_TRUE(notedKept) << "the record of the still frames ended";
  ASSERT_EQ(plain.size(), noted.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(std::count(noted[i].begin(), noted[i].end(), 0xF81F), 0) << "frame " << i << " shows what it was drawn over";
    EXPECT_TRUE(plain[i] == noted[i]) << "frame " << i;
  }
  // The frames show the ground, the figures, and the dialog only while it is open.
  EXPECT_GT(std::count(noted[0].begin(), noted[0].end(), 0x2945), 100000);
  EXPECT_GT(std::count(noted[3].begin(), noted[3].end(), 0xFFE0), 15000);
  EXPECT_EQ(std::count(noted[5].begin(), noted[5].end(), 0xFFE0), 0);
  EXPECT_EQ(std::count(noted[10].begin(), noted[10].end(), 0xFFE0), 0);
  EXPECT_GT(std::count(noted[1].begin(), noted[1].end(), 0x7BEF), 0);
  EXPECT_EQ(logs.Errors().find("kept ground"), std::string::npos) << logs.Errors();
}

}  // namespace
