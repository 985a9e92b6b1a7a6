// The demo account "petbuy1" played as a newcomer plays it, every control found by what the screen shows:
// player 2002 offers his pet, the trade window shows both names; its choose-goods button (the word 选物,
// one character a line) opens the item selection, whose empty cells show where the chosen goods go; the salve
// pressed in the bag (on its third tab, with the medicines) moves into the first of them and OK offers it; the server's trade list shows it in the trade window's goods cells, and a
// right click there takes it out again. The page arrow, found once and clicked again where it showed, shows
// the pet's values page by page, each label on one line beside its value; a click while the arrow still shows
// pressed is not taken, as with every button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_trade.h"

namespace {

constexpr uint16_t kPetBuySalveIcon = 0xF81F;  // the sample salve's icon

// A box on the screen: [left, right) x [top, bottom).
struct PetBuyRect {
  int left, top, right, bottom;
};

class E2ePlayPetBuyTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the window's texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // The trade window is up: its trade button's word. The choose-goods button: "选" with "物" under it.
  bool ChooseGoodsButton(e2e::PictureCaption::Box& box) {
    e2e::PictureCaption::Box lower;
    return e2e::PictureCaption::Find(Frame(), "选", box) &&
           e2e::PictureCaption::FindInRect(Frame(), U"物", box.x - 2, box.y + 10, box.x + 20, box.y + 40, lower);
  }
  // The middle of the pixels of the colour inside the rectangle; false when none shows.
  bool IconIn(uint16_t colour, PetBuyRect r, int& x, int& y) const {
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = std::max(r.top, 0); py < std::min(r.bottom, 600); ++py)
      for (int px = std::max(r.left, 0); px < std::min(r.right, 800); ++px)
        if (FramePixel(px, py) == colour) {
          left = std::min(left, px), right = std::max(right, px);
          top = std::min(top, py), bottom = std::max(bottom, py);
        }
    if (right < 0) return false;
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return true;
  }
  // A label drawn plain in the labels' yellow, whole on one line, with its value in the colour on the same
  // line to its right; both inside the rectangle.
  bool LabelWithValue(const std::string& label, const std::string& value, uint16_t colour, PetBuyRect r) {
    int lx = 0, ly = 0, vx = 0, vy = 0;
    return e2e::PlainTextIn(Frame(), label, 0xFFE0, r.left, r.top, r.right, r.bottom, lx, ly) &&
           e2e::PlainTextIn(Frame(), value, colour, lx + 16 * static_cast<int>(label.size() / 2), ly, lx + 120, ly + 1,
                            vx, vy);
  }
  // The page arrow (pointing right) inside the rectangle.
  bool RightArrowIn(PetBuyRect r, int& x, int& y) const {
    return e2e::RightArrowHeadIn(Frame(), r.left, r.top, r.right, r.bottom, x, y);
  }
  // The server saw a request beginning with the bytes.
  bool SentWith(const std::string& start) const {
    for (const std::string& m : Seen(static_cast<uint8_t>(start[0])))
      if (m.rfind(start, 0) == 0) return true;
    return false;
  }
};

TEST_F(E2ePlayPetBuyTest, ChosenGoodsAreOfferedAndTakenOutAgain) {
  ASSERT_TRUE(EnterGame("petbuy1"));
  e2e::PictureCaption::Box choose;
  ASSERT_TRUE(RunUntil([&] { return ChooseGoodsButton(choose); })) << "the trade window's choose-goods button";
  Click(choose.CentreX(), choose.CentreY() + 8);
  // The item selection: its four bag tabs in a row, the bag's cells under them, the selection to their right.
  e2e::PictureCaption::Box tab1, tab4;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", tab1); }, 50)) << "the item selection";
  // The tabs overlap a little: the last one's word is read where it shows.
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品四", tab1.x, tab1.y - 4, 800, tab1.y + 20, tab4, true));
  const PetBuyRect bag{tab1.x - 10, tab1.y + tab1.h, tab4.x + tab4.w + 10, tab1.y + 220};
  const PetBuyRect selection{tab4.x + tab4.w + 20, tab1.y - 180, 800, tab1.y + 180};
  // The salve is medicine: it lies on the third tab.
  e2e::PictureCaption::Box tab3;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品三", tab1.x, tab1.y - 4, 800, tab1.y + 20, tab3, true));
  Click(tab3.CentreX(), tab3.CentreY());
  MoveTo(tab3.CentreX(), tab1.y - 30);  // off the cells
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return IconIn(kPetBuySalveIcon, bag, x, y); }, 50)) << "the salve in the bag's cells";
  ASSERT_FALSE(IconIn(kPetBuySalveIcon, selection, x, y));
  // The empty selection shows its cells as wells, so the window tells where the chosen goods go: four in a
  // row, six rows, their corner the first cell's.
  int cellsLeft = 800, cellsTop = 600, cellsRight = -1, cellsBottom = -1;
  for (int py = std::max(selection.top, 0); py < std::min(selection.bottom, 600); ++py)
    for (int px = selection.left; px < selection.right; ++px)
      if (FramePixel(px, py) == sampledata::kItemWindowCellColour) {
        cellsLeft = std::min(cellsLeft, px), cellsRight = std::max(cellsRight, px);
        cellsTop = std::min(cellsTop, py), cellsBottom = std::max(cellsBottom, py);
      }
  ASSERT_GE(cellsRight, 0) << "the selection's empty cells";
  EXPECT_NEAR(cellsRight - cellsLeft, 4 * 40 - 4, 4) << "four cells in a row";
  EXPECT_NEAR(cellsBottom - cellsTop, 6 * 40 - 4, 4) << "six rows";
  ASSERT_TRUE(IconIn(kPetBuySalveIcon, bag, x, y));
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return IconIn(kPetBuySalveIcon, selection, x, y); }, 20)) << "the salve in the selection";
  EXPECT_TRUE(x >= cellsLeft && x < cellsLeft + 38 && y >= cellsTop && y < cellsTop + 38)
      << "the salve in the first cell: " << x << ", " << y;
  EXPECT_FALSE(IconIn(kPetBuySalveIcon, bag, x, y)) << "the salve left the bag's cells";
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PlayCaptionIn(Frame(), "确定", selection.left, tab1.y, 800, 600, ok)) << "the selection's OK";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SentWith("\x97\x17\x01"); })) << "the offer";
  // The goods cells lie left of the choose-goods button, from its top down.
  const PetBuyRect goods{choose.x - 110, choose.y - 10, choose.x - 2, choose.y + 260};
  ASSERT_TRUE(RunUntil([&] { return IconIn(kPetBuySalveIcon, goods, x, y); }, 100)) << "the salve in the goods cells";
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return SentWith("\x97\x17\x02"); })) << "the take-out";
  EXPECT_TRUE(RunUntil([&] { return !IconIn(kPetBuySalveIcon, goods, x, y); }, 100)) << "the goods cell empties";
}

