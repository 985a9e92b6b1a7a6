#include "text/qe_tpu_chin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qe_graph.h"
#include "testsupport/font_builder.h"
#include "testsupport/font_renderer.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin_fonts.h"

namespace {

constexpr uint16_t kRed = 0xF800;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override { screen_.SetSize(200, 120); }
  // The x positions in row y where the pixel has colour c.
  std::vector<int> InkAt(int y, uint16_t c) {
    std::vector<int> xs;
    for (int x = 0; x < screen_.Width(); ++x)
      if (screen_.GetPixel(x, y) == c) xs.push_back(x);
    return xs;
  }
  int32_t Draw(std::string_view text, int32_t x, int32_t y, int32_t wrap = 1000, int32_t lineHeight = 16,
               uint8_t style = kStylePlain) {
    return chinese_->DrawText(x, y, style, kRed, 0, wrap, lineHeight, text, screen_.View(), true);
  }
  testkit::TestFontRenderer chinese_;
  plat::Surface screen_;
};

TEST_F(RendererTest, EmptyTextDrawsNothing) {
  EXPECT_EQ(Draw("", 0, 20, 100, 16), 36);
  EXPECT_TRUE(InkAt(20, kRed).empty());
}

TEST_F(RendererTest, LettersAndGbCharacterAdvance) {
  EXPECT_EQ(Draw("AB啊", 10, 5), 21);
  EXPECT_EQ(InkAt(5, kRed), (std::vector<int>{10, 18, 26}));
  EXPECT_EQ(InkAt(19, kRed), (std::vector<int>{10, 18, 26}));  // 15 rows high
  EXPECT_TRUE(InkAt(20, kRed).empty());
  EXPECT_EQ(chinese_->TextWidth("AB啊", kStylePlain), 32);
  EXPECT_EQ(chinese_->TextWidth("AB啊", kStyleOutlined), 36);
  EXPECT_EQ(chinese_->TextWidthMedium("AB啊", kStylePlain), 40);
  EXPECT_EQ(chinese_->TextWidthLarge("AB啊", kStyleOutlined), 52);
  EXPECT_EQ(chinese_->TextWidth("A\xB0", kStylePlain), 16);  // a lone lead byte counts one advance
}

TEST_F(RendererTest, WrapsByWidth) {
  // Three letters in width 20: x0, x0 + 8, then the next line.
  EXPECT_EQ(Draw("ABC", 4, 0, 20, 20), 40);
  EXPECT_EQ(InkAt(0, kRed), (std::vector<int>{4, 12}));
  EXPECT_EQ(InkAt(20, kRed), (std::vector<int>{4}));
  // A full-width glyph after one letter does not fit (8 + 16 > 20).
  screen_.Fill(0);
  EXPECT_EQ(Draw("A啊", 4, 0, 20, 20), 40);
  EXPECT_EQ(InkAt(0, kRed), (std::vector<int>{4}));
  EXPECT_EQ(InkAt(20, kRed), (std::vector<int>{4}));
  // A width below the advance breaks before every glyph, the first included.
  screen_.Fill(0);
  EXPECT_EQ(Draw("ABC", 4, 0, 5, 20), 80);
  EXPECT_TRUE(InkAt(0, kRed).empty());
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(InkAt(k * 20, kRed), (std::vector<int>{4})) << k;
}

