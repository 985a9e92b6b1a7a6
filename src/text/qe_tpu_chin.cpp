#include "text/qe_tpu_chin.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/qe_pixel.h"
#include "platform/blit_inside.h"
#include "text/qe_charset.h"
#include "text/qe_tpu_chin_fonts.h"

const uint16_t kColorTypeValues[23] = {0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540, 0x001F,
                                       0x0015, 0xF81F, 0xA815, 0xFD55, 0xAD55, 0xFFE0, 0xAD60, 0xFE04,
                                       0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A};

std::array<int32_t, GlyphCacheCount> qe_GlyphCapacity{};
std::array<plat::Surface*, GlyphCacheCount> qe_GlyphAtlas{};
Tqe_Chinese* qe_Chinese = nullptr;

namespace {

constexpr int kAtlasColumns = 20;
// Entries each cache can hold at most.
constexpr int32_t kEntriesHeld[GlyphCacheCount] = {100, 100, 100, 800, 400, 240};
// Glyph and cell sizes per cache.
struct CacheShape {
  int glyphW, glyphH, cellW, cellH;
};
constexpr CacheShape kShapes[GlyphCacheCount] = {
    {8, 15, 10, 17}, {10, 19, 12, 21}, {16, 24, 18, 26}, {16, 15, 18, 17}, {20, 19, 22, 21}, {24, 24, 26, 26}};

std::array<std::unique_ptr<plat::Surface>, GlyphCacheCount> atlasStorage;

struct OutlinePair {
  uint16_t fore, outline;
};
constexpr OutlinePair kOutlines[] = {{0xFFFF, 0x8410}, {0xF800, 0xA800}, {0x07E0, 0x0540}, {0x001F, 0x0015},
                                     {0xF81F, 0xA815}, {0xFD55, 0xAD55}, {0xFFE0, 0xAD60}, {0xFC00, 0xAAA0},
                                     {0x07FF, 0x0575}, {0xC618, 0x528A}, {0x8410, 0x528A}};

uint16_t ClampColour(int32_t c) { return (c >= 0 && c <= 0xFFFE) ? static_cast<uint16_t>(c) : 0xFFFF; }

}  // namespace

// The glyph size an operation draws with.
struct Tqe_Chinese::Size {
  int32_t advance, advanceOutlined;
  bool large;
  void (Tqe_Chinese::*halfOnSurface)(int32_t, int32_t, bool, plat::SurfaceView&, int32_t);
  void (Tqe_Chinese::*fullOnSurface)(int32_t, int32_t, bool, plat::SurfaceView&, int32_t);
  void (Tqe_Chinese::*halfToPic)(int32_t, int32_t, bool, Tqe_PlainPic&, int32_t);
  void (Tqe_Chinese::*fullToPic)(int32_t, int32_t, bool, Tqe_PlainPic&, int32_t);
};

