// The card table: the combinations and what beats what, the own play's checks and the requests they send,
// the turn's timeout, the server's messages (seats, deal, plays, turns, malformed bodies), the steps of the
// deal and the clicks on the own hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_poker.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/test_session.h"
#include "world/qe_players.h"

namespace {

constexpr int32_t kPokerOwn = 1000;
constexpr uint8_t kPokerTable = 7;

// Card values: rank r (1 ace .. 13 king) of suit s (1 clubs .. 4 spades).
constexpr uint8_t PokerCard(int r, int s) { return static_cast<uint8_t>((s - 1) * 13 + r); }

std::string PokerLe(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string PokerBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

class BixPokerTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    qe_PlayerManager = &players;
  }
  void TearDown() override {
    DropMiniGame();
    MiniGameRegistry().Clear();
    UninstallMiniGames();
    ClearDispatchHandlers();
    qe_PlayerManager = nullptr;
    NpcWorldTest::TearDown();
  }
  // A table of four seated by a 199 block (the own player third in the server's order).
  void Seat(TBix_Poker& g) {
    g.ReadTable(PokerLe(3000) + PokerLe(4000) + PokerLe(kPokerOwn) + PokerLe(2000) + PokerLe(15) + PokerBytes({1}) +
                PokerLe(2000) + PokerBytes({kPokerTable}));
  }
  void Hand(TBix_Poker& g, std::vector<uint8_t> cards) {
    g.Seats[1].Cards = {};
    for (size_t i = 0; i < cards.size(); ++i) g.Seats[1].Cards[i + 1] = cards[i];
    g.Seats[1].CardsLeft = static_cast<uint8_t>(cards.size());
  }
  void Select(TBix_Poker& g, std::initializer_list<int> slots) {
    for (int j : slots) g.Seats[1].Selected[static_cast<size_t>(j)] = 1;
  }
  int SelectedCount(const TBix_Poker& g) const {
    int n = 0;
    for (uint8_t s : g.Seats[1].Selected) n += s;
    return n;
  }
  std::vector<std::string> PokerSent() const { return Sent(0x98); }
  std::string Req(std::initializer_list<int> body) { return std::string("\x98", 1) + PokerBytes(body); }
  Tqe_PlayerManager players;
  testkit::TTestSession session;
};

struct TPokerBeatCase {
  const char* what;
  std::vector<uint8_t> cards;
  uint8_t lastType, lastStrength, lastSuit;
  uint8_t type;  // the combination formed (0 none)
  bool allowed;
};

