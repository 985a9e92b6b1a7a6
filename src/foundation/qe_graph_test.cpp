#include "foundation/qe_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_hover.h"
#include "platform/bytes.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/data_root.h"

namespace {

// A picture whose pixel (x, y) is 1 + x + 100 * y, with the given pixels set to the key 0.
void Fill(Tqe_PlainPic& p, int w, int h) {
  p.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Pixels()[y * w + x] = static_cast<uint16_t>(1 + x + 100 * y);
}

// Every pixel outside r still holds v.
bool UntouchedOutside(const Tqe_PlainPic& p, const plat::Rect& r, uint16_t v) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (!r.Contains(x, y) && p.PixelAt(x, y) != v) return false;
  return true;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearHoverTarget(); }
  void TearDown() override { ClearHoverTarget(); }
};

TEST_F(PictureTest, DrawsClipAgainstBothPictures) {
  Tqe_PlainPic src, dst;
  Fill(src, 20, 20);
  dst.SetSize(100, 100);
  dst.DrawFrom(-10, -10, src, false);
  EXPECT_EQ(dst.PixelAt(0, 0), src.PixelAt(10, 10));
  EXPECT_EQ(dst.PixelAt(9, 9), src.PixelAt(19, 19));
  EXPECT_TRUE(UntouchedOutside(dst, plat::Rect{0, 0, 10, 10}, 0));

  Tqe_PlainPic d2;
  d2.SetSize(100, 100);
  d2.DrawFrom(100, 0, src, false);
  d2.DrawFrom(INT32_MAX, INT32_MIN, src, true);
  EXPECT_TRUE(UntouchedOutside(d2, plat::Rect{}, 0));
  // A source rectangle partly outside the source is cut to it.
  d2.DrawPartFrom(95, 95, src, plat::Rect{15, 15, 40, 40}, false);
  EXPECT_EQ(d2.PixelAt(95, 95), src.PixelAt(15, 15));
  EXPECT_EQ(d2.PixelAt(99, 99), src.PixelAt(19, 19));
  EXPECT_TRUE(UntouchedOutside(d2, plat::Rect{95, 95, 100, 100}, 0));
  Tqe_PlainPic d3;
  d3.SetSize(10, 10);
  d3.DrawPartAdditive(-3, -3, src, plat::Rect{-5, -5, 5, 5}, false);  // source pixel s lands at s + 2
  EXPECT_EQ(d3.PixelAt(2, 2), src.PixelAt(0, 0));
  EXPECT_EQ(d3.PixelAt(6, 6), src.PixelAt(4, 4));
  EXPECT_TRUE(UntouchedOutside(d3, plat::Rect{2, 2, 7, 7}, 0));
}

TEST_F(PictureTest, KeyedDrawNeedsBothFlags) {
  Tqe_PlainPic src, dst;
  Fill(src, 4, 1);
  src.Pixels()[1] = 0;
  dst.SetSize(4, 1);
  std::fill(dst.Pixels(), dst.Pixels() + 4, 0x5555);
  src.SetUseKey(true);
  src.SetKeyColour(0);
  dst.DrawFrom(0, 0, src, true);
  EXPECT_EQ(dst.PixelAt(1, 0), 0x5555);
  dst.DrawFrom(0, 0, src, false);
  EXPECT_EQ(dst.PixelAt(1, 0), 0);
  std::fill(dst.Pixels(), dst.Pixels() + 4, 0x5555);
  src.SetUseKey(false);
  dst.DrawFrom(0, 0, src, true);
  EXPECT_EQ(dst.PixelAt(1, 0), 0);
  // The tinted form always leaves the key out.
  std::fill(dst.Pixels(), dst.Pixels() + 4, 0x5555);
  dst.DrawTintedFrom(0, 0, src, 0x0841);
  EXPECT_EQ(dst.PixelAt(1, 0), 0x5555);
  EXPECT_EQ(dst.PixelAt(0, 0), 1 + 0x0841);
}

TEST_F(PictureTest, DrawingIntoAnEmptyPictureRaises) {
  Tqe_PlainPic src, empty;
  Fill(src, 2, 2);
  EXPECT_THROW(empty.DrawFrom(0, 0, src, false), EPictureError);
  EXPECT_THROW(empty.DrawCheckerFrom(0, 0, src), EPictureError);
}

