// The emote pictures "fce001" .. "fce028" that float over a man who emotes: 88 x 88 frames side by side (four
// or five by the emote), a round face of the emote's own colour that bobs and opens its mouth from frame to
// frame, on the key colour.
#include <cstdio>
#include <string>

#include "sampledata.h"
#include "sampledata_emotes.h"

namespace sampledata {
namespace sampledata_emotes {

constexpr int kSide = 88;

SamplePicture EmoteStrip(int emote) {
  const int frames = EmoteFrames(emote);
  SamplePicture p;
  p.width = kSide * frames;
  p.height = kSide;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  const uint16_t face = EmoteFaceColour(emote);
  const auto set = [&](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
  };
  for (int f = 0; f < frames; ++f) {
    const int cx = f * kSide + kSide / 2, cy = kSide / 2 - (f % 2) * 4;
    constexpr int r = 26;
    for (int y = -r - 2; y <= r + 2; ++y)
      for (int x = -r - 2; x <= r + 2; ++x) {
        const int d = x * x + y * y;
        if (d <= r * r) set(cx + x, cy + y, face);
        else if (d <= (r + 2) * (r + 2)) set(cx + x, cy + y, kEmoteInk);
      }
    // Two eyes and a mouth that opens wider frame by frame.
    for (int y = -4; y <= 4; ++y)
      for (int x = -3; x <= 3; ++x) {
        set(cx - 10 + x, cy - 8 + y, kEmoteInk);
        set(cx + 10 + x, cy - 8 + y, kEmoteInk);
      }
    const int open = 2 + 3 * f;
    for (int y = 0; y < open; ++y)
      for (int x = -12 + y / 2; x <= 12 - y / 2; ++x) set(cx + x, cy + 8 + y, kEmoteInk);
  }
  return p;
}

void AddEmotes(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  for (int emote = 0; emote < kEmotes; ++emote) {
    char name[8];
    std::snprintf(name, sizeof name, "fce%03d", emote + 1);
    menu[name] = EmoteStrip(emote);
  }
}

const TSampleRegistration kEmotesTopic("emotes", AddEmotes);

}  // namespace sampledata_emotes
}  // namespace sampledata
