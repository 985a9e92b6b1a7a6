#include "stage/qe_scene_hosting.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "platform/surface_changes.h"
#include "testsupport/working_folder.h"
#include "testsupport/display_pair.h"
#include "stage/qe_scene.h"
#include "ui/qe_uiservices.h"

namespace {

class RecordingGame : public TSceneGame {
 public:
  std::vector<std::string> calls;
  void Step() override { calls.push_back("step"); }
  void Frame() override { calls.push_back("frame"); }
  void MouseDown(int button, uint8_t, int x, int y) override {
    calls.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void KeyDown(uint16_t& key, uint8_t) override { calls.push_back("key " + std::to_string(key)); }
};

TEST(SceneHostingTest, GamesKeepTheirOwnSavedKindAndGetTheRoutedInput) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  scene.SceneKind = Tqe_SceneCtrl::kSceneMap;
  RecordingGame mini, dice;
  HostDiceTable(&dice, 1);
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 1);
  HostMiniGame(&mini, 17);  // nested in the table
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kMiniGame);
  EXPECT_EQ(scene.SceneMode, 17);
  scene.FrameStep();
  uint16_t key = 32;
  MiniGameKeyDown(key, 0);
  Mode4MouseDown(1, 0, 5, 6);
  EXPECT_EQ(mini.calls, (std::vector<std::string>{"step", "key 32"}));
  EXPECT_EQ(dice.calls, (std::vector<std::string>{"down 1 5,6"}));
  EndMiniGame();
  EXPECT_EQ(scene.SceneKind, 4);
  EndDiceTable();
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kSceneMap);
  MiniGameFrame();  // none runs: nothing
  EXPECT_EQ(mini.calls.size(), 2u);
  qe_SceneCtrl = nullptr;
}

TEST(SceneHostingTest, PromptAnswersAndPlaceNames) {
  struct Case {
    std::string text;
    bool fight, ok;
  } cases[] = {{"12-34", false, true}, {"12-34", true, false}, {"12", false, false},
               {"12-34-5", false, false}, {"-1-3", false, false}, {"1-70000", false, false}, {"a-b", false, false}};
  for (const Case& c : cases) {
    qe_PendingNumbers = {0, 0};
    EXPECT_EQ(ReadTwoNumbersCallback(c.text, c.fight), c.ok) << c.text;
    EXPECT_EQ(qe_PendingNumbers[0], c.ok ? 12 : 0) << c.text;
  }
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  EXPECT_FALSE(SceneJumpAnswer("1001-100"));
  EXPECT_FALSE(scene.SceneChangePending);
  EXPECT_TRUE(SceneJumpAnswer("1001-100-200"));
  EXPECT_TRUE(scene.SceneChangePending);
  qe_SceneCtrl = nullptr;
  EXPECT_STREQ(PlaceNameTables::City(0), "汴京");
  EXPECT_STREQ(PlaceNameTables::Village(15), "望乡村");
  EXPECT_STREQ(PlaceNameTables::City(34), "");
  EXPECT_STREQ(PlaceNameTables::Village(-1), "");
}

// A game that draws its ground (the game area, in stripes) first, then a small figure; it says so only when
// told to.
class GroundGame : public TSceneGame {
 public:
  bool saysGround = true;
  plat::Rect drawn{kGameAreaLeft, kGameAreaTop, kGameAreaRight, kGameAreaBottom};
  void Frame() override {
    for (int y = drawn.top; y < drawn.bottom; ++y)
      plat::FillRect(qe_ScreenPic.DrawingView(), plat::Rect{drawn.left, y, drawn.right, y + 1}, static_cast<uint16_t>(0x0841 * (1 + y % 7)));
    plat::FillRect(qe_ScreenPic.DrawingView(), plat::Rect{300, 200, 340, 260}, 0xFFE0);
  }
  plat::Rect OpaqueGround() const override { return saysGround ? plat::Rect{kGameAreaLeft, kGameAreaTop, kGameAreaRight, kGameAreaBottom} : plat::Rect{}; }
};