TEST_F(PictureTest, PickingSetsTheOwnerOnlyOverWhatWasDrawn) {
  Tqe_PlainPic src, dst;
  Fill(src, 10, 10);
  src.Pixels()[5 * 10 + 5] = 0;
  src.SetUseKey(true);
  src.SetKeyColour(0);
  dst.SetSize(50, 50);
  int man = 0, npc = 0;
  dst.DrawFromAndPick(&man, 25, 25, 20, 20, src, true);  // over the key pixel
  EXPECT_EQ(qe_HoverTarget, nullptr);
  dst.DrawFromAndPick(&man, 24, 25, 20, 20, src, true);
  EXPECT_EQ(qe_HoverTarget, &man);
  dst.DrawFromAndPick(&npc, 25, 25, 20, 20, src, false);  // unkeyed: any visible point
  EXPECT_EQ(qe_HoverTarget, &npc);
  ClearHoverTarget();
  dst.DrawFromAndPick(&npc, 35, 25, 20, 20, src, false);
  EXPECT_EQ(qe_HoverTarget, nullptr);
  // Part draw: the mouse point is taken relative to srcRect.
  dst.DrawPartFromAndPick(&man, 1, 1, 0, 0, src, plat::Rect{4, 4, 8, 8}, true);  // source (5, 5): key
  EXPECT_EQ(qe_HoverTarget, nullptr);
  dst.DrawPartFromAndPick(&man, 2, 1, 0, 0, src, plat::Rect{4, 4, 8, 8}, true);
  EXPECT_EQ(qe_HoverTarget, &man);
  ClearHoverTarget();
  dst.DrawCheckerFromAndPick(&npc, 20, 20, 20, 20, src);  // (0, 0) of the source is even: see-through
  EXPECT_EQ(qe_HoverTarget, nullptr);
  dst.DrawCheckerFromAndPick(&npc, 21, 20, 20, 20, src);
  EXPECT_EQ(qe_HoverTarget, &npc);
}

TEST_F(PictureTest, KeyTestsAndCheckerboards) {
  Tqe_PlainPic p;
  Fill(p, 2, 2);
  EXPECT_TRUE(p.IsKeyAt(-1, 0, 7));
  EXPECT_TRUE(p.IsKeyAt(2, 0, 7));
  EXPECT_FALSE(p.IsKeyAt(1, 0, 7));
  EXPECT_TRUE(p.IsKeyAt(1, 0, 2));
  EXPECT_TRUE(p.IsKeyAtDithered(0, 0, 7));
  EXPECT_FALSE(p.IsKeyAtDithered(1, 0, 7));

  Tqe_PlainPic mask;
  mask.SetSize(2, 2);
  ASSERT_TRUE(p.MakeCheckerMask(p, mask));
  EXPECT_EQ(mask.PixelAt(0, 0), 0x0841);
  EXPECT_EQ(mask.PixelAt(1, 0), 0);
  EXPECT_EQ(mask.PixelAt(0, 1), 0);
  EXPECT_EQ(mask.PixelAt(1, 1), 0x0841);
  Tqe_PlainPic narrow;
  narrow.SetSize(1, 4);
  EXPECT_FALSE(p.MakeCheckerMask(p, narrow));

  Tqe_PlainPic src, dst;
  src.SetSize(4, 4);
  std::fill(src.Pixels(), src.Pixels() + 16, 0x1111);
  dst.SetSize(8, 8);
  dst.DrawCheckerFrom(1, 0, src);
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 5; ++x) EXPECT_EQ(dst.PixelAt(x, y), ((x + y) % 2 == 0) ? 0x1111 : 0) << x << "," << y;
}

TEST_F(PictureTest, FromBgr24) {
  Tqe_PlainPic p;
  p.SetSize(2, 1);
  const uint8_t bgr[] = {255, 255, 255, 0, 0, 255};
  ASSERT_TRUE(p.FromBgr24(bgr));
  EXPECT_EQ(p.PixelAt(0, 0), 0xFFFF);
  EXPECT_EQ(p.PixelAt(1, 0), 0xF800);
  EXPECT_FALSE(p.FromBgr24(std::span<const uint8_t>(bgr, 5)));
}

