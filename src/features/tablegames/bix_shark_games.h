// The pet shark's two games started from the shark menu: training (scene mode 57: steer the shark around
// drifting bombs for 30 seconds, the right button jumps) and feeding (scene mode 58: catch falling food and
// dodge bombs for 60 seconds). Each reports to the server with kind 0x9F; the server decides the reward.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/tablegames/bix_shark_unit.h"
#include "stage/qe_scene_hosting.h"

class TBix_Ani;
class TBix_Num;

// The shark picture of a colour (1 black, 2 blue, 3 green, 4 red; "" for any other).
std::string SharkColourPicture(int colour);

class TBix_TrainShark : public TSceneGame {
 public:
  static constexpr int kBombs = 40;
  static constexpr plat::Rect kWater{85, 0, 715, 470};
  static TBix_TrainShark* Instance;

  TBix_TrainShark();
  ~TBix_TrainShark() override;

  TBix_GameUnit Background;
  std::unique_ptr<Tqe_Mem8bit> FrameOverlay;
  std::array<TBix_GameUnit, kBombs> Bombs;
  TBix_GameUnit Shark;
  std::unique_ptr<TBix_Ani> Jump;
  std::unique_ptr<TBix_Num> Countdown;
  uint8_t Over = 0;
  uint32_t EndTime = 0;
  uint8_t CollisionsOff = 0;
  uint8_t Jumping = 0;
  int32_t Launched = 0;
  int32_t Hits = 0;

  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t shift, int x, int y) override;
  void SpawnBombs();
  bool BombOverlaps(int slot, int limit, int32_t x, int32_t y) const;
  bool HitsShark(const plat::Rect& r) const;
  void Finish();
  void JumpEnded() { Jumping = 0; }
};

class TBix_SharkGame : public TSceneGame {
 public:
  static constexpr int kItems = 30;
  static constexpr plat::Rect kArea{97, 12, 703, 458};
  static TBix_SharkGame* Instance;

  TBix_SharkGame();
  ~TBix_SharkGame() override;

  std::unique_ptr<Tqe_Mem8bit> FrameOverlay, Background;
  TBix_GameUnit Catcher;
  std::array<TBix_GameUnit, kItems> Items;
  std::unique_ptr<TBix_Ani> EndAnimation;
  std::unique_ptr<TBix_Num> Countdown;
  uint8_t Ended = 0;
  uint8_t Won = 0;
  uint32_t EndTime = 0;
  uint32_t LastSpawn = 0;
  int32_t Score = 0;

  void Step() override;
  void Frame() override;
  void MouseMove(uint8_t shift, int x, int y) override;
  void SpawnItem();
  bool ItemOverlaps(int slot, int limit, const plat::Rect& r) const;
  bool IsCaught(const plat::Rect& r) const;
  // A caught item of a kind 1..4: the score changes and the catch is reported.
  void Caught(uint8_t kind);
  void Finish();
};

// True when any of the four corners of r lies in box (left and top inclusive).
bool SharkCornerIn(const plat::Rect& box, const plat::Rect& r);
