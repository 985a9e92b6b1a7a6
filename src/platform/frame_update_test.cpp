#include "platform/frame_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

// Every pixel where the frames differ lies in one of the rectangles.
int UncoveredChanges(const Surface& a, const Surface& b, const std::vector<Rect>& rects) {
  int uncovered = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (a.GetPixel(x, y) == b.GetPixel(x, y)) continue;
      bool in = false;
      for (const Rect& r : rects) in = in || r.Contains(x, y);
      uncovered += in ? 0 : 1;
    }
  return uncovered;
}

TEST(FindChangedRects, BandsOfChangedRowsNarrowedToTheirColumns) {
  Surface before(800, 600), now(800, 600);
  before.Fill(0x1234);
  now.Fill(0x1234);
  std::vector<Rect> rects;
  FindChangedRects(now, before, rects);
  EXPECT_TRUE(rects.empty()) << "equal frames: nothing to send";

  struct Case {
    const char* what;
    std::vector<Rect> changed;  // filled with another colour in `now`
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {"one pixel", {MakeRect(5, 7, 1, 1)}, {MakeRect(5, 7, 1, 1)}},
      {"the first and the last pixel of a row", {MakeRect(0, 0, 1, 1), MakeRect(799, 0, 1, 1)}, {Rect{0, 0, 800, 1}}},
      {"the bottom right corner", {MakeRect(797, 598, 3, 2)}, {MakeRect(797, 598, 3, 2)}},
      {"odd columns (not four-pixel aligned)", {MakeRect(3, 10, 6, 4)}, {MakeRect(3, 10, 6, 4)}},
      {"two pictures apart in height", {MakeRect(10, 10, 20, 20), MakeRect(500, 300, 40, 10)},
       {MakeRect(10, 10, 20, 20), MakeRect(500, 300, 40, 10)}},
      {"two pictures a few rows apart join", {MakeRect(10, 10, 20, 20), MakeRect(500, 35, 40, 10)},
       {Rect{10, 10, 540, 45}}},
      {"the whole frame", {MakeRect(0, 0, 800, 600)}, {MakeRect(0, 0, 800, 600)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now.Fill(0x1234);
    for (const Rect& r : c.changed) now.FillRect(r, 0x4321);
    rects.clear();
    FindChangedRects(now, before, rects);
    EXPECT_EQ(rects, c.expected);
    EXPECT_EQ(UncoveredChanges(now, before, rects), 0);
  }
}

TEST(FindChangedRects, ManyBandsAreJoinedNearestFirstAndStillCoverEveryChange) {
  Surface before(800, 600), now(800, 600);
  // A change every 20 rows (30 bands), and one pair only 10 rows apart.
  for (int y = 0; y < 600; y += 20) now.SetPixel((y * 7) % 800, y, 0xFFFF);
  now.SetPixel(400, 590, 0xFFFF);
  std::vector<Rect> rects{Rect{1, 2, 3, 4}};  // appended after what the list holds
  FindChangedRects(now, before, rects, 8, 16);
  ASSERT_EQ(rects.size(), 17u);
  EXPECT_EQ(rects[0], (Rect{1, 2, 3, 4}));
  rects.erase(rects.begin());
  EXPECT_EQ(UncoveredChanges(now, before, rects), 0);
  for (size_t i = 0; i + 1 < rects.size(); ++i) EXPECT_LE(rects[i].bottom, rects[i + 1].top) << "bands in order";
  // The 10-row gap goes first: rows 580 and 590 share a band.
  EXPECT_EQ(rects.back().top, 580);
  EXPECT_EQ(rects.back().bottom, 591);
  // One rectangle: the rows from the first change to the last.
  rects.clear();
  FindChangedRects(now, before, rects, 600, 1);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].top, 0);
  EXPECT_EQ(rects[0].bottom, 591);
}

