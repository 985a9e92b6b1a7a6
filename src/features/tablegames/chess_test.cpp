// The Chinese chess table: the move rules on small positions, the own move and check as the server gets
// them (the second set's points turned), the server's events and the clocks, and the game's start through
// the scene mode and kind 184.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/chess_dice.h"
#include "features/tablegames/chess_man.h"
#include "features/tablegames/table_game_fixture.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/test_session.h"
#include "ui/qe_windowregistry.h"

namespace {

constexpr int32_t kChessOwnId = 1000, kChessOtherId = 2000;

class ChessTest : public TableGameTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SeatAtTable({kChessOwnId, kChessOtherId}, 10);
  }
  // A board without pieces: everything captured, every point empty.
  static void Clear(Tmef_ChessMan& g) {
    for (int p = 1; p <= 90; ++p) g.Points[static_cast<size_t>(p)].Side = g.Points[static_cast<size_t>(p)].King = 0;
    for (int id = 1; id <= 32; ++id) {
      g.Pieces[static_cast<size_t>(id)].Captured = 1;
      g.Pieces[static_cast<size_t>(id)].Point = 0;
    }
  }
  static void Put(Tmef_ChessMan& g, int id, int point) {
    ChessPiece& piece = g.Pieces[static_cast<size_t>(id)];
    piece.Captured = 0;
    piece.Point = static_cast<uint8_t>(point);
    const ChessPoint& at = g.Points[static_cast<size_t>(point)];
    piece.X = piece.Left = at.X;
    piece.Y = piece.Top = at.Y;
    piece.Right = at.X + 43;
    piece.Bottom = at.Y + 47;
    g.Points[static_cast<size_t>(point)].Side = id <= 16 ? 1 : 2;
    g.Points[static_cast<size_t>(point)].King = (id == 1 || id == 17) ? 1 : 0;
  }
  std::vector<std::string> ChessSent() const { return Sent(0x98); }
  testkit::TTestSession session;
};

struct TRuleCase {
  const char* what;
  std::vector<std::pair<int, int>> pieces;  // id, point (own set first)
  int id, from, to;
  bool legal;
};

TEST_F(ChessTest, MoveRulesOnSmallPositions) {
  const std::vector<TRuleCase> cases = {
      {"horse with its leg free", {{1, 86}, {17, 4}, {8, 83}}, 8, 83, 64, true},
      {"horse with its leg taken", {{1, 86}, {17, 4}, {8, 83}, {12, 74}}, 8, 83, 64, false},
      {"horse on the edge column jumps inwards", {{1, 86}, {17, 4}, {8, 82}}, 8, 82, 65, true},
      {"cannon over one screen takes", {{1, 86}, {17, 4}, {10, 65}, {12, 47}, {20, 20}}, 10, 65, 20, true},
      {"cannon without a screen cannot take", {{1, 86}, {17, 4}, {10, 65}, {20, 20}}, 10, 65, 20, false},
      {"cannon onto an empty point over a screen", {{1, 86}, {17, 4}, {10, 65}, {12, 47}}, 10, 65, 29, false},
      {"cannon over two screens", {{1, 86}, {17, 4}, {10, 65}, {12, 47}, {13, 38}, {20, 20}}, 10, 65, 20, false},
      {"soldier before the river only forward", {{1, 86}, {17, 4}, {12, 55}}, 12, 55, 54, false},
      {"soldier before the river forward", {{1, 86}, {17, 4}, {12, 55}}, 12, 55, 46, true},
      {"soldier after the river sideways", {{1, 86}, {17, 4}, {12, 45}}, 12, 45, 44, true},
      {"soldier on the right edge not onto the next row", {{1, 86}, {17, 4}, {12, 45}}, 12, 45, 46, false},
      {"soldier on the left edge not onto the row above", {{1, 86}, {17, 4}, {12, 37}}, 12, 37, 36, false},
      {"soldier never backward", {{1, 86}, {17, 4}, {12, 37}}, 12, 37, 46, false},
      {"elephant with its eye free", {{1, 86}, {17, 4}, {4, 84}}, 4, 84, 64, true},
      {"elephant with its eye taken", {{1, 86}, {17, 4}, {4, 84}, {12, 74}}, 4, 84, 64, false},
      {"elephant never crosses the river", {{1, 86}, {17, 4}, {4, 48}}, 4, 48, 28, false},
      {"advisor to the centre", {{1, 86}, {17, 4}, {2, 85}}, 2, 85, 77, true},
      {"advisor along the edge", {{1, 86}, {17, 4}, {2, 85}}, 2, 85, 86, false},
      {"king into the open column of the other king", {{1, 85}, {17, 5}}, 1, 85, 86, false},
      {"king into a column screened by a piece", {{1, 85}, {17, 5}, {20, 32}}, 1, 85, 86, true},
      {"king out of the palace", {{1, 84 + 0 * 0 + 3}, {17, 4}}, 1, 87, 88, false},
      {"piece alone between the kings stays", {{1, 86}, {17, 5}, {6, 50}}, 6, 50, 49, false},
      {"piece between the kings along the column", {{1, 86}, {17, 5}, {6, 50}}, 6, 50, 41, true},
      {"chariot blocked", {{1, 86}, {17, 4}, {6, 90}, {12, 72}}, 6, 90, 54, false},
      {"chariot takes the king without the facing test", {{1, 86}, {17, 5}, {6, 14}}, 6, 14, 5, true},
      {"no own piece taken", {{1, 86}, {17, 4}, {6, 90}, {7, 81}}, 6, 90, 81, false},
  };
  for (const TRuleCase& c : cases) {
    Tmef_ChessMan g(false);
    Clear(g);
    for (auto [id, point] : c.pieces) Put(g, id, point);
    const auto before = g.Points;
    EXPECT_EQ(g.MovePiece(c.id, c.from, c.to, false), c.legal) << c.what;
    if (c.legal) {
      EXPECT_EQ(g.Points[static_cast<size_t>(c.to)].Side, 1) << c.what;
      EXPECT_EQ(g.Points[static_cast<size_t>(c.from)].Side, 0) << c.what;
    } else {
      for (int p = 1; p <= 90; ++p) EXPECT_EQ(g.Points[static_cast<size_t>(p)].Side, before[static_cast<size_t>(p)].Side) << c.what << " point " << p;
    }
  }
}

