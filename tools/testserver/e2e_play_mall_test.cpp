// The demo account "service1" played as a newcomer plays it: the command bar's 商城交易 brings the mall with
// its bulletin's titles on their bars; a bracket's tab (分类一) puts that bracket's goods in the bars' place,
// and the bulletin's bars with their titles are gone; each of the goods shows its icon, and the pointer resting
// on an icon names the item and tells what it is for. The command bar's 兑换选单 opens the item exchange, one
// field with no panel edge across it; the card album in the bag opens the card window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_text_probe.h"
#include "e2e_warhq_look.h"
#include "sampledata_service.h"
#include "sampledata_trade.h"

namespace {

class E2ePlayMallTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Enters as service1; the login calendar opens on entry and is closed by its close box.
  void EnterPastTheCalendar() {
    LogIn("service1");
    Ticks(50);
    int cx = 0, cy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), cx, cy); }, 100)) << "the calendar's close box";
    Click(cx, cy);
    Ticks(5);
  }
  // Each buy button stands by a good: an icon up and left of it (no button under an empty slot).
  void ExpectEachBuyButtonByAGood() {
    MoveTo(790, 590);
    Ticks(2);
    const std::vector<e2e::PictureCaption::Box> buttons = e2e::PlayCaptionBoxesIn(Frame(), U"放入", 0, 0, 800, 600);
    EXPECT_EQ(buttons.size(), 10u) << "a page of ten goods";
    for (const e2e::PictureCaption::Box& b : buttons) {
      bool good = false;
      for (const auto& g : sampledata::kServiceGoodsIcons)
        good = good || AnyPixel(b.x - 70, b.y - 30, 60, 50, g.colour);
      EXPECT_TRUE(good) << "a buy button at " << b.x << "," << b.y << " under an empty slot";
    }
  }
  bool MallBulletinTitleShown() const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), "商城开张", x, y);
  }
};

TEST_F(E2ePlayMallTest, ABracketsTabTakesTheBulletinsBarsAway) {
  ASSERT_NO_FATAL_FAILURE(EnterPastTheCalendar());
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"商城", "商城交易"));
  ASSERT_TRUE(RunUntil([&] { return MallBulletinTitleShown(); }, 150)) << "the mall's bulletin";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("分类一"));
  Ticks(5);
  EXPECT_FALSE(MallBulletinTitleShown()) << "the bulletin's bars under the bracket's goods";
  e2e::PictureCaption::Box add;
  EXPECT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "放入", add); }, 20)) << "the goods' buy buttons";
  // The bracket's first series lists 金创药 and 回气丹: their icons by their pictures' colours.
  const auto iconOf = [](uint16_t code) {
    for (const auto& g : sampledata::kServiceGoodsIcons)
      if (g.code == code) return g.colour;
    return uint16_t{0};
  };
  int sx = 0, sy = 0, px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourPoint(Frame(), iconOf(22002), sx, sy); }, 20)) << "金创药's icon";
  ExpectEachBuyButtonByAGood();
  EXPECT_TRUE(e2e::WorldColourPoint(Frame(), iconOf(22003), px, py)) << "回气丹's icon";
  // Resting on the salve's icon opens the item's information, which names it.
  int nx = 0, ny = 0;
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "金创药", nx, ny));
  MoveTo(sx, sy);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "金创药", nx, ny); }, 100)) << "the item's name";
  // It tells what the salve is for: no placeholder text.
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "恢复气血", nx, ny); }, 100))
      << "the salve's description";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "样本资料", nx, ny));
}

// The money button 商城 at the top of the screen is the mall's most visible door: the mall it opens shows the
// goods too, each with its buy button, and no buy button stands under an empty slot before they come.
TEST_F(E2ePlayMallTest, TheMoneyButtonsMallShowsTheGoodsByTheirBuyButtons) {
  ASSERT_NO_FATAL_FAILURE(EnterPastTheCalendar());
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("商城"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("1w"); }, 50)) << "the mall asks for its contents";
  ASSERT_TRUE(RunUntil([&] { return MallBulletinTitleShown(); }, 150)) << "the mall's bulletin";
  e2e::PictureCaption::Box add;
  EXPECT_FALSE(e2e::PlayCaptionShown(Frame(), "放入", add)) << "a buy button on the bulletin's page";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("分类一"));
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "放入", add); }, 20)) << "the goods' buy buttons";
  ExpectEachBuyButtonByAGood();
  // The cart's scroll thumb (right of the cart, under the clear button) runs between its up and down buttons.
  e2e::PictureCaption::Box clear;
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "清空", clear)) << "the clear button";
  EXPECT_FALSE(e2e::ArrowIconsIn(Frame(), clear.x, clear.y + 20, clear.x + 160, 600, false).empty()) << "the cart's up button";
  EXPECT_FALSE(e2e::ArrowIconsIn(Frame(), clear.x, clear.y + 20, clear.x + 160, 600, true).empty()) << "the cart's down button";
  // They read as one bar: its up and down arrows round the groove the thumb runs in, down their middle.
  MoveTo(790, 300);
  Wait(3);
  const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), clear.x, clear.y + 20, clear.x + 160, 600, 20);
  ASSERT_EQ(bars.size(), 1u) << "the cart's bar with its arrows and groove";
  EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bars[0])) << "the groove under the cart bar's arrows";
}

