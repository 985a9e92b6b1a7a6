// The race event's marker and track table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/role_hooks_reset.h"
#include "world/qe_man.h"

namespace {

TEST(RoleRaceTest, TrackTableStartsAndUnknownStepsDrawNothing) {
  struct Case {
    int track, step;
    int32_t x, y;
    uint8_t picture;
  } cases[] = {{1, 1, 7392, 2352, 3}, {2, 1, 6816, 2352, 9}, {3, 1, 7728, 2448, 7}, {4, 1, 7728, 2448, 7},
               {1, 2, 0, 0, 255},     {0, 1, 0, 0, 255},     {5, 1, 0, 0, 255},     {1, 76, 0, 0, 255}};
  for (const Case& c : cases) {
    const Tqe_Role::TRaceStep s = Tqe_Role::RaceTrackStep(c.track, c.step);
    EXPECT_EQ(s.picture, c.picture) << c.track << "/" << c.step;
    if (c.picture != 255) {
      EXPECT_EQ(s.x, c.x);
      EXPECT_EQ(s.y, c.y);
    }
  }
  EXPECT_EQ(Tqe_Role::RaceStartPlace(1), std::make_pair(7104, 2208));
  EXPECT_EQ(Tqe_Role::RaceStartPlace(7), std::make_pair(7104, 2496));
  EXPECT_EQ(Tqe_Role::RaceStartPlace(8), std::make_pair(0, 0));
}

TEST(RoleRaceTest, MarkerShowsTheFrameOfItsCounterInsideTheViewOnly) {
  CurrentTimeMs = 5000;
  Tqe_Role role(1001, "Hero");
  // No archive: nothing is loaded, the race restarts at step 1 with both counters 0.
  role.raceStep = 9;
  role.raceFrameA = 2;
  role.LoadRacePictures();
  EXPECT_EQ(role.raceStep, 1);
  EXPECT_EQ(role.raceFrameA, 0);
  EXPECT_EQ(role.raceFrameTime, 5000u);
  EXPECT_EQ(role.racePictures[3], nullptr);
  // Picture 3 (track 1's start): four frames of 102 x 68, frame k filled with colour k + 1.
  std::vector<uint16_t> pixels(408 * 68);
  for (int y = 0; y < 68; ++y)
    for (int x = 0; x < 408; ++x) pixels[static_cast<size_t>(y * 408 + x)] = static_cast<uint16_t>(x / 102 + 1);
  auto pic = std::make_shared<Tqe_Mem8bit>();
  pic->Borrow(pixels.data(), 408, 68);
  role.racePictures[3] = pic;
  qe_ScreenPic.SetSize(800, 600);
  role.raceTrack = 1;
  const int32_t cx = 7392 - 100, cy = 2352 - 50;  // the marker at screen (100, 50)
  struct Step {
    uint32_t time;
    uint16_t colour;  // frame A + 1
  } steps[] = {{5050, 1}, {5100, 2}, {5200, 3}, {5300, 4}, {5400, 1}};
  for (const Step& s : steps) {
    CurrentTimeMs = s.time;
    role.DrawRaceMarker(cx, cy);
    EXPECT_EQ(qe_ScreenPic.PixelAt(110, 60), s.colour) << s.time;
  }
  EXPECT_EQ(role.raceFrameB, 0);  // two frames: back to 0 after four changes
  // Outside the view (the point right of cameraX + 800) or on a step the track does not have: nothing.
  std::fill(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, uint16_t{0});
  role.DrawRaceMarker(7392 - 801, cy);
  role.raceStep = 2;
  role.DrawRaceMarker(cx, cy);
  EXPECT_EQ(qe_ScreenPic.PixelAt(110, 60), 0);
  role.racePictures[3].reset();
  qe_ScreenPic.FreePixels();
}

TEST(RoleRaceTest, RunnersEnterUntilTheirOffsetPassesTheLimit) {
  Tqe_Role role(1001, "Hero");
  role.raceShown = 1;
  role.raceStep = 1;
  role.raceRunnersEntering = 1;
  int frames = 0;
  while (frames < 20) {
    const uint8_t before = role.raceRunnerOffset;
    role.DrawRaceRunners(0, 0);
    if (role.raceRunnerOffset == before) break;
    ++frames;
  }
  EXPECT_EQ(frames, 12);  // 0, 20, ..., 220 drawn; 240 passes 230
  EXPECT_EQ(role.raceRunnerOffset, 240);
  // Past the first step nothing moves.
  role.raceRunnerOffset = 0;
  role.raceStep = 2;
  role.DrawRaceRunners(0, 0);
  EXPECT_EQ(role.raceRunnerOffset, 0);
}

TEST(RoleRaceTest, InstalledHooksAnswerTheRaceFlagRacersAndOwnRaceDrawing) {
  Tqe_Role* savedRole = qe_Role;
  Tqe_Role role(1001, "Hero");
  qe_Role = &role;
  InstallRoleHooks();
  TManHooks& hooks = ManHooks();
  EXPECT_FALSE(hooks.RaceFlag());  // 0 until a race starts
  role.raceFlag = 1;
  EXPECT_TRUE(hooks.RaceFlag());
  role.raceRunners[2] = {2002, 4, 0};
  role.raceRunners[6] = {100000007, 1, 0};
  int kind = -1;
  EXPECT_TRUE(hooks.RacerHorseKind(2002, kind));
  EXPECT_EQ(kind, 4);
  EXPECT_TRUE(hooks.RacerHorseKind(100000007, kind));
  EXPECT_EQ(kind, 1);
  kind = -1;
  EXPECT_FALSE(hooks.RacerHorseKind(0, kind));  // the empty entries
  EXPECT_FALSE(hooks.RacerHorseKind(2003, kind));
  EXPECT_EQ(kind, -1);
  // The own man's race drawing runs the runners only while the race is shown.
  role.raceStep = 1;
  role.raceRunnersEntering = 1;
  hooks.DrawOwnRaceSteps(0, 0);
  EXPECT_EQ(role.raceRunnerOffset, 0);
  role.raceShown = 1;
  hooks.DrawOwnRaceSteps(0, 0);
  EXPECT_EQ(role.raceRunnerOffset, 20);
  qe_Role = nullptr;
  EXPECT_FALSE(hooks.RaceFlag());
  EXPECT_FALSE(hooks.RacerHorseKind(2002, kind));

  testkit::ResetRoleHooks();
  qe_Role = savedRole;
}

}  // namespace
