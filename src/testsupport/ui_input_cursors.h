// Builders of Windows cursor files for tests and fuzz seeds: a ".cur" with one 32x32-or-other bitmap entry
// (24-bit colours with an opacity mask, or 32-bit with alpha), and an ".ani" holding such cursors as frames
// with optional rates and step sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit {

struct CursorPixel {
  uint8_t r = 0, g = 0, b = 0;
  bool opaque = true;
};

struct CurSpec {
  int width = 32, height = 32;
  int hotX = 0, hotY = 0;
  int bits = 24;  // 24 (colour rows and the AND mask) or 32 (alpha decides)
  std::function<CursorPixel(int x, int y)> pixel = [](int, int) { return CursorPixel{255, 255, 255, true}; };
};

// The bytes of a ".cur" file with one entry.
std::string BuildCurFile(const CurSpec& spec);

struct AniSpec {
  std::vector<std::string> frames;  // ".cur" files
  uint32_t jifRate = 6;             // default step length in 1/60 s
  std::vector<uint32_t> rates;      // per step, optional
  std::vector<uint32_t> sequence;   // per step, optional
  uint32_t flags = 1;               // bit 0: frames are cursor files
};

// The bytes of an ".ani" file.
std::string BuildAniFile(const AniSpec& spec);

}  // namespace testkit
