// The scene games of accounts "mgb2".."mgb8" played over real TCP on the sample data as a person plays them:
// each looks at the frame, finds what it acts on by its drawn pixels and answers through a hand that reaches
// the window a quarter of a second (or more) after the eye saw the frame, its clicks and keys a few hundred
// milliseconds apart. Each game is played to its win and to its loss, and the outcome text is read off the
// screen while it stands. Also the events message's phase 3 (169/100) with its mini-game (169/180 with 1, 3,
// 1), whose assassin run of mode 61 the client reports to the event (31 7C ...) and not with sub-code 190.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_npc_look.h"
#include "e2e_person_hand.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "features/minigames/ZQW_FireToad.h"
#include "sampledata_minigames_b.h"

namespace {

const std::string kGameStart("\x24\x05\x02", 3), kGameEnd("\x24\x05\x01", 3);
const std::string kTableReport("\x98\xBE\x00\x03", 4), kTableLeave("\x98\x16\x05\x00", 4);

class E2eSceneGamesBTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the games' texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // Enters as the account and waits for its game (offered a few seconds after the entry).
  void EnterAndAwaitGame(const char* account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) > 0; }, 400)) << "the game offered";
  }
  // A text in the large font and the colour inside the rectangle, outlined or plain.
  bool LargeShown(const char* text, uint16_t colour, int left = 150, int top = 150, int right = 650, int bottom = 350) const {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), text, colour, left, top, right, bottom, x, y, outlined)) return true;
    return false;
  }
  // The largest patch that any of the colours fills on the frame (a figure, not a text's ink or a small button in
  // one of them); false when none shows.
  bool LargestPatchOf(std::initializer_list<uint16_t> colours, e2e::NpcColourBox& box) const {
    long best = -1;
    for (const uint16_t colour : colours)
      for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour, 1)) {
        const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
        if (area > best) best = area, box = b;
      }
    return best >= 0;
  }
  // Whether the colour shows on a grid of 8 pixels over the frame (a large figure's body).
  bool GridShows(uint16_t colour) const {
    for (int y = 0; y < 600; y += 8)
      for (int x = 0; x < 800; x += 8)
        if (FramePixel(x, y) == colour) return true;
    return false;
  }
  // The table report, its leave message and the game's end, once the outcome has stood its time.
  void ExpectTableReportAndEnd(int withinTicks) {
    const size_t ends = CountSeen(kGameEnd);  // the client sends one on entry too
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(kTableReport); }, withinTicks)) << "the table report";
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(kTableLeave); }, 10)) << "the table leave";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 100)) << "the game's end";
  }

  // ---- a person's hand: what the player decides on a frame reaches the window some ticks later ----
  // A person sees, decides and moves in a quarter of a second (12 ticks of 20 ms).
  static constexpr int kReact = 12;
  struct TPlanned {
    int due;
    plat::InputEvent e;
  };
  std::vector<TPlanned> planned_;
  int handTick_ = 0;
  void Plan(int after, const plat::InputEvent& e) { planned_.push_back({handTick_ + after, e}); }
  void PlanMouse(int after, plat::InputType type, int x, int y) {
    plat::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = plat::MouseButton::Left;
    Plan(after, e);
  }
  // A click decided on this frame: the pointer on its way, the press `after` ticks on, the release 4 later.
  void PlanClick(int x, int y, int after = kReact) {
    PlanMouse(after - 3, plat::InputType::MouseMove, x, y);
    PlanMouse(after, plat::InputType::MouseDown, x, y);
    PlanMouse(after + 4, plat::InputType::MouseUp, x, y);
  }
  // A key pressed `after` ticks on (with its character when it makes one, as the window sends it) and let go
  // `hold` ticks later; hold 0 keeps it down (PlanKeyUp lets go).
  void PlanKey(int after, plat::Key k, int hold = 4) {
    std::vector<plat::InputEvent> press = plat::KeyPressEvents(k, 0);
    for (const plat::InputEvent& e : press)
      if (e.type != plat::InputType::KeyUp) Plan(after, e);
    if (hold > 0) PlanKeyUp(after + hold, k);
  }
  void PlanKeyUp(int after, plat::Key k) {
    plat::InputEvent e;
    e.type = plat::InputType::KeyUp;
    e.key = k;
    Plan(after, e);
  }
  // Takes back what is planned and not yet done for the key.
  void DropPlannedKey(plat::Key k) {
    std::erase_if(planned_, [&](const TPlanned& p) { return p.e.key == k && p.e.type != plat::InputType::Char; });
  }
  bool HandIdle() const { return planned_.empty(); }
  // One tick, the hand's due events delivered first in the order planned.
  void HandTick() {
    for (size_t i = 0; i < planned_.size();) {
      if (planned_[i].due <= handTick_) {
        client_.display.InjectEvent(planned_[i].e);
        planned_.erase(planned_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    Tick();
    ++handTick_;
  }
  void HandTicks(int n) {
    for (int i = 0; i < n; ++i) HandTick();
  }
  // A click on a plain spot of the intro, which starts the game.
  void ClickPastTheIntro() {
    Ticks(5);
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
    PlanClick(sx, sy);
    HandTicks(kReact + 6);
  }

  // mgb7 lost: the seconds left count down under the flies; a player who strikes none sees, after 50 s, the
  // time-out text in red at the field's foot, whole above the control panel, and it stands to be read (5 s)
  // before the game ends and the town's offer comes again.
  void WaitOutTheFlies() {
    Ticks(2);
    const auto shown = [&](const char* text, uint16_t colour) {
      int x = 0, y = 0;
      return e2e::LargeScreenText::FindIn(Frame(), text, colour, 74, 420, 714, 480, x, y, true);
    };
    EXPECT_TRUE(shown("剩余时间 : 50", 0xFFE0) || shown("剩余时间 : 49", 0xFFE0)) << "the seconds left";
    {
      int x = 0, y = 0;
      EXPECT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::OutlinedLook("游戏说明：用←键、↑键、"), 0xFFE0, 480, 420,
                                               720, 460, x, y))
          << "the rule";
    }
    ClockForward(44000);  // the player only watches the flies
    EXPECT_FALSE(shown("时间到，苍蝇功修练失败!", 0xF800));
    ASSERT_TRUE(RunUntil([&] { return shown("时间到，苍蝇功修练失败!", 0xF800); }, 400)) << "the time-out text";
    const size_t ends = CountSeen(kGameEnd);
    Ticks(150);  // 3 s on: the text still stands and the game has not ended
    EXPECT_TRUE(shown("时间到，苍蝇功修练失败!", 0xF800)) << "the time-out text 3 s on";
    EXPECT_EQ(CountSeen(kGameEnd), ends);
    EXPECT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 200)) << "the game's end";
  }

  // ---- the assassin run ----
  // Plays the running assassin run until `done` says so (asked every tenth tick): a click past the intro, then
  // each assassin answered when his attack picture (his weapon raised) shows: a cut on the body of the saber
  // man and the spearman 300 ms later, a jump (a click on the swordsman) 280 ms later against the thrower's
  // hidden weapon. With `answer` false the player watches without answering.
  template <typename Done>
  void RunAssassins(Done done, bool answer = true) {
    ASSERT_NO_FATAL_FAILURE(ClickPastTheIntro());
    std::array<bool, 3> wasShown{};
    for (int t = 0; t < 4000; ++t) {
      for (int k = 0; k < 3; ++k) {
        const bool shown = GridShows(sampledata::AssassinBodyColour(k));
        if (shown && !wasShown[static_cast<size_t>(k)] && answer && HandIdle()) {
          e2e::NpcColourBox target;
          const bool found = k <= 1 ? LargestPatchOf({sampledata::AssassinBodyColour(k)}, target)
                                    : LargestPatchOf({sampledata::kSwordsmanRobe}, target);
          ASSERT_TRUE(found) << (k <= 1 ? "the assassin's body" : "the swordsman");
          int x = 0, y = 0;
          e2e::NpcFigureMiddle(target, x, y);
          PlanClick(x, y, k <= 1 ? 15 : 14);
        }
        wasShown[static_cast<size_t>(k)] = shown;
      }
      HandTick();
      if (t % 10 == 0 && done()) return;
    }
  }
};