class PictureEntryTest : public PictureTest {
 protected:
  testkit::DataRootDir dir_;
};

std::string Pic16(int32_t w, int32_t h, int pixels) {
  plat::ByteWriter wr;
  wr.I32(w).I32(h);
  for (int k = 0; k < pixels; ++k) wr.U16(static_cast<uint16_t>(k + 1));
  return wr.Take();
}

std::string Paletted(int32_t w, int32_t h, int32_t paletteBytes, const std::string& rows) {
  plat::ByteWriter wr;
  wr.I32(w).I32(h).I32(11).I32(22).I32(paletteBytes);
  for (int k = 0; k < paletteBytes / 2; ++k) wr.U16(static_cast<uint16_t>(0x100 + k));
  if (paletteBytes % 2) wr.U8(0);
  wr.I32(static_cast<int32_t>(rows.size())).Bytes(rows);
  return wr.Take();
}

TEST_F(PictureEntryTest, LoadsSixteenBitEntriesAndRefusesBadSizes) {
  testkit::MrgBuilder()
      .Add("ok", Pic16(3, 2, 6))
      .Add("short", Pic16(3, 2, 5))
      .Add("huge", Pic16(1 << 20, 1 << 20, 1))
      .Add("neg", Pic16(-3, 2, 6))
      .Add("wide", Pic16(1918920538, 0, 0))
      .WriteTo(dir_.Path() / "p.mrg");
  Tqe_MrgFile mrg("p.mrg");
  Tqe_PlainPic p;
  p.LoadFromMrg(mrg, mrg.IndexOf("ok"));
  ASSERT_EQ(p.Width(), 3);
  EXPECT_EQ(p.PixelAt(2, 1), 6);
  for (const char* bad : {"short", "huge", "neg", "wide", "missing"}) {
    p.LoadFromMrg(mrg, mrg.IndexOf(bad));
    EXPECT_EQ(p.Width(), 3) << bad;
    EXPECT_EQ(p.PixelAt(2, 1), 6) << bad;
  }
}

TEST_F(PictureEntryTest, LoadsPalettedEntriesAndRefusesDamagedOnes) {
  const std::string rowsOk = std::string("\x00\x00\x01\x02\x03", 5) + std::string("\x04\x01", 2);  // literal row, run row
  testkit::MrgBuilder()
      .Add("ok", Paletted(4, 2, 8, rowsOk))
      .Add("bigpal", Paletted(4, 2, 514, rowsOk))
      .Add("runpast", Paletted(4, 2, 8, std::string("\x05\x01\x04\x01", 4)))
      .Add("index", Paletted(4, 2, 8, std::string("\x04\x09\x04\x01", 4)))
      .Add("cut", Paletted(4, 2, 8, std::string("\x04\x01", 2)))
      .Add("oddpal", Paletted(1, 1, 3, std::string("\x01\x01", 2)))
      .WriteTo(dir_.Path() / "m.mrg");
  Tqe_MrgFile mrg("m.mrg");
  Tqe_Mem8bit p;
  int32_t i = mrg.IndexOf("ok");
  mrg.Seek(i, 0);
  p.LoadFromMrg(mrg, i);
  ASSERT_EQ(p.Width(), 4);
  ASSERT_EQ(p.Height(), 2);
  EXPECT_EQ(p.Spare1, 11);
  EXPECT_EQ(p.PixelAt(0, 0), 0x100);
  EXPECT_EQ(p.PixelAt(3, 0), 0x103);
  EXPECT_EQ(p.PixelAt(2, 1), 0x101);
  for (const char* bad : {"bigpal", "runpast", "index", "cut", "oddpal"}) {
    i = mrg.IndexOf(bad);
    mrg.Seek(i, 0);
    p.LoadFromMrg(mrg, i);
    EXPECT_EQ(p.Width(), 4) << bad;
    EXPECT_EQ(p.PixelAt(3, 0), 0x103) << bad;
  }
}

