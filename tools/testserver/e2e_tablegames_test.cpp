// The shark keeper's menu over real TCP on the sample data ("tblshark"): the map event opens the menu on
// entry; its training button starts the bomb-dodging training (0x9F 0x09), which reports each bomb that
// touches the shark (0x9F 0x0A) and at its end their count (0x9F 0x0B n), after which the menu comes back;
// its game button starts the feeding game (0x9F 0x0D), which reports each catch (0x9F 0x0E kind) and at its end the
// score those catches make (0x9F 0x0F score). The shark arena ("tblarena"): a click on the listed table's row
// and on OK joins it (0x9F 0x19 01 00), and the server's race runs in its scene mode to its end; the same table
// joined again runs the next race. The menu's commands are pressed by their words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_person_hand.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"

namespace {

class E2eSharkMenuGamesTest : public e2e::SampleGameTest {
 protected:
  // The shark menu's command button by its word (训练, 游戏 ...), the pointer first moved off the menu.
  void PressMenuButton(const std::string& word) {
    MoveTo(790, 440);
    Ticks(1);
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown(word, 300));
  }
  std::vector<std::string> Reports(char sub) const {
    std::vector<std::string> r;
    for (const std::string& m : Seen(0x9F))
      if (m.size() >= 2 && m[1] == sub) r.push_back(m);
    return r;
  }
};