TEST_F(E2eSceneGamesBTest, TheEventsAssassinRunReportsTenKillsToTheEventAndSendsNoTableReport) {
  ASSERT_TRUE(EnterGame("mgbevent"));
  Ticks(10);
  server_->Push(169, std::string("\x64\x01\x01\x03", 4));              // the event's phase 3
  server_->Push(169, std::string("\xB4\x01\x00\x03\x00\x01\x00", 7));  // its mini-game: (1, 3, 1) -> mode 61
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(kGameStart) || FramePixel(85, 5) != 0; }, 100));
  const std::string report("\x31\x7C\x01\x00\x03\x00\x01\x00\x00", 9);
  bool reported = false;
  ASSERT_NO_FATAL_FAILURE(RunAssassins([&] { return reported = ServerSaw(report); }));
  ASSERT_TRUE(reported) << "ten kills reported to the event";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(kGameEnd); }, 100)) << "the game's end";
  EXPECT_EQ(CountSeen(report), 1u);
  for (const auto& m : server_->Seen()) EXPECT_FALSE(m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xBE);
}

// The assassin run played by a person's hand (e2e_person_hand.h: 0.2 to 0.4 s to act on what he sees, a few
// pixels off his aim). A cut must land within half a second of the wind-up's first frame, so the hand must
// already rest where the assassin will stand when he raises his weapon: the person learns each kind's place the
// first time that kind winds up (his cut from wherever the hand rests may come too late), and from then on
// moves the hand there as soon as an assassin of that kind comes on. Against the thrower he keeps the hand on
// his own swordsman while the thrower comes on and clicks him as soon as the thrower raises his arm: the jump
// must begin before the throw lands, half a second on (a struck swordsman no longer jumps). Plays the round
// until it ends; `won` tells how.
class E2eAssassinHandTest : public E2eSceneGamesBTest {
 protected:
  int spent_ = 0;
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) {
                          Ticks(n);
                          spent_ += n;
                        }};
  std::array<bool, 2> learnt_{};
  std::array<std::pair<int, int>, 2> strikeAt_{};
  int jumpDelay_ = 0;  // ticks the person waits after seeing the thrower raise his arm, before he clicks

  void PlayAssassinRound(bool& won) {
    won = false;
    const size_t reports = CountSeen(kTableReport);
    bool lost = false;
    Ticks(5);
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
    hand_.React();
    hand_.ClickAt(sx, sy);
    std::array<bool, 3> wasShown{}, wasComing{};
    for (int t = 0; t < 4000 && !won && !lost; ++t) {
      Tick();
      for (int k = 0; k < 3; ++k) {
        const bool coming = GridShows(sampledata::AssassinApproachColour(k));
        if (coming && !wasComing[static_cast<size_t>(k)] && k <= 1 && learnt_[static_cast<size_t>(k)]) {
          const auto [x, y] = strikeAt_[static_cast<size_t>(k)];
          hand_.AimAt(x, y);  // where this kind will stand when he raises his weapon
        }
        e2e::NpcColourBox self;
        if (coming && !wasComing[static_cast<size_t>(k)] && k == 2 && LargestPatchOf({sampledata::kSwordsmanRobe}, self)) {
          int x = 0, y = 0;
          e2e::NpcFigureMiddle(self, x, y);
          hand_.AimAt(x, y);  // on his own swordsman, to jump as soon as the thrower raises his arm
        }
        wasComing[static_cast<size_t>(k)] = coming;
        const bool shown = GridShows(sampledata::AssassinBodyColour(k));
        if (shown && !wasShown[static_cast<size_t>(k)]) {
          e2e::NpcColourBox target;
          const bool found = k <= 1 ? LargestPatchOf({sampledata::AssassinBodyColour(k)}, target) : LargestPatchOf({sampledata::kSwordsmanRobe}, target);
          ASSERT_TRUE(found) << (k <= 1 ? "the assassin's body" : "the swordsman");
          int x = 0, y = 0;
          e2e::NpcFigureMiddle(target, x, y);
          if (k <= 1) {
            strikeAt_[static_cast<size_t>(k)] = {x, y};
            learnt_[static_cast<size_t>(k)] = true;
          }
          hand_.React();
          if (k == 2) hand_.Wait(jumpDelay_);
          hand_.ClickAt(x, y);
        }
        wasShown[static_cast<size_t>(k)] = GridShows(sampledata::AssassinBodyColour(k));
      }
      if (t % 10 == 0) won = LargeShown("闯关成功", 0xFFE0), lost = !won && LargeShown("闯关失败", 0xFFE0);
    }
    ASSERT_TRUE(won || lost) << "the round's end";
    // The outcome stands: 2 s on it is still there and the game has not reported.
    Ticks(100);
    EXPECT_TRUE(LargeShown(won ? "闯关成功" : "闯关失败", 0xFFE0)) << "the outcome 2 s on";
    EXPECT_EQ(CountSeen(kTableReport), reports) << "no report while the outcome stands";
    ExpectTableReportAndEnd(100);
  }
};

// mgb2 as ACCOUNTS.md plays it, offer after offer. A player who lets a moment pass after the thrower raises his
// arm before he clicks his swordsman is struck before the jump (a struck swordsman no longer jumps): "闯关失败".
// Offered again, the same player clicks his swordsman as soon as the thrower raises his arm, and cuts each
// saber man and spearman from where the hand rests over the place that kind strikes from: ten kills within the
// 60 s show "闯关成功".
TEST_F(E2eAssassinHandTest, TheAssassinRunIsLostByAJumpALittleLateAndWonByAJumpAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb2"));
  bool won = true;
  jumpDelay_ = 15;  // 0.3 s more
  ASSERT_NO_FATAL_FAILURE(PlayAssassinRound(won));
  EXPECT_FALSE(won) << "a jump a little late";
  // Offered again: the player jumps at once. A round may still be lost to a saber man or spearman whose place
  // he has not seen yet (his first cut at him comes from wherever the hand rests); he plays on, offer after
  // offer, until he has seen every kind strike.
  jumpDelay_ = 0;
  for (size_t round = 2; round <= 5 && !won; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) >= round; }, 600)) << "offered again";
    ASSERT_NO_FATAL_FAILURE(PlayAssassinRound(won));
  }
  EXPECT_TRUE(won) << "every assassin answered";
}

