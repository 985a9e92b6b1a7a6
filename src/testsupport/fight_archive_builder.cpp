#include "testsupport/fight_archive_builder.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "testsupport/table_writer.h"

namespace testkit {

const std::vector<FightElementLayout>& FightElementLayouts() {
  static const std::vector<FightElementLayout> layouts = {
      // The mark cells (96 x 33, columns 0..9), the badges and emblems "Beast1" (36 x 36, columns 0..7), the grid outline row at y 49 and the bar strips at x 799; the
      // leave bar's highlight (226 x 22) and the gains box (188 x 108) in their drawn sizes.
      {"Chip2", 960, 82, 96},
      {"Table2", 64, 64, 64},   {"bone", 64, 64, 64},      {"Obj0", 600, 850, 150},  {"092", 150, 1200, 150},
      {"048", 150, 1200, 150},  {"110", 160, 1280, 160},   {"TalkWin2", 64, 64, 64}, {"T010", 366, 353, 366},
      {"arrow1", 64, 64, 64},   {"aBone", 64, 64, 64},     {"B10200", 64, 64, 64},   {"B11200", 64, 64, 64},
      {"Table4", 64, 64, 64},   {"217", 200, 1600, 200},   {"Chip2g", 96, 33, 96},   {"Table5a", 226, 22, 226},
      {"Table6a", 188, 108, 188},  {"Tiger", 64, 64, 64},     {"Bk916", 64, 64, 64},    {"Beast1", 288, 36, 36},
      {"Bar1", 52, 19, 52},     {"Break3", 432, 57, 108},  {"Table7", 64, 64, 64},   {"003", 150, 1350, 150},
      {"Table8", 64, 64, 64},   {"Table9", 64, 64, 64},    {"LifeBtn1", 64, 64, 64}, {"Life05", 64, 64, 64},
      {"Life06", 64, 64, 64},   {"Life07", 64, 64, 64},    {"Table10", 64, 64, 64},  {"KBut28", 64, 64, 64},
      {"cwugon29", 64, 64, 64}, {"Status9", 64, 64, 64},   {"t00920", 384, 48, 96},  {"t00921", 760, 97, 190},
      {"t00922", 64, 64, 64},   {"t00923", 760, 96, 190},  {"nBArt1", 576, 33, 96},  {"nBArt2", 576, 33, 96},
      {"nBArt3", 576, 33, 96},  {"nBArt4", 576, 33, 96},   {"nBArt5", 576, 33, 96},  {"nBArt6", 576, 33, 96},
      {"Twelve1", 64, 64, 64},  {"Twelve2", 64, 64, 64},   {"Twelve21", 64, 64, 64}, {"Twelve22", 64, 64, 64},
      {"Twelve23", 64, 64, 64}, {"Twelve24", 64, 64, 64},  {"Twelve25", 64, 64, 64}, {"Table30s", 64, 64, 64},
      {"Twelve13", 64, 64, 64}, {"Twelve14", 64, 64, 64},  {"Twelve15", 64, 64, 64}, {"Twelve16", 64, 64, 64},
      {"Twelve17", 64, 64, 64}, {"Twelve18", 64, 64, 64},  {"Twelve19", 64, 64, 64}, {"Twelve20", 64, 64, 64},
      {"Twelve12", 64, 64, 64}, {"m9_004", 64, 64, 64},
      // Sea monsters and their effects: one frame each.
      {"Dinosaur", 656, 946, 656}, {"Taco", 269, 384, 269}, {"Taco1", 288, 426, 288}, {"Taco2", 505, 709, 505},
      {"Taco3", 639, 625, 639},    {"Lizard", 1570, 895, 1570}, {"Wood", 980, 730, 980}, {"Smoke", 568, 516, 568},
      {"Fire", 280, 210, 280}};
  return layouts;
}

uint16_t FightElementColour(int element, int column) {
  const uint32_t v = 0x2104u + static_cast<uint32_t>(element) * 0x0923u + static_cast<uint32_t>(column) * 0x1841u;
  const uint16_t c = static_cast<uint16_t>(v & 0xFFFF);
  return c == 0 ? 0x0841 : c;
}

std::string FightElementEntry(int element) {
  const FightElementLayout& l = FightElementLayouts()[static_cast<size_t>(element)];
  const int columns = (l.width + l.cellWidth - 1) / l.cellWidth;
  std::vector<uint16_t> palette(static_cast<size_t>(columns) + 1, 0);
  for (int c = 0; c < columns; ++c) palette[static_cast<size_t>(c) + 1] = FightElementColour(element, c);
  std::vector<uint8_t> indices(static_cast<size_t>(l.width) * l.height);
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) indices[static_cast<size_t>(y) * l.width + x] = static_cast<uint8_t>(x / l.cellWidth + 1);
  return Mem8bitEntryBytes(l.width, l.height, palette, indices);
}

namespace {

// How a point of a 96 x 33 mark cell lies to the grid cell's diamond (half-width 48, half-height 16): 0 outside,
// 1 on its rim (about two pixels deep), 2 within the rim.
int DiamondPart(int x, int y) {
  const int v = 16 * std::abs(x - 48) + 48 * std::abs(y - 16);
  return v >= 768 ? 0 : v >= 768 - 96 ? 1 : 2;
}

}  // namespace

