#include "platform/surface.h"
#include "platform/blit_inside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A keyed draw that starts left of and above the destination writes exactly the visible pixels.
TEST(Surface, FillsMatchAPixelByPixelFill) {
  // Colours with equal and unequal bytes; rectangles at every alignment and of widths around the store sizes.
  for (uint16_t color : {uint16_t{0x0000}, uint16_t{0xFFFF}, uint16_t{0x4242}, uint16_t{0xF81F}, uint16_t{0x1234}}) {
    plat::Surface s(37, 5);
    s.Fill(color);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x) ASSERT_EQ(s.GetPixel(x, y), color) << x << "," << y;
    for (int left = 0; left < 9; ++left) {
      for (int width = 0; width <= 27; ++width) {
        s.Fill(0x0101);
        s.FillRect(plat::Rect{left, 1, left + width, 3}, color);
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 37; ++x) {
            bool inside = y >= 1 && y < 3 && x >= left && x < left + width;
            ASSERT_EQ(s.GetPixel(x, y), inside ? color : 0x0101)
                << "colour " << color << " left " << left << " width " << width << " at " << x << "," << y;
          }
      }
    }
  }
}

TEST(Surface, KeyedDrawClipsAtNegativeCoordinates) {
  plat::Surface src(4, 4);
  src.SetColorKey(0x0001);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, (x + y) % 2 ? 0x0001 : static_cast<uint16_t>(0x100 + y * 4 + x));
  plat::Surface dst(3, 3);
  dst.Fill(0xAAAA);
  src.DrawTo(dst.View(), -2, -1, true);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      int sx = x + 2, sy = y + 1;
      uint16_t want = 0xAAAA;
      if (sx < 4 && sy < 4 && (sx + sy) % 2 == 0) want = static_cast<uint16_t>(0x100 + sy * 4 + sx);
      EXPECT_EQ(dst.GetPixel(x, y), want) << x << "," << y;
    }
}

// Random rectangles against a scalar reference: nothing outside the clip of the destination changes.
TEST(Surface, BlitMatchesReferenceAndRespectsClip) {
  std::mt19937 rng(7);
  plat::Surface src(37, 23);
  for (int i = 0; i < 37 * 23; ++i) src.Pixels()[i] = static_cast<uint16_t>(rng());
  src.SetColorKey(src.Pixels()[5]);
  for (int round = 0; round < 200; ++round) {
    plat::Surface dst(41, 29);
    dst.Fill(0x1234);
    plat::Rect clip = plat::MakeRect(rng() % 10, rng() % 10, 5 + rng() % 30, 5 + rng() % 20);
    dst.SetClip(clip);
    clip = dst.Clip();
    plat::Rect sr = plat::MakeRect(static_cast<int>(rng() % 45) - 4, static_cast<int>(rng() % 30) - 4,
                                   static_cast<int>(rng() % 40), static_cast<int>(rng() % 30));
    int x = static_cast<int>(rng() % 60) - 20, y = static_cast<int>(rng() % 40) - 15;
    bool keyed = rng() % 2;
    src.DrawTo(dst.View(), x, y, sr, keyed);
    for (int dy = 0; dy < 29; ++dy)
      for (int dx = 0; dx < 41; ++dx) {
        int sx = sr.left + dx - x, sy = sr.top + dy - y;
        uint16_t want = 0x1234;
        bool inSrc = sx >= sr.left && sx < sr.right && sy >= sr.top && sy < sr.bottom && sx >= 0 && sy >= 0 &&
                     sx < 37 && sy < 23;
        if (inSrc && clip.Contains(dx, dy)) {
          uint16_t c = src.GetPixel(sx, sy);
          if (!keyed || c != src.ColorKey()) want = c;
        }
        ASSERT_EQ(dst.GetPixel(dx, dy), want) << "round " << round << " at " << dx << "," << dy;
      }
  }
}

