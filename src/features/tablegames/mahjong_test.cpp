// The mahjong table: the hand decomposition and fan counts on fixed hands, the win, pass, flower and claim
// requests as the server gets them, the events' effects and their refusal of malformed bodies, and the game
// of scene mode 38 started and left through kind 184.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/mahjong_mj.h"
#include "features/tablegames/table_game_fixture.h"
#include "platform/bytes.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/test_session.h"
#include "ui/qe_windowregistry.h"

namespace {

constexpr int32_t kMjOwnId = 1000;

class MahjongTest : public TableGameTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SeatAtTable({2000, 3000, kMjOwnId, 4000}, 20);  // the own figure sits on server seat 3
  }
  static std::string Deal(int32_t dealer, const std::vector<uint8_t>& tiles) {
    plat::ByteWriter w;
    w.I32(dealer).U8(1).U32(0);
    for (int i = 0; i < 4; ++i) w.I32(60000);
    for (uint8_t t : tiles) w.U8(t);
    return w.Take();
  }
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
  }
  std::vector<std::string> MjSent() const { return Sent(0x98); }
  bool Noticed(const std::string& text) const {
    return std::find(hooks.notices.begin(), hooks.notices.end(), text) != hooks.notices.end();
  }
  testkit::TTestSession session;
};

TEST_F(MahjongTest, SeatsTurnIntoViewsAroundTheOwnSeat) {
  TSOV_Mj g(false);
  EXPECT_EQ(g.OwnSeat, 3);
  const uint8_t views[4] = {3, 4, 1, 2};
  for (uint8_t seat = 1; seat <= 4; ++seat) {
    EXPECT_EQ(g.SeatToView(seat), views[seat - 1]) << "seat " << int(seat);
    EXPECT_EQ(g.ViewToSeat(views[seat - 1]), seat);
  }
}

TEST_F(MahjongTest, FourConcealedPungsDrawnWinSendsTheFans) {
  TSOV_Mj g(false);
  g.Phase = 0;
  ASSERT_TRUE(g.ApplyEvent(52, Deal(2000, {5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1})));
  EXPECT_EQ(g.Hands[1], (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5}));
  ASSERT_TRUE(g.ApplyEvent(61, B({3, 60})));
  ASSERT_TRUE(g.ApplyEvent(58, B({1, 3, 5})));
  EXPECT_EQ(g.Fans, (std::vector<uint8_t>{27, 1, 23, 38}));
  EXPECT_EQ(g.Tai, 23);
  ASSERT_TRUE(g.Enabled[1]);
  g.MouseMove(0, 460, 460);  // the win button
  g.MouseDown(0, 0, 0, 0);
  const auto sent = MjSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), B({0x98, 0x2C, 7, 0x17, 0x0E, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 0, 0x1B, 1, 0x17, 0x26}));
  EXPECT_FALSE(g.WinReady);
}

TEST_F(MahjongTest, AWinWithoutTaiShowsTheNoticeAndNoButton) {
  TSOV_Mj g(false);
  g.Phase = 0;
  g.Hands[1] = {5, 6, 12, 13, 14, 23, 24, 25, 27, 27};
  g.Rows[1] = {2, 1, 3};
  g.Sets[0] = MjSet{3, 1};
  g.SetCount = 1;
  g.Draws = 9;
  g.Wind = 1;
  g.SeatToAct = 4;
  ASSERT_TRUE(g.ApplyEvent(59, B({1, 4, 7})));
  EXPECT_TRUE(Noticed("无台数"));
  EXPECT_FALSE(g.Enabled[1]);
  EXPECT_TRUE(g.Fans.empty());
  EXPECT_EQ(g.Tai, 0);
}

TEST_F(MahjongTest, ADiscardOfferingNothingPassesAtOnce) {
  TSOV_Mj g(false);
  g.Phase = 0;
  ASSERT_TRUE(g.ApplyEvent(52, Deal(2000, {1, 4, 7, 11, 14, 17, 21, 24, 27, 31, 32, 33, 34})));
  ASSERT_TRUE(g.ApplyEvent(59, B({1, 1, 36})));
  EXPECT_EQ(MjSent(), std::vector<std::string>{B({0x98, 0x34, 7, 3})});
  EXPECT_EQ(g.Pile[0].Code(), 36);
  EXPECT_EQ(g.ClaimedDiscard, 36);
  EXPECT_TRUE(g.WinOnDiscard);
}