TEST_F(BixPokerTest, CombinationsAndWhatBeatsWhat) {
  const auto s = [](int r) { return static_cast<uint8_t>(PokerStrength(r)); };
  const std::vector<TPokerBeatCase> cases = {
      {"2 of spades on the ace of spades", {PokerCard(2, 4)}, 1, s(1), 4, 1, true},
      {"3 of clubs on nothing", {PokerCard(3, 1)}, 0, 0, 0, 1, true},
      {"equal rank needs a higher suit", {PokerCard(9, 2)}, 1, s(9), 3, 1, false},
      {"equal rank with a higher suit", {PokerCard(9, 4)}, 1, s(9), 3, 1, true},
      {"lower single", {PokerCard(8, 4)}, 1, s(9), 1, 1, false},
      {"pair of 7s hearts+spades on clubs+diamonds", {PokerCard(7, 3), PokerCard(7, 4)}, 2, s(7), 2, 2, true},
      {"pair of 7s clubs+diamonds on hearts+spades", {PokerCard(7, 1), PokerCard(7, 2)}, 2, s(7), 4, 2, false},
      {"two ranks are no pair", {PokerCard(7, 1), PokerCard(8, 2)}, 0, 0, 0, 0, false},
      {"single on a pair", {PokerCard(2, 4)}, 2, s(3), 2, 1, false},
      {"10-J-Q-K-A on 9-10-J-Q-K", {PokerCard(10, 1), PokerCard(11, 2), PokerCard(12, 1), PokerCard(13, 1), PokerCard(1, 2)}, 3, s(13), 1, 3, true},
      {"2-3-4-5-6 on 10-J-Q-K-A", {PokerCard(2, 1), PokerCard(3, 2), PokerCard(4, 1), PokerCard(5, 1), PokerCard(6, 1)}, 3, s(1), 2, 3, true},
      {"A-2-3-4-5 on 3-4-5-6-7", {PokerCard(1, 1), PokerCard(2, 2), PokerCard(3, 1), PokerCard(4, 1), PokerCard(5, 1)}, 3, s(7), 1, 3, false},
      {"J-Q-K-A-2 is no straight", {PokerCard(11, 1), PokerCard(12, 2), PokerCard(13, 1), PokerCard(1, 1), PokerCard(2, 1)}, 0, 0, 0, 0, false},
      {"four 3s on a pair of 2s", {PokerCard(3, 1), PokerCard(3, 2), PokerCard(3, 3), PokerCard(3, 4), PokerCard(9, 1)}, 2, s(2), 4, 5, true},
      {"four 3s with the odd card first", {PokerCard(1, 1), PokerCard(3, 2), PokerCard(3, 3), PokerCard(3, 4), PokerCard(3, 1)}, 0, 0, 0, 5, true},
      {"four of a kind on a straight flush", {PokerCard(3, 1), PokerCard(3, 2), PokerCard(3, 3), PokerCard(3, 4), PokerCard(9, 1)}, 6, s(9), 1, 5, false},
      {"straight flush on four aces", {PokerCard(4, 2), PokerCard(5, 2), PokerCard(6, 2), PokerCard(7, 2), PokerCard(8, 2)}, 5, s(1), 1, 6, true},
      {"full house on a straight", {PokerCard(9, 1), PokerCard(9, 2), PokerCard(9, 3), PokerCard(4, 1), PokerCard(4, 2)}, 3, s(7), 1, 4, false},
      {"straight on a full house", {PokerCard(3, 1), PokerCard(4, 2), PokerCard(5, 1), PokerCard(6, 1), PokerCard(7, 1)}, 4, s(9), 1, 3, false},
      {"full house with the pair low", {PokerCard(4, 1), PokerCard(4, 2), PokerCard(9, 1), PokerCard(9, 2), PokerCard(9, 3)}, 4, s(8), 1, 4, true},
      {"five hearts not consecutive", {PokerCard(2, 3), PokerCard(5, 3), PokerCard(7, 3), PokerCard(9, 3), PokerCard(12, 3)}, 0, 0, 0, 0, false},
      {"two pairs", {PokerCard(2, 3), PokerCard(2, 1), PokerCard(7, 3), PokerCard(7, 1), PokerCard(12, 3)}, 0, 0, 0, 0, false},
      {"three cards", {PokerCard(2, 3), PokerCard(2, 1), PokerCard(2, 2)}, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const TPokerCombo combo = PokerCombination(c.cards);
    EXPECT_EQ(combo.Type, c.type) << c.what;
    EXPECT_EQ(combo.Type != 0 && PokerBeats(combo, c.lastType, c.lastStrength, c.lastSuit), c.allowed) << c.what;
  }
  // The straights' keys: 2-3-4-5-6 is keyed by the 2, 10-J-Q-K-A by the ace, A-2-3-4-5 by the 5.
  EXPECT_EQ(PokerCombination(std::vector<uint8_t>{PokerCard(6, 1), PokerCard(2, 2), PokerCard(3, 1), PokerCard(4, 1), PokerCard(5, 1)}).KeyStrength, 13);
  EXPECT_EQ(PokerCombination(std::vector<uint8_t>{PokerCard(1, 4), PokerCard(10, 1), PokerCard(11, 1), PokerCard(12, 1), PokerCard(13, 1)}).KeySuit, 4);
  EXPECT_EQ(PokerCombination(std::vector<uint8_t>{PokerCard(1, 4), PokerCard(2, 1), PokerCard(3, 1), PokerCard(4, 1), PokerCard(5, 1)}).KeyStrength, 3);
}

TEST_F(BixPokerTest, SortHandByRankThenSuit) {
  std::vector<uint8_t> hand = {PokerCard(13, 1), PokerCard(2, 4), PokerCard(1, 3), PokerCard(2, 1), 0, PokerCard(1, 1)};
  PokerSortHand(hand);
  EXPECT_EQ(hand, (std::vector<uint8_t>{PokerCard(1, 1), PokerCard(1, 3), PokerCard(2, 1), PokerCard(2, 4), PokerCard(13, 1), 0}));
}

TEST_F(BixPokerTest, TheOwnPlayIsCheckedBeforeItGoesOut) {
  TBix_Poker g(false);
  Seat(g);
  g.MyTurn = true;
  // Holding the 3 of clubs, another card alone is refused with the notice and the selection is cleared.
  Hand(g, {PokerCard(3, 1), PokerCard(7, 3), PokerCard(7, 4), PokerCard(9, 1)});
  Select(g, {2});
  g.Play();
  EXPECT_TRUE(PokerSent().empty());
  ASSERT_FALSE(hooks.notices.empty());
  EXPECT_EQ(hooks.notices.back(), "要先出梅花3");
  EXPECT_EQ(SelectedCount(g), 0);
  // Without it, the pair goes out as 98 BE tt 01 02 c1 c2 and the selection is cleared.
  Hand(g, {PokerCard(7, 3), PokerCard(7, 4), PokerCard(9, 1), PokerCard(9, 2), PokerCard(9, 3), PokerCard(10, 1)});
  Select(g, {1, 2});
  g.Play();
  ASSERT_EQ(PokerSent().size(), 1u);
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 1, 2, PokerCard(7, 3), PokerCard(7, 4)}));
  EXPECT_EQ(SelectedCount(g), 0);
  // Three cards and six cards: "错误牌组", cleared, nothing sent.
  hooks.notices.clear();
  Select(g, {3, 4, 5});
  g.Play();
  Select(g, {1, 2, 3, 4, 5, 6});
  g.Play();
  EXPECT_EQ(hooks.notices, (std::vector<std::string>{"错误牌组", "错误牌组"}));
  EXPECT_EQ(SelectedCount(g), 0);
  // A play the table refuses keeps the selection, silently.
  g.LastType = 2, g.LastStrength = static_cast<uint8_t>(PokerStrength(2)), g.LastSuit = 4;
  Select(g, {3, 4});
  g.Play();
  EXPECT_EQ(PokerSent().size(), 1u);
  EXPECT_EQ(SelectedCount(g), 2);
  EXPECT_EQ(hooks.notices.size(), 2u);
  // Not the own turn: nothing.
  g.MyTurn = false;
  g.LastType = 0;
  g.Play();
  EXPECT_EQ(PokerSent().size(), 1u);
}