TEST(PictureGlobals, WorkPictureAndLightMapAreScreenSized) {
  EXPECT_EQ(qe_ScreenPic.Width(), 800);
  EXPECT_EQ(qe_ScreenPic.Height(), 600);
  EXPECT_EQ(qe_LightMap.Width(), 800);
  EXPECT_TRUE(qe_ScreenPic.Loaded());
}

// Redirected, a picture's drawing goes to the given pixels and its own stay as they were until restored.
TEST(PictureRedirect, DrawingGoesToTheGivenPixelsUntilRestored) {
  Tqe_PlainPic pic(4, 3);
  plat::FillPixels(pic.Pixels(), 12, 1);
  Tqe_PlainPic dot(2, 2);
  plat::FillPixels(dot.Pixels(), 4, 5);
  std::vector<uint16_t> target(12, 9);
  pic.RedirectPixels(target.data());
  pic.DrawFrom(1, 1, dot, false);
  EXPECT_EQ(target, (std::vector<uint16_t>{9, 9, 9, 9, 9, 5, 5, 9, 9, 5, 5, 9}));
  pic.RestoreOwnPixels();
  EXPECT_TRUE(std::all_of(pic.Pixels(), pic.Pixels() + 12, [](uint16_t p) { return p == 1; }));
  // A picture that does not own its pixels is not redirected.
  std::vector<uint16_t> other(4, 3);
  Tqe_PlainPic borrowed;
  borrowed.Borrow(other.data(), 2, 2);
  borrowed.RedirectPixels(target.data());
  EXPECT_EQ(borrowed.Pixels(), other.data());
}

