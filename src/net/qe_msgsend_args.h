// Argument helpers shared by the request builders.
#pragma once

#include <cstdint>

// The value's bits as an unsigned field.
inline uint32_t U(int v) { return static_cast<uint32_t>(v); }
inline bool InRange(int v, int lo, int hi) { return lo <= v && v <= hi; }
