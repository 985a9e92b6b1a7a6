// Needle carving (scene modes 9 and 19): the player drags a golden needle along a winding lane; six
// checkpoints reveal the carved word (mode 9) or six acupoint names (mode 19). Leaving the lane or a sting
// of a flying creature (three bees, or a snake, centipede and spider) costs one of five lives and puts the
// needle back at the furthest checkpoint. All six within five minutes wins (state 88); the scene leaves
// 3 s after the result and counts 88 as success. Screen coordinates throughout.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/minigames/Tzu_Insect.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

// Ctrl+Alt+Shift+Insert adds a life only while this is on (a testing aid; off by default and at each start).
bool& CarveLifeKeyEnabled();

class Tzu_CarveBee : public TSceneGame {
 public:
  explicit Tzu_CarveBee(bool loadPictures = true);
  ~Tzu_CarveBee() override;
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;

  // The needle: its point is the picture's top left; the grab box is 8 x 8 around its middle.
  struct TNeedle {
    int32_t x = 0, y = 250;
    plat::Rect grabBox{51, 287, 59, 295};
    void MoveTo(int32_t nx, int32_t ny) {
      x = nx;
      y = ny;
      grabBox = plat::Rect{x + 51, y + 37, x + 59, y + 45};
    }
  };

  static constexpr int kLanes = 69, kCheckpoints = 6;
  static const std::array<plat::Rect, kLanes> Lanes;
  static const std::array<plat::Rect, kCheckpoints> Checkpoints;

  TNeedle Needle;
  uint8_t InsectMode = 0;  // 0 bees (mode 9), 1 snake, centipede and spider (mode 19)
  uint8_t SideFrame = 0, WingFrame = 0;
  uint32_t SideMark = 0, WingMark = 0;
  uint16_t FlapInterval = 150, WingInterval = 80;
  int32_t FlyX = 655, FlyY = 355;
  uint8_t Lives = 5;
  int32_t FaultFrames = 0;
  bool Dragging = false;
  int32_t GrabDX = 0, GrabDY = 0, WantX = 0, WantY = 0;
  std::array<bool, kCheckpoints> Reached{};
  uint8_t State = 0;  // 0 on the lane, 1 off, 2 stung, 4 on a checkpoint, 77 out of lives, 88 done, 99 time up
  bool Stung = false;
  std::string StingText;
  uint32_t EndTime = 0, SecondsLeft = 0;
  bool Ended = false;
  uint32_t LeaveAt = 0;
  int32_t SoundFrames = 0;
  // The creatures: frame counters, sideways shifts, positions and the bees' hit boxes.
  int32_t CountA = 0, CountB = 0, CountC = 0, OffA = 0, OffB = 0, OffC = 0;
  std::array<int32_t, 2> BeeA{0, -20}, BeeB{0, -5}, BeeC{0, 70};
  std::array<int32_t, 2> InsectA{0, -20}, InsectB{0, -5}, InsectC{0, 70};
  std::array<plat::Rect, 4> BeeBox{};  // 1..3
  std::array<std::unique_ptr<Tzu_Insect>, 4> Insects;  // 1..3

  void MoveBees();
  void MoveInsects();
  void ResetNeedle();
  void DrawBee(int32_t x, int32_t y, uint8_t direction, uint8_t wing) const;
  // The bee sheet's frame size (a test may set it instead of a picture).
  int32_t BeeFrameW() const;
  int32_t BeeHalfH() const;
  int32_t ForcedBeeW = 0, ForcedBeeH = 0;

 private:
  void SidePanel(bool showFaults);
  void FlyAway(int32_t step);
  void SetEnded();
  static void Text(int32_t x, int32_t y, const std::string& text);

  Tqe_PlainPic background_;
  Tqe_Mem8bit sideBee_, beeSheet_, lostBee_, stingMark_, laneMark_, wordSheet_, needle_;
};