TEST(PictureArea, ScaledToFitInTheMiddle) {
  EXPECT_EQ(PictureArea(800, 600, 800, 600), MakeRect(0, 0, 800, 600));
  EXPECT_EQ(PictureArea(1600, 1200, 800, 600), MakeRect(0, 0, 1600, 1200));
  EXPECT_EQ(PictureArea(1920, 1080, 800, 600), MakeRect(240, 0, 1440, 1080));  // bars left and right
  EXPECT_EQ(PictureArea(800, 1000, 800, 600), MakeRect(0, 200, 800, 600));     // bars above and below
  EXPECT_EQ(PictureArea(400, 300, 800, 600), MakeRect(0, 0, 400, 300));
  EXPECT_TRUE(PictureArea(0, 600, 800, 600).Empty());

  const Rect area = PictureArea(1920, 1080, 800, 600);
  int x = 0, y = 0;
  WindowToPicture(area, 800, 600, 240, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToPicture(area, 800, 600, 240 + 1439, 1079, x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  WindowToPicture(area, 800, 600, 240 + 720, 540, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  WindowToPicture(area, 800, 600, 10, 2000, x, y);  // on a bar, below the window: the nearest edge
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 599);
  WindowToPicture(MakeRect(0, 0, 800, 600), 800, 600, 123, 456, x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 456);
}

// A framebuffer of w x h pixels filled with a marker, so that what was not written shows.
struct Framebuffer32 {
  int w, h;
  std::vector<uint32_t> px;
  Framebuffer32(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0xDEADBEEF) {}
  FramebufferView View(FramebufferFormat f = {}) { return {px.data(), w, h, w * 4, f}; }
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

TEST(WriteFramePart, WidensTheChannelsAsTheTextureDoes) {
  Surface frame(800, 600);
  frame.SetPixel(0, 0, 0xFFFF);
  frame.SetPixel(1, 0, Rgb565(255, 0, 0));
  frame.SetPixel(2, 0, static_cast<uint16_t>(0x10 << 11 | 0x20 << 5 | 0x01));  // 5-bit 16, 6-bit 32, 5-bit 1
  Framebuffer32 fb(800, 600);
  const Rect area = MakeRect(0, 0, 800, 600);
  EXPECT_EQ(WriteFramePart(frame, MakeRect(0, 0, 3, 1), fb.View(), area), MakeRect(0, 0, 3, 1));
  EXPECT_EQ(fb.At(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(fb.At(1, 0), 0x00FF0000u);
  EXPECT_EQ(fb.At(2, 0), 0x00848208u);  // 16 -> 0x84, 32 -> 0x82, 1 -> 0x08
  EXPECT_EQ(fb.At(3, 0), 0xDEADBEEFu) << "only the part is written";
  EXPECT_EQ(fb.At(0, 1), 0xDEADBEEFu);

  // Another channel order with an alpha channel, and a 5-6-5 framebuffer.
  Framebuffer32 bgra(800, 600);
  WriteFramePart(frame, MakeRect(0, 0, 3, 1), bgra.View({4, 0, 8, 16, 0xFF000000}), area);
  EXPECT_EQ(bgra.At(1, 0), 0xFF0000FFu);
  EXPECT_EQ(bgra.At(2, 0), 0xFF088284u);
  std::vector<uint16_t> px16(800 * 600, 0xAAAA);
  WriteFramePart(frame, MakeRect(0, 0, 2, 1), FramebufferView{px16.data(), 800, 600, 1600, {2, 11, 5, 0, 0}}, area);
  EXPECT_EQ(px16[1], Rgb565(255, 0, 0));
  EXPECT_EQ(px16[2], 0xAAAA);
}

TEST(WriteFramePart, ScaledPartsLandWhereTheWholeFrameShowsThem) {
  Surface frame(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) frame.SetPixel(x, y, static_cast<uint16_t>(x * 37 + y * 101));
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1920, 1080}, Case{1003, 777}, Case{640, 480}, Case{800, 900}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Rect area = PictureArea(c.w, c.h, 800, 600);
    Framebuffer32 whole(c.w, c.h), parts(c.w, c.h);
    WriteFramePart(frame, MakeRect(0, 0, 800, 600), whole.View(), area);
    ClearOutside(whole.View(), area);
    ClearOutside(parts.View(), area);
    // The frame in parts that tile it, each written alone: together the same picture.
    for (int top = 0; top < 600; top += 77)
      for (int left = 0; left < 800; left += 131) {
        const Rect part = Intersect(MakeRect(left, top, 131, 77), MakeRect(0, 0, 800, 600));
        const Rect d = WriteFramePart(frame, part, parts.View(), area);
        // Each written pixel shows a pixel of the part.
        for (int y = d.top; y < d.bottom; ++y)
          for (int x = d.left; x < d.right; ++x) {
            int sx = 0, sy = 0;
            WindowToPicture(area, 800, 600, x, y, sx, sy);
            ASSERT_TRUE(part.Contains(sx, sy)) << x << "," << y;
          }
      }
    int differ = 0, black = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        differ += whole.At(x, y) != parts.At(x, y);
        black += !area.Contains(x, y) && whole.At(x, y) == 0;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(black, c.w * c.h - area.Width() * area.Height()) << "the bars are black";
    // The window point under the mouse shows the picture's point the mouse reports.
    for (const auto& [x, y] : {std::pair{area.left, area.top}, std::pair{area.right - 1, area.bottom - 1},
                              std::pair{(area.left + area.right) / 2, (area.top + area.bottom) / 2}}) {
      int sx = 0, sy = 0;
      WindowToPicture(area, 800, 600, x, y, sx, sy);
      Framebuffer32 one(c.w, c.h);
      WriteFramePart(frame, MakeRect(sx, sy, 1, 1), one.View(), area);
      EXPECT_NE(one.At(x, y), 0xDEADBEEFu) << x << "," << y;
    }
  }
}

// A window's framebuffer and what the window shows of it: a part reaches the window only when it is sent.
struct Window {
  int w, h, bpp;
  FramebufferFormat format;
  std::vector<uint8_t> fb, shown;
  Window(int width, int height, FramebufferFormat f)
      : w(width), h(height), bpp(f.bytesPerPixel), format(f), fb(Bytes(), 0xA5), shown(Bytes(), 0x5A) {}
  size_t Bytes() const { return static_cast<size_t>(w) * h * bpp; }
  FramebufferView View() { return {fb.data(), w, h, w * bpp, format}; }
  void Send(const Rect& r) {
    const Rect c = Intersect(r, Rect{0, 0, w, h});
    for (int y = c.top; y < c.bottom; ++y) {
      const size_t at = (static_cast<size_t>(y) * w + c.left) * bpp;
      std::copy_n(fb.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(c.Width()) * bpp,
                  shown.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // The whole frame written afresh, as the window shows it after a whole send.
  std::vector<uint8_t> Fresh(const Surface& frame, const Rect& area) const {
    std::vector<uint8_t> px(Bytes(), 0x77);
    const FramebufferView v{px.data(), w, h, w * bpp, format};
    ClearOutside(v, area);
    WriteFramePart(frame, MakeRect(0, 0, frame.Width(), frame.Height()), v, area);
    return px;
  }
};

TEST(WriteChangedFrame, TheWindowShowsEveryFrameWholeWhereverItChanged) {
  struct Case {
    const char* what;
    int frameW, frameH, windowW, windowH;
    FramebufferFormat format;
  };
  const Case cases[] = {
      {"the window's size", 800, 600, 800, 600, {}},
      {"another channel order with alpha", 800, 600, 800, 600, {4, 0, 8, 16, 0xFF000000}},
      {"a 5-6-5 framebuffer", 800, 600, 800, 600, {2, 11, 5, 0, 0}},
      {"a taller window: bars above and below", 800, 600, 800, 700, {}},
      {"a frame of no whole tiles", 803, 37, 803, 37, {}},
      {"scaled", 800, 600, 1003, 777, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int fw = c.frameW, fh = c.frameH;
    Surface before(fw, fh), now(fw, fh);
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) before.SetPixel(x, y, static_cast<uint16_t>(x * 37 + y * 101));
    Window win(c.windowW, c.windowH, c.format);
    const Rect area = PictureArea(c.windowW, c.windowH, fw, fh);
    win.fb = win.shown = win.Fresh(before, area);  // the window shows `before`

    // A few places (the corners, both sides of a tile's edge, a block, a lone pixel in the middle), then every
    // pixel, then nothing.
    const std::vector<Rect> few{MakeRect(0, 0, 1, 1),           MakeRect(fw - 1, fh - 1, 1, 1),
                                MakeRect(15, 3, 2, 1),          MakeRect(fw - 17, 20, 3, 14),
                                MakeRect(fw / 2, fh / 2, 1, 1), MakeRect(40, fh - 3, 90, 3)};
    std::vector<std::vector<Rect>> steps{few, {MakeRect(0, 0, fw, fh)}, {}};
    uint16_t colour = 0x0821;
    for (size_t step = 0; step < steps.size(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      now = before;
      for (const Rect& r : steps[step]) now.FillRect(r, colour++);
      std::vector<Rect> sent{Rect{1, 2, 3, 4}};  // appended after what the list holds
      WriteChangedFrame(now, before, win.View(), area, sent);
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.front(), (Rect{1, 2, 3, 4}));
      sent.erase(sent.begin());
      if (steps[step].empty()) EXPECT_TRUE(sent.empty()) << "an equal frame sends nothing";
      for (const Rect& r : sent) win.Send(r);
      const std::vector<uint8_t> fresh = win.Fresh(now, area);
      EXPECT_TRUE(win.fb == fresh) << "the framebuffer holds the frame";
      EXPECT_TRUE(win.shown == fresh) << "the window shows it";
      before = now;
    }
  }
}

TEST(WriteChangedFrame, SparksAllOverSendAFewRectanglesABandAndCoverThemAll) {
  Surface before(800, 600), now(800, 600);
  // A spark every 7 rows and 37 columns: every tile of the frame changes but few of its pixels.
  for (int y = 0; y < 600; y += 7)
    for (int x = (y * 13) % 37; x < 800; x += 37) now.SetPixel(x, y, 0xFFFF);
  const Rect area = MakeRect(0, 0, 800, 600);
  for (const int maxRuns : {1, 3, 8}) {
    SCOPED_TRACE(maxRuns);
    Window win(800, 600, {});
    win.fb = win.shown = win.Fresh(before, area);
    std::vector<Rect> sent;
    WriteChangedFrame(now, before, win.View(), area, sent, maxRuns);
    EXPECT_LE(sent.size(), static_cast<size_t>(600 / 16 + 1) * maxRuns);
    for (const Rect& r : sent) win.Send(r);
    EXPECT_TRUE(win.shown == win.Fresh(now, area));
  }
}

TEST(SoftwareGlRenderer, KnowsTheRasterisersThatRunOnTheProcessor) {
  EXPECT_TRUE(SoftwareGlRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(SoftwareGlRenderer("softpipe"));
  EXPECT_TRUE(SoftwareGlRenderer("Software Rasterizer"));
  EXPECT_TRUE(SoftwareGlRenderer("Mesa X11 swrast"));
  EXPECT_FALSE(SoftwareGlRenderer("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"));
  EXPECT_FALSE(SoftwareGlRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(SoftwareGlRenderer("NVIDIA GeForce GTX 1060/PCIe/SSE2"));
}

}  // namespace
}  // namespace plat
