// The frame expander: turns one figure frame (8-bit palette indices with a 256-colour RGB565 palette) into
// 16-bit pixels in a reused work buffer, optionally re-tinted through a colour-transform table, thinned to
// a 50% checkerboard, or shrunk to three-quarter size, and draws it into an in-memory picture or copies it
// into a 16-bit surface. Expand and draw are one unit: the buffer holds only the last expanded frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/surface.h"

class Tfyrmem8bit {
 public:
  Tfyrmem8bit() = default;

  // Makes the buffer width x height pixels (kept when it already has that size).
  void SetCapacity(int32_t width, int32_t height);

  // Full size. tint: 0..9 table (0 none); 10..20 table code mod 10 with the checkerboard forced; 21..30 the
  // table itself; 31 and above table code mod 10 + 20, checkerboard forced. checker: 0 or 1. (x, y) is
  // where the frame's top-left pixel will be drawn; the checkerboard keeps the pixels whose screen
  // coordinates add up to an odd number. Nothing is drawn afterwards (the expanded size is 0 x 0) for a
  // frame larger than the capacity, a frame shorter than width x height, a checker value other than 0 or 1,
  // or a tint that resolves outside 0..40.
  void Expand(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
              std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette, int32_t tint);
  // Three-quarter size: rows and columns 0, 4, 8, ... are dropped. Tint 10 forces the checkerboard; any
  // other tint is the table number itself; in checkerboard mode no table is applied.
  void ExpandSmall(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
                   std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette, int32_t tint);

  // Draws the buffer into pic at (x, y), keyed on colour 0 when useKey; hoverTag becomes the hover target
  // when (HoverProbeX, HoverProbeY) lies on an opaque pixel (keyed) or inside the frame (unkeyed).
  void DrawTo(int32_t x, int32_t y, const void* hoverTag, bool useKey, Tqe_PlainPic& pic);
  // Copies the buffer into the top-left of a 16-bit surface (clipped to it); keyed skips pixels of 0.
  void CopyToBitmap(plat::SurfaceView bitmap, bool keyed) const;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const uint16_t* Pixels() const { return pixels_.data(); }
  int32_t CapacityWidth() const { return capWidth_; }
  int32_t CapacityHeight() const { return capHeight_; }

 private:
  bool Fits(int32_t width, int32_t height, size_t frameBytes) const;

  int32_t capWidth_ = 0;
  int32_t capHeight_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> pixels_;
  Tqe_MemSur wrapper_;
};
