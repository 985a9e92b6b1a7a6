// Acupoint hitting, needle carving, the magic ball duel, the dodging fight and the light jump played to their
// end as a person plays them: what the player acts on is found by its drawn pixels, reactions come some ten
// to fifteen frames late, the pointer glides at a hand's pace and clicks come a few hundred milliseconds
// apart; each game's last words are read while they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "e2e_actiongames.h"
#include "e2e_large_text_probe.h"
#include "e2e_text_probe.h"
#include "sampledata_actiongames.h"

namespace {

class E2eActionPlayTest : public e2e::ActionGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool SmallText(std::string_view text, uint16_t colour) const { return e2e::ScreenText::Shown(Frame(), text, colour); }
  bool LargeText(std::string_view text, uint16_t colour, bool outlined = false) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), text, colour, x, y, outlined);
  }
  // The same where the game writes it: the text's top-left within 8 pixels of (x, y).
  bool LargeTextAt(std::string_view text, uint16_t colour, int x, int y, bool outlined = false) const {
    int fx = 0, fy = 0;
    const int w = e2e::LargeScreenText::Width(text, outlined);
    return e2e::LargeScreenText::FindIn(Frame(), text, colour, x - 8, y - 8, x + w + 9, y + e2e::LargeScreenText::kRows + 9, fx,
                                        fy, outlined);
  }
};

// ---- acupoint hitting