// A mini-game's frame over a work picture full of an old frame is its frame over a clean one: the scene
// clears what the game's ground leaves (all of it for a game that names no ground) and leaves the ground
// to the game.
TEST(SceneHostingTest, AMiniGameFrameOverAnOldPictureIsItsFrameOverACleanOne) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  plat::Surface back(800, 600);
  SetUiBackSurface(&back);
  GroundGame game;
  HostMiniGame(&game, 17);
  const auto frameOver = [&](uint16_t old) {
    plat::FillPixels(qe_ScreenPic.Pixels(), 800 * 600, old);
    back.Fill(0x1234);
    scene.DrawScene();
    return std::vector<uint16_t>(back.Pixels(), back.Pixels() + 800 * 600);
  };
  struct Case {
    const char* what;
    bool saysGround;
    plat::Rect drawn;
  };
  const Case cases[] = {
      {"the ground named and drawn", true, {kGameAreaLeft, kGameAreaTop, kGameAreaRight, kGameAreaBottom}},
      {"no ground named, a part drawn", false, {100, 50, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.saysGround = c.saysGround;
    game.drawn = c.drawn;
    const std::vector<uint16_t> clean = frameOver(0);
    const std::vector<uint16_t> overOld = frameOver(0xF81F);
    int differences = 0;
    for (size_t i = 0; i < clean.size(); ++i) differences += clean[i] != overOld[i];
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(clean[5 * 800 + 5], 0) << "outside the ground the picture is black";
    EXPECT_EQ(clean[230 * 800 + 320], 0xFFE0) << "the figure over the ground";
  }
  EndMiniGame();
  SetUiBackSurface(nullptr);
  qe_SceneCtrl = nullptr;
}

// A game with a fixed ground (stripes over the game area) and a figure that moves from frame to frame.
class FixedGroundGame : public TSceneGame {
 public:
  int frame = 0;
  int groundDraws = 0;
  plat::Rect OpaqueGround() const override { return plat::Rect{kGameAreaLeft, kGameAreaTop, kGameAreaRight, kGameAreaBottom}; }
  bool HasFixedGround() const override { return true; }
  void DrawGround() override {
    ++groundDraws;
    for (int y = kGameAreaTop; y < kGameAreaBottom; ++y)
      plat::FillRect(qe_ScreenPic.DrawingView(), plat::Rect{kGameAreaLeft, y, kGameAreaRight, y + 1}, static_cast<uint16_t>(0x0841 * (1 + y % 7)));
  }
  void Frame() override {
    const int x = 100 + 37 * (frame % 13), y = 50 + 23 * (frame % 17);
    plat::FillRect(qe_ScreenPic.DrawingView(), plat::Rect{x, y, x + 60, y + 40}, 0xFFE0);  // may leave the ground
    ++frame;
  }
};

// Frame n of FixedGroundGame drawn afresh: black, the ground's stripes, the figure of frame n.
std::vector<uint16_t> FreshGroundAndFigure(int n) {
  std::vector<uint16_t> px(800 * 600, 0);
  for (int y = kGameAreaTop; y < kGameAreaBottom; ++y)
    for (int x = kGameAreaLeft; x < kGameAreaRight; ++x) px[static_cast<size_t>(y * 800 + x)] = static_cast<uint16_t>(0x0841 * (1 + y % 7));
  const int fx = 100 + 37 * (n % 13), fy = 50 + 23 * (n % 17);
  for (int y = fy; y < fy + 40; ++y)
    for (int x = fx; x < fx + 60; ++x) px[static_cast<size_t>(y * 800 + x)] = 0xFFE0;
  return px;
}

// The frames of a game with a fixed ground, one after another, show what fresh drawings of them show: the
// ground is drawn once and then only put back under what the last frame drew; a game hosted next draws
// its own.
TEST(SceneHostingTest, AFixedGroundIsPutBackUnderEachFrame) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  plat::Surface back(800, 600);
  SetUiBackSurface(&back);
  const auto fresh = FreshGroundAndFigure;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message() << "game " << round);
    FixedGroundGame game;
    HostMiniGame(&game, 17);
    plat::FillPixels(qe_ScreenPic.Pixels(), 800 * 600, 0xF81F);
    for (int n = 0; n < 20; ++n) {
      back.Fill(0x1234);
      scene.DrawScene();
      const std::vector<uint16_t> expected = fresh(n);
      int differences = 0;
      for (size_t i = 0; i < expected.size(); ++i) differences += expected[i] != back.Pixels()[i];
      EXPECT_EQ(differences, 0) << "frame " << n;
    }
    EXPECT_EQ(game.groundDraws, 1);
    EndMiniGame();
  }
  SetUiBackSurface(nullptr);
  qe_SceneCtrl = nullptr;
}