// Every pixel that a picture's own draw changes is marked in its record of changes, kept for the state it
// began with only; a way to the pixels that is not a noted draw ends the record, and any number of draws
// keeps it.
TEST(PictureChanges, EveryChangedPixelLiesInANotedRectangle) {
  Tqe_PlainPic src;
  Fill(src, 30, 20);
  for (int i = 0; i < 30 * 20; i += 7) src.Pixels()[i] = 0;  // key holes
  src.SetUseKey(true);
  src.SetKeyColour(0);
  struct Case {
    const char* what;
    void (*draw)(Tqe_PlainPic& dst, const Tqe_PlainPic& src);
  };
  const Case cases[] = {
      {"plain, cut at the left and top", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawFrom(-7, -5, s, false); }},
      {"keyed, cut at the right and bottom", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawFrom(60, 70, s, true); }},
      {"part of it, keyed and picking",
       [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawPartFromAndPick(&d, 0, 0, 10, 10, s, plat::Rect{3, 2, 25, 19}, true); }},
      {"additive", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawPartAdditive(40, 5, s, plat::Rect{0, 0, 12, 12}, true); }},
      {"blended", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawAlphaFrom(20, 40, s, 128, true); }},
      {"brightened", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawBrightFrom(5, 50, s, 80, true); }},
      {"tinted", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawTintedFrom(50, 30, s, 0x0841); }},
      {"checkered", [](Tqe_PlainPic& d, const Tqe_PlainPic& s) { d.DrawCheckerFrom(33, 61, s); }},
  };
  const uint64_t owner = plat::NewPixelState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tqe_PlainPic dst(80, 80);
    plat::FillPixels(dst.Pixels(), 80 * 80, 0x1234);
    const std::vector<uint16_t> before(dst.Pixels(), dst.Pixels() + 80 * 80);
    dst.MarkUnchanged(owner);
    c.draw(dst, src);
    const plat::ChangeRecord* changed = dst.ChangesSince(owner);
    ASSERT_NE(changed, nullptr);
    int changes = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        if (dst.PixelAt(x, y) == before[static_cast<size_t>(y * 80 + x)]) continue;
        ++changes;
        EXPECT_TRUE(changed->Changed(x, y)) << x << "," << y;
      }
    EXPECT_GT(changes, 0);
    // Far from the draw nothing is marked.
    int marked = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) marked += changed->Changed(x, y) ? 1 : 0;
    EXPECT_LT(marked, 80 * 80);
    EXPECT_EQ(dst.ChangesSince(plat::NewPixelState()), nullptr);
  }
  struct End {
    const char* what;
    void (*access)(Tqe_PlainPic& dst, const Tqe_PlainPic& src);
  };
  const End ends[] = {
      {"the writable pixels", [](Tqe_PlainPic& d, const Tqe_PlainPic&) { d.Pixels()[0] = 1; }},
      {"a view", [](Tqe_PlainPic& d, const Tqe_PlainPic&) { plat::FillRect(d.View(), plat::Rect{0, 0, 2, 2}, 1); }},
      {"a new size", [](Tqe_PlainPic& d, const Tqe_PlainPic&) { d.SetSize(80, 80); }},
      {"a redirection",
       [](Tqe_PlainPic& d, const Tqe_PlainPic&) {
         static std::vector<uint16_t> elsewhere(80 * 80);
         d.RedirectPixels(elsewhere.data());
       }},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    Tqe_PlainPic dst(80, 80);
    dst.MarkUnchanged(owner);
    dst.DrawFrom(0, 0, src, false);
    e.access(dst, src);
    EXPECT_EQ(dst.ChangesSince(owner), nullptr);
  }
  {
    // However many draws a frame makes, the record goes on and puts back every one of them.
    Tqe_PlainPic dst(80, 80);
    std::vector<uint16_t> state(80 * 80, 0x0F0F);
    std::copy(state.begin(), state.end(), dst.Pixels());
    dst.MarkUnchanged(owner);
    for (int i = 0; i < 5000; ++i) dst.DrawPartFrom(i % 70, i % 60, src, plat::Rect{0, 0, 2, 2}, false);
    ASSERT_TRUE(dst.RestoreChanges(owner, state.data()));
    const Tqe_PlainPic& reader = dst;
    EXPECT_TRUE(std::equal(state.begin(), state.end(), reader.Pixels()));
  }
  // Reading the pixels keeps the record.
  Tqe_PlainPic dst(80, 80);
  dst.MarkUnchanged(owner);
  const Tqe_PlainPic& reader = dst;
  EXPECT_NE(reader.Pixels(), nullptr);
  EXPECT_TRUE(reader.SourceView().Valid());
  src.DrawFrom(0, 0, dst, false);
  ASSERT_NE(dst.ChangesSince(owner), nullptr);
  EXPECT_FALSE(dst.ChangesSince(owner)->AnyChange());

  // Restoring puts the known state back over every change and starts a new record; a record that ended (or
  // another owner's) restores nothing.
  std::vector<uint16_t> state(80 * 80);
  for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint16_t>(i * 13);
  std::copy(state.begin(), state.end(), dst.Pixels());
  dst.MarkUnchanged(owner);
  dst.DrawFrom(-4, 70, src, true);
  dst.DrawPartAdditive(33, 12, src, plat::Rect{2, 2, 20, 9}, false);
  EXPECT_FALSE(dst.RestoreChanges(plat::NewPixelState(), state.data()));
  ASSERT_TRUE(dst.RestoreChanges(owner, state.data()));
  EXPECT_TRUE(std::equal(state.begin(), state.end(), reader.Pixels()));
  ASSERT_NE(dst.ChangesSince(owner), nullptr);
  EXPECT_FALSE(dst.ChangesSince(owner)->AnyChange());
  dst.Pixels()[5] = 1;
  EXPECT_FALSE(dst.RestoreChanges(owner, state.data()));
  EXPECT_EQ(reader.PixelAt(5, 0), 1);

  // Changes that overlap, touch the right and bottom edges of a picture whose sides are no multiple of
  // anything round, or cover one pixel, are all put back, and nothing else changes.
  Tqe_PlainPic odd(83, 77);
  std::vector<uint16_t> oddState(83 * 77);
  for (size_t i = 0; i < oddState.size(); ++i) oddState[i] = static_cast<uint16_t>(i * 7 + 1);
  std::copy(oddState.begin(), oddState.end(), odd.Pixels());
  odd.MarkUnchanged(owner);
  odd.DrawFrom(70, 60, src, false);
  odd.DrawFrom(60, 50, src, false);
  odd.DrawPartFrom(0, 76, src, plat::Rect{0, 0, 1, 1}, false);
  odd.DrawPartFrom(82, 0, src, plat::Rect{0, 0, 1, 1}, false);
  ASSERT_TRUE(odd.RestoreChanges(owner, oddState.data()));
  const Tqe_PlainPic& oddReader = odd;
  EXPECT_TRUE(std::equal(oddState.begin(), oddState.end(), oddReader.Pixels()));
}

