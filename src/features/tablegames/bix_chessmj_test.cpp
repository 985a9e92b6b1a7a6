// The chess-tile mahjong as the server's messages and the player's clicks drive it.
#include "features/tablegames/bix_chessmj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_kit.h"
#include "platform/clock.h"
#include "testsupport/notice_capture.h"
#include "testsupport/npc_world_fixture.h"
#include "ui/qe_bix.h"
#include "world/qe_players.h"

namespace {

std::string MjBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b & 0xFF);
  return s;
}
std::string MjId(uint32_t id) { return MjBytes({int(id & 0xFF), int(id >> 8 & 0xFF), int(id >> 16 & 0xFF), int(id >> 24)}); }

// The table block: ids in server order, 10 s a turn, currency 1, base 5000, 1000 a tai, table 7.
std::string MjTable(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return MjId(a) + MjId(b) + MjId(c) + MjId(d) + MjId(10) + MjBytes({1}) + MjId(5000) + MjId(1000) + MjBytes({7});
}

class ChessMjTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SetNoticeSink(&notices);
    qe_PlayerManager = &players;
    players.Ensure(1000)->name = "me";
    players.Ensure(2001)->name = "east";
    players.Ensure(2002)->name = "north";
    players.Ensure(2003)->name = "west";
    players.Ensure(2001)->bodyLook = 130;
    game = std::make_unique<TBix_ChessMJ>(false);
    // The own player sits second in the server's order.
    Server(186, MjTable(2003, 1000, 2001, 2002));
  }
  void TearDown() override {
    game.reset();
    ResetBixKit();
    qe_PlayerManager = nullptr;
    DropNoticeSink(&notices);
    NpcWorldTest::TearDown();
  }
  void Server(int sub, const std::string& rest) { HandleChessMjMessage(std::string(1, static_cast<char>(sub)) + rest); }
  std::vector<std::string> Sent98() const { return Sent(0x98); }
  void Hand(int a, int b, int c, int d) {
    const int k[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) game->Seats[1].Hand[static_cast<size_t>(i)].Kind = static_cast<uint8_t>(k[i]);
  }

  Tqe_PlayerManager players;
  testkit::NoticeCapture notices;
  std::unique_ptr<TBix_ChessMJ> game;
};

TEST_F(ChessMjTest, WinningHands) {
  const struct {
    int hand[4];
    int candidate;
    bool wins;
  } cases[] = {
      {{1, 2, 3, 7}, 7, true},     // a set and a pair of soldiers
      {{1, 2, 3, 8}, 11, false},   // no pair
      {{4, 5, 6, 1}, 8, true},     // both kings beside a set without a king
      {{1, 2, 3, 2}, 8, false},    // both kings, but the set holds one
      {{7, 7, 7, 7}, 7, true},     // five soldiers
      {{14, 14, 14, 14}, 3, false},
      {{7, 7, 7, 7}, 3, false},
      {{7, 7, 7, 4}, 4, true},     // three soldiers and a pair
      {{4, 5, 6, 4}, 9, false},    // the doubled kind lies in the set
      {{4, 5, 6, 9}, 9, true},     // a set and a pair
      {{11, 12, 13, 2}, 2, true},
      {{11, 12, 13, 2}, 3, false},
      {{7, 7, 14, 14}, 14, true},  // a pair of one soldier, three of the other
      {{1, 8, 7, 7}, 7, true},     // both kings beside three soldiers
      {{0, 0, 0, 0}, 5, false},
  };
  for (const auto& c : cases) {
    Hand(c.hand[0], c.hand[1], c.hand[2], c.hand[3]);
    EXPECT_EQ(game->CanWin(c.candidate), c.wins)
        << c.hand[0] << " " << c.hand[1] << " " << c.hand[2] << " " << c.hand[3] << " + " << c.candidate;
  }
}

TEST_F(ChessMjTest, TableSeatsTheOwnPlayerFirst) {
  EXPECT_EQ(game->Seats[1].PlayerId, 1000);
  EXPECT_EQ(game->Seats[2].PlayerId, 2001);
  EXPECT_EQ(game->Seats[4].PlayerId, 2003);
  EXPECT_EQ(game->Seats[2].Name, "east");
  EXPECT_EQ(game->Seats[2].Avatar, 7);
  EXPECT_EQ(game->TableNumber, 7);
  EXPECT_EQ(game->DealtSeat(0), 4);  // the first server seat is the left one
  EXPECT_EQ(game->DealtSeat(1), 1);
  // A block without the own id changes nothing; a cut block is dropped.
  Server(186, MjTable(1, 2, 3, 4));
  EXPECT_EQ(game->Seats[1].PlayerId, 1000);
  Server(186, MjTable(1000, 2001, 2002, 2003).substr(0, 20));
  EXPECT_EQ(game->Seats[2].PlayerId, 2001);
  const struct {
    int look, avatar;
  } looks[] = {{1, 1}, {4, 4}, {11, 10}, {14, 13}, {128, 5}, {132, 9}, {138, 14}, {142, 18}, {0, 0}, {17, 17}, {19, 0}, {200, 0}};
  for (const auto& l : looks) EXPECT_EQ(ChessMjAvatarOfLook(l.look), l.avatar) << l.look;
  // Chips and the dealer; records of players at no seat are skipped.
  Server(189, MjId(9999) + MjId(5) + MjId(2002) + MjId(123456));
  EXPECT_EQ(game->Seats[3].Chips, "123456");
  Server(188, MjId(2001) + MjId(2002));
  EXPECT_EQ(game->DealerSeat, 3u);
}

