#include "foundation/qe_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/qe_colortrans.h"
#include "foundation/qe_hover.h"

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTintTables();
    palette_.fill(0);
    palette_[1] = 0xFFFF;
    palette_[2] = 0x8410;
    palette_[3] = 0xF800;
    ex_.SetCapacity(700, 700);
    ClearHoverTarget();
  }
  void TearDown() override {
    ClearHoverTarget();
    HoverProbeX = HoverProbeY = 0;
  }
  // A w x h frame of index (1 + (x + y) mod 3), with index 0 at (0, 0).
  std::vector<uint8_t> Frame(int w, int h) {
    std::vector<uint8_t> f(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) f[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(1 + (x + y) % 3);
    f[0] = 0;
    return f;
  }
  uint16_t Px(int x, int y) const { return ex_.Pixels()[y * ex_.Width() + x]; }

  std::array<uint16_t, 256> palette_{};
  Tfyrmem8bit ex_;
};

TEST_F(FrameTest, ExpandResolvesTintCodes) {
  auto f = Frame(6, 4);
  ex_.Expand(0, 0, 0, 6, 4, f, palette_, 0);
  ASSERT_EQ(ex_.Width(), 6);
  EXPECT_EQ(Px(0, 0), 0);
  EXPECT_EQ(Px(1, 0), 0x8410);
  ex_.Expand(0, 0, 0, 6, 4, f, palette_, 7);
  EXPECT_EQ(Px(1, 0), TintTable(7)[0x8410]);
  struct Case {
    int tint, checker, table;
    bool board;
  };
  for (const Case c : {Case{17, 0, 7, true}, Case{10, 0, 0, true}, Case{20, 0, 0, true}, Case{31, 0, 21, true},
                       Case{25, 1, 25, true}, Case{9, 0, 9, false}}) {
    ex_.Expand(100, 50, c.checker, 6, 4, f, palette_, c.tint);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        uint16_t v = palette_[f[static_cast<size_t>(y * 6 + x)]];
        if (c.table) v = TintTable(c.table)[v];
        const bool keep = !c.board || (100 + 50 + y + x) % 2 == 1;
        EXPECT_EQ(Px(x, y), keep ? v : 0) << "tint " << c.tint << " at " << x << "," << y;
      }
  }
  // Moving one pixel swaps which pixels are see-through.
  ex_.Expand(101, 50, 1, 6, 4, f, palette_, 0);
  EXPECT_EQ(Px(1, 0), 0);
  EXPECT_NE(Px(2, 0), 0);
}

TEST_F(FrameTest, ExpandSmallDropsEveryFourthRowAndColumn) {
  std::vector<uint8_t> f(10 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) f[static_cast<size_t>(y * 10 + x)] = static_cast<uint8_t>(y * 10 + x);
  std::array<uint16_t, 256> pal{};
  for (int k = 0; k < 256; ++k) pal[static_cast<size_t>(k)] = static_cast<uint16_t>(1000 + k);
  ex_.ExpandSmall(0, 0, 0, 10, 8, f, pal, 0);
  ASSERT_EQ(ex_.Width(), 7);
  ASSERT_EQ(ex_.Height(), 6);
  const int cols[] = {1, 2, 3, 5, 6, 7, 9}, rows[] = {1, 2, 3, 5, 6, 7};
  for (int n = 0; n < 6; ++n)
    for (int m = 0; m < 7; ++m) EXPECT_EQ(Px(m, n), 1000 + rows[n] * 10 + cols[m]);
  ex_.ExpandSmall(0, 0, 0, 4, 4, f, pal, 0);
  EXPECT_EQ(ex_.Width(), 3);
  EXPECT_EQ(ex_.Height(), 3);
  ex_.ExpandSmall(0, 0, 0, 10, 1, f, pal, 0);
  EXPECT_EQ(ex_.Height(), 0);

  auto g = Frame(8, 8);
  ex_.ExpandSmall(0, 0, 0, 8, 8, g, palette_, 31);  // table 31 is all zero
  for (int n = 0; n < 6; ++n)
    for (int m = 0; m < 6; ++m) EXPECT_EQ(Px(m, n), 0);
  for (int tint : {10, 7}) {
    ex_.ExpandSmall(3, 0, tint == 10 ? 0 : 1, 8, 8, g, palette_, tint);  // checkerboard, no table
    for (int n = 0; n < 6; ++n)
      for (int m = 0; m < 6; ++m) {
        const int sy = n + n / 3 + 1, sx = m + m / 3 + 1;
        const uint16_t v = palette_[g[static_cast<size_t>(sy * 8 + sx)]];
        EXPECT_EQ(Px(m, n), (n + m + 3) % 2 ? v : 0) << tint;
      }
  }
}

