// Bird grabbing, paper cutting, cake grabbing and catch the man over real TCP on the sample data, played as a
// person plays them: the test looks at the frame, finds what it acts on by its drawn pixels and plays with a
// person's hand (e2e_person_hand.h: a hand's speed, a few pixels off its aim, 0.2 to 0.4 s to act on what it
// sees); it reads the outcome off the screen while it stands and sees the game end after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_actiongames.h"
#include "e2e_large_text_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata_actiongames.h"

namespace {

class E2eActionHandTest : public e2e::ActionGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // A text of the large font in the colour, anywhere in the game's picture (or right of it: catch the man's
  // count reaches past it).
  bool LargeShown(const std::string& text, uint16_t colour, bool outlined = false, int right = 714) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), text, colour, 74, 4, right, 484, x, y, outlined);
  }
  // The outcome text stands from when it shows until the game ends (the server hears of the end a tick or two
  // after the town comes back): how long, in ticks (-1: it never showed within `steps`, or went before the end).
  int StandsUntilTheEnd(const std::function<bool()>& shown, int steps = 600) {
    if (!RunUntil(shown, steps)) return -1;
    int ticks = 0;
    while (!Ended() && ticks < 1000 && shown()) {
      Tick();
      ++ticks;
    }
    return RunUntil([&] { return Ended(); }, 5) ? ticks : -1;
  }
};

// ---- bird grabbing (act6: 15 sparrows at level 5) ----

struct SeenBird {
  int x = 0, y = 0;  // the middle of its body
};

class E2eBirdTest : public E2eActionHandTest {
 protected:
  int grabbed_ = 0, missed_ = 0;
  // The sparrows on the meadow: the middles of their brown bodies (a coarse grid over the game area, the points
  // of one body gathered).
  std::vector<SeenBird> Birds() const {
    std::vector<SeenBird> birds;
    std::vector<int> counts;
    for (int y = 8; y < 480; y += 4)
      for (int x = 78; x < 710; x += 4) {
        if (FramePixel(x, y) != sampledata::kBirdBody) continue;
        bool joined = false;
        for (size_t i = 0; i < birds.size() && !joined; ++i)
          if (std::abs(birds[i].x / counts[i] - x) < 16 && std::abs(birds[i].y / counts[i] - y) < 16) {
            birds[i].x += x, birds[i].y += y, ++counts[i];
            joined = true;
          }
        if (!joined) birds.push_back({x, y}), counts.push_back(1);
      }
    std::vector<SeenBird> out;
    for (size_t i = 0; i < birds.size(); ++i)
      if (counts[i] >= 8) out.push_back({birds[i].x / counts[i], birds[i].y / counts[i]});
    return out;
  }
  // The open basket's middle: the red board "放这里" shows over it while it blinks open.
  bool OpenBasket(int& x, int& y) const {
    static constexpr int kDrawn[4][2] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};
    for (const auto& d : kDrawn)
      if (FramePixel(d[0] + 14, d[1] + 10) == 0xF800) {
        x = d[0] + 55, y = d[1] + 80;
        return true;
      }
    return false;
  }
  // One try at a sparrow: the player picks the one nearest his hand and follows it with his eyes while he
  // makes up his mind (his reaction time), reckons where it will be once his hand has got there, moves the hand
  // there and presses (a few pixels off where he aimed); then, seeing the basket that blinks open, he carries it
  // there and lets go. True when the count of those left went down.
  // No sparrow taken: the minute passes (the game clock a second at a time, a frame between); "Loser!" shows
  // with the count of those left and stands 3 s before the game ends.
  void LetTheMinuteRunOut() {
    ASSERT_TRUE(RunUntil([&] { return LargeShown("剩 15 只", 0xFFE0); }, 300)) << "the count once the intro is over";
    EXPECT_FALSE(LargeShown("Loser!", 0xFFE0));
    const auto lost = [&] { return LargeShown("Loser!", 0xFFE0) && LargeShown("剩 15 只", 0xFFE0); };
    for (int s = 0; s < 70 && !lost(); ++s) {
      ClockForward(1000);
      Tick();
    }
    const int stands = StandsUntilTheEnd(lost, 60);
    EXPECT_GE(stands, 140) << "Loser! stands some 3 s before the game ends";
    EXPECT_LE(stands, 200);
  }
  bool GrabAndDeliver(int left) {
    e2e::PersonHand& hand = Hand();
    const std::vector<SeenBird> first = Birds();
    if (first.empty()) return false;
    const auto near = [&](const SeenBird& p) { return std::abs(p.x - hand.X()) + std::abs(p.y - hand.Y()); };
    SeenBird b = *std::min_element(first.begin(), first.end(), [&](const SeenBird& p, const SeenBird& q) { return near(p) < near(q); });
    const int watched = hand.ReactTicks();
    hand.Wait(watched);
    const std::vector<SeenBird> later = Birds();
    const SeenBird* same = nullptr;
    for (const SeenBird& q : later)
      if (std::abs(q.x - b.x) <= 6 * watched && std::abs(q.y - b.y) <= 6 * watched &&
          (!same || std::abs(q.x - b.x) + std::abs(q.y - b.y) < std::abs(same->x - b.x) + std::abs(same->y - b.y)))
        same = &q;
    if (!same) return false;
    const auto [px, py] = hand.Meet(b.x, b.y, same->x, same->y, watched);
    if (px < 90 || px > 700 || py < 20 || py > 470) return false;
    hand.AimAt(px, py);
    hand.Press();
    Ticks(2);
    // The hand holds the sparrow now (the pointer shows it), or closed on nothing: let go and try again.
    if (FramePixel(hand.X(), hand.Y() - 4) != sampledata::kBirdBody || FramePixel(hand.X() + 4, hand.Y() - 8) != sampledata::kBirdBody) {
      hand.Release();
      Ticks(3);
      ++missed_;
      return false;
    }
    ++grabbed_;
    int bx = 0, by = 0;
    if (!RunUntil([&] { return OpenBasket(bx, by); }, 40)) return false;
    hand.React();
    hand.AimAt(bx, by);
    Ticks(2);
    hand.Release();
    Ticks(3);
    return LargeShown("剩 " + std::to_string(left - 1) + " 只", 0xFFE0);
  }
};

