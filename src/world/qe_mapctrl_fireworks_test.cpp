#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/surface_changes.h"
#include "map/Vor_Fire.h"
#include "map/qe_worldrandom.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"

namespace {

class FireworksTest : public ::testing::Test {
 protected:
  FireworksTest() : env_(false) {
    SeedWorldRandom(7);
    for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015", "qebd001", "qebd002"})
      env_.pictures.Add(name, 256, 36, 0xFFFF);
  }
  ~FireworksTest() override {
    qe_TextFires.Clear();
    FreeParticleSystem();
  }
  // One 20-ms tick: the logic frame ages, the drawn frame runs the show step.
  void Tick() {
    env_.pictures.draws.clear();
    env_.Advance(20);
    map_.AgeFireworks();
    map_.ShowStep();
  }
  int32_t PointOf(const Tqe_MapCtrl::TFireworkSlot& s) const {
    for (int32_t i = 0; i < 5; ++i)
      if (s.Particles[0]->LaunchX == map_.OriginX + Tqe_MapCtrl::kShowPoints[i][0] &&
          s.Particles[0]->LaunchY == map_.OriginY + Tqe_MapCtrl::kShowPoints[i][1])
        return i;
    return -1;
  }
  // Draws the live fireworks twice over the same background within clip, once through the picture service
  // particle by particle and once as the show draws them; answers how many pixels differ. The show's own
  // draws through the picture service are counted in showPictureDraws_.
  int DifferencesFromPictureDraws(const plat::Rect& clip) {
    plat::Surface& back = *UiBackSurfaceObject();
    const auto background = [&] {
      back.SetClip(plat::MakeRect(0, 0, 800, 600));
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) back.SetPixel(x, y, static_cast<uint16_t>(x * 31 + y * 17));
      back.SetClip(clip);
    };
    background();
    for (size_t i = 0; i < map_.Fireworks.size(); ++i) {
      const Tqe_MapCtrl::TFireworkSlot& slot = map_.Fireworks[i];
      if (map_.FireworkAges[i] < 1 || map_.FireworkAges[i] > 99 || slot.Kind == 0) continue;
      const int32_t picture = env_.pictures.IndexOfPicture(TVor_Fire::PictureName(slot.Kind));
      for (const TVor_Fire& p : slot.Particles) p.Draw(map_.OriginX, map_.OriginY, picture);
    }
    const std::vector<uint16_t> whole(back.Pixels(), back.Pixels() + 800 * 600);
    background();
    const size_t before = env_.pictures.draws.size();
    map_.DrawFireworks();
    showPictureDraws_ = env_.pictures.draws.size() - before;
    int differences = 0;
    for (size_t i = 0; i < whole.size(); ++i) differences += whole[i] != back.Pixels()[i];
    back.SetClip(plat::MakeRect(0, 0, 800, 600));
    return differences;
  }
  testkit::UiTestEnv env_;
  Tqe_MapCtrl map_;
  size_t showPictureDraws_ = 0;
};

TEST_F(FireworksTest, LaunchTakesTheFirstFreeSlotUntilAllHundredAreUsed) {
  map_.OriginX = 40;
  map_.OriginY = 50;
  map_.LaunchFirework(10, 20, 4, 1);
  ASSERT_EQ(map_.Fireworks[0].Kind, 4);
  EXPECT_EQ(map_.Fireworks[0].Particles.size(), 40u);
  EXPECT_EQ(map_.Fireworks[0].Particles[0]->LaunchX, 50);
  EXPECT_EQ(map_.FireworkAges[0], 1);
  map_.LaunchFirework(0, 0, 0, 1);  // kinds and patterns outside 1..5 launch nothing
  map_.LaunchFirework(0, 0, 1, 6);
  EXPECT_EQ(map_.LiveFireworks(), 1);
  for (int i = 0; i < 120; ++i) map_.LaunchFirework(0, 0, 1, 2);
  EXPECT_EQ(map_.LiveFireworks(), 100);
  EXPECT_EQ(map_.Fireworks[99].Particles.size(), 30u);
}

