// Captions read off the drawn frame where the sample data wrote them into its pictures (button faces, window
// titles): the sample-data maker draws them with GNU Unifont's glyphs in one colour, so the ink of the
// caption's glyphs in one colour at a place, with no other point of the glyphs' boxes in that colour, shows
// that caption there. A test clicks a control by its caption as a player does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "sampledata_labels.h"
#include "unifont_hex.h"

namespace e2e {

class PictureCaption {
 public:
  // Where the caption shows: its top-left and size; false when nowhere (or without the Unifont file, whose
  // absence leaves the sample pictures blank too).
  struct Box {
    int x = 0, y = 0, w = 0, h = 16;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
  };
  // The caption as the client's texts are written (GBK).
  static bool Find(const plat::Surface& frame, const std::string& gbk, Box& box) {
    return FindInRect(frame, sampledata::FromGbk(gbk), 0, 0, frame.Width(), frame.Height(), box);
  }
  // The same with the caption wholly inside the rectangle. With `partly`, a neighbouring picture may cover up
  // to an eighth of the caption's ink (overlapping tabs) and it still reads.
  static bool FindInRect(const plat::Surface& frame, const std::u32string& text, int left, int top, int right,
                         int bottom, Box& box, bool partly = false) {
    std::vector<std::pair<int, int>> ink, gaps;
    int width = 0;
    if (!Shape(text, ink, gaps, width) || ink.empty()) return false;
    // At most `allowed` ink points may show another colour, so one of the first allowed + 1 shows the caption's.
    const size_t allowed = partly ? ink.size() / 8 : 0;
    // The points as offsets from the caption's top-left pixel (the box lies wholly inside the frame).
    const int stride = frame.Width();
    const std::vector<std::ptrdiff_t> inkAt = Offsets(ink, stride), gapAt = Offsets(gaps, stride);
    const std::ptrdiff_t* io = inkAt.data();
    const std::ptrdiff_t* go = gapAt.data();
    const size_t inks = inkAt.size(), blanks = gapAt.size();
    for (int y = std::max(top, 0); y + 16 <= std::min(bottom, frame.Height()); ++y)
      for (int x = std::max(left, 0); x + width <= std::min(right, frame.Width()); ++x) {
        const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
        for (size_t c = 0; c <= allowed && c < inks; ++c) {
          const uint16_t colour = at[io[c]];
          size_t missing = c;
          bool all = true;
          for (size_t i = c + 1; i < inks && all; ++i)
            if (at[io[i]] != colour) all = ++missing <= allowed;
          for (size_t i = 0; i < blanks && all; ++i) all = at[go[i]] != colour;
          if (all) {
            box = {x, y, width, 16};
            return true;
          }
        }
      }
    return false;
  }

  // A caption drawn `scale` times enlarged into a photo-like picture (a JPEG background): each glyph pixel's
  // middle shows a colour near the caption's (every channel within `tolerance` of 255), a sixteenth of them
  // may stray, and no blank point of the glyphs' boxes is near it.
  static bool FindNear(const plat::Surface& frame, const std::string& gbk, uint16_t colour, int scale, Box& box,
                       int tolerance = 48) {
    std::vector<std::pair<int, int>> ink, gaps;
    int width = 0;
    if (!Shape(sampledata::FromGbk(gbk), ink, gaps, width) || ink.empty()) return false;
    const auto channels = [](uint16_t p, int& r, int& g, int& b) {
      r = (p >> 11) << 3;
      g = ((p >> 5) & 63) << 2;
      b = (p & 31) << 3;
    };
    int cr, cg, cb;
    channels(colour, cr, cg, cb);
    // Whether each 5-6-5 colour is near the caption's, looked up rather than worked out per point.
    std::vector<uint8_t> isNear(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
      int r, g, b;
      channels(static_cast<uint16_t>(p), r, g, b);
      isNear[p] = std::abs(r - cr) <= tolerance && std::abs(g - cg) <= tolerance && std::abs(b - cb) <= tolerance;
    }
    const int half = scale / 2, w = width * scale, h = 16 * scale;
    const size_t allowed = ink.size() / 16;
    // The glyph pixels' middles as offsets from the caption's top-left pixel (the box lies inside the frame).
    const int stride = frame.Width();
    std::vector<std::ptrdiff_t> inkAt, gapAt;
    for (const auto& [px, py] : ink) inkAt.push_back(static_cast<std::ptrdiff_t>(py * scale + half) * stride + px * scale + half);
    for (const auto& [px, py] : gaps) gapAt.push_back(static_cast<std::ptrdiff_t>(py * scale + half) * stride + px * scale + half);
    const uint8_t* nearTable = isNear.data();
    const std::ptrdiff_t* io = inkAt.data();
    const std::ptrdiff_t* go = gapAt.data();
    for (int y = 0; y + h <= frame.Height(); ++y)
      for (int x = 0; x + w <= frame.Width(); ++x) {
        const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
        size_t missing = 0;
        bool all = true;
        for (size_t i = 0; i < inkAt.size() && all; ++i)
          if (!nearTable[at[io[i]]]) all = ++missing <= allowed;
        for (size_t i = 0; i < gapAt.size() && all; ++i) all = !nearTable[at[go[i]]];
        if (all) {
          box = {x, y, w, h};
          return true;
        }
      }
    return false;
  }

