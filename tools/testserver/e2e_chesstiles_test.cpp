// The chess-tile mahjong over real TCP on the sample data, played with the person hand against the test server's
// three robots: the game list's fourth row opens the lobby of game type 5; a table opened with the first stake
// and 10 s a turn is filled by the robots and started; the tiles are shuffled and dealt, and once the dealing
// ends (98 B7) the own hand and the turn arrive. The draw button asks for a tile (98 B8 01 02) and a click on
// an own tile discards that very tile (98 B9), wherever it lies in the hand, the drawn tile included. Discarding
// towards 1 2 3 7, the first robot's soldier 7 wins the hand (98 B8 01 04); a discarded 相 is won by the second
// robot; the result window names the winner beside 胡牌 and who dealt in beside 放枪, while the badges 胡 and 枪
// stand on those players' seats; the window's 再来 deals a second hand at the same table, which is played to its
// end too, and its 结束 leaves the table for the town, no click at the table answered by the town. A turn left
// alone is played for the player, and the notice strip says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"

namespace {

class E2eChessTilesTest : public e2e::PersonHandTest<e2e::SampleLobbyTest> {
 protected:
  void SetUp() override {
    SampleLobbyTest::SetUp();
    PlayAtPersonsPace();
    UsePersonHand();
  }
  // The lobby's type-5 table 1 opened, filled by the robots, started and dealt: the own hand 1 2 3 11 shows.
  void StartDealtTable() {
    ASSERT_TRUE(EnterGame("tiles1"));
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(OpenGameLobby("象棋麻将", '\x05'));  // chess-tile mahjong
    // Table 1: public, no message, Qarvel chips, the first stake, 10 s a turn.
    ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
    ASSERT_NO_FATAL_FAILURE(ChooseLobbyStake("底   5000 - 台  1000"));  // the first stake
    Type("10");
    Key(plat::Key::Return);
    ASSERT_TRUE(RunUntil([&] {
      return !Seen(0x98).empty() && Seen(0x98).back().substr(0, 4) == std::string("\x98\x19\x05\x01", 4);
    }, 50));
    Wait(20);  // the robots sit down
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始"));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x1B\x05\x01", 4)); }, 50));
    ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 10, 5) == 0x2A45; }, 100)) << "the table at (265, 0)";
    // Shuffled and dealt (6 x 150 ms, then 16 steps of 150 ms): the end of the dealing goes out.
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB7\x01", 3)); }, 400));
    // The own hand 1 2 3 11 (帥 仕 相 and the black 車), in this order from the left.
    ASSERT_TRUE(RunUntil([&] { return OwnRow().size() == 4u; }, 100)) << "the own tiles";
    EXPECT_EQ(OwnKinds(), (std::vector<int>{1, 2, 3, 11}));
  }
  // The hand won: drawing 12, discarding the black 車, drawing 7 and discarding 馬 leaves 1 2 3 7, and the first
  // robot's soldier 7 completes it; the client claims the win and the result window says so (胡牌).
  void WinTheHand() {
    const size_t answers = Count(std::string("\x98\xB8\x01\x06", 4));
    const size_t wins = Count(std::string("\x98\xB8\x01\x04", 4));
    ASSERT_NO_FATAL_FAILURE(DrawTile(12));
    ASSERT_NO_FATAL_FAILURE(DiscardAt(4));  // the black 車: 1 2 3 12
    ASSERT_NO_FATAL_FAILURE(RobotsPlay(answers));
    ASSERT_NO_FATAL_FAILURE(DrawTile(7));
    EXPECT_EQ(ClickPlace(4), 12) << "馬";
    ASSERT_TRUE(RunUntil([&] { return Count(std::string("\x98\xB8\x01\x04", 4)) == wins + 1; }, 300)) << "the win claimed";
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box); }, 100))
        << "the win mark in the result window";
  }
  // The hand lost: the own 相 discarded is won by the second robot; the result window names him beside 胡牌.
  void LoseTheHand() {
    ASSERT_NO_FATAL_FAILURE(DrawTile(12));
    ASSERT_NO_FATAL_FAILURE(DiscardAt(3));  // 相
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box); }, 200))
        << "the result window";
    int nx = 0, ny = 0;
    EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), "RobotB", 0xFFFF, box.x + box.w, box.y - 16, 265 + 452, box.y + 32, nx, ny))
        << "the robot who won";
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"放枪", 265 + 82, box.y + 8, 265 + 452, 378, box)) << "the own deal-in";
  }
  // After 再来: a second hand at the same table, shuffled and dealt again (a second end of the dealing goes
  // out), the hand 1 2 3 11 and the turn back, the result window gone.
  void SecondHandDealt() {
    ASSERT_TRUE(RunUntil([&] { return Count(std::string("\x98\xB7\x01", 3)) == 2u; }, 400)) << "the second dealing's end";
    ASSERT_TRUE(RunUntil([&] { return OwnKinds() == std::vector<int>{1, 2, 3, 11}; }, 100)) << "the second hand";
    e2e::PictureCaption::Box box;
    EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "再来", box)) << "the result window has gone";
    EXPECT_FALSE(ServerSaw(std::string("\x98\x16\x05\x00", 4))) << "the table was not left";
  }
  // Nothing of the town answered a click at the table: no walk went out and no town question shows.
  void NothingInTheTown(size_t walksBefore) {
    Wait(50);
    EXPECT_EQ(Seen(6).size(), walksBefore) << "a click at the table walked the man";
    EXPECT_FALSE(QuestionShown(kSampleQuestion)) << "a question of the town opened";
  }
  // The own row's tiles from the left: (x, y, kind) of each tile whose face shows (its upper rows) in the row
  // below the table's middle.
  struct Tile {
    int x, y, kind;
  };
  std::vector<Tile> OwnRow() const {
    const e2e::FaceSheet tiles("pic\\BixGame.mrg", "F_Chess");
    std::vector<Tile> row;
    for (int kind = 1; kind <= 14; ++kind)
      for (const auto& [x, y] : tiles.Find(Frame(), {43 * ((kind - 1) % 7), 47 * ((kind - 1) / 7), 43, 47, 0, 36}, 265, 340, 800, 480))
        row.push_back({x, y, kind});
    std::sort(row.begin(), row.end(), [](const Tile& a, const Tile& b) { return a.x < b.x; });
    return row;
  }
  std::vector<int> OwnKinds() const {
    std::vector<int> kinds;
    for (const Tile& t : OwnRow()) kinds.push_back(t.kind);
    return kinds;
  }
  // A click on the tile at a place of the own row (1..4 the hand, 5 the drawn tile); its kind.
  int ClickPlace(size_t place) {
    const std::vector<Tile> row = OwnRow();
    if (place < 1 || place > row.size()) {
      ADD_FAILURE() << "no tile at place " << place;
      return 0;
    }
    const Tile& t = row[place - 1];
    Click(t.x + 20, t.y + 30);
    return t.kind;
  }
  // How often the client sent exactly these bytes.
  size_t Count(const std::string& bytes) {
    size_t n = 0;
    for (const std::string& m : Seen(0x98)) n += m == bytes ? 1 : 0;
    return n;
  }
  // The own draw: the draw button, then the drawn tile of that kind shows as the row's fifth.
  void DrawTile(int kind) {
    const size_t before = Count(std::string("\x98\xB8\x01\x02", 4));
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("摸牌"));
    ASSERT_TRUE(RunUntil([&] { return Count(std::string("\x98\xB8\x01\x02", 4)) == before + 1; }, 100));
    ASSERT_TRUE(RunUntil([&] { return OwnRow().size() == 5u && OwnRow().back().kind == kind; }, 100)) << "the fifth tile " << kind;
  }
  // The click on a place discards the tile shown there: the client sends its kind, the server's report takes
  // it out of the row and the other four stay (the drawn one among them, in order).
  void DiscardAt(size_t place) {
    std::vector<int> kinds = OwnKinds();
    ASSERT_EQ(kinds.size(), 5u) << "a drawn tile";
    const int kind = ClickPlace(place);
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01", 3) + static_cast<char>(kind)); }, 100))
        << "the discard of " << kind << " at place " << place;
    kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(place - 1));
    std::sort(kinds.begin(), kinds.end());
    ASSERT_TRUE(RunUntil([&] { return OwnKinds() == kinds; }, 100)) << "the row without the tile of place " << place;
  }
  // The turn comes back once the own discard and the three robots' are answered (98 B8 01 06 each).
  void RobotsPlay(size_t answersBefore) {
    ASSERT_TRUE(RunUntil([&] { return Count(std::string("\x98\xB8\x01\x06", 4)) == answersBefore + 4; }, 200));
    Wait(20);
  }
  // Whether a pixel of the colour shows in the rectangle.
  bool AnyIn(int left, int top, int right, int bottom, uint16_t colour) const { return AnyPixel(left, top, right - left, bottom - top, colour); }
  // A notice read whole on the notice strip.
  bool NoticeShown(const char* text) {
    int x = 0, y = 0;
    return RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), text, x, y); }, 600);
  }
  // The own seat's frame and portrait (the bottom seat, left of the own row) and the row itself.
  static constexpr int kOwnSeatLeft = 265 + 83, kOwnSeatTop = 383;
  static constexpr int kRowLeft = 265 + 83 + 80, kRowTop = 376, kRowRight = 265 + 83 + 278 + 45, kRowBottom = 433;
};