TEST_F(RendererTest, SlicesWithoutGlyphs) {
  // A lone lead byte at the end draws its own half-width glyph.
  Draw("A\xB0", 0, 0);
  EXPECT_EQ(chinese_->Entry(SmallHalf, 1).key, 0xB0);
  // A GBK character with a lead byte 0x81..0xA0 is "?" with one advance, both bytes consumed.
  screen_.Fill(0);
  Draw("丂A", 0, 0);  // 0x81 0x40
  EXPECT_EQ(InkAt(0, kRed), (std::vector<int>{0, 8}));
  EXPECT_EQ(chinese_->Entry(SmallHalf, 2).key, '?');
  // The full-width space converts to the blank pair: it draws as two half-width spaces and takes both its
  // bytes, so the character after it draws as itself (its lead byte is not paired with the space's trail).
  screen_.Fill(0);
  const int32_t half = chinese_->Cursor(SmallHalf), full = chinese_->Cursor(SmallFull);
  Draw("　啊", 0, 0);
  EXPECT_EQ(InkAt(0, kRed), (std::vector<int>{0, 8, 16})) << "two halves, then the full-width glyph";
  EXPECT_EQ(chinese_->Entry(SmallHalf, half).key, ' ');
  EXPECT_EQ(chinese_->Entry(SmallFull, full).key, Tqe_Chinese::GlyphIndex(0xB0, 0xDA)) << "啊 (Big5 0xB0DA)";
  EXPECT_EQ(chinese_->TextWidth("　啊", kStylePlain), 32) << "measured as drawn";
  // A Big5 code past the large font's glyphs draws "?" in the large size.
  const int32_t idx = GbIndex("啊");
  ASSERT_TRUE(AddGBOrder(idx, 0xFEF3));
  EXPECT_EQ(Tqe_Chinese::GlyphIndex(0xFE, 0xF3), 13867);
  screen_.Fill(0);
  chinese_->DrawTextLarge(0, 0, kStylePlain, kRed, 0, 1000, 30, "啊A", screen_.View(), true);
  EXPECT_EQ(InkAt(0, kRed), (std::vector<int>{0, 12}));
  EXPECT_EQ(chinese_->Entry(LargeHalf, 0).key, '?');
}

TEST_F(RendererTest, CacheKeysAndRoundRobin) {
  chinese_->DrawText(0, 0, kStylePlain, kRed, 0, 1000, 16, "啊", screen_.View(), true);
  chinese_->DrawText(0, 0, kStylePlain, 0x07E0, 0, 1000, 16, "啊", screen_.View(), true);
  EXPECT_EQ(chinese_->Entry(SmallFull, 0).fore, kRed);
  EXPECT_EQ(chinese_->Entry(SmallFull, 1).fore, 0x07E0);
  EXPECT_EQ(chinese_->Cursor(SmallFull), 2);
  chinese_->DrawText(0, 0, kStylePlain, kRed, 0, 1000, 16, "啊", screen_.View(), true);
  EXPECT_EQ(chinese_->Cursor(SmallFull), 2);  // a hit
  // Symbols key as 20000 + (index - 13094): the full-width comma 0xA1 0x41.
  chinese_->DrawText(0, 0, kStylePlain, kRed, 0, 1000, 16, "，", screen_.View(), true);
  EXPECT_EQ(chinese_->Entry(SmallFull, 2).key, 20001);

  ASSERT_EQ(chinese_->Capacity(SmallHalf), 100);
  for (int code = 1; code <= 102; ++code) {
    char c = static_cast<char>(code);
    chinese_->DrawText(0, 0, kStylePlain, kRed, 0, 1000, 16, std::string_view(&c, 1), screen_.View(), true);
  }
  EXPECT_EQ(chinese_->Entry(SmallHalf, 0).key, 101);
  EXPECT_EQ(chinese_->Entry(SmallHalf, 1).key, 102);
  EXPECT_EQ(chinese_->Entry(SmallHalf, 2).key, 3);
  // Medium caches have capacities and atlases too.
  EXPECT_EQ(chinese_->Capacity(MediumHalf), 100);
  EXPECT_EQ(chinese_->Capacity(MediumFull), 400);
  chinese_->DrawTextMedium(0, 40, kStylePlain, kRed, 0, 1000, 16, "A啊", screen_.View(), true);
  EXPECT_EQ(InkAt(40, kRed), (std::vector<int>{0, 10}));
}

