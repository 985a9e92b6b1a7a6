// Checks that pictures stand in the menu archive at the sizes the windows cut them, and reads their pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "platform/bytes.h"

namespace sampletest {

// A picture name and its size; a width of 0 only asks that the picture is there.
struct PictureSize {
  const char* name;
  int width, height;
};

// Every picture must be in "pic\menu.mrg" of the current data root, at its size.
inline void ExpectMenuPictures(std::initializer_list<PictureSize> pictures) {
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  for (const PictureSize& c : pictures) {
    const int32_t index = menu.IndexOf(c.name);
    if (index < 0) {
      ADD_FAILURE() << c.name << " is not in the menu archive";
      continue;
    }
    if (c.width == 0) continue;
    const auto bytes = menu.ReadAllBytes(index);
    plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
    EXPECT_EQ(in.I32(), c.width) << c.name;
    EXPECT_EQ(in.I32(), c.height) << c.name;
  }
}

// A plain picture entry of "pic\menu.mrg": width, height, byte count, then the pixels (empty when absent).
struct MenuPicture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline MenuPicture ReadMenuPicture(Tqe_MrgFile& menu, const std::string& name) {
  MenuPicture p;
  const int32_t index = menu.IndexOf(name);
  if (index < 0) return p;
  const auto bytes = menu.ReadAllBytes(index);
  plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
  p.width = in.I32();
  p.height = in.I32();
  in.I32();
  for (int i = 0; i < p.width * p.height && !in.Failed(); ++i) p.pixels.push_back(in.U16());
  return p;
}

}  // namespace sampletest
