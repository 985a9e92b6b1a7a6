#include "world/qe_airlight.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/qe_scenestate.h"
#include "core/qe_gameset.h"
#include "testsupport/ui_fakes.h"
#include "world/qe_manmanager.h"

namespace {

class RecordingHooks : public TAirLightHooks {
 public:
  struct Call {
    bool small;
    int32_t x, y, figure;
  };
  std::vector<Call> calls;
  void DrawFigure(bool small, int32_t x, int32_t y, int32_t figure, int32_t, const void*) override {
    calls.push_back({small, x, y, figure});
  }
};

class AirLightTest : public ::testing::Test {
 protected:
  AirLightTest() : env_(false) {
    SetAirLightHooks(&hooks_);
    qe_SceneState = &scene_;
    qe_Mans = &men_;
    men_.MyRole = men_.GetMan(men_.AddMan(1));
    men_.MyRole->NowMap = 1001;
    set_.Options[72] = 1;
    qe_GameSet = &set_;
  }
  ~AirLightTest() override {
    SetAirLightHooks(nullptr);
    qe_SceneState = nullptr;
    qe_Mans = nullptr;
    qe_GameSet = savedSet_;
  }
  // Steps the lantern n drawn frames of 20 ms.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      env_.Advance(20);
      lanterns_.StepAll(0, 0);
    }
  }
  testkit::UiTestEnv env_;
  RecordingHooks hooks_;
  Tqe_SceneState scene_;
  Tqe_ManManager men_;
  Tqe_GameSet set_;
  Tqe_GameSet* savedSet_ = qe_GameSet;
  Tzu_AirLightManager lanterns_;
};

TEST_F(AirLightTest, SlotsFillFromTheFrontAndReplaceSlotZeroWhenFull) {
  EXPECT_EQ(lanterns_.Add("a", 40497, 1001, CurrentTimeMs, 10, 10, "w"), 0);
  EXPECT_EQ(lanterns_.Count, 1);
  EXPECT_EQ(lanterns_.Lanterns[0]->Figure, 42006);
  lanterns_.Lanterns[0].reset();
  EXPECT_EQ(lanterns_.Add("b", 1, 1001, CurrentTimeMs, 10, 10, "w"), 0);
  EXPECT_EQ(lanterns_.Count, 1);
  EXPECT_EQ(lanterns_.Lanterns[0]->Figure, 0);
  for (int i = 0; i < 2100; ++i) lanterns_.Add("c", 40498, 1001, CurrentTimeMs, 0, 0, "");
  EXPECT_EQ(lanterns_.Alive(), 2000);
  EXPECT_EQ(lanterns_.Count, 1999);
}

TEST_F(AirLightTest, RiseStagesGroundLightsAndLifetimeByMapKind) {
  lanterns_.Add("a", 40499, 1001, CurrentTimeMs, 100, 500, "wish");
  Tzu_AirLight& l = *lanterns_.Lanterns[0];
  struct Case {
    int frames;
    int32_t rise, light;
    uint8_t stage;
  } cases[] = {{149, 149, 66002, 1}, {1, 150, 66003, 1}, {100, 250, 66003, 1}, {1, 251, 66003, 2}};
  for (const Case& c : cases) {
    Frames(c.frames);
    EXPECT_EQ(l.Rise, c.rise);
    EXPECT_EQ(l.GroundLightFigure, c.light);
    EXPECT_EQ(l.Stage, c.stage);
  }
  env_.Advance(10001);
  Frames(2);
  EXPECT_EQ(l.Stage, 3);
  EXPECT_EQ(l.Rise, 252);
  EXPECT_EQ(l.GroundLightFigure, 66004);
  EXPECT_EQ(l.FigureY, 500 - 252);
  // Tile map: ends 50 s after its start; a scene map gives 60 s.
  env_.Advance(50000 - (CurrentTimeMs - l.StartTime));
  Frames(1);
  EXPECT_EQ(lanterns_.Alive(), 0);
  scene_.SceneKind = Tqe_SceneState::kSceneMap;
  lanterns_.Add("a", 40499, 1001, CurrentTimeMs, 100, 500, "wish");
  EXPECT_EQ(lanterns_.Lanterns[0]->Lifetime, 60000u);
}

TEST_F(AirLightTest, DrawingFollowsOptionAndMapAndTextsAreCentred) {
  lanterns_.Add("sender", 40498, 1001, CurrentTimeMs, 300, 400, std::string(20, 'w'));
  lanterns_.Add("other map", 40498, 1002, CurrentTimeMs, 300, 400, "x");
  Frames(1);
  lanterns_.DrawAllGroundLights(0, 0);
  lanterns_.DrawAllTexts();
  ASSERT_EQ(hooks_.calls.size(), 2u);  // the figure (three-quarter size on a tile map) and the ground light
  EXPECT_TRUE(hooks_.calls[0].small);
  EXPECT_EQ(hooks_.calls[0].figure, 42005);
  EXPECT_EQ(hooks_.calls[1].figure, 66002);
  EXPECT_EQ(hooks_.calls[1].y, 490);
  const Tzu_AirLight& l = *lanterns_.Lanterns[0];
  const auto* wish = env_.text.Find(std::string(20, 'w'));
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->x, l.FigureX - 30);
  EXPECT_EQ(wish->y, l.FigureY - 113);
  EXPECT_EQ(wish->fore, 0xF800);
  EXPECT_EQ(env_.text.Find("x"), nullptr) << "a lantern of another map is never drawn";
  // Option 72 off: the lantern still rises, nothing is drawn.
  set_.Options[72] = 0;
  hooks_.calls.clear();
  const int32_t rise = l.Rise;
  Frames(3);
  EXPECT_EQ(l.Rise, rise + 3);
  EXPECT_TRUE(hooks_.calls.empty());
}

}  // namespace
