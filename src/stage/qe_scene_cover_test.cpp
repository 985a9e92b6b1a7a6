// The town's frame is the same whether the work picture was clean or full of an old frame before it: where
// the ground tiles cover the view the work picture is not cleared, and wherever they leave a hole (the map's
// edges, a tile without ground, a missing or small tile picture) it still is. Likewise the light map, which
// a frame fills only where the hour's level or the last frame's lights changed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/qe_gameset.h"
#include "foundation/qe_graph.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/surface_changes.h"
#include "stage/qe_scene.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/working_folder.h"
#include "testsupport/display_pair.h"
#include "ui/qe_uiservices.h"
#include "world/qe_airlight.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "world/qe_world.h"

namespace {

// A tile picture of one colour with a pattern, so that a misplaced tile shows.
std::string CoverTilePicture(int w, int h, uint16_t c) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, c);
  for (size_t i = 0; i < px.size(); i += 5) px[i] = static_cast<uint16_t>(c ^ 0x0841);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The map: 40 x 30 tiles of g1/g2; tile (20, 3) has no ground, (20, 14) the picture g9 the archive lacks and
// (20, 25) the 32 x 32 picture g3. A flat object (layer 1) lies at tile (5, 5).
constexpr int kCoverColumns = 40, kCoverRows = 30;

class SceneCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 500000;
    ForgetSceneTable();
    testkit::MrgBuilder tiles;
    tiles.Add("g1", CoverTilePicture(48, 48, 0x2104))
        .Add("g2", CoverTilePicture(48, 48, 0x4208))
        .Add("g3", CoverTilePicture(32, 32, 0x6310))
        .Add("o1", CoverTilePicture(60, 40, 0x7BEF));
    dir_.Write("map/tiles.mrg", tiles.Build());
    TTileMapFile m;
    m.Columns = kCoverColumns;
    m.Rows = kCoverRows;
    m.Ground.assign(static_cast<size_t>(kCoverColumns) * kCoverRows, 1);
    for (size_t i = 0; i < m.Ground.size(); i += 3) m.Ground[i] = 2;
    m.Ground[3 * kCoverColumns + 20] = 0;
    m.Ground[14 * kCoverColumns + 20] = 9;
    m.Ground[25 * kCoverColumns + 20] = 3;
    m.Layers[0] = {{1, 5, 5}};
    m.Blocked.assign(static_cast<size_t>(kCoverColumns) * kCoverRows * 9, 0);
    dir_.Write("map/1001.map", WriteTileMapFile(m));
    // A second town of the same size: its ground takes g2 where the first has g1 and the other way round,
    // its flat object lies elsewhere.
    for (uint16_t& g : m.Ground) g = g == 1 ? 2 : g == 2 ? 1 : g;
    m.Layers[0] = {{1, 4, 4}};
    dir_.Write("map/1002.map", WriteTileMapFile(m));
    dir_.Write("dat/scene.tab", WriteSceneTableFile({{1001, 0, "城", 2, 0, 0, 0}, {1002, 0, "镇", 2, 0, 0, 0}}));
    qe_GameSet = &set_;
    SetUiBackSurface(&back_);
    scene_ = std::make_unique<Tqe_SceneCtrl>(9, "Me");
    qe_SceneCtrl = scene_.get();
    scene_->SetupWorld();
    qe_Mans->MyRole->PlaceAt(10 * 48, 10 * 48, 0);
    scene_->ChangeMap(1001);
    scene_->SetGameTimeNow(40);
  }
  void TearDown() override {
    scene_->FreeWorld();
    qe_SceneCtrl = nullptr;
    scene_.reset();
    SetUiBackSurface(nullptr);
    qe_GameSet = nullptr;
    ForgetSceneTable();
  }
  // The frame drawn at the view origin over a work picture filled with `old`.
  std::vector<uint16_t> FrameOver(int32_t vx, int32_t vy, uint16_t old) {
    std::fill(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + static_cast<size_t>(qe_ScreenPic.Width()) * qe_ScreenPic.Height(), old);
    back_.Fill(0x1234);
    qe_MapCtrl->OriginX = vx;
    qe_MapCtrl->OriginY = vy;
    scene_->DrawScene();
    return std::vector<uint16_t>(back_.Pixels(), back_.Pixels() + 800 * 600);
  }

  // The frame drawn at the view origin over the work picture as the last frame and whatever came after it
  // left it.
  std::vector<uint16_t> FrameAsLeft(int32_t vx, int32_t vy) {
    back_.Fill(0x1234);
    qe_MapCtrl->OriginX = vx;
    qe_MapCtrl->OriginY = vy;
    scene_->DrawScene();
    return std::vector<uint16_t>(back_.Pixels(), back_.Pixels() + 800 * 600);
  }

  testkit::DataRootDir dir_;
  Tqe_GameSet set_;
  plat::Surface back_{800, 600};
  std::unique_ptr<Tqe_SceneCtrl> scene_;
};

