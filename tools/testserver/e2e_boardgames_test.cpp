// The board-game lobby, Go, Gobang and Chinese chess over real TCP on the sample data, played with the person
// hand against the test server's robot: the command bar's game list opens at its place, choosing a game asks
// for the tables and the lobby shows them; opening a free table runs the settings dialogs and sends 193 and 25;
// the robot sits down, the host's start draws the board, a click on a point sends the move and the echoed
// reports draw both stones. Chinese chess goes the same way from the game list's second row to its own table,
// Gobang from the third, where five stones in a row send the five and the server's verdict brings the question
// of another game. Each game is played to a win (at Go and chess the robot resigns after the player's third
// move, at Gobang five in a row) and to a loss (the player resigns, each table asking first); the end is read
// off the screen while it stands (the seconds of the player on the move stand under it), the question's 确定
// starts a second game at the same table, and its 取消 leaves the table for the town. Chess shows both
// portraits from its first game. Board points are
// clicked where the drawn lines cross, a chess piece is dragged from its picture onto the next line drawn above
// it. The lobby's screen is checked at its places: tables, the robots' figures (from their player records, in
// view under the hover frame), title, page, buttons (the traditional-character start button), the hover frame
// (over table 2, found by its picture) and the table card with the names, and the player's own figure at the
// table he opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "sampledata.h"
#include "sampledata_boardgames.h"
#include "text/qe_chinesetype.h"