TEST_F(FireworksTest, ShowLaunchesOncePerDrawnFrameForSeventyFiveStepsThenDrains) {
  SetUiPictures(nullptr);  // no pictures: the particles draw nothing, which keeps the 1,200 frames quick
  map_.StartShow(0, 0);
  map_.ShowStep();  // counter 0: the first step's fireworks do not age yet
  map_.AgeFireworks();
  EXPECT_EQ(map_.FireworkAges[0], 1);
  int frames = 0;
  while (map_.ShowCounter < 75 && frames < 5000) {
    Tick();
    ++frames;
  }
  ASSERT_EQ(map_.ShowCounter, 75);
  EXPECT_NEAR(frames, 75 * 16, 80);  // about 15 launches (frames) per step of 300 ms
  const int32_t live = map_.LiveFireworks();
  EXPECT_GT(live, 0);
  for (int i = 0; i < 30; ++i) map_.ShowStep();  // no launches after the last step
  EXPECT_EQ(map_.LiveFireworks(), live);
  for (int i = 0; i < 120 && map_.ShowOn; ++i) Tick();
  EXPECT_FALSE(map_.ShowOn);
  EXPECT_EQ(map_.LiveFireworks(), 0);
}

TEST_F(FireworksTest, ShowOfCounterThousandOnlyAgesWhatTheCallerLaunched) {
  map_.StartShow(1000, 0);
  map_.LaunchFirework(100, 100, 1, 1);
  Tick();
  EXPECT_EQ(map_.LiveFireworks(), 1);
  EXPECT_EQ(map_.FireworkAges[0], 2);
  for (int i = 0; i < 110; ++i) Tick();
  EXPECT_EQ(map_.LiveFireworks(), 0);
  EXPECT_FALSE(map_.ShowOn);
}

TEST_F(FireworksTest, StyledAndRandomShowsUseTheirKindsAndPoints) {
  for (int16_t i = 0; i < 5; ++i) {
    map_.ShowCounter = i;
    map_.LaunchStyledFirework(2);
  }
  for (int32_t i = 0; i < 5; ++i) {
    const auto& s = map_.Fireworks[static_cast<size_t>(i)];
    EXPECT_EQ(s.Kind, i < 3 ? 4 : 5) << i;
    EXPECT_EQ(s.Particles[0]->Pattern, 2);
    EXPECT_EQ(PointOf(s), i);
  }
  map_.FreeFireworks();
  map_.BigBurstPending = true;
  map_.ShowCounter = 3;
  map_.LaunchShowFirework();
  map_.LaunchShowFirework();
  EXPECT_EQ(map_.Fireworks[0].Kind, 5);
  EXPECT_EQ(PointOf(map_.Fireworks[0]), 0);
  EXPECT_EQ(map_.Fireworks[1].Kind, 1);  // counter 3: kind 1 at point 3
  EXPECT_EQ(PointOf(map_.Fireworks[1]), 3);
  EXPECT_FALSE(map_.BigBurstPending);
}

TEST_F(FireworksTest, FireworkStaysOverItsMapSpotWhenTheCameraMoves) {
  map_.OriginX = 500;
  map_.OriginY = 300;
  map_.StartShow(1000, 0);
  map_.LaunchFirework(100, 100, 3, 4);
  const TVor_Fire& p = *map_.Fireworks[0].Particles[0];
  // The top-left corner of the drawn frames (the pictures are solid white): -1 when nothing shows.
  plat::Surface& back = *UiBackSurfaceObject();
  const auto corner = [&](int& x, int& y) {
    back.Fill(0);
    map_.DrawFireworks();
    x = y = -1;
    for (int yy = 0; yy < 600 && y < 0; ++yy)
      for (int xx = 0; xx < 800; ++xx)
        if (back.GetPixel(xx, yy) == 0xFFFF) {
          y = yy;
          break;
        }
    for (int xx = 0; xx < 800 && x < 0; ++xx)
      for (int yy = 0; yy < 600; ++yy)
        if (back.GetPixel(xx, yy) == 0xFFFF) {
          x = xx;
          break;
        }
  };
  int firstX = 0, firstY = 0;
  corner(firstX, firstY);
  EXPECT_EQ(firstX, p.X() - 500 - 8);
  EXPECT_EQ(firstY, p.Y() - 300 - 8);
  map_.OriginX = 530;
  map_.OriginY = 280;
  int x = 0, y = 0;
  corner(x, y);
  EXPECT_EQ(x, firstX - 30);
  EXPECT_EQ(y, firstY + 20);
}

