// The home decoration over real TCP on the sample data: "deco1" stands in the first floor of its house
// (map 23005, a 960 x 640 interior) among a cabinet at cell (19, 20), a rug at (21, 23) and a bookcase at
// (22, 21), drawn at their cells; a click on the bookcase (object 3) sends 0x9D 0x05 0x03; a click on the
// cabinet opens its window with the server's contents, a pressed place asks to take its item and the close
// box closes it. "decoedit" is given leave to decorate at entry: the editing view and the tool window open, a
// bookshelf chosen from the list and pressed onto cell (20, 19) is placed, and the finish (with its question
// answered yes) sends the layout. "decoatt1" opens the house attribute window from the command bar ("家的状态"):
// its stall button asks for the selling stall, and a click on the bed it lists asks for leave to decorate and
// closes the window; a right click on its bed asks for the bed's use price, typed digits are sent (9E 20)
// and the server's answer is told.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "features/housing/sov_homescene.h"
#include "sampledata_decoration.h"
#include "sampledata_companions.h"
#include "sampledata_homestall.h"
#include "sampledata_housing.h"

namespace {

class E2eDecorationTest : public e2e::SampleGameTest {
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
};

TEST_F(E2eDecorationTest, FurnitureIsDrawnAtItsCellsAndAClickUsesIt) {
  ASSERT_NO_FATAL_FAILURE(Enter("deco1"));
  const uint16_t cabinet = sampledata::DecorKindColour(1);
  // A part of 96 x 80 stands with its left edge 48 left of its cell centre and its bottom 16 below it.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(19, 20)), sy(CellY(19, 20) - 20)) == cabinet; }));
  EXPECT_EQ(FramePixel(sx(CellX(21, 23)), sy(CellY(21, 23))), sampledata::kDecorRugColour);
  EXPECT_NE(FramePixel(sx(CellX(19, 20)), sy(CellY(19, 20) + 30)), cabinet);  // below the cabinet: the floor
  Click(sx(CellX(22, 21)), sy(CellY(22, 21) - 30));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9D).empty(); }));
  EXPECT_EQ(Seen(0x9D)[0], std::string("\x9D\x05\x03", 3));
}

TEST_F(E2eDecorationTest, TheCabinetOpensWithItsContentsAndAnItemIsTakenOut) {
  ASSERT_NO_FATAL_FAILURE(Enter("deco1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(19, 20)), sy(CellY(19, 20) - 20)) == sampledata::DecorKindColour(1); }));
  Click(sx(CellX(19, 20)), sy(CellY(19, 20) - 30));
  // Leave given: the window opens and asks for the contents; the server's sword fills the first place.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 10, 30 + 200) == sampledata::kCabinetColour; }));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() >= 2; }));
  EXPECT_EQ(Seen(0x9D)[0], std::string("\x9D\x05\x01", 3));
  EXPECT_EQ(Seen(0x9D)[1], std::string("\x9D\x06\x01", 3));
  Ticks(20);  // the contents arrive
  Click(100 + 335 + 18, 30 + 124 + 18);  // the cabinet's first place: take the sword
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() >= 3; }));
  EXPECT_EQ(Seen(0x9D)[2], std::string("\x9D\x08\x01\xF9\x2A\x02\x00\x00", 8));
  Click(100 + 570 + 8, 30 + 30 + 8);  // the close box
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
  MoveTo(400, 300);
  // The editing view's origin is taken from the map's view when the server's leave arrives, which races the
  // entry's change of map: nothing on the frame marks it, so it is read to aim the pointer only.
  int32_t vx = 0, vy = 0;
  DecorEditViewOrigin(vx, vy);
  const int px = CellX(20, 19) - vx, py = CellY(20, 19) - vy;
  MoveTo(px, py);
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(3);
  Mouse(plat::InputType::MouseUp, px, py);
  Ticks(2);
  const uint16_t shelf = sampledata::DecorKindColour(13);
  MoveTo(100, 500);  // the chosen kind follows the pointer: away from the placed piece
  ASSERT_TRUE(RunUntil([&] { return FramePixel(px, py - 20) == shelf; }));
  Click(660 + 5 + 28, 70 + 200 + 10);  // finish: the question
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  const std::string layout = std::string("\x9D\x02\x01\x13\x14\x46\x15\x17\x09\x16\x15\x0D\x14\x13", 14);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9D).empty() && Seen(0x9D).back() == layout; }));
}

// A plain click, its press and release within one frame, sets the carried piece down as a held press does.
TEST_F(E2eDecorationTest, APlainClickInTheEditingViewPlacesThePiece) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoedit"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 5 + 60, 70 + 240 + 10) == sampledata::kDecorToolButtonColour; }));
  ASSERT_TRUE(ClickShownText("书架"));  // bookshelves
  MoveTo(400, 300);
  int32_t vx = 0, vy = 0;
  DecorEditViewOrigin(vx, vy);
  const int px = CellX(20, 19) - vx, py = CellY(20, 19) - vy;
  MoveTo(px, py);
  Ticks(2);
  Click(px, py);
  Ticks(2);
  MoveTo(100, 500);
  const uint16_t shelf = sampledata::DecorKindColour(13);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(px, py - 20) == shelf; }, 50));
}

TEST_F(E2eDecorationTest, TheAttributeWindowAsksForAStallAndStartsDecoratingWithAFurnitureItem) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoatt1"));
  constexpr int kLeft = 135, kTop = 58;  // the window, "pad001"
  ASSERT_NO_FATAL_FAILURE(PressSampleCommand(2, 5, 3));  // "家的状态" (2029)
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kLeft + 20, kTop + 150) == sampledata::kPetWindowColour; }));
  EXPECT_EQ(FramePixel(kLeft + 172 + 24, kTop + 390 + 10), sampledata::kHomeAttButtonColour);
  Click(kLeft + 172 + 24, kTop + 390 + 10);  // the selling stall's button
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x0A\x01", 3));
  // The bed is the first icon (58, 225); the icon next to it is empty.
  const int bx = kLeft + 58, by = kTop + 225;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(bx + 18, by + 18) != sampledata::kPetWindowColour; }));
  EXPECT_EQ(FramePixel(bx + 40 + 18, by + 18), sampledata::kPetWindowColour);
  const size_t asked = Seen(0x9D).size();
  Click(bx + 18, by + 18);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9D).size() > asked; }));
  EXPECT_EQ(Seen(0x9D)[asked], std::string("\x9D\x01", 2));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kLeft + 20, kTop + 150) != sampledata::kPetWindowColour; }));
}

TEST_F(E2eDecorationTest, TheOwnerSetsTheBedsUsePrice) {
  ASSERT_NO_FATAL_FAILURE(Enter("decoatt1"));
  const uint16_t bed = sampledata::DecorKindColour(25);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(CellX(17, 22)), sy(CellY(17, 22) - 20)) == bed; }));
  Click(sx(CellX(17, 22)), sy(CellY(17, 22) - 30), plat::MouseButton::Right);
  // The input dialog (300, 200) asks for the price; letters are refused, digits sent.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 10, 200 + 130) == Rgb(96, 78, 56); }));  // "add004"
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
