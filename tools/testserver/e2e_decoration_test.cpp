// The home decoration over real TCP on the sample data: "deco1" stands in the first floor of its house
// (map 23005, a 960 x 640 interior) among a cabinet at cell (19, 20), a rug at (21, 23) and a bookcase at
// (22, 21), drawn at their cells; a click on the bookcase (object 3) sends 0x9D 0x05 0x03; a click on the
// cabinet opens its window with the server's contents, a pressed place asks to take its item and the close
// box closes it. "decoedit" is given leave to decorate at entry: the editing view and the tool window open, a
// bookshelf chosen from the list and pressed onto cell (20, 19) is placed, and the finish (with its question
// answered yes) sends the layout. "decoatt1" opens the house attribute window from the command bar ("家的状态"):
// its stall buttons open the house's selling and buying stalls, and a click on the bed it lists asks for leave
// to decorate (the tool window then counts the plank bed in stock) and closes the window; a right click on its bed asks for the bed's use price, typed digits are sent (9E 20)
// and the server's answer is told.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_stall_look.h"
#include "sampledata_decoration.h"
#include "sampledata_companions.h"
#include "sampledata_homestall.h"
#include "sampledata_housing.h"
#include "sampledata.h"
#include "testserver.h"

namespace {

// The sample long sword's icon (the cabinet's content) and the wooden bed's.
constexpr uint16_t kDecorSwordIcon = 0xF800, kDecorBedIcon = sampledata::kHomeBedIconColour;

class E2eDecorationTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The sample data in the text probe's font: notices are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The entry puts the own man at (624, 400) of the house's 960 x 640 first floor.
  static constexpr e2e::LookView kView{624, 400, 960, 640};
  static int sx(int x) { return kView.Sx(x); }
  static int sy(int y) { return kView.Sy(y); }
  // The world centre of a cell of the interior (W = 960, H = 640).
  static int CellX(int col, int row) { return 960 / 2 + 48 * (row - col) - 48; }
  static int CellY(int col, int row) { return 16 * (row + col) + 16 - 640 / 2; }
  void Enter(const char* account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return AnyPixel(0, 500, 200, 100, sampledata::kDecorFloorColour); }));  // the floor
  }
  bool Noticed(const std::string& text) const { return e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); }
  // The pieces that show the colour, each by the box of its pixels, from the back of the room to its front
  // (the lower a piece's foot on the screen, the nearer it stands). The sample pieces of a category look
  // alike: which one is which a player tells by where the layout put it, behind or in front of the other.
  std::vector<e2e::NpcColourBox> DecorPiecesFrontLast(uint16_t colour) const {
    std::vector<e2e::NpcColourBox> pieces = e2e::NpcFigureBoxesOf(Frame(), colour, 1);
    // Strays (a few pixels of the colour left between two pieces) are no pieces.
    std::erase_if(pieces, [](const e2e::NpcColourBox& b) { return b.right - b.left < 20 || b.bottom - b.top < 20; });
    std::sort(pieces.begin(), pieces.end(),
              [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) { return a.bottom < b.bottom; });
    return pieces;
  }
  // Clicks a piece a little above the middle of its box (the part rises above its cell).
  void ClickDecorPiece(const e2e::NpcColourBox& b, plat::MouseButton button = plat::MouseButton::Left) {
    Click((b.left + b.right) / 2, (b.top + b.bottom) / 2 - 8, button);
  }
  // In the editing view with the bookshelves chosen: carries the shelf onto the floor cell left of the cabinet
  // (the rear piece of the cabinet's colour), where the layout's cell (20, 19) lies. The carried shelf follows
  // the pointer from cell to cell, so the pointer is moved by what still separates the shelf from that place:
  // level with the cabinet, the two pieces' dark rims touching. (px, py): the pointer, over that cell.
  void CarryShelfBesideCabinet(int& px, int& py) {
    const uint16_t shelf = sampledata::DecorKindColour(13);
    MoveTo(100, 500);  // the carried shelf away from the cabinet
    Ticks(2);
    const std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(sampledata::DecorKindColour(1));
    ASSERT_EQ(pieces.size(), 2u) << "the cabinet and the bookcase";
    const e2e::NpcColourBox cabinet = pieces[0];
    // The rim: the dark columns left of the cabinet's colour on its middle row.
    const int middle = (cabinet.top + cabinet.bottom) / 2;
    const uint16_t rimInk = FramePixel(cabinet.left - 1, middle);
    int rim = 0;
    while (rim < 8 && FramePixel(cabinet.left - 1 - rim, middle) == rimInk) ++rim;
    const int wantedRight = cabinet.left - 1 - 2 * rim;
    // A first aim on the floor left of the cabinet, half a piece from it and a little above its foot.
    px = cabinet.left - (cabinet.right - cabinet.left) / 2;
    py = cabinet.bottom - 8;
    for (int tries = 0; tries < 4; ++tries) {
      MoveTo(px, py);
      Ticks(2);
      e2e::NpcColourBox carried;
      ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), shelf, carried)) << "the carried shelf, free to be set down";
      const int dx = wantedRight - carried.right, dy = cabinet.bottom - carried.bottom;
      if (dx == 0 && dy == 0) return;
      px += dx;
      py += dy;
    }
    FAIL() << "the shelf never stood beside the cabinet";
  }
  // The middle of the first item icon (a 36 x 36 picture) of the colour inside the rectangle.
  bool DecorIconIn(uint16_t colour, int left, int top, int right, int bottom, int& x, int& y) const {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour, 1))
      if (b.left >= left && b.right < right && b.top >= top && b.bottom < bottom && b.right - b.left >= 24 &&
          b.bottom - b.top >= 24) {
        e2e::NpcFigureMiddle(b, x, y);
        return true;
      }
    return false;
  }
};