// The particles draw the frames captured from the picture service straight onto the back surface: the frame
// is the same as with a picture draw for every particle, for fireworks that burst over every edge of the
// view, on a back surface clipped or not.
TEST_F(FireworksTest, CapturedFramesDrawTheSamePixelsAsPictureDraws) {
  // Every kind's picture: frame f a blob at a place of its own, some touching the frame's edges; frame 5 empty.
  for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015"}) {
    plat::Surface& pic = env_.pictures.Get(env_.pictures.IndexOfPicture(name));
    pic.Fill(0);
    for (int f = 0; f < 16; ++f) {
      if (f == 5) continue;
      const int left = (f * 5) % 13, top = (f * 3) % 12, w = 1 + f % 4, h = 1 + (f * 7) % 5;
      for (int y = top; y < std::min(16, top + h); ++y)
        for (int x = left; x < std::min(16, left + w); ++x)
          pic.SetPixel(f * 16 + x, y, static_cast<uint16_t>(0x1000 + f * 0x111 + x + y));
    }
    pic.SetPixel(3 * 16 + 15, 15, 0xFFFF);  // frame 3 reaches its far corner
  }
  const plat::Rect clips[] = {plat::MakeRect(0, 0, 800, 600), plat::MakeRect(50, 40, 650, 460)};
  map_.OriginX = 300;
  map_.OriginY = 200;
  map_.StartShow(1000, 0);
  const int32_t points[][2] = {{2, 300}, {798, 250}, {400, 3}, {420, 597}, {-6, -4}, {805, 606}, {400, 300}};
  for (int i = 0; i < 7; ++i) map_.LaunchFirework(points[i][0], points[i][1], static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(1 + i % 5));
  for (int tick = 0; tick < 60; ++tick) {
    Tick();
    if (tick % 6 != 0) continue;
    for (const plat::Rect& clip : clips) {
      SCOPED_TRACE(testing::Message() << "tick " << tick << ", clip width " << clip.Width());
      EXPECT_EQ(DifferencesFromPictureDraws(clip), 0);
      // The frames were taken from the picture service once; the particles no longer go through it.
      EXPECT_EQ(showPictureDraws_, 0u);
    }
  }
}

// A whole show at once, every slot live, its fireworks bursting over one another at the show's points and
// over the view's edges, in frames from a dot to the whole 16 x 16 (some reaching their frame's edges), each
// frame and kind in colours of its own: the frame is the same as with a picture draw for every particle, one
// after another, on a back surface clipped or not.
TEST_F(FireworksTest, ADenseShowDrawsTheSamePixelsAsPictureDrawsOneAfterAnother) {
  uint16_t kind = 0;
  for (const char* name : {"fre011", "fre012", "fre013", "fre014", "fre015"}) {
    plat::Surface& pic = env_.pictures.Get(env_.pictures.IndexOfPicture(name));
    pic.Fill(0);
    ++kind;
    for (int f = 0; f < 16; ++f) {
      const int w = 1 + (f * 5 + kind) % 16, h = 1 + (f * 3) % 16;
      const int left = (f * 7 + kind) % (17 - w), top = (f * 11) % (17 - h);
      for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
          if ((x + y + f) % 5 != 0)
            pic.SetPixel(f * 16 + x, y, static_cast<uint16_t>(kind * 0x2841 + f * 0x0821 + x * 3 + y));
    }
  }
  map_.OriginX = 300;
  map_.OriginY = 200;
  map_.StartShow(0, 0);
  for (int tick = 0; tick < 60; ++tick) {  // a launch a frame: 60 fireworks bursting from the five points
    Tick();
    map_.ShowCounter = static_cast<int16_t>(tick % 5);
  }
  const int32_t edges[][2] = {{2, 300}, {798, 250}, {400, 3}, {420, 597}, {-6, -4}, {805, 606}};
  for (int i = 0; i < 40; ++i)
    map_.LaunchFirework(edges[i % 6][0], edges[i % 6][1], static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(1 + i / 5 % 5));
  ASSERT_EQ(map_.LiveFireworks(), 100);
  const plat::Rect clips[] = {plat::MakeRect(0, 0, 800, 600), plat::MakeRect(37, 21, 651, 467)};
  for (int tick = 0; tick < 40; ++tick) {
    map_.ShowCounter = 75;  // no more launches: the slots are full
    Tick();
    if (tick % 8 != 0) continue;
    for (const plat::Rect& clip : clips) {
      SCOPED_TRACE(testing::Message() << "tick " << tick << ", clip width " << clip.Width());
      EXPECT_EQ(DifferencesFromPictureDraws(clip), 0);
    }
  }
}