TEST_F(SceneCoverTest, TheFrameOverAnOldPictureIsTheFrameOverACleanOne) {
  struct Case {
    const char* what;
    int32_t vx, vy;
    bool covers;  // the ground alone covers the view
  };
  const int32_t mapW = kCoverColumns * 48, mapH = kCoverRows * 48;
  const Case cases[] = {
      {"inside the map, whole tiles", 48, 48, true},
      {"inside the map, tiles cut at every side", 100, 70, true},
      {"at the map's far corner exactly", mapW - 800, mapH - 600, true},
      {"left of the map", -10, 48, false},
      {"above the map", 48, -1, false},
      {"past the map's right edge", mapW - 799, 48, false},
      {"past the map's bottom edge", 48, mapH - 599, false},
      {"a tile without ground in view", 260, 0, false},
      {"a tile whose picture is missing", 260, 372, false},
      {"a tile whose picture is smaller than a tile", 260, mapH - 600, false},
      {"the odd tiles just left of the view", 21 * 48, 372, true},
      {"the odd tiles just right of the view", 20 * 48 - 800, 372, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qe_DornDraw->GroundCoversView(c.vx, c.vy), c.covers);
    const std::vector<uint16_t> clean = FrameOver(c.vx, c.vy, 0);
    const std::vector<uint16_t> overOld = FrameOver(c.vx, c.vy, 0xF81F);
    int differences = 0;
    for (size_t i = 0; i < clean.size(); ++i) differences += clean[i] != overOld[i];
    EXPECT_EQ(differences, 0);
    // The ground is drawn at all: the view's middle shows a tile colour, not black.
    EXPECT_NE(clean[300 * 800 + 400], 0);
  }
}

// While the view stands still the ground is not drawn tile by tile again; every frame still shows what a
// fresh drawing shows: over an old picture, after the view moves and stands again, and on another map
// entered at the same view.
TEST_F(SceneCoverTest, AStillViewShowsTheGroundAsAFreshDrawingDoes) {
  // A frame drawn right after the view came from elsewhere: nothing of an earlier frame's ground is used.
  const auto fresh = [&](int32_t vx, int32_t vy) {
    FrameOver(vx + 480, vy + 96, 0);
    return FrameOver(vx, vy, 0x07E0);
  };
  struct Step {
    const char* what;
    int32_t map, vx, vy;
  };
  const Step steps[] = {
      {"the view stands", 1001, 100, 70},
      {"it stands on", 1001, 100, 70},
      {"it moved by a pixel", 1001, 101, 70},
      {"and stands there", 1001, 101, 70},
      {"another town, the same view", 1002, 101, 70},
      {"standing there", 1002, 101, 70},
      {"back in the first town", 1001, 101, 70},
  };
  int32_t map = 1001;
  std::vector<std::vector<uint16_t>> shown;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.map != map) {
      scene_->ChangeMap(st.map);
      map = st.map;
    }
    // Three frames in a row at the view, each over a picture of another colour.
    std::vector<uint16_t> frames[3];
    for (int n = 0; n < 3; ++n) frames[n] = FrameOver(st.vx, st.vy, n == 0 ? 0 : static_cast<uint16_t>(0xF81F >> n));
    const std::vector<uint16_t> expected = fresh(st.vx, st.vy);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(frames[n] == expected) << "frame " << n;
    shown.push_back(expected);
    // The view stands on into the next step.
    FrameOver(st.vx, st.vy, 0);
  }
  // The steps show what they say: the view moved, and the two towns differ at one view.
  EXPECT_FALSE(shown[1] == shown[2]);
  EXPECT_FALSE(shown[3] == shown[4]);
  EXPECT_TRUE(shown[3] == shown[6]);
}

