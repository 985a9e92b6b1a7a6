#include "text/qe_tpu_chin_fonts.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"

const uint8_t kMediumRowMap[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
const uint8_t kMediumHalfColumnMap[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
const uint8_t kMediumFullColumnMap[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

uint16_t FontCharset = 0;

namespace {

// [0] simplified, [1] traditional.
std::vector<uint8_t> smallFont[2];
std::vector<uint8_t> largeFont[2];
uint32_t fontsVersion = 0;

std::string ExtOf(uint16_t charset) { return charset == 1 ? ".twn" : ".jpc"; }

// Reads one font file into a buffer of `size` bytes and unscrambles what was read. `mayBeShort`: a shorter
// file leaves the rest blank (zero) instead of failing.
std::vector<uint8_t> ReadFont(const std::string& name, size_t size, bool mayBeShort) {
  std::string relative = "font\\" + name;
  auto path = plat::ResolveExisting(qe_ShareRoot, relative);
  if (!path) throw EFontError("font file not found: " + relative, true);
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw EFontError("font file cannot be opened: " + relative);
  std::vector<uint8_t> buf(size, 0);
  in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(size));
  const size_t n = static_cast<size_t>(in.gcount());
  if (in.bad()) throw EFontError("font file cannot be read: " + relative);
  if (n < size && !mayBeShort) throw EFontError("font file too short: " + relative);
  if (n < size)
    WriteWarningLog("font file short: " + relative + " holds " + std::to_string(n) + " of " + std::to_string(size) +
                    " bytes; the glyphs past its end stay blank");
  for (size_t i = 0; i < n; ++i) buf[i] ^= kFontScramble;
  return buf;
}

}  // namespace

std::string SmallFontName(uint16_t charset) { return "qomzi1" + ExtOf(charset); }
std::string LargeFontName(uint16_t charset) { return "qomzi2" + ExtOf(charset); }

uint32_t ChineseFontsVersion() { return fontsVersion; }

void LoadChineseFontsFor(uint16_t charset) {
  const int set = charset == 1 ? 1 : 0;
  // Both files are read before anything changes, so a failure keeps the glyphs in memory.
  std::vector<uint8_t> large = ReadFont(LargeFontName(charset), kLargeFontBytes, false);
  std::vector<uint8_t> small = ReadFont(SmallFontName(charset), kSmallFontBytes, set == 0);
  smallFont[1 - set].clear();
  smallFont[1 - set].shrink_to_fit();
  largeFont[1 - set].clear();
  largeFont[1 - set].shrink_to_fit();
  smallFont[set] = std::move(small);
  largeFont[set] = std::move(large);
  ++fontsVersion;
}

void LoadChineseFonts() { LoadChineseFontsFor(FontCharset); }

void FreeChineseFonts() {
  const int set = FontCharset == 1 ? 1 : 0;
  smallFont[set].clear();
  smallFont[set].shrink_to_fit();
  largeFont[set].clear();
  largeFont[set].shrink_to_fit();
  ++fontsVersion;
}

std::span<const uint8_t> SmallFontBuffer(bool traditional) { return smallFont[traditional ? 1 : 0]; }
std::span<const uint8_t> LargeFontBuffer(bool traditional) { return largeFont[traditional ? 1 : 0]; }

void InstallChineseFonts(bool traditional, std::span<const uint8_t> small, std::span<const uint8_t> large) {
  const int set = traditional ? 1 : 0;
  smallFont[1 - set].clear();
  largeFont[1 - set].clear();
  smallFont[set].assign(kSmallFontBytes, 0);
  largeFont[set].assign(kLargeFontBytes, 0);
  std::copy_n(small.begin(), std::min(small.size(), kSmallFontBytes), smallFont[set].begin());
  std::copy_n(large.begin(), std::min(large.size(), kLargeFontBytes), largeFont[set].begin());
  ++fontsVersion;
}

uint16_t Tqe_Chinese::GlyphIndex(uint8_t lead, uint8_t trail) {
  if (lead < 0x80) return 0xFFDC;
  if (lead <= 0xA0) return 0xFFFE;
  int column;
  if (trail < 0x40) column = -1;
  else if (trail <= 0x7E) column = trail - 0x40;
  else column = trail - 0x62;
  if (lead <= 0xA3) {
    if (column < 0) return 0xFFFE;
    return static_cast<uint16_t>(13094 + (lead - 0xA1) * 157 + column);
  }
  if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1)) {
    if (column < 0) return 0xFFFE;
    return static_cast<uint16_t>((lead - 0xA4) * 157 + column);
  }
  if (lead <= 0xC8) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
  if (column < 0) return 0xFFFE;
  return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + column);
}

bool Tqe_Chinese::GetGlyphBits(std::span<uint8_t> dest, int32_t lastOffset, uint8_t kind) {
  size_t size;
  bool small;
  switch (kind) {
    case 1: size = kSmallFullBytes, small = true; break;
    case 2: size = kSmallHalfBytes, small = true; break;
    case 3: size = kLargeFullBytes, small = false; break;
    case 4: size = kLargeHalfBytes, small = false; break;
    default: return false;
  }
  const bool traditional = !IsSimplifiedMode(false);
  std::span<const uint8_t> buf = small ? SmallFontBuffer(traditional) : LargeFontBuffer(traditional);
  int64_t first = int64_t{lastOffset} - static_cast<int64_t>(size - 1);
  if (first < 0 || int64_t{lastOffset} >= static_cast<int64_t>(buf.size()) || dest.size() < size) return false;
  std::memcpy(dest.data(), buf.data() + first, size);
  return true;
}