// A sprite sheet that keeps its opaque runs draws, keyed, the pixels the same sheet draws without them: for
// cells and rectangles cut at every side, gaps of key pixels shorter and longer than a run's gap, rows
// without an opaque pixel and opaque pixels at both edges; and again after each way its pixels can change.
TEST_F(PictureTest, KeptOpaqueRunsDrawWhatTheKeyedDrawDraws) {
  constexpr int kW = 150, kH = 40;
  Tqe_PlainPic kept, plain;
  const auto paint = [&](Tqe_PlainPic& p, uint32_t seed) {
    p.SetSize(kW, kH);
    std::mt19937 rng(seed);
    for (int y = 0; y < kH; ++y) {
      if (y % 9 == 4) continue;  // a row of key pixels only
      for (int x = 0; x < kW;) {
        const int gap = static_cast<int>(rng() % 40), run = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < run && x + gap + k < kW; ++k) p.Pixels()[y * kW + x + gap + k] = static_cast<uint16_t>(1 + rng() % 0xFFFE);
        x += gap + run;
      }
      p.Pixels()[y * kW] = p.Pixels()[y * kW + kW - 1] = static_cast<uint16_t>(0x1000 + y);
    }
    p.SetKeyColour(0);
    p.SetUseKey(true);
  };
  paint(kept, 11);
  paint(plain, 11);
  kept.KeepOpaqueRuns();
  ASSERT_NE(kept.OpaqueRuns().RowRuns, nullptr);
  EXPECT_EQ(plain.OpaqueRuns().RowRuns, nullptr) << "only a sheet that keeps them has runs";
  const auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    std::mt19937 rng(5);
    const plat::Rect parts[] = {{0, 0, kW, kH}, {0, 0, 30, 40}, {30, 0, 60, 40}, {120, 5, 150, 33}, {-20, -5, 200, 60}, {71, 17, 72, 18}};
    const int32_t places[][2] = {{0, 0}, {-13, -7}, {70, 30}, {95, 2}};
    for (const plat::Rect& part : parts)
      for (const auto& at : places) {
        Tqe_PlainPic a(120, 60), b(120, 60);
        for (int i = 0; i < 120 * 60; ++i) a.Pixels()[i] = b.Pixels()[i] = static_cast<uint16_t>(rng());
        const Tqe_PlainPic& ra = a;
        const Tqe_PlainPic& rb = b;
        const std::vector<uint16_t> before(ra.Pixels(), ra.Pixels() + 120 * 60);
        const uint64_t owner = plat::NewPixelState();
        a.MarkUnchanged(owner);
        a.DrawPartFrom(at[0], at[1], kept, part, true);
        b.DrawPartFrom(at[0], at[1], plain, part, true);
        EXPECT_TRUE(std::equal(ra.Pixels(), ra.Pixels() + 120 * 60, rb.Pixels())) << part.left << "," << part.top << " at " << at[0] << "," << at[1];
        // Every pixel the draw changed lies where it noted a change.
        const plat::ChangeRecord* changed = a.ChangesSince(owner);
        ASSERT_NE(changed, nullptr);
        for (int i = 0; i < 120 * 60; ++i)
          if (ra.Pixels()[i] != before[static_cast<size_t>(i)]) EXPECT_TRUE(changed->Changed(i % 120, i / 120)) << i % 120 << "," << i / 120;
        a.DrawPartFromAndPick(&a, at[0] + 3, at[1] + 3, at[0], at[1], kept, part, true);
        b.DrawPartFromAndPick(&b, at[0] + 3, at[1] + 3, at[0], at[1], plain, part, true);
        EXPECT_TRUE(std::equal(ra.Pixels(), ra.Pixels() + 120 * 60, rb.Pixels())) << "picking";
      }
  };
  same("as loaded");
  struct Change {
    const char* what;
    void (*change)(Tqe_PlainPic& p);
  };
  const Change changes[] = {
      {"a pixel of a key row written", [](Tqe_PlainPic& p) { p.Pixels()[4 * kW + 75] = 0x7777; }},
      {"a draw into the sheet", [](Tqe_PlainPic& p) {
         Tqe_PlainPic spot(9, 9);
         for (int i = 0; i < 81; ++i) spot.Pixels()[i] = 0x5555;
         p.DrawFrom(60, 10, spot, false);
       }},
      {"a fill through a view", [](Tqe_PlainPic& p) { plat::FillRect(p.View(), plat::Rect{100, 20, 140, 26}, 0x2222); }},
      {"another key colour", [](Tqe_PlainPic& p) { p.SetKeyColour(p.PixelAt(0, 0)); }},
      {"a new size", [](Tqe_PlainPic& p) {
         p.SetSize(kW, kH);
         for (int i = 0; i < kW * kH; i += 3) p.Pixels()[i] = 0x3333;
       }},
  };
  for (const Change& c : changes) {
    c.change(kept);
    c.change(plain);
    same(c.what);
  }
}