TEST_F(BixPokerTest, TheTurnTimeoutPlaysTheLowestCardOrPasses) {
  TBix_Poker g(false);
  Seat(g);
  Hand(g, {PokerCard(1, 1), PokerCard(2, 2), PokerCard(3, 1), PokerCard(4, 4), PokerCard(4, 1)});
  g.MyTurn = true;
  g.OnTurnTimeout();
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 1, 1, 3}));
  ASSERT_FALSE(hooks.notices.empty());
  EXPECT_EQ(hooks.notices.back(), "时间到，已替你出最小的牌") << "the player is told what was played for him";
  Hand(g, {PokerCard(1, 1), PokerCard(4, 4), PokerCard(4, 1)});
  g.OnTurnTimeout();
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 1, 1, PokerCard(4, 1)}));
  g.LeadPlayer = 2000;
  g.OnTurnTimeout();
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 2}));
  EXPECT_EQ(hooks.notices.back(), "时间到，已替你过牌");
  g.MyTurn = false;
  const size_t told = hooks.notices.size();
  g.OnTurnTimeout();
  EXPECT_EQ(PokerSent().size(), 3u);
  EXPECT_EQ(hooks.notices.size(), told) << "nothing to tell off the own turn";
}

TEST_F(BixPokerTest, TableDataSeatsTheOwnPlayerFirst) {
  Tqe_Player* p = players.Ensure(4000);
  p->name = "Lee";
  p->bodyLook = 130;
  players.Ensure(kPokerOwn)->name = "Hero";
  TBix_Poker g(false);
  Seat(g);
  EXPECT_EQ(g.Seats[1].PlayerId, kPokerOwn);
  EXPECT_EQ(g.Seats[2].PlayerId, 2000);
  EXPECT_EQ(g.Seats[3].PlayerId, 3000);
  EXPECT_EQ(g.Seats[4].PlayerId, 4000);
  EXPECT_EQ(g.TableNumber, kPokerTable);
  EXPECT_EQ(g.TurnSeconds, 15);
  EXPECT_EQ(g.StakePerCard, 2000);
  EXPECT_EQ(g.Seats[1].Name, "Hero");
  // Seat 2's player is not listed: the names stop there.
  EXPECT_EQ(g.Seats[4].Name, "");
  // A block without the own id and a short tail change nothing.
  g.ReadTable(PokerLe(1) + PokerLe(2) + PokerLe(3) + PokerLe(4) + PokerLe(9) + PokerBytes({2}) + PokerLe(5) +
              PokerBytes({9, 1, 2}));
  EXPECT_EQ(g.Seats[2].PlayerId, 2000);
  EXPECT_EQ(g.TableNumber, kPokerTable);
  EXPECT_EQ(g.SeatOfId(4000), 4);
  EXPECT_EQ(g.SeatOfId(5), -1);
}