TEST_F(RendererTest, OutlinedCellOfOneInkPixel) {
  testkit::FontBuilder one;
  one.Pixel(0, 'x', 3, 4);
  one.Install(false);
  for (uint16_t back : {uint16_t{0}, uint16_t{0x0003}}) {
    chinese_->DrawText(0, 0, kStyleOutlined, kRed, back, 1000, 16, "x", screen_.View(), true);
    int e = -1;
    for (int i = 0; i < chinese_->Capacity(SmallHalf); ++i)
      if (chinese_->Entry(SmallHalf, i).key == 'x' && chinese_->Entry(SmallHalf, i).back == back) e = i;
    ASSERT_GE(e, 0);
    const Tqe_PlainPic& cell = *chinese_->Entry(SmallHalf, e).cell;
    int fore = 0, outline = 0, shadow = 0, other = 0;
    for (int y = 0; y < cell.Height(); ++y)
      for (int x = 0; x < cell.Width(); ++x) {
        uint16_t p = cell.PixelAt(x, y);
        if (p == kRed) ++fore;
        else if (p == 0xA800) ++outline;
        else if (p == 0x1082) ++shadow;
        else if (p != back) ++other;
      }
    EXPECT_EQ(cell.PixelAt(3, 4), kRed);
    EXPECT_EQ(cell.PixelAt(4, 4), 0xA800);
    EXPECT_EQ(cell.PixelAt(4, 5), 0xA800);
    EXPECT_EQ(cell.PixelAt(3, 5), 0xA800);
    EXPECT_EQ(fore, 1);
    EXPECT_EQ(outline, 3);
    EXPECT_EQ(shadow, back == 0 ? 5 : 0);
    EXPECT_EQ(other, 0);
    if (back == 0) {
      EXPECT_EQ(cell.PixelAt(5, 6), 0x1082);
    }
  }
  // Shadowed: one shadow pixel below right; a style above 2 draws plain.
  screen_.Fill(0);
  chinese_->DrawText(0, 0, kStyleShadowed, kRed, 0, 1000, 16, "x", screen_.View(), true);
  EXPECT_EQ(screen_.GetPixel(3, 4), kRed);
  EXPECT_EQ(screen_.GetPixel(4, 5), 0x1082);
  screen_.Fill(0);
  chinese_->DrawText(0, 0, 7, kRed, 0, 1000, 16, "xx", screen_.View(), true);
  EXPECT_EQ(InkAt(4, kRed), (std::vector<int>{3, 11}));
  EXPECT_TRUE(InkAt(5, 0x1082).empty());
}

TEST_F(RendererTest, ColoursAreCallScoped) {
  chinese_->SetColors(-1, 70000);
  EXPECT_EQ(chinese_->ForeColor(), 0xFFFF);
  EXPECT_EQ(chinese_->BackColor(), 0xFFFF);
  EXPECT_EQ(chinese_->OutlineColor(), 0x8410);
  chinese_->SetColors(0x1234, 0);
  EXPECT_EQ(chinese_->OutlineColor(), 0x1234);
  chinese_->DrawText(0, 0, kStyleOutlined, kRed, 0, 1000, 16, "A", screen_.View(), true);
  EXPECT_EQ(chinese_->ForeColor(), 0x1234);
  EXPECT_EQ(chinese_->OutlineColor(), 0x1234);
  EXPECT_EQ(chinese_->Style(), kStylePlain);
  EXPECT_EQ(chinese_->ShadowColor(), 0x1082);
}

TEST_F(RendererTest, IntoPicturesTransparencySkipsTheBackColour) {
  Tqe_PlainPic pic(40, 20);
  for (int i = 0; i < 40 * 20; ++i) pic.Pixels()[i] = 0x0005;
  chinese_->DrawTextToPic(2, 1, kStylePlain, kRed, 0x0010, 1000, 16, "A", pic, true);
  EXPECT_EQ(pic.PixelAt(2, 1), kRed);
  EXPECT_EQ(pic.PixelAt(3, 1), 0x0005);  // back colour skipped
  chinese_->DrawTextToPic(2, 1, kStylePlain, kRed, 0x0010, 1000, 16, "A", pic, false);
  EXPECT_EQ(pic.PixelAt(3, 1), 0x0010);
  chinese_->DrawTextLargeToPic(0, 0, kStylePlain, kRed, 0, 1000, 30, "啊", pic, true);
  EXPECT_EQ(pic.PixelAt(0, 0), kRed);
}

TEST_F(RendererTest, AtlasFollowsTheDisplayFormat) {
  qe_IsRgb555 = true;
  chinese_->DrawText(0, 0, kStylePlain, 0xFFFF, 0, 1000, 16, "A", screen_.View(), true);
  qe_IsRgb555 = false;
  EXPECT_EQ(screen_.GetPixel(0, 0), 0x7FFF);
  EXPECT_EQ(chinese_->Entry(SmallHalf, 0).cell->PixelAt(0, 0), 0xFFFF);  // the cell stays RGB565
}

