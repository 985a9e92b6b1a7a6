// The poison .. spot-the-difference games over real TCP on the sample data: each "mga" account's entry
// starts its game (24 05 02 and the busy notice) and the game's picture shows; the poison game is scored by
// carrying the wanted creature into the jar; spot the difference is
// played to a win by clicking where the right copy differs from the left one, and to a loss by five wrong
// clicks; the proficiency request carries the mode and the outcome, and 24 05 01 follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e_large_text_probe.h"
#include "e2e_person_hand.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"

namespace {

class E2ePoisonToSpotTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The player's hand (see e2e_person_hand.h); it counts the ticks that pass in `ticks_`.
  e2e::PersonHand& Hand() {
    if (!hand_)
      hand_ = std::make_unique<e2e::PersonHand>([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); },
                                                [this](int n) { PtsTicks(n); });
    return *hand_;
  }
  void PtsTicks(int n) {
    Ticks(n);
    ticks_ += n;
  }
  std::unique_ptr<e2e::PersonHand> hand_;
  int ticks_ = 0;
  // A player waiting out a game's time: ticks with the clock `ms` ahead each (a long pause between frames)
  // until `done`, at most `ticks` ticks.
  bool WaitOut(const std::function<bool()>& done, int ticks, int ms = 1000) {
    for (int i = 0; i < ticks; ++i) {
      if (done()) return true;
      ClockForward(ms);
      Tick();
    }
    return done();
  }
  // Whether the large text shows in the colour; a text that blinks on the even milliseconds is watched over a
  // few ticks with the clock nudged by one.
  bool LargeShown(const std::string& text, uint16_t colour, int& x, int& y, bool blinks = false) {
    for (int i = 0; i < (blinks ? 4 : 1); ++i) {
      if (e2e::LargeScreenText::Find(Frame(), text, colour, x, y)) return true;
      if (!blinks) break;
      client_.clock.Advance(1);
      Tick();
    }
    return false;
  }
  // Plays on untouched until the game's red "Loser" stands (within 48 s of play); its place.
  bool WaitForLoser(int& x, int& y) {
    for (int i = 0; i < 120; ++i) {
      Ticks(20);
      if (LargeShown("Loser", 0xF800, x, y, true)) return true;
    }
    return false;
  }
  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool PtsNear(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 && std::abs(((p & 31) << 3) - b) < 24;
  }
  // Whether some point of the box [x0, x1) x [y0, y1) is near the colour (a background's corner block, with the
  // game's name and its pieces partly over it).
  bool PtsNearIn(int x0, int y0, int x1, int y1, int r, int g, int b) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (PtsNear(x, y, r, g, b)) return true;
    return false;
  }
  // Enters with the account; its game starts.
  void EnterPtsGame(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  }
  // The proficiency request of the mode was sent with the value.
  bool GrantSeen(int mode, int value, size_t from = 0) const {
    const std::vector<std::string> seen = Seen(0x6E);
    for (size_t i = from; i < seen.size(); ++i)
      if (seen[i].size() >= 7 && static_cast<uint8_t>(seen[i][5]) == mode && static_cast<uint8_t>(seen[i][6]) == value) return true;
    return false;
  }
  // The right copy of the puzzle: the puzzle picture is one colour inside its black frame, the one the screen
  // shows most (its two copies side by side), and the right copy is the part of it right of the middle of both.
  // Its box.
  struct PtsBox {
    int left = 800, top = 600, right = -1, bottom = -1;
  };
  bool RightCopy(PtsBox& copy) const {
    std::vector<int> count(65536, 0);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) ++count[FramePixel(x, y)];
    const uint16_t puzzle = static_cast<uint16_t>(std::max_element(count.begin(), count.end()) - count.begin());
    if (count[puzzle] < 2 * 200 * 200) return false;
    PtsBox both;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (FramePixel(x, y) == puzzle) {
          both.left = std::min(both.left, x);
          both.right = std::max(both.right, x);
        }
    copy = PtsBox{};
    for (int y = 0; y < 600; ++y)
      for (int x = (both.left + both.right) / 2; x < 800; ++x)
        if (FramePixel(x, y) == puzzle) {
          copy.left = std::min(copy.left, x);
          copy.right = std::max(copy.right, x);
          copy.top = std::min(copy.top, y);
          copy.bottom = std::max(copy.bottom, y);
        }
    return copy.right >= 0;
  }
  // The first click, anywhere on the game, starts it: a plain spot of its picture near the middle.
  void ClickToStart() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 394, 244, x, y)) << "a plain spot of the game's picture";
    PersonClick(x, y);
  }
  // A click as a player makes it, and a look before the next.
  void PersonClick(int x, int y) {
    Hand().ClickAt(x, y);
    Hand().Wait(8);
  }
  // A click on the right copy's top-left corner, which holds no difference.
  void ClickRightCopyCorner() {
    PtsBox copy;
    ASSERT_TRUE(RunUntil([&] { return RightCopy(copy); }, 50)) << "the puzzle's right copy";
    PersonClick(copy.left + 1, copy.top + 1);
  }
  // Plays the running spot-the-difference game to its win at a person's pace: the first click starts it, then
  // each patch on the right copy that the left one lacks is clicked, picture after picture; "胜利!" stands under
  // the pictures until the game leaves with the win.
  void PlaySpotToWin() {
    ASSERT_NO_FATAL_FAILURE(ClickToStart());  // the first click starts the clock
    for (int picture = 0; picture < 5; ++picture) {
      std::vector<std::pair<int, int>> spots;
      ASSERT_TRUE(RunUntil([&] {
        spots = Differences();
        return static_cast<int>(spots.size()) == 3 + 2 * picture;
      }, 200)) << "picture " << picture << ": " << spots.size() << " differences";
      for (const auto& [x, y] : spots) PersonClick(x + 3, y + 3);
      Ticks(3);
    }
    int tx = 0, ty = 0;
    ASSERT_TRUE(RunUntil([&] { return LargeShown("胜利!", 0xF800, tx, ty); }, 20)) << "胜利! under the pictures";
    Ticks(100);
    EXPECT_TRUE(LargeShown("胜利!", 0xF800, tx, ty)) << "still shown 2 s later";
    ASSERT_TRUE(RunUntil([&] { return GrantSeen(32, 1); }, 400));
  }
  // The patches of the right copy (the sample patches' colours 0xF000 + picture x 32 + difference lie in
  // 0xF000..0xF1FF; the puzzle picture itself is one other colour): their top-left points.
  std::vector<std::pair<int, int>> Differences() const {
    std::vector<std::pair<int, int>> found;
    PtsBox copy;
    if (!RightCopy(copy)) return found;
    for (int y = copy.top; y < copy.bottom; y += 2)
      for (int x = copy.left; x < copy.right; x += 2) {
        const uint16_t p = FramePixel(x, y);
        if (p < 0xF000 || p >= 0xF200) continue;
        bool known = false;
        for (const auto& [fx, fy] : found) known = known || (x >= fx - 16 && x < fx + 16 && y >= fy - 16 && y < fy + 16 && FramePixel(fx, fy) == p);
        if (!known) found.emplace_back(x, y);
      }
    return found;
  }
};

