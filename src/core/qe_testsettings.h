// The testers' switches of "setting\Setting.ini" (in the current folder): they change local timings and
// fight values of this client only. Read once at start-up and again by the game master's reload key; a
// missing file leaves every switch as it is (off at start).
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kTestSettingsFile = "setting\\Setting.ini";

struct TTestSettings {
  uint8_t SpWugonOpen = 0;           // only the low byte of the value counts; non-zero: the override is on
  int32_t SpWugonProcessTimeMs = 0;  // seconds x 1000; a negative value keeps 0
  int32_t KongFuId = 0;              // above 0: replaces a combatant's martial art
  uint8_t KongFuFSPLV = 0;           // the animation speed factor, at most 255; above 0 it is used
};

extern TTestSettings qe_TestSettings;

// Reads the file when it exists under the folder (the current folder by default); otherwise nothing
// changes.
void LoadTestSettings();
void LoadTestSettingsFrom(const std::string& folder);
// The duration of a long timed process of the scene's special modes (180,000, 360,000, 450,000, 600,000 or
// 1,200,000 ms): the configured one while the override is on, the normal one otherwise.
int32_t TestProcessDuration(int32_t normalMs);
// The martial art a combatant update sets: the test id when above 0, else the given one.
int32_t TestKongFuIdFor(int32_t artId);
// The animation speed factor before each step of a martial-art animation: the test value when above 0, else
// the given one.
int32_t TestAnimationSpeedFor(int32_t speed);