// While the view stands still only what was drawn over the kept ground since it was last put down is put
// back: after draws of every kind over the work picture (cut at its edges, many small ones, ways to its
// pixels that are not noted draws) the next frame shows what a fresh drawing shows.
TEST_F(SceneCoverTest, AStillViewPutsBackWhatWasDrawnOverTheGround) {
  Tqe_PlainPic figure(70, 90);
  for (int i = 0; i < 70 * 90; ++i) figure.Pixels()[i] = i % 5 == 0 ? 0 : static_cast<uint16_t>(0xF800 + i);
  figure.SetUseKey(true);
  figure.SetKeyColour(0);
  struct Step {
    const char* what;
    void (*draw)(const Tqe_PlainPic& figure);
  };
  const Step steps[] = {
      {"nothing", [](const Tqe_PlainPic&) {}},
      {"a keyed figure", [](const Tqe_PlainPic& f) { qe_ScreenPic.DrawFrom(300, 200, f, true); }},
      {"figures cut at the four edges",
       [](const Tqe_PlainPic& f) {
         qe_ScreenPic.DrawFrom(-30, 100, f, true);
         qe_ScreenPic.DrawFrom(770, 300, f, false);
         qe_ScreenPic.DrawPartFrom(200, -40, f, plat::Rect{10, 10, 60, 80}, true);
         qe_ScreenPic.DrawFromAndPick(&f, 0, 0, 500, 560, f, true);
       }},
      {"light and shade",
       [](const Tqe_PlainPic& f) {
         qe_ScreenPic.DrawPartAdditive(100, 400, f, plat::Rect{0, 0, 40, 40}, true);
         qe_ScreenPic.DrawAlphaFrom(600, 50, f, 100, true);
         qe_ScreenPic.DrawCheckerFrom(420, 330, f);
       }},
      {"more small draws than the record holds",
       [](const Tqe_PlainPic& f) {
         for (int i = 0; i < 3000; ++i) qe_ScreenPic.DrawPartFrom(i % 790, i % 590, f, plat::Rect{1, 1, 9, 9}, false);
       }},
      {"a fill through a view", [](const Tqe_PlainPic&) { plat::FillRect(qe_ScreenPic.View(), plat::Rect{10, 10, 90, 50}, 0x001F); }},
      {"dots written by hand", [](const Tqe_PlainPic&) { qe_ScreenPic.Pixels()[123 * 800 + 456] = 0xFFFF; }},
  };
  const int32_t vx = 100, vy = 70;
  FrameOver(vx + 480, vy + 96, 0);
  const std::vector<uint16_t> fresh = FrameOver(vx, vy, 0x07E0);
  FrameAsLeft(vx, vy);  // the view stood still: the ground is kept from here on
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    EXPECT_TRUE(FrameAsLeft(vx, vy) == fresh);
    const std::vector<uint16_t> ground(std::as_const(qe_ScreenPic).Pixels(), std::as_const(qe_ScreenPic).Pixels() + 800 * 600);
    st.draw(figure);
    if (&st != &steps[0])
      EXPECT_FALSE(std::equal(ground.begin(), ground.end(), std::as_const(qe_ScreenPic).Pixels()));
    EXPECT_TRUE(FrameAsLeft(vx, vy) == fresh);
  }
}