// The tile clicked is the tile discarded at every place of the row: the second, the first, the fourth (the black
// 車 of the dealt hand's last place) and the drawn fifth; four turns empty the wall, and the fifth draw is a drawn
// game, which the result window says (流局).
TEST_F(E2eChessTilesTest, EveryPlaceOfTheRowDiscardsTheTileClickedThere) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  const std::string noWin("\x98\xB8\x01\x06", 4);
  ASSERT_NO_FATAL_FAILURE(DrawTile(12));  // 1 2 3 11 + 12
  ASSERT_NO_FATAL_FAILURE(DiscardAt(2));  // 仕
  ASSERT_NO_FATAL_FAILURE(RobotsPlay(0));
  ASSERT_NO_FATAL_FAILURE(DrawTile(7));   // 1 3 11 12 + 7
  ASSERT_NO_FATAL_FAILURE(DiscardAt(1));  // 帥
  ASSERT_NO_FATAL_FAILURE(RobotsPlay(4));
  ASSERT_NO_FATAL_FAILURE(DrawTile(13));  // 3 7 11 12 + 13
  ASSERT_NO_FATAL_FAILURE(DiscardAt(4));  // 馬
  ASSERT_NO_FATAL_FAILURE(RobotsPlay(8));
  ASSERT_NO_FATAL_FAILURE(DrawTile(9));   // 3 7 11 13 + 9
  ASSERT_NO_FATAL_FAILURE(DiscardAt(5));  // the drawn 士
  ASSERT_NO_FATAL_FAILURE(RobotsPlay(12));
  EXPECT_EQ(OwnKinds(), (std::vector<int>{3, 7, 11, 13}));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("摸牌"));
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"流局", 265 + 82, 108, 265 + 452, 378, box); }, 100))
      << "the drawn game";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xB8\x01\x04", 4)) || ServerSaw(std::string("\x98\xB8\x01\x05", 4))) << "no win claimed";
}

