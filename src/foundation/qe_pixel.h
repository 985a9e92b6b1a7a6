// Per-pixel work on 16-bit pictures: keyed copies, the RGB555 conversion, saturating addition, alpha
// blending, brightening, tinting, checkerboard copies and the light-map routines.
//
// The rectangle routines do not clip: the caller guarantees that srcRect lies inside the source and its
// image at (dstX, dstY) inside the destination (the pictures' drawing operations clip before calling them).
// Pitches are in bytes. RGB565: red bits 15-11, green 10-5, blue 4-0. Light levels: 64 leaves a pixel as it is.
#pragma once

#include <cstdint>

#include "platform/surface.h"

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// RGB565 to RGB555 (green's lowest bit dropped).
constexpr uint16_t Rgb565To555(uint16_t c) { return static_cast<uint16_t>(((c & 0xFFC0) >> 1) | (c & 0x1F)); }

// Rows top..bottom - 1 of a 16-pixel-wide block put down over dst (rows dstPitch bytes apart; the block's
// colours and masks 16 pixels a row): d = (d & ~mask) | colour per pixel (a mask pixel is 0xFFFF where the
// block is opaque, else 0, and the colour is 0 where the mask is). The packed form where the processor has one.
void PutMaskedBlock16(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask, int32_t top,
                      int32_t bottom);
// The same by the plain loop: what the packed form gives.
void PutMaskedBlock16Plain(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask,
                           int32_t top, int32_t bottom);
// The routine PutMaskedBlock16 puts a block down with, chosen once for the processor, for callers that put
// many blocks: it notes nothing, so the caller notes the rows top..bottom - 1 of the block's 16 columns.
using TMaskedBlock16Put = void (*)(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask,
                                   int32_t top, int32_t bottom);
TMaskedBlock16Put UnnotedMaskedBlock16();

// Copies count pixels of one row, converting them to RGB555 when to555 (the display's form).
void CopyRow16(uint16_t* dst, const uint16_t* src, int32_t count, bool to555);

// d = s, except where s = key.
void BlitKeyed16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                 uint16_t key, int32_t srcPitch, int32_t dstPitch);
// The same, given for every source row y its runs k = rowRuns[y] .. rowRuns[y + 1] - 1, the columns
// runs[2k] <= x < runs[2k + 1] in ascending order, outside which the row holds only the key: only the runs
// are read and written (the whole rectangle is noted as drawn).
void BlitKeyedRuns16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                     uint16_t key, int32_t srcPitch, int32_t dstPitch, const int32_t* rowRuns, const int32_t* runs);
// Converts source and key to RGB555; d = s', except where s' = key'.
void BlitKeyed565To555(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                       uint16_t key, int32_t srcPitch, int32_t dstPitch);
// Each channel min(s + d, max); skipped where s = key.
void BlitAdditive565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                     uint16_t key, int32_t srcPitch, int32_t dstPitch);
// a = min(alpha, 256); c = d + (s - d + 64) * a / 256 - a / 4; skipped where s = key.
void BlitAlpha565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                  uint16_t alpha, uint16_t key, int32_t srcPitch, int32_t dstPitch);
// a = min(level, 256); c = min(s * a / 64, max); skipped where s = key.
void BlitBright565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t level, uint16_t key, int32_t srcPitch, int32_t dstPitch);
// c = min(s + tint, max); skipped where s = key.
void BlitTinted565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch);
// d = s where (i + j + parity) is even and s != key (i, j: column and row within srcRect).
void BlitChecker16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t key, int32_t srcPitch, int32_t dstPitch, int32_t parity);
// As BlitTinted565, only where (i + j + parity) is even.
void BlitCheckerTinted565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX,
                          int32_t dstY, uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch,
                          int32_t parity);
// d = max(d, s) as signed 16-bit values.
void BlitMax16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
               int32_t srcPitch, int32_t dstPitch);
// d = max(d, s * 2 mod 65536) as signed 16-bit values.
void BlitMaxDoubled16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                      int32_t srcPitch, int32_t dstPitch);

// rows rows of 800 pixels: the work picture src lit by levels (both without row gaps), plus colour,
// written as RGB565 (or RGB555) to dst, whose rows are dstPitch bytes apart.
void PresentLit565(const uint16_t* src, uint16_t* dst, const uint16_t* levels, uint16_t colour, int32_t rows,
                   int32_t dstPitch);
void PresentLit555(const uint16_t* src, uint16_t* dst, const uint16_t* levels, uint16_t colour, int32_t rows,
                   int32_t dstPitch);
// One row's part of PresentLit565: n pixels of src lit by as many levels, plus colour, onto dst.
void PresentLitSpan565(const uint16_t* src, const uint16_t* levels, uint16_t* dst, int32_t n, uint16_t colour);
// The same where every level is `level`: what PresentLitSpan565 gives over n levels of that value.
void PresentLevelSpan565(const uint16_t* src, uint16_t level, uint16_t* dst, int32_t n, uint16_t colour);
// PresentLit565 and PresentLitSpan565 with colour 0 where the pixels are their own destination: rows rows of
// 800 pixels (rows pitch bytes apart) lit by as many levels (rows without gaps), and n pixels of a row.
void LightLit565InPlace(uint16_t* pixels, const uint16_t* levels, int32_t rows, int32_t pitch);
void LightLitSpan565InPlace(uint16_t* pixels, const uint16_t* levels, int32_t n);
// What PresentLit565 gives where every level is 64 (full light) and the colour is 0: rows rows of 800 pixels
// of src copied to dst as they are.
void PresentPlain565(const uint16_t* src, uint16_t* dst, int32_t rows, int32_t dstPitch);
// Sets rows x 800 pixels to colour.
void FillDoubledColor(uint16_t* dst, uint16_t colour, int32_t rows);
// Fills rows of 800 light levels with the diagonal dither level, level/2, level/2, 0 (rotated per row).
void FillLevelDither(uint16_t* dst, uint16_t level, int32_t rows);

// True when the processor has the packed 16-bit operations (always so on x86-64).
bool HasMmx();