// mgb2 lost: a player who only watches takes the first assassin's blow: the blood shows on the swordsman and
// "闯关失败" stands for 3 s before the table report.
TEST_F(E2eSceneGamesBTest, TheAssassinRunIsLostToTheFirstBlowThatLands) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb2"));
  bool lost = false;
  ASSERT_NO_FATAL_FAILURE(RunAssassins([&] { return lost = LargeShown("闯关失败", 0xFFE0); }, false));
  ASSERT_TRUE(lost) << "the loss";
  // The seconds at the top middle, read where they begin, stand still under the loss.
  const auto seconds = [&] { return e2e::LargeScreenText::NumberIn(Frame(), 60, 0xFFE0, 370, 0, 480, 45, 386); };
  const int stopped = seconds();
  EXPECT_GT(stopped, 0) << "the seconds still show under the loss";
  Ticks(100);
  EXPECT_TRUE(LargeShown("闯关失败", 0xFFE0)) << "the loss 2 s on";
  EXPECT_EQ(seconds(), stopped) << "the seconds stopped where the loss came";
  EXPECT_FALSE(ServerSaw(kTableReport));
  ExpectTableReportAndEnd(100);
}

// mgb5 as ACCOUNTS.md plays it: a click starts it; the player clicks the fighter whose green circle has sunk
// lowest, a click every quarter of a second (as fast as a person keeps it up), and still a circle runs empty
// well before the 60 s: "闯关失败" stands for 6 s with the seconds stopped where it came, then the table report
// and the game's end. Offered again 8 s after the end, another player (another seed of the hand) fares the same.
TEST_F(E2eSceneGamesBTest, TheInnerForceGameIsLostEvenToAPlayerWhoClicksFourTimesASecond) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb5"));
  // Each fighter's robe, and the green of the circle over his head (its middle 45 pixels above the robe's top).
  const auto lowest = [&](int& x, int& y) {
    int least = 1 << 30;
    for (int i = 1; i <= 6; ++i) {
      e2e::NpcColourBox body;
      if (!e2e::NpcColourBoxOf(Frame(), sampledata::ForceFighterColour(i), body, 80, 100, 720, 500)) continue;
      const int middle = (body.left + body.right + 1) / 2;
      int green = 0;
      for (int py = body.top - 80; py < body.top; ++py)
        for (int px = middle - 24; px <= middle + 24; ++px) green += FramePixel(px, py) == sampledata::kForceCircleFill;
      if (green < least) least = green, e2e::NpcFigureMiddle(body, x, y);
    }
    return least < (1 << 30);
  };
  // A person's hand (e2e_person_hand.h), clicking as fast as it can: each click glides to the fighter, rests a
  // moment, presses and lets go, a few pixels off its aim; about four clicks a second.
  int ticks = 0;
  e2e::PersonHand hand([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [&](int n) {
    Ticks(n);
    ticks += n;
  });
  // The seconds at the top middle, read where they begin.
  const auto seconds = [&] { return e2e::LargeScreenText::NumberIn(Frame(), 60, 0xFFE0, 370, 0, 480, 45, 386); };
  for (size_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    if (round > 1) {
      hand.Reseed(7);
      ClockForward(7000);  // the town's 8 s before the next offer
      ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == round; }, 200)) << "offered again";
    }
    Ticks(5);
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
    hand.React();
    hand.ClickAt(sx, sy);
    ticks = 0;
    int clicks = 0;
    bool won = false, lost = false;
    const auto ended = [&] {
      won = LargeShown("闯关成功", 0xFFE0), lost = LargeShown("闯关失败", 0xFFE0);
      return won || lost;
    };
    while (ticks < 3500 && !ended()) {
      int x = 0, y = 0;
      if (lowest(x, y)) {
        hand.ClickAt(x, y);
        ++clicks;
      } else {
        hand.Wait(1);
      }
    }
    ASSERT_TRUE(lost) << (won ? "won" : "no end") << " after " << ticks << " ticks";
    EXPECT_LT(ticks, 1000) << "a circle runs empty well before the 60 s (within 20 s)";
    EXPECT_GT(clicks, ticks / 14) << "about four clicks a second";
    const int stopped = seconds();
    EXPECT_GT(stopped, 0) << "the seconds still show under the loss";
    const size_t reports = CountSeen(kTableReport);
    Ticks(200);  // 4 s on: the text still stands and the game has not reported
    EXPECT_TRUE(LargeShown("闯关失败", 0xFFE0)) << "the loss 4 s on";
    EXPECT_EQ(seconds(), stopped) << "the seconds stopped where the loss came";
    EXPECT_EQ(CountSeen(kTableReport), reports);
    const size_t ends = CountSeen(kGameEnd);
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kTableReport) > reports; }, 150)) << "the table report";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 100)) << "the game's end";
  }
}