// While the back surface's draws are noted (the display's), every pixel the fireworks change lies where
// its record of changes marks a change, and far from the fireworks nothing is marked.
TEST_F(FireworksTest, EveryPixelTheFireworksChangeIsNotedOnTheBackSurface) {
  plat::Surface& back = *UiBackSurfaceObject();
  plat::NoteDrawsInto(&back);
  map_.OriginX = 300;
  map_.OriginY = 200;
  map_.StartShow(1000, 0);
  const int32_t points[][2] = {{200, 300}, {600, 250}, {400, 3}, {-6, -4}};
  for (int i = 0; i < 4; ++i) map_.LaunchFirework(points[i][0], points[i][1], static_cast<uint8_t>(1 + i), static_cast<uint8_t>(1 + i));
  for (int tick = 0; tick < 40; ++tick) {
    Tick();
    if (tick % 8 != 0) continue;
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    back.Fill(0x1234);
    const std::vector<uint16_t> before(std::as_const(back).Pixels(), std::as_const(back).Pixels() + 800 * 600);
    const uint64_t state = plat::NewPixelState();
    back.Changes().Start(state, 800, 600);
    map_.DrawFireworks();
    ASSERT_TRUE(back.Changes().Holds(state));
    int changed = 0, marked = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        marked += back.Changes().Changed(x, y) ? 1 : 0;
        if (back.GetPixel(x, y) == before[static_cast<size_t>(y * 800 + x)]) continue;
        ++changed;
        EXPECT_TRUE(back.Changes().Changed(x, y)) << x << "," << y;
      }
    EXPECT_GT(changed, 0);
    EXPECT_LT(marked, 800 * 600 / 2);
  }
  plat::StopNotingDraws(&back);
}

TEST_F(FireworksTest, WeddingTextStartsOncePerFlightAndASecondWeddingFliesAgain) {
  SetUiPictures(nullptr);  // the show that goes with the wedding draws nothing: quick frames
  for (int wedding = 1; wedding <= 2; ++wedding) {
    map_.StartWedding(true);
    EXPECT_TRUE(map_.BigBurstPending);
    int launchedAtX = -1;
    for (int frames = 0; map_.WeddingBirdsOn && frames < 3000; ++frames) {
      const int before = map_.WeddingTextsLaunched;
      Tick();
      if (map_.WeddingTextsLaunched != before) launchedAtX = map_.LeadPair.Left.X;
    }
    EXPECT_FALSE(map_.WeddingBirdsOn) << "the birds turn off once every bird has left the screen";
    EXPECT_EQ(map_.WeddingTextsLaunched, wedding);
    EXPECT_EQ(launchedAtX, 126);
    Tick();  // the reset frame puts every bird back on its start point
    EXPECT_EQ(map_.LeadPair.Left.X, 0);
    EXPECT_EQ(map_.FirstPhase[0].Left.Y, 600);
    EXPECT_FALSE(map_.SecondPhase);
  }
}

TEST_F(FireworksTest, TextFireworkSlotsAreTenAndFreeThemselvesWhenDone) {
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(ShowFireworkText(100, 100, "ab"));
  EXPECT_FALSE(ShowFireworkText(100, 100, "ab"));
  EXPECT_EQ(qe_TextFires.Fires[9]->SlotNumber, 10);
  EXPECT_EQ(qe_TextFires.Lengths[0], 2);
  EXPECT_EQ(ParticleSystem().Count(), 80);
  EXPECT_EQ(qe_TextFires.Fires[0]->Left(), 100 - 185);
  EXPECT_GT(qe_TextFires.Fires[0]->SparkCount(), 0);
  qe_TextFires.StepAndDraw(0, 0);
  EXPECT_TRUE(qe_TextFires.InUse);
  env_.Advance(TVor_LetCharFire::kLifeMs);
  qe_TextFires.StepAndDraw(0, 0);
  EXPECT_FALSE(qe_TextFires.InUse);
  EXPECT_EQ(qe_TextFires.FirstFree(), 0);
}

}  // namespace