// Every size (whole groups of four columns and every tail), with and without the checkerboard at both
// parities: pixel for pixel what dropping rows and columns 0, 4, 8, ... one by one gives.
TEST_F(FrameTest, ExpandSmallMatchesDroppingPixelByPixel) {
  std::array<uint16_t, 256> pal{};
  for (int k = 0; k < 256; ++k) pal[static_cast<size_t>(k)] = static_cast<uint16_t>(3 * k + 1);
  for (int w = 1; w <= 13; ++w)
    for (int h = 2; h <= 9; ++h) {
      std::vector<uint8_t> f(static_cast<size_t>(w * h));
      for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 7 + 3);
      for (const int checker : {0, 1})
        for (const int at : {4, -3}) {
          ex_.ExpandSmall(at, 2, checker, w, h, f, pal, 0);
          std::vector<uint16_t> want;
          int n = 0;
          for (int r = 0; r < h; ++r) {
            if (r % 4 == 0) continue;
            int m = 0;
            for (int k = 0; k < w; ++k) {
              if (k % 4 == 0) continue;
              const uint16_t v = pal[f[static_cast<size_t>(r * w + k)]];
              want.push_back(checker == 0 || ((n + m + at + 2) & 1) != 0 ? v : 0);
              ++m;
            }
            ++n;
          }
          ASSERT_EQ(ex_.Width() * ex_.Height(), static_cast<int>(want.size())) << w << "x" << h;
          EXPECT_TRUE(std::equal(want.begin(), want.end(), ex_.Pixels()))
              << w << "x" << h << " checker " << checker << " at " << at;
        }
    }
}

TEST_F(FrameTest, RefusedFramesDrawNothing) {
  auto f = Frame(6, 4);
  for (int tint : {-1}) {
    ex_.Expand(0, 0, 0, 6, 4, f, palette_, tint);
    EXPECT_EQ(ex_.Width(), 0);
  }
  ex_.ExpandSmall(0, 0, 0, 6, 4, f, palette_, 41);
  EXPECT_EQ(ex_.Width(), 0);
  ex_.Expand(0, 0, 2, 6, 4, f, palette_, 0);
  EXPECT_EQ(ex_.Width(), 0);
  ex_.Expand(0, 0, 0, 6, 5, f, palette_, 0);  // frame shorter than its size
  EXPECT_EQ(ex_.Width(), 0);
  std::vector<uint8_t> big(701 * 2);
  ex_.Expand(0, 0, 0, 701, 2, big, palette_, 0);
  EXPECT_EQ(ex_.Width(), 0);
  Tqe_PlainPic pic;
  pic.SetSize(10, 10);
  int owner = 0;
  HoverProbeX = HoverProbeY = 1;
  ex_.DrawTo(0, 0, &owner, true, pic);
  EXPECT_EQ(qe_HoverTarget, nullptr);
}

TEST_F(FrameTest, DrawToPicksAndCopyToBitmapHonoursTheKey) {
  auto f = Frame(6, 4);
  ex_.Expand(0, 0, 0, 6, 4, f, palette_, 0);
  Tqe_PlainPic pic;
  pic.SetSize(20, 20);
  int man = 0;
  HoverProbeX = 10;
  HoverProbeY = 10;  // frame (0, 0): index 0, transparent
  ex_.DrawTo(10, 10, &man, true, pic);
  EXPECT_EQ(qe_HoverTarget, nullptr);
  EXPECT_EQ(pic.PixelAt(11, 10), 0x8410);
  HoverProbeX = 11;
  ex_.DrawTo(10, 10, &man, true, pic);
  EXPECT_EQ(qe_HoverTarget, &man);

  plat::Surface bmp(4, 4);
  bmp.Fill(0x1234);
  ex_.CopyToBitmap(bmp.View(), true);
  EXPECT_EQ(bmp.GetPixel(0, 0), 0x1234);
  EXPECT_EQ(bmp.GetPixel(1, 0), 0x8410);
  ex_.CopyToBitmap(bmp.View(), false);
  EXPECT_EQ(bmp.GetPixel(0, 0), 0);
}

}  // namespace