TEST_F(E2eSharkMenuGamesTest, TheMenusTrainingReportsEachBombAndTheirCount) {
  ASSERT_TRUE(EnterGame("tblshark"));
  Wait(30);  // the menu opens with the map event
  ASSERT_NO_FATAL_FAILURE(PressMenuButton("训练"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x09", 2)); }, 100)) << "the training starts";
  // The shoal's water ripples in shades of its blue, a shade every 300 ms (it never flashes another colour): along
  // a row near the foot of the area most points show blue water on every look, a fifth of a second apart.
  for (int t = 0; t < 8; ++t) {
    int blue = 0, points = 0;
    for (int x = 100; x < 700; x += 20, ++points) {
      const uint16_t p = FramePixel(x, 450);
      blue += (p & 31) > 24 && ((p >> 5) & 63) < 40;
    }
    EXPECT_GT(blue * 2, points) << "the water at look " << t;
    Ticks(10);
  }
  ASSERT_TRUE(RunUntil([&] { return !Reports('\x0B').empty(); }, 1600)) << "the 30 seconds run out";
  const std::vector<std::string> end = Reports('\x0B');
  ASSERT_EQ(end.size(), 1u);
  ASSERT_EQ(end[0].size(), 3u);
  EXPECT_EQ(static_cast<size_t>(static_cast<uint8_t>(end[0][2])), Reports('\x0A').size()) << "one report per bomb";
  // The training leaves 3 s after its end and the server opens the menu again: its training starts anew.
  Wait(360);
  ASSERT_NO_FATAL_FAILURE(PressMenuButton("训练"));
  ASSERT_TRUE(RunUntil([&] { return Reports('\x09').size() == 2; }, 100)) << "the menu is back";
}

TEST_F(E2eSharkMenuGamesTest, TheMenusFeedingGameReportsTheScoreOfItsCatches) {
  ASSERT_TRUE(EnterGame("tblshark"));
  Wait(30);
  ASSERT_NO_FATAL_FAILURE(PressMenuButton("游戏"));  // the feeding game
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x0D", 2)); }, 100)) << "the feeding game starts";
  MoveTo(400, 400);
  // What falls shows what it is: each piece its colour with its character's ink on it (the bomb black with a red
  // 炸, the leg, the fish and the meat with 腿, 鱼 and 肉), so that a player can tell the bomb from the food.
  struct Piece {
    const char* name;
    uint16_t body, ink;
    bool seen;
  };
  Piece pieces[4] = {{"the bomb", 0x2104, 0xF800, false},
                     {"the leg", 0xC408, 0x0841, false},
                     {"the fish", 0xFD20, 0x0841, false},
                     {"the meat", 0xB8A2, 0xFFFF, false}};
  const auto look = [&] {
    for (int y = 12; y < 460; y += 2)
      for (int x = 92; x < 700; ++x)
        for (Piece& piece : pieces)
          if (!piece.seen && FramePixel(x, y) == piece.body)
            for (int dx = 1; dx <= 10 && !piece.seen; ++dx) piece.seen = FramePixel(x + dx, y) == piece.ink;
  };
  int ticks = 0;  // a look every 5 ticks (100 ms): each piece shows in several
  const auto lookAndEnded = [&] {
    if (ticks++ % 5 == 0) look();
    return !Reports('\x0F').empty();
  };
  ASSERT_TRUE(RunUntil(lookAndEnded, 3100)) << "the 60 seconds run out";
  for (const Piece& piece : pieces) EXPECT_TRUE(piece.seen) << piece.name << " with its character";
  int score = 0;
  for (const std::string& catchReport : Reports('\x0E')) {
    ASSERT_EQ(catchReport.size(), 3u);
    static constexpr int kPoints[5] = {0, 1, 3, 5, -10};
    const int kind = static_cast<uint8_t>(catchReport[2]);
    ASSERT_TRUE(kind >= 1 && kind <= 4) << kind;
    score = std::max(0, score + kPoints[kind]);
  }
  const std::vector<std::string> result = Reports('\x0F');
  ASSERT_EQ(result.size(), 1u);
  ASSERT_EQ(result[0].size(), 3u);
  EXPECT_EQ(static_cast<uint8_t>(result[0][2]), static_cast<uint8_t>(score & 0xFF)) << "the score of the catches";
}

// The feeding game played by a person's hand (e2e_person_hand.h), the menu's 游戏 pressed by it too. He
// watches what falls (the leg, the fish, the meat and the bomb, each in its colour) and how fast each falls from
// one look to the next, and sees where the catcher is; a reaction time after a look he moves the pointer, a few
// pixels off, to where the catcher meets the piece worth most that it can still reach, looking past bombs on the
// way and choosing the next piece along with it. 30 points win: "游戏胜利" stands for 3 s over "得到" the score
// "分", the score the server hears. The menu opens again 4 s after the end, and the next game, played by one
// who goes after the bombs, is lost ("游戏失败", its own score line under it).
class E2eSharkFeedingHandTest : public e2e::PersonHandTest<E2eSharkMenuGamesTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // What a player tells apart: the leg, the fish, the meat and the bomb, their sizes, their worth, the body
  // colour each is painted in and the last row of that colour over the piece's top.
  struct Kind {
    int w, h, points;
    uint16_t body;
    int bodyLastRow;
  };
  static constexpr Kind kKinds[4] = {{43, 95, 1, 0xC408, 54}, {26, 73, 3, 0xFD20, 68}, {40, 40, 5, 0xB8A2, 38}, {42, 37, -10, 0x2104, 36}};
  static constexpr int kBomb = 3;
  struct Falling {
    int kind;
    int x;       // the middle of the piece
    int bottom;  // its lower edge
    int speed;   // pixels a tick it was seen to fall (0 when seen once only)
  };
  // The pieces on the frame: the points of a body colour gathered into boxes.
  std::vector<Falling> Look() const {
    struct Box {
      int kind, left, right, bottom, points;
    };
    std::vector<Box> boxes;
    for (int y = 12; y < 458; y += 2)
      for (int x = 97; x < 703; x += 2) {
        const uint16_t p = FramePixel(x, y);
        for (int k = 0; k < 4; ++k) {
          if (p != kKinds[k].body) continue;
          Box* into = nullptr;
          for (Box& b : boxes)
            if (b.kind == k && x >= b.left - 6 && x <= b.right + 6 && y <= b.bottom + 6) into = &b;
          if (!into) {
            boxes.push_back({k, x, x, y, 0});
            into = &boxes.back();
          }
          into->left = std::min(into->left, x), into->right = std::max(into->right, x);
          into->bottom = std::max(into->bottom, y), ++into->points;
        }
      }
    std::vector<Falling> seen;
    for (const Box& b : boxes)
      if (b.points >= 4) seen.push_back({b.kind, (b.left + b.right) / 2, b.bottom - kKinds[b.kind].bodyLastRow + kKinds[b.kind].h, 0});
    return seen;
  }
  // The catcher's middle: the long run of one colour across the foot of the pond.
  int CatcherX() const {
    int best = 0, bestX = 400;
    for (int y : {452, 440, 430}) {
      for (int x = 97; x < 703;) {
        const uint16_t c = FramePixel(x, y);
        int e = x;
        while (e < 703 && FramePixel(e, y) == c) ++e;
        if (e - x >= 90 && e - x <= 130 && e - x > best) best = e - x, bestX = (x + e) / 2;
        x = e;
      }
      if (best) break;
    }
    return bestX;
  }
  // What a move gives as the player foresees it: the pointer stays where it is while he reacts, then goes to `a`,
  // and after the first catch to `b`; the catcher follows it at its pace, the pieces fall at the pace seen.
  double Foresee(std::vector<Falling> pieces, int catcher, int pointer, int react, int a, int b, bool chaseBombs) const {
    double value = 0;
    int target = pointer;
    bool caughtOne = false;
    for (int t = 1; t <= 150 && !pieces.empty(); ++t) {
      if (t == react) target = a;
      if (std::abs(target - catcher) >= 5) catcher += target > catcher ? 3 : -3;
      catcher = std::clamp(catcher, 155, 645);
      const int mouthLeft = catcher - 58 + 25, mouthRight = catcher - 58 + 75;
      for (size_t i = 0; i < pieces.size();) {
        Falling& p = pieces[i];
        const Kind& k = kKinds[p.kind];
        p.bottom += p.speed;
        const int left = p.x - k.w / 2, top = p.bottom - k.h;
        const bool inX = (left >= mouthLeft && left < mouthRight) || (left + k.w >= mouthLeft && left + k.w < mouthRight);
        const bool inY = (top >= 342 && top < 362) || (p.bottom >= 342 && p.bottom < 362);
        if (inX && inY) {
          const double worth = chaseBombs ? (p.kind == kBomb ? 10 : 0) : (p.kind == kBomb ? -12 : k.points);
          value += worth * (1.0 - t / 600.0);
          if (!caughtOne && t >= react) target = b, caughtOne = true;
          pieces.erase(pieces.begin() + static_cast<long>(i));
          continue;
        }
        if (top > 470) {
          pieces.erase(pieces.begin() + static_cast<long>(i));
          continue;
        }
        ++i;
      }
    }
    return value - std::abs(catcher - 400) / 2000.0;
  }
  // Plays one game to its end text: `chaseBombs` plays the careless player.
  void PlayFeeding(bool chaseBombs) {
    ASSERT_NO_FATAL_FAILURE(PressMenuButton("游戏"));
    ASSERT_TRUE(RunUntil([&] { return Reports('\x0D').size() == games_ + 1; }, 100)) << "the feeding game starts";
    ++games_;
    Hand().GlideTo(400, 400);
    std::vector<Falling> before;
    int ticks = 0, lookedAt = 0;
    const auto wait = [&](int n) {
      Hand().Wait(n);
      ticks += n;
    };
    for (int look = 0; look < 600 && !EndShown("游戏胜利") && !EndShown("游戏失败"); ++look) {
      std::vector<Falling> pieces = Look();
      const int catcher = CatcherX(), since = std::max(ticks - lookedAt, 1);
      lookedAt = ticks;
      // How fast each falls: by where it was at the last look; a new one at the pace the pieces fall by now.
      for (Falling& p : pieces) {
        for (const Falling& q : before)
          if (q.kind == p.kind && std::abs(q.x - p.x) <= 3 && p.bottom > q.bottom) {
            const int speed = (p.bottom - q.bottom + since / 2) / since;
            if (speed >= 1 && speed <= 12) p.speed = speed;
          }
        if (p.speed == 0) p.speed = ticks < 1000 ? 3 : ticks < 2000 ? 4 : 5;
      }
      before = pieces;
      std::vector<int> targets{Hand().X()};
      for (const Falling& p : pieces) {
        if (chaseBombs != (p.kind == kBomb)) continue;
        for (int d : {-12, 0, 12}) targets.push_back(p.x + 8 + d);
      }
      for (const Falling& p : pieces)
        if (p.kind == kBomb) targets.insert(targets.end(), {p.x + 60, p.x - 72});
      for (int& t : targets) t = std::clamp(t, 110, 690);
      const int react = Hand().ReactTicks();
      int best = Hand().X();
      double bestValue = -1e9;
      for (int a : targets)
        for (int b : targets) {
          const double v = Foresee(pieces, catcher, Hand().X(), e2e::PersonHand::kReactTicks, a, b, chaseBombs);
          if (v > bestValue + 1e-9) bestValue = v, best = a;
        }
      wait(react);
      const int from = Hand().TicksTo(best, 400);
      Hand().AimAt(best, 400);
      ticks += from;
    }
  }
  // The end's words, large and outlined, over the pond.
  bool EndShown(const char* words) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), words, 0xFE04, x, y, true);  // drawn round in its outline
  }
  // The end's score line, "得到" the score "分", under the end's words.
  bool ScoreLineShown(int score) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), "得到" + std::to_string(score) + "分", 0xFE04, x, y, true);
  }
  size_t games_ = 0;
};

