// Packed forms of the per-pixel loops that the compiler does not find on its own. Each handles the leading
// multiple of its lane count of a row and answers how many pixels it did; the caller finishes the row.
#pragma once

#include <cstdint>

// The saturating RGB565 addition of a row (d = s + d per channel, d kept where s = key), 8 pixels at a time
// with SSE2 (part of every x86-64 processor), 16 with AVX2 where the processor has it; 0 on other machines.
int32_t AddRow565Packed(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t key);
