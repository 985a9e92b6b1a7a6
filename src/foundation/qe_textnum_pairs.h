// One-for-one simplified/traditional character pairs between GBK codes (generated, see
// tools/charset_tables/), used by the code-page conversion.
#pragma once

#include <cstddef>
#include <cstdint>

// One pair of GBK codes (high byte = lead byte).
struct GbkCharPair {
  uint16_t from;
  uint16_t to;
};

extern const GbkCharPair kSimpToTradPairs[];  // sorted by `from`
extern const size_t kSimpToTradPairsCount;
extern const GbkCharPair kTradToSimpPairs[];  // sorted by `from`
extern const size_t kTradToSimpPairsCount;