// The frames of the town seen through the display's pair of surfaces (trading their pixels after every frame,
// as the flip does), their draws noted, with windows over each frame (a panel and a tip that moves): by day
// (composed straight onto the surfaces) and by night (through the work picture), the view standing and
// moving, each frame shows what a fresh drawing of it shows.
TEST_F(SceneCoverTest, TheFramesOnTheDisplaysSurfacesShowWhatFreshDrawingsShow) {
  testkit::GameLogCapture logs;
  MakeAuraLightPictures();
  Tqe_Man& own = *qe_Mans->MyRole;
  struct Step {
    const char* what;
    int32_t gameTime;  // 40: day (level 64), 0: night (36)
    int32_t vx, vy;
    int32_t ownX, ownY, aura;
  };
  const Step steps[] = {
      {"day, the view stands", 40, 100, 70, 480, 480, 0}, {"it stands on", 40, 100, 70, 480, 480, 0},
      {"and on", 40, 100, 70, 480, 480, 0},               {"and on", 40, 100, 70, 480, 480, 0},
      {"night falls", 0, 100, 70, 480, 480, 0},           {"the night goes on", 0, 100, 70, 480, 480, 0},
      {"and on", 0, 100, 70, 480, 480, 0},                {"and on", 0, 100, 70, 480, 480, 0},
      {"the own man's light", 0, 100, 70, 480, 480, 2},   {"he walks", 0, 100, 70, 520, 430, 2},
      {"and walks on", 0, 100, 70, 560, 380, 2},          {"his light goes out", 0, 100, 70, 560, 380, 0},
      {"and stays out", 0, 100, 70, 560, 380, 0},         {"the view moves", 0, 101, 70, 560, 380, 0},
      {"and stands there", 0, 101, 70, 560, 380, 0},      {"and on", 0, 101, 70, 560, 380, 0},
      {"and on", 0, 101, 70, 560, 380, 0},                {"day again", 40, 101, 70, 560, 380, 0},
      {"and on", 40, 101, 70, 560, 380, 0},               {"and on", 40, 101, 70, 560, 380, 0},
  };
  const auto windows = [](const plat::SurfaceView& view, int n) {
    plat::FillRect(view, plat::MakeRect(0, 500, 800, 100), 0x18C3);
    plat::FillRect(view, plat::MakeRect(40 + 30 * n, 90, 60, 18), 0xFFFF);
  };
  const auto set = [&](const Step& st) {
    scene_->SetGameTimeNow(st.gameTime);
    own.PlaceAt(st.ownX, st.ownY, 0);
    own.AuraKind = st.aura;
  };
  std::vector<std::vector<uint16_t>> expected;
  for (const Step& st : steps) {
    set(st);
    FrameOver(st.vx + 480, st.vy + 96, 0);
    FrameOver(st.vx, st.vy, 0x07E0);
    windows(back_.View(), static_cast<int>(expected.size()));
    expected.emplace_back(std::as_const(back_).Pixels(), std::as_const(back_).Pixels() + 800 * 600);
  }
  EXPECT_FALSE(expected[3] == expected[4]) << "night shows darker";
  EXPECT_FALSE(expected[7] == expected[8]) << "the light shows";
  testkit::TDisplaySurfacePair pair;
  plat::Surface& back = pair.back;
  FrameOver(1000, 900, 0);  // the view comes from elsewhere
  bool dayRecordKept = false;
  int n = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    SetUiBackSurface(&back);
    set(st);
    qe_MapCtrl->OriginX = st.vx;
    qe_MapCtrl->OriginY = st.vy;
    scene_->DrawScene();
    windows(back.View(), n);
    int differences = 0;
    for (size_t i = 0; i < 800 * 600; ++i) differences += expected[static_cast<size_t>(n)][i] != std::as_const(back).Pixels()[i];
    EXPECT_EQ(differences, 0) << "frame " << n;
    // By day the record goes on over the still frames and leaves alone what nothing drew over.
    if (n == 3) dayRecordKept = back.Changes().Recording() && !back.Changes().Changed(780, 300);
    pair.Trade();
    ++n;
  }
  EXPECT_TRUE(dayRecordKept) << "the record of the still frames by day ended";
  SetUiBackSurface(&back_);
  EXPECT_EQ(logs.Errors().find("kept ground"), std::string::npos) << logs.Errors();
}

// Over a sequence that changes the hour, moves the view and the lit men, and switches and clips their
// lights, each frame equals the frame drawn over a light map refilled whole.
TEST_F(SceneCoverTest, TheFrameOverTheLastFramesLightMapIsTheFrameOverAFreshOne) {
  MakeAuraLightPictures();
  Tqe_Man& own = *qe_Mans->MyRole;
  Tqe_Man& other = *qe_Mans->GetMan(qe_Mans->AddMan(20002));
  other.NowMap = own.NowMap;
  struct Step {
    const char* what;
    int32_t gameTime;  // 40: day (level 64), 0: night (36), 16: dawn (42)
    int32_t vx, vy;
    int32_t ownX, ownY, ownAura, otherAura;
  };
  const Step steps[] = {
      {"day, two lights", 40, 48, 48, 480, 480, 2, 1},
      {"nothing changed", 40, 48, 48, 480, 480, 2, 1},
      {"night falls", 0, 48, 48, 480, 480, 2, 1},
      {"the view moves", 0, 100, 70, 480, 480, 2, 1},
      {"the own man walks", 0, 100, 70, 560, 300, 2, 1},
      {"one light goes out", 0, 100, 70, 560, 300, 0, 1},
      {"a bigger light at the screen's corner", 0, 560 - 790, 300 - 10, 560, 300, 4, 1},
      {"dawn", 16, 560 - 790, 300 - 10, 560, 300, 4, 0},
      {"no light in view", 16, 1000, 900, 560, 300, 4, 0},
      {"day again", 40, 48, 48, 480, 480, 3, 3},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    scene_->SetGameTimeNow(st.gameTime);
    own.PlaceAt(st.ownX, st.ownY, 0);
    own.AuraKind = st.ownAura;
    other.PlaceAt(st.ownX - 150, st.ownY + 60, 0);
    other.AuraKind = st.otherAura;
    const std::vector<uint16_t> kept = FrameOver(st.vx, st.vy, 0);
    const std::vector<uint16_t> keptLight(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600);
    // The same frame over a light map of nonsense that the next fill paints whole.
    plat::FillPixels(qe_LightMap.Pixels(), 800 * 600, 0x1234);
    ForgetLightMapFill();
    const std::vector<uint16_t> fresh = FrameOver(st.vx, st.vy, 0);
    EXPECT_TRUE(std::vector<uint16_t>(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600) == keptLight);
    EXPECT_TRUE(kept == fresh);
  }
  // The lights show: at night the own man's light brightens the map around him, the other's him.
  scene_->SetGameTimeNow(0);
  own.PlaceAt(480, 480, 0);
  own.AuraKind = 2;
  other.PlaceAt(330, 540, 0);
  other.AuraKind = 1;
  FrameOver(48, 48, 0);
  EXPECT_EQ(qe_LightMap.PixelAt(10, 10), 36);
  EXPECT_GT(qe_LightMap.PixelAt(480 - 48, 480 - 48), 36);
  EXPECT_GT(qe_LightMap.PixelAt(330 - 48, 540 - 48), 36);
}

}  // namespace