// Spot the difference played at a person's pace (a click every half second or so): each patch on the right
// copy that the left one lacks is clicked, picture after picture; "胜利!" stands under the pictures, above the
// control panel, until the game leaves with the win.
TEST_F(E2ePoisonToSpotTest, SpotTheDifferenceIsWonByClickingEveryDifference) {
  EnterPtsGame("mga8");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(74 + 10, 4 + 10, 30, 30, 220); })) << "the background's corner at (74, 4)";
  // The instructions read: blue letters on a light ground (every point of their first words that is not ink is
  // light), not on red cells of their own.
  int ix = 0, iy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "游戏说明", 0x001F, ix, iy); }, 50)) << "the instructions";
  int dark = 0;
  for (int y = iy; y < iy + 16; ++y)
    for (int x = ix; x < ix + 4 * 16; ++x) {
      const uint16_t p = FramePixel(x, y);
      if (p == 0x001F) continue;
      dark += ((p >> 11) << 3) + (((p >> 5) & 63) << 2) + ((p & 31) << 3) < 450;
    }
  EXPECT_EQ(dark, 0) << "the instructions' ground";
  ASSERT_NO_FATAL_FAILURE(PlaySpotToWin());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
}

// The two pictures stand side by side as two: a seam that is neither picture's colour runs down between the
// left copy and the right one, over the pictures' whole height.
TEST_F(E2ePoisonToSpotTest, SpotTheDifferenceShowsItsTwoPicturesApart) {
  EnterPtsGame("mga8");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(74 + 10, 4 + 10, 30, 30, 220); }));
  ASSERT_NO_FATAL_FAILURE(ClickToStart());
  PtsBox copy;
  ASSERT_TRUE(RunUntil([&] { return RightCopy(copy); }, 50)) << "the puzzle's right copy";
  const uint16_t puzzle = FramePixel(copy.left + 1, copy.top + 1);
  int leftCopyRows = 0, seamRows = 0;
  for (int y = copy.top; y <= copy.bottom; ++y) {
    leftCopyRows += FramePixel(copy.left - 12, y) == puzzle;
    bool seam = true;
    for (int x = copy.left - 4; x < copy.left; ++x) seam = seam && FramePixel(x, y) != puzzle;
    seamRows += seam;
  }
  const int rows = copy.bottom - copy.top + 1;
  EXPECT_GT(leftCopyRows, rows * 9 / 10) << "the left copy beside the right one";
  EXPECT_EQ(seamRows, rows) << "the seam between the two pictures";
}

// Five clicks on the right copy's corner, where no difference lies, lose: "失败!" stands under the pictures;
// offered again, the next game is played to its win.
TEST_F(E2ePoisonToSpotTest, SpotTheDifferenceIsLostByTheFifthMissAndTheNextOfferWon) {
  EnterPtsGame("mga8");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(74 + 10, 4 + 10, 30, 30, 220); }));
  ASSERT_NO_FATAL_FAILURE(ClickToStart());
  Ticks(3);
  for (int miss = 0; miss < 5; ++miss) ASSERT_NO_FATAL_FAILURE(ClickRightCopyCorner());
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return LargeShown("失败!", 0xF800, tx, ty); }, 20)) << "失败! under the pictures";
  Ticks(100);
  EXPECT_TRUE(LargeShown("失败!", 0xF800, tx, ty)) << "still shown 2 s later";
  ASSERT_TRUE(RunUntil([&] { return GrantSeen(32, 0); }, 400));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
  // Offered again 8 s later, the next game is played to its win.
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x02", 3)) >= 2; }, 600)) << "offered again";
  ASSERT_TRUE(RunUntil([&] { return PtsNear(74 + 10, 4 + 10, 30, 30, 220); }));
  ASSERT_NO_FATAL_FAILURE(PlaySpotToWin());
}

TEST_F(E2ePoisonToSpotTest, PoisonGameShowsItsSecondsBoardAndBorder) {
  EnterPtsGame("mga1");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(114, 16) == 0x4208; })) << "the seconds board at (84, 14)";
  EXPECT_EQ(FramePixel(76, 200), 0x8410) << "the border";
}

// The poison game as a player plays it, at a person's pace, for its whole minute: the pale box beside the jar
// shows the creature wanted; the same creature is found running on the ground by its body colour, followed with
// the eyes for as long as this person takes to act (0.2 to 0.4 s), and the hand presses where it will be by the
// time the hand is there, a few pixels off its aim; held, it is carried into the jar (the brown picture marked
// 罐) and let go. A caught creature makes the box ask for another kind and the score beside the box grows by
// its number (1 .. 5). When the minute is over, "Time is up!" stands over the ground with the score for a few
// seconds, and the score goes to the server.

