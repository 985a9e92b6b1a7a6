// The faces of the generated game pieces (see sample_faces.h).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

#include "sample_faces.h"
#include "testsupport/table_writer.h"
#include "unifont_hex.h"

namespace sampledata {
namespace {

// The Unifont file read once, with the place of each code point's line; a glyph is decoded when first drawn.
struct FaceFont {
  std::string text;
  std::unordered_map<uint32_t, size_t> lines;  // code point -> offset of its hex digits
  std::unordered_map<uint32_t, unifont::HexGlyph> decoded;
};

FaceFont& Font() {
  static FaceFont font = [] {
    FaceFont f;
    std::ifstream in(unifont::kDefaultHexPath, std::ios::binary);
    if (!in) return f;
    f.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    for (size_t pos = 0; pos < f.text.size();) {
      const size_t end = std::min(f.text.find('\n', pos), f.text.size());
      const size_t colon = f.text.find(':', pos);
      if (colon < end) f.lines.emplace(static_cast<uint32_t>(std::strtoul(f.text.c_str() + pos, nullptr, 16)), colon + 1);
      pos = end + 1;
    }
    return f;
  }();
  return font;
}

const unifont::HexGlyph* FaceGlyph(char32_t c) {
  FaceFont& f = Font();
  const auto done = f.decoded.find(static_cast<uint32_t>(c));
  if (done != f.decoded.end()) return &done->second;
  const auto line = f.lines.find(static_cast<uint32_t>(c));
  if (line == f.lines.end()) return nullptr;
  size_t end = line->second;
  while (end < f.text.size() && std::isxdigit(static_cast<unsigned char>(f.text[end]))) ++end;
  const std::string hex = f.text.substr(line->second, end - line->second);
  unifont::HexGlyph g;
  if (hex.size() == 32) g.width = 8;
  else if (hex.size() == 64) g.width = 16;
  else return nullptr;
  const size_t per = static_cast<size_t>(g.width / 4);
  for (size_t r = 0; r < 16; ++r) {
    const auto v = static_cast<uint16_t>(std::stoul(hex.substr(r * per, per), nullptr, 16));
    g.rows.push_back(g.width == 8 ? static_cast<uint16_t>(v << 8) : v);
  }
  return &f.decoded.emplace(static_cast<uint32_t>(c), std::move(g)).first->second;
}

int GlyphWidth(char32_t c) {
  const unifont::HexGlyph* g = FaceGlyph(c);
  return g ? g->width : c >= 0x2E80 ? 16 : 8;
}

void Put(SamplePicture& p, int x, int y, uint16_t colour) {
  if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = colour;
}

}  // namespace

bool FaceGlyphsAvailable() { return !Font().lines.empty(); }

int FaceTextWidth(const std::u32string& text) {
  int w = 0;
  for (char32_t c : text) w += GlyphWidth(c);
  return w;
}

void DrawFaceText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink, int scale) {
  for (char32_t c : text) {
    if (const unifont::HexGlyph* g = FaceGlyph(c))
      for (int row = 0; row < 16 * scale; ++row)
        for (int col = 0; col < g->width * scale; ++col)
          if (unifont::Ink(*g, col / scale, row / scale)) Put(p, x + col, y + row, ink);
    x += GlyphWidth(c) * scale;
  }
}

void DrawFaceTextCentred(SamplePicture& p, int cx, int cy, const std::u32string& text, uint16_t ink, int scale) {
  DrawFaceText(p, cx - FaceTextWidth(text) * scale / 2, cy - 8 * scale, text, ink, scale);
}

void DrawFaceTextTurned(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink) {
  for (char32_t c : text) {
    if (const unifont::HexGlyph* g = FaceGlyph(c))
      for (int row = 0; row < 16; ++row)
        for (int col = 0; col < g->width; ++col)
          if (unifont::Ink(*g, col, row)) Put(p, x + 15 - row, y + col, ink);
    y += GlyphWidth(c);
  }
}

SamplePicture FacePicture(int w, int h, uint16_t colour) {
  return SamplePicture{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, colour)};
}

void FillFaceRect(SamplePicture& p, int left, int top, int right, int bottom, uint16_t colour) {
  for (int y = std::max(top, 0); y < std::min(bottom, p.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, p.width); ++x) p.pixels[static_cast<size_t>(y) * p.width + x] = colour;
}

void FrameFaceRect(SamplePicture& p, int left, int top, int right, int bottom, uint16_t colour, int thickness) {
  FillFaceRect(p, left, top, right, top + thickness, colour);
  FillFaceRect(p, left, bottom - thickness, right, bottom, colour);
  FillFaceRect(p, left, top, left + thickness, bottom, colour);
  FillFaceRect(p, right - thickness, top, right, bottom, colour);
}

void FillFaceDisc(SamplePicture& p, int cx, int cy, int radius, uint16_t colour) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius + radius / 2) Put(p, cx + x, cy + y, colour);
}

