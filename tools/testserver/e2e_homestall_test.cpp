// The home stalls over real TCP on the sample data: "hstall1" visits the house of player 4242 (map 23005)
// with a buying stall at cell (19, 20) and a selling stall at (22, 21). A click on the selling stall (found by
// its piece's colour) opens the visitor's window with the server's two goods; two picks by their names and
// 确定 send both goods by their numbers, and the server's "bought" closes the window. The buying stall is found by its piece's colour and its wanted item by
// its icon: resting on the icon shows the item's tooltip, a left click asks (and the tooltip goes), OK sells to
// it, the stall closes and the server's payment is told. "hstallm", the owner, adds a wanted item from the
// buying stall's catalogue.
#include <gtest/gtest.h>

#include <string>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "features/housing/sov_kdraw.h"
#include "sampledata_decoration.h"
#include "sampledata_homestall.h"

namespace {

class E2eHomeStallTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Waits until the house's floor boards show.
  void EnterHouse(const char* account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return AnyPixel(0, 500, 200, 100, sampledata::kDecorFloorColour); }));
    Ticks(5);
  }
  // The middle of the first 36 x 36 picture of the sample long sword's icon colour on the frame.
  bool WantedIcon(int& x, int& y) const {
    for (int py = 0; py + 36 <= 600; ++py)
      for (int px = 0; px + 36 <= 800; ++px)
        if (SolidBlock(px, py, kSwordIcon)) {
          x = px + 18;
          y = py + 18;
          return true;
        }
    return false;
  }
  static constexpr uint16_t kSwordIcon = 0xF800;
  // Whether the colour fills the top-left quarter of a 36 x 36 box from (x, y) (a picture, not text's ink).
  bool SolidBlock(int x, int y, uint16_t colour) const {
    for (int dy = 0; dy < 14; dy += 2)
      for (int dx = 0; dx < 14; dx += 2)
        if (FramePixel(x + dx, y + dy) != colour) return false;
    return true;
  }
  // Waits for a word standing on its own (a row's name) and clicks it, the pointer moved off the rows first.
  void ClickStallRow(const std::string& word) {
    int x = 0, y = 0;
    MoveTo(5, 595);
    Ticks(2);
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), word, x, y); }, 50)) << word;
    Click(x + e2e::ScreenText::Width(word) / 2, y + 7);
  }
};

TEST_F(E2eHomeStallTest, PickingTwoGoodsAndBuyingSendsTheirNumbers) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstall1"));
  // The selling stall's piece, by its colour on the floor (the buying stall's category shows another).
  const uint16_t selling = sampledata::DecorKindColour(TSOV_KDraw::CategoryStart(21));
  ASSERT_NE(selling, sampledata::DecorKindColour(TSOV_KDraw::CategoryStart(17)));
  // Each stall shows its name across its top.
  e2e::PictureCaption::Box box;
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "贩卖摊", box); }, 50)) << "the selling stall's name";
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "收购摊", box)) << "the buying stall's name";
  ASSERT_NO_FATAL_FAILURE(ClickFigureOfColour(selling));
  // The visitor's window at (135, 58) lists the long sword and the cloth armour by their names.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(135 + 10, 58 + 200) == sampledata::kStallVisitorColour; }));
  EXPECT_EQ(Seen(0x9E).front(), std::string("\x9E\x14", 2));
  ASSERT_NO_FATAL_FAILURE(ClickStallRow("长剑"));
  ASSERT_NO_FATAL_FAILURE(ClickStallRow("布甲"));
  // The picked sword's icon stands in the basket, on its panel (no empty box beside the goods).
  {
    MoveTo(5, 595);
    int ix = 0, iy = 0;
    ASSERT_TRUE(RunUntil([&] { return WantedIcon(ix, iy); }, 20)) << "the sword in the basket";
    EXPECT_EQ(FramePixel(ix - 24, iy), sampledata::kStallListColour) << "left of it, the basket's panel";
    EXPECT_EQ(FramePixel(ix, iy + 24), sampledata::kStallListColour) << "under it, the basket's panel";
  }
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the window's 确定";
  Click(ok.CentreX(), ok.CentreY());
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

