// The chess-tile mahjong over real TCP on the sample data, against the test server's three robots: the game
// list's fourth row opens the lobby of game type 5; a table opened with the first stake and 10 s a turn is
// filled by the robots and started; the server's table comes up, the tiles are shuffled and dealt, and once
// the dealing ends (98 B7) the own hand and the turn arrive. The draw button asks for a tile (98 B8 01 02)
// and a click on an own tile discards it (98 B9). Discarding towards 1 2 3 7, the first robot's soldier 7 wins the
// hand (98 B8 01 04), the result window names the winner and the robot who dealt in and, left alone, leaves the
// table after 15 s.
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_large_text_probe.h"

namespace {

class E2eChessTilesTest : public e2e::SampleLobbyTest {
 protected:
  // The lobby's type-5 table 1 opened, filled by the robots, started and dealt: the own hand 1 2 3 11 shows.
  void StartDealtTable() {
    ASSERT_TRUE(EnterGame("tiles1"));
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(OpenGameLobby("象棋麻将", '\x05'));  // chess-tile mahjong
    // Table 1: public, no message, Qarvel chips, the first stake, 10 s a turn.
    ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
    ASSERT_NO_FATAL_FAILURE(ChooseLobbyStake("底   5000 - 台  1000"));  // the first stake
    Wait(5);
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
    // The own hand 1 2 3 11 (帥 仕 相 and the black 士), in this order from the left.
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return OwnTile(1, x, y); }, 100)) << "the own tiles";
    int last = x;
    for (int kind : {2, 3, 11}) {
      int kx = 0, ky = 0;
      EXPECT_TRUE(OwnTile(kind, kx, ky) && kx > last && ky == y) << "own tile " << kind;
      last = kx;
    }
  }
  // Where the small tile of a kind shows in the own hand's row (below the table's middle), found by its upper
  // rows (the window below the table covers the bottom of the row's right end); false when not.
  bool OwnTile(int kind, int& x, int& y) const {
    const e2e::FaceSheet tiles("pic\\BixGame.mrg", "F_Chess");
    return tiles.FindOne(Frame(), {43 * ((kind - 1) % 7), 47 * ((kind - 1) / 7), 43, 47, 0, 36}, x, y, 265, 340);
  }
  // A click on the own tile of a kind.
  void ClickOwnTile(int kind) {
    int x = 0, y = 0;
    ASSERT_TRUE(OwnTile(kind, x, y)) << "own tile " << kind;
    Click(x + 20, y + 30);
  }
  // How often the client sent exactly these bytes.
  size_t Count(const std::string& bytes) {
    size_t n = 0;
    for (const std::string& m : Seen(0x98)) n += m == bytes ? 1 : 0;
    return n;
  }
  // The own draw: the draw button, then the drawn tile of that kind shows in the own row.
  void DrawTile(int kind) {
    const size_t before = Count(std::string("\x98\xB8\x01\x02", 4));
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("摸牌"));
    ASSERT_TRUE(RunUntil([&] { return Count(std::string("\x98\xB8\x01\x02", 4)) == before + 1; }, 100));
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return OwnTile(kind, x, y); }, 100)) << "the fifth tile " << kind;
  }
};

TEST_F(E2eChessTilesTest, ATypeFiveTableDealsAndAClickOnATileDiscardsIt) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ASSERT_NO_FATAL_FAILURE(DrawTile(12));
  ASSERT_NO_FATAL_FAILURE(ClickOwnTile(2));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x02", 4)); }, 100));
  // The server reports the discard; the client answers it and the robots play on.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB8\x01\x06", 4)); }, 100));
}

// The feeling panel lies under the chat pane's clock until the chat button (聊) moves the clock to the foot of the
// screen; a click on 药 sends that feeling (98 BB t 06) and a robot answers with the same: its bubble's phrase.
TEST_F(E2eChessTilesTest, TheChatButtonUncoversTheFeelingPanelAndARobotAnswersAFeeling) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  e2e::PictureCaption::Box box;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "药", box)) << "the panel lies under the chat pane's clock";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("聊"));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("药", 50));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBB\x01\x06", 4)); }, 50)) << "the feeling sent";
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"拿去买药", 0, 0, 800, 280, box); }, 50))
      << "the robot's answer in its bubble";
}

TEST_F(E2eChessTilesTest, ARobotsSoldierCompletesTheHandAndTheIdleResultLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  const std::string noWin("\x98\xB8\x01\x06", 4);
  ASSERT_NO_FATAL_FAILURE(DrawTile(12));
  ASSERT_NO_FATAL_FAILURE(ClickOwnTile(11));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x0B", 4)); }, 100));
  // The own discard and the three robots' are answered; then the turn comes back.
  ASSERT_TRUE(RunUntil([&] { return Count(noWin) == 4; }, 200));
  ASSERT_NO_FATAL_FAILURE(DrawTile(7));
  ASSERT_NO_FATAL_FAILURE(ClickOwnTile(12));  // 1 2 3 7 is left
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x0C", 4)); }, 100));
  // The first robot's soldier 7 completes the hand: the client claims the win at once.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB8\x01\x04", 4)); }, 200));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 82 + 10 + 3, 108 + 26 + 3) == 0xF800; }, 100))
      << "the win mark in the result window";
  // The result window says who won: the win mark 胡牌 with the player's own name beside it, and the mark 放枪
  // with the first robot's, who dealt in.
  e2e::PictureCaption::Box box;
  int nx = 0, ny = 0;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box)) << "the win mark";
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"放枪", 265 + 82, box.y + 8, 265 + 452, 378, box)) << "the dealt-in mark";
  EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), "RobotA", 0xFFFF, box.x + box.w, box.y - 16, 265 + 452, box.y + 32, nx, ny))
      << "the robot who dealt in";
  // Its two buttons by their captions and its countdown from 15 as numerals (the tens digit 1).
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

// A loss: the own discarded 相 is won by the second robot; the result window names him beside 胡牌 (the player
// beside 放枪), and its 结束 leaves the table (98 BA 01 01, then 22 05 00).
TEST_F(E2eChessTilesTest, ARobotWinsOnTheOwnDiscardAndTheResultWindowsEndLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartDealtTable());
  ASSERT_NO_FATAL_FAILURE(DrawTile(12));
  ASSERT_NO_FATAL_FAILURE(ClickOwnTile(3));  // 相, found by its face
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xB9\x01\x03", 4)); }, 100));
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"胡牌", 265 + 82, 108, 265 + 452, 378, box); }, 200))
      << "the result window";
  int nx = 0, ny = 0;
  EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), "RobotB", 0xFFFF, box.x + box.w, box.y - 16, 265 + 452, box.y + 32, nx, ny))
      << "the robot who won";
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"放枪", 265 + 82, box.y + 8, 265 + 452, 378, box)) << "the own deal-in";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xB8\x01\x04", 4))) << "the player claimed no win";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("结束"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBA\x01\x01", 4)); }, 50)) << "the leave";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 10, 5) != 0x2A45; }, 100)) << "the table is gone";
}

}  // namespace