// A text is put down from a picture kept for it: the same pixels as its characters drawn one by one, over a
// patterned ground, see-through and opaque, in every style, at the surface's edge and drawn again.
TEST_F(RendererTest, KeptTextsPutDownTheirGlyphsPixels) {
  const auto ground = [](plat::Surface& s) {
    s.SetSize(120, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x)
        s.SetPixel(x, y, static_cast<uint16_t>((x * 37 + y * 101) % 7 == 0 ? 0 : x * 523 + y * 97));
  };
  const std::string text = "Ab啊c，Z";
  for (bool transparent : {true, false})
    for (uint8_t style : {kStylePlain, kStyleShadowed, kStyleOutlined})
      for (int x : {3, 70, -5}) {
        const uint16_t back = transparent ? 0 : 0x001F;
        plat::Surface one, whole;
        ground(one);
        ground(whole);
        int at = x;
        for (size_t p = 0; p < text.size();) {
          const size_t n = static_cast<uint8_t>(text[p]) >= 0x80 ? 2 : 1;
          chinese_->DrawText(at, 6, style, kRed, back, 1000, 16, text.substr(p, n), one.View(), transparent);
          at += chinese_->TextWidth(text.substr(p, n), style);
          p += n;
        }
        int ink = 0;
        for (int y = 0; y < 40; ++y)
          for (int px = 0; px < 120; ++px) ink += one.GetPixel(px, y) == kRed;
        ASSERT_GT(ink, 10) << "style " << int{style} << " at " << x;
        for (int round = 0; round < 2; ++round) {
          if (round == 1) ground(whole);
          EXPECT_EQ(chinese_->DrawText(x, 6, style, kRed, back, 1000, 16, text, whole.View(), transparent), 22);
          for (int y = 0; y < 40; ++y)
            for (int px = 0; px < 120; ++px)
              ASSERT_EQ(whole.GetPixel(px, y), one.GetPixel(px, y))
                  << "see-through " << transparent << " style " << int{style} << " at " << x << " round " << round
                  << ": " << px << "," << y;
        }
      }
}

// More texts than the renderer keeps, drawn again in orders that keep some and let others go: every draw
// puts down the pixels of its own text, as a draw glyph by glyph (a zero line height keeps no picture) does.
TEST_F(RendererTest, KeptTextsStayTheirOwnPastWhatIsKept) {
  testkit::FontBuilder fonts;
  fonts.FillPattern(5).Install(false);
  constexpr int kTexts = 1400;
  const auto text = [](int i) {
    std::string t;
    for (int v = i * 7919 + 1; v > 0; v /= 26) t += static_cast<char>('A' + v % 26);
    return t;
  };
  plat::Surface kept(64, 18), fresh(64, 18);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < kTexts; ++i) {
      const int n = round == 0 ? i : round == 1 ? (i * 37) % kTexts : (i % 3 == 0 ? i % 40 : kTexts - 1 - i);
      const std::string t = text(n);
      kept.Fill(0);
      fresh.Fill(0);
      EXPECT_EQ(chinese_->DrawText(2, 1, kStylePlain, kRed, 0, 1000, 16, t, kept.View(), true), 17);
      chinese_->DrawText(2, 1, kStylePlain, kRed, 0, 1000, 0, t, fresh.View(), true);
      for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 64; ++x)
          ASSERT_EQ(kept.GetPixel(x, y), fresh.GetPixel(x, y)) << t << " round " << round << " at " << x << "," << y;
    }
}

TEST(RendererWithoutCaches, DrawsWithoutCapacities) {
  FreeGlyphAtlases();
  testkit::FontBuilder fonts;
  fonts.MarkAllLeftColumns().Install(false);
  FontCharset = 0;
  Tqe_Chinese chinese;
  plat::Surface s(40, 20);
  chinese.DrawText(1, 0, kStylePlain, kRed, 0, 100, 16, "A啊", s.View(), true);
  EXPECT_EQ(s.GetPixel(1, 0), kRed);
  EXPECT_EQ(s.GetPixel(9, 0), kRed);
  InstallChineseFonts(false, {}, {});
}

}  // namespace
