// Builds font files in the program's format for tests and tools: every glyph blank until set. The files
// have their full sizes (the format has fixed offsets) and are scrambled with kFontScramble.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace testkit {

class FontBuilder {
 public:
  FontBuilder();

  // Rows top down; bit 0x80 (0x8000, 0x800000) is the leftmost pixel. Missing rows stay blank.
  FontBuilder& SmallHalf(uint8_t code, std::initializer_list<uint8_t> rows);     // 8 x 15
  FontBuilder& SmallFull(int index, std::initializer_list<uint16_t> rows);       // 16 x 15
  FontBuilder& LargeHalf(uint8_t code, std::initializer_list<uint16_t> rows);    // 16 x 24
  FontBuilder& LargeFull(int index, std::initializer_list<uint32_t> rows);       // 24 x 24
  // Sets one pixel of a glyph; kind: 0 small half, 1 small full, 2 large half, 3 large full.
  FontBuilder& Pixel(int kind, int codeOrIndex, int x, int y);
  // Every glyph of every kind gets a solid left column (one ink pixel in each row's leftmost column),
  // so that any drawn glyph shows ink at its x.
  FontBuilder& MarkAllLeftColumns();
  // Every glyph of every kind gets a fixed pseudo-random pattern (about 40 % ink), like real glyphs.
  FontBuilder& FillPattern(uint32_t seed = 1);

  // The unscrambled buffers (as they are held in memory after loading).
  const std::vector<uint8_t>& Small() const { return small_; }
  const std::vector<uint8_t>& Large() const { return large_; }
  // The scrambled file contents.
  std::string SmallFile() const;
  std::string LargeFile() const;
  // Writes "font/qomzi1.<ext>" and "font/qomzi2.<ext>" under root (ext "twn" when traditional, else "jpc").
  bool WriteTo(const std::filesystem::path& root, bool traditional) const;
  // Puts the buffers in memory as the loaded set (no files).
  void Install(bool traditional) const;

 private:
  std::vector<uint8_t> small_;
  std::vector<uint8_t> large_;
};

}  // namespace testkit