namespace {

class E2eBoardGamesTest : public e2e::PersonHandTest<e2e::SampleLobbyTest> {
 protected:
  void SetUp() override {
    SampleLobbyTest::SetUp();
    PlayAtPersonsPace();
    UsePersonHand();
  }
  // The own clock under the end's question: the side panel below the table's lower button (认输 or 和棋, the
  // own moves and seconds left stand there) stays as it is for two seconds while the question stands.
  bool OwnClockStands() {
    e2e::PictureCaption::Box resign, draw;
    if (!e2e::PictureCaption::Find(Frame(), "认输", resign) || !e2e::PictureCaption::Find(Frame(), "和棋", draw)) return false;
    const e2e::PictureCaption::Box& lower = resign.y > draw.y ? resign : draw;
    const int left = lower.x - 20, top = lower.y + lower.h + 14;
    const auto region = [&] {
      std::vector<uint16_t> px;
      for (int py = top; py < std::min(600, top + 70); ++py)
        for (int qx = left; qx < 800; ++qx) px.push_back(FramePixel(qx, py));
      return px;
    };
    const std::vector<uint16_t> before = region();
    Wait(100);
    return region() == before;
  }
  // The lines of a Go or Gobang board as drawn: the 19 equally spaced thin lines (a pixel column or row of one
  // colour, mostly with its two neighbours in another colour) that run unbroken over 300 pixels, left to right
  // and top to bottom; false when the frame shows no such grid (it is read before the first stone covers a line).
  static bool BoardLines(const plat::Surface& frame, bool vertical, std::vector<int>& lines) {
    const int along = vertical ? frame.Height() : frame.Width(), across = vertical ? frame.Width() : frame.Height();
    const auto at = [&](int a, int c) { return vertical ? *frame.View().At(c, a) : *frame.View().At(a, c); };
    std::vector<int> found;
    for (int c = 1; c + 1 < across; ++c) {
      bool line = false;
      for (int a = 0, run = 0, thin = 0; a < along && !line; ++a) {
        const uint16_t p = at(a, c);
        if (a == 0 || at(a - 1, c) != p) run = thin = 0;
        ++run;
        thin += p != at(a, c - 1) && p != at(a, c + 1);  // the crossing lines widen it at their points
        line = run > 300 && 2 * thin > run;
      }
      if (line) found.push_back(c);
    }
    for (size_t i = 0; i + 19 <= found.size(); ++i) {
      const int step = found[i + 1] - found[i];
      bool even = step > 10;
      for (size_t k = i + 1; k < i + 19 && even; ++k) even = found[k] - found[k - 1] == step;
      if (even) {
        lines.assign(found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(i) + 19);
        return true;
      }
    }
    return false;
  }
  // Rests the pointer where the frame shows nothing (a plain square near the screen's bottom-left corner), off
  // the board and the lobby's tables.
  void ParkOnPlainSpot() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 5, 595, x, y)) << "a plain spot";
    MoveTo(x, y);
  }
  // Reads the board's grid off the frame (the pointer moved off it first).
  void ReadBoard() {
    ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
    ASSERT_TRUE(RunUntil([&] { return BoardLines(Frame(), true, boardXs_) && BoardLines(Frame(), false, boardYs_); }, 100))
        << "the board's grid";
  }
  // The middle row of the nearest thin line drawn through x above y: a row of one colour from x to 12 pixels
  // left or right of it (the board's edge files have the line on one side only) whose rows 3 pixels further up
  // and down show another colour there (a chess piece's point lies on the crossing of such a line with the
  // file's line); false when none shows above.
  static bool LineAbove(const plat::Surface& frame, int x, int y, int& lineY) {
    const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
    const auto thin = [&](int r) {
      if (r < 3 || r + 3 >= frame.Height()) return false;
      for (const int side : {-1, 1}) {
        const int end = x + 12 * side;
        if (end < 0 || end >= frame.Width()) continue;
        const uint16_t c = at(x, r);
        bool run = true;
        for (int d = 1; d <= 12 && run; ++d) run = at(x + d * side, r) == c;
        if (run && at(end, r - 3) != c && at(end, r + 3) != c) return true;
      }
      return false;
    };
    for (int r = y; r >= 3; --r) {
      if (!thin(r)) continue;
      int top = r;
      while (top > 3 && thin(top - 1)) --top;
      lineY = (top + r) / 2;
      return true;
    }
    return false;
  }
  // Drags the own piece whose picture shows with its top-left at (left, top) one point forward: from its middle
  // to the next line drawn above it, on its file.
  void StepPieceForward(int left, int top) {
    const int sx = left + 21, sy = top + 23;
    int ty = 0;
    ASSERT_TRUE(LineAbove(Frame(), sx, top - 1, ty)) << "the line above the piece";
    HandDrag(sx, sy, sx, ty);
  }
  // A click on the board's point (x, y), where its lines cross.
  void ClickPoint(int x, int y) { Click(boardXs_[static_cast<size_t>(x)], boardYs_[static_cast<size_t>(y)]); }
  // Leaving a board game's end: the question's 取消 sends the game's no to another game, then 190 (table, 3)
  // and 22 (5, 0) in this order; the board goes and the town shows again with the HUD's buttons, not the lobby.
  void LeaveByNo(const std::string& no) {
    const size_t walks = Seen(6).size();
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("取消"));
    const std::vector<std::string> leave = {no, std::string("\x98\xBE\x01\x03", 4), std::string("\x98\x16\x05\x00", 4)};
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(leave.back()); }, 50)) << "out of the table";
    std::vector<std::string> sent;
    for (const std::string& m : Seen(0x98))
      if (std::find(leave.begin(), leave.end(), m.substr(0, 4)) != leave.end()) sent.push_back(m.substr(0, 4));
    EXPECT_EQ(sent, leave) << "no, then the leave of the table and of the table game, each once";
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "系统", box); }, 50)) << "the HUD's buttons";
    EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "认输", box)) << "the board is gone";
    Wait(50);
    EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "加入", box)) << "the lobby is not opened again";
    EXPECT_EQ(Seen(6).size(), walks) << "the click that left the table walked the man";
  }
  // A chess verdict in the large font, cyan, above the board.
  bool ChessVerdict(const char* text) const {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0x07FF, 200, 30, 800, 110, x, y, outlined)) return true;
    return false;
  }
  // Waits for a text of the game's end, in any colour.
  bool EndShown(std::string_view text) {
    int x = 0, y = 0;
    return RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), text, x, y); }, 250);
  }
  // Stones on (3, first) .. (3, first + count - 1) down the board, each sent as the game's move (sub-code) and
  // followed by the robot's answer.
  void PlaceDownColumn(char sub, int first, int count) {
    for (int k = 0; k < count; ++k) ASSERT_NO_FATAL_FAILURE(PlaceStone(sub, 3, first + k));
  }
  // A stone on (x, y), sent as the game's move (sub-code), and a moment for the robot's answer.
  void PlaceStone(char sub, int x, int y) {
    ClickPoint(x, y);
    ASSERT_TRUE(RunUntil([&] {
      return ServerSaw(std::string("\x98", 1) + sub + std::string("\x01\x01\x01", 3) + static_cast<char>(x) + static_cast<char>(y));
    }, 50)) << "the move on (" << x << ", " << y << ")";
    Wait(10);
  }
  // The own black stone shows on (x, y): its round body around the point, where the lines cross.
  bool BlackStoneOn(int x, int y) const {
    const int px = boardXs_[static_cast<size_t>(x)], py = boardYs_[static_cast<size_t>(y)];
    return FramePixel(px + 4, py + 4) == 0x0841 && FramePixel(px - 4, py + 4) == 0x0841 && FramePixel(px, py - 6) == 0x0841;
  }
  // The resign button asks "确定要认输？" first; its 确定 resigns.
  void ResignAndConfirm() {
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("认输"));
    ASSERT_TRUE(EndShown("确定要认输？")) << "the resign question";
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  }
  // From the town to the game's table, opened and started against the robot.
  void StartTable(std::string_view game, char type) {
    ASSERT_TRUE(EnterGame("board1"));
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(OpenGameLobby(game, type));
    ASSERT_NO_FATAL_FAILURE(OpenAndStartTable(type));
  }
  // A Go table started, its rules box answered and its board read.
  void StartGo() {
    ASSERT_NO_FATAL_FAILURE(StartTable("围棋", '\x01'));
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));  // the rules box
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(ReadBoard());
  }
  std::vector<int> boardXs_, boardYs_;
};