// The quick-blade duel.
class E2eSceneGamesBDuelTest : public E2eSceneGamesBTest {
 protected:
  // The directions of the arrows of the row that spins and stops, left to right, read as a player reads them
  // (the chat pane's lines may cover parts of the first ones): each square of the row (its body in one of
  // the row's four cyans, its arrow in the dark ink) is matched against an arrow pointing up, down, left and
  // right, on the points the square shows. Empty while fewer or more than eight squares show.
  std::vector<plat::Key> ShownArrows() const {
    const auto body = [](uint16_t c) { return c == 0x07FF || c == 0x17FF || c == 0x27FF || c == 0x37FF; };
    struct Square {
      int left = 800, top = 600, right = -1, bottom = -1;
    };
    std::vector<Square> squares;
    for (int x = 0; x < 800; ++x)
      for (int y = 0; y < 300; ++y) {
        const uint16_t c = FramePixel(x, y);
        if (!body(c) && c != sampledata::kDuelArrowInk) continue;
        if (squares.empty() || x > squares.back().right + 8) squares.emplace_back();
        Square& q = squares.back();
        q.left = std::min(q.left, x), q.right = std::max(q.right, x);
        q.top = std::min(q.top, y), q.bottom = std::max(q.bottom, y);
      }
    // The squares shown whole give the row's pitch; the row's eight squares end at the last one (the chat
    // pane's lines may cover the first ones).
    std::vector<Square> whole;
    for (const Square& q : squares)
      if (q.right - q.left >= 44 && q.right - q.left <= 47 && q.bottom - q.top >= 44 && q.bottom - q.top <= 47) whole.push_back(q);
    std::vector<plat::Key> keys;
    if (whole.size() < 3) return keys;
    const Square last = whole.back(), before = whole[whole.size() - 2];
    const int pitch = last.left - before.left;
    if (pitch < 50 || pitch > 100) return keys;
    squares.clear();
    for (int i = 7; i >= 0; --i) squares.push_back({last.left - pitch * i, last.top, last.right - pitch * i, last.bottom});
    // The up arrow in its 50 x 50 cell (the square is the cell less 2 pixels all round), and its turns.
    const auto upInk = [](int x, int y) {
      if (y >= 8 && y < 23) return x >= 25 - (y - 8) && x <= 24 + (y - 8) + 1;
      return y >= 23 && y < 43 && x >= 21 && x < 29;
    };
    const auto inked = [&](int d, int x, int y) {
      return d == 0 ? upInk(x, y) : d == 1 ? upInk(x, 49 - y) : d == 2 ? upInk(y, x) : upInk(y, 49 - x);
    };
    constexpr plat::Key kKeys[4] = {plat::Key::Up, plat::Key::Down, plat::Key::Left, plat::Key::Right};
    for (const Square& q : squares) {
      const int cellX = std::max(q.left, q.right - 45) - 2, cellY = std::max(q.top, q.bottom - 45) - 2;
      int best = -1, bestScore = -1;
      for (int d = 0; d < 4; ++d) {
        int score = 0;
        for (int y = 2; y < 48; ++y)
          for (int x = 2; x < 48; ++x) {
            const uint16_t c = FramePixel(cellX + x, cellY + y);
            if (c == sampledata::kDuelArrowInk) score += inked(d, x, y) ? 1 : -1;
            else if (body(c)) score += inked(d, x, y) ? -1 : 1;
          }
        if (score > bestScore) best = d, bestScore = score;
      }
      keys.push_back(kKeys[best]);
    }
    return keys;
  }
  // The result text, read off the field below the life bars: "Winer!", "Loser!" or empty while none shows.
  std::string ResultShown() const {
    int x = 0, y = 0;
    for (const char* text : {"Winer!", "Loser!"})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0x001F, 0, 100, 800, 400, x, y)) return text;
    return {};
  }
  // The segments a life bar shows along the top rows, counted by their colours (five, each 0x0020 or 0x0040
  // above the one before).
  int BarSegments(uint16_t first, uint16_t step) const {
    int n = 0;
    for (int i = 0; i < 5; ++i)
      if (AnyPixel(80, 25, 640, 25, static_cast<uint16_t>(first + step * i))) ++n;
    return n;
  }
  // Waits while the row spins (its arrows turning from tick to tick; a player only waits, so the clock is moved
  // over most of the 4 s), then until it stops (the same arrows for eight ticks), and gives its keys.
  std::vector<plat::Key> StoppedArrows() {
    std::vector<plat::Key> last = ShownArrows();
    bool spinning = false;
    for (int t = 0; t < 300 && !spinning; ++t) {
      Tick();
      const auto now = ShownArrows();
      spinning = !now.empty() && !last.empty() && now != last;
      last = now;
    }
    if (spinning) ClockForward(3000);
    int same = 0;
    for (int t = 0; t < 200 && same < 8; ++t) {
      Tick();
      const auto now = ShownArrows();
      same = !now.empty() && now == last ? same + 1 : 0;
      last = now;
    }
    return same >= 8 ? last : std::vector<plat::Key>{};
  }
  // The player's reaction (e2e_person_hand.h); the duel takes keys only.
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); }};
};

// mgb3 as ACCOUNTS.md plays it: the arrows spin and stop; typed in order by a person (the first as he sees the
// row stand still, the others at a typist's pace), they win the bout;
// five bouts won show "Winer!"; a player who types a wrong arrow loses the bout, and after five "Loser!" (blue on
// its red plate). The game leaves without a message of its own; the offer comes again after the end.
TEST_F(E2eSceneGamesBDuelTest, TheDuelIsWonByTypingTheArrowsAndLostByTypingWrongOnes) {
  struct Case {
    bool right;
    const char* result;
  };
  ASSERT_TRUE(EnterGame("mgb3"));
  size_t games = 0;
  for (const Case c : {Case{true, "Winer!"}, Case{false, "Loser!"}}) {
    SCOPED_TRACE(c.result);
    ++games;
    if (games > 1) ClockForward(7000);  // the town's 8 s before the next offer
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == games; }, 1000)) << "the game offered";
    std::string shown;
    // Each swordsman's life bar full at the start: the opponent's red one, the player's blue one.
    Ticks(2);
    EXPECT_EQ(BarSegments(sampledata::kDuelOpponentBar, 0x0020), 5);
    EXPECT_EQ(BarSegments(sampledata::kDuelPlayerBar, 0x0040), 5);
    for (int bout = 0; bout < 5; ++bout) {
      const std::vector<plat::Key> keys = StoppedArrows();
      ASSERT_EQ(keys.size(), 8u) << "bout " << bout;
      // The first key as the person sees the row stand still (0.2 to 0.4 s on), then the others at a typist's
      // pace, 150 to 300 ms apart, each pressed and let go in frames of their own.
      if (c.right) {
        int at = hand_.ReactTicks() - 8;  // the row was seen still 8 ticks ago
        for (size_t i = 0; i < keys.size(); ++i, at += hand_.ReactTicks() * 3 / 4) PlanKey(at, keys[i], 3);
      } else {
        PlanKey(hand_.ReactTicks() - 8, keys.front() == plat::Key::Up ? plat::Key::Down : plat::Key::Up, 3);  // an arrow the row does not show
      }
      // The strike and the next bout's spin, or the result text.
      for (int t = 0; t < 250 && shown.empty(); ++t) {
        HandTick();
        if (t % 5 == 0) shown = ResultShown();
      }
      ASSERT_TRUE(HandIdle()) << "all keys typed within the bout";
    }
    if (shown.empty()) RunUntil([&] { return !(shown = ResultShown()).empty(); }, 100);
    EXPECT_EQ(shown, c.result) << "the result text";
    // The loser's bar is empty, the winner's full: the bouts went to the side the keys earned.
    EXPECT_EQ(BarSegments(sampledata::kDuelOpponentBar, 0x0020), c.right ? 0 : 5);
    EXPECT_EQ(BarSegments(sampledata::kDuelPlayerBar, 0x0040), c.right ? 5 : 0);
    // The result stands to be read: still there 2 s later.
    const size_t ends = CountSeen(kGameEnd);
    Ticks(100);
    EXPECT_EQ(ResultShown(), c.result) << "the result 2 s on";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 400)) << "the game's end";
  }
  for (const auto& m : server_->Seen()) EXPECT_FALSE(m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xBE);
}

// The odd-or-even dice: the prompt and the result are written in the large font.
class E2eSceneGamesBOddEvenTest : public E2eSceneGamesBTest {
 protected:
  // The die faces showing whole, by their pips: one value per die shown (the two dice stand side by side, the
  // one not over the other, so the total reads at a glance).
  std::vector<int> DiceShown() const {
    std::vector<int> shown;
    for (int n = 1; n <= 6; ++n) {
      const e2e::FaceSheet face("pic\\Gamble2.mrg", std::to_string(n));
      const int w = face.Width(), h = face.Height();
      for (size_t i = 0; i < face.Find(Frame(), {0, 0, w, h}, 0, 0, 800 - w, 600 - h).size(); ++i) shown.push_back(n);
    }
    return shown;
  }
  // The player's hand (e2e_person_hand.h): a person's speed, reaction and aim.
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); }};
};