TEST_F(MahjongTest, ADrawnFlowerIsDeclaredAndNeverKept) {
  TSOV_Mj g(false);
  g.Phase = 0;
  ASSERT_TRUE(g.ApplyEvent(58, B({1, 3, 41})));
  EXPECT_EQ(MjSent(), std::vector<std::string>{B({0x98, 0x2B, 7, 3, 0x29})});
  EXPECT_EQ(g.Drawn, 0);
  EXPECT_TRUE(Noticed("已摸牌"));
}

TEST_F(MahjongTest, PungAndKongOnDiscardButNeverOnTheOwnLastDiscard) {
  TSOV_Mj g(false);
  g.Hands[1] = {5, 5, 5, 9};
  g.Pile[0] = MjPileSlot{5, 0};
  g.LastDiscarder = 2;
  g.CheckClaims(2);
  EXPECT_TRUE(g.Enabled[3]);
  EXPECT_TRUE(g.Enabled[8]) << "three equal tiles: kong on the discard too";
  g.OwnLastDiscard = 5;
  g.CheckClaims(2);
  EXPECT_FALSE(g.Enabled[3]);
  // A chow only for the seat named to act.
  g.Hands[1] = {3, 4, 9};
  g.OwnLastDiscard = 0;
  g.SeatToAct = 2;
  g.CheckClaims(2);
  EXPECT_FALSE(g.Enabled[4]);
  g.SeatToAct = 3;
  g.CheckClaims(2);
  EXPECT_TRUE(g.Enabled[4]);
}

TEST_F(MahjongTest, DecompositionTriesThePungFirstThenTheChow) {
  MjSets sets{};
  const uint8_t hand[5] = {1, 1, 1, 2, 3};
  ASSERT_TRUE(DecomposeHand(hand, 5, 0, sets));
  EXPECT_EQ(sets[0].Kind, 3);
  EXPECT_EQ(sets[0].Tile, 1);
  EXPECT_EQ(sets[1].Kind, 1);
  const uint8_t bad[5] = {1, 2, 4, 5, 5};
  EXPECT_FALSE(DecomposeHand(bad, 5, 0, sets));
}

struct TMjFanCase {
  const char* what;
  std::vector<uint8_t> hand;
  uint8_t flags;
  std::vector<uint8_t> fans;
  int tai;
};

