#include "foundation/qe_colortrans.h"

#include <gtest/gtest.h>

namespace {

TEST(TintTables, KnownColoursMapAsTheFormulasGive) {
  FillTintTables();
  struct Row {
    uint16_t colour;
    int table;
    uint16_t expected;
  };
  const Row rows[] = {
      {0xFFFF, 1, 0xF800},  {0xFFFF, 2, 0x07E0},  {0xFFFF, 3, 0x055F},  {0xFFFF, 4, 0xFFE0},
      {0xFFFF, 5, 0xF81F},  {0xFFFF, 6, 0x07FF},  {0xFFFF, 7, 0xFFFF},  {0xFFFF, 8, 0xFD55},
      {0xFFFF, 9, 0xFD40},  {0xFFFF, 21, 0xFB7A}, {0xFFFF, 22, 0xFFF4}, {0xFFFF, 23, 0x0554},
      {0xFFFF, 24, 0xFB60}, {0xFFFF, 25, 0x054D}, {0xFFFF, 26, 0xA800}, {0xFFFF, 27, 0x0540},
      {0xFFFF, 28, 0x07FF}, {0xF800, 7, 0x52AA},  {0x07E0, 7, 0x52AA},  {0x001F, 7, 0x52AA},
      {0xF800, 21, 0x6128}, {0x001F, 9, 0x51C0},  {0x8410, 7, 0x8430},  {0x8410, 21, 0xA1CD},
      {0x8410, 8, 0x82CB},  {0x0821, 1, 0x0800},  {0x0821, 7, 0x0821},  {0x0821, 21, 0x0800},
  };
  for (const Row& r : rows) EXPECT_EQ(TintTable(r.table)[r.colour], r.expected) << r.colour << " via " << r.table;
  for (int t = 1; t <= 40; ++t) {
    EXPECT_EQ(TintTable(t)[0], 0) << t;
    const bool filled = (t <= 9) || (t >= 21 && t <= 28);
    if (!filled) {
      EXPECT_EQ(TintTable(t)[0xFFFF], 0) << t;
      EXPECT_EQ(TintTable(t)[0x8410], 0) << t;
    }
  }
  EXPECT_EQ(TintTable(0), nullptr);
  EXPECT_EQ(TintTable(41), nullptr);
}

}  // namespace