// act6 as ACCOUNTS.md plays it: the sparrows fly across the meadow; a press on one takes it (the hand holds it),
// carried to the basket that blinks open ("放这里") and let go there it counts ("剩 N 只" goes down). All 15
// within the minute: "Winner!", which stands 3 s before the game ends.
TEST_F(E2eBirdTest, AllTheSparrowsCarriedIntoTheOpenBasketWin) {
  EnterActGame("act6");
  ASSERT_TRUE(RunUntil([&] { return LargeShown("剩 15 只", 0xFFE0); }, 300)) << "the count once the intro is over";
  int left = 15, tries = 0;
  while (left > 0 && tries < 400 && !Ended() && !LargeShown("Loser!", 0xFFE0)) {
    ++tries;
    if (GrabAndDeliver(left)) --left;
    else Ticks(5);
  }
  EXPECT_EQ(left, 0) << "after " << tries << " tries: " << grabbed_ << " taken, " << missed_ << " missed";
  const int stands = StandsUntilTheEnd([&] { return LargeShown("Winner!", 0xFFE0); }, 100);
  EXPECT_GE(stands, 140) << "Winner! stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(true));
  // The host's word for a win; read, the game offered again is a second round, in which no sparrow is taken.
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  ASSERT_NO_FATAL_FAILURE(LetTheMinuteRunOut());
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act6 lost: a player who takes no sparrow sees the minute run out; "Loser!" shows with the count of those left
// and stands 3 s before the game ends.
TEST_F(E2eBirdTest, TheMinuteRunningOutLoses) {
  EnterActGame("act6");
  ASSERT_NO_FATAL_FAILURE(LetTheMinuteRunOut());
}

// ---- paper cutting (act7: level 1, a stack of 180 px, 16 px a sheet) ----

class E2ePaperTest : public E2eActionHandTest {
 protected:
  // The "第 N 片" count under the holder (white, the small font).
  bool SheetsShown(int n) const {
    int x = 0, y = 0;
    return e2e::ScreenText::Find(Frame(), "第 " + std::to_string(n) + " 片", 0xFFFF, x, y);
  }
  bool Plate(uint16_t colour) const { return FramePixel(254 + 8, 112 + 8) == colour; }
  // A tap of the button held `ticks` frames: the red marker moves while it is held and the release cuts where it
  // stands.
  void Tap(int ticks) {
    Mouse(plat::InputType::MouseDown, pointerX_, pointerY_);
    Ticks(ticks);
    Mouse(plat::InputType::MouseUp, pointerX_, pointerY_);
  }
  // Clicks of 100 ms, one every half second, until the red plate shows; it stands 3 s before the failure
  // branch.
  void CutWithOrdinaryClicks() {
    int cuts = 0;
    while (cuts < 10 && !Plate(sampledata::kCutFailedPlate)) {
      Tap(5);
      Ticks(20);
      ++cuts;
    }
    EXPECT_GE(cuts, 2);
    EXPECT_LT(cuts, 10);
    const int stands = StandsUntilTheEnd([&] { return Plate(sampledata::kCutFailedPlate); }, 20);
    EXPECT_GE(stands, 130) << "失败 stands some 3 s before the game ends";
    EXPECT_LE(stands, 200);
    ASSERT_NO_FATAL_FAILURE(ExpectEnd(false));
  }
  // The intro's call, then the count of ten once the cutting starts.
  void WaitForTheStart() {
    ASSERT_TRUE(RunUntil([&] {
      int x = 0, y = 0;
      return e2e::ScreenText::Find(Frame(), "狂削十片纸张，预备...", 0xFFFF, x, y);
    }, 50)) << "the intro's call";
    ASSERT_TRUE(RunUntil([&] { return SheetsShown(10); }, 150)) << "the count once the cutting starts";
    Key(plat::Key::Delete);  // the chat rows lie over the stack's top: Delete clears them
    MoveTo(pointerX_, pointerY_);
  }
};

// act7's win needs presses no hand times: the marker starts above the white stack and runs at 560 px a second
// while the button is held, 11 px a frame (the frame the press comes in counts), and the stack loses only 16 px a
// cut, so every press of two frames or more (40 ms) runs the marker ahead of the shrinking stack. The one way
// through at the easiest level: an 80 ms press onto the stack, seven presses of exactly 40 ms, a 100-120 ms press
// that bounces the marker off the bottom and cuts on its way up, and a last 40 ms press. Then the green plate
// "成功" stands 3 s before the game ends.
TEST_F(E2ePaperTest, TenCutsWinOnlyWithPressesTimedToTheFrame) {
  EnterActGame("act7");
  ASSERT_NO_FATAL_FAILURE(WaitForTheStart());
  const int presses[10] = {4, 2, 2, 2, 2, 2, 2, 2, 5, 2};
  for (int cut = 0; cut < 10; ++cut) {
    Tap(presses[cut]);
    Ticks(20);
    ASSERT_FALSE(Plate(sampledata::kCutFailedPlate)) << "cut " << cut + 1 << " beside the stack";
    if (cut < 9) ASSERT_TRUE(SheetsShown(9 - cut)) << "a sheet off the stack at cut " << cut + 1;
  }
  const int stands = StandsUntilTheEnd([&] { return Plate(sampledata::kCutDonePlate) && SheetsShown(0); }, 20);
  EXPECT_GE(stands, 130) << "成功 stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
}

// act7 lost as a person plays it: an ordinary click (100 ms) each time runs the marker on by 55 px while the stack
// loses only 16, so it runs ahead of the stack and within a few cuts past its bottom: the red plate "失败",
// which stands 3 s before the game ends.
TEST_F(E2ePaperTest, OrdinaryClicksRunTheMarkerPastTheStackAndLose) {
  EnterActGame("act7");
  ASSERT_NO_FATAL_FAILURE(WaitForTheStart());
  ASSERT_NO_FATAL_FAILURE(CutWithOrdinaryClicks());
  // The host's word for a loss; read, the game offered again is a second round, lost the same way.
  ASSERT_NO_FATAL_FAILURE(SecondRound(false));
  ASSERT_NO_FATAL_FAILURE(WaitForTheStart());
  ASSERT_NO_FATAL_FAILURE(CutWithOrdinaryClicks());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// ---- cake grabbing (act8) ----

class E2eCakeTest : public E2eActionHandTest {
 protected:
  // The middle of the cake in grid column `col` (0..5, left to right) and row `row` (0..3, top to bottom) as the
  // frame shows the cakes: the top-left corners of their dark brown outlines, gathered into columns and rows.
  bool CakeAt(int col, int row, int& x, int& y) const {
    constexpr uint16_t kOutline = 0x8200;
    std::vector<int> lefts, tops;
    for (int py = 60; py < 484; ++py)
      for (int px = 100; px < 740; ++px)
        if (FramePixel(px, py) == kOutline && FramePixel(px - 1, py) != kOutline && FramePixel(px, py - 1) != kOutline &&
            FramePixel(px + 20, py) == kOutline && FramePixel(px, py + 20) == kOutline) {
          bool l = false, t = false;
          for (int v : lefts) l = l || std::abs(v - px) < 20;
          for (int v : tops) t = t || std::abs(v - py) < 20;
          if (!l) lefts.push_back(px);
          if (!t) tops.push_back(py);
        }
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    if (lefts.size() != 6 || tops.size() != 4) return false;
    x = lefts[static_cast<size_t>(col)] + 32;
    y = tops[static_cast<size_t>(row)] + 22;
    return true;
  }
  // Clicks the cake at (col, row) as a hand does, once the frame shows the grid; false when it does not.
  bool ClickCake(int col, int row) {
    int x = 0, y = 0;
    if (!RunUntil([&] { return CakeAt(col, row, x, y); }, 50)) return false;
    Hand().ClickAt(x, y);
    return true;
  }
  // The intro: the call to find it within 20 s over the token (令) for 3 s, then "开始找" and the count of the
  // tries and the time left.
  void WatchTheIntro() {
    ASSERT_TRUE(RunUntil([&] { return LargeShown("玩家需于 20 秒内找到", 31, true); }, 50)) << "the intro's call";
    EXPECT_TRUE(AnyPixel(380, 100, 60, 60, 0x39C7)) << "the token 令 shows";
    Key(plat::Key::Delete);  // the chat rows lie over the left cakes: Delete clears them
    ASSERT_TRUE(RunUntil([&] { return LargeShown("剩余次数:5", 2016, true) && LargeShown("剩余时间:20", 0xFFE0, true, 800); }, 300))
        << "the tries and the time once the intro is over";
  }
  // Clicks the cake at the bottom left, a click some 400 ms after the last, until the token shows or the tries
  // are used up: how many clicks it took.
  int ClickTheBottomLeftCakeUntilTheToken() {
    int clicks = 0;
    for (; clicks < 5 && !LargeShown("找到了玄铁令", 0xFFE0, true); ++clicks) {
      EXPECT_TRUE(ClickCake(0, 3)) << "the bottom left cake";
      Ticks(4);
      if (!LargeShown("找到了玄铁令", 0xFFE0, true)) {
        EXPECT_TRUE(LargeShown("剩余次数:" + std::to_string(4 - clicks), 2016, true) || clicks == 4) << "a try less";
        Ticks(15);
      }
    }
    return clicks;
  }
  // The 20 s of a game run out while the player only watches the seconds count down.
  void WatchTheSecondsRunOut() {
    for (int s = 19; s >= 1; --s) {
      ClockForward(1000);
      Tick();
      ASSERT_TRUE(LargeShown("剩余时间:" + std::to_string(s), 0xFFE0, true, 800)) << s << " s left";
    }
  }
};

// act8 won: the player clicks the cake at the bottom left again and again (a cake lifted shows "没有" when the
// token is not under it, each click a try less) until the token shows with "找到了玄铁令"; "游戏即将结束" and the
// token stand 3 s before the game ends.
TEST_F(E2eCakeTest, ClickingACakeUntilTheTokenShowsWins) {
  EnterActGame("act8");
  ASSERT_NO_FATAL_FAILURE(WatchTheIntro());
  const int clicks = ClickTheBottomLeftCakeUntilTheToken();
  const int stands = StandsUntilTheEnd([&] { return LargeShown("找到了玄铁令", 0xFFE0, true) && LargeShown("游戏即将结束", 2016, true); }, 20);
  EXPECT_GE(stands, 140) << "the token stands some 3 s before the game ends (" << clicks << " clicks)";
  EXPECT_LE(stands, 200);
}

// act8 lost: five clicks on cakes of the right half (the token is never there), each a try less, use the tries
// up: "游戏即将结束" stands 3 s without the token.
TEST_F(E2eCakeTest, FiveMissesLose) {
  EnterActGame("act8");
  ASSERT_NO_FATAL_FAILURE(WatchTheIntro());
  const int cakes[5][2] = {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 0}};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ClickCake(cakes[i][0], cakes[i][1])) << "cake " << i + 1;
    Ticks(4);
    if (i < 4) {
      EXPECT_TRUE(LargeShown("剩余次数:" + std::to_string(4 - i), 2016, true)) << "click " << i + 1 << " takes a try";
      Ticks(15);
    }
  }
  EXPECT_FALSE(LargeShown("找到了玄铁令", 0xFFE0, true));
  const int stands = StandsUntilTheEnd([&] { return LargeShown("游戏即将结束", 2016, true); }, 20);
  EXPECT_GE(stands, 140) << "the end stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
}

