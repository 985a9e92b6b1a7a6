// Writes the four font files "font/qomzi1.jpc", "qomzi1.twn", "qomzi2.jpc" and "qomzi2.twn" under a data
// root from GNU Unifont's .hex file (8x16 and 16x16 glyphs), in the program's font format: glyphs ordered by
// Big5 code, the traditional set drawing each Big5 character, the simplified set drawing the GB character that
// the built-in GB-to-Big5 table sends to it (simplified_glyphs.h), and both sets drawing the GB characters that
// Big5 lacks on the glyphs no Big5 character uses (own_glyphs.h). Small glyphs are Unifont's in 15 rows (a
// blank row left out), large ones scaled by one and a half (half-width glyphs 12 pixels wide within their
// 16-pixel box).
//
//   qe_fontmaker [--hex /usr/share/unifont/unifont.hex] --out DATAROOT
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "own_glyphs.h"
#include "simplified_glyphs.h"
#include "unifont_hex.h"
#include "text/qe_charset.h"
#include "text/qe_tpu_chin.h"
#include "text/qe_tpu_chin_fonts.h"

namespace {

using unifont::HexGlyph;
using unifont::LoadHex;

// One character of a double-byte code page to a code point (0 when it has none).
uint32_t Decode(iconv_t cd, uint16_t code) {
  char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t il = 2, ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 4) return 0;
  uint32_t cp = static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8 | static_cast<uint8_t>(out[2]) << 16;
  return (cp >= 0xE000 && cp <= 0xF8FF) ? 0 : cp;  // private-use codes have no glyph
}

bool WriteSet(const std::unordered_map<uint32_t, HexGlyph>& glyphs, const std::vector<uint16_t>& big5OfIndex,
              bool traditional, const std::filesystem::path& root) {
  iconv_t b5 = iconv_open("UTF-32LE", "BIG5-HKSCS");
  iconv_t gb = iconv_open("UTF-32LE", "CP936");
  if (b5 == reinterpret_cast<iconv_t>(-1) || gb == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "iconv code pages BIG5-HKSCS / CP936 missing\n";
    return false;
  }
  std::vector<uint8_t> small(kSmallFontBytes, 0), large(kLargeFontBytes, 0);
  for (uint32_t c = 0x20; c < 0x7F; ++c) {
    auto it = glyphs.find(c);
    if (it == glyphs.end()) continue;
    unifont::Fit(it->second, 8, 8, 15, &small[kSmallHalfBytes * c], 1);
    unifont::Fit(it->second, 8, 12, 24, &large[kLargeHalfBytes * c], 2);
  }
  const std::unordered_map<uint16_t, uint16_t> simplified = fontmaker::SimplifiedGbOfBig5();
  int drawn = 0;
  for (int32_t i = 0; i < kSmallFullGlyphs; ++i) {
    uint16_t code = big5OfIndex[i];
    if (code == 0) continue;
    uint32_t cp = 0;
    if (!traditional) {
      const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      int32_t bi = Big5Index(std::string_view(pair, 2));
      const auto reached = simplified.find(code);
      uint16_t gbCode = reached != simplified.end() ? reached->second
                        : (bi >= 0 && bi < kBig5OrderSize) ? Big5Order[bi] : kBlankPair;
      if (gbCode != kBlankPair) cp = Decode(gb, gbCode);
    }
    if (cp == 0) cp = Decode(b5, code);
    auto it = glyphs.find(cp);
    if (cp == 0 || it == glyphs.end()) continue;
    const int srcW = it->second.width;
    unifont::Fit(it->second, srcW, 16, 15, &small[kSmallFullBase + kSmallFullBytes * i], 2);
    if (i < kLargeFullGlyphs) unifont::Fit(it->second, srcW, 24, 24, &large[kLargeFullBase + kLargeFullBytes * i], 3);
    ++drawn;
  }
  // The GB characters Big5 lacks, on the glyphs no Big5 character uses (own_glyphs.h), in both sets.
  for (const auto& [gbCode, big5] : fontmaker::OwnGlyphs()) {
    const int32_t i = Tqe_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
    auto it = glyphs.find(Decode(gb, gbCode));
    if (i >= kSmallFullGlyphs || it == glyphs.end()) continue;
    const int srcW = it->second.width;
    unifont::Fit(it->second, srcW, 16, 15, &small[kSmallFullBase + kSmallFullBytes * i], 2);
    if (i < kLargeFullGlyphs) unifont::Fit(it->second, srcW, 24, 24, &large[kLargeFullBase + kLargeFullBytes * i], 3);
    ++drawn;
  }
  iconv_close(b5);
  iconv_close(gb);
  auto scramble = [](const std::vector<uint8_t>& v) {
    std::string s(v.size(), '\0');
    for (size_t k = 0; k < v.size(); ++k) s[k] = static_cast<char>(v[k] ^ kFontScramble);
    return s;
  };
  const uint16_t set = traditional ? 1 : 0;
  plat::MakeFolders(root / "font");
  bool ok = plat::WriteFileAtomic(root / "font" / SmallFontName(set), scramble(small)) &&
            plat::WriteFileAtomic(root / "font" / LargeFontName(set), scramble(large));
  std::cout << (traditional ? "traditional" : "simplified") << " set: " << drawn << " full-width glyphs\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string hex = "/usr/share/unifont/unifont.hex";
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--hex") == 0) hex = argv[i + 1];
    else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (out.empty()) {
    std::cerr << "usage: qe_fontmaker [--hex unifont.hex] --out DATAROOT\n";
    return 2;
  }
  auto glyphs = LoadHex(hex);
  if (glyphs.empty()) {
    std::cerr << "no glyphs read from " << hex << " (install the Debian package unifont)\n";
    return 1;
  }
  // The Big5 code of each full-width glyph index: the standard areas first, then the extension rows
  // 0xC6A1..0xC8FE, which take the indexes of the unused cells 0xA3C0..0xA3FE.
  std::vector<uint16_t> big5OfIndex(kSmallFullGlyphs, 0);
  auto visit = [&](bool extension) {
    for (int lead = 0xA1; lead <= 0xF9; ++lead) {  // leads 0xFA.. are the user-defined area
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail > 0x7E && trail < 0xA1) continue;
        const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        const bool ext = code >= 0xC6A1 && code <= 0xC8FE;
        if (ext != extension) continue;
        uint16_t idx = Tqe_Chinese::GlyphIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
        if (idx >= kSmallFullGlyphs) continue;
        // The extension rows count 94 cells a row, so their codes with trails below 0xA1 land on glyphs of
        // the standard areas: those keep their own character.
        const uint16_t held = big5OfIndex[idx];
        if (!extension || held == 0 || (held >= 0xA3C0 && held <= 0xA3FE)) big5OfIndex[idx] = code;
      }
    }
  };
  visit(false);
  visit(true);
  bool ok = WriteSet(glyphs, big5OfIndex, false, out) && WriteSet(glyphs, big5OfIndex, true, out);
  return ok ? 0 : 1;
}
