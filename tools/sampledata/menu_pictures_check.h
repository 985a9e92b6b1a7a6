// Checks that pictures stand in the menu archive at the sizes the windows cut them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>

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

}  // namespace sampletest
