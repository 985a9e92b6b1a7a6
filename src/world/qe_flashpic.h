// A timed icon picture shown over a man (three slots per man, created and freed with him): the scene's
// effects start it with a picture kind and a duration; the man's drawing draws it at his position.
#pragma once

#include <cstdint>

class TSingleFlashPicDraw {
 public:
  int32_t Kind = 0;  // 0: nothing shown
  uint32_t Start = 0;
  uint32_t Duration = 0;

  void Show(int32_t kind, uint32_t now, uint32_t duration) {
    Kind = kind;
    Start = now;
    Duration = duration;
  }
  bool Shown(uint32_t now) const { return Kind != 0 && now - Start < Duration; }
  // Draws icon picture `Kind` (1..24 of the man manager's flash pictures; others draw nothing) centred over
  // the map point (x, y) minus the view origin, 130 pixels above it.
  void Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY) const;
};
