// Builds figure frame files (an int32 record count, a 256-colour palette, 12-byte frame records and the
// frames' LZSS streams) and gear palette files for tests, fuzz seeds, benchmarks and sample data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/temp_dir.h"

namespace testkit {

struct FigureFrame {
  int16_t offsetX = 0;
  int16_t offsetY = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> indices;  // width x height palette indices, rows top to bottom

  // A frame filled with one palette index.
  static FigureFrame Solid(uint16_t width, uint16_t height, uint8_t index, int16_t offsetX = 0,
                           int16_t offsetY = 0);
};

// How far above its point the tile map places the frames of a figure drawn at three-quarter size with its
// underlay: 59 for the NPCs and the escort carts (the underlay's 20 and the small frames' 39), 42 for the
// mounts (43, less the pixel by which their shadow set lies lower).
inline constexpr int kTileMapNpcPlacedFrom = 59, kTileMapMountPlacedFrom = 42;

// The vertical offset that stands a frame of the given height on its foot point where the tile map draws the
// figure at three-quarter size (the offset is scaled too) and places its frames from `placedFrom` pixels
// above the point: the frame's lowest row lies on the row just above the point.
constexpr int16_t TileMapFootOffsetY(int height, int placedFrom) {
  const int want = placedFrom - (height - (height + 3) / 4);  // the scaled offset
  int offset = want * 4 / 3 - 2;
  while (offset * 3 / 4 < want) ++offset;
  return static_cast<int16_t>(offset);
}

class FigureFileBuilder {
 public:
  FigureFileBuilder();
  // The palette (colour 0 is transparent); by default index i is colour i * 257 (index 0 colour 0).
  FigureFileBuilder& Palette(const std::array<uint16_t, 256>& palette);
  FigureFileBuilder& Colour(uint8_t index, uint16_t colour);
  // Appends one frame record; records are direction-major (n frames of direction 0, then direction 1, ...).
  FigureFileBuilder& Frame(const FigureFrame& frame);
  // Appends n frames to each of the 8 directions, frame k of direction d made by make(d, k).
  template <typename Make>
  FigureFileBuilder& Directions(int n, Make make) {
    for (int d = 0; d < 8; ++d)
      for (int k = 0; k < n; ++k) Frame(make(d, k));
    return *this;
  }
  // The entry's bytes.
  std::string Build() const;

 private:
  std::array<uint16_t, 256> palette_{};
  std::vector<FigureFrame> frames_;
};

// One gear palette record (3,079 bytes): name (length byte + 6 characters) and six palettes of 256 colours;
// palette v colour i is base + v * 256 + i unless given.
std::string GearPaletteRecord(std::string_view name, uint16_t base = 0x1000);
std::string GearPaletteRecord(std::string_view name, const std::array<std::array<uint16_t, 256>, 6>& colours);

// A data folder for the sprite store in a temporary folder: "role\\girl.pal" with the given records,
// "role\\boy01.pal" with the given records, an empty "role\\boy02.pal", an empty "dat\\item3.dat" and the
// "pic" folder. qe_ShareRoot points at it while the object lives (the old value comes back after).
class SpriteDataFolder {
 public:
  SpriteDataFolder(const std::string& girlPalette, const std::string& boyPalette);
  ~SpriteDataFolder();
  const TempDir& Dir() const { return dir_; }
  // Writes bytes under the folder ('/' separated relative name).
  void Write(std::string_view relative, std::string_view bytes) const { dir_.Write(relative, bytes); }

 private:
  TempDir dir_;
  std::string savedRoot_;
};

}  // namespace testkit
