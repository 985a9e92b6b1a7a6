#include "foundation/qe_pixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "platform/surface_changes.h"

namespace {

// One pixel, straight from the formulas.
int R(uint16_t c) { return c >> 11; }
int G(uint16_t c) { return (c >> 5) & 63; }
int PixB(uint16_t c) { return c & 31; }
uint16_t P(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

uint16_t RefAlpha(uint16_t s, uint16_t d, int alpha) {
  int a = std::min(alpha, 256);
  auto ch = [a](int cs, int cd, int mx) { return std::clamp(cd + (cs - cd + 64) * a / 256 - a / 4, 0, mx); };
  return P(ch(R(s), R(d), 31), ch(G(s), G(d), 63), ch(PixB(s), PixB(d), 31));
}
uint16_t RefAdd(uint16_t s, uint16_t d) {
  return P(std::min(R(s) + R(d), 31), std::min(G(s) + G(d), 63), std::min(PixB(s) + PixB(d), 31));
}
uint16_t RefBright(uint16_t s, int level) {
  int a = std::min(level, 256);
  return P(std::min(R(s) * a / 64, 31), std::min(G(s) * a / 64, 63), std::min(PixB(s) * a / 64, 31));
}

struct Buf {
  int w, h;
  std::vector<uint16_t> px;
  Buf(int w_, int h_, std::mt19937& rng) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_)) {
    for (auto& p : px) p = (rng() % 4 == 0) ? 0 : static_cast<uint16_t>(rng());
  }
  uint16_t& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
};

using Routine = std::function<void(const uint16_t*, uint16_t*, const plat::Rect&, int, int, int, int, int)>;
using Ref = std::function<bool(uint16_t s, uint16_t d, int i, int j, int parity, uint16_t& out)>;

TEST(Pixels, RectangleRoutinesMatchTheFormulasAndTouchNothingElse) {
  const uint16_t key = 0, tint = 0x0841 * 3;
  struct Case {
    const char* name;
    Routine run;
    Ref ref;
  };
  const Case cases[] = {
      {"keyed", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitKeyed16(s, d, r, x, y, key, sp, dp); },
       [&](uint16_t s, uint16_t, int, int, int, uint16_t& o) { if (s == key) return false; o = s; return true; }},
      {"to555", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitKeyed565To555(s, d, r, x, y, key, sp, dp); },
       [&](uint16_t s, uint16_t, int, int, int, uint16_t& o) { uint16_t c = static_cast<uint16_t>(((s >> 6) << 5) | (s & 31)); if (c == 0) return false; o = c; return true; }},
      {"additive", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitAdditive565(s, d, r, x, y, key, sp, dp); },
       [&](uint16_t s, uint16_t d, int, int, int, uint16_t& o) { if (s == key) return false; o = RefAdd(s, d); return true; }},
      {"alpha", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitAlpha565(s, d, r, x, y, 77, key, sp, dp); },
       [&](uint16_t s, uint16_t d, int, int, int, uint16_t& o) { if (s == key) return false; o = RefAlpha(s, d, 77); return true; }},
      {"bright", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitBright565(s, d, r, x, y, 100, key, sp, dp); },
       [&](uint16_t s, uint16_t, int, int, int, uint16_t& o) { if (s == key) return false; o = RefBright(s, 100); return true; }},
      {"tinted", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitTinted565(s, d, r, x, y, key, tint, sp, dp); },
       [&](uint16_t s, uint16_t, int, int, int, uint16_t& o) { if (s == key) return false; o = RefAdd(s, tint); return true; }},
      {"checker", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int par) { BlitChecker16(s, d, r, x, y, key, sp, dp, par); },
       [&](uint16_t s, uint16_t, int i, int j, int par, uint16_t& o) { if ((i + j + par) % 2 || s == key) return false; o = s; return true; }},
      {"checker tinted", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int par) { BlitCheckerTinted565(s, d, r, x, y, key, tint, sp, dp, par); },
       [&](uint16_t s, uint16_t, int i, int j, int par, uint16_t& o) { if ((i + j + par) % 2 || s == key) return false; o = RefAdd(s, tint); return true; }},
      {"max", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitMax16(s, d, r, x, y, sp, dp); },
       [&](uint16_t s, uint16_t d, int, int, int, uint16_t& o) { o = static_cast<uint16_t>(std::max<int16_t>(static_cast<int16_t>(s), static_cast<int16_t>(d))); return true; }},
      {"max doubled", [&](auto s, auto d, auto& r, int x, int y, int sp, int dp, int) { BlitMaxDoubled16(s, d, r, x, y, sp, dp); },
       [&](uint16_t s, uint16_t d, int, int, int, uint16_t& o) { o = static_cast<uint16_t>(std::max<int16_t>(static_cast<int16_t>(static_cast<uint16_t>(s * 2)), static_cast<int16_t>(d))); return true; }},
  };
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    for (int round = 0; round < 40; ++round) {
      Buf src(37, 23, rng), dst(41, 29, rng);
      const int w = static_cast<int>(rng() % 30), h = static_cast<int>(rng() % 20);  // widths not multiples of 4
      const int sx = static_cast<int>(rng() % static_cast<unsigned>(37 - w + 1));
      const int sy = static_cast<int>(rng() % static_cast<unsigned>(23 - h + 1));
      const int dx = static_cast<int>(rng() % static_cast<unsigned>(41 - w + 1));
      const int dy = static_cast<int>(rng() % static_cast<unsigned>(29 - h + 1));
      const int parity = static_cast<int>(rng() % 4);
      Buf expect = dst;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          uint16_t o;
          if (c.ref(src.at(sx + i, sy + j), dst.at(dx + i, dy + j), i, j, parity, o)) expect.at(dx + i, dy + j) = o;
        }
      c.run(src.px.data(), dst.px.data(), plat::MakeRect(sx, sy, w, h), dx, dy, 37 * 2, 41 * 2, parity);
      ASSERT_EQ(dst.px, expect.px) << c.name << " round " << round;
    }
  }
}