TEST_F(E2eSharkFeedingHandTest, APersonCatchingTheFoodWinsAndTheNextGameChasingTheBombsIsLost) {
  ASSERT_TRUE(EnterGame("tblshark"));
  PlayAtPersonsPace();
  UsePersonHand(1);
  Wait(30);
  ASSERT_NO_FATAL_FAILURE(PlayFeeding(false));
  ASSERT_TRUE(RunUntil([&] { return EndShown("游戏胜利"); }, 50)) << "the win";
  ASSERT_TRUE(RunUntil([&] { return !Reports('\x0F').empty(); }, 50));
  const int score = static_cast<uint8_t>(Reports('\x0F').back().at(2));
  EXPECT_GE(score, 30);
  EXPECT_TRUE(ScoreLineShown(score)) << "the score line of the score the server heard";
  Ticks(100);
  EXPECT_TRUE(EndShown("游戏胜利")) << "the win 2 s on";
  EXPECT_TRUE(ScoreLineShown(score)) << "the score line 2 s on";
  // The menu again, 4 s after the end: the next game, played by one who goes after the bombs.
  ASSERT_TRUE(RunUntil([&] { return !EndShown("游戏胜利"); }, 200)) << "the game leaves";
  Wait(250);
  Hand().Reseed(5);
  ASSERT_NO_FATAL_FAILURE(PlayFeeding(true));
  ASSERT_TRUE(RunUntil([&] { return EndShown("游戏失败"); }, 50)) << "the loss";
  ASSERT_TRUE(RunUntil([&] { return Reports('\x0F').size() == 2; }, 50));
  const int second = static_cast<uint8_t>(Reports('\x0F').back().at(2));
  EXPECT_LT(second, 30);
  EXPECT_TRUE(ScoreLineShown(second)) << "the loss's score line";
}

