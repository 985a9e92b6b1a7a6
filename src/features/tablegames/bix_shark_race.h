// The shark race (scene mode 59): the server runs a race of two to five pet sharks over three stages and
// the client shows it from the set-up (kind 172 sub-code 28) to the finishing order (sub-code 33). The
// race sub-codes of kind 172 are linked here; the game also registers the two shark games' modes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/tablegames/bix_shark_unit.h"
#include "stage/qe_scene_hosting.h"

class TBix_Ani;
class TBix_Num;

struct TRacerRecord {
  uint8_t Stage = 0;
  std::string Name;
  uint8_t Lane = 0;
  uint32_t Id = 0;
  int32_t Colour = 0;
  double SpeedValue = 0;
  int32_t Distance = 0;
  uint8_t GaveUp = 0;
  uint8_t Rank = 0;
};

class TBix_SharkRace : public TSceneGame {
 public:
  static constexpr int kMaxRacers = 5;
  static constexpr plat::Rect kArea{97, 12, 703, 458};
  static TBix_SharkRace* Instance;

  TBix_SharkRace();
  ~TBix_SharkRace() override;

  std::unique_ptr<Tqe_Mem8bit> FrameOverlay, BiteFlash;
  std::array<TRacerRecord, kMaxRacers> Racers{};
  int RacerCount = 0;
  std::array<int32_t, 3> CourseSegments{};
  TBix_GameUnit Gate;
  std::array<TBix_GameUnit, 4> Balls;
  std::vector<std::unique_ptr<TBix_GameUnit>> RacerSprites;
  std::vector<std::unique_ptr<TBix_Ani>> JumpAnimations;
  std::vector<std::string> ResultLines;
  std::unique_ptr<TBix_Ani> BiteAnimation;
  std::array<TBix_GameUnit, 5> Segments;
  std::array<TBix_GameUnit, 5> Obstacles;
  uint8_t Segment = 0;
  uint8_t OwnIndex = 0;
  bool OwnRacing = false;  // the own character is among the racers
  std::unique_ptr<TBix_Num> Countdown;
  uint8_t Phase = 1;
  int32_t Remaining = 0;
  uint8_t OwnRank = 1;
  uint32_t FinishTime = 0;
  uint8_t BallsPushed = 0;
  int32_t JumpTarget = -1;

  // A race message (body without the sub-code byte).
  void ApplyMessage(uint8_t subCode, std::string_view body);
  void Step() override;
  void Frame() override;
  int IndexOfRacer(uint32_t id) const;
  int32_t LaneY(int lane, int count) const;
  void FreezeRacers();
  void StartRace();

 private:
  void SetUp(std::string_view body);
  void Progress(std::string_view body);
  void Finish(std::string_view body);
  void SpawnObstacles();
  void SwimIn(TBix_GameUnit& s, int32_t steerBelowX);
  TBix_GameUnit* Own();
};

// The distance left shown for the own stage and distance (steps of 500).
int32_t SharkRaceRemaining(int stage, int distance);
// Kind 172's race sub-codes (28, 31..33, 36, 37): true when taken.
bool HandleSharkRaceMessage(const std::string& body);
// The shark games' modes (57, 58, 59), the race's message link and the base of kind 172 (sub-codes no
// link takes are dropped with a warning line).
void RegisterSharkGames();
// The race shown (for the shortcut bar and the chat pop-up), and the arena's question whether it runs.
bool SharkRaceShown();
void InstallSharkGames(bool on);