TEST_F(E2eBoardGamesTest, GoAgainstTheRobotFromTheLobby) {
  ASSERT_TRUE(EnterGame("board1"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("围棋", '\x01'));
  EXPECT_EQ(FramePixel(263 + 44 + 117 + 50, 53 + 50), 0x8A22) << "table 2's picture";
  ASSERT_NO_FATAL_FAILURE(OpenAndStartTable('\x01'));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(263 + 5, 5) == 0xC44A; }, 100)) << "the Go board at (263, 0)";
  // The rules box's OK, then the move on point (3, 3).
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ReadBoard());
  ClickPoint(3, 3);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x50\x01\x01\x01\x03\x03", 7)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(352, 112) == 0x0841; }, 50)) << "the own stone (the mouse cursor covers its middle)";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(610, 370) == 0xFFDF; }, 50)) << "the robot's stone on (15, 15)";
  EXPECT_EQ(FramePixel(718 + 5, 37 + 5), 0x420A) << "the robot's portrait (\"man02\", from his player record)";
  EXPECT_EQ(FramePixel(718 + 22, 37 + 30), sampledata::kSampleLobbySkin) << "his face in it";
}

TEST_F(E2eBoardGamesTest, ChessAgainstTheRobotFromTheLobby) {
  ASSERT_NO_FATAL_FAILURE(StartTable("象棋", '\x02'));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(270, 5) == 0x8A22; }, 100)) << "the chess board at (260, 0)";
  // The river's two words (楚河 left, 汉界 right) show in the lines' dark ink; the simplified river title laid
  // over the left one covers nothing of it.
  const auto riverInk = [&](int left, int right) {
    int n = 0;
    for (int y = 222; y < 264; ++y)
      for (int x = left; x < right; ++x) n += FramePixel(x, y) == 0x4100;
    return n;
  };
  EXPECT_GT(riverInk(292, 412), 150) << "楚河";
  EXPECT_GT(riverInk(520, 632), 150) << "汉界";
  // The own back row shows whole at the board's foot, clear of the HUD (its coordinate and date bar and the chat
  // pane's clock give way while the table runs): both chariots, horses, elephants and advisors and the king.
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
  Wait(2);
  for (const auto& [picture, count] : {std::pair{"chess004", 2u}, std::pair{"chess005", 2u}, std::pair{"chess003", 2u},
                                       std::pair{"chess002", 2u}, std::pair{"chess001", 1u}}) {
    const e2e::FaceSheet piece("pic\\VorGame4.mrg", picture);
    EXPECT_EQ(piece.Find(Frame(), {0, 0, 43, 47}, 0, 400, 800, 600).size(), count) << picture << " whole in the back row";
  }
  // The own (red) soldiers 兵 stand in a row in the bottom half; the host moves first: the soldier of the left
  // file one point forward (onto the next line drawn above it).
  const e2e::FaceSheet soldier("pic\\VorGame4.mrg", "chess007");
  const auto soldiers = soldier.Find(Frame(), {0, 0, 43, 47}, 0, 240, 800, 600);
  ASSERT_EQ(soldiers.size(), 5u) << "the own soldiers at the bottom";
  ASSERT_NO_FATAL_FAILURE(StepPieceForward(soldiers.front().first, soldiers.front().second));
  Ticks(2);
  // 98 3C: table 1, piece 12 (the soldier), from point 55 to 46, nothing taken.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x3C\x01\x0C\x37\x2E\x00", 7)); }, 50));
}