// The training played by a person's hand (e2e_person_hand.h), without a clock jump: the bombs drift right along
// their rows, so he keeps the shark on the right of the shoal (where the bombs come late) and, looking a reaction
// time apart, steers it by the pointer up or down into the band of rows that no bomb coming at it will cross
// soonest; when a bomb is about to touch it wherever it goes, he makes it jump (the right button), and while it
// is in the air he points at the band it should swim to when it lands. The server counts the training and raises
// the training degree by 5 less one for each bomb touched ("误触炸弹数:N" at the end). The menu comes back, and
// a second, careless player, who steers into the rows of the bombs and never jumps, trains in vain.
class E2eSharkTrainingHandTest : public E2eSharkMenuGamesTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static constexpr int kLeft = 91, kTop = 6, kRight = 709, kBottom = 464;  // the shoal inside its frame
  static constexpr int kPointerX = 600;                                     // where the hand keeps the shark
  struct Bomb {
    int x, y;
    double v;
  };
  // The bombs in the shoal: each a round black body with 炸 on it; its place by the body's top and right edge (the
  // body lies 4 pixels below the bomb's top and ends 5 short of its right side), whole even while it enters.
  std::vector<Bomb> Bombs() const {
    struct Box {
      int left, top, right, bottom, count;
    };
    std::vector<Box> boxes;
    for (int y = kTop; y < kBottom; ++y)
      for (int x = kLeft; x < kRight; ++x) {
        if (FramePixel(x, y) != 0x2104) continue;
        size_t i = 0;
        while (i < boxes.size() && !(x >= boxes[i].left - 4 && x <= boxes[i].right + 4 && y <= boxes[i].bottom + 2)) ++i;
        if (i == boxes.size()) boxes.push_back({x, y, x, y, 0});
        Box& b = boxes[i];
        b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.bottom = std::max(b.bottom, y), ++b.count;
      }
    std::vector<Bomb> bombs;
    for (const Box& b : boxes)
      if (b.count >= 30) bombs.push_back({b.right - 23, b.top - 4, 4.0});  // as fast as a bomb goes until seen again
    return bombs;
  }
  // The shark's eye, dark in the shark's blue body near its snout (the body just above and below its middle row);
  // false when no shark shows.
  bool SharkEye(int& ex, int& ey) const {
    int sx = 0, sy = 0, n = 0;
    for (int y = kTop + 3; y < kBottom - 3; ++y)
      for (int x = kLeft; x < kRight; ++x)
        if (FramePixel(x, y) == 0x0841 && FramePixel(x, y - 3) == 0x001F && FramePixel(x, y + 3) == 0x001F) sx += x, sy += y, ++n;
    if (n == 0) return false;
    ex = sx / n, ey = sy / n;
    return true;
  }
  // The end's count, "误触炸弹数:" and the bombs that touched the shark; -1 while it does not show.
  int CountShown() const {
    for (int n = 99; n >= 0; --n) {  // the greatest first: "误触炸弹数:1" begins "误触炸弹数:12" as well
      int x = 0, y = 0;
      if (e2e::LargeScreenText::Find(Frame(), "误触炸弹数:" + std::to_string(n), 0x07FF, x, y)) return n;
    }
    return -1;
  }
  // The menu's training degree as its value line reads (outlined in white).
  bool TrainingShown(int degree) const {
    int x = 0, y = 0;
    return e2e::OutlinedTextIn(Frame(), "训练度:" + std::to_string(degree), 0xFFFF, 0, 0, 800, 600, x, y);
  }
  // The first tick from now (within `horizon`) at which a bomb would touch the shark, whose centre is at
  // (cx, cy) and which swims to the row `toY` at 4 pixels a tick from tick `delay` on: a bomb touches the shark's
  // body (123 wide, its rows 15 above to 15 below its centre) with a corner; the player keeps a few rows clear of
  // it. Nothing touches it before tick `airborne` (in a jump). `horizon` + 1 when none would.
  static int FirstTouch(const std::vector<Bomb>& bombs, int cx, int cy, int toY, int delay, int airborne, int horizon) {
    constexpr int kClear = 6;
    const int left = cx - 61;
    for (int t = airborne; t <= horizon; ++t) {
      const int swum = std::max(0, t - std::max(delay, airborne)) * 4;
      const int y = toY > cy ? std::min(toY, cy + swum) : std::max(toY, cy - swum);
      for (const Bomb& b : bombs) {
        const double bx = b.x + b.v * t;
        if (bx + 28 >= left - kClear && bx < left + 123 && b.y >= y - 40 - kClear && b.y < y + 15 + kClear) return t;
      }
    }
    return horizon + 1;
  }
  // The menu's training button by its word, clicked by the hand.
  void PressTrainingButton() {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "训练", box); }, 300)) << "the training button";
    hand_.ClickAt(box.CentreX(), box.CentreY());
    hand_.React();
  }
  // Plays one training to its end: `careful` plays the dodger, else the careless player.
  void PlayTraining(bool careful) {
    ASSERT_NO_FATAL_FAILURE(PressTrainingButton());
    ASSERT_TRUE(RunUntil([&] { return Reports('\x09').size() == trainings_ + 1; }, 100)) << "the training starts";
    ++trainings_;
    std::vector<Bomb> before;
    int beforeTick = 0, tick = 0, landsBy = -1, eyeX = 0, eyeY = 0, sharkX = 0, sharkY = 0, aimY = 240;
    hand_.GlideTo(kPointerX, aimY);
    const auto wait = [&](int ticks) {
      hand_.Wait(ticks);
      tick += ticks;
    };
    looking_ = true;
    while (Reports('\x0B').size() < trainings_ && tick < 2500) {
      // He looks: the bombs, and how far each has drifted since his last look.
      std::vector<Bomb> bombs = Bombs();
      for (Bomb& b : bombs)
        for (const Bomb& o : before)
          if (std::abs(o.y - b.y) <= 1 && b.x >= o.x && b.x - o.x <= 4 * (tick - beforeTick) + 2 && tick > beforeTick)
            b.v = std::max(2.0, static_cast<double>(b.x - o.x) / (tick - beforeTick));
      before = bombs, beforeTick = tick;
      // The shark by its eye (35 right of its middle; in a jump the leaping picture's eye lies 26 left of it).
      const bool eye = SharkEye(eyeX, eyeY);
      const bool inAir = tick < landsBy || (eye && sharkX != 0 && std::abs(eyeX + 26 - sharkX) <= 3);
      if (eye && !inAir) sharkX = eyeX - 35, sharkY = eyeY + 3;
      const int react = hand_.ReactTicks();
      if (sharkX == 0) {
        wait(react);
        continue;
      }
      // The band to swim to: the one the bombs reach latest (the nearer of two alike), or for the careless player
      // the row of the bomb nearest the shark that is still to come.
      int best = sharkY, bestTouch = -1;
      const int airborne = inAir ? landsBy - tick : 0;
      for (int y = 65; y <= 380; y += 5) {
        const int row = y == 65 ? sharkY : y;  // where it is, then the bands from the top down
        if (careful) {
          const int touch = FirstTouch(bombs, sharkX, sharkY, row, react + 4, airborne, 150);
          if (touch > bestTouch || (touch == bestTouch && std::abs(row - sharkY) < std::abs(best - sharkY))) best = row, bestTouch = touch;
        }
      }
      if (!careful) {
        int nearest = 10000;
        for (const Bomb& b : bombs)
          if (b.x < sharkX + 61 && sharkX - 61 - b.x < nearest) nearest = sharkX - 61 - b.x, best = std::clamp(b.y + 12, 70, 375);
      }
      wait(react);
      // A jump when a bomb would touch it before his next look could act (a reaction and a press twice over).
      if (careful && !inAir && bestTouch <= react + 30) {
        // Nowhere safe in time: a jump, and the band to swim to when it lands. It leaps from where it is as he
        // presses.
        hand_.Wait(e2e::PersonHand::kRestTicks);  // a look as he is about to press
        if (SharkEye(eyeX, eyeY) && std::abs(eyeX - 35 - sharkX) <= 8) sharkX = eyeX - 35, sharkY = eyeY + 3;
        hand_.Press(plat::MouseButton::Right);
        hand_.Release(plat::MouseButton::Right);
        tick += 2 * e2e::PersonHand::kRestTicks + 2;
        landsBy = tick + 16 * 5;
      }
      // The shark stops once the pointer lies on it (within 25 rows of its middle): the hand points that far
      // past the band it is to stop in.
      const int point = std::clamp(best + (best > sharkY ? 24 : best < sharkY ? -24 : 0), kTop + 2, kBottom - 2);
      if (std::abs(point - aimY) > 3) {
        aimY = point;
        const int glide = hand_.TicksTo(kPointerX, aimY);
        hand_.AimAt(kPointerX, aimY);
        tick += glide;
      }
    }
    looking_ = false;
  }
  // Every frame while a training runs: whether the notice strip's row over the shoal shows its white words (a
  // shark there shows one white glint pixel at most), and the touches' notice as a reader reads it.
  void Look() {
    if (!looking_) return;
    int white = 0;
    for (int y = kStripTop; y < kStripTop + 15; ++y)
      for (int x = kLeft; x < kStripRight; ++x) white += FramePixel(x, y) == 0xFFFF;
    if (white > 1) ++stripOverShoal_;
    touchRead_.Seen(Frame());
  }
  size_t trainings_ = 0;
  bool looking_ = false;
  int stripOverShoal_ = 0;  // frames that showed the notice strip's words over the shoal
  // "误触炸弹" read whole on the strip (it fits the margin left of the shoal, eight columns).
  e2e::StripReadingWatch touchRead_{"误触炸弹", e2e::kStripWhite, 8};
  static constexpr int kStripTop = 74, kStripRight = 268;  // the strip's row at the top of the chat pane
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); },
                        [this](int n) {
                          for (int i = 0; i < n; ++i) {
                            Tick();
                            Look();
                          }
                        }};
};