TEST_F(E2eDecorationTest, FurnitureIsDrawnAtItsCellsAndAClickUsesIt) {
  ASSERT_NO_FATAL_FAILURE(Enter("deco1"));
  const uint16_t cabinet = sampledata::DecorKindColour(1);
  // A part of 96 x 80 stands with its left edge 48 left of its cell centre and its bottom 16 below it: a box
  // on the cell, its front (in its category's colour) rising from the cell's diamond.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(19, 20) - 30), sy(CellY(19, 20) - 4)) == cabinet; }));
  EXPECT_EQ(FramePixel(sx(CellX(21, 23)), sy(CellY(21, 23))), sampledata::kDecorRugColour);
  EXPECT_NE(FramePixel(sx(CellX(19, 20)), sy(CellY(19, 20) + 30)), cabinet);  // below the cabinet: the floor
  // The town's herb and stone, laid before the man came in, do not lie on the house's floor.
  EXPECT_FALSE(AnyPixel(0, 0, 750, 450, sampledata::kGroundHerbColour));
  EXPECT_FALSE(AnyPixel(0, 0, 750, 450, sampledata::kGroundStoneColour));
  // The bookcase (of the cabinet's category, so of its colour) stands in front of the cabinet.
  const std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(cabinet);
  ASSERT_EQ(pieces.size(), 2u) << "the cabinet and the bookcase";
  ClickDecorPiece(pieces[1]);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9D).empty(); }));
  EXPECT_EQ(Seen(0x9D)[0], std::string("\x9D\x05\x03", 3));
  // Leave given, the book case's window opens: right of its places its bar shows its arrows round its groove.
  MoveTo(790, 590);
  e2e::NpcColourBox window;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kBookCaseColour, window); }, 50)) << "the book case's window";
  Ticks(3);
  const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), window.left, window.top, window.right, window.bottom, 18);
  ASSERT_EQ(bars.size(), 1u) << "the book case's bar with its arrows and groove";
  EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bars[0]));
}

