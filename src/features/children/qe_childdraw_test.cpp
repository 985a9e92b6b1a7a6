// Drawing of the child figures: the state icon over busy and working children, the whirl's pictures, the
// work steps a standing worker takes as it is drawn, and the children of men riding in a cart.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/children/qe_childmanager.h"
#include "features/children/qe_children.h"
#include "features/life/Dorn_Work.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "map/qe_scenestate.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "testsupport/figure_builder.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"

namespace {

// A picture of `frames` frames of w x h, side by side or one above the other, frame k all of colour(k).
struct TFramesPicture {
  std::vector<uint16_t> pixels;
  Tqe_Mem8bit picture;
  TFramesPicture(int32_t w, int32_t h, int frames, bool stacked, uint16_t (*colour)(int)) {
    const int32_t width = stacked ? w : w * frames, height = stacked ? h * frames : h;
    pixels.assign(static_cast<size_t>(width * height), 0);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        pixels[static_cast<size_t>(y * width + x)] = colour(stacked ? y / h : x / w);
    picture.Borrow(pixels.data(), width, height);
    picture.SetUseKey(true);
    picture.SetKeyColour(0);
  }
};

uint16_t IconColour(int frame) { return static_cast<uint16_t>(0x0800 * (frame + 1)); }
uint16_t WhirlColour(int frame) { return static_cast<uint16_t>(0x0020 * (frame + 1)); }
uint16_t WindColour(int frame) { return static_cast<uint16_t>(0x0001 * (frame + 1)); }

class ChildDrawTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    scene.MapId = 1001;
    scene.SceneKind = 0;
    qe_SceneState = &scene;
    EnsureChildren();
    savedBack = UiBackSurfaceObject();
    SetUiBackSurface(&back);
    qe_ScreenPic.SetSize(800, 600);
    savedStore = mainrole;
    store = std::make_unique<Tmainrole>();
    mainrole = store.get();
    qe_DornWork = &work;
    CurrentTimeMs = 100000;
  }
  void TearDown() override {
    Tqe_MapCtrl::CartSceneHook = nullptr;
    qe_DornWork = nullptr;
    mainrole = savedStore;
    SetUiBackSurface(savedBack);
    FreeChildren();
    men.Pictures.reset();
    qe_SceneState = nullptr;
    RoleFixture::TearDown();
  }
  // Another player's child at (x, y).
  TVor_ChildMan& Figure(uint32_t owner, int32_t x, int32_t y, uint8_t state = 0) {
    const int32_t slot = qe_ChildManager->CreateFigure(owner + TVor_ChildManager::kIdOffset);
    TVor_ChildMan& f = *qe_ChildManager->GetChild(slot);
    f.PlaceAt(x, y, 4);
    f.Map = 1001;
    f.State = state;
    return f;
  }
  // The icon set of the man manager: picture n holds three frames of 64 x 64, frame k of IconColour(k) + n.
  void IconSet() {
    men.Pictures = std::make_unique<TManPictures>();
    men.Pictures->MarkersLoaded = true;
    for (size_t n = 1; n <= 6; ++n) {
      icons[n] = std::make_unique<TFramesPicture>(64, 64, 3, false, IconColour);
      for (uint16_t& p : icons[n]->pixels) p = static_cast<uint16_t>(p + n);
      men.Pictures->MarkerPictures[n].Borrow(icons[n]->pixels.data(), 192, 64);
      men.Pictures->MarkerPictures[n].SetUseKey(true);
    }
  }
  void Effects() {
    whirl = std::make_unique<TFramesPicture>(200, 200, 15, true, WhirlColour);
    wind = std::make_unique<TFramesPicture>(120, 120, 9, true, WindColour);
    qe_ChildManager->EffectPicturesLoaded = true;
    qe_ChildManager->WhirlPicture.Borrow(whirl->pixels.data(), 200, 3000);
    qe_ChildManager->WindPicture.Borrow(wind->pixels.data(), 120, 1080);
  }

  testkit::SpriteDataFolder data{testkit::GearPaletteRecord("G1MA01"), testkit::GearPaletteRecord("M1MA01")};
  Tqe_SceneState scene;
  plat::Surface back{800, 600};
  plat::Surface* savedBack = nullptr;
  Tmainrole* savedStore = nullptr;
  std::unique_ptr<Tmainrole> store;
  TDorn_Work work;
  std::array<std::unique_ptr<TFramesPicture>, 7> icons;
  std::unique_ptr<TFramesPicture> whirl, wind;
};

