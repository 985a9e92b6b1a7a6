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