// The blend and the tint go through packed lanes 8 and 16 pixels at a time and finish each row one by one:
// every width from 0 to 70, every alpha edge and channel extremes give what the one-pixel formulas give.
TEST(Pixels, PackedBlendAndTintMatchTheFormulasAtEveryWidth) {
  std::mt19937 rng(17);
  const uint16_t extremes[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821, 0xF7DE, 0x8410, 0x7BEF, 0x0001};
  auto pixel = [&]() -> uint16_t {
    switch (rng() % 4) {
      case 0: return extremes[rng() % std::size(extremes)];
      case 1: return 0x1234;  // the key of some rounds
      default: return static_cast<uint16_t>(rng());
    }
  };
  const uint16_t alphas[] = {0, 1, 3, 4, 63, 64, 77, 127, 128, 129, 200, 252, 255, 256, 257, 300, 65535};
  const uint16_t tints[] = {0, 0x0841, 0x5000, 0x0640, 0x0014, 0x5294, 0xFFFF, 0xF81F, 0x07E0};
  for (int w = 0; w <= 70; ++w) {
    const int h = 1 + w % 3;
    const int spitch = w + 5, dpitch = w + 3;
    std::vector<uint16_t> src(static_cast<size_t>(spitch * h)), dst(static_cast<size_t>(dpitch * h));
    for (auto& p : src) p = pixel();
    for (auto& p : dst) p = pixel();
    const uint16_t key = (w % 2) ? 0x1234 : 0;
    const plat::Rect r = plat::MakeRect(w % 5 == 0 ? 0 : 1, 0, w, h);
    const int dx = w % 3 == 0 ? 0 : 2;  // unaligned rows
    for (const uint16_t a : alphas) {
      std::vector<uint16_t> got = dst, expect = dst;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          const uint16_t s = src[static_cast<size_t>(j * spitch + r.left + i)];
          uint16_t& e = expect[static_cast<size_t>(j * dpitch + dx + i)];
          if (s != key) e = RefAlpha(s, e, a);
        }
      BlitAlpha565(src.data(), got.data(), r, dx, 0, a, key, spitch * 2, dpitch * 2);
      ASSERT_EQ(got, expect) << "alpha " << a << " width " << w;
    }
    for (const uint16_t t : tints) {
      std::vector<uint16_t> got = dst, expect = dst;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          const uint16_t s = src[static_cast<size_t>(j * spitch + r.left + i)];
          uint16_t& e = expect[static_cast<size_t>(j * dpitch + dx + i)];
          if (s != key) e = RefAdd(s, t);
        }
      BlitTinted565(src.data(), got.data(), r, dx, 0, key, t, spitch * 2, dpitch * 2);
      ASSERT_EQ(got, expect) << "tint " << t << " width " << w;
    }
  }
}

