// In-memory pictures: 16-bit RGB565 pixel arrays into which the frame is composed, with one colour (as a
// rule 0) treated as transparent. Tqe_MemSur is the base (size, pixels, key, the pixel tests that decide
// whether the mouse is over an opaque pixel); Tqe_PlainPic is loaded from archive entries or JPEG output and
// is the destination of every drawing routine; Tqe_Mem8bit is loaded from a paletted archive entry.
//
// Every drawing routine clips against both the source and the destination picture. Picking draws make their
// owner the hover target (qe_hover.h) when the mouse point lies on what they drew.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/surface.h"

class Tqe_MrgFile;

// Drawing into a picture that has no pixel buffer ("memory not load"), or a size that cannot be allocated.
class EPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tqe_MemSur {
 public:
  Tqe_MemSur() = default;
  virtual ~Tqe_MemSur() = default;
  Tqe_MemSur(const Tqe_MemSur&) = delete;
  Tqe_MemSur& operator=(const Tqe_MemSur&) = delete;

  virtual void SetUseKey(bool on) { useKey_ = on; }
  virtual void SetKeyColour(uint16_t colour) { keyColour_ = colour; }
  // True outside the picture or where the pixel equals colour.
  virtual bool IsKeyAt(int32_t x, int32_t y, uint16_t colour) const;
  // True outside the picture or where x + y is even; otherwise true where the pixel equals colour.
  virtual bool IsKeyAtDithered(int32_t x, int32_t y, uint16_t colour) const;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Pitch() const { return pitch_; }  // bytes per row, 2 * width
  bool Loaded() const { return loaded_; }
  bool UseKey() const { return useKey_; }
  uint16_t KeyColour() const { return keyColour_; }
  // Writable pixels: whoever holds them may change any of them (see ChangesSince).
  uint16_t* Pixels() {
    ForgetChanges();
    return pixels_;
  }
  const uint16_t* Pixels() const { return pixels_; }
  uint16_t PixelAt(int32_t x, int32_t y) const;  // 0 outside the picture
  // The pixels as a surface view (clip = whole picture), for drawing onto or from surfaces; it can write
  // every pixel, so it counts as a change of all of them.
  plat::SurfaceView View() const;
  // The same view for reading the pixels only (a draw from the picture); nothing may be drawn through it.
  plat::SurfaceView SourceView() const;

  // What changed since a known state of the pixels. MarkUnchanged(state) starts a record of the pixels as
  // they are now, named by `state` (plat::NewPixelState): from then on the picture's own draws (Draw...From)
  // note where they draw, and any other way to the pixels (the writable Pixels(), View(), a new size or
  // buffer, a load) ends the record. ChangesSince answers the record while the one of `state` goes on, else
  // nullptr: then any pixel may have changed.
  void MarkUnchanged(uint64_t state);
  const plat::ChangeRecord* ChangesSince(uint64_t state) const {
    return record_ != nullptr && record_->Holds(state) ? record_ : nullptr;
  }
  // Puts the known state back where the pixels changed since its mark: the changed places are copied from
  // `state` (pixels of the picture's size, rows without gaps), and the record starts again. False, with
  // nothing done, when the record of `stateName` does not go on.
  bool RestoreChanges(uint64_t stateName, const uint16_t* state);

  // Presents pixels that belong to someone else (width x height, rows without gaps); nothing is freed.
  void Borrow(uint16_t* pixels, int32_t width, int32_t height);
  // Sends every drawing into the picture to `pixels` (the picture's own width x height, rows without gaps)
  // until RestoreOwnPixels, so that a frame is composed straight onto a surface of the picture's size; the
  // picture's own pixels stay as they were. Only a picture that owns its pixels is redirected. Sent to a
  // surface of its size whose draws are all noted (plat::DrawsNoted), the picture's record of changes is
  // that surface's, and goes on from frame to frame.
  void RedirectPixels(uint16_t* pixels);
  void RedirectPixels(plat::Surface& onto);
  void RestoreOwnPixels();
  // A view for the drawing routines (plat::FillRect, Blit, ...), which note what they draw where the pixels
  // are a surface's whose draws are noted: the record then goes on. Anywhere else it counts as View().
  plat::SurfaceView DrawingView();
  // Frees the pixel buffer; the picture becomes empty.
  void FreePixels();