// mgb6 as ACCOUNTS.md plays it: the chat's notice rows stand over the odd button until Delete clears them (the
// notice strip then lies over nothing of the game's screen); the player picks 单 by its caption and throws: two dice show and the text says whether their sum's parity was the
// pick; 3 s later the game reports and ends. Offered again 8 s later, it is played on until the pick has both
// won and lost.
TEST_F(E2eSceneGamesBOddEvenTest, ThePlayerPicksOddAndThrowsAndTheTextSaysHowThePickDid) {
  ASSERT_TRUE(EnterGame("mgb6"));
  PlayAtPersonsPace();
  bool sawWin = false, sawLoss = false;
  for (size_t game = 1; game <= 8 && !(sawWin && sawLoss); ++game) {
    SCOPED_TRACE(game);
    if (game > 1) ClockForward(7000);  // the town's 8 s before the next offer
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == game; }, 400)) << "the game offered";
    ASSERT_TRUE(RunUntil([&] { return LargeShown("请选择单或双", 0xFFE0, 0, 0, 800, 600); }, 100)) << "the prompt";
    e2e::PictureCaption::Box box;
    if (!e2e::PictureCaption::Find(Frame(), "单", box)) {
      Key(plat::Key::Delete);  // the chat's rows cover it: Delete clears them
    }
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "单", box)) << "the odd button";
    if (game == 1) {
      // The screen's chat cleared (Delete), a notice the server tells while the game's screen is up (a short
      // message's result) lies over nothing of it: no strip ink shows on the button above its caption while the
      // player reads the screen.
      Key(plat::Key::Delete);
      server_->Push(151, plat::ByteWriter().U8(1).U32(50).Take());
      for (int t = 0; t < 30; ++t) {
        Ticks(5);
        ASSERT_FALSE(AnyPixel(box.x - 20, box.y - 24, box.w + 40, 24, 0xFFFF)) << "the notice strip over the odd button";
      }
    }
    hand_.React();
    hand_.ClickAt(box.CentreX(), box.CentreY());
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "投掷", box));
    hand_.React();
    hand_.ClickAt(box.CentreX(), box.CentreY());
    // The throw takes 2.6 s and its result stays 3 s: looked for every tenth tick.
    bool won = false, lost = false;
    for (int t = 0; t < 40 && !won && !lost; ++t) {
      Ticks(10);
      won = LargeShown("你赢了", 0xFFE0, 0, 0, 800, 600);
      lost = !won && LargeShown("你输了", 0xFFE0, 0, 0, 800, 600);
    }
    ASSERT_TRUE(won || lost) << "the result";
    const std::vector<int> dice = DiceShown();
    ASSERT_EQ(dice.size(), 2u);
    EXPECT_EQ(won, (dice[0] + dice[1]) % 2 == 1) << dice[0] << " + " << dice[1];
    sawWin |= won, sawLoss |= lost;
    Ticks(50);  // 1 s on: the result still stands
    EXPECT_TRUE(LargeShown(won ? "你赢了" : "你输了", 0xFFE0, 0, 0, 800, 600)) << "the result 1 s on";
    // 3 s after the result the table report and the game's end.
    const size_t reports = CountSeen(kTableReport), ends = CountSeen(kGameEnd);
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kTableReport) > reports; }, 200)) << "the report";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 50)) << "the game's end";
  }
  EXPECT_TRUE(sawWin) << "a pick that won";
  EXPECT_TRUE(sawLoss) << "a pick that lost";
}

// ---- fly swatting ----

// mgb7 lost by the clock on its first offer.
TEST_F(E2eSceneGamesBTest, TheFlyGameLostByTheClockShowsItsEndBeforeItLeaves) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb7"));
  ASSERT_NO_FATAL_FAILURE(WaitOutTheFlies());
}

// mgb7 won as ACCOUNTS.md plays it, with the chat pane's rows cleared by Delete: the player watches the flies (dark
// bodies, pale wings), sees which way each goes, and strikes with ←, ↑ or → where a fly will be well inside the
// ringed place of that key by the time the key is down (a quarter of a second after he saw it), the key let go
// before the next and the strikes more than half a second apart; all fifteen dead show "苍蝇功修练成功!!" in
// white, which stands 5 s.
TEST_F(E2eSceneGamesBTest, TheFlyGameIsWonByStrikingWhereTheFliesAreGoing) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb7"));
  e2e::PersonHand hand([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); });
  PlanKey(2, plat::Key::Delete);
  // The places (a fly's body's top-left on the frame) that each key strikes, as the rings show them, a few
  // pixels inside.
  struct Place {
    plat::Key key;
    int left, top, right, bottom;
  };
  constexpr int kInside = 4;
  const auto place = [](plat::Key key, int left, int top, int right, int bottom) {
    const int ox = 74 + sampledata::kFlyBodyLeft, oy = 4 + sampledata::kFlyBodyTop;
    return Place{key, left + ox + kInside, top + oy + kInside, right + ox - kInside, bottom + oy - kInside};
  };
  const Place places[3] = {place(plat::Key::Left, 75, 40, 113, 76), place(plat::Key::Up, 245, 7, 283, 43),
                           place(plat::Key::Right, 475, 45, 513, 81)};
  const auto won = [&] {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), "苍蝇功修练成功!!", 0xFFFF, 74, 420, 714, 480, x, y, true);
  };
  // The flies' bodies in their band over the man (the top-left of each whole body, its patch of the body's
  // colour of the body's size), and those seen on the last frames (newest first), to tell which way each goes.
  const auto bodies = [&] {
    constexpr int kLeft = 74, kRight = 720, kBottom = 230;
    std::vector<uint8_t> seenAt(static_cast<size_t>(kRight - kLeft) * kBottom, 0);
    std::vector<std::pair<int, int>> at, stack;
    for (int y = 0; y < kBottom; ++y)
      for (int x = kLeft; x < kRight; ++x) {
        if (seenAt[static_cast<size_t>(y) * (kRight - kLeft) + (x - kLeft)] || FramePixel(x, y) != sampledata::kFlyBody) continue;
        int left = x, right = x, top = y, bottom = y;
        stack.assign(1, {x, y});
        seenAt[static_cast<size_t>(y) * (kRight - kLeft) + (x - kLeft)] = 1;
        while (!stack.empty()) {
          const auto [px, py] = stack.back();
          stack.pop_back();
          left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
          for (const auto& [nx, ny] : {std::pair{px + 1, py}, std::pair{px - 1, py}, std::pair{px, py + 1}, std::pair{px, py - 1}}) {
            if (nx < kLeft || nx >= kRight || ny < 0 || ny >= kBottom) continue;
            uint8_t& mark = seenAt[static_cast<size_t>(ny) * (kRight - kLeft) + (nx - kLeft)];
            if (mark || FramePixel(nx, ny) != sampledata::kFlyBody) continue;
            mark = 1;
            stack.emplace_back(nx, ny);
          }
        }
        if (right - left + 1 == sampledata::kFlyBodyWidth && bottom - top + 1 == sampledata::kFlyBodyHeight) at.emplace_back(left, top);
      }
    return at;
  };
  std::vector<std::vector<std::pair<int, int>>> seen;
  // A fly's way on each axis over the last three frames: -1, 0 or 1 (still: resting); false when it cannot be
  // followed back (another fly beside it).
  const auto way = [&](std::pair<int, int> p, int& wx, int& wy) {
    if (seen.size() < 4) return false;
    std::pair<int, int> q = p;
    for (size_t back = 1; back <= 3; ++back) {
      int found = 0;
      std::pair<int, int> next;
      for (const auto& r : seen[back])
        if (std::abs(r.first - q.first) <= 8 && std::abs(r.second - q.second) <= 8) next = r, ++found;
      if (found != 1) return false;
      q = next;
    }
    const int dx = p.first - q.first, dy = p.second - q.second;
    wx = dx > 2 ? 1 : dx < -2 ? -1 : 0;
    wy = dy > 2 ? 1 : dy < -2 ? -1 : 0;
    return true;
  };
  int strikes = 0, lastDown = -100;
  bool done = false;
  for (int t = 0; t < 2600 && !done; ++t) {
    seen.insert(seen.begin(), bodies());
    if (seen.size() > 4) seen.pop_back();
    // A strike decided now lands 0.2 to 0.4 s on (the person's reaction, e2e_person_hand.h), more than 500 ms
    // after the last; he leads the fly by his usual reaction (kReact).
    if (HandIdle() && handTick_ + e2e::PersonHand::kReactMinTicks - lastDown > 26) {
      const plat::Key* key = nullptr;
      for (const auto& p : seen.front()) {
        int wx = 0, wy = 0;
        if (!way(p, wx, wy)) continue;
        // Where it will be: a moving fly goes 3 or 4 pixels a frame on each axis it moves on.
        const int x = p.first + wx * 7 * kReact / 2, y = p.second + wy * 7 * kReact / 2;
        for (const Place& pl : places)
          if (x >= pl.left && x < pl.right && y >= pl.top && y < pl.bottom) key = &pl.key;
      }
      if (key) {
        const int react = hand.ReactTicks();
        PlanKey(react, *key, 5);
        lastDown = handTick_ + react;
        ++strikes;
      }
    }
    HandTick();
    if (t % 10 == 0) done = won();
  }
  ASSERT_TRUE(won()) << "the win text after " << strikes << " strikes";
  EXPECT_FALSE(AnyPixel(79, 444, 300, 14, 0xFFE0)) << "no seconds left";
  const size_t ends = CountSeen(kGameEnd);
  Ticks(150);  // 3 s on: the text still stands and the game has not ended
  EXPECT_TRUE(won()) << "the win 3 s on";
  EXPECT_EQ(CountSeen(kGameEnd), ends);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 200)) << "the game's end";
  // Offered again 8 s after the end, the same player strikes no fly: the time-out text.
  ClockForward(7000);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == 2; }, 200)) << "offered again";
  ASSERT_NO_FATAL_FAILURE(WaitOutTheFlies());
}