// A fixed-ground game whose odd frames put a light into the light map over its figure.
class LitFixedGroundGame : public FixedGroundGame {
 public:
  Tqe_PlainPic light{40, 30};
  LitFixedGroundGame() { plat::FillPixels(light.Pixels(), 40 * 30, 128); }
  void Frame() override {
    if (frame % 2 == 1) MaxIntoLightMap(light, 320, 240);
    FixedGroundGame::Frame();
  }
};

// The frames of a game with a fixed ground seen through the display's pair of surfaces (trading their pixels
// after every frame, as the flip does), their draws noted or not, with windows over the frame (a panel, a tip
// that moves, a pointer drawn by hand) and a light over the ground every other frame: each shows what a fresh
// drawing of it shows.
TEST(SceneHostingTest, AFixedGroundComesBackOnTheDisplaysSurfacesUnderWindowsAndLights) {
  testkit::GameLogCapture logs;
  // Frame n drawn afresh with its windows: black, the ground's stripes, the figure, the light, the windows.
  const auto fresh = [](int n) {
    std::vector<uint16_t> px = FreshGroundAndFigure(n);
    if (n % 2 == 1)
      for (int y = 225; y < 255; ++y)
        for (int x = 300; x < 340; ++x) {
          uint16_t& p = px[static_cast<size_t>(y * 800 + x)];
          const int r = std::min(31, (p >> 11) * 2), g = std::min(63, ((p >> 5) & 63) * 2), b = std::min(31, (p & 31) * 2);
          p = static_cast<uint16_t>(r << 11 | g << 5 | b);
        }
    for (int y = 500; y < 600; ++y)
      for (int x = 0; x < 800; ++x) px[static_cast<size_t>(y * 800 + x)] = 0x18C3;
    for (int y = 90; y < 108; ++y)
      for (int x = 40 + 30 * n; x < 100 + 30 * n; ++x) px[static_cast<size_t>(y * 800 + x)] = 0xFFFF;
    const int px0 = 620 - 20 * n, py0 = 300 + 5 * n;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x <= y / 2; ++x) px[static_cast<size_t>((py0 + y) * 800 + px0 + x)] = 0xF800;
    return px;
  };
  for (const bool noted : {false, true}) {
    SCOPED_TRACE(noted ? "draws noted" : "draws not noted");
    Tqe_SceneCtrl scene;
    qe_SceneCtrl = &scene;
    testkit::TDisplaySurfacePair pair(noted);
    plat::Surface& back = pair.back;
    SetUiBackSurface(&back);
    plat::FillPixels(qe_ScreenPic.Pixels(), 800 * 600, 0xF81F);
    LitFixedGroundGame game;
    HostMiniGame(&game, 17);
    bool recordKept = false;
    for (int n = 0; n < 16; ++n) {
      scene.DrawScene();
      // The windows, drawn over the frame as the window manager and the pointer draw them.
      const plat::SurfaceView view = back.View();
      plat::FillRect(view, plat::MakeRect(0, 500, 800, 100), 0x18C3);
      plat::FillRect(view, plat::MakeRect(40 + 30 * n, 90, 60, 18), 0xFFFF);
      const int px = 620 - 20 * n, py = 300 + 5 * n;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x <= y / 2; ++x) *view.At(px + x, py + y) = 0xF800;
      plat::NoteDrawn(view, plat::MakeRect(px, py, 8, 16));
      const std::vector<uint16_t> expected = fresh(n);
      int differences = 0;
      for (size_t i = 0; i < expected.size(); ++i) differences += expected[i] != std::as_const(back).Pixels()[i];
      EXPECT_EQ(differences, 0) << "frame " << n;
      // The record goes on over the frames and leaves alone what nothing drew over.
      if (noted && n == 9) recordKept = back.Changes().Recording() && !back.Changes().Changed(760, 20);
      pair.Trade();
      SetUiBackSurface(&back);
    }
    if (noted) EXPECT_TRUE(recordKept) << "the record of the frames ended";
    EXPECT_EQ(game.groundDraws, 1);
    EndMiniGame();
    SetUiBackSurface(nullptr);
    qe_SceneCtrl = nullptr;
  }
  EXPECT_EQ(logs.Errors().find("kept ground"), std::string::npos) << logs.Errors();
}

}  // namespace
