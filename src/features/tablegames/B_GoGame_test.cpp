// Go and Gobang as the server's reports and the player's clicks drive them.
#include "features/tablegames/B_GoGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/qe_minigames.h"
#include "features/tablegames/B_GoBang.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_players.h"
#include "features/tablegames/qe_boardgames.h"
#include "platform/clock.h"
#include "testsupport/notice_capture.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"

namespace {

std::string GoBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b & 0xFF);
  return s;
}

// The message box's text with its wrapped lines joined.
std::string BoxText(const TB_SGameMsgForm& box) {
  std::string text;
  for (const TSGameMsgLine& l : box.Lines) text += l.Text;
  return text;
}

class BoardGameTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SetNoticeSink(&notices);  // in front of the world's sink
    InstallBoardGames(true);
    qe_SceneHosting.TableSeats = {1000, 1001};
    qe_SceneHosting.TableNumber = 9;
  }
  void TearDown() override {
    InstallBoardGames(false);
    NpcWorldTest::TearDown();
  }
  // A short body ends its handler with the range error, which the dispatcher writes as a warning line.
  void Server(int subCode, const std::string& rest) {
    if (testkit::ShortBody([&] { HandleBoardGameMessage(std::string(1, static_cast<char>(subCode)) + rest); })) ++shortBodies;
  }
  int shortBodies = 0;
  std::vector<std::string> Sent98() const { return Sent(0x98); }
  testkit::NoticeCapture notices;
};