namespace {

// Texts drawn over a surface, kept as pictures by text, size, style, colours, see-through or not, layout and
// font buffers: a text drawn again (a chat row, a caption, the date, frame after
// frame) is a copy or two of its picture instead of a lookup and a copy per glyph. The picture is the text
// drawn alone over black (the see-through colour of every glyph) and cut to the glyphs' cells: a see-through
// text is put down by one keyed copy of it, an opaque one by plain copies of the cells its glyphs cover (one
// block per line as a rule), so the pixels are those of the glyphs drawn one by one. Held for one renderer.
struct TextImage {
  plat::Surface pixels;
  int32_t dx = 0, dy = 0;         // its place from the text's top left
  int32_t below = 0;              // the draw's result less the text's y
  std::vector<plat::Rect> cover;  // opaque: the blocks of it the glyphs covered
};
// The kept pictures sit in a table of entries, found through an index of open addressing keyed by the hash of
// their key: a look-up reads one index cell (its hash and the count of the draw that last used the entry) and
// the one entry it names. The entry used longest ago goes first when the table is full or holds too many
// pixels.
struct TextImageEntry {
  std::string key;
  TextImage image;
};
struct TextImages {
  static constexpr size_t kIndexCells = 1024;  // a power of two, at least twice the entries held
  struct IndexCell {
    size_t hash = 0;
    uint64_t lastUse = 0;
    int32_t entry = -1;  // -1: an empty cell
  };
  const Tqe_Chinese* owner = nullptr;
  std::vector<TextImageEntry> entries;
  std::vector<int32_t> freeEntries;
  std::vector<IndexCell> index;
  size_t held = 0;
  uint64_t uses = 0;
  size_t pixels = 0;
  plat::Surface scratch;  // black between draws
  bool drawing = false;   // a text is being drawn onto the scratch (or past it): no picture is looked up
  plat::Rect drawn{};     // the cells the glyphs of that text covered on it
  std::vector<plat::Rect> cover;  // the same as blocks, a glyph's cell joined to the block before it on its line
  std::string key;                // the key of the text being drawn, its buffer kept from draw to draw
  void Clear() {
    entries.clear();
    freeEntries.clear();
    index.clear();
    held = 0;
    pixels = 0;
  }
  // The entry kept under the key, marked as used now, or nullptr.
  TextImageEntry* Use(std::string_view k, size_t hash) {
    if (index.empty()) return nullptr;
    for (size_t c = hash & (kIndexCells - 1);; c = (c + 1) & (kIndexCells - 1)) {
      IndexCell& cell = index[c];
      if (cell.entry < 0) return nullptr;
      if (cell.hash == hash && entries[static_cast<size_t>(cell.entry)].key == k) {
        cell.lastUse = ++uses;
        return &entries[static_cast<size_t>(cell.entry)];
      }
    }
  }
  void Add(std::string_view k, size_t hash, TextImage&& image) {
    if (index.empty()) index.resize(kIndexCells);
    int32_t e;
    if (!freeEntries.empty()) {
      e = freeEntries.back();
      freeEntries.pop_back();
    } else {
      e = static_cast<int32_t>(entries.size());
      entries.emplace_back();
    }
    TextImageEntry& entry = entries[static_cast<size_t>(e)];
    entry.key.assign(k);
    entry.image = std::move(image);
    size_t c = hash & (kIndexCells - 1);
    while (index[c].entry >= 0) c = (c + 1) & (kIndexCells - 1);
    index[c] = {hash, ++uses, e};
    ++held;
    pixels += static_cast<size_t>(entry.image.pixels.Width()) * static_cast<size_t>(entry.image.pixels.Height());
  }
  // Drops the entry used longest ago, closing the gap its index cell leaves (the cells after it that would
  // not be found past the gap move back into it).
  void DropOldest() {
    size_t c = kIndexCells;
    for (size_t i = 0; i < index.size(); ++i)
      if (index[i].entry >= 0 && (c == kIndexCells || index[i].lastUse < index[c].lastUse)) c = i;
    if (c == kIndexCells) return;
    const int32_t oldest = index[c].entry;
    TextImageEntry& entry = entries[static_cast<size_t>(oldest)];
    for (size_t next = (c + 1) & (kIndexCells - 1);; next = (next + 1) & (kIndexCells - 1)) {
      if (index[next].entry < 0) break;
      const size_t home = index[next].hash & (kIndexCells - 1);
      // The cell at `next` may fill the gap at `c` when its home lies outside (c, next].
      if (((next - home) & (kIndexCells - 1)) >= ((next - c) & (kIndexCells - 1))) {
        index[c] = index[next];
        c = next;
      }
    }
    index[c] = IndexCell{};
    pixels -= static_cast<size_t>(entry.image.pixels.Width()) * static_cast<size_t>(entry.image.pixels.Height());
    entry.key.clear();
    entry.image = TextImage{};
    freeEntries.push_back(oldest);
    --held;
  }
};
TextImages textImages;
constexpr size_t kTextImagesHeld = 512;
constexpr size_t kTextImagePixelsHeld = 1 << 20;
static_assert(kTextImagesHeld * 2 <= TextImages::kIndexCells, "the index keeps empty cells between its entries");
constexpr int kScratchW = 832, kScratchH = 640;

plat::Rect Union(const plat::Rect& a, const plat::Rect& b) {
  if (a.Empty()) return b;
  return plat::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

template <typename T>
void AppendBytes(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A transparent draw of the text at (x, y) through its kept picture (made by `draw`, which draws the text
// with its top left at the given place on the given surface, when there is none yet).
template <typename Draw>
int32_t DrawKept(const Tqe_Chinese* owner, const void* sizeId, int32_t x, int32_t y, uint8_t style, int32_t fore,
                 int32_t back, int32_t wrapWidth, int32_t lineHeight, bool transparent, std::string_view text,
                 plat::SurfaceView& surface, Draw draw) {
  TextImages& kept = textImages;
  if (kept.owner != owner) {
    kept.Clear();
    kept.owner = owner;
  }
  std::string& key = kept.key;
  key.clear();
  AppendBytes(key, sizeId);
  AppendBytes(key, style);
  AppendBytes(key, ClampColour(fore));
  AppendBytes(key, ClampColour(back));
  AppendBytes(key, wrapWidth);
  AppendBytes(key, lineHeight);
  AppendBytes(key, transparent);
  AppendBytes(key, FontCharset);
  AppendBytes(key, qe_IsRgb555);
  AppendBytes(key, ChineseFontsVersion());
  key.append(text);
  const auto put = [&](const TextImage& image) {
    if (!image.pixels.Width()) return;
    if (transparent) {
      plat::Blit(surface, x + image.dx, y + image.dy, image.pixels.View(),
                 plat::MakeRect(0, 0, image.pixels.Width(), image.pixels.Height()), true, 0);
      return;
    }
    for (const plat::Rect& r : image.cover)
      plat::Blit(surface, x + image.dx + r.left, y + image.dy + r.top, image.pixels.View(), r, false, 0);
  };
  const size_t hash = std::hash<std::string_view>{}(key);
  if (const TextImageEntry* entry = kept.Use(key, hash)) {
    put(entry->image);
    return y + entry->image.below;
  }
  if (kept.scratch.Width() == 0) kept.scratch.SetSize(kScratchW, kScratchH);
  plat::SurfaceView scratch = kept.scratch.View();
  kept.drawing = true;
  kept.drawn = plat::Rect{};
  kept.cover.clear();
  const int32_t below = draw(0, 0, &scratch);
  const plat::Rect drawn = kept.drawn;
  const plat::Rect onScratch = plat::Intersect(drawn, plat::Rect{0, 0, kScratchW, kScratchH});
  TextImage image;
  image.below = below;
  if (!onScratch.Empty()) {
    image.pixels.SetSize(onScratch.Width(), onScratch.Height());
    image.dx = onScratch.left;
    image.dy = onScratch.top;
    if (!transparent)
      for (const plat::Rect& r : kept.cover)
        image.cover.push_back(plat::Rect{r.left - image.dx, r.top - image.dy, r.right - image.dx, r.bottom - image.dy});
    for (int r = onScratch.top; r < onScratch.bottom; ++r) {
      uint16_t* row = scratch.At(onScratch.left, r);
      std::copy_n(row, onScratch.Width(), image.pixels.Pixels() + static_cast<size_t>(r - onScratch.top) * onScratch.Width());
      std::fill_n(row, onScratch.Width(), uint16_t{0});
    }
  }
  if (drawn != onScratch) {
    // Past the scratch (a very wide or long text): drawn glyph by glyph and not kept.
    const int32_t result = draw(x, y, &surface);
    kept.drawing = false;
    return result;
  }
  kept.drawing = false;
  put(image);
  kept.Add(key, hash, std::move(image));
  while (kept.held > 1 && (kept.held > kTextImagesHeld || kept.pixels > kTextImagePixelsHeld)) kept.DropOldest();
  return y + below;
}

}  // namespace

void CreateGlyphAtlases(int level) {
  level = std::clamp(level, 0, 2);
  static constexpr int32_t kLargeHalfCaps[3] = {40, 60, 100};
  static constexpr int32_t kSmallFullCaps[3] = {360, 500, 800};
  static constexpr int32_t kLargeFullCaps[3] = {40, 60, 240};
  const int32_t caps[GlyphCacheCount] = {100, 100, kLargeHalfCaps[level], kSmallFullCaps[level], 400,
                                         kLargeFullCaps[level]};
  for (int c = 0; c < GlyphCacheCount; ++c) {
    qe_GlyphCapacity[c] = caps[c];
    const int rows = (caps[c] + kAtlasColumns - 1) / kAtlasColumns;
    atlasStorage[c] = std::make_unique<plat::Surface>(kAtlasColumns * kShapes[c].cellW, rows * kShapes[c].cellH);
    atlasStorage[c]->SetColorKey(0);
    qe_GlyphAtlas[c] = atlasStorage[c].get();
  }
}

void FreeGlyphAtlases() {
  for (int c = 0; c < GlyphCacheCount; ++c) {
    qe_GlyphAtlas[c] = nullptr;
    atlasStorage[c].reset();
    qe_GlyphCapacity[c] = 0;
  }
}

Tqe_Chinese::Tqe_Chinese() {
  for (int c = 0; c < GlyphCacheCount; ++c) {
    capacity_[c] = std::clamp(qe_GlyphCapacity[c], 0, kEntriesHeld[c]);
    // One entry more than the capacity: the last one is a scratch cell for a cache without capacity.
    caches_[c].resize(static_cast<size_t>(capacity_[c]) + 1);
    for (auto& e : caches_[c]) {
      e.key = 0xFFFF;
      e.cell = std::make_unique<Tqe_PlainPic>();
      e.cell->SetUseKey(true);
      e.cell->SetSize(kShapes[c].cellW, kShapes[c].cellH);
    }
  }
  SetColors(0xFFFF, 0);
}

Tqe_Chinese::~Tqe_Chinese() {
  if (textImages.owner == this) {
    textImages.Clear();
    textImages.scratch = plat::Surface();
    textImages.key = std::string();
    textImages.owner = nullptr;
  }
}

void Tqe_Chinese::SetColors(int32_t fore, int32_t back) {
  fore_ = ClampColour(fore);
  back_ = ClampColour(back);
  outline_ = fore_;
  for (const auto& o : kOutlines) {
    if (o.fore == fore_) outline_ = o.outline;
  }
}

int Tqe_Chinese::FindCell(int cache, uint16_t key, bool& hit) {
  auto& entries = caches_[cache];
  const int32_t cap = capacity_[cache];
  for (int32_t i = 0; i < cap; ++i) {
    const GlyphCacheEntry& e = entries[i];
    if (e.key == key && e.style == style_ && e.back == back_ && e.fore == fore_ && e.fontSet == FontCharset) {
      hit = true;
      return i;
    }
  }
  hit = false;
  if (cap <= 0) return 0;  // the scratch entry
  int victim = cursors_[cache];
  cursors_[cache] = (cursors_[cache] + 1) % cap;
  return victim;
}

void Tqe_Chinese::BuildCell(int cache, GlyphCacheEntry& entry, bool full, int32_t code) {
  const CacheShape& shape = kShapes[cache];
  Tqe_PlainPic& cell = *entry.cell;
  uint16_t* px = cell.Pixels();
  const int cw = shape.cellW, ch = shape.cellH;
  const uint8_t style = style_ <= 2 ? style_ : kStylePlain;
  // Prepare the cell.
  std::fill(px, px + cw * ch, style == kStyleOutlined ? back_ : 0);
  if (style == kStylePlain) {
    for (int r = 0; r < shape.glyphH; ++r) std::fill(px + r * cw, px + r * cw + shape.glyphW, back_);
  }
  // The glyph's bits.
  const bool medium = cache == MediumHalf || cache == MediumFull;
  const bool large = cache == LargeHalf || cache == LargeFull;
  std::span<const uint8_t> font = large ? CurrentLargeFont() : CurrentSmallFont();
  size_t offset, bytes, rowBytes;
  if (large) {
    offset = full ? kLargeFullBase + kLargeFullBytes * code : kLargeHalfBytes * code;
    bytes = full ? kLargeFullBytes : kLargeHalfBytes;
    rowBytes = full ? 3 : 2;
  } else {
    offset = full ? kSmallFullBase + kSmallFullBytes * code : kSmallHalfBytes * code;
    bytes = full ? kSmallFullBytes : kSmallHalfBytes;
    rowBytes = full ? 2 : 1;
  }
  if (code < 0 || offset + bytes > font.size()) return;  // no glyph: the cell stays blank
  const uint8_t* bits = font.data() + offset;
  // Each glyph row as a bit mask, bit (glyphW - 1 - c) for column c.
  auto rowMask = [&](int r) -> uint32_t {
    if (medium) {
      const uint8_t* row = bits + kMediumRowMap[r] * rowBytes;
      uint32_t m = 0;
      for (int c = 0; c < shape.glyphW; ++c) {
        const int sc = full ? kMediumFullColumnMap[c] : kMediumHalfColumnMap[c];
        if (row[sc / 8] & (0x80 >> (sc % 8))) m |= 1u << (shape.glyphW - 1 - c);
      }
      return m;
    }
    const uint8_t* row = bits + r * rowBytes;
    uint32_t m = 0;
    for (size_t b = 0; b < rowBytes; ++b) m = m << 8 | row[b];
    return m >> (rowBytes * 8 - shape.glyphW);
  };
  // Offsets (in pixels of the cell) of the outline and shadow pixels around an ink pixel.
  const int outlineAt[3] = {1, cw + 1, cw};
  const int shadowAt[5] = {2, cw + 2, 2 * cw + 2, 2 * cw, 2 * cw + 1};
  const uint16_t fore = fore_, outline = outline_, shadow = shadow_;
  // Ink pixels from the bottom row up and right to left, so a later fore pixel wins over outline and shadow.
  for (int r = shape.glyphH - 1; r >= 0; --r) {
    const uint32_t mask = rowMask(r);
    if (mask == 0) continue;
    for (int c = shape.glyphW - 1; c >= 0; --c) {
      if (!(mask & (1u << (shape.glyphW - 1 - c)))) continue;
      uint16_t* p = px + r * cw + c;
      if (style == kStyleOutlined) {
        for (int o : outlineAt)
          if (p[o] != fore) p[o] = outline;
        for (int o : shadowAt)
          if (p[o] == 0) p[o] = shadow;
      } else if (style == kStyleShadowed) {
        if (p[cw + 1] != fore) p[cw + 1] = shadow;
      }
      *p = fore;
    }
  }
}

void Tqe_Chinese::CopyCellToAtlas(int cache, int index) {
  plat::Surface* atlas = qe_GlyphAtlas[cache];
  if (atlas == nullptr || index >= capacity_[cache]) return;
  const CacheShape& shape = kShapes[cache];
  const int ax = (index % kAtlasColumns) * shape.cellW;
  const int ay = (index / kAtlasColumns) * shape.cellH;
  if (ax + shape.cellW > atlas->Width() || ay + shape.cellH > atlas->Height()) return;
  plat::LockedRect lock = atlas->Lock();
  if (lock.bits == nullptr) {
    atlas->Unlock();
    return;  // a lost surface: the cell is not written
  }
  const uint16_t* src = caches_[cache][index].cell->Pixels();
  for (int r = 0; r < shape.cellH; ++r) {
    auto* dst = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lock.bits) + static_cast<ptrdiff_t>(ay + r) * lock.pitch) + ax;
    const uint16_t* s = src + r * shape.cellW;
    if (qe_IsRgb555) {
      for (int c = 0; c < shape.cellW; ++c) dst[c] = Rgb565To555(s[c]);
    } else {
      std::copy_n(s, shape.cellW, dst);
    }
  }
  atlas->Unlock();
}

void Tqe_Chinese::DrawGlyph(int cache, bool full, int32_t code, int32_t x, int32_t y, plat::SurfaceView* surface,
                            Tqe_PlainPic* picture, bool transparent) {
  uint16_t key = full ? static_cast<uint16_t>(code < 13094 ? code : 20000 + (code - 13094))
                      : static_cast<uint16_t>(code);
  bool hit = false;
  int index = FindCell(cache, key, hit);
  GlyphCacheEntry& entry = capacity_[cache] > 0 ? caches_[cache][index] : caches_[cache].back();
  if (!hit) {
    entry.key = key;
    entry.style = style_;
    entry.back = back_;
    entry.fore = fore_;
    entry.fontSet = FontCharset;
    BuildCell(cache, entry, full, code);
    if (capacity_[cache] > 0) CopyCellToAtlas(cache, index);
  }
  const CacheShape& shape = kShapes[cache];
  const int w = shape.glyphW + (style_ == kStyleOutlined ? 1 : 0);
  const plat::Rect src = plat::MakeRect(0, 0, w, shape.glyphH);
  if (picture != nullptr) {
    if (transparent) entry.cell->SetKeyColour(back_);
    picture->DrawPartFrom(x, y, *entry.cell, src, transparent);
    return;
  }
  if (textImages.drawing) {
    const plat::Rect cell = plat::MakeRect(x, y, w, shape.glyphH);
    textImages.drawn = Union(textImages.drawn, cell);
    std::vector<plat::Rect>& cover = textImages.cover;
    if (!cover.empty() && cover.back().top == cell.top && cover.back().bottom == cell.bottom &&
        cell.left >= cover.back().left && cell.left <= cover.back().right)
      cover.back().right = std::max(cover.back().right, cell.right);
    else
      cover.push_back(cell);
  }
  plat::Surface* atlas = qe_GlyphAtlas[cache];
  const int ax = (index % kAtlasColumns) * shape.cellW;
  const int ay = (index / kAtlasColumns) * shape.cellH;
  if (capacity_[cache] > 0 && atlas != nullptr && ax + shape.cellW <= atlas->Width() &&
      ay + shape.cellH <= atlas->Height()) {
    // A glyph that lies inside the target (nearly every one) is copied without clipping.
    if (surface->Valid() && plat::InsideClip(*surface, x, y, w, shape.glyphH))
      plat::BlitInside(*surface, x, y, atlas->View(), ax, ay, w, shape.glyphH, transparent, 0);
    else
      plat::Blit(*surface, x, y, atlas->View(), plat::MakeRect(ax, ay, w, shape.glyphH), transparent, 0);
  } else {
    plat::Blit(*surface, x, y, entry.cell->View(), src, transparent, 0);
  }
}

int32_t Tqe_Chinese::DrawWith(const Size& size, int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                              int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                              plat::SurfaceView* surface, Tqe_PlainPic* picture, bool transparent) {
  if (surface != nullptr && picture == nullptr && lineHeight > 0 && !textImages.drawing)
    return DrawKept(this, &size, x, y, style, fore, back, wrapWidth, lineHeight, transparent, text, *surface,
                    [&](int32_t atX, int32_t atY, plat::SurfaceView* on) {
                      return DrawWith(size, atX, atY, style, fore, back, wrapWidth, lineHeight, text, on, nullptr,
                                      transparent);
                    });
  const uint16_t savedFore = fore_, savedBack = back_;
  const uint8_t savedStyle = style_;
  SetColors(fore, back);
  style_ = style;
  const int32_t a = style == kStyleOutlined ? size.advanceOutlined : size.advance;
  const int32_t x0 = x;
  const size_t n = text.size();
  size_t p = 0;
  auto lineTest = [&](int32_t step) {
    if (int64_t{x} - x0 + step > wrapWidth) {
      x = x0;
      y += lineHeight;
    }
  };
  while (p < n) {
    int32_t code = -1;
    if (p + 1 < n) {
      const uint16_t slice = static_cast<uint16_t>(static_cast<uint8_t>(text[p]) << 8 | static_cast<uint8_t>(text[p + 1]));
      uint16_t big5 = GbSliceToBig5(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1]));
      // A GB character the table turns into two single bytes (the blank pair of the full-width space and the
      // signs Big5 lacks) draws as those two half-width characters and takes both of its own bytes, as the
      // converted text would: stepping one byte would pair its trail byte with the next character's lead.
      if (big5 != slice && (big5 >> 8) < 0x80) {
        for (const uint16_t half : {static_cast<uint16_t>(big5 >> 8), static_cast<uint16_t>(big5 & 0xFF)}) {
          lineTest(a);
          if (picture) (this->*size.halfToPic)(x, y, transparent, *picture, half);
          else (this->*size.halfOnSurface)(x, y, transparent, *surface, half);
          x += a;
        }
        p += 2;
        continue;
      }
      code = GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
    }
    // The large font has no glyph past its last index: those draw as "?" too.
    const bool noGlyph = code == 0xFFFE || (size.large && code >= kLargeFullGlyphs && code <= 13909);
    auto drawHalf = [&](int32_t c) {
      if (picture) (this->*size.halfToPic)(x, y, transparent, *picture, c);
      else (this->*size.halfOnSurface)(x, y, transparent, *surface, c);
    };
    if (noGlyph) {
      lineTest(a);
      drawHalf('?');
      x += a;
      p += 2;
    } else if (code < 0 || code > 13909) {
      lineTest(a);
      drawHalf(static_cast<uint8_t>(text[p]));
      x += a;
      p += 1;
    } else {
      lineTest(2 * a);
      if (picture) (this->*size.fullToPic)(x, y, transparent, *picture, code);
      else (this->*size.fullOnSurface)(x, y, transparent, *surface, code);
      x += 2 * a;
      p += 2;
    }
  }
  style_ = savedStyle;
  SetColors(savedFore, savedBack);
  return y + lineHeight;
}