class E2ePoisonGameTest : public E2ePoisonToSpotTest {
 protected:
  // Plays the running round (see above) and reads its outcome while it stands; the score, -1 on a failure.
  void PlayPoisonRound(int& score) {
    constexpr uint16_t kPoisonBoxFill = 0xDEDB, kPoisonBoxEdge = 0xB596, kPoisonJarBody = 0x8B20;
    score = -1;
    ASSERT_TRUE(ParkPointerAway());
    // The box (its pale fill) and the colour it shows most besides its own: the wanted creature's body.
    PtsBox box, jar;
    const auto boxOf = [&](uint16_t colour, PtsBox& found) {
      found = PtsBox{};
      for (int y = 4; y < 484; ++y)
        for (int x = 74; x < 714; ++x)
          if (FramePixel(x, y) == colour) {
            found.left = std::min(found.left, x), found.right = std::max(found.right, x);
            found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y);
          }
      return found.right >= 0;
    };
    const auto wantedColour = [&] {
      std::vector<int> count(65536, 0);
      for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) ++count[FramePixel(x, y)];
      count[kPoisonBoxFill] = count[kPoisonBoxEdge] = count[0] = 0;
      return static_cast<uint16_t>(std::max_element(count.begin(), count.end()) - count.begin());
    };
    ASSERT_TRUE(RunUntil([&] { return boxOf(kPoisonBoxFill, box) && boxOf(kPoisonJarBody, jar); }, 200)) << "the wanted box and the jar";
    // The wanted creature wholly in sight on the ground (outside the box): the middle of its body.
    const auto creatureAt = [&](uint16_t colour, int& cx, int& cy) {
      PtsBox body;
      for (int y = 4; y < 484; ++y)
        for (int x = 74; x < 714; ++x)
          if ((x < box.left - 8 || x > box.right + 8 || y < box.top - 8 || y > box.bottom + 8) && FramePixel(x, y) == colour) {
            body.left = std::min(body.left, x), body.right = std::max(body.right, x);
            body.top = std::min(body.top, y), body.bottom = std::max(body.bottom, y);
          }
      if (body.right - body.left < 24 || body.bottom - body.top < 12 || body.right - body.left > 70 || body.bottom - body.top > 45) return false;
      cx = (body.left + body.right) / 2, cy = (body.top + body.bottom) / 2;
      return true;
    };
    int tx = 0, ty = 0;
    const auto timeUp = [&] { return LargeShown("Time is up!", 0xFFFF, tx, ty); };
    e2e::PersonHand& hand = Hand();
    const int jarX = (jar.left + jar.right) / 2, jarY = (jar.top + jar.bottom) / 2;
    hand.GlideTo(jarX, jarY - 120);
    int caught = 0, points = 0, drags = 0;
    while (!timeUp()) {
      const uint16_t wanted = wantedColour();
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (!RunUntil([&] { return creatureAt(wanted, x0, y0) || timeUp(); }, 300) || timeUp()) continue;
      // Followed with the eyes until the hand moves (as long as this person takes to act): where it goes and
      // how fast; the hand aims where it will be and lands a few pixels off.
      const int seen = hand.ReactTicks();
      Ticks(seen);
      if (!creatureAt(wanted, x1, y1)) continue;
      const auto [px, py] = hand.Meet(x0, y0, x1, y1, seen);
      if (px < 90 || px > 700 || py < 20 || py > 450) continue;
      ++drags;
      hand.AimAt(px, py);
      hand.Press();
      hand.AimAt(jarX, jarY);
      hand.Release();
      hand.Wait(3);
      const bool taken = boxOf(kPoisonBoxFill, box) && wantedColour() != wanted;
      if (taken && !timeUp()) {
        ++caught;
        bool counted = false;
        for (int n = 1; n <= 5 && !counted; ++n)
          if (e2e::ScreenText::Find(Frame(), "获得" + std::to_string(points + n) + " 点", 0xFFFF, tx, ty)) counted = true, points += n;
        EXPECT_TRUE(counted) << "the score beside the box grows";
      }
      hand.GlideTo(jarX, jarY - 120);
      hand.Wait(8);
    }
    EXPECT_GE(caught, 3) << "a person's hand catches a few of the wanted creatures in the minute (" << drags << " drags)";
    // The minute is over: "Time is up!" stands over the ground with the score until the game leaves.
    Ticks(100);
    EXPECT_TRUE(LargeShown("Time is up!", 0xFFFF, tx, ty)) << "still shown 2 s later";
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "获得" + std::to_string(points) + " 点", 0xFFFF, tx, ty)) << "with the score";
    ASSERT_TRUE(RunUntil([&] { return GrantSeen(7, points); }, 400)) << "the minute's score goes to the server";
    score = points;
  }
};

TEST_F(E2ePoisonGameTest, PoisonGameScoresTheWantedCreatureCarriedIntoTheJarRoundAfterRound) {
  EnterPtsGame("mga1");
  int first = 0;
  ASSERT_NO_FATAL_FAILURE(PlayPoisonRound(first));
  EXPECT_GT(first, 0);
  // The game is offered again 8 s after it ends; another person plays the second round.
  const std::string started("\x24\x05\x02", 3);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100)) << "the round's end";
  ASSERT_TRUE(RunUntil([&] { return CountSeen(started) >= 2; }, 600)) << "the game offered again";
  Hand().Reseed(7);
  int second = 0;
  ASSERT_NO_FATAL_FAILURE(PlayPoisonRound(second));
  EXPECT_GT(second, 0);
}

TEST_F(E2ePoisonToSpotTest, JigsawShowsItsTrayAndAnEmptyBoard) {
  EnterPtsGame("mga2");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(354 + 40, 4 + 30) != 0 && FramePixel(354 + 280, 4 + 450) != 0; })) << "the tray's pieces";
  EXPECT_EQ(FramePixel(34 + 40, 4 + 30), 0) << "the board is empty";
  EXPECT_EQ(FramePixel(34, 200), Rgb(0, 128, 0)) << "the board's green grid line";
  EXPECT_EQ(FramePixel(354 + 80, 200), Rgb(255, 0, 0)) << "the tray's red grid line";
}

TEST_F(E2ePoisonToSpotTest, EagleRideShowsTheValley) {
  EnterPtsGame("mga3");
  ASSERT_TRUE(RunUntil([&] { return PtsNearIn(85, 15, 122, 52, 240, 140, 20); }));
}

// The eagle ride's time runs out with the man still on the lowest eagle: "飞出山谷，指日可待" shows over the
// valley until the ride leaves, with no stage reported.
TEST_F(E2ePoisonToSpotTest, EagleRideLostWhenItsTimeRunsOut) {
  EnterPtsGame("mga3");
  ASSERT_TRUE(RunUntil([&] { return PtsNearIn(85, 15, 122, 52, 240, 140, 20); })) << "the valley";
  int x = 0, y = 0;
  ASSERT_TRUE(WaitOut([&] { return e2e::LargeScreenText::Find(Frame(), "飞出山谷，指日可待", 0x07FF, x, y, true); }, 200))
      << "the ride's end text, drawn round in black over the eagles";
  Ticks(100);
  EXPECT_TRUE(e2e::LargeScreenText::Find(Frame(), "飞出山谷，指日可待", 0x07FF, x, y, true)) << "still shown 2 s later";
  ASSERT_TRUE(RunUntil([&] { return GrantSeen(8, 0); }, 400)) << "the ride's report";
}

