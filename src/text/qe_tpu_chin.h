// The text renderer: draws GB texts with the program's bitmap fonts onto surfaces and into in-memory
// pictures, in three sizes and three styles, laying them out in lines of a given width and height.
//
// A text is walked in two-byte slices; each slice is converted to Big5 (GbToBig5) and mapped to a glyph
// index (GlyphIndex). A glyph is drawn as a cell (the glyph in the wanted colours and style, plus two spare
// columns and rows for the outline) kept in a glyph cache; every cache mirrors its cells on an atlas
// surface, so a cached glyph costs one keyed blit. Caches replace entries round robin.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/surface.h"

// The text colour vocabulary (RGB565 values in kColorTypeValues).
enum TColorType : uint8_t {
  Black, NearBlack, White, Red, DarkRed, Green, DarkGreen, Blue, DarkBlue, Purple, DarkPurple, Pink, DarkPink,
  Yellow, DarkYellow, Gold, Orange, DarkOrange, Sky, DarkSky, LightGray, Gray, DarkGray
};
extern const uint16_t kColorTypeValues[23];

// Text styles.
constexpr uint8_t kStylePlain = 0;
constexpr uint8_t kStyleOutlined = 1;
constexpr uint8_t kStyleShadowed = 2;

// The six glyph caches, in the renderer's order.
enum GlyphCacheKind : int {
  SmallHalf = 0, MediumHalf, LargeHalf, SmallFull, MediumFull, LargeFull, GlyphCacheCount
};

struct GlyphCacheEntry {
  uint16_t key = 0xFFFF;  // half-width: byte code; full-width: index, or 20000 + (index - 13094); 0xFFFF empty
  uint8_t style = 0;
  uint16_t back = 0;
  uint16_t fore = 0;
  uint16_t fontSet = 0;
  std::unique_ptr<Tqe_PlainPic> cell;  // the cell picture, key flag on
};

// What the client shell sets up before it creates the renderer: the capacity of each cache and its atlas
// surface (20 cells wide, as many rows as the capacity needs, colour key 0). Indexed by GlyphCacheKind.
extern std::array<int32_t, GlyphCacheCount> qe_GlyphCapacity;
extern std::array<plat::Surface*, GlyphCacheCount> qe_GlyphAtlas;
// Creates the atlases and sets the capacities for a video-memory level (0..2): small half-width 100,
// large half-width 40/60/100, small full-width 360/500/800, large full-width 40/60/240, medium half-width
// 100 and medium full-width 400 at every level.
void CreateGlyphAtlases(int videoMemoryLevel);
// Frees the atlases (after the renderer) and sets the capacities to 0.
void FreeGlyphAtlases();

class Tqe_Chinese {
 public:
  // Needs the capacities and atlases set up (CreateGlyphAtlases).
  Tqe_Chinese();
  ~Tqe_Chinese();
  Tqe_Chinese(const Tqe_Chinese&) = delete;
  Tqe_Chinese& operator=(const Tqe_Chinese&) = delete;

  // Text drawing. x, y: top left of the first glyph; style 0..2 (others draw plain); fore and back colours
  // (values outside 0..0xFFFE become 0xFFFF); wrapWidth: line width in pixels; lineHeight: step between
  // lines. Returns the y of the line below the last line drawn.
  int32_t DrawText(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrapWidth,
                   int32_t lineHeight, std::string_view text, plat::SurfaceView target, bool transparent);
  int32_t DrawTextMedium(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrapWidth,
                         int32_t lineHeight, std::string_view text, plat::SurfaceView target, bool transparent);
  int32_t DrawTextLarge(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrapWidth,
                        int32_t lineHeight, std::string_view text, plat::SurfaceView target, bool transparent);
  int32_t DrawTextToPic(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrapWidth,
                        int32_t lineHeight, std::string_view text, Tqe_PlainPic& target, bool transparent);
  int32_t DrawTextLargeToPic(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                             int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                             Tqe_PlainPic& target, bool transparent);

  // The width in pixels of a text on one line (small: advance 8/9, medium 10/11, large 12/13).
  int32_t TextWidth(std::string_view text, uint8_t style) const;
  int32_t TextWidthMedium(std::string_view text, uint8_t style) const;
  int32_t TextWidthLarge(std::string_view text, uint8_t style) const;

  void SetColors(int32_t fore, int32_t back);

  // The glyph index of a Big5 pair (0xFFDC: no double-byte lead; 0xFFFE: no glyph).
  static uint16_t GlyphIndex(uint8_t lead, uint8_t trail);
  // Copies the raw bits of one glyph: kind 1 small full-width (30 bytes), 2 small half-width (15), 3 large
  // full-width (72), 4 large half-width (48); lastOffset is the offset of the glyph's last byte in its font
  // buffer. A kind, offset or destination that does not fit copies nothing; false then.
  static bool GetGlyphBits(std::span<uint8_t> dest, int32_t lastOffset, uint8_t kind);

  uint16_t ForeColor() const { return fore_; }
  uint16_t BackColor() const { return back_; }
  uint16_t ShadowColor() const { return shadow_; }
  uint16_t OutlineColor() const { return outline_; }
  uint8_t Style() const { return style_; }
  const GlyphCacheEntry& Entry(int cache, int index) const { return caches_[cache][index]; }
  int32_t Capacity(int cache) const { return capacity_[cache]; }
  int32_t Cursor(int cache) const { return cursors_[cache]; }

 private:
  struct Size;
  int32_t DrawWith(const Size& size, int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                   int32_t wrapWidth, int32_t lineHeight, std::string_view text, plat::SurfaceView* surface,
                   Tqe_PlainPic* picture, bool transparent);
  int32_t MeasureWith(int32_t advance, std::string_view text) const;
  void DrawGlyph(int cache, bool full, int32_t code, int32_t x, int32_t y, plat::SurfaceView* surface,
                 Tqe_PlainPic* picture, bool transparent);
  // The drawing steps, one per glyph kind and target; each draws one glyph (byte code or glyph index).
  void DrawHalfGlyph(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawFullGlyph(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawHalfGlyphMedium(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawFullGlyphMedium(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawHalfGlyphLarge(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawFullGlyphLarge(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code);
  void DrawHalfGlyphToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code);
  void DrawFullGlyphToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code);
  void DrawHalfGlyphLargeToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code);
  void DrawFullGlyphLargeToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code);
  // Finds the entry of a key in the current style, colours and font set, or names the victim (round robin).
  int FindCell(int cache, uint16_t key, bool& hit);
  void BuildCell(int cache, GlyphCacheEntry& entry, bool full, int32_t code);
  void CopyCellToAtlas(int cache, int index);

  std::array<std::vector<GlyphCacheEntry>, GlyphCacheCount> caches_;
  std::array<int32_t, GlyphCacheCount> cursors_{};
  std::array<int32_t, GlyphCacheCount> capacity_{};
  uint16_t fore_ = 0xFFFF;
  uint16_t back_ = 0;
  uint16_t shadow_ = 0x1082;
  uint16_t outline_ = 0x8410;
  uint8_t style_ = 0;
};

// The one renderer, created with the drawing surfaces (absent otherwise).
extern Tqe_Chinese* qe_Chinese;
