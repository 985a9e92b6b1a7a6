// The digit board, the bag lookup, the game-area clip, the backgrounds' loading and the drinking contest's rules.
#include "features/minigames/TVor_Number.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "features/minigames/TDorn_DrinkWine.h"
#include "features/minigames/qe_gamepics.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/warning_log_capture.h"

namespace {

// A sheet of cells side by side, cell i in colour base + i (black would be transparent).
std::string Cells(int cellW, int cellH, int count, uint16_t base) {
  std::vector<uint16_t> palette;
  for (int i = 0; i < count; ++i) palette.push_back(static_cast<uint16_t>(base + i));
  std::vector<uint8_t> indices(static_cast<size_t>(cellW) * count * cellH);
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cellW * count; ++x) indices[static_cast<size_t>(y) * cellW * count + x] = static_cast<uint8_t>(x / cellW);
  return testkit::Mem8bitEntryBytes(cellW * count, cellH, palette, indices);
}

TEST(DigitBoardTest, ShowsOneBigDigitOrTheFirstTwoSmallDigits) {
  testkit::DataRootDir root;
  testkit::MrgBuilder archive;
  archive.Add("Number", Cells(24, 48, 10, 0x1000));
  archive.Add("Number01", Cells(48, 48, 9, 0x2001));  // digit n in 0x2000 + n
  archive.Add("NumBoard", Cells(60, 60, 1, 0x3000));
  archive.WriteTo(root.Path() / "pic" / "VorGame.mrg");
  TVor_Number board;
  board.x = 10;
  board.y = 20;
  struct Case {
    int32_t value;
    uint16_t first, second;  // the pixels at the first digit's and the second digit's places
  } cases[] = {{7, 0x2007, 0x2007}, {10, 0x1001, 0x1000}, {250, 0x1002, 0x1005}, {0, 0x3000, 0x3000},
               {-5, 0x3000, 0x3000}, {123, 0x1001, 0x1002}};
  for (const Case& c : cases) {
    Tqe_PlainPic target(200, 200);
    board.DrawInto(target, c.value);
    EXPECT_EQ(target.PixelAt(10 + 1, 20 + 1), 0x3000) << c.value;  // the board's rim
    EXPECT_EQ(target.PixelAt(10 + 6 + 2, 20 + 6 + 2), c.first) << c.value;
    EXPECT_EQ(target.PixelAt(10 + 29 + 20, 20 + 6 + 40), c.second) << c.value;
  }
}

// Both background loaders: a decodable entry fills the picture; a missing or undecodable one leaves it blank
// at its full size, with one warning line.
TEST(GameBackgroundTest, ADecodableEntryFillsThePictureAnyOtherLeavesItBlankWithAWarning) {
  testkit::DataRootDir root;
  testkit::WarningLogInFolder log(root.Path());
  const std::vector<uint8_t> white(640 * 480 * 3, 0xFF);
  const std::string jpeg = testkit::JpegBytes(white, 640, 480, 3);
  for (const char* archive : {"VorGB", "VorGB3"}) {
    testkit::MrgBuilder mrg;
    mrg.Add("Whole", jpeg);
    mrg.Add("Broken", "not a picture");
    mrg.WriteTo(root.Path() / "pic" / (std::string(archive) + ".mrg"));
  }
  struct Case {
    const char* name;
    bool filled;
  } cases[] = {{"Whole", true}, {"Broken", false}, {"Absent", false}};
  for (const Case& c : cases) {
    for (int loader = 0; loader < 2; ++loader) {
      Tqe_PlainPic picture;
      const int before = log.Count(c.name);
      if (loader == 0) LoadGameBackground(c.name, picture);
      else LoadJpegPicture("pic\\VorGB3.mrg", c.name, 640, 480, picture);
      ASSERT_TRUE(picture.Loaded()) << c.name << " " << loader;
      EXPECT_EQ(picture.Width(), 640);
      EXPECT_EQ(picture.Height(), 480);
      EXPECT_EQ(picture.PixelAt(320, 240), c.filled ? 0xFFFF : 0) << c.name << " " << loader;
      EXPECT_EQ(log.Count(c.name) - before, c.filled ? 0 : 1) << c.name << " " << loader;
    }
  }
}

TEST(DigitBoardTest, BagLookupAndGameAreaClip) {
  Tqe_Role role;
  qe_Role = &role;
  EXPECT_EQ(FindBagItemByCode(30001), -1);
  role.SetBagEntry(3, 30001, 2, 200, 1);
  role.SetBagEntry(3, 30001, 4, 200, 1);
  EXPECT_EQ(FindBagItemByCode(30001), 2);
  qe_Role = nullptr;

  int32_t x = 30, y = 10;
  plat::Rect dst;
  ClipToGameArea(x, y, plat::Rect{0, 0, 100, 50}, dst);
  EXPECT_EQ(dst, (plat::Rect{44, 0, 100, 50}));
  EXPECT_EQ(x, 74);
  EXPECT_EQ(y, 10);
  x = 714;
  ClipToGameArea(x, y, plat::Rect{0, 0, 100, 50}, dst);
  EXPECT_TRUE(dst.Empty());
  EXPECT_EQ(x, 714);
}

class DrinkWineTest : public ::testing::Test {
 protected:
  void SetUp() override { CurrentTimeMs = 100000; }
  void Steps(TDorn_DrinkWine& g, int ms) {
    for (int t = 0; t < ms; t += 20) {
      CurrentTimeMs += 20;
      g.Step();
      g.Frame();
    }
  }
  testkit::DataRootDir root;  // no pictures: the game draws nothing
};

TEST_F(DrinkWineTest, ThePourSpeedsUpAndTheOpponentWinsATie) {
  TDorn_DrinkWine g;
  Steps(g, 2100);  // the intro
  EXPECT_EQ(g.State, 1);
  EXPECT_EQ(g.Player.BowlTop, TDorn_DrinkWine::kPlayerBowlBottom);
  g.MouseDown(0, 0, 0, 0);
  std::vector<int32_t> rises;
  for (int i = 0; i < 6; ++i) {
    const int32_t before = g.Player.BowlTop;
    CurrentTimeMs += 151;
    g.Step();
    rises.push_back(before - g.Player.BowlTop);
  }
  EXPECT_EQ(rises, (std::vector<int32_t>{0, 0, 4, 4, 4, 8}));
  g.Opponent.Gauge = g.Player.Gauge = 0;  // both full in one step
  g.Step();
  EXPECT_EQ(g.State, 2);
  g.Step();
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
}

TEST_F(DrinkWineTest, AReleaseDrinksTheBowlIntoTheGauge) {
  TDorn_DrinkWine g;
  Steps(g, 2100);
  g.MouseDown(0, 0, 0, 0);
  Steps(g, 9 * 160);  // 0, 0, 4, 8, 12, 20, 28, 36, 48 pixels
  EXPECT_EQ(g.Player.BowlTop, TDorn_DrinkWine::kPlayerBowlBottom - 48);
  g.MouseUp(0, 0, 0, 0);
  Steps(g, 600);
  EXPECT_FALSE(g.Player.Drinking);
  EXPECT_EQ(g.Player.Gauge, TDorn_DrinkWine::kGaugeEmpty - 12);
  EXPECT_EQ(g.Player.BowlTop, TDorn_DrinkWine::kPlayerBowlBottom);
}

}  // namespace