namespace {
constexpr int32_t kSmallAdvance = 8, kMediumAdvance = 10, kLargeAdvance = 12;
}

// The drawing steps of each glyph kind and target.
void Tqe_Chinese::DrawHalfGlyph(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code) {
  DrawGlyph(SmallHalf, false, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawFullGlyph(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target, int32_t code) {
  DrawGlyph(SmallFull, true, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawHalfGlyphMedium(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target,
                                      int32_t code) {
  DrawGlyph(MediumHalf, false, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawFullGlyphMedium(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target,
                                      int32_t code) {
  DrawGlyph(MediumFull, true, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawHalfGlyphLarge(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target,
                                     int32_t code) {
  DrawGlyph(LargeHalf, false, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawFullGlyphLarge(int32_t x, int32_t y, bool transparent, plat::SurfaceView& target,
                                     int32_t code) {
  DrawGlyph(LargeFull, true, code, x, y, &target, nullptr, transparent);
}
void Tqe_Chinese::DrawHalfGlyphToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code) {
  DrawGlyph(SmallHalf, false, code, x, y, nullptr, &target, transparent);
}
void Tqe_Chinese::DrawFullGlyphToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target, int32_t code) {
  DrawGlyph(SmallFull, true, code, x, y, nullptr, &target, transparent);
}
void Tqe_Chinese::DrawHalfGlyphLargeToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target,
                                          int32_t code) {
  DrawGlyph(LargeHalf, false, code, x, y, nullptr, &target, transparent);
}
void Tqe_Chinese::DrawFullGlyphLargeToPic(int32_t x, int32_t y, bool transparent, Tqe_PlainPic& target,
                                          int32_t code) {
  DrawGlyph(LargeFull, true, code, x, y, nullptr, &target, transparent);
}

int32_t Tqe_Chinese::DrawText(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrapWidth,
                              int32_t lineHeight, std::string_view text, plat::SurfaceView target,
                              bool transparent) {
  static constexpr Size kSize{kSmallAdvance, kSmallAdvance + 1, false, &Tqe_Chinese::DrawHalfGlyph,
                              &Tqe_Chinese::DrawFullGlyph, nullptr, nullptr};
  return DrawWith(kSize, x, y, style, fore, back, wrapWidth, lineHeight, text, &target, nullptr, transparent);
}

int32_t Tqe_Chinese::DrawTextMedium(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                                    int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                                    plat::SurfaceView target, bool transparent) {
  static constexpr Size kSize{kMediumAdvance, kMediumAdvance + 1, false, &Tqe_Chinese::DrawHalfGlyphMedium,
                              &Tqe_Chinese::DrawFullGlyphMedium, nullptr, nullptr};
  return DrawWith(kSize, x, y, style, fore, back, wrapWidth, lineHeight, text, &target, nullptr, transparent);
}

int32_t Tqe_Chinese::DrawTextLarge(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                                   int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                                   plat::SurfaceView target, bool transparent) {
  static constexpr Size kSize{kLargeAdvance, kLargeAdvance + 1, true, &Tqe_Chinese::DrawHalfGlyphLarge,
                              &Tqe_Chinese::DrawFullGlyphLarge, nullptr, nullptr};
  return DrawWith(kSize, x, y, style, fore, back, wrapWidth, lineHeight, text, &target, nullptr, transparent);
}

int32_t Tqe_Chinese::DrawTextToPic(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                                   int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                                   Tqe_PlainPic& target, bool transparent) {
  static constexpr Size kSize{kSmallAdvance, kSmallAdvance + 1, false, nullptr, nullptr,
                              &Tqe_Chinese::DrawHalfGlyphToPic, &Tqe_Chinese::DrawFullGlyphToPic};
  return DrawWith(kSize, x, y, style, fore, back, wrapWidth, lineHeight, text, nullptr, &target, transparent);
}

int32_t Tqe_Chinese::DrawTextLargeToPic(int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                                        int32_t wrapWidth, int32_t lineHeight, std::string_view text,
                                        Tqe_PlainPic& target, bool transparent) {
  static constexpr Size kSize{kLargeAdvance, kLargeAdvance + 1, true, nullptr, nullptr,
                              &Tqe_Chinese::DrawHalfGlyphLargeToPic, &Tqe_Chinese::DrawFullGlyphLargeToPic};
  return DrawWith(kSize, x, y, style, fore, back, wrapWidth, lineHeight, text, nullptr, &target, transparent);
}

int32_t Tqe_Chinese::MeasureWith(int32_t a, std::string_view text) const {
  int64_t width = 0;
  const size_t n = text.size();
  size_t p = 0;
  while (p < n) {
    if (p + 1 == n) {
      width += a;
      break;
    }
    const int32_t code = GlyphIndex(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1]));
    if (code == 0xFFFE) {
      width += a;
      p += 2;
    } else if (code > 13909) {
      width += a;
      p += 1;
    } else {
      width += 2 * a;
      p += 2;
    }
  }
  return width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
}

int32_t Tqe_Chinese::TextWidth(std::string_view text, uint8_t style) const {
  return MeasureWith(style == kStyleOutlined ? kSmallAdvance + 1 : kSmallAdvance, text);
}

int32_t Tqe_Chinese::TextWidthMedium(std::string_view text, uint8_t style) const {
  return MeasureWith(style == kStyleOutlined ? kMediumAdvance + 1 : kMediumAdvance, text);
}

int32_t Tqe_Chinese::TextWidthLarge(std::string_view text, uint8_t style) const {
  return MeasureWith(style == kStyleOutlined ? kLargeAdvance + 1 : kLargeAdvance, text);
}
