// Arranging the sea headquarters over real TCP on the sample data (account "seahq1"): the server starts the
// arranging on map 9857 beside the battery its layout holds (named on its board); the build window lists the
// facilities and the pointer's map point, a large mine chosen in it shows its preview over the water and is
// placed by a click, and OK sends the layout with the device stocks; then the view is back on the man, where the
// battery and the new mine stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_warhq_look.h"
#include "testsupport/byte_text.h"
#include "sampledata_sea.h"

namespace {

class E2eSeaHqTest : public e2e::SampleGameTest {
 protected:
  // The probe's font: the build window's rows are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  int CountHq(int left, int top, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += FramePixel(x, y) == colour ? 1 : 0;
    return n;
  }
  std::string LastLayout() const {
    const auto seen = Seen(0xA6);
    if (seen.empty()) return {};
    return testkit::HexBytes(seen.back());
  }
};

TEST_F(E2eSeaHqTest, AMineChosenInTheBuildWindowIsPlacedOnTheWaterAndOkSendsTheLayout) {
  ASSERT_TRUE(EnterGame("seahq1"));
  Noon();  // the map's colours as they are
  // The build window's body at (520, 85).
  ASSERT_TRUE(RunUntil([&] { return CountHq(530, 100, 40, 30, sampledata::kSeaHqEditColour) > 800; }, 600));
  MoveTo(10, 300);
  // The battery the layout holds stands on the land by its name; the pointer's map point reads on the
  // window's paper (a brightness step of at least 100 of 255 between its dark blue and the paper).
  e2e::PictureCaption::Box battery;
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "炮台", battery); }, 50)) << "the battery's name";
  {
    int cx = 0, cy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "座标：", 0x0015, cx, cy); }, 50))
        << "the map point's caption";
    const auto brightness = [](uint16_t p) {
      const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      return (299 * r + 587 * g + 114 * b) / 1000;
    };
    EXPECT_GE(std::abs(brightness(FramePixel(cx + 2, cy - 2)) - brightness(0x0015)), 100) << "on its paper";
  }
  // The large mine's row, by its name: the window hides and the preview follows the mouse over the water.
  int rx = 0, ry = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "大水雷", rx, ry); }, 50)) << "the row";
  Click(rx + e2e::ScreenText::Width("大水雷") / 2, ry + 7);
  // The hand picks a place on the open water; once the preview mine stands there, it clicks without moving.
  MoveTo(480, 220);
  ASSERT_TRUE(RunUntil([&] { return CountHq(450, 170, 60, 60, sampledata::kSeaHqMineColour) > 100; }, 200));
  ClickWhereThePointerRests();
  // The window is back; OK sends the placed mine before the loaded battery, then the five device records
  // with one large mine less.
  ASSERT_TRUE(RunUntil([&] { return CountHq(530, 100, 40, 30, sampledata::kSeaHqEditColour) > 800; }, 200));
  MoveTo(10, 300);  // the pointer off the window: its OK's word whole
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 50)) << "the build window's OK";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA6).empty(); }, 300));
  EXPECT_EQ(LastLayout(),
            "A6 01 02 00 32 D4 1C 50 0F 64 00 00 00 28 58 1B A0 0F D0 07 00 00 "
            "9D BF 00 00 C8 01 00 9E BF 00 00 C8 02 00 9F BF 00 00 C8 01 00 A0 BF 00 00 C8 02 00 A1 BF 00 00 C8 03 00");
  // Arranging is over: the build window is gone.
  EXPECT_TRUE(RunUntil([&] { return CountHq(530, 100, 40, 30, sampledata::kSeaHqEditColour) < 50; }, 200));
  // The view is back on the own man, on the headquarters' land by the coast, and the map shows what the
  // layout now holds: the battery by its name, left of him, and the mine on the water right of him.
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "炮台", battery); }, 100)) << "the battery";
  EXPECT_LT(battery.CentreX(), 400) << "the battery left of the man";
  // The mine on the water right of the man (the map tints it red): a round ball afloat, the one thing of some
  // size there that is not the water's blue, standing alone (nothing else of it round the ball).
  const auto notWater = [&](int x, int y) {
    const uint16_t p = FramePixel(x, y);
    const int red = p >> 11, green = ((p >> 5) & 63) / 2, blue = p & 31;
    return blue < red || blue < green;  // the water, its waves and the ripple are blue
  };
  const auto mineRightOfMan = [&] {
    for (int y = 60; y < 380; y += 4)
      for (int x = 560; x < 700; x += 4) {
        int inner = 0, around = 0;
        for (int j = -10; j < 50; ++j)
          for (int i = -10; i < 50; ++i)
            if (notWater(x + i, y + j)) (i >= 0 && i < 40 && j >= 0 && j < 40 ? inner : around) += 1;
        if (inner > 300 && around < 40) return true;
      }
    return false;
  };
  EXPECT_TRUE(RunUntil(mineRightOfMan, 100)) << "the placed mine on the water right of the man";
}

// The battery's preview stands on the ground round the pointer (where its footprint takes the cells), not far
// above it; a right click drops the choice and the build window comes back.
TEST_F(E2eSeaHqTest, TheBatterysPreviewStandsRoundThePointer) {
  ASSERT_TRUE(EnterGame("seahq2"));
  ASSERT_TRUE(RunUntil([&] { return CountHq(530, 100, 40, 30, sampledata::kSeaHqEditColour) > 800; }, 600));
  MoveTo(10, 300);
  int rx = 0, ry = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "炮台", rx, ry); }, 50)) << "the row";
  Click(rx + e2e::ScreenText::Width("炮台") / 2, ry + 7);
  MoveTo(300, 150);  // on the land, clear of the battery the layout holds
  ASSERT_TRUE(RunUntil([&] { return CountHq(240, 110, 136, 64, sampledata::kSeaHqBatteryColour) > 1000; }, 200))
      << "the preview round the pointer";
  EXPECT_LT(CountHq(200, 0, 200, 90, sampledata::kSeaHqBatteryColour), 50) << "nothing of it far above the pointer";
  // The right click on the preview, found by its picture round the pointer.
  int bx = 0, by = 0;
  ASSERT_TRUE(e2e::WorldColourPoint(Frame(), sampledata::kSeaHqBatteryColour, bx, by, 240, 110, 376, 174))
      << "the preview";
  Click(bx, by, plat::MouseButton::Right);
  EXPECT_TRUE(RunUntil([&] { return CountHq(530, 100, 40, 30, sampledata::kSeaHqEditColour) > 800; }, 200));
}

}  // namespace