TEST_F(E2eDecorationTest, TheCabinetOpensWithItsContentsAndAnItemIsTakenOut) {
  ASSERT_NO_FATAL_FAILURE(Enter("deco1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(19, 20) - 30), sy(CellY(19, 20) - 4)) == sampledata::DecorKindColour(1); }));
  // The cabinet stands behind the bookcase of its colour.
  const std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(sampledata::DecorKindColour(1));
  ASSERT_EQ(pieces.size(), 2u) << "the cabinet and the bookcase";
  ClickDecorPiece(pieces[0]);
  // Leave given: the window opens and asks for the contents; the server's sword fills the first place.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 10, 30 + 200) == sampledata::kCabinetColour; }));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() >= 2; }));
  EXPECT_EQ(Seen(0x9D)[0], std::string("\x9D\x05\x01", 3));
  EXPECT_EQ(Seen(0x9D)[1], std::string("\x9D\x06\x01", 3));
  // The contents arrive: the sword's icon (the sample long sword's red) in the cabinet's places, right of
  // the bag's; a click on it takes it.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return DecorIconIn(kDecorSwordIcon, 100 + 300, 30, 800, 600, x, y); }, 50))
      << "the sword in the cabinet";
  // Right of the bag's places and of the cabinet's each bar shows its face: its up and down arrows round the
  // groove its thumb runs in.
  {
    MoveTo(790, 590);
    Ticks(3);
    e2e::NpcColourBox window;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kCabinetColour, window)) << "the cabinet's window";
    const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), window.left, window.top, window.right, window.bottom, 18);
    ASSERT_EQ(bars.size(), 2u) << "the bag's and the cabinet's bars with their arrows and grooves";
    for (const e2e::ScrollBarFace& bar : bars)
      EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bar)) << "the groove under the arrows of the bar at x " << bar.Column();
    EXPECT_LT(bars[0].Column(), x) << "the bag's bar left of the cabinet's places";
    EXPECT_GT(bars[1].Column(), x) << "the cabinet's bar right of its places";
  }
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() >= 3; }));
  EXPECT_EQ(Seen(0x9D)[2], std::string("\x9D\x08\x01\xF9\x2A\x02\x00\x00", 8));
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the cabinet's close box, by its cross";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() >= 4; }));
  EXPECT_EQ(Seen(0x9D)[3], std::string("\x9D\x0E\x01", 3));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 10, 30 + 200) != sampledata::kCabinetColour; }));
}

TEST_F(E2eDecorationTest, DecoratingPlacesAPieceAndFinishSendsTheLayout) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  // The tool window at (660, 70) over the editing view: its grid button at (5, 240).
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  // The editing view: a piece pressed onto a cell stands there (below).
  ASSERT_TRUE(ClickShownText("书架"));  // the fourth category: bookshelves, two in stock
  int px = 0, py = 0;
  ASSERT_NO_FATAL_FAILURE(CarryShelfBesideCabinet(px, py));
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(3);
  Mouse(plat::InputType::MouseUp, px, py);
  Ticks(2);
  const uint16_t shelf = sampledata::DecorKindColour(13);
  MoveTo(100, 500);  // the chosen kind follows the pointer: away from the placed piece
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(px - 20, py - 40, 40, 30, shelf); }));
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "完成", finish)) << "the finish button, by its word";
  Click(finish.CentreX(), finish.CentreY());  // the question
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  const std::string layout = std::string("\x9D\x02\x01\x13\x14\x46\x15\x17\x09\x16\x15\x0D\x14\x13", 14);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9D).empty() && Seen(0x9D).back() == layout; }));
}

