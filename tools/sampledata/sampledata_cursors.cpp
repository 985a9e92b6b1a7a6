// The tool cursors of the sample program folder ("cursor\..."), each a 32 x 32 picture of what it does:
// the woodcutter's axe "cur01_02.cur" (in hand), "cur01_04.ani" (a yellow glow round its blade: it suits the
// tree under it) and "cur01_03.ani" (chopping, chips flying), the miner's pick "cur08_02.cur", "cur08_04.ani"
// and "cur08_03.ani" likewise, the fishing rod "cur42_02.ani" (still), "cur42_01.ani" and "cur43_01.ani" (the
// line swinging, then a fish biting), the scene pick "cur29_02.ani" (white cross-hairs), the inner-force
// practice "cur33_02.ani" (a glowing fist), the book reading "cur36_02.ani" (an open book) and the boat gun's
// aim "cur52_02.ani" (red cross-hairs), and the wait while the login goes out "cur40_02.ani" (an hourglass
// whose sand runs down). Each names its hot spot where the tool acts: the blade's edge, the pick's point, the
// hook, the cross-hairs' middle, the fist's knuckles, the book's top-left corner.
#include <cstdlib>
#include <functional>
#include <string>

#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/ui_input_cursors.h"

namespace sampledata {
namespace sampledata_cursors {

using Shape = std::function<testkit::CursorPixel(int x, int y)>;

constexpr testkit::CursorPixel kClear{0, 0, 0, false};
constexpr testkit::CursorPixel kBlack{0, 0, 0, true};

std::string Cur(int hotX, int hotY, const Shape& shape) {
  testkit::CurSpec spec;
  spec.hotX = hotX;
  spec.hotY = hotY;
  spec.pixel = shape;
  return testkit::BuildCurFile(spec);
}

std::string Ani(const std::vector<std::string>& frames) {
  testkit::AniSpec ani;
  ani.frames = frames;
  ani.jifRate = 15;
  return testkit::BuildAniFile(ani);
}

// The rod: a brown pole from the bottom right to the top left, its line hanging down to a hook at (4, 20 +
// swing); with `fish` a small blue fish on the hook.
Shape Rod(int swing, bool fish) {
  return [=](int x, int y) -> testkit::CursorPixel {
    if (x >= 4 && x == y && x < 30) return {150, 90, 30, true};                   // the pole
    if (x == y + 1 || x + 1 == y) return x >= 4 && x < 30 ? kBlack : kClear;   // its edge
    const int lineX = 4 + (y - 4) * swing / 16;
    if (y > 4 && y < 20 && x == lineX) return {230, 230, 230, true};              // the line
    if (y >= 20 && y <= 23 && std::abs(x - (4 + swing)) <= (y == 23 ? 2 : 0)) return kBlack;  // the hook
    if (fish && y >= 24 && y <= 28 && std::abs(x - (4 + swing)) <= 4 - std::abs(y - 26)) return {40, 90, 220, true};
    return kClear;
  };
}

// The glow that tells a tool suits what lies under it.
constexpr testkit::CursorPixel kToolGlow{255, 230, 60, true};

// The axe: a brown handle from the bottom right up to a grey blade at the top left (its edge at the left);
// `glow` rings the blade in yellow, `chop` (1, 2) tilts it into the stroke with wood chips flying.
Shape Axe(bool glow, int chop) {
  return [=](int x, int y) -> testkit::CursorPixel {
    const int sx = x + chop * 2, sy = y - chop * 2;  // the stroke moves the axe down and left
    if (sx >= 10 && sx == sy && sx < 30) return {150, 90, 30, true};                 // the handle
    if ((sx == sy + 1 || sx + 1 == sy) && sx >= 10 && sx < 30) return kBlack;       // its edge
    const int dx = sx - 10, dy = sy - 8, d2 = dx * dx + dy * dy;
    const bool side = dy - dx > 0;                                                     // below the handle
    if (side && d2 <= 9 * 9) return d2 >= 8 * 8 ? testkit::CursorPixel{60, 60, 70, true} : testkit::CursorPixel{190, 195, 205, true};
    if (glow && side && d2 <= 12 * 12) return kToolGlow;
    if (chop > 0 && ((x == 22 && y == 4) || (x == 25 && y == 8) || (x == 20 && y == 1))) return {200, 160, 90, true};
    return kClear;
  };
}

// The pick: a brown handle from the bottom right to a curved grey head across its top end (its point at the
// left); `glow` rings the head in yellow, `swing` (1, 2) brings it down with sparks.
Shape Pick(bool glow, int swing) {
  return [=](int x, int y) -> testkit::CursorPixel {
    const int sx = x + swing * 2, sy = y - swing * 2;
    if (sx >= 12 && sx == sy && sx < 30) return {150, 90, 30, true};
    if ((sx == sy + 1 || sx + 1 == sy) && sx >= 12 && sx < 30) return kBlack;
    const int along = sx - sy, across = sx + sy - 22 + (along * along) / 40;  // the head bends back at its ends
    if (std::abs(along) <= 14 && std::abs(across) <= 1) return std::abs(along) >= 12 ? kBlack : testkit::CursorPixel{170, 175, 185, true};
    if (glow && std::abs(along) <= 16 && std::abs(across) <= 4) return kToolGlow;
    if (swing > 0 && ((x == 3 && y == 20) || (x == 6 && y == 24) || (x == 1 && y == 16))) return {255, 250, 200, true};
    return kClear;
  };
}

// Cross-hairs of the colour: a ring of radius 10 and four ticks through the middle (16, 16).
Shape Crosshairs(uint8_t r, uint8_t g, uint8_t b, int ring) {
  return [=](int x, int y) -> testkit::CursorPixel {
    const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
    const bool line = (dx == 0 && std::abs(dy) >= 3 && std::abs(dy) <= 14) || (dy == 0 && std::abs(dx) >= 3 && std::abs(dx) <= 14);
    if (line || std::abs(d2 - ring * ring) <= ring) return {r, g, b, true};
    if (std::abs(d2 - (ring + 1) * (ring + 1)) <= ring) return kBlack;
    return kClear;
  };
}

// A fist (a skin block with finger lines) inside a glow whose size steps with the frame.
Shape Fist(int glow) {
  return [=](int x, int y) -> testkit::CursorPixel {
    const int dx = x - 14, dy = y - 14;
    if (x >= 6 && x < 22 && y >= 6 && y < 22) {
      if (x == 6 || x == 21 || y == 6 || y == 21 || (y < 12 && (x - 6) % 4 == 0)) return {120, 60, 20, true};
      return {240, 190, 140, true};
    }
    if (dx * dx + dy * dy <= (10 + glow) * (10 + glow)) return {255, 230, 60, true};
    return kClear;
  };
}

// An open book: two white pages with grey lines and a dark spine; the pages turn a little per frame.
Shape Book(int lift) {
  return [=](int x, int y) -> testkit::CursorPixel {
    if (x < 1 || x > 29 || y < 4 + (x < 15 ? 0 : lift) || y > 24) return kClear;
    if (x == 15) return {60, 30, 10, true};
    if (x == 1 || x == 29 || y == 24) return kBlack;
    if (y % 4 == 0 && x > 3 && x < 27 && x != 14 && x != 16) return {140, 140, 140, true};
    return {250, 250, 240, true};
  };
}

// An hourglass: a dark frame, two glass bulbs meeting at the middle (16, 16), the sand (`fall` of 0..2) leaving
// the upper bulb for the lower one.
Shape Hourglass(int fall) {
  return [=](int x, int y) -> testkit::CursorPixel {
    if (y < 2 || y > 29 || x < 6 || x > 25) return kClear;
    if (y <= 3 || y >= 28) return {70, 40, 20, true};  // the top and the bottom board
    const int half = std::abs(y - 16) * 9 / 12 + 1;    // the glass's half width at this row
    const int dx = std::abs(x - 16);
    if (dx > half) return kClear;
    if (dx == half) return kBlack;
    const bool upper = y < 16;
    const int level = upper ? 6 + 3 * fall : 27 - 3 * (fall + 1);  // the sand's surface
    if ((upper && y >= level) || (!upper && y >= level) || (dx == 0 && fall < 2))
      return {230, 190, 80, true};
    return {220, 235, 250, true};
  };
}

void AddCursorContent(SampleFolder& f) {
  const auto add = [&](const std::string& name, const std::string& bytes) {
    if (!f.progFiles.count("cursor/" + name)) f.progFiles["cursor/" + name] = bytes;
  };
  add("cur01_02.cur", Cur(2, 12, Axe(false, 0)));
  add("cur01_04.ani", Ani({Cur(2, 12, Axe(true, 0)), Cur(2, 12, Axe(true, 0))}));
  add("cur01_03.ani", Ani({Cur(2, 12, Axe(false, 1)), Cur(2, 12, Axe(false, 2))}));
  add("cur08_02.cur", Cur(2, 12, Pick(false, 0)));
  add("cur08_04.ani", Ani({Cur(2, 12, Pick(true, 0)), Cur(2, 12, Pick(true, 0))}));
  add("cur08_03.ani", Ani({Cur(2, 12, Pick(false, 1)), Cur(2, 12, Pick(false, 2))}));
  add("cur42_02.ani", Ani({Cur(4, 22, Rod(0, false))}));
  add("cur42_01.ani", Ani({Cur(4, 22, Rod(-2, false)), Cur(4, 22, Rod(2, false))}));
  add("cur43_01.ani", Ani({Cur(4, 22, Rod(0, true)), Cur(4, 22, Rod(1, true))}));
  add("cur29_02.ani", Ani({Cur(16, 16, Crosshairs(255, 255, 255, 10)), Cur(16, 16, Crosshairs(255, 255, 255, 8))}));
  add("cur33_02.ani", Ani({Cur(14, 6, Fist(0)), Cur(14, 6, Fist(2)), Cur(14, 6, Fist(4))}));
  add("cur36_02.ani", Ani({Cur(1, 4, Book(0)), Cur(1, 4, Book(3))}));
  add("cur40_02.ani", Ani({Cur(16, 16, Hourglass(0)), Cur(16, 16, Hourglass(1)), Cur(16, 16, Hourglass(2))}));
  add("cur52_02.ani", Ani({Cur(16, 16, Crosshairs(255, 40, 40, 10)), Cur(16, 16, Crosshairs(255, 40, 40, 7))}));
}

const TSampleRegistration kCursors("cursors", AddCursorContent);

}  // namespace sampledata_cursors
}  // namespace sampledata