// The eagle ride played as a player plays it, by what the frame shows, with a person's hand: the man (green)
// stands on the lowest eagle (a block of the eagles' colours); the eagle above is watched as it flies, and when
// it will be over the man by the time a click has lifted him to its height (about 36 frames after the press),
// the person decides to click; his press comes 0.2 to 0.4 s after he decided (he reckons with 0.3 s), so now
// and then the eagle has flown past or not come yet and he falls, one of the small men at the top left less.
// Each landing on the top eagle scrolls the valley a stage on ("N/9" at the top right). He plays until the
// 121 s run out: "飞出山谷，指日可待" stands with the stages still shown, and the ride, short of the nine
// stages, is reported as lost.
// The ride is offered again 8 s after it left, and another person plays the next one the same way.
class E2eEagleRideTest : public E2ePoisonToSpotTest {
 protected:
  struct EagleBand {
    int top = 0, bottom = 0, left = 800, right = -1;
    int Middle() const { return (left + right) / 2; }
  };
  // The sample eagles: one colour per wing frame and direction; the man: one per cell of his sheet.
  // (Looked up in a table: the frame is looked at every tick.)
  static const std::vector<uint8_t>& EagleKinds() {
    static const std::vector<uint8_t> kinds = [] {
      std::vector<uint8_t> k(65536, 0);
      for (int i = 0; i < 16; ++i) k[static_cast<uint16_t>(0x6A69 + 0x0821 * (i % 8) + 0x2000 * (i / 8))] = 1;
      for (int i = 0; i < 12; ++i) k[static_cast<uint16_t>(0x03E0 + 0x0801 * i)] = 2;
      return k;
    }();
    return kinds;
  }
  static bool EagleColour(uint16_t p) { return EagleKinds()[p] == 1; }
  static bool ManColour(uint16_t p) { return EagleKinds()[p] == 2; }
  // The eagles as horizontal bands of their colour inside the game area, top to bottom, and the man's middle.
  bool EagleLook(std::vector<EagleBand>& bands, int& manX, int& manY) const {
    bands.clear();
    int n = 0, sx = 0, sy = 0;
    bool open = false;
    for (int y = 15; y < 473; y += 2) {
      int left = 800, right = -1;
      for (int x = 85; x < 703; x += 2) {
        const uint16_t p = FramePixel(x, y);
        if (EagleColour(p)) left = std::min(left, x), right = std::max(right, x);
        if (ManColour(p) && (y >= 60 || x >= 190)) ++n, sx += x, sy += y;  // (the lives left: small men at the top left)
      }
      if (right < 0) {
        open = false;
        continue;
      }
      if (!open) bands.push_back(EagleBand{y, y, left, right});
      open = true;
      EagleBand& b = bands.back();
      b.bottom = y, b.left = std::min(b.left, left), b.right = std::max(b.right, right);
    }
    if (n < 50) return false;
    manX = sx / n, manY = sy / n;
    return true;
  }
  bool StagesShown(int n) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), std::to_string(n) + "/9", 0x07FF, 600, 20, 714, 70, x, y);
  }
  bool RideLostShown() const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), "飞出山谷，指日可待", 0x07FF, 200, 180, 714, 280, x, y, true);
  }
  // The small men at the top left: the lives left (each a green blot in its 16-pixel place).
  int LivesShown() const {
    int lives = 0;
    for (int n = 1; n <= 10; ++n) {
      const int x = n <= 5 ? 74 + 16 * n : 16 * n - 6, y = n <= 5 ? 14 : 36;
      bool seen = false;
      for (int dy = 0; dy < 22 && !seen; ++dy)
        for (int dx = 0; dx < 17 && !seen; ++dx) seen = ManColour(FramePixel(x + dx, y + dy));
      lives += seen;
    }
    return lives;
  }
  // Plays the running ride to its end (see above) and reads the end while it stands.
  void PlayEagleRound(int& stages, int& landed, int& falls, int& clicks) {
    stages = landed = falls = clicks = 0;
    const size_t grants = Seen(0x6E).size();
    ASSERT_TRUE(RunUntil([&] { return PtsNearIn(85, 15, 122, 52, 240, 140, 20) && StagesShown(0); }, 200)) << "the valley";
    constexpr int kRise = 36;  // frames from the press to the man at the height of the eagle above
    constexpr int kReckoned = (e2e::PersonHand::kReactMinTicks + e2e::PersonHand::kReactMaxTicks) / 2;
    e2e::PersonHand& hand = Hand();
    hand.GlideTo(400, 300);
    std::vector<int> aboveX;  // the middles of the eagle above, frame by frame
    int lastAboveTop = -1, clickY = 0, steadyY = -1, steady = 0, lastClick = -1000;
    bool pending = false;  // a jump made whose outcome is not seen yet
    const int start = ticks_;
    bool over = false;
    while (!over && ticks_ - start < 130 * 50) {
      hand.Wait(1);
      const int frame = ticks_ - start;
      if (frame % 10 == 0) {
        over = RideLostShown();
        if (StagesShown(stages + 1)) {
          ++stages;
          if (pending) ++landed, pending = false;
          // The valley scrolls on to the next stage for several seconds, and a click makes no jump meanwhile:
          // he waits (frames twice as far apart) until he stands on the eagle again.
          int man = 0, y = -1, still = 0;
          std::vector<EagleBand> bands;
          for (int i = 0; i < 1000 && still < 10 && !RideLostShown(); ++i) {
            ClockForward(20);
            hand.Wait(1);
            const int was = y;
            still = EagleLook(bands, man, y) && y == was ? still + 1 : 0;
          }
          aboveX.clear();
          continue;
        }
      }
      std::vector<EagleBand> bands;
      int manX = 0, manY = 0;
      if (!EagleLook(bands, manX, manY)) {
        if (pending) ++falls, pending = false;  // out of sight: he fell off the bottom
        aboveX.clear();
        steady = 0;
        continue;
      }
      steady = manY == steadyY ? steady + 1 : 0;
      steadyY = manY;
      // A jump has landed once he stands (his height steady) one eagle higher; steady where he was, the press
      // came while he could not jump.
      if (pending && steady >= 10 && frame - lastClick > 20) {
        landed += manY < clickY - 120;
        pending = false;
      }
      // The eagle above: the lowest whole band above the man.
      const EagleBand* above = nullptr;
      for (const EagleBand& b : bands)
        if (b.bottom < manY - 40 && b.bottom - b.top > 80) above = &b;
      if (pending || steady < 5 || !above || above->right - above->left > 110 || above->top != lastAboveTop) {
        aboveX.clear();
        lastAboveTop = above ? above->top : -1;
        continue;
      }
      aboveX.push_back(above->Middle());
      if (aboveX.size() < 11) continue;
      // Where the eagle above will be when he reaches its height: a reckoned reaction from now, then the rise.
      const double speed = (aboveX.back() - aboveX[aboveX.size() - 11]) / 10.0;
      const double then = aboveX.back() + speed * (kReckoned + 1 + kRise);
      if (then - manX <= -13 || then - manX >= 16) continue;
      // This time the person's press comes this long after he decided.
      const int react = hand.ReactTicks();
      hand.Wait(react - e2e::PersonHand::kRestTicks - 1);
      hand.ClickAt(hand.X(), hand.Y());
      lastClick = ticks_ - start;
      clickY = manY;
      pending = true;
      ++clicks;
      aboveX.clear();
    }
    ASSERT_TRUE(over) << "the ride's end text, drawn round in black over the eagles";
    EXPECT_GE(LivesShown(), 1) << "lives left: the time ran out";
    EXPECT_TRUE(StagesShown(stages)) << stages << "/9 with the end text";
    Ticks(100);
    EXPECT_TRUE(RideLostShown()) << "still shown 2 s later";
    EXPECT_TRUE(StagesShown(stages)) << "with the stages done";
    // Short of the nine stages the ride is reported as lost.
    ASSERT_TRUE(RunUntil([&] { return GrantSeen(8, 0, grants); }, 200)) << "the ride's outcome goes to the server";
  }
};