  // For a picture that is loaded and then only drawn from (a sprite sheet): keyed draws from it read and
  // write only the runs of each row that are not the key colour (runs apart by fewer than kRunGap key
  // pixels are one run). The runs are found on the first keyed draw and found again after any way to the
  // pixels that may change them (the writable Pixels(), View(), a draw into the picture, a new size or
  // load); pixels written later through a pointer kept from before would be missed, so a picture written
  // that way must not keep them.
  void KeepOpaqueRuns();
  static constexpr int32_t kRunGap = 16;
  struct TOpaqueRuns {
    const int32_t* RowRuns;  // row y's runs are k = RowRuns[y] .. RowRuns[y + 1] - 1
    const int32_t* Runs;     // run k: the columns Runs[2k] <= x < Runs[2k + 1], ascending
  };
  // The runs of the key colour; {nullptr, nullptr} unless kept, or while the picture has no pixels of its own.
  TOpaqueRuns OpaqueRuns() const;

 protected:
  // Allocates width * height pixels plus 8 spare bytes (contents zero); sizes below 0 or above
  // 64 Mi pixels (or a side above 16 Mi) raise EPictureError.
  uint16_t* Allocate(int32_t width, int32_t height);
  // A draw into dst (a rectangle inside the picture) for the record of changes.
  void NoteChange(const plat::Rect& dst) {
    if (record_ != nullptr) record_->Note(dst);
    runsFound_ = false;
  }
  void ForgetChanges() const {
    if (record_ != nullptr) record_->End();
    runsFound_ = false;
  }
  // The pixels as a view, for the picture's own noted draws.
  plat::SurfaceView OwnView() const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t pitch_ = 0;
  uint16_t* pixels_ = nullptr;
  bool loaded_ = false;
  bool useKey_ = false;
  uint16_t keyColour_ = 0;

 private:
  plat::LargeBuffer<uint16_t> storage_;
  // The record of the pixels drawn into: the picture's own, the one of the surface it is sent to, or none
  // (sent to other pixels).
  plat::ChangeRecord ownChanges_;
  plat::ChangeRecord* record_ = &ownChanges_;
  // The opaque runs of the rows (KeepOpaqueRuns), valid while runsFound_, for the key runsKey_.
  bool keepRuns_ = false;
  mutable bool runsFound_ = false;
  mutable uint16_t runsKey_ = 0;
  mutable std::vector<int32_t> rowRuns_, runs_;
};

class Tqe_PlainPic : public Tqe_MemSur {
 public:
  Tqe_PlainPic() = default;
  Tqe_PlainPic(int32_t width, int32_t height) { SetSize(width, height); }

  // Frees any buffer and allocates width x height pixels (zeroed); returns the pixels.
  uint16_t* SetSize(int32_t width, int32_t height);
  // Converts width x height pixels of blue, green, red bytes (rows of 3 * width bytes) into the picture,
  // which must already have its size. False (nothing changed) when the buffer is too short.
  bool FromBgr24(std::span<const uint8_t> bgr);
  // Reads a 16-bit entry (int32 width, int32 height, RGB565 pixels). A bad index, or an entry whose size
  // does not fit its pixels, reads nothing and leaves the picture as it was (the latter with a warning line).
  void LoadFromMrg(Tqe_MrgFile& mrg, int32_t index);

