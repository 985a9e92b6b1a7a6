// The house lots over real TCP on the sample data (account "home1", whose entry puts the own man into the
// village 百花村 at (1956, 680), with another player's empty lot 4 and the own lot 20 with a house and its
// signboard): the sold mark and the signboard are drawn at their places over the area map, the own house and
// its signboard clear of the HUD; a click on the free lot 5 asks for the own lots (9E 18) and draws the buy
// dialog, whose OK sends the purchase (9E 01) and the server's answer marks lot 5 as sold; a click on the own
// empty lot 5 opens its menu, whose "build a
// house" line opens the house styles, where too little money for the down payment is refused with a notice;
// a click on lot 4 tells that the lot is another's; another player's rent offer is answered by clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "platform/bytes.h"
#include "sampledata_housing.h"
#include "sampledata_newrole.h"
#include "sampledata_stall.h"

namespace {

class E2eHousingTest : public e2e::SampleGameTest {
 protected:
  // The sample data in the text probe's font: texts and notices are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The entry puts the own man at (1956, 680) of the village's 3200 x 2300 area map.
  static constexpr e2e::LookView kView{1956, 680, 3200, 2300};
  // The screen point of a point of the area map.
  static int Sx(int x) { return kView.Sx(x); }
  static int Sy(int y) { return kView.Sy(y); }
  // The cases wait for what the village shows at its places.
  void Enter(const char* account = "home1") {
    ASSERT_TRUE(EnterGame(account));
    Noon();  // the plots in their own colour
  }
  bool Noticed(const std::string& text) const { return e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); }
  // The lots in view, each by the box of its plot's pixels (a plot is a picture of its own colour).
  std::vector<e2e::NpcColourBox> Plots() const {
    std::vector<e2e::NpcColourBox> plots = e2e::NpcFigureBoxesOf(Frame(), sampledata::kHomePlotColour, 2);
    std::erase_if(plots, [](const e2e::NpcColourBox& b) { return b.right - b.left < 40 || b.bottom - b.top < 30; });
    return plots;
  }
  // Whether the box shows a pixel of the colour.
  bool PlotShows(const e2e::NpcColourBox& b, uint16_t colour) const {
    return AnyPixel(b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1, colour);
  }
  // The middle of the free lot in view: a bare plot (no sold mark in white, no house on it).
  bool FreePlot(int& x, int& y) const {
    for (const e2e::NpcColourBox& b : Plots())
      if (!PlotShows(b, 0xFFFF) && !PlotShows(b, sampledata::kHomeHouseWallColour) &&
          !PlotShows(b, sampledata::kHomeSignboardColour)) {
        e2e::NpcFigureMiddle(b, x, y);
        return true;
      }
    return false;
  }
  // The middle of the plot whose box shows the sold mark "此空地已售出" (the first in reading order).
  bool SoldPlot(int& x, int& y) const {
    for (const e2e::NpcColourBox& b : Plots()) {
      int tx = 0, ty = 0;
      if (e2e::ScreenText::FindAnyColourIn(Frame(), "此空地已售出", b.left, b.top, b.right + 1, b.bottom + 1, tx, ty)) {
        e2e::NpcFigureMiddle(b, x, y);
        return true;
      }
    }
    return false;
  }
  // Clicks a button's caption drawn on its picture once it shows, the pointer first moved off the dialogs.
  void ClickHomeCaption(const std::string& caption) {
    MoveTo(790, 440);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), caption, box); }, 50)) << caption;
    Click(box.CentreX(), box.CentreY());
  }
};