// Gobang won: five stones across the board's middle row, where the message box would stand. The five goes to the
// server, whose verdict brings "你赢了！" with the question of another game; the box stands clear of the winning
// row, which blinks and then stays on the board beside the robot's four stones (he placed none after the five).
// Its 确定 starts a second game on an empty board, resigned and lost: the own seconds stand under its question.
TEST_F(E2eBoardGamesTest, GobangFiveInARowWinsAgainstTheRobotAndTheQuestionLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartTable("五子棋", '\x04'));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(263 + 5, 5) == 0xB5AA; }, 100)) << "the Gobang board at (263, 0)";
  // Points (5, 9) .. (9, 9) across the middle, each after the robot's answer on the mirrored point.
  ASSERT_NO_FATAL_FAILURE(ReadBoard());
  for (int x = 5; x <= 9; ++x) ASSERT_NO_FATAL_FAILURE(PlaceStone('\x6E', x, 9));
  // The five: table 1, seat 1, black, the last point and the direction along the row.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x71\x01\x01\x01\x09\x09\x02", 8)); }, 50));
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
  ASSERT_TRUE(EndShown("你赢了！")) << "the win";
  int qx = 0, qy = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "你赢了！", qx, qy));
  EXPECT_GT(qy, boardYs_[9] + 10) << "the question stands below the winning row";
  // The winning stones blink for five seconds from the five, then stay; the question still stands.
  Wait(150);
  ASSERT_TRUE(EndShown("你赢了！")) << "the question stands";
  for (int x = 5; x <= 9; ++x) EXPECT_TRUE(BlackStoneOn(x, 9)) << "the winning stone on (" << x << ", 9)";
  for (int x = 10; x <= 13; ++x)
    EXPECT_EQ(FramePixel(boardXs_[static_cast<size_t>(x)] + 3, boardYs_[9] + 3), 0xFFDF) << "the robot's stone on (" << x << ", 9)";
  EXPECT_NE(FramePixel(boardXs_[14] + 3, boardYs_[9] + 3), 0xFFDF) << "no robot stone after the player's five";
  EXPECT_EQ(Seen(0x98).back().substr(0, 4), std::string("\x98\x71\x01\x01", 4)) << "nothing sent after the five";
  // The question's 确定: a second game at the same table, on an empty board, resigned and lost.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x70\x01\x01", 4)); }, 50)) << "another game";
  ASSERT_NO_FATAL_FAILURE(ReadBoard());
  for (int x = 5; x <= 9; ++x) EXPECT_FALSE(BlackStoneOn(x, 9)) << "the board is empty again on (" << x << ", 9)";
  ASSERT_NO_FATAL_FAILURE(PlaceStone('\x6E', 3, 12));
  ASSERT_NO_FATAL_FAILURE(ResignAndConfirm());
  ASSERT_TRUE(EndShown("你输了！")) << "the second game lost";
  EXPECT_TRUE(OwnClockStands()) << "the own seconds stand under the question";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x70\x01\x02", 4)));
}