TEST_F(ChessMjTest, DealingCountsTheWallDownThenAsksForTheHand) {
  Server(187, "");
  EXPECT_EQ(game->State, 1);
  for (int i = 0; i < 40 && game->State == 1; ++i) {
    CurrentTimeMs += 151;
    game->Frame();
  }
  ASSERT_EQ(game->State, 2);
  EXPECT_EQ(game->WallCount, 32);
  for (int i = 0; i < 16; ++i) {
    CurrentTimeMs += 151;
    game->Step();
  }
  EXPECT_EQ(game->WallCount, 16);
  EXPECT_TRUE(Sent98().empty());
  CurrentTimeMs += 151;
  game->Step();
  EXPECT_EQ(Sent98(), std::vector<std::string>{MjBytes({0x98, 0xB7, 7})});
  Server(190, MjBytes({9, 2, 7, 1, 5}));  // a fifth byte is not a tile of the hand
  EXPECT_EQ(game->State, 3);
  EXPECT_EQ(game->Seats[1].Hand[0].Kind, 1);
  EXPECT_EQ(game->Seats[1].Hand[3].Kind, 9);
  EXPECT_EQ(game->Seats[1].Fifth.Kind, 0);
}

TEST_F(ChessMjTest, DiscardsAnswerTheServerAndTheWinStopsReading) {
  Hand(1, 2, 3, 7);
  Server(195, MjId(2001) + MjBytes({11}) + MjId(2002) + MjBytes({7}) + MjId(2003) + MjBytes({4}));
  EXPECT_EQ(Sent98(), (std::vector<std::string>{MjBytes({0x98, 0xB8, 7, 6}), MjBytes({0x98, 0xB8, 7, 4})}));
  EXPECT_EQ(game->PileCount, 2);
  EXPECT_EQ(game->LastDiscard, 7);
  EXPECT_TRUE(game->Answered);
  // The pile never grows past 16; a discard at no seat ends the message.
  for (int i = 0; i < 20; ++i) Server(195, MjId(2001) + MjBytes({12}));
  EXPECT_EQ(game->PileCount, 16);
  Server(195, MjId(5) + MjBytes({12}) + MjId(2001) + MjBytes({12}));
  EXPECT_EQ(Sent98().size(), 22u);
}

TEST_F(ChessMjTest, OwnFifthTileWinsSelfDrawnOrClaimed) {
  Hand(1, 2, 3, 7);
  Server(193, MjId(1000) + MjBytes({2}));
  EXPECT_EQ(game->WallCount, 15);
  Server(194, MjBytes({7}));
  EXPECT_EQ(Sent98().back(), MjBytes({0x98, 0xB8, 7, 5}));
  Server(194, MjBytes({7}));  // answered: nothing more
  EXPECT_EQ(Sent98().size(), 1u);
  game->Reset();
  Hand(1, 2, 3, 7);
  Server(195, MjId(2001) + MjBytes({4}));
  Server(193, MjId(1000) + MjBytes({1}));
  EXPECT_EQ(game->PileCount, 0);
  Server(194, MjBytes({7}));
  EXPECT_EQ(Sent98().back(), MjBytes({0x98, 0xB8, 7, 4}));
}

TEST_F(ChessMjTest, TheCountdownDiscardsTheFifthOrDraws) {
  Hand(1, 2, 3, 11);
  Server(190, MjBytes({1, 2, 3, 11}));
  Server(191, MjId(1000));
  EXPECT_TRUE(game->MyTurn);
  ASSERT_TRUE(game->Countdown->Running);
  for (int i = 0; i < 11 * 50; ++i) {
    CurrentTimeMs += 20;
    game->Step();
  }
  EXPECT_EQ(Sent98(), std::vector<std::string>{MjBytes({0x98, 0xB8, 7, 2})});
  ASSERT_FALSE(notices.Notices.empty());
  EXPECT_EQ(notices.Notices.back().Text, "时间到，已替你摸牌") << "the player is told of the draw";
  Server(193, MjId(1000) + MjBytes({2}));
  Server(194, MjBytes({12}));
  ASSERT_TRUE(game->Countdown->Running);
  for (int i = 0; i < 11 * 50; ++i) {
    CurrentTimeMs += 20;
    game->Step();
  }
  EXPECT_EQ(Sent98().back(), MjBytes({0x98, 0xB9, 7, 12}));
  EXPECT_EQ(notices.Notices.back().Text, "时间到，已替你打出摸到的牌");
  EXPECT_FALSE(game->MyTurn);
  // The server's report of the own discard puts the fifth tile into the chosen slot.
  Server(195, MjId(1000) + MjBytes({12}));
  EXPECT_EQ(game->Seats[1].Fifth.Kind, 0);
  EXPECT_EQ(Sent98().back(), MjBytes({0x98, 0xB8, 7, 6}));
}