  // A line drawn in light ink on a dark ground of a photograph (a full-screen JPEG page, whose decoding blurs
  // the ink's colour): where nine in ten of the line's ink points are light and nine in ten of the blank points
  // of its glyphs are dark.
  static bool FindOnPhoto(const plat::Surface& frame, const std::u32string& text, Box& box) {
    std::vector<std::pair<int, int>> ink, gaps;
    int width = 0;
    if (!Shape(text, ink, gaps, width) || ink.empty()) return false;
    // Every 5-6-5 colour's brightness, looked up rather than worked out per point.
    std::vector<uint8_t> lumas(65536);
    for (uint32_t c = 0; c < 65536; ++c)
      lumas[c] = static_cast<uint8_t>((2 * ((c >> 11) << 3) + 5 * (((c >> 5) & 63) << 2) + ((c & 31) << 3)) / 8);
    const uint8_t* luma = lumas.data();
    const int stride = frame.Width();
    const std::vector<std::ptrdiff_t> inkAt = Offsets(ink, stride), gapAt = Offsets(gaps, stride);
    const std::ptrdiff_t* io = inkAt.data();
    const std::ptrdiff_t* go = gapAt.data();
    const size_t inkMisses = ink.size() / 10, gapMisses = gaps.size() / 10;
    for (int y = 0; y + 16 <= frame.Height(); ++y)
      for (int x = 0; x + width <= frame.Width(); ++x) {
        const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
        // Sixteen spread ink points turn most places down at once.
        int lit = 0;
        for (size_t k = 0; k < 16; ++k) lit += luma[at[io[k * inkAt.size() / 16]]] >= 160;
        if (lit < 12) continue;
        size_t missed = 0;
        for (size_t i = 0; i < inkAt.size() && missed <= inkMisses; ++i) missed += luma[at[io[i]]] < 160;
        if (missed > inkMisses) continue;
        missed = 0;
        for (size_t i = 0; i < gapAt.size() && missed <= gapMisses; ++i) missed += luma[at[go[i]]] >= 100;
        if (missed > gapMisses) continue;
        box = {x, y, width, 16};
        return true;
      }
    return false;
  }

 private:
  // Points of a shape as offsets from its top-left pixel in a frame of the given row length.
  static std::vector<std::ptrdiff_t> Offsets(const std::vector<std::pair<int, int>>& points, int stride) {
    std::vector<std::ptrdiff_t> out;
    out.reserve(points.size());
    for (const auto& [px, py] : points) out.push_back(static_cast<std::ptrdiff_t>(py) * stride + px);
    return out;
  }
  static const unifont::HexGlyph* Glyph(char32_t c) {
    static std::unordered_map<uint32_t, unifont::HexGlyph> glyphs;
    auto it = glyphs.find(static_cast<uint32_t>(c));
    if (it != glyphs.end()) return &it->second;
    std::error_code ec;
    if (!std::filesystem::exists(unifont::kDefaultHexPath, ec)) return nullptr;
    const std::unordered_set<uint32_t> wanted{static_cast<uint32_t>(c)};
    for (auto& [cp, g] : unifont::LoadHex(unifont::kDefaultHexPath, &wanted)) glyphs.emplace(cp, std::move(g));
    it = glyphs.find(static_cast<uint32_t>(c));
    return it == glyphs.end() ? nullptr : &it->second;
  }
  // The caption's ink points and the blank points of its glyphs' boxes, drawn from (0, 0).
  static bool Shape(const std::u32string& text, std::vector<std::pair<int, int>>& ink,
                    std::vector<std::pair<int, int>>& gaps, int& width) {
    width = 0;
    for (char32_t c : text) {
      const unifont::HexGlyph* g = Glyph(c);
      if (!g) return false;
      std::vector<std::pair<int, int>> blank;
      for (int row = 0; row < 16; ++row)
        for (int col = 0; col < g->width; ++col) {
          if (unifont::Ink(*g, col, row)) ink.emplace_back(width + col, row);
          else blank.emplace_back(width + col, row);
        }
      gaps.insert(gaps.end(), blank.begin(), blank.end());
      width += g->width;
    }
    return true;
  }
};

}  // namespace e2e
