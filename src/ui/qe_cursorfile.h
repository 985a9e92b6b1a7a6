// The reader of Windows cursor files: ".cur" (an icon directory of device-independent bitmaps with a hot
// spot in each entry) and ".ani" (a RIFF "ACON" file: a header, optional rates and step sequence, and a
// list of cursor frames). Both become frames of RGB565 pixels with an opacity mask, each with its hot spot,
// and a step list of (frame, duration). The files are outside input: a short, long or malformed file is
// refused (nothing) and never read out of bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

struct TCursorFrame {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint16_t> pixels;  // RGB565, row by row from the top
  std::vector<uint8_t> opaque;   // 1 where the pixel is drawn
};

struct TCursorImage {
  std::vector<TCursorFrame> frames;
  // The animation: frame index and how long it stays, in milliseconds (one step for a still cursor).
  struct Step {
    uint32_t frame = 0;
    uint32_t durationMs = 0;
  };
  std::vector<Step> steps;

  // The frame shown `elapsedMs` after the animation began (it repeats); nullptr when there is none.
  const TCursorFrame* FrameAt(uint32_t elapsedMs) const;
};

// Limits of what the reader accepts.
constexpr int kCursorMaxSide = 256;
constexpr size_t kCursorMaxFrames = 256;
constexpr size_t kCursorMaxSteps = 1024;

// A ".cur" or ".ico" file (the icon directory); the entry nearest to 32x32 is taken.
std::optional<TCursorImage> ParseCurFile(std::span<const uint8_t> data);
// An ".ani" file.
std::optional<TCursorImage> ParseAniFile(std::span<const uint8_t> data);
// Either, by the file's first bytes.
std::optional<TCursorImage> ParseCursorFile(std::span<const uint8_t> data);

// Draws a frame with its hot spot at (x, y), clipped to the view's clip.
void DrawCursorFrame(plat::SurfaceView dst, const TCursorFrame& frame, int x, int y);
