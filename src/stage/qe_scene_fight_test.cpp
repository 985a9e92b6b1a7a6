// The fight scene composes its frame straight onto the back surface when the surface has the work picture's
// shape, and in the work picture (then copied) when not: the frames a player sees are the same either way,
// whatever an earlier frame left on the back surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fight/RV_BattleScene.h"
#include "fight/RV_ScreenTrace_test.h"
#include "foundation/qe_graph.h"
#include "map/qe_mapfile.h"
#include "martial/SOV_CooperateLight.h"
#include "platform/surface.h"
#include "stage/qe_scene.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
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
    shareRoot_.Write("map/scene.mrg", pics.Build());
    TSceneMapFile s;
    s.Width = 700;
    s.Height = 500;
    s.Elements = {{3, "107", 0, 300, 140, 40, 60}, {4, "roof", 0, 200, 60, 90, 30}};
    s.Columns = 35;
    s.Rows = 25;
    s.Blocked.assign(static_cast<size_t>(s.Columns) * s.Rows, 0);
    shareRoot_.Write("map/42.scn", WriteSceneMapFile(s));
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

  // The frames of one sequence (the view moving over the scene's ground, its floor and the black outside,
  // the cooperation light running) drawn by the scene onto `back`, from a freshly entered fight. Before each
  // frame the back surface is filled with what a frame's windows could have left there.
  std::vector<std::vector<uint16_t>> Frames(plat::Surface& back) {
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
    EXPECT_TRUE(LoadBattleScenePictures("g42"));
    Tqe_SceneCtrl scene;
    scene.SceneKind = Tqe_SceneCtrl::kFight;
    qe_SceneCtrl = &scene;
    SetUiBackSurface(&back);
    EnsureCooperateLight().Start(0);
    CooperateLight->X = 380;
    CooperateLight->Y = 220;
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

}  // namespace
