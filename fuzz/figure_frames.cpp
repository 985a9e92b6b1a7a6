// Figure frame files: every direction of an entry is decoded as a body entry (15 frames a direction) and as
// a whole-figure entry (20); damaged entries are refused, never read outside the entry.
#include <cstdint>
#include <vector>

#include "foundation/qe_figcache.h"

namespace fuzz_figure_frames {

template <int M>
void Check(const std::vector<uint8_t>& entry, int32_t direction) {
  FigureFrameHead head;
  FrameSet<M> set;
  const bool ok = DecodeFigureEntry(std::span<const uint8_t>(entry), direction, head, set);
  if (ok != (set.pixels != nullptr) || set.frameCount > M) __builtin_trap();
  for (int32_t k = 0; k < set.frameCount; ++k) {
    const FrameRecord* r = set.Record(k);
    const uint8_t* p = set.Frame(k);
    if (!r || !p || set.starts[k] + size_t{r->width} * r->height > static_cast<size_t>(set.bytes)) __builtin_trap();
  }
}

}  // namespace fuzz_figure_frames

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_figure_frames;
  std::vector<uint8_t> entry(data, data + size);  // an exact-size copy, so a read past it is caught
  for (int32_t d = 0; d < 8; ++d) {
    Check<kBodyFramesPerDirection>(entry, d);
    Check<kNpcFramesPerDirection>(entry, d);
  }
  return 0;
}
