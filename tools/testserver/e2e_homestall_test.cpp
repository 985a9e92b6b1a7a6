// The home stalls over real TCP on the sample data: "hstall1" visits the house of player 4242 (map 23005)
// with a buying stall at cell (19, 20) and a selling stall at (22, 21). A click on the selling stall opens the
// visitor's window with the server's two goods; two picks and Buy send both goods by their numbers, and the
// server's "bought" closes the window. A left click on the buying stall's wanted item asks, and OK sells to it.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "sampledata_decoration.h"
#include "sampledata_homestall.h"

namespace {

class E2eHomeStallTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  static int StallCellX(int col, int row) { return 960 / 2 + 48 * (row - col) - 48; }
  static int StallCellY(int col, int row) { return 16 * (row + col) + 16 - 640 / 2; }
  // The entry puts the own man at (624, 400) of the house's 960 x 640 first floor.
  static constexpr e2e::LookView kView{624, 400, 960, 640};
  // Waits until the house's floor boards show.
  void EnterHouse(const char* account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return AnyPixel(0, 500, 200, 100, sampledata::kDecorFloorColour); }));
    Ticks(5);
  }
  // Clicks the furniture piece standing on a cell (its part rises above the cell's centre).
  void ClickPiece(int col, int row) { Click(kView.Sx(StallCellX(col, row)), kView.Sy(StallCellY(col, row) - 30)); }
};

TEST_F(E2eHomeStallTest, PickingTwoGoodsAndBuyingSendsTheirNumbers) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstall1"));
  ClickPiece(22, 21);
  // The visitor's window at (135, 58).
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 10, 58 + 200) == sampledata::kStallVisitorColour; }));
  EXPECT_EQ(Seen(0x9E).front(), std::string("\x9E\x14", 2));
  Click(135 + 150, 58 + 79 + 8);
  Click(135 + 150, 58 + 79 + 27 + 8);
  Click(135 + 339 + 30, 58 + 359 + 15);  // Buy
  const std::string buy = std::string("\x9E\x17", 2) + std::string("\x01\xF9\x2A\x01\x00\x64", 6) +
                          std::string("\x02\xE1\x2E\x02\x00\x64", 6);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9E))
      if (m == buy) return true;
    return false;
  }));
  // "Bought" closes the window, which tells the server that the player left the stall.
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).back() == std::string("\x9E\x1C", 2); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 10, 58 + 200) != sampledata::kStallVisitorColour; }));
}

TEST_F(E2eHomeStallTest, SellingToTheBuyingStallAsksAndSendsTheSlot) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstall1"));
  ClickPiece(19, 20);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 10, 58 + 200) == sampledata::kStallBuyingColour; }));
  Click(135 + 403 + 18, 58 + 88 + 18);  // the first wanted icon
  // The question ("add004") at (300, 200).
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 10, 200 + 130) == Rgb(96, 78, 56); }));
  Click(300 + 8 + 30 + 20, 200 + 8 + 89 + 10);  // OK
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() >= 3; }));
  const std::vector<std::string> seen = Seen(0x9E);
  EXPECT_EQ(seen[seen.size() - 2], std::string("\x9E\x13\x01", 3));
  EXPECT_EQ(seen.back(), std::string("\x9E\x1D", 2));
}

}  // namespace