// The carried shelf tells a player at a glance where it may stand: on free floor it shows in its own colours,
// over the cabinet's cell (taken) it is tinted, and there both its large colours (its top and its front) are
// plainly other than either colour of the shelf that may stand.
TEST_F(E2eDecorationTest, TheRefusedTintIsPlainlyOtherThanTheAllowedLook) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  const uint16_t shelf = sampledata::DecorKindColour(13);
  ASSERT_TRUE(ClickShownText("书架"));
  // The two colours that cover most of a rectangle among the pixels that `changed` picks.
  const auto mainColours = [&](const e2e::NpcColourBox& b, auto changed) {
    std::map<uint16_t, int> counts;
    for (int y = b.top; y <= b.bottom; ++y)
      for (int x = b.left; x <= b.right; ++x)
        if (changed(x, y)) ++counts[FramePixel(x, y)];
    std::vector<std::pair<int, uint16_t>> order;
    for (const auto& [c, n] : counts) order.push_back({n, c});
    std::sort(order.rbegin(), order.rend());
    std::vector<uint16_t> out;
    for (size_t i = 0; i < order.size() && i < 2; ++i) out.push_back(order[i].second);
    return out;
  };
  const auto distance = [](uint16_t a, uint16_t b) {
    const auto ch = [](uint16_t c, int shift, int bits) { return ((c >> shift) & ((1 << bits) - 1)) * 255 / ((1 << bits) - 1); };
    return std::abs(ch(a, 11, 5) - ch(b, 11, 5)) + std::abs(ch(a, 5, 6) - ch(b, 5, 6)) + std::abs(ch(a, 0, 5) - ch(b, 0, 5));
  };
  // What the pointer's piece changes in a rectangle: the frame's pixels there before it came.
  struct TSnapshot {
    e2e::NpcColourBox box;
    std::vector<uint16_t> pixels;
  };
  const auto snapshot = [&](const e2e::NpcColourBox& b) {
    TSnapshot shot{b, {}};
    for (int y = b.top; y <= b.bottom; ++y)
      for (int x = b.left; x <= b.right; ++x) shot.pixels.push_back(FramePixel(x, y));
    return shot;
  };
  const auto changedFrom = [&](const TSnapshot& shot) {
    return [&shot, this](int x, int y) {
      const int width = shot.box.right - shot.box.left + 1;
      return FramePixel(x, y) != shot.pixels[static_cast<size_t>((y - shot.box.top) * width + (x - shot.box.left))];
    };
  };
  // Free floor: the shelf in its own colours (its front and its top).
  int gx = 0, gy = 0;
  std::vector<uint16_t> own;
  for (const auto& [nx, ny] : {std::pair{120, 300}, std::pair{480, 250}, std::pair{160, 180}, std::pair{520, 380}}) {
    MoveTo(60, 440);
    Ticks(3);
    if (!e2e::PlayPlainSpot(Frame(), nx, ny, gx, gy, 100)) continue;
    const TSnapshot floor = snapshot({gx - 70, gy - 100, gx + 70, gy + 40});
    MoveTo(gx, gy);
    Ticks(3);
    e2e::NpcColourBox box;
    if (!e2e::NpcColourBoxOf(Frame(), shelf, box, floor.box.left, floor.box.top, floor.box.right, floor.box.bottom)) continue;
    own = mainColours(floor.box, changedFrom(floor));
    break;
  }
  ASSERT_EQ(own.size(), 2u) << "free floor where the shelf may stand";
  // The cabinet's cell: the pointer on its foot, the carried shelf over it, tinted.
  MoveTo(100, 500);
  Ticks(3);
  const std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(sampledata::DecorKindColour(1));
  ASSERT_EQ(pieces.size(), 2u) << "the cabinet and the bookcase";
  const TSnapshot cabinet = snapshot({pieces[0].left - 10, pieces[0].top - 50, pieces[0].right + 10, pieces[0].bottom + 10});
  MoveTo((pieces[0].left + pieces[0].right) / 2, pieces[0].bottom - 16);
  Ticks(3);
  EXPECT_FALSE(e2e::NpcColourShown(Frame(), shelf)) << "the shelf over the cabinet is not in its own colours";
  const std::vector<uint16_t> refused = mainColours(cabinet.box, changedFrom(cabinet));
  ASSERT_EQ(refused.size(), 2u) << "the tinted shelf over the cabinet";
  for (const uint16_t r : refused)
    for (const uint16_t a : own)
      EXPECT_GE(distance(r, a), 75) << std::hex << "refused colour " << r << " beside the allowed " << a;
}