TEST_F(BixPokerTest, TheDealSortsTheOwnCardsAndTheStepsReportItsEnd) {
  TBix_Poker g(false);
  Seat(g);
  g.ReadPhase(PokerBytes({1}));
  EXPECT_EQ(g.State, 1);
  // Turned card: the 6 (rank 6) moves the first-deal seat on by (6 - 1) mod 4 = 1. Fourteen cards: the last
  // is ignored; a value outside 1..52 is skipped.
  std::string deal = PokerBytes({PokerCard(6, 2), PokerCard(13, 1), PokerCard(2, 4), PokerCard(1, 3), 0, 99});
  for (int r = 3; r <= 11; ++r) deal.push_back(static_cast<char>(PokerCard(r, 2)));
  deal.push_back(static_cast<char>(PokerCard(12, 4)));
  g.ReadDeal(deal);
  EXPECT_EQ(g.State, 5);
  EXPECT_EQ(g.FirstDealSeat, 2);
  EXPECT_EQ(g.TurnedCard, PokerCard(6, 2));
  EXPECT_EQ(g.Seats[1].Cards[1], PokerCard(1, 3));
  EXPECT_EQ(g.Seats[1].Cards[2], PokerCard(2, 4));
  EXPECT_EQ(g.Seats[1].Cards[10], PokerCard(10, 2));
  EXPECT_EQ(g.Seats[1].Cards[11], PokerCard(13, 1));
  EXPECT_EQ(g.Seats[1].Cards[12], 0);
  EXPECT_FALSE(g.HoldsCard(PokerCard(11, 2)));  // the 14th and 15th bytes are ignored
  EXPECT_FALSE(g.HoldsCard(PokerCard(12, 4)));
  // 3 s of the turned card, then 52 dealing steps and one 189 (t, 2).
  g.Step();
  EXPECT_EQ(g.State, 5);
  CurrentTimeMs += 3001;
  g.Step();
  EXPECT_EQ(g.State, 2);
  for (int i = 0; i < 60; ++i) g.Step();
  EXPECT_EQ(g.DeckCount, 0);
  EXPECT_EQ(PokerSent(), std::vector<std::string>{Req({0xBD, kPokerTable, 2})});
  g.ReadPhase(PokerBytes({2}));
  EXPECT_EQ(g.State, 3);
}

