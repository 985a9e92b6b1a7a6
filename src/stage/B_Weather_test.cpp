#include "stage/B_Weather.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "map/qe_worldrandom.h"

namespace {

class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() {
    SeedWorldRandom(3);
    if (!qe_ScreenPic.Loaded()) {
      qe_ScreenPic.SetSize(800, 600);
      madePicture_ = true;
    }
  }
  ~WeatherTest() override {
    FreeWeatherManager();
    ForgetSceneTable();
    if (madePicture_) qe_ScreenPic.FreePixels();
  }
  int32_t Lit() const {
    const uint16_t* p = qe_ScreenPic.Pixels();
    return static_cast<int32_t>(std::count_if(p, p + 800 * 600, [](uint16_t v) { return v != 0; }));
  }
  void Clear() { std::fill_n(qe_ScreenPic.Pixels(), 800 * 600, uint16_t{0}); }
  bool madePicture_ = false;
};

TEST_F(WeatherTest, ElementsByAmountDrawnOnlyOnMapsWithWeather) {
  SetSceneTable({{1001, 0, "town", 1, 0, 2, 0}, {21001, 1, "inn", 1, 0, 0, 0}});
  EXPECT_TRUE(MapHasWeather(1001));
  EXPECT_FALSE(MapHasWeather(21001));
  TB_WeatherManager& w = WeatherManager();
  w.SetWeather(2, 2);
  EXPECT_EQ(w.Count(), 200);
  w.SetWeather(1, 50);
  EXPECT_EQ(w.Count(), 600) << "at most six groups";
  Clear();
  CurrentTimeMs += 40;
  w.StepAndDraw();
  EXPECT_GT(Lit(), 100);
  UpdateMapWeather(21001);
  EXPECT_FALSE(w.Active);
  Clear();
  CurrentTimeMs += 40;
  w.StepAndDraw();
  EXPECT_EQ(Lit(), 0);
  w.SetWeatherOn(false, 3);
  EXPECT_EQ(w.Count(), 0);
}

TEST_F(WeatherTest, BurstRestartsOneGroupOfTypeTen) {
  TB_WeatherManager& w = WeatherManager();
  w.SetWeather(10, 2);
  w.Burst(5, 0, 0);  // no such group
  w.Burst(1, 300, 200);
  int32_t started = 0;
  for (const auto& e : w.Elements) started += e.Shade != 0;
  EXPECT_EQ(started, 100);
  const auto& e = w.Elements[100];
  EXPECT_GE(e.X / 16, 300);
  EXPECT_LT(e.X / 16, 450);
  EXPECT_LE(e.Y / 16, 200);
  EXPECT_GT(e.Y / 16, 130);
}

}  // namespace
