// JPEG entries: the input is opened as a picture and a few regions are decoded into a small buffer and into
// the big shared buffer; a damaged picture decodes nothing and writes nothing outside the buffers.
#include <cstdint>
#include <vector>

#include "foundation/qe_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIJL_JpgToBmp jpg;
  if (!jpg.OpenBytes(std::span<const uint8_t>(data, size))) return 0;
  // Large pictures decode whole; keep each run short.
  if (static_cast<int64_t>(jpg.ImageWidth()) * jpg.ImageHeight() > 512 * 512) return 0;
  std::vector<uint8_t> small(TIJL_JpgToBmp::RowBytes(27) * 5);
  jpg.DecodeRect(small.data(), small.size(), plat::Rect{3, 2, 30, 7});
  jpg.DecodeRect(qe_BgrBuffer, sizeof qe_BgrBuffer, plat::Rect{-5, -5, 900, 700});
  jpg.DecodeRect(small.data(), small.size(), plat::Rect{0, 0, 64, 64});
  return 0;
}
