// Packed forms of the per-pixel loops that the compiler does not find on its own. Each handles the leading
// multiple of its lane count of a row (of every row) and answers how many pixels it did; the caller finishes
// the row.
#pragma once

#include <cstdint>

// The saturating RGB565 addition of a row (d = s + d per channel, d kept where s = key), 8 pixels at a time
// with SSE2 (part of every x86-64 processor), 16 with AVX2 where the processor has it; 0 on other machines.
int32_t AddRow565Packed(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t key);

// The alpha blend over h rows of w pixels (pitches in bytes): a = min(alpha, 256), each channel
// c = d + (s - d + 64) * a / 256 - a / 4 kept within 0..max, d kept where s = key. Every step fits a 16-bit
// lane: s - d + 64 lies in 1..127, so the product stays below 32,768, and for alphas up to 256 the result
// never leaves 0..max. 8 or 16 pixels at a time as above; answers the pixels done in every row.
int32_t AlphaRows565Packed(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w,
                           int32_t h, uint16_t alpha, uint16_t key);

// The tint over h rows of w pixels as above: d = s + tint per channel, saturating, d kept where s = key.
int32_t TintRows565Packed(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w,
                          int32_t h, uint16_t tint, uint16_t key);

// Rows top..bottom - 1 of a 16-pixel-wide block put down over dst (rows dstPitch bytes apart, the block's
// rows 16 pixels apart): d = (d & ~mask) | colour. The packed routine for this processor: one row at a time
// with AVX2, in two halves with SSE2; nullptr on other machines.
using TMaskedBlock16Routine = void (*)(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask,
                                       int32_t top, int32_t bottom);
TMaskedBlock16Routine MaskedBlock16PackedRoutine();

// A row of palette indices turned into their colours (dst[i] = colours[src[i]], 256 colours), 32 pixels at a
// time with AVX-512 (BW: the 256 colours in eight registers, four two-register lookups and a choice by the
// index's top two bits); answers the pixels done (0 on machines without it), the caller finishes the row.
int32_t PaletteRowPacked(const uint8_t* src, uint16_t* dst, int32_t count, const uint16_t* colours);