// Every pair of channel values under every alpha up to 256 (the packed blend leaves out the clamp, which
// never bites there), and alphas above 256 taken as 256.
TEST(Pixels, BlendOfEveryChannelPairUnderEveryAlpha) {
  std::vector<uint16_t> src(64 * 64), dst(64 * 64);
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      src[static_cast<size_t>(i * 64 + j)] = P(i % 32, i, (i * 7 + 3) % 32);
      dst[static_cast<size_t>(i * 64 + j)] = P(j % 32, j, (j * 5 + 1) % 32);
    }
  for (int a = 0; a <= 300; ++a) {
    std::vector<uint16_t> got = dst, expect(dst.size());
    for (size_t k = 0; k < dst.size(); ++k) expect[k] = src[k] == 1 ? dst[k] : RefAlpha(src[k], dst[k], a);
    BlitAlpha565(src.data(), got.data(), plat::MakeRect(0, 0, 64, 64), 0, 0, static_cast<uint16_t>(a), 1, 128, 128);
    ASSERT_EQ(got, expect) << "alpha " << a;
  }
}

TEST(Pixels, ChannelArithmeticExamples) {
  auto one = [](auto fn, uint16_t s, uint16_t d) {
    uint16_t src = s, dst = d;
    fn(&src, &dst, plat::Rect{0, 0, 1, 1});
    return dst;
  };
  auto add = [](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitAdditive565(s, d, r, 0, 0, 0, 2, 2); };
  EXPECT_EQ(one(add, 0xF800, 0x8000), 0xF800);
  EXPECT_EQ(one(add, 0x0020, 0x07E0), 0x07E0);
  auto alpha = [](uint16_t a) {
    return [a](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitAlpha565(s, d, r, 0, 0, a, 0, 2, 2); };
  };
  EXPECT_EQ(one(alpha(300), 0x1234, 0xFFFF), 0x1234);
  EXPECT_EQ(one(alpha(0), 0x1234, 0xABCD), 0xABCD);
  EXPECT_EQ(one(alpha(128), 0xFFFF, 0), 0x7BEF);
  auto bright = [](uint16_t l) {
    return [l](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitBright565(s, d, r, 0, 0, l, 0, 2, 2); };
  };
  EXPECT_EQ(one(bright(128), 0x8410, 0), 0xFFFF);
  EXPECT_EQ(one(bright(32), 0x8410, 0), 0x4208);
  auto tinted = [](uint16_t t) {
    return [t](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitTinted565(s, d, r, 0, 0, 0, t, 2, 2); };
  };
  EXPECT_EQ(one(tinted(0x0841), 0x0000, 0x1111), 0x1111);  // the key keeps the destination
  auto tintedKey5 = [](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitTinted565(s, d, r, 0, 0, 5, 0x0841, 2, 2); };
  EXPECT_EQ(one(tintedKey5, 0x0000, 0x1111), 0x0841);
  auto to555 = [](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitKeyed565To555(s, d, r, 0, 0, 0, 2, 2); };
  EXPECT_EQ(one(to555, 0x0020, 0x1111), 0x1111);
  auto mx = [](const uint16_t* s, uint16_t* d, const plat::Rect& r) { BlitMax16(s, d, r, 0, 0, 2, 2); };
  EXPECT_EQ(one(mx, 0xFFFF, 0), 0);
  EXPECT_EQ(Rgb565To555(0xFFFF), 0x7FFF);
}

