// The hit numbers: where the digits stand, which jumps first, the clamp and the two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/qe_gameset.h"
#include "features/sea/MVB_HitNum.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/data_root.h"
#include "testsupport/table_writer.h"

namespace {

TEST(HitNumberTest, DigitsStandRightAlignedAndTheLeadingDigitJumpsFirst) {
  TMVB_HitNumJump n;
  n.Start(123456, 1000, 500);
  EXPECT_EQ(n.DigitCount, 6);
  EXPECT_EQ(n.Digits[5].X, 1000 - 15);
  EXPECT_EQ(n.Digits[5].Digit, 1);
  EXPECT_EQ(n.Digits[0].X, 1000 + 60);
  EXPECT_EQ(n.Digits[0].Digit, 6);
  EXPECT_GT(n.Digits[5].Step, n.Digits[0].Step);
  n.Start(7, 1000, 500);
  EXPECT_EQ(n.DigitCount, 1);
  EXPECT_EQ(n.Digits[0].X, 1060);
  n.Start(5000000, 0, 0);
  EXPECT_EQ(n.Value, 999999);
  // Two seconds after the first frame the number is done.
  CurrentTimeMs = 50000;
  n.Step(0, 0);
  CurrentTimeMs += 2001;
  n.Step(0, 0);
  EXPECT_EQ(n.Done, 1);
}

// With picture numbers set, a digit is its 15 x 15 rectangle of the strip (digit d from row 30 + 15 d) at
// its point less the view and its jump height; without the strip nothing is drawn.
TEST(HitNumberTest, PictureNumbersComeFromTheDigitStrip) {
  testkit::DataRootDir dir;
  std::vector<uint16_t> strip(15 * 195, 0);
  for (int d = 0; d < 10; ++d)
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) strip[static_cast<size_t>(30 + 15 * d + y) * 15 + x] = static_cast<uint16_t>(0x1000 + d);
  Tqe_GameSet settings;
  settings.Options[90] = 1;
  qe_GameSet = &settings;
  qe_ScreenPic.SetSize(800, 600);
  std::fill_n(qe_ScreenPic.Pixels(), 800 * 600, uint16_t{0});
  CurrentTimeMs = 50000;
  TMVB_HitNumJump none;
  none.Start(7, 100, 200);
  none.Step(0, 0);  // no archive: nothing
  EXPECT_TRUE(std::all_of(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, [](uint16_t p) { return p == 0; }));
  testkit::MrgBuilder().Add("613", testkit::PlainPicEntryBytes(15, 195, strip)).WriteTo(dir.Path() / "pic/FlashPic02.mrg");
  TMVB_HitNumJump n;
  n.Start(42, 100, 200);
  n.Step(50, 50);
  // Ones at x + 60 resting on step 0, tens at x + 45 on step 1 (both still at height 0).
  EXPECT_EQ(qe_ScreenPic.PixelAt(100 + 60 - 50 + 7, 200 - 50 + 7), 0x1002);
  EXPECT_EQ(qe_ScreenPic.PixelAt(100 + 45 - 50 + 7, 200 - 50 + 7), 0x1004);
  // A second number shares the strip already read: it draws even with the archive gone.
  std::filesystem::remove(dir.Path() / "pic/FlashPic02.mrg");
  std::fill_n(qe_ScreenPic.Pixels(), 800 * 600, uint16_t{0});
  TMVB_HitNumJump other;
  other.Start(3, 300, 200);
  other.Step(0, 0);
  EXPECT_EQ(other.Strip, n.Strip);
  EXPECT_EQ(qe_ScreenPic.PixelAt(300 + 60 + 7, 200 + 7), 0x1003);
  qe_GameSet = nullptr;
  qe_ScreenPic.SetSize(0, 0);
}

}  // namespace
