// Catch the man (scene modes 14, 47, 48, 52 and 60: variants 0..4): thirty figures or objects drop one
// after another from five columns; the player moves a catcher along the bottom with the mouse or the
// arrow keys. 28 of 30 caught wins (result 1). Variant 1 ends at the first miss (or when the role can carry
// no more), the others at the third; variants 1 and 4 also send the caught count. Window coordinates; the
// game's picture is the 640 x 480 area at (80, 10); its frame does all the work.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/minigames/qe_scenegames_b.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class ZQW_CatchManHandle : public TSceneGame {
 public:
  explicit ZQW_CatchManHandle(uint8_t variant, bool loadPictures = true);
  ~ZQW_CatchManHandle() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void Drop();

  struct TSlot {
    uint8_t column = 1, speed = 1;
    int32_t x = 0, y = 0;
    uint8_t state = 0;  // 0 falling, 1 caught, 2 landed, 3 gone
    scenegames_b::TGameWatch anim, landing;
    int32_t frame = 0;  // 0..3 falling, 4 caught, 5 landed
  };
  static constexpr int kSlots = 30;

  uint8_t Variant = 0, Lives = 3;
  int32_t CatcherX = 300, CatcherY = 320;
  uint8_t CatcherState = 1;  // 0 moving left, 1 standing, 2 moving right, 3 catching
  int32_t CatcherFrame = 1, TargetX = 0;
  int32_t CatcherW = 0, CatcherH = 0, ObjectW = 0, ObjectH = 0;
  std::vector<TSlot> Slots;  // the dropped ones, in order
  int32_t Dropped = 0, Caught = 0, Missed = 0;
  bool Ended = false;
  uint32_t EndMark = 0;
  scenegames_b::TGameWatch CatcherAnim, CatcherMove, Dropping, CatchPose;

 private:
  void SetTarget(int32_t x);
  void Text(int32_t x, int32_t y, const std::string& text) const;

  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 11> catcher_;
  std::array<Tqe_Mem8bit, 6> objects_;
};
