#include "testsupport/font_builder.h"

#include "platform/files.h"
#include "text/qe_tpu_chin_fonts.h"

namespace testkit {

namespace {

struct Layout {
  size_t base, bytes, rowBytes;
  int width, height, count;
};
constexpr Layout kLayouts[4] = {
    {0, kSmallHalfBytes, 1, 8, 15, 256},
    {kSmallFullBase, kSmallFullBytes, 2, 16, 15, kSmallFullGlyphs},
    {0, kLargeHalfBytes, 2, 16, 24, 256},
    {kLargeFullBase, kLargeFullBytes, 3, 24, 24, kLargeFullGlyphs},
};

std::string Scrambled(const std::vector<uint8_t>& buf) {
  std::string out(buf.size(), '\0');
  for (size_t i = 0; i < buf.size(); ++i) out[i] = static_cast<char>(buf[i] ^ kFontScramble);
  return out;
}

}  // namespace

FontBuilder::FontBuilder() : small_(kSmallFontBytes, 0), large_(kLargeFontBytes, 0) {}

FontBuilder& FontBuilder::Pixel(int kind, int codeOrIndex, int x, int y) {
  const Layout& l = kLayouts[kind];
  if (codeOrIndex < 0 || codeOrIndex >= l.count || x < 0 || x >= l.width || y < 0 || y >= l.height) return *this;
  std::vector<uint8_t>& buf = kind < 2 ? small_ : large_;
  size_t at = l.base + l.bytes * codeOrIndex + l.rowBytes * y + x / 8;
  buf[at] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return *this;
}

namespace {

// Sets the pixels of rows (top down; the highest of `width` bits is the leftmost pixel) in one glyph.
template <typename Row>
FontBuilder& PaintRows(FontBuilder& b, int kind, int codeOrIndex, int width, std::initializer_list<Row> rows) {
  int y = 0;
  for (Row r : rows) {
    for (int x = 0; x < width; ++x)
      if (static_cast<uint32_t>(r) & (1u << (width - 1 - x))) b.Pixel(kind, codeOrIndex, x, y);
    ++y;
  }
  return b;
}

}  // namespace

FontBuilder& FontBuilder::SmallHalf(uint8_t code, std::initializer_list<uint8_t> rows) {
  return PaintRows(*this, 0, code, 8, rows);
}
FontBuilder& FontBuilder::SmallFull(int index, std::initializer_list<uint16_t> rows) {
  return PaintRows(*this, 1, index, 16, rows);
}
FontBuilder& FontBuilder::LargeHalf(uint8_t code, std::initializer_list<uint16_t> rows) {
  return PaintRows(*this, 2, code, 16, rows);
}
FontBuilder& FontBuilder::LargeFull(int index, std::initializer_list<uint32_t> rows) {
  return PaintRows(*this, 3, index, 24, rows);
}

FontBuilder& FontBuilder::MarkAllLeftColumns() {
  for (int kind = 0; kind < 4; ++kind) {
    const Layout& l = kLayouts[kind];
    for (int i = 0; i < l.count; ++i)
      for (int y = 0; y < l.height; ++y) Pixel(kind, i, 0, y);
  }
  return *this;
}

FontBuilder& FontBuilder::FillPattern(uint32_t seed) {
  uint32_t x = seed * 2654435761u + 1;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  for (auto* buf : {&small_, &large_})
    for (auto& b : *buf) {
      uint32_t r = next();
      b = static_cast<uint8_t>(r & (r >> 8));  // each bit set with probability 1/4 ..
      b |= static_cast<uint8_t>(next() & next() & next() >> 3);  // .. plus a little more
    }
  return *this;
}

std::string FontBuilder::SmallFile() const { return Scrambled(small_); }
std::string FontBuilder::LargeFile() const { return Scrambled(large_); }

bool FontBuilder::WriteTo(const std::filesystem::path& root, bool traditional) const {
  const uint16_t set = traditional ? 1 : 0;
  if (!plat::MakeFolders(root / "font")) return false;
  return plat::WriteFileAtomic(root / "font" / SmallFontName(set), SmallFile()) &&
         plat::WriteFileAtomic(root / "font" / LargeFontName(set), LargeFile());
}

void FontBuilder::Install(bool traditional) const { InstallChineseFonts(traditional, small_, large_); }

}  // namespace testkit