TEST_F(E2eHousingTest, MarksAndSignboardAreDrawnAndAFreeLotIsBought) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Lot 4 (1740, 400): "此空地已售出" in white 30 right of and 20 below its corner; lot 20's signboard, one
  // character a line, at its anchor (1960, 813) + (25, -218).
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(Sx(1740 + 30), Sy(400 + 20), 100, 16, 0xFFFF); }));
  EXPECT_TRUE(AnyPixel(Sx(1985), Sy(595), 16, 16, 0xFFE0));
  EXPECT_TRUE(AnyPixel(Sx(1985), Sy(595) + 60, 16, 16, 0xFFE0));  // the fourth character, 60 below
  EXPECT_TRUE(AnyPixel(Sx(1985), Sy(595) + 20, 16, 50, sampledata::kHomeSignboardColour));  // on its board
  // The own house and its signboard stand whole in the first view, clear of the HUD's bars and buttons.
  e2e::NpcColourBox house, board;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kHomeHouseWallColour, house)) << "the own house";
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kHomeSignboardColour, board)) << "the signboard";
  for (const e2e::NpcColourBox& b : {house, board}) {
    EXPECT_GT(b.left, 0);
    EXPECT_LT(b.right, 750) << "left of the HUD's buttons";
    EXPECT_LT(b.bottom, 455) << "above the HUD's bars";
  }
  EXPECT_TRUE(AnyPixel(board.left, board.top, board.right - board.left + 1, board.bottom - board.top + 1, 0xFFE0))
      << "the name on the signboard";
  EXPECT_FALSE(AnyPixel(Sx(2180 + 30), Sy(545 + 20), 60, 16, 0xFFFF));  // lot 5 is free
  // A click on the free lot 5 (the bare plot) asks for the own lots and draws the buy dialog.
  int lotX = 0, lotY = 0;
  ASSERT_TRUE(FreePlot(lotX, lotY)) << "the free lot";
  Click(lotX, lotY);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x18", 2));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) == sampledata::kHomeBuyDialogColour; }));
  EXPECT_TRUE(AnyPixel(300 + 12, 200 + 15, 120, 12, 0x001F));  // the lot's address
  // OK buys it (the server gave the money for it); the server's answer marks lot 5 as sold.
  ASSERT_NO_FATAL_FAILURE(ClickHomeCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() >= 2; }));
  EXPECT_EQ(Seen(0x9E)[1], std::string("\x9E\x01\x08\x52\x05", 5));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(Sx(2180 + 30), Sy(545 + 20), 60, 16, 0xFFFF); }));
  EXPECT_NE(FramePixel(300 + 5, 200 + 125), sampledata::kHomeBuyDialogColour);  // the dialog closed
  // The mark reads whole, left of the HUD's side buttons (from x 757).
  MoveTo(400, 590);
  Ticks(2);
  int mx = 0, my = 0;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "此空地已售出", Sx(2180), Sy(545), 757, Sy(545) + 60, mx, my))
      << "lot 5's sold mark whole";
}

// The buy dialog's picture is shared with larger dialogs: it is drawn no larger than the dialog, its frame kept
// along its right and bottom edges, and a click on its drawn edge stays with the dialog (no walk).
TEST_F(E2eHousingTest, TheBuyDialogIsDrawnWithinItsFrameAndItsEdgeKeepsClicks) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int lotX = 0, lotY = 0;
  ASSERT_TRUE(RunUntil([&] { return FreePlot(lotX, lotY); })) << "the free lot";
  Click(lotX, lotY);
  MoveTo(790, 440);
  e2e::NpcColourBox body;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kHomeBuyDialogColour, body) && body.right - body.left > 100;
  })) << "the buy dialog";
  // The dark frame right of and below the body, to the drawn edge.
  constexpr uint16_t kDark = 0x2104;
  int edgeX = body.right + 1, edgeY = body.bottom + 1;
  ASSERT_EQ(FramePixel(edgeX, (body.top + body.bottom) / 2), kDark) << "the frame right of the body";
  ASSERT_EQ(FramePixel((body.left + body.right) / 2, edgeY), kDark) << "the frame below the body";
  while (FramePixel(edgeX + 1, body.bottom) == kDark) ++edgeX;
  while (FramePixel(body.right, edgeY + 1) == kDark) ++edgeY;
  EXPECT_EQ(FramePixel(edgeX, edgeY), kDark) << "the frame's corner";
  // The whole dialog, frame and buttons, within 194 x 133.
  EXPECT_LE(edgeX - body.left + 3, 194);
  EXPECT_LE(edgeY - body.top + 3, 133);
  for (const char* caption : {"确定", "取消"}) {
    e2e::PictureCaption::Box button;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), caption, button)) << caption;
    EXPECT_GE(button.x, body.left) << caption;
    EXPECT_LE(button.x + button.w, edgeX) << caption;
    EXPECT_LE(button.y + button.h, edgeY) << caption;
  }
  // A click on the drawn corner: no walk, the dialog stays.
  const size_t walks = Seen(6).size();
  Click(edgeX, edgeY);
  Wait(25);
  EXPECT_EQ(Seen(6).size(), walks) << "a click on the dialog's edge walks";
  EXPECT_EQ(FramePixel(body.left + 5, body.bottom - 5), sampledata::kHomeBuyDialogColour) << "the dialog stays";
}