// Gobang lost: the side panels show both players' points, and the pointer on a portrait names its player; the
// resign button asks "确定要认输？"; its 确定 tells the server, whose game over brings "你输了！" with the question of
// another game, and its 取消 leaves the table.
TEST_F(E2eBoardGamesTest, GobangResignedIsALoss) {
  ASSERT_NO_FATAL_FAILURE(StartTable("五子棋", '\x04'));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(263 + 5, 5) == 0xB5AA; }, 100)) << "the Gobang board";
  ASSERT_NO_FATAL_FAILURE(ReadBoard());
  ASSERT_NO_FATAL_FAILURE(PlaceDownColumn('\x6E', 3, 1));
  // The side panels: each player's points (1000) read whole on his status plate, the own below, the robot's
  // above, with no name written over them and no label peeking out behind a portrait.
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
  Wait(2);
  int px = 0, py = 0;
  EXPECT_TRUE(e2e::OutlinedTextIn(Frame(), "1000", 0xFFFF, 705, 375, 790, 390, px, py)) << "the own points";
  EXPECT_TRUE(e2e::OutlinedTextIn(Frame(), "1000", 0xFFFF, 705, 5, 790, 20, px, py)) << "the robot's points";
  EXPECT_FALSE(AnyPixel(705, 403, 13, 20, 0xFFFF) || AnyPixel(705, 43, 13, 20, 0xFFFF)) << "nothing behind the portraits";
  // The pointer resting on the robot's portrait names him.
  MoveTo(718 + 30, 37 + 30);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "RobotA", 0x0841, 30, 70, px, py); }, 50))
      << "the robot's name on his portrait";
  ASSERT_NO_FATAL_FAILURE(ResignAndConfirm());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x6F\x01\x01\x01\x00", 6)); }, 50)) << "the resignation";
  ASSERT_TRUE(EndShown("你输了！")) << "the loss";
  EXPECT_TRUE(OwnClockStands()) << "the own seconds stand under the question";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x70\x01\x02", 4)));
}

// The chips dialog's 娱乐币 answers with the notice "此功能尚未开放", which scrolls in on the notice strip from
// behind the lobby and is read whole left of it, and the dialog stays for the Qarvel chips.
TEST_F(E2eBoardGamesTest, EntertainmentChipsAreNotOpenYetAndTheDialogStays) {
  ASSERT_TRUE(EnterGame("board1"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("围棋", '\x01'));
  std::vector<e2e::NpcColourBox> tables = e2e::NpcFigureBoxesOf(Frame(), kSampleLobbyTableColours[0]);
  ASSERT_FALSE(tables.empty());
  Click((tables.front().left + tables.front().right) / 2, (tables.front().top + tables.front().bottom) / 2);
  ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("设定为公开台桌", 0, 0));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "请选择筹码为何？", tx, ty); }, 50));
  ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("娱乐币", tx - 100, ty + 16));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "此功能尚未开放", x, y); }, 600))
      << "the notice, whole on the notice strip left of the lobby";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "请选择筹码为何？", tx, ty)) << "the dialog stays";
}