// act8 lost by time: a player who clicks nothing sees the 20 s run out; "游戏即将结束" stands 3 s.
TEST_F(E2eCakeTest, TheTwentySecondsRunningOutLose) {
  EnterActGame("act8");
  ASSERT_NO_FATAL_FAILURE(WatchTheIntro());
  ASSERT_NO_FATAL_FAILURE(WatchTheSecondsRunOut());
  const int stands = StandsUntilTheEnd([&] { return LargeShown("游戏即将结束", 2016, true); }, 100);
  EXPECT_GE(stands, 140) << "the end stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
}

// act8 won, then a second round from the same offer: the token found shows "找到了玄铁令" and "游戏即将结束", the
// town comes back with the host's praise, which stays unread for a while without any game starting; read, the
// game the server offers again starts once, and left to run out it is a loss: its end stands, the failure branch
// follows with the host's word for a loss, and no game starts behind it.
TEST_F(E2eCakeTest, WonThenASecondRoundLeftToRunOutLoses) {
  EnterActGame("act8");
  ASSERT_NO_FATAL_FAILURE(WatchTheIntro());
  ClickTheBottomLeftCakeUntilTheToken();
  ASSERT_TRUE(LargeShown("找到了玄铁令", 0xFFE0, true)) << "the token found";
  EXPECT_GE(StandsUntilTheEnd([&] { return LargeShown("找到了玄铁令", 0xFFE0, true) && LargeShown("游戏即将结束", 2016, true); }, 20), 140);
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(true));
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  ASSERT_NO_FATAL_FAILURE(WatchTheIntro());
  ASSERT_NO_FATAL_FAILURE(WatchTheSecondsRunOut());
  EXPECT_GE(StandsUntilTheEnd([&] { return LargeShown("游戏即将结束", 2016, true); }, 100), 140);
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// ---- catch the man (act9: variant 0, thirty men) ----