void FillFaceTriangle(SamplePicture& p, int ax, int ay, int bx, int by, int cx, int cy, uint16_t colour) {
  const int left = std::min({ax, bx, cx}), right = std::max({ax, bx, cx});
  const int top = std::min({ay, by, cy}), bottom = std::max({ay, by, cy});
  const auto side = [](int x0, int y0, int x1, int y1, int x, int y) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const int d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) Put(p, x, y, colour);
    }
}

void DrawDiePips(SamplePicture& p, int x, int y, int size, int n, uint16_t colour) {
  // Pip places on a 3 x 3 grid (column, row), by face.
  static const std::vector<std::pair<int, int>> kPips[7] = {
      {}, {{1, 1}}, {{0, 0}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}, {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  if (n < 1 || n > 6) return;
  const int step = size / 4, radius = std::max(1, size / 10);
  for (const auto& [c, r] : kPips[n])
    FillFaceDisc(p, x + step * (c + 1), y + step * (r + 1), n == 1 ? radius * 3 / 2 + 1 : radius, colour);
}

void DrawDieFace(SamplePicture& p, int x, int y, int size, int n) {
  FillFaceRect(p, x, y, x + size, y + size, 0xFFFF);
  FrameFaceRect(p, x, y, x + size, y + size, 0x8410);
  DrawDiePips(p, x, y, size, n, n == 1 || n == 4 ? 0xF800 : 0x0841);
}

void DrawChessPiece(SamplePicture& p, int x, int y, int w, int h, int kind, int scale) {
  static const std::u32string kWords = U"帥仕相俥傌炮兵將士象車馬砲卒";
  if (kind < 1 || kind > 14) return;
  const bool red = kind <= 7;
  const int cx = x + w / 2, cy = y + h / 2, radius = std::min(w, h) / 2 - 1;
  FillFaceDisc(p, cx, cy, radius, red ? kChessRedRim : kChessDarkRim);
  FillFaceDisc(p, cx, cy, radius - 2 - scale, kChessFace);
  DrawFaceTextCentred(p, cx, cy, kWords.substr(static_cast<size_t>(kind - 1), 1), red ? 0xD000 : 0x0841, scale);
}

std::string PalettedFaceEntry(const SamplePicture& p) {
  // Reduce the shades (dropping low bits of each channel) until 255 colours besides the key remain.
  std::vector<uint16_t> px = p.pixels;
  for (int drop = 0;; ++drop) {
    const uint16_t mask = static_cast<uint16_t>(((0x1F << drop) & 0x1F) << 11 | ((0x3F << drop) & 0x3F) << 5 | ((0x1F << drop) & 0x1F));
    std::map<uint16_t, uint8_t> index;
    bool fits = true;
    for (uint16_t c : p.pixels) {
      if (c == 0) continue;
      uint16_t m = static_cast<uint16_t>(c & mask);
      if (m == 0) m = 0x0841 & mask ? 0x0841 & mask : 0x0020;
      if (!index.count(m)) {
        if (index.size() == 255) {
          fits = false;
          break;
        }
        index.emplace(m, 0);
      }
    }
    if (!fits && drop < 4) continue;
    std::vector<uint16_t> palette{0};
    for (auto& [colour, i] : index) {
      i = static_cast<uint8_t>(palette.size());
      palette.push_back(colour);
    }
    std::vector<uint8_t> indices(px.size(), 0);
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i] == 0) continue;
      uint16_t m = static_cast<uint16_t>(px[i] & mask);
      if (m == 0) m = 0x0841 & mask ? 0x0841 & mask : 0x0020;
      auto it = index.find(m);
      indices[i] = it == index.end() ? 1 : it->second;
    }
    return testkit::Mem8bitEntryBytes(p.width, p.height, palette, indices);
  }
}

std::string FaceJpeg(const SamplePicture& p, int quality) {
  std::vector<uint8_t> rgb(p.pixels.size() * 3);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const uint16_t c = p.pixels[i];
    rgb[3 * i] = static_cast<uint8_t>((c >> 11) << 3);
    rgb[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 63) << 2);
    rgb[3 * i + 2] = static_cast<uint8_t>((c & 31) << 3);
  }
  return testkit::JpegBytes(rgb, p.width, p.height, 3, quality);
}

SamplePicture FaceCut(const SamplePicture& p, int x, int y, int w, int h) {
  SamplePicture out = FacePicture(w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (x + c >= 0 && y + r >= 0 && x + c < p.width && y + r < p.height)
        out.pixels[static_cast<size_t>(r) * w + c] = p.pixels[static_cast<size_t>(y + r) * p.width + x + c];
  return out;
}

void LabelCornerBlock(std::vector<uint8_t>& rgb, int w, int side, const std::u32string& name) {
  SamplePicture ink = FacePicture(side, side);
  const int width = FaceTextWidth(name);
  DrawFaceText(ink, std::max(0, (side - width) / 2), side - 20, name, 0xFFFF);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (ink.pixels[static_cast<size_t>(y) * side + x] != 0) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        p[0] = p[1] = p[2] = 20;
      }
}

}  // namespace sampledata
