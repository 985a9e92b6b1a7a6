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

}  // namespace unifont