// A win: drawing and discarding towards 1 2 3 7, the first robot's soldier completes the hand and the client
// claims it; the result window says who won (胡牌 beside the player's name, 放枪 beside the robot who dealt in),
// the badges 胡 and 枪 stand on the two seats, clear of the shown tiles, and the window left alone leaves the table.
TEST_F(E2eChessTilesTest, ARobotsSoldierCompletesTheHandAndTheIdleResultLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ASSERT_NO_FATAL_FAILURE(DrawTile(12));
  ASSERT_NO_FATAL_FAILURE(DiscardAt(4));  // the black 車: 1 2 3 12
  ASSERT_NO_FATAL_FAILURE(RobotsPlay(0));
  ASSERT_NO_FATAL_FAILURE(DrawTile(7));
  EXPECT_EQ(ClickPlace(4), 12) << "馬";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x0C", 4)); }, 100)) << "馬 discarded: 1 2 3 7 is left";
  // The first robot's soldier 7 completes the hand: the client claims the win at once.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB8\x01\x04", 4)); }, 200));
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box); }, 100))
      << "the win mark in the result window";
  int nx = 0, ny = 0;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"放枪", 265 + 82, box.y + 8, 265 + 452, 378, box)) << "the dealt-in mark";
  EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), "RobotA", 0xFFFF, box.x + box.w, box.y - 16, 265 + 452, box.y + 32, nx, ny))
      << "the robot who dealt in";
  // The badges: 胡 (red) on the own seat's portrait, 枪 (blue) on the first robot's (the right seat); the own
  // row shows its winning tiles with no badge over them.
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"胡", kOwnSeatLeft, kOwnSeatTop, kOwnSeatLeft + 70, kOwnSeatTop + 90, box); }, 20))
      << "胡 on the own seat";
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"枪", 265 + 453, 320, 800, 320 + 90, box)) << "枪 on the right seat";
  EXPECT_FALSE(AnyIn(kRowLeft, kRowTop, kRowRight, kRowBottom, 0xF800)) << "no badge over the own tiles";
  EXPECT_EQ(OwnKinds(), (std::vector<int>{1, 2, 3, 7, 7})) << "the winning hand with the robot's soldier";
  // The window's buttons and its countdown from 15 as numerals (the tens digit 1).
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "再来", box));
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "结束", box));
  const e2e::FaceSheet digits("pic\\BixGame.mrg", "Str_Num");
  int x = 0, y = 0;
  EXPECT_TRUE(digits.FindOne(Frame(), {55, 0, 55, 55}, x, y)) << "the countdown's 1";
  // Left alone, the result window leaves the table after 15 s.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBA\x01\x01", 4)); }, 1200));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 10, 5) != 0x2A45; }, 100)) << "the table is gone";
}