TEST_F(E2eEagleRideTest, EagleRidePlayedByAPersonEndsWhenItsTimeRunsOutRoundAfterRound) {
  EnterPtsGame("mga3");
  int stages = 0, landed = 0, falls = 0, clicks = 0;
  ASSERT_NO_FATAL_FAILURE(PlayEagleRound(stages, landed, falls, clicks));
  EXPECT_GE(stages, 2) << "stages done; " << landed << " of " << clicks << " jumps landed, " << falls << " falls";
  // Offered again 8 s after the ride left; another person plays it.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 200)) << "the ride's end";
  ASSERT_TRUE(WaitOut([&] { return CountSeen(std::string("\x24\x05\x02", 3)) >= 2; }, 20)) << "offered again";
  Hand().Reseed(5);
  ASSERT_NO_FATAL_FAILURE(PlayEagleRound(stages, landed, falls, clicks));
  EXPECT_GE(stages, 2) << "stages done; " << landed << " of " << clicks << " jumps landed, " << falls << " falls";
}
TEST_F(E2ePoisonToSpotTest, FishingShowsThePond) {
  EnterPtsGame("mga4");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(10, 10, 230, 230, 30) || PtsNear(12, 12, 230, 230, 30); }));
  // The water where a net can be cast is blue, the bank above it green.
  int water = 0;
  for (int x = 60; x < 760; x += 20) water += PtsNear(x, 480, 30, 140, 200);
  EXPECT_GT(water, 4) << "the pond's water (the snow falls over it)";
  EXPECT_FALSE(PtsNear(60, 200, 30, 140, 200)) << "the bank";
}

TEST_F(E2ePoisonToSpotTest, HealingShowsTheWard) {
  EnterPtsGame("mga5");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(94, 24, 30, 200, 30); }));
}

// The healing game left alone: the angels fetch the patients one by one, the last death ends the game with
// "Loser" (red on the ward's dark wall) standing over the ward until it leaves with the loss reported.
TEST_F(E2ePoisonToSpotTest, HealingLostWhenEveryPatientDies) {
  EnterPtsGame("mga5");
  ASSERT_TRUE(ParkPointerAway());
  int x = 0, y = 0;
  ASSERT_TRUE(WaitForLoser(x, y)) << "Loser";
  Ticks(50);
  EXPECT_TRUE(LargeShown("Loser", 0xF800, x, y, true)) << "Loser still stands a second later";
  ASSERT_TRUE(RunUntil([&] { return GrantSeen(16, 0); }, 400)) << "the loss's report";
}

// The healing game played to a win at a person's pace: the rightmost patient (his blanket's colour) is kept
// alive for the minute while the others are left to the angels. The player holds the needle (the right button
// takes it, and gives the jar back): the lowest angel coming down over his bed (its white robe, golden wings
// and halo; one angel may hide another's head) is struck about a quarter of a second after it shows, where it
// will be by then, always above the bed so that the needle never touches the patient (one stroke drives off
// every angel it strikes); when his life bar (the red bar under him) has shrunk and no angel is near, he takes
// the jar, clicks the patient and takes the needle again. "Winner" shows at the end and stands until the game
// leaves with the win.
TEST_F(E2ePoisonToSpotTest, HealingWonByKeepingAPatientAliveForTheMinute) {
  constexpr uint16_t kLifeBar = 0xF800, kRightBlanket = 0xAD60;
  constexpr uint16_t kAngel[] = {0xFFFF, 0xFFE0, 0xFE00, 0xFE90, 0xF800};  // robe, wings, halo, head, 天使
  EnterPtsGame("mga5");
  PtsBox bed;
  ASSERT_TRUE(RunUntil([&] {
    bed = PtsBox{};
    for (int y = 200; y < 340; ++y)
      for (int x = 400; x < 714; ++x)
        if (FramePixel(x, y) == kRightBlanket) {
          bed.left = std::min(bed.left, x), bed.right = std::max(bed.right, x);
          bed.top = std::min(bed.top, y), bed.bottom = std::max(bed.bottom, y);
        }
    return bed.right - bed.left > 40;
  }, 100)) << "the rightmost patient";
  const int bedX = (bed.left + bed.right) / 2;
  // The top of his figure (the white pillow above the blanket; no angel has come down yet): the needle
  // strikes no lower than a little above it, where the patient's place begins.
  int figureTop = bed.top;
  for (int y = bed.top - 1; y >= 200; --y)
    for (int x = bed.left; x <= bed.right; ++x)
      if (FramePixel(x, y) == 0xFFFF) figureTop = y;
  ASSERT_LT(figureTop, bed.top - 10) << "his pillow";
  const int lowestStroke = figureTop - 16;
  e2e::PersonHand& hand = Hand();
  // The game's own rule (one patient kept alive for the minute wins), checked with an exact hand that reacts in
  // 0.24 s every time: a person's hand (0.2 to 0.4 s, a few pixels off its aim) playing the same way loses once
  // angels come down over his bed one after another in the last half minute (ACCOUNTS.md, mga5).
  hand.SetExact(true);
  // The lowest point of an angel over his bed (the foot of its robe), -1 when none shows; the needle at the
  // pointer is not looked at.
  const auto lowestAngel = [&] {
    int found = -1;
    for (int y = 4; y < figureTop - 2; ++y)
      for (int x = bed.left - 6; x <= bed.right + 6; ++x) {
        if (std::abs(x - hand.X()) <= 12 && std::abs(y - hand.Y()) <= 27) continue;
        const uint16_t p = FramePixel(x, y);
        if (std::find(std::begin(kAngel), std::end(kAngel), p) != std::end(kAngel)) found = y;
      }
    return found;
  };
  const auto barLength = [&] {  // its longest row just under the blanket
    int bar = 0;
    for (int y = bed.bottom; y < bed.bottom + 12; ++y) {
      int n = 0;
      for (int x = bed.left - 10; x < bed.right + 10; ++x) n += FramePixel(x, y) == kLifeBar;
      bar = std::max(bar, n);
    }
    return bar;
  };
  hand.GlideTo(bed.right + 40, figureTop - 60);
  bool needle = false, won = false;
  const auto switchTool = [&] {
    hand.ClickAt(hand.X(), hand.Y(), plat::MouseButton::Right);
    hand.Wait(5);
    needle = !needle;
  };
  switchTool();
  int seenTick = -1, seenY = 0, struck = 0, healed = 0, lastLook = -100, wx = 0, wy = 0, react = e2e::PersonHand::kReactTicks;
  while (!won && ticks_ < 75 * 50) {
    if (ticks_ - lastLook >= 10) {
      lastLook = ticks_;
      won = LargeShown("Winner", 0xFFE0, wx, wy, true);
      if (won) break;
    }
    const int angel = lowestAngel();
    if (angel < 0) seenTick = -1;
    else if (seenTick < 0 || angel < seenY) seenTick = ticks_, seenY = angel, react = hand.ReactTicks();
    if (seenTick >= 0 && ticks_ - seenTick >= react) {
      // Where the angel will be when the needle comes down: it came down steadily since it was first seen.
      const double pace = static_cast<double>(angel - seenY) / std::max(1, ticks_ - seenTick);
      if (!needle) switchTool();
      const int now = lowestAngel();
      if (now >= 0) {
        const int reach = hand.TicksTo(bedX, std::min(now - 40, lowestStroke)) + e2e::PersonHand::kRestTicks;
        const int then = now + static_cast<int>(pace * reach + 0.5);
        hand.ClickAt(bedX, std::max(std::min(then - 40, lowestStroke), 10));
        ++struck;
        hand.Wait(4);
      }
      seenTick = -1;
      continue;
    }
    const int bar = barLength();
    if (bar > 0 && bar < 44 && angel < 40) {
      if (needle) switchTool();
      hand.ClickAt(bedX, bed.top + 30);
      ++healed;
      hand.Wait(4);
      hand.GlideTo(bed.right + 40, figureTop - 60);
      switchTool();
      continue;
    }
    hand.Wait(1);
  }
  EXPECT_TRUE(won) << "Winner; angels struck " << struck << ", heals " << healed;
  EXPECT_GT(struck, 0) << "angels struck";
  EXPECT_GT(healed, 0) << "the jar used";
  Ticks(50);
  EXPECT_TRUE(LargeShown("Winner", 0xFFE0, wx, wy, true)) << "Winner still stands a second later";
  ASSERT_TRUE(RunUntil([&] { return GrantSeen(16, 1); }, 400)) << "the win's report";
}