// In full light with no colour the lit present gives back the work picture: the plain present is that copy.
TEST(Pixels, PlainPresentIsTheFullLightPresent) {
  std::vector<uint16_t> src(800 * 3), levels(800 * 3, 64), lit(900 * 3, 0xAAAA), plain(900 * 3, 0xAAAA);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 40503u);
  PresentLit565(src.data(), lit.data(), levels.data(), 0, 3, 900 * 2);
  PresentPlain565(src.data(), plain.data(), 3, 900 * 2);
  EXPECT_EQ(plain, lit);
  EXPECT_EQ(plain[800], 0xAAAA) << "between the rows: untouched";
}

// The lit present, by rows, by spans of a row and with one level for a whole span, gives what each pixel's
// channels times its level over 64 plus the colour, clipped, give; for every level up to 260, with and
// without a colour, over spans of every length class the packed loops meet (empty, short, odd, whole row).
TEST(Pixels, LitPresentFormsAgreeWithThePerPixelRule) {
  const auto lit = [](uint16_t p, uint16_t level, uint16_t colour) {
    const int r = std::min(31, (p >> 11) * level / 64 + (colour >> 11));
    const int g = std::min(63, ((p >> 5) & 63) * level / 64 + ((colour >> 5) & 63));
    const int b = std::min(31, (p & 31) * level / 64 + (colour & 31));
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
  };
  std::vector<uint16_t> src(800 * 4), levels(800 * 4);
  for (size_t i = 0; i < src.size(); ++i) {
    src[i] = static_cast<uint16_t>(i * 40503u + (i >> 7));
    levels[i] = static_cast<uint16_t>((i * 7919u) % 261);
  }
  for (uint16_t colour : {uint16_t{0}, uint16_t{0x0841}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(colour);
    std::vector<uint16_t> rows(900 * 4, 0xAAAA);
    PresentLit565(src.data(), rows.data(), levels.data(), colour, 4, 900 * 2);
    for (size_t y = 0; y < 4; ++y) {
      for (size_t x = 0; x < 800; ++x) ASSERT_EQ(rows[y * 900 + x], lit(src[y * 800 + x], levels[y * 800 + x], colour));
      ASSERT_EQ(rows[y * 900 + 800], 0xAAAA) << "between the rows: untouched";
    }
    for (int32_t n : {0, 1, 15, 17, 63, 65, 333, 800}) {
      std::vector<uint16_t> span(static_cast<size_t>(n) + 1, 0xAAAA);
      PresentLitSpan565(src.data() + 3, levels.data() + 3, span.data(), n, colour);
      for (int32_t i = 0; i < n; ++i) ASSERT_EQ(span[static_cast<size_t>(i)], lit(src[3 + i], levels[3 + i], colour)) << n;
      ASSERT_EQ(span[static_cast<size_t>(n)], 0xAAAA) << n;
      for (uint16_t level : {uint16_t{0}, uint16_t{36}, uint16_t{63}, uint16_t{64}, uint16_t{65}, uint16_t{260}}) {
        std::fill(span.begin(), span.end(), 0xAAAA);
        PresentLevelSpan565(src.data() + 5, level, span.data(), n, colour);
        for (int32_t i = 0; i < n; ++i) ASSERT_EQ(span[static_cast<size_t>(i)], lit(src[5 + i], level, colour)) << n << " " << level;
        ASSERT_EQ(span[static_cast<size_t>(n)], 0xAAAA) << n;
      }
    }
  }
}

// One level for a whole span, at each level a night or a dusk gives (0 to 64), gives every colour's channels
// times the level over 64; and the lit present where the pixels lie gives what the present onto another
// surface gives, in whole rows (apart by their pitch) and in spans, touching nothing around them.
TEST(Pixels, DimLevelsAndTheLightWhereThePixelsLieAgreeWithThePresent) {
  std::vector<uint16_t> every(65536), span(65536 + 1);
  for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<uint16_t>(i);
  for (uint16_t level = 0; level <= 64; ++level) {
    span.back() = 0xAAAA;
    PresentLevelSpan565(every.data(), level, span.data(), 65536, 0);
    for (size_t i = 0; i < every.size(); ++i) {
      const uint16_t p = every[i];
      const int r = (p >> 11) * level / 64, g = ((p >> 5) & 63) * level / 64, b = (p & 31) * level / 64;
      ASSERT_EQ(span[i], static_cast<uint16_t>(r << 11 | g << 5 | b)) << "level " << level << " pixel " << p;
    }
    ASSERT_EQ(span.back(), 0xAAAA);
  }
  std::vector<uint16_t> src(900 * 3, 0x5555), levels(800 * 3);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 40503u + (i >> 7));
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<uint16_t>((i * 7919u) % 261);
  std::vector<uint16_t> packed(800 * 3);  // the rows without their gaps, for the present
  for (size_t y = 0; y < 3; ++y) std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(y * 900), 800, packed.begin() + static_cast<std::ptrdiff_t>(y * 800));
  std::vector<uint16_t> presented(900 * 3, 0xAAAA), inPlace = src;
  PresentLit565(packed.data(), presented.data(), levels.data(), 0, 3, 900 * 2);
  LightLit565InPlace(inPlace.data(), levels.data(), 3, 900 * 2);
  for (size_t y = 0; y < 3; ++y) {
    for (size_t x = 0; x < 800; ++x) ASSERT_EQ(inPlace[y * 900 + x], presented[y * 900 + x]) << x << ", " << y;
    for (size_t x = 800; x < 900; ++x) ASSERT_EQ(inPlace[y * 900 + x], src[y * 900 + x]) << "between the rows";
  }
  for (int32_t n : {0, 1, 15, 17, 63, 65, 333, 799}) {
    std::vector<uint16_t> part(packed.begin(), packed.begin() + 801), lit(801, 0xAAAA);
    PresentLitSpan565(packed.data() + 1, levels.data() + 1, lit.data() + 1, n, 0);
    LightLitSpan565InPlace(part.data() + 1, levels.data() + 1, n);
    for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(part[static_cast<size_t>(i)], lit[static_cast<size_t>(i)]) << n;
    ASSERT_EQ(part[0], packed[0]);
    ASSERT_EQ(part[static_cast<size_t>(n) + 1], packed[static_cast<size_t>(n) + 1]);
  }
}