TEST_F(E2ePlayMallTest, TheItemExchangeIsOneFieldWithoutStrayEdges) {
  ASSERT_NO_FATAL_FAILURE(EnterPastTheCalendar());
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"兑换", "兑换选单"));
  // The exchange window's close box stands at its top right; its body left of it and below is the inner
  // panel's one field: no edge line of a panel crosses it.
  int cx = 0, cy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), cx, cy); }, 100)) << "the exchange window's close box";
  MoveTo(790, 590);
  Ticks(3);
  int field = 0, edges = 0;
  for (int y = cy + 40; y < cy + 300; ++y)
    for (int x = cx - 520; x < cx - 40; ++x) {
      const uint16_t c = FramePixel(x, y);
      field += c == sampledata::kInnerPanelColour ? 1 : 0;
      edges += c == 0x8410 || c == 0x0841 ? 1 : 0;  // a panel's light or dark edge
    }
  EXPECT_GT(field, 480 * 260 / 2) << "the panel's field";
  EXPECT_EQ(edges, 0) << "an edge line across the window";
}

TEST_F(E2ePlayMallTest, TheCardAlbumInTheBagOpensTheCardWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterPastTheCalendar());
  // The album (卡册 on its icon) lies in the bag's third list; the right button uses it.
  ASSERT_TRUE(ShowBagList(3)) << "the bag's third list";
  ASSERT_TRUE(ParkPointerAway());
  e2e::PictureCaption::Box album;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "卡册", album); }, 100)) << "the card album";
  // Resting on it, its tooltip calls it whole: the server gives a new album its full durability.
  MoveTo(album.CentreX(), album.CentreY() - 8);
  {
    int tx = 0, ty = 0;
    EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "重量", tx, ty) && e2e::ScreenText::FindAnyColour(Frame(), "极佳", tx, ty); }, 100))
        << "the album's state in its tooltip";
    EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "快坏了", tx, ty));
  }
  Click(album.CentreX(), album.CentreY() - 8, plat::MouseButton::Right);
  // The card window lists the sample sets.
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "药草图鉴", x, y); }, 200)) << "the card window";
  // Its scroll bars (the set list's and the card grid's) each show their up and down buttons round the thumb's
  // groove: up arrows and down arrows over the window's body (65, 37, 700 x 500).
  MoveTo(790, 590);
  Ticks(2);
  const auto ups = e2e::ArrowIconsIn(Frame(), 80, 100, 765, 537, false);
  const auto downs = e2e::ArrowIconsIn(Frame(), 80, 100, 765, 537, true);
  EXPECT_GE(ups.size(), 2u) << "the bars' up buttons";
  EXPECT_GE(downs.size(), 2u) << "the bars' down buttons";
  // The grid's bar: its down button below its up button, the groove's dark between them.
  int groove = 0;
  for (const auto& [ux, uy] : ups)
    for (const auto& [dx, dy] : downs)
      if (std::abs(ux - dx) <= 2 && dy > uy + 40)
        for (int py = uy + 20; py < dy - 20; ++py) groove += FramePixel(ux, py) == 0x10A2 ? 1 : 0;
  EXPECT_GT(groove, 10) << "a groove between a bar's buttons";
  // The card grid's bar stands beside the grid, clear of its cells: each bar whose rows reach the grid's rows
  // has its arrows and groove left or right of the cells, one of them on the grid's right; and the sort button
  // above it leaves its up arrow whole.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the card window's close box";
  int gl = 800, gt = 600, gr = -1, gb = -1;
  for (int py = closeY; py < 600; ++py)
    for (int px = 0; px < closeX; ++px)
      if (FramePixel(px, py) == sampledata::kCardCellColour)
        gl = std::min(gl, px), gt = std::min(gt, py), gr = std::max(gr, px), gb = std::max(gb, py);
  ASSERT_LT(gl, gr) << "the card grid's cells";
  // The grid's lowest row of cells is the lowest thing of their ground; its ends are the grid's sides (the reward
  // boxes on the same ground stand higher).
  gl = 800, gr = -1;
  for (int px = 0; px < closeX; ++px)
    if (FramePixel(px, gb - 5) == sampledata::kCardCellColour) gl = std::min(gl, px), gr = std::max(gr, px);
  ASSERT_GT(gr - gl, 150) << "the grid's lowest row of cells";
  constexpr int kArrowWidth = 27;  // the card window's arrow buttons
  const std::vector<e2e::ScrollBarFace> faces = e2e::ScrollBarFacesIn(Frame(), 0, closeY, closeX + 20, 600, kArrowWidth);
  bool right = false;
  for (const e2e::ScrollBarFace& face : faces) {
    if (face.down.tip < gt || face.up.tip > gb) continue;
    const int x0 = face.Column() - kArrowWidth / 2, x1 = face.Column() + kArrowWidth / 2;
    EXPECT_TRUE(x1 < gl || x0 > gr) << "a bar at x " << face.Column() << " over the grid's cells " << gl << ".." << gr;
    right = right || x0 > gr;
  }
  EXPECT_TRUE(right) << "the card grid's bar, whole, right of its cells";
}

}  // namespace