// A loss, then a win at the same table: the own discarded 相 (the hand's third place) is won by the second robot;
// the result window names him beside 胡牌 (the player beside 放枪) and the badge 枪 stands on the own seat. Its
// 再来, chosen with 11 s left on its countdown, deals a second hand (the same players, the same stakes), which
// the player wins; that window's 结束 leaves the table (98 BA 01 01, then 22 05 00) for the town, and no click at
// the table walked the man or opened anything in the town.
TEST_F(E2eChessTilesTest, ALostHandThenASecondHandWonAndTheResultWindowsEndLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  const size_t walks = Seen(6).size();
  ASSERT_NO_FATAL_FAILURE(LoseTheHand());
  e2e::PictureCaption::Box box;
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"枪", kOwnSeatLeft, kOwnSeatTop, kOwnSeatLeft + 70, kOwnSeatTop + 90, box); }, 20))
      << "枪 on the own seat";
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"胡", 381 + 265 - 10, 0, 800, 11 + 90, box)) << "胡 on the top seat";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xB8\x01\x04", 4))) << "the player claimed no win";
  // 再来 with 11 s left on the window's countdown (its numerals 1 and 1 side by side).
  const e2e::FaceSheet digits("pic\\BixGame.mrg", "Str_Num");
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& [x, y] : digits.Find(Frame(), {55, 0, 55, 55}, 265 + 82, 108, 265 + 452, 378))
      if (digits.ShownAt(Frame(), {55, 0, 55, 55}, x + 55, y)) return true;
    return false;
  }, 400)) << "the countdown at 11";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("再来"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBA\x01\x02", 4)); }, 50)) << "play again";
  ASSERT_NO_FATAL_FAILURE(SecondHandDealt());
  ASSERT_NO_FATAL_FAILURE(WinTheHand());
  int nx = 0, ny = 0;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box));
  EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), "Hero", 0xFFFF, box.x + box.w, box.y - 16, 265 + 452, box.y + 32, nx, ny))
      << "the player won the second hand";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("结束"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBA\x01\x01", 4)); }, 50)) << "the leave";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 10, 5) != 0x2A45; }, 100)) << "the table is gone";
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "系统", box); }, 50)) << "the town's HUD is back";
  ASSERT_NO_FATAL_FAILURE(NothingInTheTown(walks));
}

// A turn left alone: when its countdown (10 s) runs out the table draws for the player, and when the next one
// runs out it discards the drawn tile; the notice strip says each time what was done.
TEST_F(E2eChessTilesTest, ATurnLeftAloneIsPlayedForThePlayerAndTheNoticeStripSaysSo) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ClockForward(10500);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB8\x01\x02", 4)); }, 20)) << "the draw";
  ASSERT_TRUE(NoticeShown("时间到，已替你摸牌"));
  ASSERT_TRUE(RunUntil([&] { return OwnRow().size() == 5u && OwnRow().back().kind == 12; }, 100)) << "the drawn tile";
  ClockForward(10500);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x0C", 4)); }, 20)) << "the drawn tile's discard";
  ASSERT_TRUE(NoticeShown("时间到，已替你打出摸到的牌"));
  EXPECT_EQ(OwnKinds(), (std::vector<int>{1, 2, 3, 11})) << "the hand as dealt";
}

// The feeling panel shows at the table (the chat pane's clock gives way); a click on 药 sends that feeling (98 BB
// t 06) and a robot answers with the same: its bubble's phrase.
TEST_F(E2eChessTilesTest, ARobotAnswersAFeeling) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  e2e::PictureCaption::Box box;
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("药", 50));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBB\x01\x06", 4)); }, 50)) << "the feeling sent";
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"拿去买药", 0, 0, 800, 280, box); }, 50))
      << "the robot's answer in its bubble";
}

}  // namespace