TEST_F(E2eSharkTrainingHandTest, APersonDodgingTheBombsRaisesTheTrainingAndOneSteeringIntoThemDoesNot) {
  ASSERT_TRUE(EnterGame("tblshark"));
  Wait(30);
  PlayAtPersonsPace();
  EXPECT_TRUE(TrainingShown(120)) << "the menu's training degree";
  {
    // The menu shows the pet shark (小蓝, of the blue look): a blue body with a dark eye and its white glint.
    int blue = 0, eyes = 0;
    for (int y = 1; y < 599; ++y)
      for (int x = 1; x < 799; ++x) {
        blue += FramePixel(x, y) == 0x001F;
        eyes += FramePixel(x, y) == 0xFFFF && FramePixel(x + 1, y) == 0x0841 && FramePixel(x, y + 1) == 0x0841;
      }
    EXPECT_GE(blue, 1500) << "the shark's blue body in the menu";
    EXPECT_GE(eyes, 1) << "the shark's eye in the menu";
  }
  Key(plat::Key::Delete);  // the chat pane's rows off the shoal
  ASSERT_NO_FATAL_FAILURE(PlayTraining(true));
  // The count stands over the shoal with the hits the server heard, and 2 s on still.
  ASSERT_TRUE(RunUntil([&] { return CountShown() >= 0; }, 50)) << "the count at the end";
  const int hits = CountShown();
  ASSERT_EQ(Reports('\x0B').size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(Reports('\x0B').back().at(2)), hits) << "the count the server heard";
  EXPECT_EQ(Reports('\x0A').size(), static_cast<size_t>(hits)) << "one report per bomb";
  EXPECT_LT(hits, 5) << "the careful player keeps clear of most bombs";
  EXPECT_EQ(stripOverShoal_, 0) << "frames with the notice strip's words over the shoal";
  if (hits > 0) EXPECT_TRUE(touchRead_.Read()) << "误触炸弹 read whole beside the shoal; unread: " << touchRead_.Unread();
  Ticks(100);
  EXPECT_EQ(CountShown(), hits) << "the count 2 s on";
  // The menu again, with the training degree the server raised.
  const int degree = 120 + std::max(0, 5 - hits);
  ASSERT_TRUE(RunUntil([&] { return TrainingShown(degree); }, 500)) << "the raised training degree " << degree;
  // The next training, by one who steers into the bombs' rows and never jumps: it raises nothing.
  hand_.Reseed(9);
  touchRead_ = e2e::StripReadingWatch("误触炸弹", e2e::kStripWhite, 8);  // read afresh in this training
  ASSERT_NO_FATAL_FAILURE(PlayTraining(false));
  ASSERT_TRUE(RunUntil([&] { return CountShown() >= 0; }, 50)) << "the second count";
  const int second = CountShown();
  ASSERT_EQ(Reports('\x0B').size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(Reports('\x0B').back().at(2)), second);
  EXPECT_GE(second, 5) << "the careless player is touched by many";
  // Each touch is told on the notice strip, and this time the chat was not cleared (Delete) before the game: the
  // strip keeps to the margin left of the shoal all the same, where the touch's notice stands to be read.
  EXPECT_EQ(stripOverShoal_, 0) << "frames with the notice strip's words over the shoal without Delete";
  EXPECT_TRUE(touchRead_.Read()) << "误触炸弹 read whole beside the shoal; unread: " << touchRead_.Unread();
  Ticks(100);
  EXPECT_EQ(CountShown(), second) << "the second count 2 s on";
  // The menu back (its training button, hidden while the training shows), its training degree as the first
  // training left it.
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "训练", box); }, 400)) << "the menu again";
  Wait(20);
  EXPECT_TRUE(TrainingShown(degree)) << "the training degree stays";
}

