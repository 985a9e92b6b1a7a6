// GNU Unifont's .hex glyphs (Debian package unifont: /usr/share/unifont/unifont.hex), 8x16 and 16x16, read
// by the font maker and by the sample-data maker (the labels it draws into the window pictures).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace unifont {

inline constexpr const char* kDefaultHexPath = "/usr/share/unifont/unifont.hex";

struct HexGlyph {
  int width = 0;                 // 8 or 16
  std::vector<uint16_t> rows;    // 16 rows, bit 15 leftmost (8-wide glyphs use bits 15..8)
};

// Every glyph of the file, or (with `only`) just the code points it names.
inline std::unordered_map<uint32_t, HexGlyph> LoadHex(const std::string& path,
                                                      const std::unordered_set<uint32_t>* only = nullptr) {
  std::unordered_map<uint32_t, HexGlyph> glyphs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    uint32_t cp = static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (only && !only->count(cp)) continue;
    std::string hex = line.substr(colon + 1);
    while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
    HexGlyph g;
    if (hex.size() == 32) g.width = 8;
    else if (hex.size() == 64) g.width = 16;
    else continue;
    const size_t per = g.width / 4;
    for (int r = 0; r < 16; ++r) {
      uint16_t v = static_cast<uint16_t>(std::stoul(hex.substr(r * per, per), nullptr, 16));
      g.rows.push_back(g.width == 8 ? static_cast<uint16_t>(v << 8) : v);
    }
    glyphs.emplace(cp, std::move(g));
  }
  return glyphs;
}

inline bool Ink(const HexGlyph& g, int x, int y) { return (g.rows[y] >> (15 - x)) & 1; }

// The source row drawn at row y of a glyph h rows high. Fifteen rows leave one of the sixteen out: the last
// when it is blank, else the first when that is blank (a character inked down to its last row, such as 愿,
// keeps its foot), so no ink is lost; other heights take the nearest row.
inline int SourceRow(const HexGlyph& g, int y, int h) {
  if (h == 15 && g.rows[15] != 0 && g.rows[0] == 0) return y + 1;
  return y * 16 / h;
}

// Draws glyph g scaled into a w x h box (nearest pixel from a srcW-wide area) at font bytes `dst` whose rows
// are rowBytes wide (bit 0x80 of a byte is its leftmost pixel).
inline void Fit(const HexGlyph& g, int srcW, int w, int h, uint8_t* dst, int rowBytes) {
  for (int y = 0; y < h; ++y) {
    const int sy = SourceRow(g, y, h);
    for (int x = 0; x < w; ++x) {
      const int sx = x * srcW / w;
      if (sx < g.width && Ink(g, sx, sy)) dst[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
}

}  // namespace unifont