TEST_F(BixPokerTest, PlaysPassesAndTurnsAsTheServerTellsThem) {
  TBix_Poker g(false);
  Seat(g);
  g.State = 3;
  Hand(g, {PokerCard(3, 1), PokerCard(5, 2), PokerCard(5, 3), PokerCard(9, 1)});
  // The own turn starts the countdown.
  g.ReadTurn(PokerLe(kPokerOwn));
  EXPECT_TRUE(g.MyTurn);
  EXPECT_EQ(g.TurnSeat, 1u);
  ASSERT_NE(g.Countdown, nullptr);
  EXPECT_TRUE(g.Countdown->Running);
  // The own pair (a card not held skipped): the hand closes up, the countdown stops, 190 (t, 4) answers.
  g.ReadPlay(PokerLe(kPokerOwn) + PokerBytes({2, 0, PokerStrength(5), 3, PokerCard(5, 2), PokerCard(5, 3), PokerCard(8, 4)}));
  EXPECT_FALSE(g.Countdown->Running);
  EXPECT_EQ(g.Seats[1].Cards[1], PokerCard(3, 1));
  EXPECT_EQ(g.Seats[1].Cards[2], PokerCard(9, 1));
  EXPECT_EQ(g.Seats[1].Cards[3], 0);
  EXPECT_EQ(g.Seats[1].CardsLeft, 1);
  EXPECT_EQ(g.LeadPlayer, kPokerOwn);
  EXPECT_EQ(g.LastType, 2);
  EXPECT_TRUE(g.Flash);
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 4}));
  // The other three pass (the pass mark shows), and the turn comes back: free play.
  for (int32_t id : {2000, 3000, 4000}) {
    g.ReadTurn(PokerLe(static_cast<uint32_t>(id)));
    g.ReadPlay(PokerLe(static_cast<uint32_t>(id)) + PokerBytes({7, 0, 0, 0}));
  }
  EXPECT_TRUE(g.PassMarkShowing(2));
  EXPECT_EQ(PokerSent().size(), 4u);
  EXPECT_EQ(g.TurnSeat, 4u);
  g.ReadTurn(PokerLe(kPokerOwn));
  EXPECT_EQ(g.LastType, 0);
  // A feeling is not sent while the right-hand player's pass mark shows.
  g.OnFeeling(3);
  EXPECT_EQ(PokerSent().size(), 4u);
  // The own last card: 190 (t, 5); cards left never fall below 0.
  g.ReadPlay(PokerLe(kPokerOwn) + PokerBytes({5, 1, 1, 1, PokerCard(3, 1), PokerCard(9, 1), 1, 2, 3, 4, 5}));
  EXPECT_EQ(g.Seats[1].PlayedCount, 5);
  EXPECT_EQ(g.Seats[1].CardsLeft, 0);
  EXPECT_EQ(PokerSent().back(), Req({0xBE, kPokerTable, 5}));
  // Plays of a player at no seat, short bodies and unknown types are dropped without an answer.
  g.ReadPlay(PokerLe(777) + PokerBytes({1, 0, 1, 1, 5}));
  EXPECT_TRUE(testkit::ShortBody([&] { g.ReadPlay(PokerLe(2000) + PokerBytes({1, 0})); }));
  g.ReadPlay(PokerLe(2000) + PokerBytes({9, 0, 1, 1, 5}));
  EXPECT_EQ(PokerSent().size(), 5u);
}

