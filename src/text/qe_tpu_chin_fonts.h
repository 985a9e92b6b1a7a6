// The program's bitmap fonts: two sizes on file (small 8x15 / 16x15, large 16x24 / 24x24) in two glyph sets
// (traditional shapes ".twn", simplified shapes ".jpc"), both ordered by Big5 code, and a medium size
// (10x19 / 20x19) derived from the small font. One set is in memory at a time.
//
// Small file: 256 half-width glyphs of 15 bytes, then 13,910 full-width glyphs of 30 bytes. Large file: 256
// half-width glyphs of 48 bytes, then 13,867 full-width glyphs of 72 bytes. One bit a pixel, rows top down,
// each row whole bytes, the most significant bit leftmost. Every byte of the files is stored combined by
// exclusive or with kFontScramble.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// The font files' scramble byte: a format constant of ours (obfuscation, not security), shared with the
// font maker (tools/fontmaker) and the test kit's font builder.
constexpr uint8_t kFontScramble = 0xA7;

constexpr size_t kSmallFontBytes = 421140;
constexpr size_t kLargeFontBytes = 1010712;
constexpr size_t kSmallHalfBytes = 15, kSmallFullBytes = 30, kLargeHalfBytes = 48, kLargeFullBytes = 72;
constexpr size_t kSmallFullBase = 3840;   // 256 x 15
constexpr size_t kLargeFullBase = 12288;  // 256 x 48
constexpr int32_t kSmallFullGlyphs = 13910;
constexpr int32_t kLargeFullGlyphs = 13867;

// Medium glyphs: small-font row or column taken for each medium row or column.
extern const uint8_t kMediumRowMap[19];
extern const uint8_t kMediumHalfColumnMap[10];
extern const uint8_t kMediumFullColumnMap[20];

// A font file that is missing, cannot be read or is too short.
class EFontError : public std::runtime_error {
 public:
  explicit EFontError(const std::string& what, bool missing = false) : std::runtime_error(what), Missing(missing) {}
  bool Missing;  // the file is not there at all
};

// The glyph set in use: 1 traditional, any other value simplified.
extern uint16_t FontCharset;

// The file names of a set ("qomzi1.twn" ...) under "font\" of the data root.
std::string SmallFontName(uint16_t charset);
std::string LargeFontName(uint16_t charset);

// Loads the small and large fonts of the set FontCharset names. A file that is missing or unreadable, or
// (except the small simplified file, whose missing tail stays blank) shorter than its size, raises
// EFontError; the glyphs in memory then stay as they were.
void LoadChineseFonts();
// Loads the fonts of a set without touching FontCharset (the same failure rule).
void LoadChineseFontsFor(uint16_t charset);
// Frees the buffers of the set FontCharset names.
void FreeChineseFonts();
// Counts the changes of the glyph buffers (loads, frees, installs): what was drawn from them before another
// count may differ from what they draw now.
uint32_t ChineseFontsVersion();

// The unscrambled font buffers of a set (traditional or simplified); empty when that set is not loaded.
std::span<const uint8_t> SmallFontBuffer(bool traditional);
std::span<const uint8_t> LargeFontBuffer(bool traditional);
// The buffers of the set FontCharset names.
inline std::span<const uint8_t> CurrentSmallFont() { return SmallFontBuffer(FontCharset == 1); }
inline std::span<const uint8_t> CurrentLargeFont() { return LargeFontBuffer(FontCharset == 1); }

// Puts font buffers in place directly (tests and tools): unscrambled bytes of full size.
void InstallChineseFonts(bool traditional, std::span<const uint8_t> small, std::span<const uint8_t> large);
