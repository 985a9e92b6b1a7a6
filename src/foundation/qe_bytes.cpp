#include "foundation/qe_bytes.h"

#include <cstdio>
#include <cstdlib>

namespace {

uint8_t At(std::string_view s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

uint64_t LeadingLE(std::string_view s, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(At(s, i)) << (8 * i);
  return v;
}

void Need(std::string_view s, size_t n) {
  if (s.size() < n) throw ERangeError("byte string too short");
}

int32_t Checked(__int128 v) {
  if (v < INT32_MIN || v > INT32_MAX) throw EOverflowError("result outside 32 bits");
  return static_cast<int32_t>(v);
}

// start + step * other / extent (division truncating towards zero), or start when extent is 0.
int32_t Follow(int32_t start, int64_t step, int64_t other, int64_t extent) {
  if (extent == 0) return start;
  return Checked(static_cast<__int128>(start) + (static_cast<__int128>(step) * other) / extent);
}

}  // namespace

std::string BytesToStr(const void* buffer, int32_t count) {
  if (count <= 0 || buffer == nullptr) return {};
  return std::string(static_cast<const char*>(buffer), static_cast<size_t>(count));
}

std::string Int64ToBytes8(int64_t v) { return RawToBytes8(v); }

std::string Int64ToBytes5(int64_t v) {
  std::string s(5, '\0');
  uint32_t low;
  if (v < 0) {
    if (v < INT32_MIN) throw ERangeError("value below the 5-byte range");
    s[0] = 0;
    low = static_cast<uint32_t>(static_cast<int32_t>(v));
  } else {
    if (v > UINT32_MAX) throw ERangeError("value above the 5-byte range");
    s[0] = 1;
    low = static_cast<uint32_t>(v);
  }
  std::memcpy(s.data() + 1, &low, 4);
  return s;
}

std::string Int64ToBytes(uint32_t low, uint32_t high) {
  return Int64ToBytes8(static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low));
}

uint16_t ReadWordLE(std::string_view s) {
  Need(s, 2);
  return static_cast<uint16_t>(LeadingLE(s, 2));
}

uint16_t ReadWordLEAt(std::string_view s, int32_t p) {
  if (p < 1 || static_cast<int64_t>(p) + 1 > static_cast<int64_t>(s.size())) throw ERangeError("position outside the string");
  return static_cast<uint16_t>(static_cast<uint8_t>(s[static_cast<size_t>(p - 1)]) |
                               (static_cast<uint8_t>(s[static_cast<size_t>(p)]) << 8));
}

int32_t ReadLongLE(std::string_view s) {
  Need(s, 4);
  return static_cast<int32_t>(static_cast<uint32_t>(LeadingLE(s, 4)));
}

int32_t StrToLongLE(std::string_view s) { return ReadLongLE(s); }

bool FirstByteIsOne(std::string_view s) {
  Need(s, 1);
  return static_cast<uint8_t>(s[0]) == 1;
}

uint16_t ReadWordRaw(std::string_view s) { return static_cast<uint16_t>(LeadingLE(s, 2)); }

int16_t ReadSmallIntLE(std::string_view s) { return static_cast<int16_t>(LeadingLE(s, 2)); }

int64_t ReadInt64Raw(std::string_view s) { return static_cast<int64_t>(LeadingLE(s, 8)); }

double ReadDoubleRaw(std::string_view s) {
  const uint64_t v = LeadingLE(s, 8);
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

int64_t ReadInt64Bytes5(std::string_view s) {
  const uint32_t v = static_cast<uint32_t>(LeadingLE(s.empty() ? s : s.substr(1), 4));
  return At(s, 0) == 0 ? static_cast<int64_t>(static_cast<int32_t>(v)) : static_cast<int64_t>(v);
}

bool ByteIsOne(uint8_t b) { return b == 1; }

int32_t ReadLongFromText(std::string_view s) {
  return s.size() < 4 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(LeadingLE(s, 4)));
}

uint16_t ReadWordFromText(std::string_view s) { return s.size() < 2 ? 0 : static_cast<uint16_t>(LeadingLE(s, 2)); }

void TakeBytes(std::string& message, void* destination, int32_t count) {
  if (count > 0 && static_cast<size_t>(count) > message.size()) {
    char text[96];
    std::snprintf(text, sizeof text, "command string size too small: %d %d", count, static_cast<int>(message.size()));
    throw ECommandTooShort(text);
  }
  if (message.empty()) throw ERangeError("empty command string");
  if (count <= 0) return;
  std::memcpy(destination, message.data(), static_cast<size_t>(count));
  message.erase(0, static_cast<size_t>(count));
}

void IndexToColRow(uint32_t columns, uint32_t index, QePoint& point) {
  if (index == 0) throw EOverflowError("grid index 0");
  if (columns == 0) throw EDivisionError("grid of 0 columns");
  const uint32_t k = index - 1;
  point.x = static_cast<int32_t>(k % columns);
  point.y = static_cast<int32_t>(k / columns);
}

void PointOnLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy, int32_t n, QePoint& point) {
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  QePoint r;
  if (adx < ady) {
    const int64_t step = static_cast<int64_t>(n) * dy;
    r.y = Checked(y1 + step);
    r.x = Follow(x1, step, static_cast<int64_t>(x2) - x1, static_cast<int64_t>(y2) - y1);
  } else {
    const int64_t step = static_cast<int64_t>(n) * dx;
    r.x = Checked(x1 + step);
    r.y = Follow(y1, step, static_cast<int64_t>(y2) - y1, static_cast<int64_t>(x2) - x1);
  }
  point = r;
}