// Go played to its end: after the player's third stone the robot resigns; the question says so, its 确定 starts a
// second game, which the player resigns, and that question's 取消 leaves the table.
TEST_F(E2eBoardGamesTest, GoEndsWithTheRobotsResignation) {
  ASSERT_NO_FATAL_FAILURE(StartGo());
  ASSERT_NO_FATAL_FAILURE(PlaceDownColumn('\x50', 3, 3));
  ASSERT_TRUE(EndShown("对方认输了")) << "the robot's resignation";
  // 确定: a second game at the same table, a stone placed and then resigned: lost.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x53\x01\x01", 4)); }, 50)) << "another game";
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ReadBoard());
  ASSERT_NO_FATAL_FAILURE(PlaceStone('\x50', 9, 9));
  ASSERT_NO_FATAL_FAILURE(ResignAndConfirm());
  ASSERT_TRUE(EndShown("你输了！")) << "the second game lost";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x53\x01\x02", 4)));
}

// Go lost: the resign button asks "确定要认输？"; its 确定 tells the server (82 with event 1), whose game over
// brings "你输了！" with the question of another game, and its 取消 leaves the table.
TEST_F(E2eBoardGamesTest, GoResignedIsALoss) {
  ASSERT_NO_FATAL_FAILURE(StartGo());
  ASSERT_NO_FATAL_FAILURE(PlaceDownColumn('\x50', 3, 1));
  ASSERT_NO_FATAL_FAILURE(ResignAndConfirm());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x52\x01\x01\x01\x00", 6)); }, 50)) << "the resignation";
  ASSERT_TRUE(EndShown("你输了！")) << "the loss";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x53\x01\x02", 4)));
}

// Chinese chess: both portraits show from the first game; after the player's third move the robot resigns; the
// next game is asked, its 确定 brings the pieces back for a second game, which the player resigns (his clock
// standing under the verdict), and that question's 取消 leaves the table.
TEST_F(E2eBoardGamesTest, ChessEndsWithTheRobotsResignation) {
  ASSERT_NO_FATAL_FAILURE(StartTable("象棋", '\x02'));
  const e2e::FaceSheet soldier("pic\\VorGame4.mrg", "chess007");
  ASSERT_TRUE(RunUntil([&] { return soldier.Find(Frame(), {0, 0, 43, 47}, 0, 240, 800, 600).size() == 5u; }, 100))
      << "the own soldiers";
  // The first game shows both players' portraits on the right: the robot's at the top, the own at the foot.
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
  Wait(2);
  EXPECT_TRUE(AnyPixel(700, 20, 100, 110, sampledata::kSampleLobbySkin)) << "the robot's portrait with its face";
  EXPECT_TRUE(AnyPixel(700, 360, 100, 110, sampledata::kSampleLobbySkin)) << "the own portrait with its face";
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // A soldier that has not moved yet: the leftmost of the lowest row; one point forward.
    auto soldiers = soldier.Find(Frame(), {0, 0, 43, 47}, 0, 240, 800, 600);
    ASSERT_FALSE(soldiers.empty());
    const auto pick = *std::min_element(soldiers.begin(), soldiers.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    const size_t moves = Seen(0x98).size();
    ASSERT_NO_FATAL_FAILURE(StepPieceForward(pick.first, pick.second));
    ASSERT_TRUE(RunUntil([&] {
      const auto seen = Seen(0x98);
      return seen.size() > moves && seen.back().substr(0, 2) == std::string("\x98\x3C", 2);
    }, 50)) << "the move";
    Wait(20);
  }
  ASSERT_TRUE(RunUntil([&] { return ChessVerdict("对方已认输 这盘棋你赢了喔!"); }, 100)) << "the win";
  ASSERT_TRUE(EndShown("是否愿意继续下一盘")) << "the next game's question";
  // 确定: the next game at the same table, the pieces back in their places; the player resigns it and loses,
  // his seconds standing under the verdict.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x41\x01\x01", 4)); }, 50)) << "the next game";
  ASSERT_TRUE(RunUntil([&] { return !ChessVerdict("对方已认输 这盘棋你赢了喔!"); }, 100)) << "the verdict goes";
  ASSERT_TRUE(RunUntil([&] { return soldier.Find(Frame(), {0, 0, 43, 47}, 0, 240, 800, 600).size() == 5u; }, 100))
      << "the own soldiers back in their row";
  EXPECT_TRUE(AnyPixel(700, 20, 100, 110, sampledata::kSampleLobbySkin)) << "the robot's portrait";
  ASSERT_NO_FATAL_FAILURE(ResignAndConfirm());
  ASSERT_TRUE(RunUntil([&] { return ChessVerdict("你已认输 被认定输了这盘棋"); }, 100)) << "the second game lost";
  EXPECT_TRUE(OwnClockStands()) << "the own seconds stand under the verdict";
  ASSERT_TRUE(EndShown("是否愿意继续下一盘")) << "the next game's question";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x41\x01\x02", 4)));
}