TEST(Pixels, ScreenRoutines) {
  std::vector<uint16_t> src(800 * 2, 0x4208), levels(800 * 2, 128), dst(900 * 2, 0xAAAA);
  PresentLit565(src.data(), dst.data(), levels.data(), 0, 2, 900 * 2);
  EXPECT_EQ(dst[0], 0x8410);
  EXPECT_EQ(dst[900 + 799], 0x8410);
  EXPECT_EQ(dst[800], 0xAAAA);  // between the rows: untouched
  std::fill(levels.begin(), levels.end(), 64);
  PresentLit565(src.data(), dst.data(), levels.data(), 0xFFFF, 1, 1800);
  EXPECT_EQ(dst[5], 0xFFFF);
  PresentLit565(src.data(), dst.data(), levels.data(), 0, 1, 1800);
  EXPECT_EQ(dst[5], 0x4208);
  std::fill(src.begin(), src.end(), 0xFFFF);
  PresentLit555(src.data(), dst.data(), levels.data(), 0, 1, 1800);
  EXPECT_EQ(dst[7], 0x7FFF);
  std::fill(levels.begin(), levels.end(), 0);
  PresentLit555(src.data(), dst.data(), levels.data(), 0xF800, 1, 1800);
  EXPECT_EQ(dst[7], 0x7C00);

  std::vector<uint16_t> map(800 * 5 + 1, 7);
  FillLevelDither(map.data(), 64, 5);
  const uint16_t rows[4][4] = {{64, 32, 32, 0}, {0, 64, 32, 32}, {32, 0, 64, 32}, {32, 32, 0, 64}};
  for (int n = 0; n < 5; ++n)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(map[static_cast<size_t>(n * 800 + i)], rows[n % 4][i % 4]) << n << "," << i;
  FillDoubledColor(map.data(), 64, 5);
  EXPECT_EQ(map[800 * 5 - 1], 64);
  EXPECT_EQ(map[800 * 5], 7);
}

