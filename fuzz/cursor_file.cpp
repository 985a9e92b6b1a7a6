// Cursor files (".cur" and ".ani" under "cursor\") are outside input: parsed into frames and drawn.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/surface.h"
#include "ui/qe_cursorfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto image = ParseCursorFile(bytes);
  ParseCurFile(bytes);
  ParseAniFile(bytes);
  if (image) {
    plat::Surface s(40, 40);
    for (uint32_t t : {0u, 17u, 1000u}) {
      if (const TCursorFrame* f = image->FrameAt(t)) DrawCursorFrame(s.View(), *f, 20, 20);
    }
  }
  return 0;
}