// After any lights went in since the last fill (listed, more than are listed, at the edges), a change of level,
// new pixels or pixels written by hand, a fill leaves the level in every cell.
TEST(LightMapFill, AFillLeavesItsLevelInEveryCell) {
  Tqe_PlainPic mask(30, 20);
  plat::FillPixels(mask.Pixels(), 600, 90);
  const auto holds = [](uint16_t level) {
    return std::all_of(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, [level](uint16_t p) { return p == level; });
  };
  struct Case {
    const char* what;
    int lights;
    uint16_t level;
  };
  const Case cases[] = {{"first fill", 0, 36},          {"lights, the same level", 5, 36},
                        {"no lights", 0, 36},           {"lights, another level", 3, 50},
                        {"more lights than are listed", 100, 50}, {"lights again", 2, 50}};
  for (const Case& c : cases) {
    for (int k = 0; k < c.lights; ++k) {
      const int x = k % 3 == 0 ? -5 : (k * 97) % 820, y = k % 4 == 1 ? 598 : (k * 61) % 600;
      if (k % 2) GlowIntoLightMap(mask, x, y);
      else MaxIntoLightMap(mask, x, y);
    }
    FillLightMap(c.level);
    EXPECT_TRUE(holds(c.level)) << c.what;
  }
  MaxIntoLightMap(mask, 400, 300);
  qe_LightMap.SetSize(800, 600);  // zeroed pixels, perhaps at the same address
  FillLightMap(50);
  EXPECT_TRUE(holds(50)) << "new pixels";
  qe_LightMap.Pixels()[1234] = 7;
  ForgetLightMapFill();
  FillLightMap(50);
  EXPECT_TRUE(holds(50)) << "written by hand";
}

// The map is known to be plain at a level only from its fill with that level to the next light that goes in.
TEST(LightMapFill, PlainOnlyFromItsFillToTheNextLight) {
  Tqe_PlainPic mask(30, 20);
  plat::FillPixels(mask.Pixels(), 600, 90);
  qe_LightMap.SetSize(800, 600);
  EXPECT_FALSE(LightMapIsPlain(0)) << "new pixels, never filled";
  FillLightMap(64);
  EXPECT_TRUE(LightMapIsPlain(64));
  EXPECT_FALSE(LightMapIsPlain(50));
  MaxIntoLightMap(mask, 900, 300);  // wholly off the map: nothing goes in
  EXPECT_TRUE(LightMapIsPlain(64));
  GlowIntoLightMap(mask, 10, 10);
  EXPECT_FALSE(LightMapIsPlain(64)) << "a light went in";
  FillLightMap(64);
  EXPECT_TRUE(LightMapIsPlain(64));
  ForgetLightMapFill();
  EXPECT_FALSE(LightMapIsPlain(64)) << "written by hand";
  FillLightMap(64);
  qe_LightMap.SetSize(800, 600);
  EXPECT_FALSE(LightMapIsPlain(64)) << "new pixels";
}

}  // namespace
