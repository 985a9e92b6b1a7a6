// The frame expander: turns one figure frame (8-bit palette indices with a 256-colour RGB565 palette) into
// 16-bit pixels in a reused work buffer, optionally re-tinted through a colour-transform table, thinned to
// a 50% checkerboard, or shrunk to three-quarter size, and draws it into an in-memory picture or copies it
// into a 16-bit surface. Expand and draw are one unit: the buffer holds only the last expanded frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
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

  // Expand (small: ExpandSmall) followed by DrawTo(x, y, hoverTag, true, pic): the same pixels drawn and
  // the same hover target, through the frames kept expanded. A figure shows the same few frames frame after
  // frame, so each is expanded once and its opaque part kept, to be drawn from there until it has gone
  // undrawn longest and its room is wanted. frameId names the palette indices and the colours (one id
  // always means the same indices, and the colours at one palette address stay as they are for as long as
  // the id is drawn with them; 0 keeps nothing); a copy serves a draw of the same frame, size and tint
  // through the same palette address and, where the checkerboard applies, at a place of the same parity.
  // The buffer holds the frame afterwards only when it was expanded for the draw. hint, when given, is the
  // caller's note of where the copy last used for this frame lies (0 at first), read and written here.
  void ExpandAndDraw(uint64_t frameId, bool small, int32_t x, int32_t y, int32_t checker, int32_t width,
                     int32_t height, std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette,
                     int32_t tint, const void* hoverTag, Tqe_PlainPic& pic, uint32_t* hint = nullptr);
  // The room of the kept frames in bytes (their pixels and a fixed amount each; 0 keeps none); frames
  // beyond it are let go, longest undrawn first.
  void SetKeptRoom(size_t bytes);
  size_t KeptBytes() const { return keptBytes_; }
  size_t KeptCount() const { return kept_.size(); }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const uint16_t* Pixels() const { return pixels_.data(); }
  int32_t CapacityWidth() const { return capWidth_; }
  int32_t CapacityHeight() const { return capHeight_; }

 private:
  // What a tint and checker value come to: the table (nullptr for none) and whether the checkerboard
  // applies; not ok for a value that draws nothing.
  struct Plan {
    bool ok = false;
    int32_t checker = 0;
    const uint16_t* table = nullptr;
  };
  static Plan PlanFor(bool small, int32_t checker, int32_t tint);
  // Expands a frame that fits into the buffer by the plan.
  void Fill(const Plan& p, bool small, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* in,
            const uint16_t* palette);
  bool Fits(int32_t width, int32_t height, size_t frameBytes) const;

  struct KeptKey {
    uint64_t frameId = 0;
    const uint16_t* palette = nullptr;
    int32_t tint = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t form = 0;  // small, checkerboard, parity of the place
    bool operator==(const KeptKey&) const = default;
  };
  struct KeptKeyHash {
    size_t operator()(const KeptKey& k) const;
  };
  struct KeptFrame {
    KeptKey key;
    uint64_t drawn = 0;
    int32_t left = 0, top = 0;  // where the opaque part lies in the frame, and its size (0 x 0: none)
    int32_t width = 0, height = 0;
    std::unique_ptr<uint16_t[]> pixels;
    size_t bytes = 0;
  };
  // Keeps the buffer's frame under key (the room allowing); nullptr when it is not kept.
  KeptFrame* Keep(const KeptKey& key);
  void LetGo(size_t k);
  void LetGoOldest();

  int32_t capWidth_ = 0;
  int32_t capHeight_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> pixels_;
  Tqe_MemSur wrapper_;

  static constexpr size_t kKeptFrameBytes = 128;  // what a kept frame costs besides its pixels
  size_t keptRoom_ = 0;
  size_t keptBytes_ = 0;
  uint64_t draws_ = 0;
  std::vector<KeptFrame> kept_;
  std::unordered_map<KeptKey, size_t, KeptKeyHash> keptAt_;
};