class E2eCatchManTest : public E2eActionHandTest {
 protected:
  // The falling men's middles (their robes), lowest first; caught men wear green and fallen ones lie flat.
  std::vector<SeenBird> FallingMen() const {
    std::vector<SeenBird> men;
    for (int x = 84; x < 720; x += 4) {
      int top = -1, bottom = -1;
      for (int y = 14; y < 470; y += 2)
        if (FramePixel(x, y) == sampledata::kCatchManRobe) {
          if (top < 0 || y - bottom > 20) {
            if (top >= 0 && bottom - top >= 10) men.push_back({x, (top + bottom) / 2});
            top = y;
          }
          bottom = y;
        }
      if (top >= 0 && bottom - top >= 10) men.push_back({x, (top + bottom) / 2});
    }
    // One point per man: the columns of one robe gathered.
    std::vector<SeenBird> out;
    for (const SeenBird& m : men) {
      bool known = false;
      for (SeenBird& o : out)
        if (std::abs(o.x - m.x) < 24 && std::abs(o.y - m.y) < 24) known = true;
      if (!known) out.push_back(m);
    }
    std::sort(out.begin(), out.end(), [](const SeenBird& a, const SeenBird& b) { return a.y > b.y; });
    return out;
  }
  // Plays to the end as a player does: he follows every falling man with his eyes (how fast each falls) and,
  // once he has taken in the one that will reach the net first (his reaction time, 0.2 to 0.4 s after he first
  // saw him), moves his hand to the grass
  // under him and clicks there, and so on (at most a click every 300 ms); while no man falls he sends the catcher
  // back to the middle. With `idle` the player never moves the catcher.
  void Play(bool idle) {
    Glide(400, 420);
    Key(plat::Key::Delete);  // the chat rows lie over the game's left part: Delete clears them
    struct Followed {
      int x, y, firstSeen, vy, react;
    };
    std::vector<Followed> followed;
    int lastClickX = -1000, sinceClick = 100;
    const auto over = [&] { return LargeShown("闯关失败", 0xFFE0, true) || LargeShown("闯关成功", 0xFFE0, true); };
    for (int t = 0; t < 4500 && !(t % 10 == 0 && over()) && !Ended(); ++t) {
      Tick();
      ++sinceClick;
      if (idle) continue;
      std::vector<Followed> now;
      for (const SeenBird& m : FallingMen()) {
        Followed f{m.x, m.y, t, 4, -1};
        for (const Followed& o : followed)
          if (std::abs(o.x - m.x) < 24 && m.y >= o.y - 2 && m.y - o.y < 40)
            f.firstSeen = o.firstSeen, f.vy = std::max(m.y - o.y, o.vy / 2), f.react = o.react;
        if (f.react < 0) f.react = Hand().ReactTicks();
        now.push_back(f);
      }
      followed = now;
      const Followed* next = nullptr;
      for (const Followed& f : followed)
        if (f.y < 380 && (!next || (380 - f.y) * next->vy < (380 - next->y) * f.vy)) next = &f;
      // Between men he sends the catcher back to the middle, where every column is near.
      const int x = next && t - next->firstSeen >= next->react ? next->x + 10 : next ? -1 : 370;
      if (x < 0 || sinceClick < 15 || std::abs(x - lastClickX) <= 20) continue;
      const int before = HandTicks();
      Hand().ClickAt(x, 420);
      t += HandTicks() - before;
      sinceClick = 0;
      lastClickX = x;
    }
  }
};