// The packed masked block gives what the plain loop gives, for every band of rows, over a wider picture, and
// leaves every pixel beside the block's 16 columns alone.
TEST(Pixels, PackedMaskedBlockMatchesThePlainLoop) {
  std::mt19937 rng(7);
  std::vector<uint16_t> colour(256), mask(256);
  for (size_t i = 0; i < 256; ++i) {
    mask[i] = rng() % 3 == 0 ? 0 : 0xFFFF;
    colour[i] = mask[i] ? static_cast<uint16_t>(rng()) : 0;
  }
  constexpr int kWidth = 40;  // the block at column 11 of 40-pixel rows
  std::vector<uint16_t> start(kWidth * 20);
  for (auto& p : start) p = static_cast<uint16_t>(rng());
  for (int top = 0; top <= 16; top += 3)
    for (int bottom = top; bottom <= 16; bottom += 5) {
      SCOPED_TRACE(testing::Message() << "rows " << top << ".." << bottom);
      std::vector<uint16_t> packed = start, plain = start;
      PutMaskedBlock16(packed.data() + 2 * kWidth + 11, kWidth * 2, colour.data(), mask.data(), top, bottom);
      PutMaskedBlock16Plain(plain.data() + 2 * kWidth + 11, kWidth * 2, colour.data(), mask.data(), top, bottom);
      EXPECT_EQ(packed, plain);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const bool inside = x >= 11 && x < 27 && y >= 2 + top && y < 2 + bottom;
          const size_t at = static_cast<size_t>(y * kWidth + x);
          const size_t b = static_cast<size_t>((y - 2) * 16 + (x - 11));
          EXPECT_EQ(plain[at], inside && mask[b] ? colour[b] : start[at]) << x << "," << y;
        }
    }
}

}  // namespace