// The arena's rows are the client's texts: the case runs on the probe's font. The player clicks with the person
// hand (e2e_table_hand.h) at a person's pace: the listed table's row, by its seats (one of two taken) in the dark
// ink, and the join button by its word; he reads each race's outcome while it stands, and joins the same table
// again after the first race has left.
class E2eSharkArenaJoinTest : public e2e::PersonHandTest<E2eSharkMenuGamesTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  size_t ModeSeen(char sub) const {
    const std::vector<std::string> all = Seen(0x8A);
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& m) { return m.size() >= 2 && m[1] == sub; }));
  }
  size_t JoinsSeen() const {
    const std::vector<std::string> all = Seen(0x9F);
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const std::string& m) { return m.compare(0, 4, std::string("\x9F\x19\x01\x00", 4)) == 0; }));
  }
  bool RaceLine(const std::string& text) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), text, 0x07FF, x, y);
  }
  // Joins the listed table from the arena's list: its row, then 加入; the server hears the join.
  void JoinListedTable() {
    int px = 0, py = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 5, 595, px, py)) << "somewhere plain to rest the pointer";
    MoveTo(px, py);  // off the rows
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "1/2", 0x0841, x, y); }, 100)) << "the listed table's row";
    // The row names its owner, seated at it, in the same ink, left of the seats on the same line.
    int ox = 0, oy = 0;
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "Marlin", 0x0841, ox, oy) && std::abs(oy - y) <= 2 && ox < x)
        << "the table's owner on its row";
    const size_t joins = JoinsSeen();
    Click(x + e2e::ScreenText::Width("1/2") / 2, y + 7);
    MoveTo(px, py);
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("加入", 20));
    ASSERT_TRUE(RunUntil([&] { return JoinsSeen() == joins + 1; }, 100)) << "table 1 is joined";
  }
  // Waits for the race's end and reads its outcome, and again 4 s on while it stands; `winner` first.
  void ReadOutcome(const std::string& winner, const std::string& second) {
    ASSERT_TRUE(RunUntil([&] { return RaceLine("恭喜第一名获得Qarvel币  200两"); }, 1500)) << "the outcome at the end";
    Key(plat::Key::Delete);  // the chat pane's rows off the finishing order
    EXPECT_TRUE(RunUntil([&] { return RaceLine("第一名  " + winner); }, 20)) << winner << " first";
    EXPECT_TRUE(RaceLine("第二名  " + second)) << second << " second";
    const size_t left = ModeSeen('\x13');
    Ticks(200);
    ASSERT_EQ(ModeSeen('\x13'), left) << "the outcome stands 4 s";
    EXPECT_TRUE(RaceLine("第一名  " + winner)) << winner << " first 4 s on";
    EXPECT_TRUE(RaceLine("恭喜第一名获得Qarvel币  200两")) << "the prize 4 s on";
    ASSERT_TRUE(RunUntil([&] { return ModeSeen('\x13') == left + 1; }, 6000)) << "the race ends and leaves";
  }
};