class E2eAcupointTest : public E2eActionPlayTest {
 protected:
  // The middles of the lit acupoints on the frame (the lit frames of "Hit01", 22 px boxes).
  std::vector<std::pair<int, int>> LitPoints() const {
    std::vector<std::pair<int, int>> boxes;
    for (int y = 4; y < 484; y += 4)
      for (int x = 74; x < 714; x += 4) {
        const uint16_t p = FramePixel(x, y);
        bool lit = false;
        for (int k = 0; k < 6 && !lit; ++k) lit = p == sampledata::ActHitFrameColour(0, k);
        if (!lit) continue;
        bool known = false;
        for (const auto& b : boxes) known = known || (std::abs(b.first - x) < 22 && y - b.second < 22 && y >= b.second);
        if (!known) boxes.emplace_back(x, y);
      }
    // Each point's middle: the middle of its lit pixels.
    for (auto& b : boxes) {
      int left = 9999, top = 9999, right = -1, bottom = -1;
      for (int y = std::max(b.second - 4, 0); y < std::min(b.second + 26, 600); ++y)
        for (int x = std::max(b.first - 4, 0); x < std::min(b.first + 26, 800); ++x) {
          const uint16_t p = FramePixel(x, y);
          bool lit = false;
          for (int k = 0; k < 6 && !lit; ++k) lit = p == sampledata::ActHitFrameColour(0, k);
          if (lit) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      b = {(left + right) / 2, (top + bottom) / 2};
    }
    return boxes;
  }
  // Watches one stage's lighting: the points in the order they lit, once they have gone dark for a person's
  // reaction time (0.2 to 0.4 s). `watch` runs on every frame.
  std::vector<std::pair<int, int>> WatchStage(const std::function<void()>& watch = [] {}) {
    std::vector<std::pair<int, int>> order;
    int dark = 0;
    const int react = Hand().ReactTicks();
    for (int tick = 0; tick < 900; ++tick) {
      Tick();
      watch();
      const auto lit = LitPoints();
      for (const auto& p : lit) {
        bool known = false;
        for (const auto& q : order) known = known || (std::abs(p.first - q.first) < 11 && std::abs(p.second - q.second) < 11);
        if (!known) order.push_back(p);
      }
      dark = lit.empty() ? dark + 1 : 0;
      if (!order.empty() && dark >= react) return order;
    }
    return order;
  }
  // Clicks the points in that order, a click every 300 ms or so.
  void ClickInOrder(const std::vector<std::pair<int, int>>& order) {
    for (const auto& p : order) {
      HandClick(p.first, p.second);
      Ticks(6);
    }
  }
  // The first stage watched, then its second point clicked while the first is due: the order tags (the due
  // point's on red) stand, and the game ends with the failure branch.
  void LoseTheFirstStage() {
    const auto order = WatchStage();
    ASSERT_EQ(order.size(), 3u) << "the first stage lights three points";
    HandClick(order[1].first, order[1].second);
    const auto tags = [&] {
      const auto tag = [&](const std::pair<int, int>& p, uint16_t colour) { return AnyPixel(p.first - 16, p.second - 16, 32, 32, colour); };
      return tag(order[0], sampledata::kHitTagDue) && tag(order[1], sampledata::kHitTagPlain) && tag(order[2], sampledata::kHitTagPlain);
    };
    ExpectOutcomeStands(tags, "the order tags, the due point's on red", 20);
    ExpectEnd(false);
  }
  static constexpr uint16_t kCallColour = 0x001F;  // the game's texts: blue on the chest's white band
  // A call whose bottom row an order tag of a point under it may cover (the tags of points 4 and 6 reach one
  // row into the text).
  bool CallOverTags(std::string_view text) const {
    e2e::ScreenText::Shape shape = e2e::ScreenText::Look(text);
    std::erase_if(shape.ink, [](const std::pair<int, int>& p) { return p.second >= 14; });
    int x = 0, y = 0;
    return e2e::ScreenText::FindShapeIn(Frame(), shape, kCallColour, 0, 0, 800, 600, x, y);
  }
};

// act1 won at a person's pace: "即将开穴，预备...!" announces the first stage; the points light one a second and
// go out; clicked in their order they turn green and the next stage ("开始!") lights two more; after the
// 11-point stage "恭喜完全过关" stands before the game ends with the success branch; the host's word for a win
// follows in the town, and the game offered again once it is read is a second round.
TEST_F(E2eAcupointTest, WonByClickingTheLitPointsInTheirOrder) {
  EnterActGame("act1");
  Key(plat::Key::Delete);  // the chat rows may lie over the lower left points
  bool announced = false, started = false;
  std::vector<size_t> lengths;
  for (int stage = 0; stage < 5; ++stage) {
    const auto order = WatchStage([&] {
      announced = announced || SmallText("即将开穴，预备...!", kCallColour);
      started = started || SmallText("开始!", kCallColour);
    });
    lengths.push_back(order.size());
    ClickInOrder(order);
    if (stage < 4) {
      EXPECT_TRUE(RunUntil([&] { return SmallText("下一穴关，接招...", kCallColour); }, 40)) << "stage " << stage;
    }
  }
  EXPECT_TRUE(announced) << "the first stage's call";
  EXPECT_TRUE(started) << "the later stages' call";
  EXPECT_EQ(lengths, (std::vector<size_t>{3, 5, 7, 9, 11}));
  ExpectOutcomeStands([&] { return SmallText("恭喜完全过关", kCallColour); }, "恭喜完全过关");
  ExpectEnd(true);
  // The host's word for a win; read, the game offered again is a second round, lost in its first stage.
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  Key(plat::Key::Delete);
  ASSERT_NO_FATAL_FAILURE(LoseTheFirstStage());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act1 lost in its first stage: a click on the second lit point while the first is due fails the stage, which
// has no failure text; the points of the stage show their order tags instead, the due one on red, and stay for
// the player to read before the game ends with the failure branch; the town comes back with the host's word for
// a loss, and no game starts again while it stands.
TEST_F(E2eAcupointTest, LostInTheFirstStageShowsTheOrderOfThePoints) {
  EnterActGame("act1");
  Key(plat::Key::Delete);
  ASSERT_NO_FATAL_FAILURE(LoseTheFirstStage());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act1 lost in the second stage: a click on its second lit point while the first is due flashes that point,
// and "只过第一关" and the points' order tags (the due one's on red) stand before the game ends; the stage
// cleared counts, so the map event takes its success branch.
TEST_F(E2eAcupointTest, LostInTheSecondStageSaysHowFarThePlayerGot) {
  EnterActGame("act1");
  Key(plat::Key::Delete);
  ClickInOrder(WatchStage());
  const auto order = WatchStage();
  ASSERT_EQ(order.size(), 5u) << "the second stage lights five points";
  HandClick(order[1].first, order[1].second);
  const auto tags = [&] {
    const auto tag = [&](const std::pair<int, int>& p, uint16_t colour) { return AnyPixel(p.first - 16, p.second - 16, 32, 32, colour); };
    return tag(order[0], sampledata::kHitTagDue) && tag(order[1], sampledata::kHitTagPlain) && tag(order[4], sampledata::kHitTagPlain);
  };
  ASSERT_TRUE(RunUntil(tags, 20)) << "the order tags, the due point's on red";
  ExpectOutcomeStands([&] { return CallOverTags("只过第一关") && tags(); }, "只过第一关");
  ExpectEnd(true);
}

// ---- needle carving

class E2eNeedleTest : public E2eActionPlayTest {
 protected:
  // The needle's red grip (the box it is taken by): its top-left, or false.
  bool Grip(int& x, int& y) const {
    for (int py = 30; py < 460; ++py)
      for (int px = 1; px < 680; ++px)
        if (FramePixel(px, py) == sampledata::kCarveGrip && FramePixel(px - 1, py + 4) == kGripRing &&
            FramePixel(px + 8, py + 4) == kGripRing && FramePixel(px + 4, py - 1) == kGripRing) {
          bool solid = true;
          for (int dy = 0; dy < 8 && solid; ++dy)
            for (int dx = 0; dx < 8 && solid; ++dx) solid = FramePixel(px + dx, py + dy) == sampledata::kCarveGrip;
          if (!solid) continue;
          x = px, y = py;
          return true;
        }
    return false;
  }
  // The light lane's pixels, gathered over a few seconds (the bees fly over it).
  std::vector<uint8_t> Lane() {
    std::vector<uint8_t> lane(800 * 600, 0);
    for (int n = 0; n < 40; ++n) {
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
          const uint16_t p = FramePixel(x, y);
          // The needle's gold shaft lies over the lane where it crosses it.
          if (((p >> 11) >= 27 && ((p >> 5) & 63) >= 52 && (p & 31) >= 20) || p == kNeedleShaft) lane[y * 800 + x] = 1;
        }
      Ticks(5);
    }
    return lane;
  }
  // The middle line of the lane from the start at the left edge to its end (the last checkpoint): the way that
  // keeps farthest inside the lane, each point next to the one before.
  static std::vector<std::pair<int, int>> LanePath(const std::vector<uint8_t>& lane) {
    constexpr int W = 800, H = 600, kDeep = 5;
    // depth: how many rings of lane lie around a pixel (0 off the lane, up to kDeep).
    std::vector<uint8_t> depth(lane), next(lane.size());
    for (int k = 1; k < kDeep; ++k) {
      for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
          const int i = y * W + x;
          bool all = depth[i] >= k;
          for (int d : {-1, 1, -W, W, -W - 1, -W + 1, W - 1, W + 1}) all = all && depth[i + d] >= k;
          next[i] = static_cast<uint8_t>(all ? k + 1 : std::min<int>(depth[i], k));
        }
      depth.swap(next);
    }
    const auto nearest = [&](int x, int y) {
      int best = -1;
      double d = 1e9;
      for (int i = 0; i < W * H; ++i)
        if (depth[i] >= 3 && std::hypot(i % W - x, i / W - y) < d) d = std::hypot(i % W - x, i / W - y), best = i;
      return best;
    };
    const int from = nearest(16, 250), to = nearest(650, 205);
    if (from < 0 || to < 0) return {};
    std::vector<int> cost(W * H, 1 << 30), back(W * H, -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    cost[from] = 0;
    open.push({0, from});
    while (!open.empty()) {
      const auto [c, at] = open.top();
      open.pop();
      if (c > cost[at]) continue;
      if (at == to) break;
      for (int step : {-1, 1, -W, W}) {
        const int n = at + step;
        if (n < 0 || n >= W * H || depth[n] < 3) continue;
        const int nc = c + 1 + 6 * (kDeep - depth[n]);
        if (nc < cost[n]) cost[n] = nc, back[n] = at, open.push({nc, n});
      }
    }
    std::vector<std::pair<int, int>> path;
    if (back[to] < 0) return path;
    for (int at = to; at != from; at = back[at]) path.emplace_back(at % W, at / W);
    path.emplace_back(from % W, from / W);
    std::reverse(path.begin(), path.end());
    return path;
  }
  // The flying bees' bodies (their middles; the lives' bees at the bottom are left out).
  std::vector<std::pair<int, int>> Bees() const {
    std::vector<std::pair<int, int>> bees;
    std::vector<int> n;
    for (int y = 0; y < 440; y += 2)
      for (int x = 0; x < 800; x += 2) {
        const uint16_t p = FramePixel(x, y);
        if (p < sampledata::kCarveBee || p >= sampledata::kCarveBee + 16) continue;
        size_t k = 0;
        while (k < bees.size() && std::hypot(bees[k].first / n[k] - x, bees[k].second / n[k] - y) > 30) ++k;
        if (k == bees.size()) bees.emplace_back(0, 0), n.push_back(0);
        bees[k].first += x, bees[k].second += y, ++n[k];
      }
    for (size_t k = 0; k < bees.size(); ++k) bees[k] = {bees[k].first / n[k], bees[k].second / n[k]};
    return bees;
  }
  // Whether a bee seen with its body's middle at (bx, by) stings a needle point at (x, y), with a margin: the
  // point lies 44 to 94 pixels left of the middle and from 20 above to 26 below it.
  static bool Stings(const std::pair<int, int>& bee, int x, int y, int margin) {
    return x >= bee.first - 94 - margin && x < bee.first - 44 + margin && y >= bee.second - 20 - margin && y < bee.second + 26 + margin;
  }
  // Takes the needle by its grip, the hand aiming at its middle (a few pixels off); the needle's point lies
  // (gripX_, gripY_) up and left of the pointer then: its grip's corner is (51, 37) off the point.
  void TakeNeedle() {
    int gx = 0, gy = 0;
    ASSERT_TRUE(RunUntil([&] { return Grip(gx, gy); }, 100)) << "the needle's red grip";
    Hand().AimAt(gx + 4, gy + 4);
    Hand().Press();
    Ticks(2);
    gripX_ = Hand().X() - (gx - sampledata::kCarveGripLeft);
    gripY_ = Hand().Y() - (gy - sampledata::kCarveGripTop);
  }
  int gripX_ = 55, gripY_ = 41;
  void PullOffTheLaneFiveTimes() {
    for (int fault = 0; fault < 5; ++fault) {
      SCOPED_TRACE(fault);
      ASSERT_NO_FATAL_FAILURE(TakeNeedle());
      Glide(Hand().X(), Hand().Y() + 40);  // straight down: the point leaves the lane
      Hand().Release();
      if (fault < 4) {
        ASSERT_TRUE(RunUntil([&] { return LargeText("刺到边线", kSideText, true); }, 20)) << "刺到边线";
        ASSERT_TRUE(RunUntil([&] { return !LargeText("刺到边线", kSideText, true); }, 100)) << "the needle back at the start";
        Hand().React();
      }
    }
    ExpectOutcomeStands([&] { return LargeText("刺字失败", kSideText, true); }, "刺字失败");
    ExpectEnd(false);
  }
  static constexpr uint16_t kNeedleShaft = 0xFEA0, kGripRing = 0x2104;
  static constexpr uint16_t kSideText = 0xFFE0;  // the side panel's words, yellow
};

// act2 won: the needle taken by its red grip and led with its point along the middle of the light lane, some
// 8 pixels a tick (400 a second), holding back while a bee comes near the needle; every checkpoint shows a
// piece of the word, and at the lane's end "刺字成功" stands at the right before the success branch.
TEST_F(E2eNeedleTest, WonByLeadingTheNeedlesPointAlongTheLane) {
  EnterActGame("act2");
  Key(plat::Key::Delete);  // the chat rows lie over the lane's upper left
  const std::vector<uint8_t> lane = Lane();
  const std::vector<std::pair<int, int>> path = LanePath(lane);
  ASSERT_GT(path.size(), 2000u) << "the lane from its start to its end";
  TakeNeedle();
  // What the player saw of the bees some frames ago, and how they were flying then.
  std::deque<std::vector<std::pair<int, int>>> seen;
  const auto flight = [&](const std::pair<int, int>& bee) {
    const auto& before = seen.front();  // 6 frames earlier
    std::pair<double, double> v{0, 0};
    double d = 40;
    for (const auto& b : before)
      if (std::hypot(b.first - bee.first, b.second - bee.second) < d)
        d = std::hypot(b.first - bee.first, b.second - bee.second), v = {(bee.first - b.first) / 5.0, (bee.second - b.second) / 5.0};
    return v;
  };
  // Whether the needle's point at path index i stays clear of every bee (as the player sees them flying) for
  // the next 30 frames.
  const auto clear = [&](size_t i, const std::vector<std::pair<int, int>>& bees) {
    for (const auto& b : bees) {
      const auto v = flight(b);
      for (int h = 0; h <= 50; h += 2)
        if (Stings({b.first + static_cast<int>(v.first * h), b.second + static_cast<int>(v.second * h)}, path[i].first,
                   path[i].second, 20))
          return false;
    }
    return true;
  };
  size_t at = 0;
  while (at + 1 < path.size() && !ActEnded()) {
    seen.push_back(Bees());
    if (seen.size() > 12) seen.pop_front();
    const auto& bees = seen[seen.size() > 6 ? seen.size() - 7 : 0];  // the player reacts 6 frames late
    const size_t ahead = std::min(path.size() - 1, at + 8);
    size_t goal = at;
    if (clear(ahead, bees)) {
      goal = ahead;
    } else if (!clear(at, bees)) {
      // Out of the bee's way along the lane, the nearer side first.
      for (size_t d = 8; d < 400; d += 8) {
        if (at >= d && clear(at - d, bees)) { goal = at - 8; break; }
        if (at + d < path.size() && clear(at + d, bees)) { goal = at + 8 < path.size() ? at + 8 : at; break; }
      }
    }
    at = goal;
    GlideStep(path[at].first + gripX_, path[at].second + gripY_, 12);
    if (at % 10 == 0) {
      ASSERT_FALSE(LargeTextAt("刺到边线", kSideText, 684, 280, true))
          << "off the lane at " << path[at].first << "," << path[at].second << (LargeTextAt("刺到蜜蜂", kSideText, 684, 250, true) ? " (stung)" : "");
      ASSERT_FALSE(LargeTextAt("刺到蜜蜂", kSideText, 684, 280, true)) << "stung at " << path[at].first << "," << path[at].second;
    }
  }
  Hand().Release();
  ExpectOutcomeStands([&] { return LargeText("刺字成功", kSideText, true); }, "刺字成功");
  ExpectEnd(true);
  // The host's word for a win; read, the game offered again is a second round, lost off the lane.
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  Key(plat::Key::Delete);
  ASSERT_NO_FATAL_FAILURE(PullOffTheLaneFiveTimes());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act2 lost: five times the needle is taken and pulled off the lane; each time "刺到边线" stands beside the board,
// a life goes and the needle comes back to the start; the fifth time "刺字失败" stands before the failure branch,
// and the town comes back with the host's word for a loss.
TEST_F(E2eNeedleTest, LostByPullingTheNeedleOffTheLaneFiveTimes) {
  EnterActGame("act2");
  Key(plat::Key::Delete);
  ASSERT_NO_FATAL_FAILURE(PullOffTheLaneFiveTimes());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// ---- the magic ball duel

class E2eMagicBallTest : public E2eActionPlayTest {
 protected:
  static constexpr int kBoardLeft = 145, kBoardTop = 38, kCell = 25;
  // A cell's ball as drawn: its colour 1..7 (bright when settled, dull while fresh or falling), 10 a stone, 0
  // none.
  static int BallOf(uint16_t p, bool& dull) {
    for (int c = 1; c <= 7; ++c) {
      if (p == sampledata::kBallColours[c]) return dull = false, c;
      if (p == (sampledata::kBallColours[c] & 0xBDF7)) return dull = true, c;
    }
    dull = false;
    return p == sampledata::kBallStone ? 10 : 0;
  }
  struct Board {
    std::array<std::array<int, 8>, 15> cell{};  // settled balls
    int fallColumn = -1, fallY = 0, fallColour = 0;
  };
  // The player's board as drawn: the settled balls at their cells and the falling ball (the highest dull one).
  Board ReadBoard() const {
    Board b;
    for (int c = 0; c < 8; ++c) {
      const int x = kBoardLeft + kCell * c + 12;
      for (int y = kBoardTop + 2; y < kBoardTop + 15 * kCell; ++y) {
        bool dull = false;
        const int ball = BallOf(FramePixel(x, y), dull);
        if (ball == 0) continue;
        if (dull && ball != 10 && (b.fallColumn < 0 || y < b.fallY) && (y - kBoardTop - 2) % kCell != 0) {
          b.fallColumn = c, b.fallY = y, b.fallColour = ball;
        }
      }
      for (int r = 0; r < 15; ++r) {
        bool dull = false;
        b.cell[r][c] = BallOf(FramePixel(x, kBoardTop + kCell * r + 16), dull);
      }
    }
    if (b.fallColumn >= 0)  // the falling ball is not one of the settled ones
      for (int r = 0; r < 15; ++r)
        if (kBoardTop + kCell * r + 16 >= b.fallY - 2 && kBoardTop + kCell * r + 16 <= b.fallY + 24) b.cell[r][b.fallColumn] = 0;
    return b;
  }
  // Holds the key down for `ticks` (the keyboard repeats it some 25 times a second), then lets it go.
  void HoldKey(plat::Key k, int ticks) {
    KeyEvent(plat::InputType::KeyDown, k);
    for (int t = 1; t <= ticks; ++t) {
      Tick();
      if (t % 2 == 0) {
        plat::InputEvent e;
        e.type = plat::InputType::KeyDown;
        e.key = k;
        e.repeat = true;
        client_.display.InjectEvent(e);
      }
    }
    KeyEvent(plat::InputType::KeyUp, k);
    Tick();
  }
  // A tap of an arrow key as a finger makes it, some eight a second: pressed for 60 ms, then let go.
  void Tap(plat::Key k) {
    KeyEvent(plat::InputType::KeyDown, k);
    Ticks(3);
    KeyEvent(plat::InputType::KeyUp, k);
    Ticks(3);
  }
  // The key line under the wells, read as the player reads it: the box of its white words (the background is a
  // JPEG: near white) below the wells' frames, and whether none of the game's own texts (the cyan scores, the
  // yellow seconds) lies over it.
  bool KeyLineWhole(int& left, int& top, int& right, int& bottom) const {
    left = top = 9999, right = bottom = -1;
    const auto white = [](uint16_t p) { return (p >> 11) >= 26 && ((p >> 5) & 63) >= 52 && (p & 31) >= 26; };
    for (int y = 420; y < 484; ++y)
      for (int x = 80; x < 710; ++x)
        if (white(FramePixel(x, y))) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right < 0 || right - left < 200) return false;
    for (int y = top - 1; y <= bottom + 1; ++y)
      for (int x = left - 1; x <= right + 1; ++x)
        if (FramePixel(x, y) == 0x07FF || FramePixel(x, y) == 0xFFE0) return false;
    return true;
  }
  // Every ball steered left as far as it goes and hurried down, until "You Lose!" has stood and the game has
  // ended with the failure branch; `lookAtTheKeys`: once a few balls have fallen (and the score has grown) the key
  // line is read.
  void StackToTheTop(bool lookAtTheKeys) {
    int lastColumn = -1, l = 0, t = 0, r = 0, btm = 0;
    for (int n = 0; n < 1500 && !Decided(); ++n) {
      if (n == 30 && lookAtTheKeys)
        EXPECT_TRUE(KeyLineWhole(l, t, r, btm)) << "the key line under the wells, clear of the scores and seconds: (" << l << ", " << t
                                                << ")-(" << r << ", " << btm << ")";
      const Board b = ReadBoard();
      if (b.fallColumn > 0 && b.fallColumn != lastColumn) Tap(plat::Key::Left);  // (a taller stack may bar the way)
      else if (b.fallColumn >= 0) HoldKey(plat::Key::Down, 20);
      else Tick();
      lastColumn = b.fallColumn;
    }
    ExpectOutcomeStands([&] { return LargeText("You Lose!", 0xF800); }, "You Lose!");
    ExpectEnd(false);
  }
  bool Decided() const {
    return LargeTextAt("You Lose!", 0xF800, 338, 120) || LargeTextAt("You Win!", 0xFFE0, 345, 113) ||
           LargeTextAt("不分胜负", 0xFFE0, 345, 113);
  }
};

// act3 lost: every ball steered to the leftmost column it can reach and hurried down (the down key held) stacks
// the left of the board to the top; "You Lose!" stands over the boards before the failure branch; the key line
// under the wells reads whole beside the scores and seconds. The town comes back with the host's word for a
// loss; read, the game offered again is a second round, lost the same way, after which no game starts again.
TEST_F(E2eMagicBallTest, LostByStackingOneColumnToTheTop) {
  EnterActGame("act3");
  Key(plat::Key::Delete);  // the chat rows lie over the left board
  // Both scores stand whole at the boards' foot, the player's clear of the control panel's coordinate box.
  EXPECT_TRUE(LargeTextAt("0", 0x07FF, 75 + 235 - 12, 450)) << "the player's score";
  EXPECT_TRUE(LargeTextAt("0", 0x07FF, 75 + 536 - 12, 450)) << "the computer's score";
  ASSERT_NO_FATAL_FAILURE(StackToTheTop(true));
  ASSERT_NO_FATAL_FAILURE(SecondRound(false));
  Key(plat::Key::Delete);
  ASSERT_NO_FATAL_FAILURE(StackToTheTop(false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act3 won: each new ball, after a look at it (a person's reaction), is steered with taps of the arrow keys to
// the column where it joins the biggest group of its colour (four burst, six and more also send stones to the
// computer's board) on a low stack, and hurried down; the computer's board tops out first and "You Win!" stands
// over the boards before the success branch.
TEST_F(E2eMagicBallTest, WonByBurstingGroupsUntilTheComputersBoardTopsOut) {
  // At a person's reaction (0.2 to 0.4 s after a new ball shows) this way of playing wins about one duel in
  // three; this person (the hand's seed 3) wins this one.
  UseSeed(3);
  EnterActGame("act3");
  Key(plat::Key::Delete);  // the chat rows lie over the left board
  int lastY = 1 << 30, target = -1, taps = 0, lastColumn = -1;
  for (int n = 0; n < 20000 && (n % 10 != 0 || (!Decided() && !ActEnded())); ++n) {
    Board b = ReadBoard();
    if (b.fallColumn < 0) {
      Tick();
      continue;
    }
    if (b.fallY < lastY - kCell) {  // a new ball at the top: look at it, then choose
      Hand().React();
      b = ReadBoard();
      if (b.fallColumn < 0) continue;
      double best = -1e9;
      for (int c = 0; c < 8; ++c) {
        int row = 14;
        for (int r = 1; r < 15; ++r)
          if (b.cell[r][c] != 0) {
            row = r - 1;
            break;
          }
        if (row < 1) continue;
        // The group the ball joins there.
        std::array<std::array<bool, 8>, 15> seen{};
        std::vector<std::pair<int, int>> open{{row, c}};
        seen[row][c] = true;
        int group = 0;
        while (!open.empty()) {
          const auto [r, cc] = open.back();
          open.pop_back();
          ++group;
          for (const auto& [dr, dc] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
            const int r2 = r + dr, c2 = cc + dc;
            if (r2 < 1 || r2 > 14 || c2 < 0 || c2 > 7 || seen[r2][c2] || b.cell[r2][c2] != b.fallColour) continue;
            seen[r2][c2] = true;
            open.push_back({r2, c2});
          }
        }
        const double score = (group >= 6 ? 40 : group >= 4 ? 25 : group * 3) + row * 1.5 - std::abs(c - b.fallColumn) * 0.5;
        if (score > best) best = score, target = c;
      }
      taps = 0;
    }
    lastY = b.fallY;
    if (target >= 0 && b.fallColumn != target && taps < 10) {
      taps += b.fallColumn == lastColumn ? 1 : 0;
      lastColumn = b.fallColumn;
      Tap(b.fallColumn < target ? plat::Key::Right : plat::Key::Left);
    } else {
      HoldKey(plat::Key::Down, 10);
    }
  }
  ExpectOutcomeStands([&] { return LargeText("You Win!", 0xFFE0); }, "You Win!");
  ExpectEnd(true);
}

// ---- the dodging fight

class E2eDodgeTest : public E2eActionPlayTest {
 protected:
  struct Look {
    std::vector<std::pair<int, int>> tips;     // the arrows' points (game coordinates)
    std::vector<std::pair<int, int>> archers;  // the archers' sprite corners (game coordinates)
    int refX = -1, refY = -1;                  // the point of the figure that follows the pointer
  };
  static bool Coat(uint16_t p) { return p >= sampledata::kDodgeBody && p < sampledata::kDodgeBody + 6; }
  static bool Tunic(uint16_t p) { return p >= sampledata::kDodgeArcher && p < sampledata::kDodgeArcher + 10; }
  // What the frame shows: each arrow's head ends in its point (its lowest rightmost pixel); the figure's coat
  // lies just inside its body box; each archer's tunic 44 pixels right and 34 down of his sprite's corner.
  Look See() const {
    Look look;
    int coatLeft = 9999, coatTop = 9999;
    for (int y = 4; y < 484; y += 4)
      for (int x = 74; x < 714; x += 4) {
        const uint16_t p = FramePixel(x, y);
        if (p == sampledata::kDodgeArrowHead) {
          bool known = false;
          for (const auto& t : look.tips) known = known || (std::abs(t.first + 74 - x) < 30 && std::abs(t.second + 4 - y) < 24);
          if (known) continue;
          int bx = x, by = y;  // the head's point: farthest down and right of its pixels near here
          for (int yy = y; yy < std::min(y + 24, 484); ++yy)
            for (int xx = std::max(x - 24, 74); xx < std::min(x + 24, 714); ++xx)
              if (FramePixel(xx, yy) == sampledata::kDodgeArrowHead && xx + yy > bx + by) bx = xx, by = yy;
          look.tips.emplace_back(bx - 74, by - 4);
        } else if (Coat(p)) {
          coatLeft = std::min(coatLeft, x), coatTop = std::min(coatTop, y);
        } else if (Tunic(p)) {
          bool known = false;
          for (const auto& a : look.archers) known = known || (std::abs(a.first + 44 + 74 - x) < 30 && std::abs(a.second + 34 + 4 - y) < 45);
          if (!known) {
            int lx = x, ty = y;
            while (lx > 74 && Tunic(FramePixel(lx - 1, y))) --lx;
            while (ty > 4 && Tunic(FramePixel(x, ty - 1))) --ty;
            look.archers.emplace_back(lx - 44 - 74, ty - 34 - 4);
          }
        }
      }
    if (coatLeft < 9999) {
      // The coat's first column and row found on the grid: the exact edge lies up to 3 pixels before.
      while (Coat(FramePixel(coatLeft - 1, coatTop + 20)) || Coat(FramePixel(coatLeft - 1, coatTop + 30))) --coatLeft;
      while (Coat(FramePixel(coatLeft + 10, coatTop - 1))) --coatTop;
      look.refX = coatLeft - 74 - (sampledata::kDodgeBodyLeft + 1) + 54;
      look.refY = coatTop - 4 - (sampledata::kDodgeBodyTop + 1) + 72;
    }
    return look;
  }
  // The figure led to the middle of the field and kept there until an arrow hits it; "Loser!" stands, and
  // the game ends with the failure branch.
  void StandStill() {
    Glide(74 + 420, 4 + 330);
    ASSERT_TRUE(RunUntil([&] { return Loser(*this); }, 3000)) << "an arrow hits the figure that stands still";
    ExpectOutcomeStands([&] { return Loser(*this); }, "Loser!");
    ExpectEnd(false);
  }
  static bool InField(int tx, int ty) { return tx >= 135 && tx <= 600 && ty <= 435 && ty >= 570 - 3 * tx / 4; }
  static bool Winner(const E2eDodgeTest& t) { return t.LargeTextAt("Winner!", 0xFFE0, 364, 404); }
  static bool Loser(const E2eDodgeTest& t) { return t.LargeTextAt("Loser!", 0xFFE0, 364, 404); }
};

// act4 lost: the figure kept still in the middle of the field sooner or later stands on an arrow's line;
// "Loser!" stands on its dark plate before the failure branch.
TEST_F(E2eDodgeTest, LostByStandingStill) {
  EnterActGame("act4");
  ASSERT_NO_FATAL_FAILURE(StandStill());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act4 won: the player watches the arrows fly (and acts 0.2 to 0.4 s late), keeps the figure's body off the line of
// every arrow that has not passed it, walking it to the nearest such spot by a way no arrow crosses, rather low
// and to the right, away from the archers' lines; the countdown runs out and "Winner!" stands before the success
// branch.
TEST_F(E2eDodgeTest, WonByKeepingOffTheArrowsLinesTillTheCountdownEnds) {
  EnterActGame("act4");
  Key(plat::Key::Delete);
  std::deque<Look> seen;
  int goalX = 480, goalY = 380;
  const int react = Hand().ReactTicks();  // how late this player acts on what he sees
  for (int t = 0; t < 3600 && (t % 10 != 0 || (!Winner(*this) && !Loser(*this))); ++t) {
    seen.push_back(See());
    if (seen.size() <= static_cast<size_t>(react)) {
      GlideStep(goalX + 74, goalY + 4);
      continue;
    }
    const Look& v = seen.front();
    seen.pop_front();
    if (v.refX < 0) {
      GlideStep(goalX + 74, goalY + 4);
      continue;
    }
    const double lag = react * 20.0;
    // On the line of an arrow that has not passed the body (the body box's diagonals, 2 pixels wider).
    const auto onLine = [&](double tx, double ty) {
      const double x = tx - 54, y = ty - 72;
      const double lo = x + 37 - (y + 85) - 2, hi = x + 66 - (y + 36) + 2;
      for (const auto& a : v.tips) {
        if (a.first + 0.28 * lag >= x + 66 || a.second + 0.28 * lag >= y + 85) continue;
        const double c = a.first - a.second;
        if (c >= lo && c <= hi) return true;
      }
      return false;
    };
    // Whether an arrow's point would be in the body on the walk there (7 pixels a tick).
    const auto crossed = [&](int tx, int ty) {
      const double walk = std::hypot(tx - v.refX, ty - v.refY) / 0.35;
      for (double ms = 0; ms <= walk; ms += 20) {
        const double f = walk > 0 ? ms / walk : 1.0;
        const double x = v.refX + (tx - v.refX) * f - 54, y = v.refY + (ty - v.refY) * f - 72;
        for (const auto& a : v.tips) {
          const double ax = a.first + 0.28 * (ms + lag), ay = a.second + 0.28 * (ms + lag);
          if (ax >= x + 31 && ax < x + 72 && ay >= y + 30 && ay < y + 91) return true;
        }
      }
      return false;
    };
    if (onLine(goalX, goalY)) {
      // The spots off every line, nearest first (and rather low and right, off the archers' lines).
      std::vector<std::pair<double, std::pair<int, int>>> spots;
      for (int ty = 124; ty <= 432; ty += 6)
        for (int tx = 140; tx <= 596; tx += 6) {
          if (!InField(tx, ty + 4) || onLine(tx, ty)) continue;
          double cost = std::hypot(tx - v.refX, ty - v.refY) + 0.3 * std::hypot(tx - 520, ty - 380);
          const double x = tx - 54, y = ty - 72;
          for (const auto& e : v.archers) {
            const double c = e.first - e.second + 47;
            if (c >= x + 37 - (y + 85) - 10 && c <= x + 66 - (y + 36) + 10) cost += 50;
          }
          spots.push_back({cost, {tx, ty}});
        }
      std::sort(spots.begin(), spots.end());
      if (!spots.empty()) {
        goalX = spots.front().second.first, goalY = spots.front().second.second;
        for (const auto& sp : spots)
          if (!crossed(sp.second.first, sp.second.second)) {
            goalX = sp.second.first, goalY = sp.second.second;
            break;
          }
      }
    }
    GlideStep(goalX + 74, goalY + 4);
  }
  ASSERT_FALSE(Loser(*this)) << "hit";
  ExpectOutcomeStands([&] { return Winner(*this); }, "Winner!");
  ExpectEnd(true);
  // The host's word for a win, with no second game behind the first; read, the game offered again is a second
  // round, lost standing still.
  ASSERT_NO_FATAL_FAILURE(SecondRound(true));
  ASSERT_NO_FATAL_FAILURE(StandStill());
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// ---- the light jump

class E2eLightJumpTest : public E2eActionPlayTest {
 protected:
  struct Box {
    int left = 9999, top = 9999, right = -1, bottom = -1;
    int CentreX() const { return (left + right) / 2; }
  };
  static bool Body(uint16_t p) { return (p & 0xFF00) >= 0xFB00 && (p & 0xFF00) <= 0xFD00 && (p & 0x00FF) <= 5; }
  // The man: the box of his body's colours (a solid patch, not a text's ink).
  bool Man(Box& b) const {
    b = Box{};
    int n = 0;
    for (int y = 4; y + 2 < 484; y += 2)
      for (int x = 74; x + 2 < 714; x += 2) {
        const uint16_t c = FramePixel(x, y);
        if (Body(c) && FramePixel(x + 2, y) == c && FramePixel(x, y + 2) == c) {
          b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
          ++n;
        }
      }
    return n >= 20;
  }
  // What the man can stand on: the logs' bark (the sound ones and those that break) and the plain spiked rock's
  // body; one box each, top to bottom.
  std::vector<Box> Logs() const {
    std::vector<Box> logs;
    for (int y = 44; y < 484; y += 3)
      for (int x = 74; x < 714; x += 6) {
        const uint16_t p = FramePixel(x, y);
        if (p != sampledata::kJumpLogColour && p != kCrackedBark && p != kPlainRock) continue;
        bool known = false;
        for (Box& b : logs)
          if (x >= b.left - 12 && x <= b.right + 12 && y >= b.top - 6 && y <= b.bottom + 6) {
            b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            known = true;
          }
        if (!known) logs.push_back(Box{x, y, x, y});
      }
    std::sort(logs.begin(), logs.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
    return logs;
  }
  // The log under the man's feet (his legs reach some 12 pixels down over its bark).
  static const Box* Under(const Box& man, const std::vector<Box>& logs) {
    for (const Box& l : logs)
      if (l.top >= man.bottom - 24 && l.top <= man.bottom + 6 && l.right >= man.left - 10 && l.left <= man.right + 10) return &l;
    return nullptr;
  }
  // `ticks` with the pointer over the middle of his log (he stays on), then the pointer far to his side: he walks
  // off and falls; "Loser!" stands in the sky before the failure branch.
  void RideThenLeadOff(int ticks) {
    Box man;
    ASSERT_TRUE(RunUntil([&] { return Man(man) && Under(man, Logs()); }, 200)) << "the man on his log";
    for (int t = 0; t < ticks; ++t) {
      const auto logs = Logs();
      const Box* log = Man(man) ? Under(man, logs) : nullptr;
      if (log) GlideStep(log->CentreX(), man.top + 20);
      else Tick();
    }
    ASSERT_TRUE(Man(man) && Under(man, Logs())) << "still on his log";
    EXPECT_FALSE(LargeTextAt("Loser!", kOutcome, 364, 244)) << "no outcome while he stays on";
    const int before = man.CentreX();
    Glide(before < 394 ? 700 : 90, man.top + 20);
    Ticks(10);
    ASSERT_TRUE(Man(man));
    EXPECT_GT(std::abs(man.CentreX() - before), 20) << "he walks toward the pointer";
    ASSERT_TRUE(RunUntil([&] { return LargeTextAt("Loser!", kOutcome, 364, 244); }, 1500)) << "he falls";
    ExpectOutcomeStands([&] { return LargeTextAt("Loser!", kOutcome, 364, 244); }, "Loser!");
    ExpectEnd(false);
  }
  static constexpr uint16_t kOutcome = 0x001F;  // "Winner!" and "Loser!": blue on the pale sky
  static constexpr uint16_t kCrackedBark = 0xB5A8, kPlainRock = 0x5AEB;
};

// act5: held on the first log for two seconds, the man then walks toward the pointer; kept over the middle of
// the drifting log he stays on it; led far to his side he walks off and falls: "Loser!" stands in the sky
// before the failure branch, once.
TEST_F(E2eLightJumpTest, StaysOnHisLogWhileLedAlongItAndFallsWhenLedOff) {
  EnterActGame("act5");
  ASSERT_NO_FATAL_FAILURE(RideThenLeadOff(150));
  // The town and the host's word for a loss, with no game again behind it; read, the game offered again is a
  // second round, which ends once as well.
  ASSERT_NO_FATAL_FAILURE(SecondRound(false));
  ASSERT_NO_FATAL_FAILURE(RideThenLeadOff(150));
  ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(false));
}

// act5: as the log he stands on rises, the player waits for a log (or a rock he can stand on) to come in below,
// puts the pointer past its middle on its side and clicks that side's button: the man leaps up and sideways,
// falls and lands on it, and it carries him on.
TEST_F(E2eLightJumpTest, LeapsDownOntoALowerLog) {
  EnterActGame("act5");
  Box man;
  ASSERT_TRUE(RunUntil([&] { return Man(man) && Under(man, Logs()); }, 200)) << "the man on his log";
  const Box* target = nullptr;
  std::vector<Box> logs;
  for (int t = 0; t < 2000 && !target; ++t) {
    logs = Logs();
    const Box* log = Man(man) ? Under(man, logs) : nullptr;
    ASSERT_FALSE(LargeTextAt("Loser!", kOutcome, 364, 244)) << "fell before a log came in below";
    if (!log) {
      Tick();
      continue;
    }
    for (const Box& l : logs)
      if (l.top > log->top + 90 && l.top < 440 && std::abs(l.CentreX() - log->CentreX()) < 260 && l.right - l.left > 100) target = &l;
    if (!target) GlideStep(log->CentreX(), man.top + 20);
  }
  ASSERT_TRUE(target) << "a log below";
  const int side = target->CentreX() > man.CentreX() ? 1 : -1;
  const int aim = target->CentreX() + side * 40;
  Glide(aim, man.top + 20);
  HandClick(aim, man.top + 20, side > 0 ? plat::MouseButton::Right : plat::MouseButton::Left);
  const int targetTop = target->top;
  bool landed = false;
  for (int t = 0; t < 120 && !landed; ++t) {
    Tick();
    const auto now = Logs();
    const Box* log = Man(man) ? Under(man, now) : nullptr;
    landed = log && log->top > targetTop - 60;
  }
  EXPECT_TRUE(landed) << "on the lower log";
  EXPECT_FALSE(LargeTextAt("Loser!", kOutcome, 364, 244));
}

}  // namespace