TEST_F(ChessMjTest, AClickOnATileDiscardsIt) {
  Server(190, MjBytes({1, 2, 3, 11}));
  Server(191, MjId(1000));
  const plat::Rect second = game->Seats[1].Hand[1].Place;
  game->MouseDown(0, 0, second.left + 5, second.top + 5);
  EXPECT_TRUE(Sent98().empty()) << "no fifth tile yet";
  Server(194, MjBytes({12}));
  // Moving over the tile raises it; within the risen 10 pixels it stays raised; leaving lowers it.
  game->MouseMove(0, second.left + 5, second.top + 5);
  EXPECT_EQ(game->Seats[1].Hand[1].Place.top, second.top - 10);
  game->MouseMove(0, second.left + 5, second.top - 5);
  EXPECT_EQ(game->RaisedSlot, 2);
  game->MouseMove(0, second.left + 5, second.top - 15);
  EXPECT_EQ(game->Seats[1].Hand[1].Place.top, second.top);
  game->MouseDown(0, 0, second.left + 5, second.top + 5);
  EXPECT_EQ(Sent98(), std::vector<std::string>{MjBytes({0x98, 0xB9, 7, 2})});
  Server(195, MjId(1000) + MjBytes({2}));
  EXPECT_EQ(game->Seats[1].Hand[0].Kind, 1);
  EXPECT_EQ(game->Seats[1].Hand[1].Kind, 3);
  EXPECT_EQ(game->Seats[1].Hand[3].Kind, 12);
}

TEST_F(ChessMjTest, WinShowsTheResultAndHands) {
  Server(190, MjBytes({1, 2, 3, 4}));
  Server(192, MjId(2001) + MjId(1000) + MjBytes({0x41, 3}) + MjBytes({1, 2}));  // a cut second record
  ASSERT_NE(qe_BixScoreForm, nullptr);
  EXPECT_EQ(qe_BixScoreForm->Shown, 1);
  EXPECT_EQ(qe_BixScoreForm->Kind, 2);
  ASSERT_EQ(qe_BixScoreForm->Lines.size(), 2u);
  EXPECT_EQ(qe_BixScoreForm->Lines[0].Text, "east");
  EXPECT_EQ(qe_BixScoreForm->Lines[1].Text, "me");
  EXPECT_EQ(qe_BixScoreForm->TotalText, "总计:3台 8000两");
  Server(196, MjId(2001) + MjBytes({1, 2, 3, 7, 7}) + MjId(9) + MjBytes({1, 1, 1, 1, 1}));
  EXPECT_EQ(game->State, 3) << "a hand at no seat ends the message and the state stays";
  Server(196, MjId(2001) + MjBytes({1, 2, 3, 7, 7}));
  EXPECT_EQ(game->State, 4);
  EXPECT_EQ(game->Seats[2].Fifth.Kind, 7);
  // A drawn game, then the table closing.
  Server(193, MjId(2001) + MjBytes({3}));
  EXPECT_EQ(qe_BixScoreForm->Kind, 3);
}

TEST_F(ChessMjTest, ChainLinkAndLeaveNotices) {
  EXPECT_FALSE(HandleChessMjMessage(MjBytes({198, 2, 1, 0, 0, 0, 1})));
  EXPECT_TRUE(HandleChessMjMessage(MjBytes({198, 5}) + MjId(2002) + MjBytes({1})));
  EXPECT_EQ(notices.Notices.back().Text, "north筹码不足，无法进行游戏...");
  EXPECT_TRUE(HandleChessMjMessage(MjBytes({198, 5}) + MjId(2003) + MjBytes({2})));
  EXPECT_EQ(notices.Notices.back().Text, "west离开游戏");
  EXPECT_FALSE(HandleChessMjMessage(MjBytes({185, 1})));
  EXPECT_TRUE(HandleChessMjMessage(MjBytes({197})));
  // Feelings of others show at their seats; reading stops at the own seat.
  Server(197, MjId(2002) + MjBytes({3}) + MjId(1000) + MjBytes({1}) + MjId(2001) + MjBytes({2}));
  ASSERT_NE(qe_BixFeeling, nullptr);
  EXPECT_EQ(qe_BixFeeling->Animation(3, 3)->Running, 1);
  EXPECT_EQ(qe_BixFeeling->Animation(2, 2)->Running, 0);
  game->OnFeeling(6);
  EXPECT_EQ(Sent98().back(), MjBytes({0x98, 0xBB, 7, 6}));
  game->AskLeave();
  EXPECT_EQ(qe_BixConfirmForm->Shown, 1);
  game->ConfirmLeave();
  EXPECT_EQ(Sent98(), (std::vector<std::string>{MjBytes({0x98, 0xBB, 7, 6}), MjBytes({0x98, 0xB8, 7, 3}),
                                                MjBytes({0x98, 0x16, 5, 0})}));
  game.reset();
  EXPECT_TRUE(HandleChessMjMessage(MjBytes({191, 1, 2, 3, 4})));  // no table: dropped
}

}  // namespace
