#include "features/minigames/Tzu_Insect.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"

namespace carve {

bool TrackA(int32_t count, int32_t off, int32_t& x, int32_t& y) {
  const bool down = count < 410;
  y += down ? 1 : -1;
  const int32_t k = y < 200 ? 102 : 302;
  x = 260 - ((y - 200) * k * (y - 200)) / 40804 + off;
  return down;
}

bool TrackB(int32_t count, int32_t off, int32_t& x, int32_t& y) {
  const bool down = count < 410;
  y += down ? 1 : -1;
  x = 438 - (y * 150) / 477 - off;
  return down;
}

bool TrackC(int32_t count, int32_t off, int32_t& x, int32_t& y) {
  const bool down = count < 260;
  y += down ? 1 : -1;
  const int32_t s = static_cast<int32_t>(std::sqrt(static_cast<double>(std::abs(16900 - (y - 200) * (y - 200)))));
  x = down ? 550 + s - off : 550 - s - off;
  return down;
}

uint8_t DirectionA(bool insect, bool down, int32_t y) {
  if (!insect) {
    if (down) return y < 195 ? 7 : y > 215 ? 1 : 0;
    return y < 195 ? 3 : y > 225 ? 5 : 4;
  }
  if (down) return y < 185 ? 5 : y > 215 ? 3 : 4;
  return y < 195 ? 1 : y > 225 ? 7 : 0;
}

uint8_t DirectionB(bool insect, bool down) {
  if (!insect) return down ? 1 : 5;
  return down ? 3 : 7;
}

uint8_t DirectionC(bool insect, int32_t countC) {
  static constexpr uint8_t kBee[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6};
  static constexpr uint8_t kSpider[9] = {6, 5, 4, 3, 2, 1, 0, 7, 6};
  const int32_t band = countC <= 32 ? 0 : std::min<int32_t>((countC - 33) / 65 + 1, 8);
  return insect ? kSpider[band] : kBee[band];
}

}  // namespace carve

Tzu_Insect::Tzu_Insect(uint8_t kind, bool loadPicture) : Kind(kind), Shape(kind == 3 ? 1 : 0) {
  if (loadPicture) {
    Tqe_MrgFile mrg("pic\\VorGame3.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "CB00" + std::to_string(kind), Picture);
  }
  Reset();
}

void Tzu_Insect::Reset() {
  AnimMark = CurrentTimeMs;
  AnimInterval = 300;
  FrameNo = 1;
  Visible = false;
  X = Y = 0;
  Direction = 0;
  Source = plat::Rect{};
  Segments.fill(plat::Rect{});
}

int32_t Tzu_Insect::FrameW() const { return ForcedW ? ForcedW : Picture.Width() / 4; }
int32_t Tzu_Insect::FrameH() const { return ForcedH ? ForcedH : Picture.Height() / 8; }

void Tzu_Insect::Place(int32_t x, int32_t y) {
  X = x;
  Y = y;
  const int32_t fw = FrameW(), fh = FrameH();
  if (Shape == 1) {
    Segments[0] = plat::Rect{x + 60, y + 60, x + 60 + fw / 4, y + 60 + fh / 4};
    return;
  }
  const int32_t u = fw / 16, v = fh / 16;
  for (int32_t i = 4; i <= 10; ++i) {
    plat::Rect& r = Segments[i - 3];
    switch (Direction % 4) {
      case 0: r = plat::Rect{x + 4 * u + 35, y + i * v - 10, x + 5 * u + 35, y + (i + 1) * v + 20}; break;
      case 1: r = plat::Rect{x + i * u + 5, y + i * v + 10, x + (i + 1) * u + 5, y + (i + 1) * v + 10}; break;
      case 2: r = plat::Rect{x + i * u, y + 3 * v, x + (i + 1) * u, y + 5 * v}; break;
      default: r = plat::Rect{x + i * u + 5, y + (10 - i) * v + 50, x + (i + 1) * u + 5, y + (11 - i) * v + 50}; break;
    }
  }
}

void Tzu_Insect::Draw() {
  if (!Visible) return;
  const uint32_t now = CurrentTimeMs;
  if (now - AnimMark > AnimInterval) {
    AnimMark = now;
    if (++FrameNo > 4) FrameNo = 1;
  }
  const int32_t fw = FrameW(), fh = FrameH();
  Source = plat::Rect{(FrameNo - 1) * fw, Direction * fh, FrameNo * fw, (Direction + 1) * fh};
  if (fw > 0 && fh > 0) DrawGamePart(X, Y, Picture, Source);
}

bool Tzu_Insect::HitTest(int32_t px, int32_t py) const {
  const int32_t qx = px + 87, qy = py;
  auto in = [&](const plat::Rect& r) { return qx >= r.left && qx < r.right && qy >= r.top && qy < r.bottom; };
  if (Shape == 1) return in(Segments[0]);
  for (int i = 1; i <= 7; ++i)
    if (in(Segments[i])) return true;
  return false;
}
