// Gear palette files: whole records are read into the room given, a trailing partial record is ignored.
#include <cstdint>
#include <vector>

#include "foundation/qe_sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  std::vector<GearPalette> room(size > 0 ? data[0] % 4 : 0);
  const int32_t n = ParseGearPaletteFile(file, room);
  if (n < 0 || static_cast<size_t>(n) > room.size() || static_cast<size_t>(n) > size / kGearPaletteRecordBytes)
    __builtin_trap();
  for (int32_t i = 0; i < n; ++i)
    if (room[i].name.size() > 6) __builtin_trap();
  return 0;
}
