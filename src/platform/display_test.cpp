#include "platform/display.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include "platform/loop.h"
#include "testsupport/temp_dir.h"

namespace plat {
namespace {

TEST(HeadlessDisplay, KeepsTheLastFrameAndWritesItAsPng) {
  HeadlessDisplay d;
  EXPECT_TRUE(d.Headless());
  EXPECT_EQ(d.BackSurface().Width(), 800);
  EXPECT_EQ(d.BackSurface().Height(), 600);
  d.BackSurface().Fill(Rgb565(255, 0, 0));
  d.BackSurface().FillRect(MakeRect(10, 20, 5, 5), Rgb565(0, 255, 0));
  d.Present();
  d.BackSurface().Fill(0);  // drawing the next frame does not change the kept one
  EXPECT_EQ(d.LastFrame().GetPixel(0, 0), Rgb565(255, 0, 0));
  EXPECT_EQ(d.PresentCount(), 1);

  testkit::TempDir dir;
  const auto path = dir.Path() / "shot.png";
  ASSERT_TRUE(d.SaveLastFramePng(path));

  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  EXPECT_EQ(img.width, 800u);
  EXPECT_EQ(img.height, 600u);
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 800 + x) * 3]; };
  EXPECT_EQ(at(0, 0)[0], 255);
  EXPECT_EQ(at(0, 0)[1], 0);
  EXPECT_EQ(at(12, 22)[0], 0);
  EXPECT_EQ(at(12, 22)[1], 255);
  EXPECT_EQ(at(15, 22)[0], 255);  // just right of the square

  EXPECT_FALSE(d.SaveLastFramePng(dir.Path() / "missing" / "x.png"));

  InputEvent e;
  e.type = InputType::Quit;
  d.InjectEvent(e);
  std::vector<InputEvent> out;
  d.PollEvents(out);
  ASSERT_EQ(out.size(), 1u);
  out.clear();
  d.PollEvents(out);
  EXPECT_TRUE(out.empty());
}

// Each present keeps the frame just drawn, whatever the back surface held before it was drawn over, and the
// back surface keeps the clip and colour key its drawers set.
TEST(HeadlessDisplay, EveryPresentKeepsTheFrameJustDrawn) {
  HeadlessDisplay d;
  d.BackSurface().SetClip(MakeRect(0, 0, 400, 300));
  d.BackSurface().SetColorKey(0x0841);
  const uint16_t colours[] = {Rgb565(255, 0, 0), Rgb565(0, 255, 0), Rgb565(0, 0, 255), Rgb565(255, 255, 0)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Surface& back = d.BackSurface();
    back.SetClip(MakeRect(0, 0, 800, 600));
    back.Fill(colours[i]);
    back.FillRect(MakeRect(10 * i, 20, 5, 5), 0xFFFF);
    back.SetClip(MakeRect(0, 0, 400, 300));
    d.Present();
    EXPECT_EQ(&d.BackSurface(), &back);
    EXPECT_EQ(d.BackSurface().Clip(), MakeRect(0, 0, 400, 300));
    EXPECT_EQ(d.BackSurface().ColorKey(), 0x0841);
    EXPECT_EQ(d.BackSurface().Width(), 800);
    EXPECT_EQ(d.BackSurface().Height(), 600);
    const Surface& kept = d.LastFrame();
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const bool mark = x >= 10 * i && x < 10 * i + 5 && y >= 20 && y < 25;
        wrong += kept.GetPixel(x, y) != (mark ? 0xFFFF : colours[i]);
      }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(d.PresentCount(), 4);
}

// A still ground drawn onto the display's pair reads the record of the frame it is drawn onto every frame, and
// that record goes on from frame to frame; a record that nothing read while its frame was drawn ends when the
// frame is shown (its draws are no longer looked up), the other of the pair at its own frame.
TEST(HeadlessDisplay, ARecordNothingReadWhileItsFrameWasDrawnEndsWhenTheFrameIsShown) {
  HeadlessDisplay d;
  uint64_t names[2] = {};
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    Surface& back = d.BackSurface();
    uint64_t& name = names[frame % 2];
    if (frame < 4) {
      if (frame >= 2) {
        ASSERT_TRUE(back.Changes().Holds(name)) << "the record went on over the other frame";
        EXPECT_TRUE(back.Changes().Changed(12 + frame - 2, 12));
        EXPECT_FALSE(back.Changes().Changed(700, 500));
      } else {
        name = NewPixelState();
        back.Changes().Start(name, back.Width(), back.Height());
      }
    }
    back.FillRect(MakeRect(10 + frame, 10, 4, 4), static_cast<uint16_t>(frame));
    d.Present();
    EXPECT_EQ(d.LastFrame().Changes().Recording(), frame < 4);
    EXPECT_EQ(d.BackSurface().Changes().Recording(), frame >= 1 && frame < 5);
  }
}

TEST(HeadlessDisplay, ChosenByFlagOrVideoDriver) {
  char prog[] = "qe", flag[] = "--headless", other[] = "--frames";
  char* withFlag[] = {prog, other, flag};
  char* without[] = {prog, other};
  EXPECT_TRUE(HeadlessRequested(3, withFlag));
  const char* old = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_TRUE(HeadlessRequested(2, without));
  setenv("SDL_VIDEODRIVER", "x11", 1);
  EXPECT_FALSE(HeadlessRequested(2, without));
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");

  auto d = CreateDisplay({true, false, "标题"});
  EXPECT_TRUE(d->Headless());
}

TEST(TickPacer, KeepsTheScheduleAndClampsDrift) {
  TickPacer p(20, 200);
  EXPECT_EQ(p.NextDelay(1000), 0);  // first tick at once
  EXPECT_EQ(p.NextDelay(1005), 15);  // 5 ms of work: wait the rest
  EXPECT_EQ(p.NextDelay(1045), 0);   // 25 ms late: no wait, deadline 1040 kept
  EXPECT_EQ(p.NextDelay(1050), 10);  // caught up on the old schedule (1060)
  EXPECT_EQ(p.NextDelay(2000), 0);   // far behind: a new schedule from now
  EXPECT_EQ(p.Deadline(), 2000);
  EXPECT_EQ(p.NextDelay(2001), 19);
}

}  // namespace
}  // namespace plat