// act9 as ACCOUNTS.md plays it: men fall from five places in turn; a click on the grass under one sends the
// catcher there and his net catches him; of thirty, catching 28 or more wins: "闯关成功", which stands 3 s
// before the game ends.
TEST_F(E2eCatchManTest, CatchingTheFallingMenWins) {
  EnterActGame("act9");
  ASSERT_TRUE(RunUntil([&] { return LargeShown("已死 0 个", 0xFFE0, true, 800); }, 100)) << "the count of the fallen";
  Play(false);
  const int stands = StandsUntilTheEnd([&] { return LargeShown("闯关成功", 0xFFE0, true); }, 400);
  EXPECT_GE(stands, 140) << "闯关成功 stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(true));
  // The host's word for a win; read, the game offered again is a second round, in which the catcher stays put.
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  ASSERT_TRUE(RunUntil([&] { return LargeShown("已死 0 个", 0xFFE0, true, 800); }, 100));
  Play(true);
  EXPECT_GE(StandsUntilTheEnd([&] { return LargeShown("闯关失败", 0xFFE0, true); }, 100), 140);
  ASSERT_NO_FATAL_FAILURE(ExpectEnd(false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act9 lost: a catcher who never moves lets the men fall beside him; the third fallen ends the game:
// "已死 3 个" and "闯关失败", which stands 3 s before it ends.
TEST_F(E2eCatchManTest, ThreeFallenLose) {
  EnterActGame("act9");
  ASSERT_TRUE(RunUntil([&] { return LargeShown("已死 0 个", 0xFFE0, true, 800); }, 100));
  Play(true);
  // Men still falling while the end stands may land too (the count goes on to 4).
  EXPECT_TRUE(LargeShown("已死 3 个", 0xFFE0, true, 800) || LargeShown("已死 4 个", 0xFFE0, true, 800)) << "the third fallen";
  const int stands = StandsUntilTheEnd([&] { return LargeShown("闯关失败", 0xFFE0, true); }, 100);
  EXPECT_GE(stands, 140) << "闯关失败 stands some 3 s before the game ends";
  EXPECT_LE(stands, 200);
}

}  // namespace