TEST_F(BoardGameTest, GoStartMoveKoAndClocks) {
  qe_SceneHosting.MoveSeconds = 10;
  TB_GoGame go;
  Server(100, GoBytes({1, 0xE8, 3, 0, 0, 0xD0, 7, 0, 0}));
  EXPECT_EQ(go.OwnSeat, 0);
  EXPECT_EQ(go.OwnColour, 1);
  EXPECT_EQ(go.Clocks[0].Text, "10:00");
  EXPECT_EQ(go.Points[0].Text, "1000");
  EXPECT_EQ(go.Points[1].Text, "2000");
  go.Box->Shown = 0;  // the rules box answered
  // The right and bottom edges of a point belong to the next point.
  int x = 0, y = 0;
  ASSERT_TRUE(go.PointAt(306, 66, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  Server(106, GoBytes({4, 4}));
  go.MouseDown(0, 0, 285 + 21 * 4 + 3, 45 + 21 * 4 + 3);
  EXPECT_EQ(notices.Notices.back().Text, "此点为打劫点，下一手才能下");
  EXPECT_TRUE(Sent98().empty());
  go.MouseDown(0, 0, 355, 115);
  EXPECT_EQ(Sent98(), std::vector<std::string>{GoBytes({0x98, 0x50, 9, 1, 1, 3, 3})});
  EXPECT_EQ(go.Board[3][3].Value, 1);
  go.MouseDown(0, 0, 355 + 21, 115);  // not the own turn any more
  EXPECT_EQ(Sent98().size(), 1u);
  Server(101, GoBytes({1, 1, 3, 3, 75, 0}));
  EXPECT_EQ(go.Clocks[0].Text, "8:45");
  EXPECT_EQ(go.Counters[0].Text, "24手");
  EXPECT_EQ(go.Turn[1], 1);
  // The other clock runs out: it stays at 0 and nothing is sent.
  CurrentTimeMs += 11 * 60000;
  go.UpdateClocks();
  EXPECT_EQ(go.Clocks[1].Text, "0:00");
  EXPECT_EQ(Sent98().size(), 1u);
  // The own clock runs out: event 4 once.
  Server(101, GoBytes({2, 2, 4, 5, 0, 0}));
  CurrentTimeMs += 9 * 60000;
  go.UpdateClocks();
  go.UpdateClocks();
  EXPECT_EQ(Sent98().back(), GoBytes({0x98, 0x52, 9, 1, 4, 0}));
  EXPECT_EQ(Sent98().size(), 2u);
  EXPECT_EQ(go.Running, 0);
}

TEST_F(BoardGameTest, GoReportsOutsideTheBoardOrFromSeatZeroAreDropped) {
  qe_SceneHosting.MoveSeconds = 5;
  TB_GoGame go;
  Server(100, GoBytes({2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(go.OwnColour, 2);
  EXPECT_EQ(go.Turn[1], 1);
  Server(101, GoBytes({0, 1, 3, 3, 0, 0}));
  Server(101, GoBytes({1, 1, 19, 3, 0, 0}));
  Server(101, GoBytes({1, 1, 3}));
  Server(102, GoBytes({3, 3, 4}));
  Server(104, GoBytes({0, 1}));
  Server(106, GoBytes({4}));  // a ko point without its y
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 19; ++j) EXPECT_EQ(go.Board[i][j].Value, 0);
  EXPECT_EQ(go.Running, 1);
  EXPECT_EQ(go.KoFlag, 0);
  EXPECT_EQ(shortBodies, 3) << "the cut move, the odd capture list and the cut ko point";
  // Captures: a stone of the own colour counts for the other seat.
  go.Board[1][1].Value = 2;
  go.Board[2][2].Value = 1;
  Server(102, GoBytes({1, 1, 2, 2}));
  EXPECT_EQ(go.Captures[1].Text, "食子:1");
  EXPECT_EQ(go.Captures[0].Text, "食子:1");
  EXPECT_EQ(go.Board[1][1].Value, 0);
  // The 25th move of a seat shows 25 again.
  for (int i = 0; i < 25; ++i) go.PlaceStone(0, i % 19, 1, i / 19);
  EXPECT_EQ(go.Counters[0].Text, "25手");
  Server(103, GoBytes({2}));
  EXPECT_EQ(BoxText(*go.Box), "对方放弃这一手");
  EXPECT_EQ(go.Turn[0], 1);
}

TEST_F(BoardGameTest, GoDeclinedReplayLeavesTheTable) {
  qe_SceneHosting.MoveSeconds = 5;
  scene.EnterMiniGame(36);
  TB_GoGame go;
  go.OnBoxAnswer(false, 5);
  EXPECT_EQ(Sent98(), (std::vector<std::string>{GoBytes({0x98, 0x53, 9, 2}), GoBytes({0x98, 0xBE, 9, 3}),
                                                 GoBytes({0x98, 0x16, 5, 0})}));
  EXPECT_NE(scene.SceneKind, Tqe_SceneState::kMiniGame);
}

TEST_F(BoardGameTest, GoFourthDrawOfferIsRefused) {
  TB_GoGame go;
  for (int i = 0; i < 3; ++i) {
    go.DrawClick();
    go.OnBoxAnswer(true, 2);
  }
  EXPECT_EQ(Sent98().size(), 3u);
  go.DrawClick();
  EXPECT_EQ(go.Box->Mode, 0);
  EXPECT_EQ(BoxText(*go.Box), "求和的次数已超过三次，无法再使用");
}

TEST_F(BoardGameTest, GobangFiveInEachDirection) {
  struct Case {
    int dx, dy, direction;
  };
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, 2}, Case{1, -1, 1}, Case{1, 1, 3}}) {
    qe_SceneHosting.MoveSeconds = 30;
    sendHooks.sent.clear();
    TB_GoBang bang;
    Server(110, GoBytes({1, 0, 0, 0, 0, 0, 0, 0, 0}));
    const int x0 = 5, y0 = 9;
    for (int i = 0; i < 4; ++i) bang.Board[x0 + c.dx * i][y0 + c.dy * i].Value = 1;
    const int lx = x0 + 4 * c.dx, ly = y0 + 4 * c.dy;
    bang.MouseDown(0, 0, 285 + 21 * lx + 2, 45 + 21 * ly + 2);
    const std::vector<std::string> sent = Sent98();
    ASSERT_EQ(sent.size(), 2u) << c.direction;
    EXPECT_EQ(sent[0], GoBytes({0x98, 0x6E, 9, 1, 1, lx, ly}));
    EXPECT_EQ(sent[1], GoBytes({0x98, 0x71, 9, 1, 1, lx, ly, c.direction}));
    EXPECT_EQ(bang.BlinkTimers.size(), 5u);
  }
}

TEST_F(BoardGameTest, GobangClocksBlinkingAndOwnTimeOut) {
  qe_SceneHosting.MoveSeconds = 60;
  TB_GoBang bang;
  Server(110, GoBytes({2, 0, 0, 0, 0, 0, 0, 0, 0}));
  bang.Frame();
  EXPECT_EQ(bang.Clocks[1].Text, "剩余60秒");
  qe_SceneHosting.MoveSeconds = 30;
  Server(110, GoBytes({2, 0, 0, 0, 0, 0, 0, 0, 0}));
  Server(111, GoBytes({2, 1, 0, 0, 12, 0}));
  bang.Frame();
  EXPECT_EQ(bang.Clocks[1].Text, "剩余18秒");
  EXPECT_EQ(bang.Counters[1].Text, "材1手");
  Server(111, GoBytes({2, 1, 0, 0, 12, 0}));  // an occupied point changes no counter
  EXPECT_EQ(bang.Counters[1].Text, "材1手");
  // The own move timer runs out: event 3 and the question.
  CurrentTimeMs += 31000;
  bang.Frame();
  EXPECT_EQ(Sent98().back(), GoBytes({0x98, 0x6F, 9, 1, 3, 0}));
  EXPECT_EQ(BoxText(*bang.Box), "时间到！是否再玩一局？");
  EXPECT_EQ(bang.Clocks[0].Text, "剩余0秒");
  // A winning stone shows in the first half of each second for five seconds, then stays.
  bang.Board[2][2].Value = 1;
  bang.StartBlink(2, 2);
  CurrentTimeMs += 600;
  bang.Frame();
  EXPECT_EQ(bang.Board[2][2].Visible, 0);
  CurrentTimeMs += 5000;
  bang.Frame();
  EXPECT_EQ(bang.Board[2][2].Visible, 1);
  EXPECT_EQ(bang.BlinkTimers.front(), nullptr);
}

// The game-over message (114) ends the game with the own seconds running: they stand under the question,
// and no time-out of a game already over goes out.
TEST_F(BoardGameTest, GobangClocksStandUnderTheGameOverQuestion) {
  qe_SceneHosting.MoveSeconds = 30;
  TB_GoBang bang;
  Server(110, GoBytes({1, 0, 0, 0, 0, 0, 0, 0, 0}));  // the own seat moves first
  CurrentTimeMs += 5000;
  bang.Frame();
  const std::string standing = bang.Clocks[0].Text;
  EXPECT_EQ(standing, "剩余25秒");
  Server(114, "");
  const size_t sent = Sent98().size();
  CurrentTimeMs += 40000;
  bang.Frame();
  EXPECT_EQ(bang.Clocks[0].Text, standing) << "the own seconds stand";
  EXPECT_EQ(Sent98().size(), sent) << "no time-out after the game's end";
}

// The question after a five stands in the window's middle unless it would hide the five: then straight below
// the row (or above it, near the board's foot); the next round's box is back in the middle.
TEST_F(BoardGameTest, GobangQuestionKeepsClearOfTheWinningRow) {
  struct Case {
    int x0, y0, dx, dy, boxY;
  };
  // Board rows y lie at 45 + 21y .. 66 + 21y; the box is 144 high, centred at y 228.
  for (const Case c : {Case{3, 3, 0, 1, 228}, Case{5, 9, 1, 0, 66 + 21 * 9 + 4}, Case{5, 14, 1, 0, 45 + 21 * 14 - 4 - 144},
                       Case{9, 6, 0, 1, 66 + 21 * 10 + 4}}) {
    qe_SceneHosting.MoveSeconds = 30;
    TB_GoBang bang;
    Server(110, GoBytes({1, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (int i = 0; i < 4; ++i) bang.Board[c.x0 + c.dx * i][c.y0 + c.dy * i].Value = 1;
    const int lx = c.x0 + 4 * c.dx, ly = c.y0 + 4 * c.dy;
    bang.MouseDown(0, 0, 285 + 21 * lx + 2, 45 + 21 * ly + 2);
    Server(112, GoBytes({1}));
    CurrentTimeMs += 3100;
    bang.Frame();
    ASSERT_TRUE(bang.BoxShown());
    EXPECT_EQ(BoxText(*bang.Box), "你赢了！是否再玩一局？");
    EXPECT_EQ(bang.Box->Y, c.boxY) << c.x0 << "," << c.y0;
    EXPECT_EQ(bang.Box->X, 302);
    EXPECT_EQ(bang.Box->YesButton->Y, c.boxY + 100);
    EXPECT_EQ(bang.Box->NoButton->Y, c.boxY + 100);
    bang.OnBoxAnswer(true, 3);
    Server(110, GoBytes({1, 0, 0, 0, 0, 0, 0, 0, 0}));
    bang.DrawClick();
    EXPECT_EQ(bang.Box->Y, 228) << "a new round's question in the middle";
  }
}

TEST_F(BoardGameTest, PlayerGoneNamesThePlayerAndLeaves) {
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  players.Ensure(1001)->name = "rival";
  RegisterMiniGamesFeature();
  RegisterBoardGamesFeature();
  InstallMiniGames();
  scene.EnterMiniGame(39);
  ASSERT_NE(qe_GoBang, nullptr);
  const size_t told = notices.Notices.size();
  Server(198, GoBytes({4, 0xE9, 3}));  // cut inside the id: nobody leaves
  EXPECT_EQ(shortBodies, 1);
  EXPECT_EQ(notices.Notices.size(), told);
  ASSERT_NE(qe_GoBang, nullptr);
  Server(198, GoBytes({4, 0xE9, 3, 0, 0, 1}));
  EXPECT_EQ(notices.Notices.back().Text, "rival筹码不足，无法进行游戏...");
  EXPECT_EQ(Sent98(), (std::vector<std::string>{GoBytes({0x98, 0xBE, 9, 3}), GoBytes({0x98, 0x16, 5, 0})}));
  EXPECT_EQ(qe_GoBang, nullptr);
  EXPECT_FALSE(HandleBoardGameMessage(GoBytes({198, 2, 1, 0, 0, 0})));  // chess players are not ours
  UninstallMiniGames();
  ClearRegisteredWindows();
  qe_PlayerManager = nullptr;
}

TEST_F(BoardGameTest, PortraitNamesAndTooltipPlace) {
  EXPECT_EQ(BoardPortraitName(3), "man03");
  EXPECT_EQ(BoardPortraitName(12), "bman02");
  EXPECT_EQ(BoardPortraitName(132), "woman05");
  EXPECT_EQ(BoardPortraitName(138), "bwoman01");
  EXPECT_EQ(BoardPortraitName(5), "");
  EXPECT_EQ(BoardPortraitName(200), "");
  EXPECT_EQ(BoardTooltipX(711, 12), 702);
  EXPECT_EQ(BoardTooltipX(600, 4), 602);
}

}  // namespace
