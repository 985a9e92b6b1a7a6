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

// A figure-like frame: transparent rows and columns around an opaque blob with holes, so that the kept
// copy is cut smaller than the frame.
std::vector<uint8_t> Figure(int w, int h, int seed) {
  std::vector<uint8_t> f(static_cast<size_t>(w * h), 0);
  for (int y = 3; y < h - 2; ++y)
    for (int x = 2 + (y % 3); x < w - 4; ++x)
      if ((x * 7 + y * 5 + seed) % 11 != 0) f[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(1 + (x + y + seed) % 3);
  return f;
}

// Every draw through the kept frames, the first (expanded) and the later ones (from the copy), puts the
// same pixels where the frame is expanded and drawn whole, and makes the same hover target: full and small
// size, tint tables, the checkerboard forced or asked at both parities, frames cut by every edge, the
// probe on an opaque pixel, on a hole, on the cut-off margin and off the frame.
TEST_F(FrameTest, KeptFramesDrawWhatTheWholeFrameDraws) {
  Tfyrmem8bit kept;
  kept.SetCapacity(700, 700);
  kept.SetKeptRoom(1 << 20);
  const int w = 23, h = 19;
  const auto f = Figure(w, h, 4);
  Tqe_PlainPic want(60, 50), got(60, 50);
  int man = 0;
  int n = 0;
  uint32_t hint = 0;  // one note for every form of the frame: mostly pointing at another copy
  for (const bool small : {false, true})
    for (const int tint : {0, 7, 17, 25, 31, 10})
      for (const int checker : {0, 1})
        for (const auto& at : {std::pair{20, 15}, std::pair{21, 15}, std::pair{-9, -7}, std::pair{45, 38},
                               std::pair{-20, 10}, std::pair{50, -15}})
          for (const auto& probe : {std::pair{0, 0}, std::pair{1, 0}, std::pair{5, 5}, std::pair{6, 5},
                                    std::pair{10, 12}, std::pair{30, 30}})
            for (int again = 0; again < 2; ++again) {
              for (Tqe_PlainPic* p : {&want, &got})
                for (int y = 0; y < 50; ++y)
                  for (int x = 0; x < 60; ++x) p->Pixels()[y * 60 + x] = static_cast<uint16_t>(0x0841 * (x + y));
              HoverProbeX = at.first + probe.first;
              HoverProbeY = at.second + probe.second;
              ClearHoverTarget();
              if (small) ex_.ExpandSmall(at.first, at.second, checker, w, h, f, palette_, tint);
              else ex_.Expand(at.first, at.second, checker, w, h, f, palette_, tint);
              ex_.DrawTo(at.first, at.second, &man, true, want);
              const void* wantHover = qe_HoverTarget;
              ClearHoverTarget();
              kept.ExpandAndDraw(77, small, at.first, at.second, checker, w, h, f, palette_, tint, &man, got,
                                 &hint);
              ASSERT_EQ(qe_HoverTarget, wantHover) << "small " << small << " tint " << tint << " checker " << checker
                                                   << " at " << at.first << "," << at.second << " probe "
                                                   << probe.first << "," << probe.second;
              ASSERT_TRUE(std::equal(want.Pixels(), want.Pixels() + 60 * 50, got.Pixels()))
                  << "small " << small << " tint " << tint << " checker " << checker << " at " << at.first << ","
                  << at.second << " drawn " << again;
              ++n;
            }
  EXPECT_GT(kept.KeptBytes(), 0u);
  EXPECT_EQ(n, 2 * 6 * 2 * 6 * 6 * 2);
}

// One id with another palette, or another id, is another frame; the room holds, the longest undrawn frame
// goes first, and a frame let go is expanded again.
TEST_F(FrameTest, KeptFramesAreToldApartAndBounded) {
  Tfyrmem8bit kept;
  kept.SetCapacity(700, 700);
  const auto f = Figure(40, 40, 1), g = Figure(40, 40, 2);
  std::array<uint16_t, 256> other = palette_;
  other[1] = 0x07E0;
  uint32_t hint = 0;  // one note for both frames: it points at copies that are of the other or let go
  const auto draw = [&](uint64_t id, const std::vector<uint8_t>& frame, const std::array<uint16_t, 256>& pal) {
    Tqe_PlainPic pic(50, 50);
    kept.ExpandAndDraw(id, false, 0, 0, 0, 40, 40, frame, pal, 0, nullptr, pic, &hint);
    ex_.Expand(0, 0, 0, 40, 40, frame, pal, 0);
    Tqe_PlainPic want(50, 50);
    ex_.DrawTo(0, 0, nullptr, true, want);
    return std::equal(want.Pixels(), want.Pixels() + 2500, pic.Pixels());
  };
  kept.SetKeptRoom(3 * 40 * 40 * 2);  // the frames come to fewer pixels, so two fit and a third does not
  EXPECT_TRUE(draw(1, f, palette_));
  EXPECT_TRUE(draw(1, f, other));
  const size_t two = kept.KeptBytes();
  EXPECT_TRUE(draw(1, f, palette_));
  EXPECT_EQ(kept.KeptBytes(), two);  // drawn from its copy
  EXPECT_TRUE(draw(2, g, palette_));
  EXPECT_LE(kept.KeptBytes(), size_t{3 * 40 * 40 * 2});
  EXPECT_TRUE(draw(1, f, other));  // let go (undrawn longest) and expanded again
  EXPECT_TRUE(draw(1, f, palette_));
  EXPECT_TRUE(draw(2, g, palette_));
  kept.SetKeptRoom(0);
  EXPECT_EQ(kept.KeptBytes(), 0u);
  EXPECT_TRUE(draw(2, g, other));  // no room: expanded and drawn whole
  EXPECT_EQ(kept.KeptBytes(), 0u);
}

}  // namespace
