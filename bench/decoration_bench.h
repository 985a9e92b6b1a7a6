// What the decoration benchmarks share: a definitions file of kinds 0..`lastKind` (kind 0 without parts,
// every other kind with `parts` parts, each written by `part(kind, index, writer)`) and the counter that
// reads a time as a share of the 20 ms game tick.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_tick.h"
#include "features/housing/sov_kdraw.h"
#include "platform/bytes.h"

namespace benchkit {

template <class TPart>
std::string DecorDefinitions(int lastKind, int parts, TPart part) {
  plat::ByteWriter head;
  std::vector<std::string> defs;
  for (int k = 0; k <= lastKind; ++k) {
    plat::ByteWriter w;
    w.U8(decor_mask::kClass);
    for (int i = 0; i < 20; ++i) w.U8(0);
    w.U32(0).U32(0).U8(1 ^ decor_mask::kWidth).U8(1 ^ decor_mask::kDepth).U8(0).U8(static_cast<uint8_t>(k == 0 ? 0 : parts));
    for (int p = 0; k != 0 && p < parts; ++p) part(k, p, w);
    defs.push_back(w.Take());
  }
  head.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) head.U32(static_cast<uint32_t>(d.size()));
  std::string out = head.Take();
  for (const std::string& d : defs) out += d;
  return out;
}

// The home benchmarks' catalogue: kinds 1..77 of 20 parts (pictures 1000..1019) in five columns of four rows.
inline std::string HomeDecorDefinitions() {
  return DecorDefinitions(77, 20, [](int, int p, plat::ByteWriter& w) {
    w.U16(static_cast<uint16_t>(1000 + p)).U32(static_cast<uint32_t>(-(p % 5))).U32(static_cast<uint32_t>(-(p / 5))).U8(0);
  });
}

}  // namespace benchkit