// ---- the fire toad ----

// mgb8 as ACCOUNTS.md plays it: the player's figure (his sky-blue coat) stands at the bottom left on the dark
// rock among the cave's fire, whole above the control panel; the left arrow walks him off the rock into the
// fire, which burns him: "闯 关 失 败" stands for 3 s and the game ends.
TEST_F(E2eSceneGamesBTest, TheFireToadFigureWalksIntoTheFireAndTheLossShows) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb8"));
  e2e::NpcColourBox coat;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490); }, 50)) << "the player's figure";
  EXPECT_LT(coat.left, 400);
  EXPECT_GT(coat.top, 300);
  EXPECT_EQ(coat.bottom - coat.top, 15) << "his coat shows whole";
  const int startLeft = coat.left;
  EXPECT_FALSE(LargeShown("闯 关 失 败", 0xFFE0));
  PlanKey(kReact, plat::Key::Left);
  HandTicks(kReact + 3);
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490));
  EXPECT_LT(coat.left, startLeft) << "the figure walks left";
  ASSERT_TRUE(RunUntil([&] { return LargeShown("闯 关 失 败", 0xFFE0); }, 100)) << "burnt: the loss";
  const size_t ends = CountSeen(kGameEnd);
  Ticks(100);  // 2 s on: the text still stands
  EXPECT_TRUE(LargeShown("闯 关 失 败", 0xFFE0)) << "the loss 2 s on";
  EXPECT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 200)) << "the game's end";
}

// mgb8: a player who squats at the start (the space bar held) and watches the bats fly about for half a
// minute sees them reach the cave's right edge and never cross it onto the black beside the cave.
TEST_F(E2eSceneGamesBTest, TheFireToadBatsStayInsideTheCave) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb8"));
  PlanKey(kReact, plat::Key::Space, 0);
  int rightmost = -1, outside = 0;
  for (int t = 0; t < 1500; ++t) {
    HandTick();
    for (int y = 10; y < 490; ++y)
      for (int x = 600; x < 800; ++x)
        if (FramePixel(x, y) == sampledata::kToadBat) {
          rightmost = std::max(rightmost, x);
          outside += x >= 720;
        }
  }
  EXPECT_GE(rightmost, 700) << "a bat reached the cave's right edge";
  EXPECT_EQ(outside, 0) << "bat pixels past the cave's right edge";
  EXPECT_FALSE(LargeShown("闯 关 失 败", 0xFFE0)) << "the squatting figure is not struck";
}