TEST_F(E2ePlayPetBuyTest, TheNamesAndThePetsValuesPageByPage) {
  ASSERT_TRUE(EnterGame("petbuy1"));
  e2e::PictureCaption::Box choose;
  ASSERT_TRUE(RunUntil([&] { return ChooseGoodsButton(choose); })) << "the trade window";
  Wait(5);
  // The window's texts lie left of the choose-goods button, from a little above it down.
  const PetBuyRect window{choose.x - 450, choose.y - 40, choose.x, choose.y + 300};
  int nx = 0, ny = 0;
  // Both names read plain at the window's top: drawn outlined, the small glyphs' counters close ("Hero" reads
  // "Haro").
  EXPECT_TRUE(e2e::PlainTextIn(Frame(), "阿强", 0x001F, window.left, window.top, window.right, window.bottom, nx, ny))
      << "the seller's name";
  int ox = 0, oy = 0;
  EXPECT_TRUE(e2e::PlainTextIn(Frame(), "Hero", 0x001F, window.left, window.top, window.right, window.bottom, ox, oy))
      << "the own name";
  struct PageRow {
    int page;
    const char* label;
    const char* value;
    uint16_t colour;
  };
  const PageRow rows[] = {
      {1, "驯服度", "60", 0xFFFF}, {1, "成长值", "12000", 0xFFFF}, {1, "饱食度", "70", 0xFFFF},
      {1, "疲劳值", "20", 0xFFFF}, {1, "学习力", "30", 0xFFFF},   {2, "力量", "40", 0xFFFF},
      {2, "体能", "50", 0xFFFF},   {2, "速度", "10", 0xFFFF},      {2, "情绪", "高兴", 0xFFFF},
      {2, "状态", "正常", 0xFFFF}, {3, "成长点数", "5", 0xFFFF},
  };
  // The right arrow lies below the values, above the trade window's buttons.
  int lx = 0, ly = 0, ax = 0, ay = 0;
  ASSERT_TRUE(e2e::PlainTextIn(Frame(), "驯服度", 0xFFE0, window.left, window.top, window.right, window.bottom, lx, ly));
  MoveTo(lx, ly - 40);  // the pointer off the arrows
  Wait(2);
  ASSERT_TRUE(RightArrowIn({lx - 40, ly + 90, lx + 260, ly + 150}, ax, ay)) << "the page arrow";
  int page = 1;
  for (const PageRow& row : rows) {
    if (row.page != page) {
      // The arrow is clicked again where it showed. A button takes no second press while it shows pressed
      // (250 ms from the press): a click then leaves the page as it is, the next one after it turns it.
      if (page > 1) {
        Click(ax, ay);
        Wait(3);
        EXPECT_TRUE(LabelWithValue("力量", "40", 0xFFFF, window)) << "a press while the arrow shows pressed";
        Wait(10);
      }
      Click(ax, ay);
      Wait(3);
      page = row.page;
    }
    EXPECT_TRUE(LabelWithValue(row.label, row.value, row.colour, window)) << "page " << page << ": " << row.label;
  }
}

// The seller's side ("petmsg1"): the trade window names the buyer at its top as it names the seller on the
// buyer's side.
TEST_F(E2ePlayPetBuyTest, TheSellersTradeWindowNamesTheBuyer) {
  ASSERT_TRUE(EnterGame("petmsg1"));
  e2e::PictureCaption::Box choose;
  ASSERT_TRUE(RunUntil([&] { return ChooseGoodsButton(choose); })) << "the trade window";
  const PetBuyRect window{choose.x - 450, choose.y - 40, choose.x, choose.y + 300};
  int nx = 0, ny = 0;
  EXPECT_TRUE(RunUntil([&] {
    return e2e::PlainTextIn(Frame(), "阿强", 0x001F, window.left, window.top, window.right, window.bottom, nx, ny);
  })) << "the buyer's name";
}

}  // namespace