// Chinese chess lost: the player's 认输 asks "确定要认输？" first, as at the other board tables; its 确定 resigns,
// the server's game over names the player's resignation as his loss, the next game is asked, and its 取消 leaves
// the table.
TEST_F(E2eBoardGamesTest, ChessResignedIsALoss) {
  ASSERT_NO_FATAL_FAILURE(StartTable("象棋", '\x02'));
  const e2e::FaceSheet soldier("pic\\VorGame4.mrg", "chess007");
  ASSERT_TRUE(RunUntil([&] { return soldier.Find(Frame(), {0, 0, 43, 47}, 0, 240, 800, 600).size() == 5u; }, 100))
      << "the own soldiers";
  EXPECT_FALSE(ChessVerdict("你已认输 被认定输了这盘棋"));
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("认输"));
  ASSERT_TRUE(EndShown("确定要认输？")) << "the resign question";
  Wait(20);
  EXPECT_FALSE(ServerSaw(std::string("\x98\x3F\x01\x01", 4))) << "nothing is sent before the answer";
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x3F\x01\x01", 4)); }, 50)) << "the resignation";
  ASSERT_TRUE(RunUntil([&] { return ChessVerdict("你已认输 被认定输了这盘棋"); }, 100)) << "the loss";
  EXPECT_FALSE(ChessVerdict("对方已认输 这盘棋你赢了喔!")) << "no win";
  ASSERT_TRUE(EndShown("是否愿意继续下一盘")) << "the next game's question";
  ASSERT_NO_FATAL_FAILURE(LeaveByNo(std::string("\x98\x41\x01\x02", 4)));
}

// The lobby's screen (with the probe's font, whose glyphs show): the table pictures, the robots' figures, the title and
// page, the buttons, and the hover frame with the table's card naming the robots.
class E2eLobbyScreenTest : public E2eBoardGamesTest {
 protected:
  void TearDown() override {
    ChineseType = savedChineseType_;
    E2eBoardGamesTest::TearDown();
  }
  // A seated figure with its top-left at (x, y): the face above the robe of its kind.
  bool FigureAt(int x, int y, int kind) const {
    return FramePixel(x + 13, y + 21) == sampledata::SampleLobbyRobe(kind) && FramePixel(x + 13, y + 8) == sampledata::kSampleLobbySkin;
  }
  int32_t savedChineseType_ = ChineseType;
};

