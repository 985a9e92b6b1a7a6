// The built-in initial contents of the two code tables (generated, see tools/charset_tables/).
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint16_t kGbOrderInitial[13001];    // GB2312 index -> Big5 code
extern const uint16_t kBig5OrderInitial[14758];  // Big5 index -> GB2312/GBK code