TEST_F(ChildDrawTest, BusyAndWorkingChildrenShowTheirStateIconAboveTheHead) {
  IconSet();
  struct Case {
    uint8_t state;
    int sceneKind;
    int32_t left, top, size;  // the icon's square on the screen; size 0: no icon
  };
  const Case cases[] = {
      {1, 0, 300 - 16 - 100, 400 - 120 - 50, 32}, {4, 0, 300 - 16 - 100, 400 - 120 - 50, 32},
      {2, 1, 300 - 24 - 100, 400 - 150 - 50, 48}, {3, 8, 300 - 24 - 100, 400 - 150 - 50, 48},
      {0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, {7, 0, 0, 0, 0}, {1, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    back.Fill(0);
    scene.SceneKind = c.sceneKind;
    TVor_ChildMan& f = Figure(2002, 300, 400, c.state);
    f.StateIconTime = CurrentTimeMs;
    f.DrawStateIcon(100, 50);
    const uint16_t first = static_cast<uint16_t>(IconColour(0) + c.state + 2);
    if (c.size == 0) {
      int drawn = 0;
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) drawn += back.GetPixel(x, y) != 0;
      EXPECT_EQ(drawn, 0) << int(c.state) << " " << c.sceneKind;
    } else {
      EXPECT_EQ(back.GetPixel(c.left, c.top), first) << int(c.state);
      EXPECT_EQ(back.GetPixel(c.left + c.size - 1, c.top + c.size - 1), first);
      EXPECT_EQ(back.GetPixel(c.left - 1, c.top), 0);
      EXPECT_EQ(back.GetPixel(c.left + c.size, c.top + c.size - 1), 0);
    }
    qe_ChildManager->RemoveChild(f.Id);
  }
  // The frames step every more than 240 ms and wrap after the third.
  scene.SceneKind = 0;
  TVor_ChildMan& f = Figure(2002, 300, 400, 1);
  f.StateIconTime = CurrentTimeMs;
  const int32_t left = 300 - 16, top = 400 - 120;
  const int expected[] = {0, 0, 1, 2, 0};
  const uint32_t after[] = {0, 240, 1, 241, 241};
  for (size_t i = 0; i < 5; ++i) {
    CurrentTimeMs += after[i];
    f.DrawStateIcon(0, 0);
    EXPECT_EQ(back.GetPixel(left + 10, top + 10), IconColour(expected[i]) + 3) << i;
  }
}

TEST_F(ChildDrawTest, TheWhirlAddsItsPictureFrameByFrameOverTheFigure) {
  Effects();
  TVor_ChildMan& f = Figure(2002, 400, 400);
  qe_ChildManager->StartEffect(qe_ChildManager->IndexOfChild(f.Id), 2);
  // One step every 100 ms: steps 0..14 show "207" 200 px wide above the feet, 15..23 "wind" 120 px round them.
  for (int step = 0; step < 24; ++step) {
    ASSERT_EQ(f.EffectStep, step);
    std::fill(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, uint16_t{0});
    f.Draw(0, 0);
    if (step < 15) {
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 100, 400 - 150), WhirlColour(step)) << step;
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 + 99, 400 + 49), WhirlColour(step)) << step;
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 + 100, 400 + 49), 0) << step;
    } else {
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 60, 400 - 60), WindColour(step - 15)) << step;
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 + 59, 400 + 59), WindColour(step - 15)) << step;
      EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 61, 400 - 60), 0) << step;
    }
    CurrentTimeMs += 100;
    f.Update();
  }
  // The return ends after 24 steps: the whirl bit is clear and nothing is added any more.
  EXPECT_EQ(f.EffectBits & 2, 0);
  std::fill(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, uint16_t{0});
  f.Draw(0, 0);
  EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 60, 400 - 60), 0);
  EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 100, 400 - 150), 0);
}

TEST_F(ChildDrawTest, AChildRidingInACartShowsOnlyInsideTheCartScene) {
  Effects();
  TVor_ChildMan& f = Figure(2002, 400, 400);
  f.CartValue = 7;
  qe_ChildManager->StartEffect(qe_ChildManager->IndexOfChild(f.Id), 2);
  f.Draw(0, 0);
  EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 100, 400 - 150), 0);
  Tqe_MapCtrl::CartSceneHook = [](int32_t& vehicle, bool& scenery) {
    vehicle = 7;
    scenery = false;
    return true;
  };
  f.Draw(0, 0);
  EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 100, 400 - 150), WhirlColour(0));
}

TEST_F(ChildDrawTest, AStandingWorkerStepsItsSpotEvery3200MsAsItIsDrawn) {
  struct Case {
    bool own;
    std::array<uint8_t, 7> stages;  // the spot's stage after each step 1..6, then one more
  };
  const Case cases[] = {
      {false, {1, 2, 3, 4, 5, 1, 1}},
      {true, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    work = TDorn_Work();
    const uint32_t owner = c.own ? static_cast<uint32_t>(role->ownId) : 2002u;
    TVor_ChildMan* f = nullptr;
    if (c.own) {
      ASSERT_NE(role->ownId, 2002);
      Figure(owner, 300, 300);
      // The own child is the figure made for the own id.
      f = qe_ChildManager->OwnChild();
    } else {
      f = &Figure(owner, 300, 300);
    }
    ASSERT_NE(f, nullptr);
    f->WorkSpot = 3;
    f->WorkItem = 44201;
    f->StartSpotWork();
    EXPECT_EQ(work.Spot(3)->Stage, 1);
    EXPECT_EQ(work.Spot(3)->Elapsed, 0u);
    CurrentTimeMs += 3200;
    f->Draw(0, 0);
    EXPECT_EQ(f->WorkSteps, 0) << "not before more than 3,200 ms";
    for (size_t step = 1; step <= 7; ++step) {
      CurrentTimeMs += 3201;
      f->Draw(0, 0);
      EXPECT_EQ(work.Spot(3)->Stage, c.stages[step - 1]) << c.own << " step " << step;
      if (step == 1) {
        EXPECT_EQ(work.Spot(3)->Elapsed, 1u) << "the spot's own clock starts at the first step";
      }
    }
    EXPECT_EQ(f->WorkSteps, 1);
    // A walking worker takes no step.
    f->WalkTo(500, 300);
    CurrentTimeMs += 5000;
    f->Draw(0, 0);
    EXPECT_EQ(f->WorkSteps, 1);
    qe_ChildManager->RemoveChild(f->Id);
  }
}

}  // namespace
