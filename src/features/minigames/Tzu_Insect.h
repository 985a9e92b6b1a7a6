// The creatures of the needle carving game: the three tracks they fly (a sideways parabola, a slanted line,
// a circle; positions are pure functions of the frame counters), the picture row each one faces, and the
// snake, centipede and spider of mode 19 with their hit boxes (the bees' boxes are the game's own).
#pragma once

#include <array>
#include <cstdint>

#include "foundation/qe_graph.h"
#include "platform/surface.h"

namespace carve {

// One step of a track: y moves first (down while the counter is in the first half), then x follows.
// Returns true while going down.
bool TrackA(int32_t count, int32_t off, int32_t& x, int32_t& y);
bool TrackB(int32_t count, int32_t off, int32_t& x, int32_t& y);
bool TrackC(int32_t count, int32_t off, int32_t& x, int32_t& y);

// The picture row of a creature on its track. creature: 0 bee, 1 snake (A), 2 centipede (B), 3 spider (C).
uint8_t DirectionA(bool insect, bool down, int32_t y);
uint8_t DirectionB(bool insect, bool down);
uint8_t DirectionC(bool insect, int32_t countC);

}  // namespace carve

// A snake (1), centipede (2) or spider (3): "CB001".."CB003" of "Pic\VorGame3.mrg", 4 animation columns x 8
// direction rows.
class Tzu_Insect {
 public:
  explicit Tzu_Insect(uint8_t kind, bool loadPicture = true);
  void Reset();
  void Place(int32_t x, int32_t y);
  void Draw();
  // Whether the needle point touches it (the point is moved 87 pixels right first).
  bool HitTest(int32_t px, int32_t py) const;

  uint8_t Kind = 1;
  uint8_t Shape = 0;  // 0 a body of seven segments, 1 one box
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;
  plat::Rect Source{};
  std::array<plat::Rect, 8> Segments{};
  uint32_t AnimMark = 0;
  uint16_t AnimInterval = 300;
  uint8_t FrameNo = 1;
  bool Visible = false;
  Tqe_Mem8bit Picture;
  // The frame size; the picture's when loaded (a test may set them).
  int32_t FrameW() const;
  int32_t FrameH() const;
  int32_t ForcedW = 0, ForcedH = 0;
};