TEST_F(E2eSharkArenaJoinTest, AClickOnTheArenasTableRowAndOkJoinsItsRaceAndTheSameTableAgainAfterIt) {
  ASSERT_TRUE(EnterGame("tblarena"));
  PlayAtPersonsPace();
  UsePersonHand(7);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x13", 2)); }, 200)) << "the arena's entry";
  EXPECT_FALSE(ServerSaw(std::string("\x9F\x19", 2)));
  ASSERT_NO_FATAL_FAILURE(JoinListedTable());
  ASSERT_TRUE(RunUntil([&] { return ModeSeen('\x0F') == 1; }, 200)) << "the race's mode is entered";
  // The first race: the own shark wins the stake of both finishers.
  ASSERT_NO_FATAL_FAILURE(ReadOutcome("Hero", "Marlin"));
  // The arena lists the table again; the same table joined once more runs the next race, which the owner's wins.
  EXPECT_EQ(ModeSeen('\x0F'), 1u) << "no race runs before the player joins";
  ASSERT_NO_FATAL_FAILURE(JoinListedTable());
  ASSERT_TRUE(RunUntil([&] { return ModeSeen('\x0F') == 2; }, 200)) << "the next race's mode is entered";
  ASSERT_NO_FATAL_FAILURE(ReadOutcome("Marlin", "Hero"));
}

}  // namespace