std::string CellShapedMarkEntry(int element) {
  const FightElementLayout& l = FightElementLayouts()[static_cast<size_t>(element)];
  const std::string_view name = l.name;
  if (name != "Chip2" && name != "Chip2g") return FightElementEntry(element);
  const int columns = (l.width + l.cellWidth - 1) / l.cellWidth;
  std::vector<uint16_t> palette(static_cast<size_t>(columns) + 1, 0);
  for (int c = 0; c < columns; ++c) palette[static_cast<size_t>(c) + 1] = FightElementColour(element, c);
  std::vector<uint8_t> indices(static_cast<size_t>(l.width) * static_cast<size_t>(l.height));
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      const int c = x / l.cellWidth, dx = x % l.cellWidth;
      bool ink = true;  // the bars' strips (column 8) stay whole
      if (name == "Chip2g") {
        ink = DiamondPart(dx, y) != 0;
      } else if (y < 38 && c != 8) {
        // The marks under the figures fill their cell; the pointed cell's frame, drawn over the figures, is a rim.
        ink = c == 5 ? DiamondPart(dx, y) == 1 : DiamondPart(dx, y) != 0;
      } else if (y >= 49 && c >= 4 && c <= 7) {
        ink = DiamondPart(dx, y - 49) == 1;  // the grid and the move confirmation: rims
      }
      indices[static_cast<size_t>(y) * static_cast<size_t>(l.width) + static_cast<size_t>(x)] =
          ink ? static_cast<uint8_t>(c + 1) : 0;
    }
  return Mem8bitEntryBytes(l.width, l.height, palette, indices);
}

void AddFightElements(MrgBuilder& archive, bool seaMonsters) {
  const auto& layouts = FightElementLayouts();
  const size_t first = seaMonsters ? kFightScreenElements : 0;
  const size_t last = seaMonsters ? layouts.size() : kFightScreenElements;
  for (size_t e = first; e < last; ++e) archive.Add(layouts[e].name, CellShapedMarkEntry(static_cast<int>(e)));
}

std::string FlatPalettedEntry(int width, int height, uint16_t colour) {
  const std::vector<uint16_t> palette = {0, colour};
  const std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 1);
  return Mem8bitEntryBytes(width, height, palette, indices);
}

namespace {

// 3 x 5 glyphs of "+", "-" and the digits 0..9, bit 2 the left column.
constexpr std::array<std::array<uint8_t, 5>, 12> kDigitGlyphs = {{{0, 2, 7, 2, 0},
                                                                 {0, 0, 7, 0, 0},
                                                                 {7, 5, 5, 5, 7},
                                                                 {2, 6, 2, 2, 7},
                                                                 {7, 1, 7, 4, 7},
                                                                 {7, 1, 7, 1, 7},
                                                                 {5, 5, 7, 1, 1},
                                                                 {7, 4, 7, 1, 7},
                                                                 {7, 4, 7, 5, 7},
                                                                 {7, 1, 1, 1, 1},
                                                                 {7, 5, 7, 5, 7},
                                                                 {7, 5, 7, 1, 7}}};

// 4 x 5 glyphs of "M", "i", "s", "s", bit 3 the left column.
constexpr std::array<std::array<uint8_t, 5>, 4> kMissGlyphs = {{{9, 15, 9, 9, 9},
                                                               {4, 0, 4, 4, 4},
                                                               {7, 8, 6, 1, 14},
                                                               {7, 8, 6, 1, 14}}};

}  // namespace

bool NumberStripInk(int cell, int x, int y) {
  if (cell < 0 || cell >= static_cast<int>(kDigitGlyphs.size()) || x < 4 || x >= 10 || y < 2 || y >= 12) return false;
  const int gx = (x - 4) / 2, gy = (y - 2) / 2;
  return (kDigitGlyphs[static_cast<size_t>(cell)][static_cast<size_t>(gy)] >> (2 - gx)) & 1;
}

std::string NumberStripEntry(uint16_t colour) {
  const int w = 15, h = 15 * 12;
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (int cell = 0; cell < static_cast<int>(kDigitGlyphs.size()); ++cell)
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < w; ++x)
        if (NumberStripInk(cell, x, y)) indices[static_cast<size_t>(cell * 15 + y) * w + static_cast<size_t>(x)] = 1;
  const std::vector<uint16_t> palette = {0, colour};
  return Mem8bitEntryBytes(w, h, palette, indices);
}

bool MissPictureInk(int x, int y) {
  if (x < 2 || y < 2 || y >= 12) return false;
  const int g = (x - 2) / 10, gx = (x - 2) % 10 / 2, gy = (y - 2) / 2;
  if (g >= 4 || gx >= 4) return false;
  return (kMissGlyphs[static_cast<size_t>(g)][static_cast<size_t>(gy)] >> (3 - gx)) & 1;
}

std::string MissPictureEntry(uint16_t colour) {
  std::vector<uint8_t> indices(static_cast<size_t>(kMissPictureWidth) * kMissPictureHeight, 0);
  for (int y = 0; y < kMissPictureHeight; ++y)
    for (int x = 0; x < kMissPictureWidth; ++x)
      indices[static_cast<size_t>(y) * kMissPictureWidth + x] = MissPictureInk(x, y) ? 1 : 0;
  const std::vector<uint16_t> palette = {0, colour};
  return Mem8bitEntryBytes(kMissPictureWidth, kMissPictureHeight, palette, indices);
}

}  // namespace testkit