TEST_F(BixPokerTest, KindOneEightyFourReachesTheTableThroughTheChain) {
  RegisterMiniGamesFeature();
  RegisterPokerFeature();
  InstallMiniGames();
  // Sub-code 198 of another game goes on down the chain; the card table's sub-codes without a table are taken.
  EXPECT_FALSE(HandlePokerMessage(PokerBytes({198, 5, 1, 0, 0, 0, 1})));
  EXPECT_TRUE(HandlePokerMessage(PokerBytes({203, 1, 2, 3, 4})));
  scene.SceneKind = 1;
  scene.EnterMiniGame(TBix_Poker::kMode);
  ASSERT_NE(qe_BixPoker, nullptr);
  DispatchMessage(session, 184, PokerBytes({199}) + PokerLe(kPokerOwn) + PokerLe(2) + PokerLe(3) + PokerLe(4) +
                                    PokerLe(20) + PokerBytes({2}) + PokerLe(100) + PokerBytes({kPokerTable}));
  EXPECT_EQ(qe_BixPoker->Seats[4].PlayerId, 4);
  DispatchMessage(session, 184, PokerBytes({201}) + PokerLe(3) + PokerLe(12345) + PokerLe(99) + PokerLe(1));
  EXPECT_EQ(qe_BixPoker->Seats[3].Chips, "12345");
  DispatchMessage(session, 184, PokerBytes({198, 6}) + PokerLe(3) + PokerBytes({1}));
  EXPECT_EQ(hooks.notices.back(), "筹码不足，无法进行游戏...");
  // Leaving asks first and tells the cost; yes sends 190 (t, 3) and 22 (5, 0) and ends the table.
  qe_BixPoker->AskLeave();
  EXPECT_EQ(hooks.notices.back(), "现在离开会损失1300两");
  qe_BixPoker->ConfirmLeave();
  const auto sent = PokerSent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], Req({0xBE, kPokerTable, 3}));
  EXPECT_EQ(sent.back(), Req({0x16, 5, 0}));
  EXPECT_EQ(qe_BixPoker, nullptr);
  // Phase 3 closes a table from any state.
  scene.EnterMiniGame(TBix_Poker::kMode);
  ASSERT_NE(qe_BixPoker, nullptr);
  DispatchMessage(session, 184, PokerBytes({200, 3}));
  EXPECT_EQ(qe_BixPoker, nullptr);
  EXPECT_EQ(PokerSent().back(), Req({0x16, 5, 0}));
}

TEST_F(BixPokerTest, ClicksToggleTheUpperCardAndTheLastCardsRightEdge) {
  TBix_Poker g(false);
  Seat(g);
  g.State = 3;
  Hand(g, {PokerCard(3, 1), PokerCard(5, 2), PokerCard(5, 3), PokerCard(9, 1)});
  const plat::Rect first = g.Seats[1].Places[1], second = g.Seats[1].Places[2], last = g.Seats[1].Places[4];
  // Slot places overlap by one pixel column: the overlap belongs to the later card.
  ASSERT_LT(second.left, first.right);
  g.MouseDown(0, 0, second.left, second.top + 40);
  EXPECT_EQ(g.Seats[1].Selected[2], 1);
  EXPECT_EQ(g.Seats[1].Selected[1], 0);
  g.MouseDown(0, 0, last.right + 49, last.top + 40);
  EXPECT_EQ(g.Seats[1].Selected[4], 1);
  g.MouseDown(0, 0, last.right + 49, last.top + 40);
  EXPECT_EQ(g.Seats[1].Selected[4], 0);
  g.MouseDown(0, 0, last.right + 50, last.top + 40);
  g.MouseDown(1, 0, first.left + 2, first.top + 40);
  EXPECT_EQ(SelectedCount(g), 1);
  g.ClearSelection();
  EXPECT_EQ(SelectedCount(g), 0);
}

TEST_F(BixPokerTest, TheResultWindowShowsAndPlaysAgainOnTheTablesNumber) {
  players.Ensure(kPokerOwn)->name = "Hero";
  TBix_Poker g(true);
  Seat(g);
  g.State = 3;
  g.MyTurn = true;
  g.ReadTurn(PokerLe(kPokerOwn));
  ASSERT_NE(qe_BixPScoreForm, nullptr);
  // The own win over one loser with 4 cards and multiplier 4; the table's first-deal seat is the winner's.
  g.FirstDealSeat = 3;
  g.ReadResult(PokerLe(kPokerOwn) + PokerLe(500) + PokerLe(2000) + PokerBytes({4, 4}) + PokerLe(300));
  EXPECT_EQ(g.State, 4);
  EXPECT_EQ(g.FirstDealSeat, 1);
  EXPECT_FALSE(g.MyTurn);
  EXPECT_FALSE(g.Countdown->Running);
  EXPECT_TRUE(qe_BixPScoreForm->Shown);
  qe_BixPScoreForm->Again();
  EXPECT_EQ(PokerSent().back(), Req({0xBF, kPokerTable, 2}));
  // A short result body is dropped.
  g.State = 3;
  EXPECT_TRUE(testkit::ShortBody([&] { g.ReadResult(PokerBytes({1, 2})); }));
  EXPECT_EQ(g.State, 3);
}

}  // namespace