TEST_F(ChessTest, StartPlacementOfBothSetsMirrorEachOther) {
  Tmef_ChessMan first(false);
  qe_SceneHosting.TableSeats = {kChessOtherId, kChessOwnId};
  Tmef_ChessMan second(false);
  EXPECT_TRUE(first.OwnFirst);
  EXPECT_FALSE(second.OwnFirst);
  for (int id = 1; id <= 32; ++id)
    EXPECT_EQ(second.Pieces[static_cast<size_t>(id)].Point, 91 - first.Pieces[static_cast<size_t>(id)].Point) << id;
  EXPECT_EQ(first.Points[86].King, 1);
  EXPECT_EQ(first.Points[5].King, 1);
}

TEST_F(ChessTest, TheSecondSetsMoveAndCheckGoOutInTheFirstSetsPoints) {
  qe_SceneHosting.TableSeats = {kChessOtherId, kChessOwnId};
  Tmef_ChessMan g(false);
  g.OwnTurn = true;
  // Piece 32 (a soldier on 55) is dragged to 46: 98 3C, table, piece, 91 - 55, 91 - 46, nothing taken.
  g.MouseDown(0, 0, 269 + 20, 290 + 20);
  ASSERT_EQ(g.Selected, 32);
  g.MouseUp(0, 0, 290, 265);
  ASSERT_FALSE(ChessSent().empty());
  EXPECT_EQ(ChessSent().front(), std::string("\x98\x3C\x07\x20\x24\x2D\x00", 7));
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(g.Pieces[32].Point, 46);
  EXPECT_EQ(g.Pieces[32].Marked, 1);
  // A drop on an illegal point leaves the piece where it stood, marked.
  g.OwnTurn = true;
  g.MouseDown(0, 0, 269 + 20, 244 + 20);
  g.MouseUp(0, 0, 269 + 20, 6 + 20);
  EXPECT_EQ(g.Pieces[32].Point, 46);
  EXPECT_EQ(g.Pieces[32].Marked, 1);
  EXPECT_TRUE(g.OwnTurn);
}

TEST_F(ChessTest, AMoveThatChecksSendsTheCheck) {
  Tmef_ChessMan g(false);
  Clear(g);
  Put(g, 1, 86);
  Put(g, 17, 4);
  Put(g, 6, 89);
  g.OwnTurn = true;
  const ChessPoint& from = g.Points[89];
  const ChessPoint& to = g.Points[8];
  g.MouseDown(0, 0, from.X + 20, from.Y + 20);
  g.MouseUp(0, 0, to.Left + 5, to.Top + 5);
  const auto sent = ChessSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x98\x3C\x07\x06\x59\x08\x00", 7));
  EXPECT_EQ(sent[1], std::string("\x98\x42\x07\x06\x08\x04", 6));
}