  void DrawFrom(int32_t x, int32_t y, const Tqe_MemSur& source, bool useKey);
  void DrawPartFrom(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect, bool useKey);
  void DrawTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t tint);
  void DrawPartTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect,
                          uint16_t tint);
  void DrawAdditiveFrom(int32_t x, int32_t y, const Tqe_MemSur& source, bool useKey);
  void DrawPartAdditive(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect, bool useKey);
  void DrawAlphaFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t alpha, bool useKey);
  void DrawPartAlphaFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t alpha,
                         const plat::Rect& srcRect, bool useKey);
  void DrawBrightFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t level, bool useKey);
  void DrawPartBrightFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t level,
                          const plat::Rect& srcRect, bool useKey);
  void DrawFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                       const Tqe_MemSur& source, bool useKey);
  void DrawPartFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                           const Tqe_MemSur& source, const plat::Rect& srcRect, bool useKey);
  void DrawCheckerFrom(int32_t x, int32_t y, const Tqe_MemSur& source);
  void DrawCheckerTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t tint);
  void DrawCheckerFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                              const Tqe_MemSur& source);

  // The same draws under the names other parts of the program use.
  void DrawCheckeredFrom(int32_t x, int32_t y, const Tqe_MemSur& source) { DrawCheckerFrom(x, y, source); }
  void DrawCheckeredTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t tint) {
    DrawCheckerTintedFrom(x, y, source, tint);
  }
  void DrawCheckeredFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                const Tqe_MemSur& source) {
    DrawCheckerFromAndPick(owner, mouseX, mouseY, x, y, source);
  }
  void DrawPartTinted(int32_t x, int32_t y, uint16_t tint, const plat::Rect& srcRect, const Tqe_MemSur& source) {
    DrawPartTintedFrom(x, y, source, srcRect, tint);
  }
  void DrawPartBlended(int32_t x, int32_t y, bool useKey, const plat::Rect& srcRect, uint16_t alpha,
                       const Tqe_MemSur& source) {
    DrawPartAlphaFrom(x, y, source, alpha, srcRect, useKey);
  }

  // For every source pixel in row order, writes to the next target pixel 0x0841 where the pixel is not the
  // source's key colour and x + y is even, else 0. False when target is not loaded, has another width or
  // too few pixels.
  bool MakeCheckerMask(const Tqe_MemSur& source, Tqe_MemSur& target);
 private:
  // The keyed draw of the source rectangle c (inside both pictures) at (dstX, dstY): through the source's
  // opaque runs where it keeps them, noting only the part that holds them.
  void DrawKeyedPart(const plat::Rect& c, int32_t dstX, int32_t dstY, const Tqe_MemSur& source);
};

class Tqe_Mem8bit : public Tqe_MemSur {
 public:
  int32_t Spare1 = 0;  // kept from the entry; nothing reads them
  int32_t Spare2 = 0;

  // Frees any buffer and allocates width x height pixels (the current size).
  void AllocPixels();
  // Reads a paletted entry at the entry's read cursor (callers Seek (index, 0) first): width, height, two
  // spare values, palette size P (at most 512 bytes) and palette, packed-rows size Q and the rows. A bad
  // index reads nothing. An entry with a palette over 512 bytes, a run past its row, an index past the
  // palette or rows cut short is refused: the picture stays as it was and a warning line is written.
  void LoadFromMrg(Tqe_MrgFile& mrg, int32_t index);
  // Unpacks width x height palette indices from packed rows: per row, runs (c >= 1, v) of c copies of v,
  // or 0 followed by the rest of the row literally. False when a run passes its row or the data ends early.
  static bool UnpackRows(int32_t width, int32_t height, std::span<const uint8_t> packed, std::span<uint8_t> out);
};

// The 800 x 600 work picture of the world, drawn every frame.
extern Tqe_PlainPic qe_ScreenPic;
// 800 x 600 light levels (64 = unchanged), filled by the scene with the hour's level and brightened by the
// frame's lights (GlowIntoLightMap, MaxIntoLightMap: every light goes in through them).
extern Tqe_PlainPic qe_LightMap;
// True when the display surfaces hold RGB555; pixels are converted only as they go onto them.
extern bool qe_IsRgb555;

// The same globals under the names other parts of the program use.
inline Tqe_PlainPic& ScreenPicture = qe_ScreenPic;
inline Tqe_PlainPic& SceneWorkPic = qe_ScreenPic;
inline Tqe_PlainPic& WorldPicture = qe_ScreenPic;
inline Tqe_PlainPic& qe_ScenePicture = qe_ScreenPic;
inline Tqe_PlainPic& LightMask = qe_LightMap;
inline Tqe_PlainPic& SceneLightMap = qe_LightMap;
inline bool& RGB555Display = qe_IsRgb555;
inline bool& DisplayIsRgb555 = qe_IsRgb555;

// Lights the light map with a glow mask centred on (cx, cy), clipped to the screen and to the light map: each
// cell keeps the brighter of its level and twice the mask's.
void GlowIntoLightMap(const Tqe_PlainPic& mask, int cx, int cy);
// The same with the mask's own levels: each cell keeps the brighter of its level and the mask's.
void MaxIntoLightMap(const Tqe_PlainPic& mask, int cx, int cy);
// Makes every cell of the light map hold `level`. Only what changed since the last fill is painted: all of
// it after a change of level or of the map's pixels, else just where lights went in since.
void FillLightMap(uint16_t level);
// The next FillLightMap paints the whole map (for pixels written other than through the calls above).
void ForgetLightMapFill();
// True when every cell of the light map surely holds `level`: the last fill gave it and no light went in since.
bool LightMapIsPlain(uint16_t level);