TEST_F(E2ePoisonToSpotTest, FruitShowsTheOrchard) {
  EnterPtsGame("mga6");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(80 + 44, 44, 220, 40, 220); }));
}

// The fruit game's score line as a player reads it at the top left: "分数=" the score "/" the fruits fallen so
// far; the fallen count goes up by one as each fruit comes (one thing falls every 1.4 s; a bomb leaves the count
// as it is), and the score never exceeds it.
TEST_F(E2ePoisonToSpotTest, FruitScoreLineCountsTheFruitsFallen) {
  EnterPtsGame("mga6");
  // The line shown now: its score and fallen count, read among the few a short game can show.
  const auto line = [&](int& score, int& fallen) {
    for (fallen = 0; fallen <= 4; ++fallen)
      for (score = 0; score <= fallen; ++score) {
        int x = 0, y = 0;
        const std::string text = "分数=" + std::to_string(score) + "/" + std::to_string(fallen);
        for (bool outlined : {true, false})
          if (e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 70, 0, 400, 40, x, y, outlined)) return true;
      }
    return false;
  };
  int score = 0, fallen = 0, tick = 0;
  // Read every fifth tick (a fruit comes every 70).
  ASSERT_TRUE(RunUntil([&] { return ++tick % 5 == 0 && line(score, fallen) && fallen >= 1; }, 200)) << "the score line after the first fruit";
  const int first = fallen;
  ASSERT_TRUE(RunUntil([&] { return ++tick % 5 == 0 && line(score, fallen) && fallen > first; }, 500)) << "one fruit more";
  EXPECT_EQ(fallen, first + 1) << "one at a time";
  EXPECT_LE(score, fallen);
  // The line stands on the orchard's ground, not on the magenta block of its corner (the block lies under it).
  int magenta = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 80; x < 80 + 8 * 12; ++x) magenta += PtsNear(x, y, 220, 40, 220);
  EXPECT_EQ(magenta, 0) << "the magenta block behind the score line";
}