TEST_F(ChessTest, ServerEventsChangeTheTable) {
  qe_SceneHosting.TableSeats = {kChessOtherId, kChessOwnId};
  Tmef_ChessMan g(false);
  // 70 on the second set's client: point 1 is the own point 90, point 10 the own 81.
  Clear(g);
  Put(g, 6, 90);
  Put(g, 23, 81);
  g.ApplyEvent(70, std::string("\x06\x01\x0A\x17", 4));
  EXPECT_EQ(g.Pieces[6].Point, 81);
  EXPECT_EQ(g.Pieces[23].Captured, 1);
  EXPECT_EQ(g.Pieces[23].X, -100);
  EXPECT_EQ(g.LastMoved, 6);
  EXPECT_TRUE(g.OwnTurn);
  // Pieces outside 1..32 and points outside 1..90 are ignored.
  const auto before = g.Points;
  g.ApplyEvent(70, std::string("\x21\x01\x0A", 3));
  g.ApplyEvent(70, std::string("\x06\x00\x0A", 3));
  g.ApplyEvent(70, std::string("\x06\x01\x5B", 3));
  for (int p = 1; p <= 90; ++p) EXPECT_EQ(g.Points[static_cast<size_t>(p)].Side, before[static_cast<size_t>(p)].Side);
  // Game over: reasons 1..4 of the own id set flags 0..3, of the other 4..7; others none.
  struct {
    int32_t id;
    uint8_t reason;
    int flag;
  } overs[] = {{kChessOwnId, 3, 2}, {kChessOtherId, 4, 7}, {kChessOwnId, 5, -1}, {kChessOtherId, 0, -1}};
  for (const auto& o : overs) {
    std::string body(4, '\0');
    for (int i = 0; i < 4; ++i) body[static_cast<size_t>(i)] = static_cast<char>((o.id >> (8 * i)) & 0xFF);
    body += static_cast<char>(o.reason);
    g.ApplyEvent(74, body);
    EXPECT_TRUE(g.GameOver);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.Results[static_cast<size_t>(i)], i == o.flag) << int(o.reason) << " " << i;
  }
  // After the game is over the buttons do nothing.
  g.MouseDown(0, 0, 720, 200);
  EXPECT_TRUE(ChessSent().empty());
  // 76 on the client of the table's second seat: the first chips value is the opponent's.
  std::string start("\xD0\x07\x00\x00", 4);
  start += std::string("\x64\x00\x00\x00", 4) + std::string("\xC8\x00\x00\x00", 4);
  g.ApplyEvent(76, start);
  EXPECT_FALSE(g.GameOver);
  EXPECT_FALSE(g.OwnFirst);
  EXPECT_EQ(g.OpponentChips, 100);
  EXPECT_EQ(g.OwnChips, 200);
}

// Each event cut inside a field ends at the first missing one and changes nothing on the table.
TEST_F(ChessTest, ShortEventsChangeNothing) {
  struct {
    uint8_t sub;
    std::string body;
  } const chessShorts[] = {
      {70, std::string("\x06\x01", 2)},
      {73, std::string()},
      {74, std::string("\xE8\x03\x00\x00", 4)},
      {75, std::string("\x1E\x00\x03\x4B\x00", 5)},
      {76, std::string("\xD0\x07\x00\x00\x64\x00\x00\x00\xC8\x00\x00", 11)},
  };
  for (const auto& c : chessShorts) {
    Tmef_ChessMan g(false);
    g.OwnTurn = false;
    const auto points = g.Points;
    const int32_t ownChips = g.OwnChips;
    const uint8_t moves = g.OwnMoves;
    EXPECT_TRUE(testkit::ShortBody([&] { g.ApplyEvent(c.sub, c.body); })) << int(c.sub);
    EXPECT_FALSE(g.OwnTurn) << int(c.sub);
    EXPECT_FALSE(g.GameOver) << int(c.sub);
    EXPECT_FALSE(g.DrawAnswers[1] || g.DrawAnswers[2]) << int(c.sub);
    EXPECT_EQ(g.OwnChips, ownChips) << int(c.sub);
    EXPECT_EQ(g.OwnMoves, moves) << int(c.sub);
    for (int p = 1; p <= 90; ++p) EXPECT_EQ(g.Points[static_cast<size_t>(p)].Side, points[static_cast<size_t>(p)].Side);
  }
  // A player-gone notice cut before its reason leaves nobody's table.
  Tmef_ChessMan g(false);
  EXPECT_TRUE(testkit::ShortBody([&] { g.PlayerGone(std::string("\x02\xD0\x07\x00\x00", 5)); }));
  EXPECT_TRUE(ChessSent().empty());
}