TEST_F(E2eLobbyScreenTest, TheLobbyDrawsItsTablesFiguresCardAndButtonsInPlace) {
  ASSERT_TRUE(EnterGame("board1"));
  Wait(20);
  ChineseType = 1;  // the traditional-character edition: the start button's own pictures
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("围棋", '\x01'));
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());  // away from the tables
  Wait(3);
  const int L = 263;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(FramePixel(L + 64 + 117 * i, 153), 0x8A22) << "top table picture " << i;
    EXPECT_EQ(FramePixel(L + 64 + 117 * i, 289), 0x8A22) << "bottom table picture " << i;
  }
  EXPECT_TRUE(FigureAt(L + 50 + 117, 79, 18)) << "table 2 seat 1: the robot's figure kind 2 (amuse18)";
  EXPECT_TRUE(FigureAt(L + 111 + 117, 98, 13)) << "table 2 seat 2: figure kind 129 (amuse13)";
  EXPECT_EQ(FramePixel(L + 50 + 13, 79 + 13), 0x8A22) << "table 1 is free";
  EXPECT_TRUE(AnyPixel(L + 240, 20, 40, 24, 0x0841)) << "the title";
  EXPECT_TRUE(AnyPixel(L + 492, 164, 24, 16, 0x0841)) << "the page 1/2";
  EXPECT_EQ(FramePixel(L + 54 + 24, 428 + 10), 0x3A0A) << "join";
  EXPECT_EQ(FramePixel(L + 122 + 24, 428 + 10), 0x3A0A) << "leave";
  EXPECT_EQ(FramePixel(L + 190 + 24, 428 + 10), 0xF81F) << "start in the traditional edition (amuse07)";
  EXPECT_FALSE(AnyPixel(L, 30, 150, 180, 0x2124)) << "no card without the mouse over a table";

  // Over table 2: the second table picture of the top row, left to right (the robots' figures sit on it).
  std::vector<e2e::NpcColourBox> tables;
  for (const uint16_t colour : kSampleLobbyTableColours)
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour)) tables.push_back(b);
  ASSERT_FALSE(tables.empty()) << "the table pictures";
  const int topRow = std::min_element(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.top < b.top; })->top;
  std::erase_if(tables, [&](const e2e::NpcColourBox& b) { return b.top > topRow + 60; });
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
  ASSERT_GE(tables.size(), 2u) << "the top row's tables";
  int tableX = 0, tableY = 0;
  e2e::NpcFigureMiddle(tables[1], tableX, tableY);
  MoveTo(tableX, tableY);
  Wait(3);
  EXPECT_EQ(FramePixel(L + 42 + 117 + 1, 51), 0xFFE0) << "the hover frame around table 2";
  EXPECT_TRUE(FigureAt(L + 50 + 117, 79, 18) && FigureAt(L + 111 + 117, 98, 13)) << "the robots in view inside the frame";
  const int cardX = L + 117 - 159, cardY = 30;
  EXPECT_TRUE(AnyPixel(L, cardY, 150, 180, 0x2124)) << "the table card";
  EXPECT_TRUE(AnyPixel(cardX + 10, cardY + 10, 90, 16, 0xFFE0)) << "桌号:2";
  EXPECT_TRUE(AnyPixel(cardX + 10 + 40, cardY + 30, 48, 16, 0xFFFF)) << "the host's name after 桌长:";
  EXPECT_TRUE(AnyPixel(cardX + 10 + 48, cardY + 50, 48, 16, 0xFFFF)) << "the second robot's name after 玩家：";
  EXPECT_FALSE(AnyPixel(cardX + 10 + 48, cardY + 70, 48, 16, 0xFFFF)) << "no third player at a Go table";
}

// The table the player opened is marked with a red frame, and he sits at it (his figure at its first seat) with
// the robot who sat down beside him.
TEST_F(E2eLobbyScreenTest, TheOwnTableShowsItsSeatedFiguresInsideItsMark) {
  ASSERT_TRUE(EnterGame("board1"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("围棋", '\x01'));
  ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
  Type("0");
  Key(plat::Key::Return);
  Type("10");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] {
    return !Seen(0x98).empty() && Seen(0x98).back().substr(0, 4) == std::string("\x98\x19\x01\x01", 4);
  }, 50)) << "the table opened";
  Wait(20);  // the robot sits down
  ASSERT_NO_FATAL_FAILURE(ParkOnPlainSpot());
  Wait(3);
  const int L = 263;
  EXPECT_EQ(FramePixel(L + 42 + 1, 51), 0xF800) << "the red mark around table 1";
  EXPECT_EQ(FramePixel(L + 64, 153), 0x8A22) << "the table inside the mark";
  EXPECT_EQ(FramePixel(L + 50 + 13, 79 + 8), sampledata::kSampleLobbySkin) << "the player's figure at the first seat";
  EXPECT_TRUE(FigureAt(L + 111, 98, 18)) << "the robot's figure at the second seat";
}

}  // namespace