TEST_F(MahjongTest, FanCountsOfFixedHands) {
  const std::vector<TMjFanCase> cases = {
      {"nine gates with a fourth 9", {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}, 2, {1, 23, 31}, 22},
      {"seven pairs that are also chows", {1, 1, 2, 2, 3, 3, 5, 5, 6, 6, 7, 7, 9, 9}, 0, {23, 13, 15, 10}, 14},
      {"thirteen orphans", {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37, 37}, 2, {1, 29}, 14},
      {"big three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 37, 1, 2, 3, 5, 5}, 0, {12, 24, 20}, 19},
      {"dealer with all simples", {2, 3, 4, 12, 13, 14, 22, 23, 24, 5, 6, 7, 8, 8}, 1, {0, 7, 9, 10}, 5},
      {"not a hand", {1, 2, 4, 5, 7, 8, 11, 12, 14, 15, 17, 18, 21, 23}, 3, {0, 1}, 2},
  };
  for (const TMjFanCase& c : cases) {
    TSOV_Mj g(false);
    std::vector<uint8_t> hand = c.hand;
    int32_t tai = 0;
    const bool won = g.CountFans(hand.data(), static_cast<int>(hand.size()), c.flags, tai, {}, {});
    EXPECT_EQ(won, c.what != std::string("not a hand")) << c.what;
    EXPECT_EQ(g.Fans, c.fans) << c.what;
    EXPECT_EQ(g.Tai, c.tai) << c.what;
  }
}

TEST_F(MahjongTest, EightFlowersWinWithoutADecomposition) {
  TSOV_Mj g(false);
  g.Rows[1] = {41, 42, 43, 44, 45, 46, 47, 48};
  g.Hands[1] = {1, 5, 9, 12, 16, 21, 25, 29, 31, 33, 35, 37, 37};
  g.Drawn = 36;
  g.Draws = 4;
  g.CheckWin();
  EXPECT_EQ(g.Fans, (std::vector<uint8_t>{26, 38}));
  EXPECT_TRUE(g.WinReady);
}

struct TMjOneTileCase {
  const char* what;
  uint8_t drawn;
  bool onDiscard;
  int32_t claimed;
  int32_t newestPileTile;
  bool wins;
};

// A hand of four exposed pungs and a single 5 wins only as a pair with the tile it is offered: the tile drawn
// this turn, or the discard claimed for the win, never an older discard the player passed on.
TEST_F(MahjongTest, ASingleTileWinsOnlyWithTheCandidateTile) {
  const std::vector<TMjOneTileCase> cases = {
      {"drew the 5", 5, false, 0, 7, true},
      {"passed on a 5, then drew a 6", 6, false, 0, 5, false},
      {"claims a 5 that is the newest pile tile", 0, true, 5, 5, true},
      {"claims a 5 while a newer 7 lies on the pile", 0, true, 5, 7, true},
      {"claims a 7 while the newest pile tile is a 5", 0, true, 7, 5, false},
  };
  for (const TMjOneTileCase& c : cases) {
    TSOV_Mj g(false);
    g.Hands[1] = {5};
    g.Rows[1] = {11, 11, 11, 13, 13, 13, 22, 22, 22, 27, 27, 27};
    for (int t : {11, 13, 22, 27}) g.Sets[static_cast<size_t>(g.SetCount++)] = MjSet{2, static_cast<uint8_t>(t)};
    g.Drawn = c.drawn;
    g.WinOnDiscard = c.onDiscard;
    g.ClaimedDiscard = c.claimed;
    g.LastDiscard = c.newestPileTile;
    g.Draws = 12;
    g.CheckWin();
    EXPECT_EQ(g.WinReady, c.wins) << c.what;
    EXPECT_EQ(g.Enabled[1], c.wins) << c.what;
    EXPECT_EQ(std::find(g.Fans.begin(), g.Fans.end(), 16) != g.Fans.end(), c.wins) << c.what;
  }
}

TEST_F(MahjongTest, MalformedEventsKeepWhatWasApplied) {
  TSOV_Mj g(false);
  g.Phase = 0;
  // Over 30 tiles: 30 kept.
  EXPECT_FALSE(g.ApplyEvent(52, Deal(2000, std::vector<uint8_t>(31, 2))));
  EXPECT_EQ(g.Hands[1].size(), 30u);
  // A seat outside 1..4 changes nothing.
  g.Hands[1] = {1, 2};
  EXPECT_FALSE(g.ApplyEvent(57, B({1, 5, 1})));
  EXPECT_FALSE(g.ApplyEvent(53, B({0, 1, 3, 41})));
  EXPECT_TRUE(g.Rows[1].empty() && g.Rows[3].empty());
  // A count past the body: the tiles present are applied.
  EXPECT_TRUE(testkit::ShortBody([&] { g.ApplyEvent(53, B({3, 2, 8, 9, 41})); }));
  EXPECT_EQ(g.Hands[1], (std::vector<uint8_t>{1, 2, 8, 9}));
  EXPECT_EQ(g.Rows[1], (std::vector<uint8_t>{41}));
  // A fan code of 39: the codes before it stay.
  EXPECT_FALSE(g.ApplyEvent(54, B({1, 5, 3, 1, 2, 39, 0, 0})));
  EXPECT_EQ(g.Fans, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(g.Phase, 2);
  // A 71st discard is not recorded.
  g.Phase = 0;
  for (int i = 0; i < 70; ++i) ASSERT_TRUE(g.ApplyEvent(59, B({1, 1, 9}))) << i;
  EXPECT_FALSE(g.ApplyEvent(59, B({1, 1, 8})));
  EXPECT_TRUE(std::all_of(g.Pile.begin(), g.Pile.end(), [](const MjPileSlot& s) { return s.Code() == 9; }));
}

// An event cut inside its fixed fields ends at the first missing one before it changes the table.
TEST_F(MahjongTest, ShortEventsChangeNothing) {
  struct {
    uint8_t sub;
    std::string body;
  } const mjShorts[] = {
      {51, B({1, 2})},          {52, B({0xD0, 0x07, 0, 0, 1})}, {55, B({1, 1})},    {57, B({1, 1})},
      {58, B({1})},             {59, B({1, 1})},                {60, B({1, 1, 3, 4})}, {61, B({1})},
      {62, std::string()},      {63, B({1})},                   {64, B({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0})},
      {54, std::string()},
  };
  for (const auto& c : mjShorts) {
    TSOV_Mj g(false);
    g.Phase = 0;
    g.Hands[1] = {1, 2};
    EXPECT_TRUE(testkit::ShortBody([&] { g.ApplyEvent(c.sub, c.body); })) << int(c.sub);
    EXPECT_EQ(g.Phase, 0) << int(c.sub);
    EXPECT_EQ(g.Dice, (std::array<uint8_t, 3>{})) << int(c.sub);
    EXPECT_EQ(g.DealerId, 0) << int(c.sub);
    EXPECT_EQ(g.HandScores, (std::array<int32_t, 4>{})) << int(c.sub);
    EXPECT_EQ(g.Hands[1], (std::vector<uint8_t>{1, 2})) << int(c.sub);
    EXPECT_TRUE(g.Rows[1].empty() && g.Rows[2].empty() && g.Rows[3].empty()) << int(c.sub);
  }
  // A result cut inside a seat's tiles keeps the fans but no half-read tiles.
  TSOV_Mj g(false);
  g.Phase = 0;
  EXPECT_TRUE(testkit::ShortBody([&] { g.ApplyEvent(54, B({1, 5, 1, 2, 2, 3})); }));
  EXPECT_EQ(g.Phase, 2);
  EXPECT_EQ(g.Fans, (std::vector<uint8_t>{2}));
  EXPECT_EQ(g.Work, (std::array<int32_t, 30>{}));
}

TEST_F(MahjongTest, ClaimsTakeTheTileFromThePileAndTheHand) {
  TSOV_Mj g(false);
  g.Phase = 0;
  g.Hands[1] = {4, 5, 5, 9};
  ASSERT_TRUE(g.ApplyEvent(59, B({1, 2, 5})));
  ASSERT_TRUE(g.ApplyEvent(57, B({1, 3, 5})));
  EXPECT_EQ(g.Hands[1], (std::vector<uint8_t>{4, 9}));
  EXPECT_EQ(g.Rows[1], (std::vector<uint8_t>{5, 5, 5}));
  EXPECT_EQ(g.Pile[0].Rank, 0);
  EXPECT_EQ(g.SetCount, 1);
  EXPECT_EQ(g.Pungs, 1);
  // The added kong: a face-down code goes between the first two equal row tiles.
  ASSERT_TRUE(g.ApplyEvent(63, B({3, 5, 6})));
  EXPECT_EQ(g.Rows[1], (std::vector<uint8_t>{5, 51, 5, 5}));
  EXPECT_EQ(g.Hands[1], (std::vector<uint8_t>{4, 6, 9}));
  // Another seat's chow: tile 2, discard, tile 3 in its row.
  ASSERT_TRUE(g.ApplyEvent(59, B({1, 1, 7})));
  ASSERT_TRUE(g.ApplyEvent(60, B({1, 1, 7, 8, 9})));
  EXPECT_EQ(g.Rows[3], (std::vector<uint8_t>{8, 7, 9}));
}

TEST_F(MahjongTest, ChowWithOneShapeSendsAtOnce) {
  TSOV_Mj g(false);
  g.Phase = 0;
  g.SeatToAct = 3;
  g.Hands[1] = {3, 4, 9, 11, 15, 19, 22, 26, 29, 31, 33, 35, 37};
  ASSERT_TRUE(g.ApplyEvent(59, B({1, 2, 5})));
  ASSERT_TRUE(g.Enabled[4]);
  EXPECT_TRUE(MjSent().empty());
  g.MouseMove(0, 610, 460);  // the chow button
  g.MouseDown(1, 0, 0, 0);   // the right button acts like the left
  EXPECT_EQ(MjSent(), std::vector<std::string>{B({0x98, 0x32, 7, 5, 3, 4})});
}

TEST_F(MahjongTest, TheLeaveEventEndsOnlyTheMahjongScene) {
  RegisterMiniGamesFeature();
  InstallMiniGames();
  RegisterMahjong();
  scene.SceneKind = 1;
  scene.EnterMiniGame(38);
  ASSERT_NE(qe_Mj, nullptr);
  ASSERT_TRUE(DispatchMessage(session, 184, B({52}) + Deal(2000, {1, 2, 3})));
  EXPECT_EQ(qe_Mj->Hands[1].size(), 3u);
  ASSERT_TRUE(DispatchMessage(session, 184, B({62, 3})));
  EXPECT_EQ(qe_Mj, nullptr);
  EXPECT_EQ(scene.SceneKind, 1);
  // Events without a table are dropped.
  EXPECT_TRUE(DispatchMessage(session, 184, B({61, 1, 60})));
}

}  // namespace