TEST_F(E2eHomeStallTest, SellingToTheBuyingStallAsksIsPaidAndClosesTheStall) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstall1"));
  // The buying stall's piece, by its colour on the floor.
  ASSERT_NO_FATAL_FAILURE(ClickFigureOfColour(sampledata::DecorKindColour(TSOV_KDraw::CategoryStart(17))));
  e2e::PictureCaption::Box header;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "金额", header); })) << "the stall's wanted list";
  // The wanted item's icon (the sample long sword's red picture) right of the list.
  int iconX = 0, iconY = 0;
  ASSERT_TRUE(WantedIcon(iconX, iconY)) << "the wanted item's icon";
  // Resting on it shows its tooltip with the item's name.
  MoveTo(iconX, iconY);
  // (The list on the left names it too: the tooltip shows right of the list, by the icon.)
  int tipX = 0, tipY = 0;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindAnyColourIn(Frame(), "长剑", iconX - 160, 0, 800, 600, tipX, tipY);
  }, 200)) << "the wanted item's tooltip";
  const auto [inkX, inkY] = e2e::ScreenText::Look("长剑").ink.front();
  const uint16_t tipColour = FramePixel(tipX + inkX, tipY + inkY);
  // A left click asks with the wanted item's name, amount and sum; the tooltip goes.
  Click(iconX, iconY);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "收购品名: 长剑", ok); }, 200)) << "the question";
  EXPECT_TRUE(e2e::PlayCaptionShown(Frame(), "收购数量: 5", ok));
  EXPECT_TRUE(e2e::PlayCaptionShown(Frame(), "收购总额: 500", ok));
  Wait(30);
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "长剑", tipX, tipY, tipColour)) << "the tooltip stays over the question";
  // OK sells: the slot goes out, the stall closes, and the server's payment is told.
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "确定", ok));
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9E\x13\x01", 3)); })) << "the sale";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9E\x1D", 2)); })) << "the stall left";
  e2e::StripNoticeWatch paid("被收购成功 收购总额已付款给你", e2e::kAnyStripColour);
  ASSERT_TRUE(RunUntil([&] { return paid.Seen(Frame()); }, 3000)) << "the payment's notice";
  EXPECT_FALSE(e2e::PlayCaptionShown(Frame(), "金额", header)) << "the stall window closed";
}

// "hstallm" is the house's owner: the buying stall opens its catalogue, a row clicked opens the quantity
// dialog with its two fields by their labels, and the typed quantity and money are sent with the item (9E 11:
// slot 2, the first free one; item; quantity; money).
TEST_F(E2eHomeStallTest, TheMasterWantsACatalogueItemByItsQuantityAndMoney) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstallm"));
  ASSERT_NO_FATAL_FAILURE(ClickFigureOfColour(sampledata::DecorKindColour(TSOV_KDraw::CategoryStart(17))));
  e2e::PictureCaption::Box header;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "金额", header); })) << "the catalogue";
  ASSERT_NO_FATAL_FAILURE(ClickStallRow("金创药"));
  e2e::PictureCaption::Box quantity, money;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "收购数量", quantity); }, 50)) << "the quantity's label";
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "收购金额", money)) << "the money's label";
  EXPECT_GT(money.y, quantity.y);
  Type("3");
  Key(plat::Key::Tab);
  Type("90");
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "确定", ok));
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9E))
      if (m.size() == 11 && m.rfind(std::string("\x9E\x11\x02", 3), 0) == 0 &&
          m.substr(5) == std::string("\x03\x00\x5A\x00\x00\x00", 6))
        return true;
    return false;
  })) << "the wanted item";
}

// "hstallm" puts a bag piece up at his selling stall: the short blade clicked in the window's bag grid asks its
// price in a box that shows its caret; the typed price goes to the server with the piece, and the piece, put up,
// leaves the bag's grid.
TEST_F(E2eHomeStallTest, TheMasterPutsUpABagPieceWhichLeavesTheBag) {
  ASSERT_NO_FATAL_FAILURE(EnterHouse("hstallm"));
  ASSERT_NO_FATAL_FAILURE(ClickFigureOfColour(sampledata::DecorKindColour(TSOV_KDraw::CategoryStart(21))));
  e2e::PictureCaption::Box blade;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "短刀", blade); }, 100)) << "the blade in the bag grid";
  Click(blade.CentreX(), blade.CentreY());
  MoveTo(5, 595);
  int px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "请输入欲卖出价钱", px, py); }, 50)) << "the price dialog";
  // The caret (it blinks, a quarter second on and off): a light upright line at the left of the dark box under
  // the prompt.
  const auto caretShown = [&] {
    for (int x = px - 40; x < px + 60; ++x) {
      int run = 0;
      for (int y = py + 20; y < py + 70; ++y) {
        run = FramePixel(x, y) == 0xFFFF ? run + 1 : 0;
        if (run >= 12) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(RunUntil(caretShown, 40)) << "the price box's caret";
  Type("30");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9E))
      if (m.size() >= 12 && m.rfind(std::string("\x9E\x15", 2), 0) == 0 && m.substr(8, 4) == std::string("\x1E\0\0\0", 4))
        return true;
    return false;
  })) << "the piece put up at 30";
  const e2e::PictureCaption::Box was = blade;
  EXPECT_TRUE(RunUntil([&] {
    return !e2e::PictureCaption::FindInRect(Frame(), U"短刀", was.x - 20, was.y - 20, was.x + was.w + 20, was.y + was.h + 20, blade);
  }, 100)) << "the blade left in the bag grid";
}

}  // namespace