TEST_F(E2eHousingTest, BuildingOnTheOwnEmptyLotOpensTheHouseStylesAndRefusesAShortDownPayment) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(Sx(1740 + 30), Sy(400 + 20), 100, 16, 0xFFFF); }));
  // Lot 5 (the bare plot) bought: the server books it as the own empty lot.
  int lotX = 0, lotY = 0;
  ASSERT_TRUE(FreePlot(lotX, lotY)) << "the free lot";
  Click(lotX, lotY);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) == sampledata::kHomeBuyDialogColour; }));
  ASSERT_NO_FATAL_FAILURE(ClickHomeCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(Sx(2180 + 30), Sy(545 + 20), 60, 16, 0xFFFF); }));
  // A click on it opens the lot menu; its second line builds a house: the mercenary window's house styles,
  // with the label "房屋种类" at (120 + 80, 50 + 100) and the page "1/20" right-aligned to x = 120 + 515.
  Click(lotX, lotY);
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(300 + 100, 200 + 150, 40, 20, 0x52AA); }));  // "add003", the menu
  int rowX = 0, rowY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), "2. 我要在此空地建造房子", rowX, rowY); }, 20)) << "the menu's row";
  Click(rowX + 40, rowY + 7);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 300, 50 + 60) == sampledata::kBidListColour; }));  // "alf001"
  EXPECT_TRUE(AnyPixel(120 + 80, 50 + 100, 48, 16, 0xFFE0));  // "房屋种类"
  EXPECT_TRUE(AnyPixel(120 + 515 - 32, 50 + 90, 32, 16, 0xFFFF));
  // The village's small house needs 3,600,000 down; the character has 2,000,000: refused, nothing sent.
  const size_t sent = Seen(0x9E).size();
  ASSERT_NO_FATAL_FAILURE(ClickHomeCaption("确定"));
  // The refusal is read whole in the strip's part left of the window (its left edge at x = 120), too narrow for
  // it: every glyph stands still in view there for a reader's time.
  e2e::StripReadingWatch refusal("你的金钱不足, 购买失败", e2e::kStripWhite, (120 - 20) / 8);
  ASSERT_TRUE(RunUntil([&] { return refusal.Seen(Frame()); })) << "not read: " << refusal.Unread();
  EXPECT_EQ(Seen(0x9E).size(), sent);
  EXPECT_EQ(FramePixel(120 + 300, 50 + 60), sampledata::kBidListColour);  // the window stays open
}

TEST_F(E2eHousingTest, AnotherPlayersEmptyLotIsRefusedWithoutAWalk) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(Sx(1740 + 30), Sy(400 + 20), 100, 16, 0xFFFF); }));
  const size_t walks = Seen(6).size();
  int lotX = 0, lotY = 0;
  ASSERT_TRUE(SoldPlot(lotX, lotY)) << "lot 4, marked sold";
  Click(lotX, lotY);
  ASSERT_TRUE(RunUntil([&] { return Noticed("此空地不属于你的"); }));
  EXPECT_EQ(Seen(6).size(), walks);
}

// Another player's rent offer (188/11: floor map, owner, price), sent on entry to "homerent1" by its owner
// standing beside the man: the confirmation window ("add001" at 300, 200) is drawn with its title, the owner's
// name and the whole price, each clear of its label; OK sends the answer 9E 0C with 1, and a second offer's
// Cancel sends it with 2.
TEST_F(E2eHousingTest, ARentOfferIsAcceptedAndAnotherRefusedByClicks) {
  ASSERT_NO_FATAL_FAILURE(Enter("homerent1"));
  const std::string offer = plat::ByteWriter().U16(23005).U32(30004).U32(1500).Take();
  const uint16_t window = Rgb(96, 78, 56);  // the offer's picture under its buttons' row
  for (const uint8_t answer : {1, 2}) {
    const size_t sent = Seen(0x9E).size();
    if (answer == 2) server_->Push(188, std::string(1, '\x0B') + offer);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 180, 200 + 185) == window; })) << int(answer);
    EXPECT_TRUE(AnyPixel(300 + 22, 200 + 18, 150, 16, 0x001F));  // the title
    EXPECT_TRUE(AnyPixel(300 + 20, 200 + 85, 120, 16, 0xF800));   // the address in red
    int rentX = 0, rentY = 0;
    EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "李员外", 300, 200, 494, 400, rentX, rentY)) << "the owner";
    EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "租卖价钱", 300, 200, 494, 400, rentX, rentY));
    EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "1500 两", 300, 200, 494, 400, rentX, rentY)) << "the price";
    ASSERT_NO_FATAL_FAILURE(ClickHomeCaption(answer == 1 ? "确定" : "取消"));
    ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() > sent; })) << int(answer);
    EXPECT_EQ(Seen(0x9E).back(), std::string("\x9E\x0C", 2) + offer + std::string(1, static_cast<char>(answer)));
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 180, 200 + 185) != window; })) << "the window closes";
    if (answer == 1) {
      // The owner stands right of where the window was, in a robe of his own: not the own man's.
      MoveTo(790, 440);
      Ticks(2);
      std::vector<e2e::NpcColourBox> owner = e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(8));
      std::erase_if(owner, [](const e2e::NpcColourBox& b) { return b.left < 494 || b.bottom - b.top < 25; });
      EXPECT_FALSE(owner.empty()) << "the owner's robe";
      std::vector<e2e::NpcColourBox> own = e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(1));
      std::erase_if(own, [](const e2e::NpcColourBox& b) { return b.left < 494 || b.bottom - b.top < 25; });
      EXPECT_TRUE(own.empty()) << "a second man in the own man's robe";
    }
  }
}

}  // namespace