TEST_F(ChessTest, ClocksAndTheOwnTimeOut) {
  Tmef_ChessMan g(false);
  EXPECT_EQ(Tmef_ChessMan::ClockText(75000, 10), "8分45秒");
  EXPECT_EQ(Tmef_ChessMan::ClockText(700000, 10), "0分0秒");
  // 75: the first set (own) used 30 s, the second 75 s; on the own turn the waiting clock is the other's.
  g.OwnTurn = true;
  g.ApplyEvent(75, std::string("\x1E\x00\x03\x4B\x00\x04", 6));
  EXPECT_EQ(g.WaitingClock, "8分45秒");
  EXPECT_EQ(g.OwnMoves, 3);
  EXPECT_EQ(g.OpponentMoves, 4);
  EXPECT_EQ(g.RunningClockText(g.OwnStart, true), "9分30秒");
  // The own time runs out: 63 (table, 2) goes once and the turn ends.
  CurrentTimeMs += 600000;
  EXPECT_EQ(g.RunningClockText(g.OwnStart, true), "0分0秒");
  g.RunningClockText(g.OwnStart, true);
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(ChessSent(), std::vector<std::string>{std::string("\x98\x3F\x07\x02", 4)});
}

// The game is over on the own turn (the player resigned): the own clock stands where the end found it while
// the verdict and the next game's question stand, and no time-out follows.
TEST_F(ChessTest, TheClockOnTheMoveStandsOnceTheGameIsOver) {
  Tmef_ChessMan g(false);
  ASSERT_TRUE(g.OwnTurn);
  CurrentTimeMs += 30000;
  EXPECT_EQ(g.RunningClockText(g.OwnStart, true), "9分30秒");
  g.ApplyEvent(74, std::string("\xE8\x03\x00\x00\x03", 5));  // the own resignation
  CurrentTimeMs += 700000;  // past the whole clock
  EXPECT_EQ(g.RunningClockText(g.OwnStart, true), "9分30秒");
  EXPECT_TRUE(g.OwnTurn);
  EXPECT_TRUE(ChessSent().empty()) << "no time-out for a game that is over";
}

TEST_F(ChessTest, TheDialogButtonsAnswerAndNoLeavesTheTable) {
  RegisterMiniGamesFeature();
  RegisterChessAndDice();
  InstallMiniGames();
  scene.SceneKind = 1;
  scene.EnterMiniGame(37);
  ASSERT_NE(qe_ChessMan, nullptr);
  ASSERT_EQ(scene.SceneKind, Tqe_SceneCtrl::kMiniGame);
  // Through kind 184: the draw request, then "yes" answers 62 (table, 1).
  ASSERT_TRUE(DispatchMessage(session, 184, std::string("\x48", 1)));
  EXPECT_TRUE(qe_ChessMan->DrawRequest);
  MiniGameMouseDown(0, 0, 490, 310);
  EXPECT_EQ(ChessSent().back(), std::string("\x98\x3E\x07\x01", 4));
  // The next-game question answered "no": 65 (table, 2), 190 (table, 3), 22 (5, 0) and the game is left.
  DispatchMessage(session, 184, std::string("\x4D", 1));
  MiniGameMouseDown(0, 0, 570, 310);
  const auto sent = ChessSent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[sent.size() - 3], std::string("\x98\x41\x07\x02", 4));
  EXPECT_EQ(sent[sent.size() - 2], std::string("\x98\xBE\x07\x03", 4));
  EXPECT_EQ(sent[sent.size() - 1], std::string("\x98\x16\x05\x00", 4));
  EXPECT_EQ(qe_ChessMan, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);
  // Events for a game that does not exist are dropped.
  EXPECT_TRUE(DispatchMessage(session, 184, std::string("\x46\x06\x01\x0A", 4)));
}

}  // namespace