// The fruit game played with a person's hand, for its whole round: the person clears the chat rows (Delete)
// so that the orchard shows whole, watches the fruits fall (a round body in one of the fruits' colours, 果 橘 梨
// 瓜 葡; the black bomb 炸 is let fall), picks the next one that the man can reach before it lands, and
// 0.2 to 0.4 s after he saw it clicks the ground under it, a few pixels off; the man walks there and the fruit
// falls into his basket: the score line at the top left counts it. A fruit he lets fall bursts into a puddle
// on the ground, above the control panel. Once the 60th fruit has fallen nothing
// falls any more, the last score line stands for a few seconds and the score goes to the server. The game is
// offered again 8 s after it left and another person plays the next round the same way.
class E2eFruitTest : public E2ePoisonToSpotTest {
 protected:
  static constexpr uint16_t kFruits[5] = {0xF800, 0xFD20, 0xFFE0, 0x07E0, 0x901F};
  static constexpr uint16_t kCatcherBody = 0x841F, kPuddle = 0xF980;
  // The score line as a player follows it: the fallen count grows by one at a time, the score by one a fruit
  // caught or down by up to five a bomb; read near what it said last.
  bool ReadFruitLine(int& score, int& fallen) const {
    for (int f = fallen; f <= std::min(fallen + 3, 60); ++f)
      for (int sc = std::max(score - 5, 0); sc <= std::min(score + 3, f); ++sc) {
        int x = 0, y = 0;
        if (e2e::LargeScreenText::FindIn(Frame(), "分数=" + std::to_string(sc) + "/" + std::to_string(f), 0xFFE0, 70, 0, 400, 40, x, y, true)) {
          score = sc, fallen = f;
          return true;
        }
      }
    return false;
  }
  bool CatcherX(int& x) const {
    int n = 0, sum = 0;
    for (int y = 300; y < 460; y += 2)
      for (int px = 80; px < 720; ++px)
        if (FramePixel(px, y) == kCatcherBody) ++n, sum += px;
    if (n < 50) return false;
    x = sum / n;
    return true;
  }
  // The falling fruits: their middles.
  std::vector<std::pair<int, int>> FruitsFalling() const {
    std::vector<std::pair<int, int>> found;
    for (int y = 30; y < 400; y += 3)
      for (int x = 90; x < 720; x += 3) {
        const uint16_t p = FramePixel(x, y);
        if (std::find(std::begin(kFruits), std::end(kFruits), p) == std::end(kFruits)) continue;
        bool known = false;
        for (const auto& [fx, fy] : found) known = known || (std::abs(fx - x) < 24 && std::abs(fy - y) < 24);
        if (known) continue;
        int n = 0, sx = 0, sy = 0;
        for (int dy = -16; dy <= 16; ++dy)
          for (int dx = -16; dx <= 16; ++dx)
            if (FramePixel(x + dx, y + dy) == p) ++n, sx += x + dx, sy += y + dy;
        if (n < 300) continue;
        found.emplace_back(sx / n, sy / n);
      }
    return found;
  }
  // Plays the running round (see above) to its end and reads the last score line while it stands.
  void PlayFruitRound(int& last, int& clicks) {
    last = -1, clicks = 0;
    const size_t grants = Seen(0x6E).size();
    int score = 0, fallen = 0;
    ASSERT_TRUE(RunUntil([&] { return ReadFruitLine(score, fallen); }, 100)) << "the score line";
    Key(plat::Key::Delete);  // the chat rows lie over the orchard's left part: Delete clears them
    e2e::PersonHand& hand = Hand();
    hand.GlideTo(400, 330);
    // The man walks 15 pixels every 140 ms, a fruit falls 10 every 100 ms into his basket at about 395.
    constexpr double kWalk = 107, kFall = 100;
    int chosenX = -1000, look = 0;
    bool puddle = false;
    const int start = ticks_;
    while (fallen < 60 && ticks_ - start < 130 * 50) {
      hand.Wait(1);
      if (++look % 10 == 0) {
        ReadFruitLine(score, fallen);
        // A missed fruit's puddle (its juice) on the ground above the control panel.
        puddle = puddle || AnyPixel(80, 430, 640, 32, kPuddle);
      }
      int mx = 0;
      if (!CatcherX(mx)) continue;
      // The one chosen still falls: keep after it.
      const std::vector<std::pair<int, int>> fruits = FruitsFalling();
      bool chosenFalls = false;
      for (const auto& [fx, fy] : fruits) chosenFalls = chosenFalls || (std::abs(fx - chosenX) < 6 && fy < 390);
      if (chosenFalls) continue;
      // The next to land that he can reach, walking there after a reaction's time.
      int bestX = -1, bestY = -1;
      for (const auto& [fx, fy] : fruits) {
        const int hands = 15 + hand.TicksTo(fx, 340) + e2e::PersonHand::kRestTicks + 1;  // his reaction and his hand
        const double walk = std::max(std::abs(mx - fx) - 10, 0) / kWalk + hands / 50.0, fall = (390 - fy) / kFall;
        if (walk < fall && fy > bestY) bestX = fx, bestY = fy;
      }
      if (bestX < 0) continue;
      hand.React();
      // Clicked on the ground under it, below the falling fruits and above the man.
      hand.ClickAt(std::clamp(bestX, 100, 700), 340);
      ++clicks;
      chosenX = bestX;
    }
    ASSERT_EQ(fallen, 60) << "the 60th fruit";
    EXPECT_TRUE(puddle) << "a missed fruit's puddle on the ground, above the control panel";
    last = score;
    Ticks(100);
    score = std::max(last - 1, 0), fallen = 59;
    EXPECT_TRUE(ReadFruitLine(score, fallen) && score == last && fallen == 60) << "分数=" << last << "/60 still shown 2 s later";
    EXPECT_TRUE(FruitsFalling().empty()) << "nothing falls any more";
    ASSERT_TRUE(RunUntil([&] { return GrantSeen(12, last, grants); }, 200)) << "the score goes to the server";
  }
};

TEST_F(E2eFruitTest, FruitCaughtInTheBasketByAPersonScoresRoundAfterRound) {
  EnterPtsGame("mga6");
  int first = 0, clicks = 0;
  ASSERT_NO_FATAL_FAILURE(PlayFruitRound(first, clicks));
  EXPECT_GE(first, 20) << "fruits caught of the 60, " << clicks << " clicks";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 200)) << "the round's end";
  ASSERT_TRUE(WaitOut([&] { return CountSeen(std::string("\x24\x05\x02", 3)) >= 2; }, 20)) << "offered again";
  Hand().Reseed(9);
  int second = 0;
  ASSERT_NO_FATAL_FAILURE(PlayFruitRound(second, clicks));
  EXPECT_GE(second, 20) << "fruits caught of the 60, " << clicks << " clicks";
}

// The bee game played with a person's hand for its whole minute: the person clears the chat rows (Delete) so
// that the meadow shows whole, picks a bee (found by its white wings) and follows it with the eyes for as
// long as he takes to act (0.2 to 0.4 s), then presses where it will be by the time the hand is there, a few
// pixels off; when the pointer has closed on it (the fist holding a bee) he carries it, the button held, to
// the hive marked with honey (its golden body) and lets go there: the count beside the bee icon at the top
// left grows; an empty fist is let go and he tries again. When the seconds reach 0 the count stands a few
// seconds and goes to the server. The game is offered again 8 s after it left and another person plays the
// next minute the same way.
class E2eBeeTest : public E2ePoisonToSpotTest {
 protected:
  static constexpr uint16_t kWing = 0xDFFF, kHoney = 0xFE60, kHeldBee = 0xFFE0;
  bool CountShown(int n) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), std::to_string(n), 0xFFE0, 100, 0, 300, 40, x, y, true);
  }
  // The seconds at the top middle read 0 (a lone "0" where the seconds begin, not the last digit of 10 .. 50).
  bool SecondsAtZero() const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), "0", 0xF800, 380, 0, 440, 40, x, y, true) && x < 406 && !AnyPixel(x + 20, 0, 40, 30, 0xF800);
  }
  // The bees' middles (under their wings).
  std::vector<std::pair<int, int>> Bees() const {
    std::vector<std::pair<int, int>> found;
    for (int fy = 150; fy < 470; ++fy)
      for (int fx = 82; fx < 720; ++fx) {
        if (FramePixel(fx, fy) != kWing) continue;
        bool known = false;
        for (const auto& [bx, by] : found) known = known || (std::abs(bx - fx) < 20 && std::abs(by - 7 - fy) < 16);
        if (!known) found.emplace_back(fx + 2, fy + 7);
      }
    return found;
  }
  bool NearestBee(int x, int y, int& bx, int& by) const {
    int best = 1 << 30;
    for (const auto& [fx, fy] : Bees()) {
      const int d = std::abs(fx - x) + std::abs(fy - y);
      if (d < best) best = d, bx = fx, by = fy;
    }
    return best < 60;
  }
  // Plays the running minute (see above) and reads the count while it stands.
  void PlayBeeRound(int& count, int& presses) {
    count = -1, presses = 0;
    const size_t grants = Seen(0x6E).size();
    ASSERT_TRUE(RunUntil([&] { return CountShown(0); }, 100)) << "the count at the top left";
    Key(plat::Key::Delete);  // the chat rows lie over the meadow's left part: Delete clears them
    e2e::PersonHand& hand = Hand();
    hand.GlideTo(400, 320);
    int counted = 0;
    const int start = ticks_;
    bool over = false;
    while (!(over = SecondsAtZero()) && ticks_ - start < 70 * 50) {
      std::vector<std::pair<int, int>> seen = Bees();
      if (seen.empty()) {
        hand.Wait(2);
        continue;
      }
      // The bee nearest the hand, followed with the eyes until the hand moves.
      int x0 = 0, y0 = 0;
      NearestBee(hand.X(), hand.Y(), x0, y0);
      const int followed = hand.ReactTicks();
      hand.Wait(followed);
      int x1 = 0, y1 = 0;
      if (!NearestBee(x0, y0, x1, y1)) continue;
      const auto [px, py] = hand.Meet(x0, y0, x1, y1, followed);
      if (px < 90 || px > 710 || py < 190 || py > 445) continue;
      hand.AimAt(px, py);
      hand.Press();
      ++presses;
      hand.Wait(2);
      // The pointer is the fist holding a bee: its yellow body in the middle of the pointer.
      if (!AnyPixel(hand.X() - 4, hand.Y() - 4, 9, 9, kHeldBee)) {
        hand.Release();
        hand.Wait(4);
        continue;
      }
      PtsBox hive;
      for (int y = 0; y < 200; ++y)
        for (int x = 80; x < 720; ++x)
          if (FramePixel(x, y) == kHoney) {
            hive.left = std::min(hive.left, x), hive.right = std::max(hive.right, x);
            hive.top = std::min(hive.top, y), hive.bottom = std::max(hive.bottom, y);
          }
      ASSERT_GE(hive.right, 0) << "the honey hive";
      hand.AimAt((hive.left + hive.right) / 2, (hive.top + hive.bottom) / 2);
      hand.Wait(2);
      hand.Release();
      hand.Wait(3);
      if (CountShown(counted + 1)) ++counted;
      else if (SecondsAtZero()) break;
      else ADD_FAILURE() << "a bee let go over the honey hive was not counted (" << counted << " before)";
      hand.GlideTo(400, 320);
    }
    ASSERT_TRUE(over || SecondsAtZero()) << "the seconds at 0";
    hand.Release();
    EXPECT_TRUE(CountShown(counted)) << "the count with the seconds at 0";
    Ticks(100);
    EXPECT_TRUE(CountShown(counted)) << "the count still stands 2 s later";
    EXPECT_TRUE(SecondsAtZero()) << "with the seconds at 0";
    ASSERT_TRUE(RunUntil([&] { return GrantSeen(13, counted, grants); }, 200)) << "the count goes to the server";
    count = counted;
  }
};

