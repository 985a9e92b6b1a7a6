// The sea fire and rain: frame cycles on the clock, the light clipped to the light map, the deck fires of a
// class.
#include <gtest/gtest.h>

#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_SeaFire.h"
#include "platform/clock.h"

namespace {

TEST(SeaFireTest, FireFramesLoopFromTheirFirstFrameAndRainCyclesFiveFrames) {
  struct Case {
    int kind;
    std::vector<int> frames;
  };
  for (const Case& c : {Case{1, {5, 6, 7, 8, 9, 10, 11, 12, 4, 5}}, Case{2, {9, 10, 11, 12, 13, 14, 15, 16, 8, 9}}}) {
    CurrentTimeMs = 1000;
    auto fire = TVor_BoatFire::Create(c.kind);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->Frame, c.kind == 1 ? 4 : 8);
    std::vector<int> seen;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      CurrentTimeMs += 101;
      fire->Step();
      seen.push_back(fire->Frame);
    }
    EXPECT_EQ(seen, c.frames) << c.kind;
  }
  EXPECT_FALSE(TVor_BoatFire::Create(3));
  // 100 ms exactly is not yet a step; the light toggles after more than 250 ms.
  CurrentTimeMs = 5000;
  auto fire = TVor_BoatFire::Create(1);
  CurrentTimeMs += 100;
  fire->Step();
  EXPECT_EQ(fire->Frame, 4);
  CurrentTimeMs += 151;
  fire->Step();
  EXPECT_EQ(fire->Light, 1);
  TVor_SeaRain rain;
  std::vector<int> frames;
  for (int i = 0; i < 7; ++i) {
    CurrentTimeMs += 61;
    rain.Step();
    frames.push_back(rain.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
}

TEST(SeaFireTest, TheLightIsMaxBlendedOnlyWhereItFallsOnTheLightMap) {
  qe_LightMap.SetSize(800, 600);
  std::fill(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, uint16_t{64});
  Tqe_PlainPic light(270, 224);
  std::fill(light.Pixels(), light.Pixels() + 270 * 224, uint16_t{200});
  const std::array<const Tqe_PlainPic*, 2> lights{&light, &light};
  TVor_BoatFire fire;
  struct Case {
    int32_t x, y;
    int changed;
  };
  for (const Case& c : {Case{-270, 0, 0}, Case{800, 0, 0}, Case{0, -274, 0}, Case{700, 500, 100 * 50}, Case{0, 0, 270 * 224}}) {
    std::fill(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, uint16_t{64});
    fire.X = c.x;
    fire.Y = c.y;
    fire.DrawLight(0, 0, lights);
    EXPECT_EQ(std::count(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, uint16_t{200}), c.changed) << c.x << "," << c.y;
  }
  qe_LightMap.FreePixels();
}

TEST(SeaFireTest, DeckFiresFollowTheClassAndLeaveWithTheDamage) {
  CurrentTimeMs = 1000;
  struct Case {
    int cls;
    int fires;
  };
  for (const Case& c : {Case{3, 28}, Case{1, 14}, Case{7, 0}}) {
    TVor_BoatManager m;
    m.MakeDeckFires(c.cls);
    EXPECT_EQ(std::count_if(m.DeckFires.begin(), m.DeckFires.end(), [](const auto& f) { return f != nullptr; }), c.fires) << c.cls;
    EXPECT_EQ(m.DeckFiresMade, 1);
    if (c.fires > 0) {
      EXPECT_EQ(m.DeckFires[0]->X, 223 - 125 + (c.cls == 1 ? 784 - 223 : 0));
    }
  }
  TVor_BoatManager m;
  m.OwnManId = [] { return 7; };
  m.OwnBoatId = 7;
  m.AddBoat(7, 3, "Own", 1000, 1000, 1000, 1000);
  m.SetHull(7, 300);
  EXPECT_EQ(m.OwnDamaged, 1);
  m.MakeDeckFires(3);
  m.SetHull(7, 900);
  EXPECT_EQ(m.OwnDamaged, 0);
  EXPECT_FALSE(m.DeckFires[0]) << "the repaired ship stops burning";
  m.StartRain();
  EXPECT_EQ(m.Raining, 1);
  EXPECT_EQ(m.RainPieces[14]->X, 600);
  EXPECT_EQ(m.RainPieces[14]->Y, 400);
  m.OwnBoat->X = 2001;
  m.Tick();
  EXPECT_EQ(m.Raining, 0) << "the boat left the rain";
  EXPECT_FALSE(m.RainPieces[0]);
}

}  // namespace