namespace {

// A standing object's picture: one colour with holes of the key colour and a pattern, so that which of two
// overlapping pictures lies in front shows.
std::string StandingPicture(int w, int h, uint16_t c) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, c);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& p = px[static_cast<size_t>(y) * w + x];
      if ((x / 6 + y / 6) % 3 == 0) p = 0;
      else if ((x + 2 * y) % 7 == 0) p = static_cast<uint16_t>(c ^ 0x18E3);
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

struct TWalker {
  int32_t x0, y0, dx, dy;  // foot point at frame 0 and per frame
  bool shade;              // drawn half through
};

}  // namespace

// A town with a house, trees before and behind it, a stone strip over its foot, two objects at one place and
// objects over the figures (layers 3 and 4), while figures walk behind, in front of and through them, some
// half through: with the view standing still each frame equals the frame drawn from nothing, by day (composed
// onto the display's pair of surfaces, windows over each frame) and by night (through the work picture).
TEST_F(SceneCoverTest, StandingObjectsShowAsAFreshDrawingShowsThemWhileFiguresWalkAmongThem) {
  testkit::GameLogCapture logs;
  testkit::MrgBuilder tiles;
  tiles.Add("g1", CoverTilePicture(48, 48, 0x2104))
      .Add("g2", CoverTilePicture(48, 48, 0x4208))
      .Add("o1", CoverTilePicture(60, 40, 0x7BEF))
      .Add("o2", StandingPicture(336, 336, 0xC618))   // the house, 7 x 7 tiles
      .Add("o3", StandingPicture(80, 150, 0x07E0))    // a tree
      .Add("o4", StandingPicture(100, 80, 0x001F))    // two at one place
      .Add("o5", StandingPicture(90, 70, 0xF800))
      .Add("o6", StandingPicture(576, 240, 0x8410))   // the stone strip, 12 x 5 tiles
      .Add("o7", StandingPicture(160, 70, 0xFFE0))    // over the figures
      .Add("o8", StandingPicture(200, 100, 0xF81F));
  dir_.Write("map/tiles.mrg", tiles.Build());
  TTileMapFile m;
  m.Columns = kCoverColumns;
  m.Rows = kCoverRows;
  m.Ground.assign(static_cast<size_t>(kCoverColumns) * kCoverRows, 1);
  for (size_t i = 0; i < m.Ground.size(); i += 3) m.Ground[i] = 2;
  m.Layers[0] = {{1, 5, 8}};
  // Away from the walkers a tree before a rock that the file lists first, and two more objects at one place.
  m.Layers[1] = {{2, 8, 12}, {3, 10, 9}, {3, 13, 13}, {4, 4, 6}, {5, 4, 6}, {6, 2, 16},
                 {3, 6, 14}, {3, 16, 12}, {5, 16, 11}, {4, 15, 15}, {5, 15, 15}};
  m.Layers[2] = {{7, 11, 7}};
  m.Layers[3] = {{8, 3, 5}};
  m.Blocked.assign(static_cast<size_t>(kCoverColumns) * kCoverRows * 9, 0);
  dir_.Write("map/1003.map", WriteTileMapFile(m));
  dir_.Write("dat/scene.tab", WriteSceneTableFile({{1001, 0, "城", 2, 0, 0, 0}, {1003, 0, "庄", 2, 0, 0, 0}}));
  ForgetSceneTable();
  scene_->ChangeMap(1003);

  Tqe_PlainPic figure(40, 70);
  for (int i = 0; i < 40 * 70; ++i) figure.Pixels()[i] = i % 7 == 0 ? 0 : static_cast<uint16_t>(0x3800 + i * 3);
  figure.SetUseKey(true);
  figure.SetKeyColour(0);
  // Behind the house and before the tree behind it; down through the house's foot and the front tree;
  // through the layer over the figures behind a tree; standing at the two objects of one place; across the
  // stone strip, half through.
  const TWalker walkers[] = {
      {300, 560, 13, 0, false}, {600, 400, 2, 11, false}, {500, 400, 5, 1, false},
      {240, 336, 0, 0, false},  {150, 700, 9, 4, true},
  };
  std::vector<std::pair<int32_t, int32_t>> feet(std::size(walkers));
  int frameNo = 0;
  int shownFrom = 0;  // walkers [shownFrom..] are on the map
  Tqe_MapCtrl::RegisterListAdder(5, [&](int32_t, int32_t, int32_t) {
    for (size_t i = static_cast<size_t>(shownFrom); i < std::size(walkers); ++i) {
      feet[i] = {walkers[i].x0 + walkers[i].dx * frameNo, walkers[i].y0 + walkers[i].dy * frameNo};
      qe_MapCtrl->AddToDrawList(&walkers[i], TDrawKind::Figure, feet[i].first, feet[i].second);
    }
  });
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [&](const TDrawEntry& e, int32_t vx, int32_t vy) {
    const auto* w = static_cast<const TWalker*>(e.Object);
    const int32_t x = e.X - 20 - vx, y = e.Y - 70 - vy;
    if (w->shade) qe_ScreenPic.DrawAlphaFrom(x, y, figure, 120, true);
    else qe_ScreenPic.DrawFrom(x, y, figure, true);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Figure, passes);

  const int32_t vx = 96, vy = 240;
  constexpr int kFrames = 30;
  const auto setFrame = [&](int n) {
    frameNo = n;
    // Now and then a walker leaves the map and comes back.
    shownFrom = n % 10 == 7 ? 2 : 0;
  };
  const auto windows = [](const plat::SurfaceView& view, int n) {
    plat::FillRect(view, plat::MakeRect(0, 540, 800, 60), 0x18C3);
    plat::FillRect(view, plat::MakeRect(40 + 20 * n, 100, 60, 18), 0xFFFF);
  };
  for (const int32_t hour : {40, 0}) {
    SCOPED_TRACE(hour == 40 ? "by day" : "by night");
    scene_->SetGameTimeNow(hour);
    std::vector<std::vector<uint16_t>> expected;
    for (int n = 0; n < kFrames; ++n) {
      setFrame(n);
      FrameOver(vx + 480, vy + 96, 0);
      FrameOver(vx, vy, 0x07E0);
      windows(back_.View(), n);
      expected.emplace_back(std::as_const(back_).Pixels(), std::as_const(back_).Pixels() + 800 * 600);
    }
    EXPECT_FALSE(expected[0] == expected[1]) << "the figures walk";
    testkit::TDisplaySurfacePair pair;
    plat::Surface& back = pair.back;
    FrameOver(1000, 500, 0);  // the view comes from elsewhere
    SetUiBackSurface(&back);
    for (int n = 0; n < kFrames; ++n) {
      setFrame(n);
      qe_MapCtrl->OriginX = vx;
      qe_MapCtrl->OriginY = vy;
      scene_->DrawScene();
      windows(back.View(), n);
      int differences = 0;
      for (size_t i = 0; i < 800 * 600; ++i) differences += expected[static_cast<size_t>(n)][i] != std::as_const(back).Pixels()[i];
      EXPECT_EQ(differences, 0) << "frame " << n;
      pair.Trade();
    }
    SetUiBackSurface(&back_);
  }
  Tqe_MapCtrl::ClearDrawPasses();
  EXPECT_EQ(logs.Errors().find("kept ground"), std::string::npos) << logs.Errors();
}