// A plain click, its press and release within one frame, sets the carried piece down as a held press does.
TEST_F(E2eDecorationTest, APlainClickInTheEditingViewPlacesThePiece) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  ASSERT_TRUE(ClickShownText("书架"));  // bookshelves
  int px = 0, py = 0;
  ASSERT_NO_FATAL_FAILURE(CarryShelfBesideCabinet(px, py));
  Click(px, py);
  Ticks(2);
  MoveTo(100, 500);
  const uint16_t shelf = sampledata::DecorKindColour(13);
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(px - 20, py - 40, 40, 30, shelf); }, 50));
}

// Both bookshelves in stock, each clicked onto free floor at a person's pace, stand there; with the last one
// placed the count reads 0 and no shelf follows the pointer any more.
TEST_F(E2eDecorationTest, WithTheLastShelfPlacedNoneFollowsThePointer) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  PlayAtPersonsPace();
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  const uint16_t shelf = sampledata::DecorKindColour(13);
  const auto shelfAt = [&](int x, int y) { return AnyPixel(x - 20, y - 40, 40, 30, shelf); };
  const auto count = [&](const std::string& digits) {
    int x = 0, y = 0, dx = 0, dy = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), "书架", 600, 0, 800, 300, x, y) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), digits, x + e2e::ScreenText::Width("书架"), y - 2, x + 140, y + 16, dx, dy);
  };
  ASSERT_TRUE(ClickShownText("书架"));
  for (const char* left : {"1", "0"}) {
    // Free floor where the carried shelf shows in its own colours (tinted where it may not stand).
    int gx = 0, gy = 0;
    bool found = false;
    for (const auto& [nx, ny] : {std::pair{120, 300}, std::pair{480, 250}, std::pair{160, 180}, std::pair{520, 380}}) {
      MoveTo(60, 440);
      if (!e2e::PlayPlainSpot(Frame(), nx, ny, gx, gy, 100)) continue;
      MoveTo(gx, gy);
      Ticks(3);
      if ((found = shelfAt(gx, gy))) break;
    }
    ASSERT_TRUE(found) << "free floor for a shelf";
    Click(gx, gy);
    MoveTo(60, 440);
    EXPECT_TRUE(RunUntil([&] { return shelfAt(gx, gy); }, 50)) << "the shelf set down";
    EXPECT_TRUE(count(left)) << left << " left";
  }
  // Plain floor, looked at with the pointer away: with the pointer on it, it shows no piece (tinted or not),
  // only the pointer's own few pixels.
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400, 300, px, py, 100)) << "free floor";
  const uint16_t floor = FramePixel(px, py);
  MoveTo(px, py);
  Ticks(3);
  int other = 0;
  for (int y = py - 50; y < py + 20; ++y)
    for (int x = px - 40; x < px + 40; ++x) other += FramePixel(x, y) != floor ? 1 : 0;
  EXPECT_LT(other, 400) << "a piece follows the pointer with no shelf left";
}

