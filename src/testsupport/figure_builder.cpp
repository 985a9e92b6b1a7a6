#include "testsupport/figure_builder.h"

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "testsupport/lzss_encoder.h"

namespace testkit {

FigureFrame FigureFrame::Solid(uint16_t width, uint16_t height, uint8_t index, int16_t offsetX, int16_t offsetY) {
  FigureFrame f;
  f.offsetX = offsetX;
  f.offsetY = offsetY;
  f.width = width;
  f.height = height;
  f.indices.assign(static_cast<size_t>(width) * height, index);
  return f;
}

FigureFileBuilder::FigureFileBuilder() {
  for (int i = 0; i < 256; ++i) palette_[i] = static_cast<uint16_t>(i * 257);
}

FigureFileBuilder& FigureFileBuilder::Palette(const std::array<uint16_t, 256>& palette) {
  palette_ = palette;
  return *this;
}

FigureFileBuilder& FigureFileBuilder::Colour(uint8_t index, uint16_t colour) {
  palette_[index] = colour;
  return *this;
}

FigureFileBuilder& FigureFileBuilder::Frame(const FigureFrame& frame) {
  frames_.push_back(frame);
  return *this;
}

std::string FigureFileBuilder::Build() const {
  plat::ByteWriter head;
  head.I32(static_cast<int32_t>(frames_.size()));
  for (uint16_t c : palette_) head.U16(c);
  std::string packed;
  std::vector<int32_t> ends;
  for (const FigureFrame& f : frames_) {
    std::vector<uint8_t> p = LzssEncode(std::span<const uint8_t>(f.indices), false);
    packed.append(p.begin(), p.end());
    ends.push_back(static_cast<int32_t>(packed.size()));
  }
  for (size_t i = 0; i < frames_.size(); ++i) {
    const FigureFrame& f = frames_[i];
    head.I16(f.offsetX).I16(f.offsetY).U16(f.width).U16(f.height).I32(ends[i]);
  }
  return head.Take() + packed;
}

std::string GearPaletteRecord(std::string_view name, uint16_t base) {
  std::array<std::array<uint16_t, 256>, 6> colours{};
  for (int v = 0; v < 6; ++v)
    for (int i = 0; i < 256; ++i) colours[v][i] = static_cast<uint16_t>(base + v * 256 + i);
  return GearPaletteRecord(name, colours);
}

std::string GearPaletteRecord(std::string_view name, const std::array<std::array<uint16_t, 256>, 6>& colours) {
  plat::ByteWriter w;
  w.ShortString(name, 6);
  for (const auto& p : colours)
    for (uint16_t c : p) w.U16(c);
  return w.Take();
}

SpriteDataFolder::SpriteDataFolder(const std::string& girlPalette, const std::string& boyPalette)
    : savedRoot_(qe_ShareRoot) {
  qe_ShareRoot = dir_.Path().string() + "/";
  dir_.Write("role/girl.pal", girlPalette);
  dir_.Write("role/boy01.pal", boyPalette);
  dir_.Write("role/boy02.pal", "");
  dir_.Write("dat/item3.dat", "");
  dir_.Write("pic/.keep", "");
}

SpriteDataFolder::~SpriteDataFolder() { qe_ShareRoot = savedRoot_; }

}  // namespace testkit