// mgb8 won as ACCOUNTS.md plays it: the player walks his figure along the dark rock with the arrow keys (a way
// through the cave found beforehand on its picture, through the cells' middles, its turns at least 20 pixels
// apart): seeing the figure come on at its steady 2 pixels a frame, he presses each turn's arrow as the figure
// reaches it, the key decided a quarter of a second before and landing a frame early or late as often as on
// time. He squats with the space bar while a bat comes within reach of the figure and stands up once the bats
// are well away, the figure waiting meanwhile; at the toad "闯 关 成 功" shows, and the left button held keeps
// him squatting while it stands for 3 s.
TEST_F(E2eSceneGamesBTest, TheFireToadIsReachedAlongTheRockWhileTheBatsPassOverTheSquattingFigure) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb8"));
  PlanKey(2, plat::Key::Delete);  // the chat pane's rows over the cave's upper left
  HandTicks(8);
  // The foot points where the way turns, from the start to the toad.
  const std::vector<std::pair<int, int>> way = {
      {164, 475}, {174, 475}, {174, 385}, {484, 385}, {484, 365}, {514, 365}, {514, 325}, {494, 325}, {494, 305},
      {434, 305}, {434, 285}, {404, 285}, {404, 265}, {424, 265}, {424, 235}, {404, 235}, {404, 205}, {384, 205},
      {384, 185}, {274, 185}, {274, 165}, {184, 165}, {184, 145}, {164, 145}, {164, 125}, {134, 125}, {134, 85},
      {234, 85},  {234, 105}, {284, 105}, {284, 125}, {324, 125}, {324, 105}, {444, 105}, {444, 85},  {694, 85},
      {694, 145}, {574, 145}, {574, 115}, {464, 115}, {464, 175}, {614, 175}, {614, 195}, {634, 195}, {634, 215},
      {614, 215}, {614, 235}, {534, 235}, {534, 255}, {504, 255}, {504, 275}, {524, 275}, {524, 295}, {674, 295},
      {674, 335}, {654, 335}, {654, 375}};
  // The figure's foot: 3 right of his coat's left and 19 below its top (standing, the coat 13 wide).
  const auto foot = [&](int& x, int& y) {
    e2e::NpcColourBox coat;
    if (!e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490) || coat.right - coat.left != 12) return false;
    x = coat.left + 3, y = coat.top + 19;
    return true;
  };
  // How far the nearest bat is from the figure's body (around the foot): the larger of the gaps between their
  // boxes across and down (0 when they overlap). A bat goes 4 pixels a frame on each axis.
  const auto batGap = [&](int fx, int fy) {
    int nearest = 1 << 20;
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::kToadBat, 8)) {
      const int bodyLeft = fx - 11, bodyRight = fx + 11, bodyTop = fy - 32, bodyBottom = fy - 8;
      const int gx = std::max({0, b.left - bodyRight, bodyLeft - b.right}), gy = std::max({0, b.top - bodyBottom, bodyTop - b.bottom});
      nearest = std::min(nearest, std::max(gx, gy));
    }
    return nearest;
  };
  const auto keyFor = [](const std::pair<int, int>& from, const std::pair<int, int>& to) {
    return to.first > from.first ? plat::Key::Right : to.first < from.first ? plat::Key::Left : to.second < from.second ? plat::Key::Up : plat::Key::Down;
  };
  // A squat (the space bar down) reaches the figure as the person reacts to the bat he saw (e2e_person_hand.h:
  // 0.2 to 0.4 s): in that time a bat closes up to 80 pixels. He squats once a bat comes within 100 pixels and
  // stands up when all are over 180 away, so that a bat that comes on while he stands up still meets him
  // squatting again.
  e2e::PersonHand hand([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); });
  constexpr int kSquatGap = 100, kStandGap = 180;
  constexpr int kNever = 1 << 30;
  int fx = 0, fy = 0;
  ASSERT_TRUE(RunUntil([&] { return foot(fx, fy); }, 50)) << "the figure";
  ASSERT_EQ(std::make_pair(fx, fy), way.front()) << "the figure at the start";
  // The turns planned: the way's point and the tick its key lands.
  struct Turn {
    size_t point;
    int due;
  };
  std::vector<Turn> turns;
  size_t nextTurn = 1;  // the next way point whose turn is not planned yet
  int walkFrom = 0;     // the tick he sets off (his walk key or the space bar let go landing)
  int stopAt = kNever;  // the tick his squat lands (kNever: he walks on)
  plat::Key dir = keyFor(way[0], way[1]);
  // Where the figure will be: from the tick `anchorTick` on, at 2 pixels a frame from (ax, ay) in anchorDir
  // (his setting off, or the last turn planned, landing a frame early or late as it did).
  int anchorTick = kNever, ax = 0, ay = 0;
  plat::Key anchorDir = dir;
  const auto step = [](plat::Key k, int& x, int& y, int pixels) {
    x += k == plat::Key::Right ? pixels : k == plat::Key::Left ? -pixels : 0;
    y += k == plat::Key::Down ? pixels : k == plat::Key::Up ? -pixels : 0;
  };
  const int jitter[3] = {0, 1, -1};
  const auto setOff = [&](int after) {
    walkFrom = handTick_ + after;
    anchorTick = walkFrom, ax = fx, ay = fy, anchorDir = dir;
  };
  const int firstReact = hand.ReactTicks();
  PlanKey(firstReact, dir);
  setOff(firstReact);
  bool won = false, lost = false;
  for (int t = 0; t < 6000 && !won && !lost; ++t) {
    // Where the foot is: as drawn while he stands, or where he has walked to while a bat hides his coat.
    int sx = 0, sy = 0;
    if (foot(sx, sy)) fx = sx, fy = sy;
    else if (handTick_ - 1 >= walkFrom && handTick_ - 1 < stopAt) step(dir, fx, fy, 2);
    const int gap = batGap(fx, fy);
    if (stopAt == kNever && gap <= kSquatGap) {
      const int react = hand.ReactTicks();
      PlanKey(react, plat::Key::Space, 0);
      stopAt = handTick_ + react;
      // The turns planned past his stop would come at the wrong place: taken back, planned anew once he walks.
      while (!turns.empty() && turns.back().due >= stopAt) {
        nextTurn = turns.back().point;
        turns.pop_back();
      }
      for (plat::Key k : {plat::Key::Left, plat::Key::Right, plat::Key::Up, plat::Key::Down}) DropPlannedKey(k);
      for (const Turn& tn : turns)
        if (tn.due >= handTick_) PlanKey(tn.due - handTick_, keyFor(way[tn.point], way[tn.point + 1]));
      if (walkFrom >= handTick_) PlanKey(walkFrom - handTick_, dir);  // the walk key not landed yet stays
      anchorTick = kNever;
    } else if (stopAt != kNever && handTick_ > stopAt + 1 && gap > kStandGap && HandIdle()) {
      const int react = hand.ReactTicks();
      PlanKeyUp(react, plat::Key::Space);
      stopAt = kNever;
      setOff(react);
    }
    // The next turn's key, decided a quarter of a second before the figure reaches it; the turns close behind it
    // follow at the figure's pace.
    while (anchorTick != kNever && nextTurn + 1 < way.size()) {
      const bool across = anchorDir == plat::Key::Left || anchorDir == plat::Key::Right;
      const int reach = anchorTick + std::abs(across ? way[nextTurn].first - ax : way[nextTurn].second - ay) / 2;
      if (reach - handTick_ > kReact + 1) break;
      const int due = std::max(handTick_ + kReact - 1, reach + jitter[nextTurn % 3]);
      const plat::Key turn = keyFor(way[nextTurn], way[nextTurn + 1]);
      PlanKey(due - handTick_, turn);
      turns.push_back({nextTurn, due});
      step(anchorDir, ax, ay, 2 * (due - anchorTick));
      anchorTick = due, anchorDir = turn;
      ++nextTurn;
    }
    for (const Turn& tn : turns)
      if (tn.due == handTick_) dir = keyFor(way[tn.point], way[tn.point + 1]);
    HandTick();
    if (t % 5 == 0) won = LargeShown("闯 关 成 功", 0xFFE0), lost = LargeShown("闯 关 失 败", 0xFFE0);
  }
  ASSERT_TRUE(won) << (lost ? "lost" : "no end") << " before the way's point " << nextTurn << " (" << fx << ", " << fy << ")";
  // The left button held keeps the figure squatting under the bats while the win stands.
  Mouse(plat::InputType::MouseDown, 400, 300);
  const size_t ends = CountSeen(kGameEnd);
  Ticks(100);  // 2 s on
  EXPECT_TRUE(LargeShown("闯 关 成 功", 0xFFE0)) << "the win 2 s on";
  EXPECT_EQ(CountSeen(kGameEnd), ends);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 200)) << "the game's end";
  Mouse(plat::InputType::MouseUp, 400, 300);
  // Offered again 8 s after the end, the player sets off right and turns up too late, in the fire: the loss.
  ClockForward(7000);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == 2; }, 200)) << "offered again";
  ASSERT_TRUE(RunUntil([&] { return foot(fx, fy); }, 50)) << "the figure";
  PlanKey(hand.ReactTicks(), plat::Key::Right);
  HandTicks(e2e::PersonHand::kReactMaxTicks + 2);
  PlanKey(hand.ReactTicks(), plat::Key::Up);
  ASSERT_TRUE(RunUntil([&] {
    HandTick();
    return LargeShown("闯 关 失 败", 0xFFE0);
  }, 150)) << "burnt: the loss";
  const size_t lossEnds = CountSeen(kGameEnd);
  Ticks(100);  // 2 s on: the text still stands
  EXPECT_TRUE(LargeShown("闯 关 失 败", 0xFFE0)) << "the loss 2 s on";
  EXPECT_EQ(CountSeen(kGameEnd), lossEnds);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > lossEnds; }, 200)) << "the game's end";
}

