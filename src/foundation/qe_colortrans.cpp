#include "foundation/qe_colortrans.h"

uint16_t TintTables[kTintTableCount][65536];

namespace {

bool g_filled = false;

inline uint16_t Pack(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

}  // namespace

void FillTintTables() {
  if (g_filled) return;
  for (int r = 0; r < 32; ++r) {
    for (int g = 0; g < 64; ++g) {
      for (int b = 0; b < 32; ++b) {
        const int i = r * 2048 + g * 32 + b;
        const int s = r + g / 2 + b;                 // grey sum 0..93
        const int l6 = (42 * s + 31) / 62;           // s * 63 / 93 rounded
        const int l5 = (2 * s + 3) / 6;              // s * 31 / 93 rounded
        const int h6 = (4 * l6 + 3) / 6;             // 2 * l6 / 3 rounded
        const int h5 = (4 * l5 + 3) / 6;             // 2 * l5 / 3 rounded
        auto set = [i](int t, uint16_t c) { TintTables[t - 1][i] = c; };
        set(1, Pack(l5, 0, 0));
        set(2, Pack(0, l6, 0));
        set(3, Pack(0, h6, l5));
        set(4, Pack(l5, l6, 0));
        set(5, Pack(l5, 0, l5));
        set(6, Pack(0, l6, l5));
        set(7, Pack(l5, l6, l5));
        set(8, Pack(l5, h6, h5));
        set(9, Pack(l5, (2 * l6) / 3, 0));
        set(21, Pack(l5 <= 24 ? (9 * l5) / 7 : 31, (3 * l6) / 7, (6 * l5) / 7));
        set(22, Pack(l5, l6, (2 * l5) / 3));
        set(23, Pack(0, h6, (2 * l5) / 3));
        set(24, Pack(l5, (3 * l6) / 7, 0));
        set(25, Pack(0, h6, (3 * l5) / 7));
        set(26, Pack(h5, 0, 0));
        set(27, Pack(0, h6, 0));
        set(28, Pack(0, l6, l5));
      }
    }
  }
  g_filled = true;
}

const uint16_t* TintTable(int t) {
  if (t < 1 || t > kTintTableCount) return nullptr;
  return TintTables[t - 1];
}
