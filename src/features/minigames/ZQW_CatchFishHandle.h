// The fishing game (scene modes 11 and 53): fish drop down a waterfall into a pond and swim about in jumps;
// holding the left button charges the power gauge, and a release over the water with the gauge in its green
// part casts the net and catches the fish under the point. Two kinds are counted; the counts are the
// outcome. 60 seconds of the system's counter, then the game leaves 3,000 ms later. Window coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/minigames/qe_gamepics.h"
#include "stage/qe_scene_hosting.h"

// A stopwatch of the system's counter (the game's ZqwTime watches).
struct FishWatch {
  uint32_t start = 0;
  uint32_t period = 0;
  void Restart() { start = SystemCounterMs(); }
  uint32_t Elapsed() const { return SystemCounterMs() - start; }
  // Whether the period has run; restarts it when it has.
  bool Lap() {
    if (Elapsed() < period) return false;
    Restart();
    return true;
  }
};

struct FishRecord {
  int32_t x = 0, y = 0, frame = 0, lane = 0;
  FishWatch stopwatch;
  int32_t interval = 5, drop = 0;
  bool alive = false;
  int32_t direction = 0;  // 0 right, 1 down, 2 left, 3 up
};

class ZQW_CatchFishHandle : public TSceneGame {
 public:
  ZQW_CatchFishHandle();
  ~ZQW_CatchFishHandle() override;
  void Step() override {}
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;

  // The outcome of the modes: 11 the gain kind-1 + 3 x kind-2, 53 success above 9 catches.
  int32_t Gain() const { return kind1Caught + 3 * kind2Caught; }

  static constexpr int32_t kMaxDroppingAndKind1 = 10;
  // The lowest top of a swimming fish: its body stays above the control panel.
  static constexpr int32_t kPondLowestTop = 410;
  std::vector<FishRecord> dropping, kind1, kind2;
  int32_t liveDropping = 0, liveKind1 = 0, liveKind2 = 0;
  int32_t gauge = 0;
  bool charging = false, over = false;
  uint32_t startTime = 0;
  int32_t seconds = 60;
  int32_t kind1Caught = 0, kind2Caught = 0;
  int32_t waterfallC = 0, pointerC = 0, armC = 0, netC = 0, catchSplashC = 0, emptySplashC = 0, snowC = 0;
  FishWatch waterfallW{0, 200}, pointerW{0, 200}, catchSplashW{0, 100}, emptySplashW{0, 100}, snowW{0, 150}, spawnW{0, 2500}, endW{0, 3000};
  bool armShown = false, netShown = false, catchSplashShown = false, emptySplashShown = false;
  bool spawnStarted = false, endStarted = false;
  bool lastCatch = false;
  int32_t castX = 0, castY = 0, netX = 0, netY = 0, splashX = 0, splashY = 0;

  // The logic of one frame (the drawing follows it in Frame).
  void Animate();
  void NewDroppingFish();

 private:
  void StepSwimmer(FishRecord& f, int kind);
  bool CastAt(std::vector<FishRecord>& fish, int32_t& live, int32_t& caught, int32_t lrRight, int32_t x, int32_t y);
  void Draw();

  Tqe_PlainPic background_;
  Tqe_Mem8bit waterfall_, cursor_, cursor2_, arm_, net_, catchSplash_, emptySplash_, tableBg_, table_;
  Tqe_Mem8bit red_, yellow_, green_, icon1_, icon2_, snow_, far_, near1_, near2_;
};