// Keyed and plain rows of every width up to 70 with many key pixels, drawn by Blit and by BlitInside, and
// draws of a surface onto itself shifted a few pixels (the rows overlap), against the pixel-by-pixel copy
// (left to right when keyed, from the pixels as they were when plain).
TEST(Surface, RowsMatchThePixelCopyAtEveryWidthAndWhenOverlapping) {
  std::mt19937 rng(9);
  const uint16_t key = 0x0841;
  auto fillRandom = [&](plat::Surface& s) {
    for (int i = 0; i < s.Width() * s.Height(); ++i) s.Pixels()[i] = rng() % 3 == 0 ? key : static_cast<uint16_t>(rng());
  };
  for (bool keyed : {true, false})
    for (bool inside : {false, true})
      for (int w = 0; w <= 70; ++w) {
        plat::Surface src(74, 3), dst(77, 3);
        fillRandom(src);
        fillRandom(dst);
        plat::Surface want(77, 3);
        std::copy(dst.Pixels(), dst.Pixels() + 77 * 3, want.Pixels());
        const int sx = w % 4, dx = w % 7;
        for (int y = 0; y < 3; ++y)
          for (int i = 0; i < w; ++i)
            if (!keyed || src.GetPixel(sx + i, y) != key) want.SetPixel(dx + i, y, src.GetPixel(sx + i, y));
        if (inside) {
          ASSERT_EQ(plat::InsideClip(dst.View(), dx, 0, w, 3), w > 0);
          if (w > 0) plat::BlitInside(dst.View(), dx, 0, src.View(), sx, 0, w, 3, keyed, key);
        } else {
          plat::Blit(dst.View(), dx, 0, src.View(), plat::MakeRect(sx, 0, w, 3), keyed, key);
        }
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 77; ++x)
            ASSERT_EQ(dst.GetPixel(x, y), want.GetPixel(x, y)) << "keyed " << keyed << " inside " << inside << " width " << w << " at " << x;
      }
  for (bool keyed : {true, false})
    for (int shift : {-3, -1, 1, 2, 5})
      for (int w : {1, 2, 3, 6, 12, 30}) {
        plat::Surface s(40, 2);
        fillRandom(s);
        const std::vector<uint16_t> was(s.Pixels(), s.Pixels() + 40);
        std::vector<uint16_t> row = was;
        for (int i = 0; i < w; ++i) {  // the draw of columns 5..5 + w - 1 of row 0 to column 5 + shift
          const uint16_t c = keyed ? row[static_cast<size_t>(5 + i)] : was[static_cast<size_t>(5 + i)];
          if (!keyed || c != key) row[static_cast<size_t>(5 + shift + i)] = c;
        }
        plat::Blit(s.View(), 5 + shift, 0, s.View(), plat::MakeRect(5, 0, w, 1), keyed, key);
        for (int x = 0; x < 40; ++x)
          ASSERT_EQ(s.GetPixel(x, 0), row[static_cast<size_t>(x)]) << "keyed " << keyed << " shift " << shift << " width " << w << " at " << x;
      }
}

// A block is inside a view's clip only when all of it is.
TEST(Surface, InsideClipIsTheWholeBlockInsideTheClip) {
  plat::Surface s(20, 10);
  s.SetClip(plat::Rect{2, 1, 18, 9});
  struct Case { int x, y, w, h; bool inside; };
  for (const Case& c : {Case{2, 1, 16, 8, true}, Case{1, 1, 4, 4, false}, Case{15, 5, 3, 4, true},
                        Case{15, 5, 4, 4, false}, Case{5, 6, 2, 4, false}, Case{5, 0, 2, 2, false},
                        Case{5, 5, 0, 2, false}, Case{5, 5, 2, 0, false}})
    EXPECT_EQ(plat::InsideClip(s.View(), c.x, c.y, c.w, c.h), c.inside) << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

TEST(Surface, StretchDoublesAndStaysInsideClip) {
  plat::Surface src(2, 1);
  src.SetPixel(0, 0, 1);
  src.SetPixel(1, 0, 2);
  plat::Surface dst(4, 2);
  dst.SetClip(plat::Rect{0, 0, 3, 2});
  src.StretchTo(dst.View(), plat::Rect{0, 0, 4, 2}, plat::Rect{0, 0, 2, 1}, false);
  EXPECT_EQ(dst.GetPixel(0, 1), 1);
  EXPECT_EQ(dst.GetPixel(1, 0), 1);
  EXPECT_EQ(dst.GetPixel(2, 0), 2);
  EXPECT_EQ(dst.GetPixel(3, 0), 0);  // outside the clip
}

}  // namespace
