#include "features/sea/qe_seageo.h"

#include <cmath>
#include <cstdlib>

std::array<double, 361> DegreeTable{};

namespace {

// tan(k degrees) x 100 rounded, k = 1..89 (entry 75 holds 372); entry 90 stands for "steeper than all".
const std::array<uint16_t, 91>& TangentTable() {
  static const std::array<uint16_t, 91> table = [] {
    std::array<uint16_t, 91> t{};
    for (int k = 1; k <= 89; ++k) t[static_cast<size_t>(k)] = static_cast<uint16_t>(std::lround(std::tan(k * M_PI / 180.0) * 100.0));
    t[75] = 372;
    t[90] = 65535;
    return t;
  }();
  return table;
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

const char* const kNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

struct TNoHit {
  int32_t map, left, top, right, bottom;
};
constexpr TNoHit kNoHit[] = {{9801, 10320, 1776, 10512, 2016},
                             {9804, 1200, 4704, 1487, 5072},
                             {9812, 10944, 8736, 11088, 9120},
                             {9813, 9936, 720, 10176, 912},
                             {9823, 11616, 4752, 11808, 5040}};

}  // namespace

std::string SeaShortToLEBytes(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string SeaIntToLEBytes(uint32_t value) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return s;
}

uint16_t SeaLEBytesToShort(std::string_view text) {
  uint16_t v = 0;
  for (size_t i = 0; i < 2 && i < text.size(); ++i) v = static_cast<uint16_t>(v | static_cast<uint8_t>(text[i]) << (8 * i));
  return v;
}

uint32_t SeaLEBytesToInt(std::string_view text) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && i < text.size(); ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (8 * i);
  return v;
}

int SeaDirectionOf(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double dx = static_cast<double>(x0) - x1, dy = static_cast<double>(y1) - y0;
  constexpr double k = 0.41421;
  const int a = Sign(k * dx - dy), b = Sign(dx - k * dy), c = Sign(dx + k * dy), d = Sign(k * dx + dy);
  int r = 0;
  if (c >= 0 && b < 0) r = 0;
  if (d >= 0 && c < 0) r = 1;
  if (a <= 0 && d < 0) r = 2;
  if (b <= 0 && a > 0) r = 3;
  if (c <= 0 && b > 0) r = 4;
  if (d <= 0 && c > 0) r = 5;
  if (a >= 0 && d > 0) r = 6;
  if (b >= 0 && a < 0) r = 7;
  return (r + 4) % 8;
}

int SeaBearing(int direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (y0 == y1) return x0 > x1 ? 270 : 90;
  const double ratio = std::fabs(static_cast<double>(x0) - x1) / std::fabs(static_cast<double>(y0) - y1);
  if (ratio == 0) return y1 < y0 ? 0 : 180;
  int k = 90;
  for (int i = 1; i <= 89; ++i)
    if (ratio <= TangentTable()[static_cast<size_t>(i)] / 100.0) {
      k = i;
      break;
    }
  switch (direction) {
    case 0: return x1 > x0 ? k : 360 - k;
    case 1: return 360 - k;
    case 2: return y1 > y0 ? 180 + k : 360 - k;
    case 3: return 180 + k;
    case 4: return x1 > x0 ? 180 - k : 180 + k;
    case 5: return 180 - k;
    case 6: return y1 > y0 ? 180 - k : k;
    case 7: return k;
    default: return k;
  }
}

int SeaNumeralIndex(std::string_view text) {
  for (int i = 0; i < 10; ++i)
    if (text == kNumerals[i]) return i + 1;
  return 0;
}

bool IsInSeaNoHitZone(int32_t map, int32_t x, int32_t y) {
  for (const TNoHit& r : kNoHit)
    if (r.map == map) return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  return false;
}

std::string SeaAreaName(int32_t map) {
  if (map == 9853) return "艋舯港";
  if (map == 9854) return "赤嵌港";
  const int32_t n = map - 9800;
  if (n >= 1 && n <= 10) return std::string("第") + kNumerals[n - 1] + "海域";
  if (n >= 11 && n <= 30) {
    const int units = n % 10 == 0 ? 10 : n % 10;
    return std::string("第") + kNumerals[n / 10 - 1] + kNumerals[units - 1] + "海域";
  }
  return {};
}

void FillDegreeTable() {
  for (int i = 0; i <= 360; ++i) DegreeTable[static_cast<size_t>(i)] = -std::sin(i * M_PI / 180.0);
}