// ---- the clay-doll hunt ----

class E2eSceneGamesBDollTest : public E2eSceneGamesBTest {
 protected:
  // The dolls showing on the landscape, found by their pictures (a tiny figure of 6 x 10 in a painted coat;
  // the coat's rows are enough where the seconds or another doll lie over the rest): where a player clicks
  // each, the middle of its coat.
  std::vector<std::pair<int, int>> DollsShown() const {
    std::vector<std::pair<int, int>> at;
    for (int kind = 1; kind <= 3; ++kind) {
      const e2e::FaceSheet doll("pic\\VorGame4.mrg", "DDoll" + std::to_string(kind));
      for (const auto& p : doll.Find(Frame(), {0, 0, 6, 10, 4, 8}, 80, 0, 714, 470)) at.emplace_back(p.first + 3, p.second + 6);
    }
    return at;
  }
  // The dolls left, as "还剩N只小泥偶" at the top right says; -1 while it does not show.
  int DollsLeft() const {
    int x = 0, y = 0;
    for (int n = 0; n <= 18; ++n)
      if (e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::OutlinedLook("还剩" + std::to_string(n) + "只小泥偶"), 0xFFE0, 540,
                                       0, 720, 10, x, y))
        return n;
    return -1;
  }
  // Waits out a level's 10 s break (the countdown shows; the player only waits, so the clock is moved over
  // most of it) until the dolls' count shows.
  void AwaitLevel() {
    ClockForward(9000);
    ASSERT_TRUE(RunUntil([&] { return DollsLeft() > 0; }, 150)) << "the level's count";
  }
};

// mgb4 as ACCOUNTS.md plays it, by a person's hand (e2e_person_hand.h: 0.2 to 0.4 s to act on what he sees, a
// few pixels off his aim, so that now and then a click falls beside a doll and he clicks it again): the chat's
// rows cleared by Delete, each level's dolls are clicked one by one after its break, the count at the top
// right going down; the sixth level cleared shows "终 于 过 关 了!" for 5 s, then the table report and the
// game's end. Offered again 8 s after the end, the player finds one doll of the first level and not the
// others: when the seconds run out, "找 泥 偶 失 败" shows with the missed dolls blinking dark at their places,
// for 5 s; then the table report.
TEST_F(E2eSceneGamesBDollTest, TheClayDollHuntIsWonByClickingEveryDollThenLostWhenALevelsSecondsRunOut) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAwaitGame("mgb4"));
  e2e::PersonHand hand([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); });
  Ticks(hand.ReactTicks());
  Key(plat::Key::Delete);
  EXPECT_TRUE(LargeShown("游 戏 即 将 开 始 了!", 0xFFE0)) << "the first break";
  // Clicks the doll until the count says it is found; false when it does not (three tries).
  const auto catchDoll = [&](std::pair<int, int> doll, int left) {
    for (int tries = 0; tries < 3; ++tries) {
      hand.React();
      hand.ClickAt(doll.first, doll.second);
      Ticks(1);
      if (DollsLeft() == left - 1 || (left == 1 && DollsLeft() != 1)) return true;
    }
    return false;
  };
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    ASSERT_NO_FATAL_FAILURE(AwaitLevel());
    EXPECT_EQ(DollsLeft(), 3 * level);
    for (int left = 3 * level; left > 0; --left) {
      // A doll under the notice strip's passing words shows once they have gone by.
      std::vector<std::pair<int, int>> dolls;
      for (int t = 0; t < 30 && (dolls = DollsShown()).empty(); ++t) Ticks(10);
      ASSERT_FALSE(dolls.empty()) << left << " dolls left, none to see";
      // The nearest doll to the hand.
      const auto nearest = std::min_element(dolls.begin(), dolls.end(), [&](const auto& p, const auto& q) {
        return hand.TicksTo(p.first, p.second) < hand.TicksTo(q.first, q.second);
      });
      ASSERT_TRUE(catchDoll(*nearest, left)) << "the doll at " << nearest->first << ", " << nearest->second;
    }
    if (level < 6) EXPECT_TRUE(LargeShown("下 一 关 即 将 开 始 了", 0xFFE0)) << "the next break";
  }
  ASSERT_TRUE(LargeShown("终 于 过 关 了!", 0xFFE0)) << "the win";
  Ticks(150);  // 3 s on
  EXPECT_TRUE(LargeShown("终 于 过 关 了!", 0xFFE0)) << "the win 3 s on";
  EXPECT_FALSE(ServerSaw(kTableReport));
  ExpectTableReportAndEnd(150);

  // The next offer: one doll found, the others missed.
  ClockForward(7000);  // the town's 8 s before the next offer
  ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameStart) == 2; }, 200)) << "offered again";
  ASSERT_NO_FATAL_FAILURE(AwaitLevel());
  auto dolls = DollsShown();
  ASSERT_EQ(dolls.size(), 3u);
  ASSERT_TRUE(catchDoll(dolls.front(), 3));
  EXPECT_EQ(DollsLeft(), 2);
  const std::pair<int, int> missed = dolls.back();
  hand.GlideTo(400, 550);  // the hand off the landscape
  ClockForward(28000);     // the player searches in vain
  ASSERT_TRUE(RunUntil([&] { return LargeShown("找 泥 偶 失 败", 0xFFE0); }, 150)) << "the loss";
  // A missed doll blinks: every other second dark at its place, its painted coat in between.
  bool dark = false, painted = false;
  for (int t = 0; t < 120 && !(dark && painted); ++t) {
    Tick();
    const uint16_t p = FramePixel(missed.first, missed.second);
    const int light = ((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31);
    dark |= light < 8;
    painted |= light > 30;
  }
  EXPECT_TRUE(dark && painted) << "the missed doll blinks dark";
  EXPECT_TRUE(LargeShown("找 泥 偶 失 败", 0xFFE0)) << "the loss 2 s on";
  const size_t reports = CountSeen(kTableReport), ends = CountSeen(kGameEnd);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(kTableReport) > reports; }, 250)) << "the table report";
  ASSERT_TRUE(RunUntil([&] { return CountSeen(kGameEnd) > ends; }, 100)) << "the game's end";
}

}  // namespace