TEST_F(E2eBeeTest, BeesCarriedToTheHoneyHiveByAPersonCountRoundAfterRound) {
  EnterPtsGame("mga7");
  int first = 0, presses = 0;
  ASSERT_NO_FATAL_FAILURE(PlayBeeRound(first, presses));
  EXPECT_GE(first, 3) << "bees counted in the minute, " << presses << " presses";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 200)) << "the minute's end";
  ASSERT_TRUE(WaitOut([&] { return CountSeen(std::string("\x24\x05\x02", 3)) >= 2; }, 20)) << "offered again";
  Hand().Reseed(11);
  int second = 0;
  ASSERT_NO_FATAL_FAILURE(PlayBeeRound(second, presses));
  EXPECT_GE(second, 3) << "bees counted in the minute, " << presses << " presses";
}

TEST_F(E2ePoisonToSpotTest, BeesShowTheMeadowAndTheOpenHand) {
  EnterPtsGame("mga7");
  ASSERT_TRUE(RunUntil([&] { return PtsNear(80 + 44, 44, 40, 220, 220); }));
  MoveTo(500, 300);
  Ticks(2);
  EXPECT_TRUE(AnyPixel(490, 290, 30, 30, Rgb(250, 220, 180))) << "cursor 19, the open hand";
}

// A click taken by a scene game is the game's alone: the man in the town under it does not walk. Each game is
// clicked as a player clicks it (spread over its picture, now and then twice in quick succession, which the
// window reports as a double click); the server hears no walk request (kind 6) and the control panel's
// position under the game keeps reading the place where the man entered the town.
class E2eSceneGameClickTest : public E2ePoisonToSpotTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool PositionShown() const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), "504,  408", x, y);
  }
  void ClickAllOver() {
    static constexpr int kPoints[][2] = {{200, 150}, {394, 244}, {600, 380}, {150, 420}, {650, 100}, {394, 300}};
    for (const auto& [px, py] : kPoints) {
      int x = 0, y = 0;
      if (!e2e::PlayPlainSpot(Frame(), px, py, x, y, 6)) x = px, y = py;
      Click(x, y);
      // The second press of a quick pair: the window adds a double click.
      Mouse(plat::InputType::MouseDown, x, y);
      Mouse(plat::InputType::MouseDoubleClick, x, y);
      Mouse(plat::InputType::MouseUp, x, y);
      Ticks(10);
    }
  }
  void ClickTheGame(const std::string& account) {
    EnterPtsGame(account);
    Ticks(20);
    ASSERT_TRUE(RunUntil([&] { return PositionShown(); }, 50)) << "the own position on the control panel";
    const size_t walks = Seen(6).size();
    ClickAllOver();
    Ticks(50);
    EXPECT_EQ(Seen(6).size(), walks) << account << ": a click on the game sent a walk request";
    EXPECT_TRUE(PositionShown()) << account << ": the man is still where he entered the town";
  }
};

class E2eSceneGameClickEachTest : public E2eSceneGameClickTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(E2eSceneGameClickEachTest, ClicksOnTheGameStayInIt) { ClickTheGame(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EverySceneGame, E2eSceneGameClickEachTest,
                         ::testing::Values("mga1", "mga2", "mga3", "mga4", "mga5", "mga6", "mga7", "mga8", "mgb1",
                                           "mgb2", "mgb3", "mgb4", "mgb5", "mgb6", "mgb7", "mgb8"));

// The game's end picture is still the game's: clicks on the healing game's "Loser" walk nobody.
TEST_F(E2eSceneGameClickTest, ClicksOnTheEndPictureStayInTheGame) {
  EnterPtsGame("mga5");
  ASSERT_TRUE(ParkPointerAway());
  ASSERT_TRUE(RunUntil([&] { return PositionShown(); }, 50)) << "the own position on the control panel";
  int x = 0, y = 0;
  ASSERT_TRUE(WaitForLoser(x, y)) << "Loser";
  const size_t walks = Seen(6).size();
  ClickAllOver();
  EXPECT_TRUE(LargeShown("Loser", 0xF800, x, y, true)) << "the clicks fell while the end picture stood";
  EXPECT_EQ(Seen(6).size(), walks) << "a click on the end picture sent a walk request";
  EXPECT_TRUE(PositionShown()) << "the man is still where he entered the town";
}

}  // namespace