// Two shelves set down on neighbouring cells, the second in front of the first and to its right, stand as two
// boxes beside each other: the first one's top shows whole, as it did alone, the second hiding only the side
// behind it (flat boards of the same colour ran into one another there).
TEST_F(E2eDecorationTest, TwoShelvesOnNeighbouringCellsStandBesideEachOther) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  PlayAtPersonsPace();
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  const uint16_t shelf = sampledata::DecorKindColour(13);
  const auto shelfAt = [&](int x, int y) { return AnyPixel(x - 20, y - 40, 40, 30, shelf); };
  ASSERT_TRUE(ClickShownText("书架"));
  int gx = 0, gy = 0;
  bool found = false;
  for (const auto& [nx, ny] : {std::pair{120, 300}, std::pair{480, 250}, std::pair{160, 180}, std::pair{520, 380}}) {
    MoveTo(60, 440);
    if (!e2e::PlayPlainSpot(Frame(), nx, ny, gx, gy, 140)) continue;
    MoveTo(gx, gy);
    Ticks(3);
    if ((found = shelfAt(gx, gy))) break;
  }
  ASSERT_TRUE(found) << "free floor for two shelves";
  Click(gx, gy);
  MoveTo(60, 440);
  ASSERT_TRUE(RunUntil([&] { return shelfAt(gx, gy); }, 50)) << "the first shelf";
  // Its top: the light diamond over its front, round the place it was set down.
  std::vector<std::pair<int, int>> top;
  for (int y = gy - 110; y < gy - 20; ++y)
    for (int x = gx - 70; x < gx + 70; ++x)
      if (FramePixel(x, y) == sampledata::kDecorFurnitureTopColour) top.emplace_back(x, y);
  EXPECT_GT(top.size(), 1000u) << "the first shelf's top";
  // The next cell down and right: half a cell's width right, half its height down.
  Click(gx + 48, gy + 16);
  MoveTo(60, 440);
  ASSERT_TRUE(RunUntil([&] { return shelfAt(gx + 48, gy + 16); }, 50)) << "the second shelf";
  size_t hidden = 0;
  for (const auto& [x, y] : top) hidden += FramePixel(x, y) != sampledata::kDecorFurnitureTopColour ? 1 : 0;
  EXPECT_LT(hidden, 40u) << "pixels of the first shelf's top the second one hides";
}

TEST_F(E2eDecorationTest, TheAttributeWindowStartsDecoratingWithAFurnitureItem) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoatt1"));
  constexpr int kLeft = 135, kTop = 58;  // the window, "pad001"
  // The command bar's "家的状态", by its page's tab, its icon's word and its hint.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"家的", "家的状态"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kLeft + 20, kTop + 150) == sampledata::kPetWindowColour; }));
  // The house's kind is pictured: the village house under its sky.
  EXPECT_TRUE(AnyPixel(192, 120, 170, 113, sampledata::kHomeHouseWallColour));
  EXPECT_TRUE(AnyPixel(192, 120, 170, 113, sampledata::kHomeHouseSkyColour));
  // The 房主 line reads whole on the window's body: its label (yellow) and the owner's name (white) on one row,
  // and between the label's left and the name's end nothing shows but the body and the two texts (no box of
  // another colour stands in the line).
  MoveTo(5, 595);
  Ticks(2);
  int lx = 0, ly = 0, nx = 0, ny = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "房主", 0xFFE0, kTop + 40, kTop + 120, lx, ly)) << "the owner's label";
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), testserver::kOwnCharacterName, 0xFFFF, ly - 2, ly + 17, nx, ny))
      << "the owner's name on the label's row";
  ASSERT_GT(nx, lx + 32) << "the name right of its label";
  for (int y = ly - 3; y < ly + 18; ++y)
    for (int x = lx - 4; x < nx + 8 * 4 + 4; ++x) {
      const uint16_t p = FramePixel(x, y);
      ASSERT_TRUE(p == sampledata::kPetWindowColour || p == 0xFFE0 || p == 0xFFFF)
          << "the 房主 line at " << x << "," << y << ": 0x" << std::hex << p;
    }
  // The bed is the first icon (58, 225), by its picture (the sample wooden bed's, its name written on it); the
  // icon next to it is empty.
  const int bx = kLeft + 58, by = kTop + 225;
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return DecorIconIn(kDecorBedIcon, kLeft, kTop, kLeft + 535, kTop + 421, x, y); }, 50))
      << "the bed's icon";
  e2e::PictureCaption::Box bedName;
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"木床", bx, by, bx + 36, by + 36, bedName)) << "the bed's name";
  EXPECT_EQ(FramePixel(bx + 40 + 18, by + 18), sampledata::kPetWindowColour);
  const size_t asked = Seen(0x9D).size();
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() > asked; }));
  EXPECT_EQ(Seen(0x9D)[asked], std::string("\x9D\x01", 2));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kLeft + 20, kTop + 150) != sampledata::kPetWindowColour; }));
}

