// 16-bit (RGB565) off-screen surfaces: the drawing target of every picture, font and window.
// A surface is a view {pixels, pitch, clip} plus an owning type. Every draw clips against the source and
// against the destination's clip rectangle, so no draw ever writes outside the destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/large_block.h"

namespace plat {

// A rectangle in the Windows manner: left/top inclusive, right/bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect MakeRect(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
// The common part of two rectangles; the empty rectangle {} when they do not meet.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  const Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
               a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r.Empty() ? Rect{} : r;
}

// Colour helpers for the 5-6-5 layout.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A non-owning view of 16-bit pixels. pitch is in bytes, as a locked surface reports it.
struct SurfaceView {
  uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  Rect clip{};    // where draws into this view may write; always inside 0..width x 0..height

  bool Valid() const { return pixels != nullptr && width > 0 && height > 0; }
  uint16_t* Row(int y) const {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
  }
  uint16_t* At(int x, int y) const { return Row(y) + x; }
};

// What Lock hands out: the first pixel's address and the pitch in bytes.
struct LockedRect {
  void* bits = nullptr;
  int pitch = 0;
};

// Where a picture's pixels were drawn into since a known state of them, so that the state can be put back
// by copying only those places instead of the whole picture (a still ground under moving figures and windows).
// A record is a grid of 16 x 16 tiles over the picture, a tile marked when a draw touched it: noting a draw
// costs the same however many draws a frame makes, and putting back copies the marked tiles row by row.
class ChangeRecord {
 public:
  static constexpr int kTile = 16;

  // Starts a record for a picture of width x height whose pixels now hold `state` (not 0): nothing changed.
  void Start(uint64_t state, int width, int height);
  // Ends the record: from now on any pixel may have changed.
  void End() {
    if (state_ != 0) Stop();
  }
  bool Recording() const { return state_ != 0; }
  // True while the record that began with `state` goes on. Asking counts as reading the record (TakeRead).
  bool Holds(uint64_t state) const {
    read_ = true;
    return state != 0 && state_ == state;
  }
  // Whether the record was read (Holds, PutBack) or started since the last call.
  bool TakeRead() {
    const bool was = read_;
    read_ = false;
    return was;
  }

  // A draw into r (clipped to the picture); nothing while no record goes on.
  void Note(const Rect& r) {
    if (state_ != 0) Mark(r);
  }
  // True when the pixel may have changed since the start (every pixel outside the picture counts as changed).
  bool Changed(int x, int y) const;
  // True when a pixel of r that lies in the picture may have changed since the start (any, while no record
  // goes on); false for a rectangle wholly outside the picture.
  bool ChangedIn(const Rect& r) const;
  bool AnyChange() const { return any_; }

  // Copies every marked tile from `from` (pixels of the picture's size, rows fromPitch bytes apart) into
  // `pixels` (rows pitch bytes apart), and the record starts again from the state put back. False, with
  // nothing done, unless the record of `state` goes on.
  bool PutBack(uint64_t state, uint16_t* pixels, int pitch, const uint16_t* from, int fromPitch);

 private:
  void Mark(const Rect& r);
  void Stop();
  // A record copied or moved into another (two surfaces trading their pixels) may bring one that goes on into
  // a surface whose draws are noted, or take it away: the draws' look-up is switched on or off to match.
  struct Traded {
    Traded() = default;
    Traded(const Traded&) noexcept;
    Traded& operator=(const Traded&) noexcept;
  };
  uint64_t state_ = 0;
  int width_ = 0, height_ = 0;
  int columns_ = 0, rows_ = 0;  // tiles
  int words_ = 0;               // 64-bit words of one row of tiles
  bool any_ = false;            // a tile is marked
  mutable bool read_ = false;
  std::vector<uint64_t> tiles_;
  Traded traded_;  // last: its copy runs after the others
};

// A new state name for ChangeRecord::Start, never given before (never 0).
uint64_t NewPixelState();

// An owning surface held in memory.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);

  void SetSize(int width, int height);  // contents become black; clip resets to the whole surface
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * 2; }

  // The source colour key used by keyed draws from this surface.
  void SetColorKey(uint16_t key) { colorKey_ = key; }
  uint16_t ColorKey() const { return colorKey_; }

  // The bits handed out may be written any way: the record of changes ends.
  LockedRect Lock();
  void Unlock();
  bool Locked() const { return lockCount_ > 0; }

  SurfaceView View();
  SurfaceView View() const;  // read-only use by convention
  void SetClip(const Rect& r);  // clipped to the surface
  Rect Clip() const { return clip_; }

  // Writable pixels: whoever holds them may change any of them, so the record of changes ends.
  uint16_t* Pixels() {
    changes_.End();
    return pixels_.data();
  }
  const uint16_t* Pixels() const { return pixels_.data(); }
  // What changed since a known state of the pixels. The record sees every draw only while the surface's
  // draws are noted (NoteDrawsInto, surface_changes.h); Lock, the writable Pixels and a new size end it.
  // A display ends the record of a frame that was presented with nobody reading it (display.h).
  ChangeRecord& Changes() { return changes_; }
  const ChangeRecord& Changes() const { return changes_; }
  uint16_t GetPixel(int x, int y) const;  // 0 outside
  void SetPixel(int x, int y, uint16_t c);  // ignored outside the clip

  void Fill(uint16_t color);
  void FillRect(const Rect& r, uint16_t color);  // clipped

  // Draws this surface's srcRect with its top-left at (x, y) of dst. keyed: pixels equal to this
  // surface's colour key are not copied.
  void DrawTo(SurfaceView dst, int x, int y, const Rect& srcRect, bool keyed) const;
  void DrawTo(SurfaceView dst, int x, int y, bool keyed) const;
  // Scales srcRect into dstRect (nearest pixel), clipped to dst's clip.
  void StretchTo(SurfaceView dst, const Rect& dstRect, const Rect& srcRect, bool keyed) const;

 private:
  int width_ = 0;
  int height_ = 0;
  uint16_t colorKey_ = 0;
  int lockCount_ = 0;
  Rect clip_{};
  LargeBuffer<uint16_t> pixels_;
  ChangeRecord changes_;
};

// Sets n pixels from p to the colour with wide stores (memset when the colour's two bytes are equal).
void FillPixels(uint16_t* p, size_t n, uint16_t color);

// The same operations on views, for code that holds only a view (a locked back surface, a window area).
void FillRect(SurfaceView dst, const Rect& r, uint16_t color);
void Blit(SurfaceView dst, int x, int y, const SurfaceView& src, const Rect& srcRect, bool keyed, uint16_t key);
void StretchBlit(SurfaceView dst, const Rect& dstRect, const SurfaceView& src, const Rect& srcRect, bool keyed,
                 uint16_t key);

}  // namespace plat
