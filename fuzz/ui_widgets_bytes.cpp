// Byte strings of server bodies read as little-endian integers by the Vor windows, the calendar and the
// facing of points taken from the same bytes: no read outside the text, whatever its length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/Vor_Menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  volatile int64_t sink = static_cast<int64_t>(DecodeWordLE(text)) + DecodeLongLE(text);
  for (int pos = -1; pos <= static_cast<int>(size) + 4; ++pos) sink = sink + DecodeLongLEAt(text, pos);
  uint32_t ticks = static_cast<uint32_t>(DecodeLongLE(text));
  sink = sink + static_cast<int64_t>(FormatGameDate(ticks).size());
  int32_t a = DecodeLongLEAt(text, 1), b = DecodeLongLEAt(text, 5), c = DecodeLongLEAt(text, 9),
          d = DecodeLongLEAt(text, 13);
  int dir = Direction8(a, b, c, d);
  if (dir < 0 || dir > 7) __builtin_trap();
  if (DecodeLongLE(EncodeLongLE(a)) != a ||
      DecodeWordLE(EncodeWordLE(static_cast<uint16_t>(a))) != static_cast<uint16_t>(a)) {
    __builtin_trap();
  }
  (void)sink;
  return 0;
}