// The stall buttons open the house's stalls: 出售 the selling stall's window, 收购 the buying stall's; the bed in
// the bag is counted in the decoration's stock once leave is given.
TEST_F(E2eDecorationTest, TheAttributeWindowsStallButtonsOpenTheStallsAndTheBagsBedIsInStock) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoatt1"));
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"家的", "家的状态"));
  // Each stall's window by its list's column heading (the attribute window has none such).
  for (const char* button : {"出售", "收购"}) {
    MoveTo(5, 595);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), button, box); }, 50)) << button;
    EXPECT_EQ(FramePixel(box.x - 4, box.CentreY()), sampledata::kHomeAttButtonColour);
    const size_t asked = Seen(0x9E).size();
    Click(box.CentreX(), box.CentreY());
    ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() > asked; }));
    EXPECT_EQ(Seen(0x9E)[asked], std::string("\x9E\x0A", 2) + (button == std::string("出售") ? '\x01' : '\x02'));
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "项目", x, y); }, 100)) << button;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the stall window's close box";
    Click(x, y);
    ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindAnyColour(Frame(), "项目", x, y); }, 100)) << button;
  }
  // The bed's icon asks for leave to decorate: the tool window counts the plank bed.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return DecorIconIn(kDecorBedIcon, 135, 58, 135 + 535, 58 + 421, x, y); }, 50)) << "the bed's icon";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "木板床      1", x, y); }, 100))
      << "the bed's row, one in stock";
}

TEST_F(E2eDecorationTest, TheOwnerSetsTheBedsUsePrice) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoatt1"));
  const uint16_t bed = sampledata::DecorKindColour(25);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(17, 22)), sy(CellY(17, 22) - 20)) == bed; }));
  // The bed shares its colour with the cabinet and the bookcase: it stands right of both, beside the man.
  std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(bed);
  ASSERT_EQ(pieces.size(), 3u) << "the cabinet, the bookcase and the bed";
  std::sort(pieces.begin(), pieces.end(), [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) { return a.left < b.left; });
  ClickDecorPiece(pieces[2], plat::MouseButton::Right);
  // The input dialog (300, 200) asks for the price; letters are refused, digits sent.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 10, 200 + 130) == sampledata::kMessageBoxColour; }));  // "add004"
  Type("12a");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return Noticed("请输入正确数字"); }));
  EXPECT_TRUE(Seen(0x9E).empty());
  Type("1500");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x20\xDC\x05\x00\x00", 6));
  ASSERT_TRUE(RunUntil([&] { return Noticed("设定床的价格成功 一次1500 两"); }));
}

}  // namespace
namespace {

// The editing view moves only while the pointer rests on a screen edge: a right click near the left edge (which
// turns the carried piece) leaves the pieces where they stand; the pointer on the edge's last pixels scrolls
// the view left, so the pieces move right, and the view stays where it went.
TEST_F(E2eDecorationTest, TheEditingViewScrollsOnlyWithThePointerOnTheEdge) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  ASSERT_TRUE(ClickShownText("书架"));  // bookshelves: one follows the pointer
  MoveTo(100, 300);
  Ticks(3);
  const auto rearmost = [&] {
    const std::vector<e2e::NpcColourBox> pieces = DecorPiecesFrontLast(sampledata::DecorKindColour(1));
    return pieces.empty() ? e2e::NpcColourBox{} : pieces[0];
  };
  const e2e::NpcColourBox before = rearmost();
  ASSERT_GT(before.right, before.left) << "the cabinet";
  for (const int x : {40, 20, 10}) {
    Click(x, 300, plat::MouseButton::Right);
    Ticks(3);
    const e2e::NpcColourBox after = rearmost();
    EXPECT_EQ(after.left, before.left) << "right click at x " << x;
    EXPECT_EQ(after.top, before.top) << "right click at x " << x;
  }
  MoveTo(3, 300);  // a rest of 0.3 s on the edge
  Ticks(13);
  MoveTo(100, 300);
  Ticks(3);
  const e2e::NpcColourBox scrolled = rearmost();
  EXPECT_GT(scrolled.left, before.left) << "the view scrolled left";
  EXPECT_EQ(scrolled.top, before.top);
}

}  // namespace