namespace {

// Every routine that writes pixels marks what it wrote in the record of a surface whose draws are noted,
// when it is handed the surface's raw pixels.
TEST(Pixels, EveryRoutineNotesItsDrawIntoANotedSurface) {
  std::vector<uint16_t> src(64 * 32), colour(16 * 16, 0x1234), mask(16 * 16, 0xFFFF);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 97 + 1);
  const std::vector<uint16_t> levels(800 * 8, 40);
  const plat::Rect r{2, 3, 22, 13};  // 20 x 10
  struct Case {
    const char* what;
    std::function<void(uint16_t* dst)> draw;
    plat::Rect wrote;  // where the routine writes
  };
  const int pitch = 1600;
  const Case cases[] = {
      {"keyed", [&](uint16_t* d) { BlitKeyed16(src.data(), d, r, 300, 4, 0, 128, pitch); }, plat::MakeRect(300, 4, 20, 10)},
      {"keyed to 555", [&](uint16_t* d) { BlitKeyed565To555(src.data(), d, r, 300, 4, 0, 128, pitch); }, plat::MakeRect(300, 4, 20, 10)},
      {"additive", [&](uint16_t* d) { BlitAdditive565(src.data(), d, r, 40, 20, 0, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"alpha", [&](uint16_t* d) { BlitAlpha565(src.data(), d, r, 40, 20, 90, 0, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"bright", [&](uint16_t* d) { BlitBright565(src.data(), d, r, 40, 20, 90, 0, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"tinted", [&](uint16_t* d) { BlitTinted565(src.data(), d, r, 40, 20, 0, 0x0841, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"checker", [&](uint16_t* d) { BlitChecker16(src.data(), d, r, 40, 20, 0, 128, pitch, 1); }, plat::MakeRect(40, 20, 20, 10)},
      {"checker tinted", [&](uint16_t* d) { BlitCheckerTinted565(src.data(), d, r, 40, 20, 0, 9, 128, pitch, 0); }, plat::MakeRect(40, 20, 20, 10)},
      {"max", [&](uint16_t* d) { BlitMax16(src.data(), d, r, 40, 20, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"max doubled", [&](uint16_t* d) { BlitMaxDoubled16(src.data(), d, r, 40, 20, 128, pitch); }, plat::MakeRect(40, 20, 20, 10)},
      {"masked block", [&](uint16_t* d) { PutMaskedBlock16(d + 30 * 800 + 500, pitch, colour.data(), mask.data(), 2, 9); }, plat::MakeRect(500, 32, 16, 7)},
      {"masked block, plain", [&](uint16_t* d) { PutMaskedBlock16Plain(d + 30 * 800 + 500, pitch, colour.data(), mask.data(), 2, 9); }, plat::MakeRect(500, 32, 16, 7)},
      {"a row", [&](uint16_t* d) { CopyRow16(d + 17 * 800 + 5, src.data(), 50, false); }, plat::MakeRect(5, 17, 50, 1)},
      {"a lit span", [&](uint16_t* d) { PresentLitSpan565(src.data(), levels.data(), d + 9 * 800 + 700, 60, 0); }, plat::MakeRect(700, 9, 60, 1)},
      {"a level span", [&](uint16_t* d) { PresentLevelSpan565(src.data(), 64, d + 9 * 800 + 700, 60, 0); }, plat::MakeRect(700, 9, 60, 1)},
      {"a dim level span", [&](uint16_t* d) { PresentLevelSpan565(src.data(), 40, d + 9 * 800 + 700, 60, 0); }, plat::MakeRect(700, 9, 60, 1)},
      {"a span lit where it lies", [&](uint16_t* d) { LightLitSpan565InPlace(d + 9 * 800 + 700, levels.data(), 60); }, plat::MakeRect(700, 9, 60, 1)},
      {"rows lit where they lie", [&](uint16_t* d) { LightLit565InPlace(d + 20 * 800, levels.data(), 3, pitch); }, plat::MakeRect(0, 20, 800, 3)},
  };
  plat::Surface back(800, 48);
  plat::NoteDrawsInto(&back);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t state = plat::NewPixelState();
    back.Changes().Start(state, 800, 48);
    c.draw(back.View().pixels);
    ASSERT_TRUE(back.Changes().Holds(state));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 800; ++x)
        if (c.wrote.Contains(x, y)) ASSERT_TRUE(back.Changes().Changed(x, y)) << x << "," << y;
    EXPECT_FALSE(back.Changes().Changed(790, 40));
  }
  // The screen-sized routines mark the rows they write.
  const std::vector<uint16_t> screen(800 * 8, 0x4208);
  back.Changes().Start(plat::NewPixelState(), 800, 48);
  PresentLit565(screen.data(), back.View().pixels, levels.data(), 0, 8, pitch);
  EXPECT_TRUE(back.Changes().Changed(799, 7));
  EXPECT_FALSE(back.Changes().Changed(0, 16));
  back.Changes().Start(plat::NewPixelState(), 800, 48);
  PresentPlain565(screen.data(), back.View().pixels + 16 * 800, 2, pitch);
  PresentLit555(screen.data(), back.View().pixels + 32 * 800, levels.data(), 0, 1, pitch);
  EXPECT_TRUE(back.Changes().Changed(0, 17) && back.Changes().Changed(400, 32));
  EXPECT_FALSE(back.Changes().Changed(0, 0));
  plat::StopNotingDraws(&back);
}

}  // namespace
