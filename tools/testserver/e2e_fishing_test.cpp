// The demo's "mga4" (fishing) over real TCP on the sample data, played by a person's hand for two whole
// minutes: the button is held in the pond's water until the gauge at the top right shows its green part; a
// fish of the second kind is cast at first when one swims (until one has swum into the pond, a net over the
// first kind comes up empty); the fish nearest the hand is followed with the eyes for as long as this person
// takes to act (0.2 to 0.4 s), and when it keeps its way slowly enough for a hand the pointer glides, the
// button held, to where it will be (landing a few pixels off) and lets go: a catch's splash shows and the
// count beside the kind's icon grows. After the game's 60 s the clock reads "剩余时间:0" and the counts stand,
// and the game leaves with the result's request and the notice "游戏成绩已经送出"; offered again 8 s later,
// another person fishes the next minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_person_hand.h"
#include "e2e_sample_fixture.h"

namespace {

// The sample pictures: the gauge's frame, its green bars, the catch's splash (six frames, each a step
// lighter), and the swimming fish of the two kinds (eleven frames each, in colours a step apart).
constexpr uint16_t kFishGaugeFrame = 0xCE59, kFishGaugeGreen = 0x07E0, kFishCatchSplash = 0x5EDF;
// The two kinds' icons beside their counts.
constexpr uint16_t kFishIcon1 = 0xFB00, kFishIcon2 = 0x051F;

class E2eFishingTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  static bool FishOfKind(uint16_t p, int kind) {
    if (kind == 1) return p >= 0xFA00 && p <= 0xFB40 && (p - 0xFA00) % 0x20 == 0;
    return p >= 0x401F && p <= 0x429F && (p - 0x401F) % 0x40 == 0;
  }
  // The gauge's frame (top right) shows a green bar.
  bool GaugeGreen() const {
    int left = -1, top = -1;
    for (int y = 0; y < 60 && left < 0; ++y)
      for (int x = 400; x < 800 && left < 0; ++x)
        if (FramePixel(x, y) == kFishGaugeFrame) left = x, top = y;
    return left >= 0 && AnyPixel(left, top, 800 - left, 30, kFishGaugeGreen);
  }
  // Where the swimming fish of the kind in the pond are drawn: the top-left corners of their cells, 14 pixels up
  // and left of their bodies (a block of 92 x 38 in the frame's colour; snowflakes falling over it hide a few of
  // its points, so a body is the box of its colour's points round the first one seen).
  std::vector<std::pair<int, int>> FishCells(int kind) const {
    std::vector<std::pair<int, int>> cells;
    std::vector<std::array<int, 4>> looked;  // the boxes of the bodies seen, whole or not
    for (int fy = 300; fy < 480; fy += 2)
      for (int fx = 1; fx < 760; fx += 2) {
        const uint16_t p = FramePixel(fx, fy);
        if (!FishOfKind(p, kind)) continue;
        bool known = false;
        for (const auto& [l, t, r, b] : looked) known = known || (fx >= l && fx <= r && fy >= t && fy <= b);
        if (known) continue;
        // (Every second point is looked at first: the body's top may lie a row above the point seen.)
        int left = fx, right = fx, top = fy, bottom = fy;
        for (int by = fy - 1; by < std::min(fy + 50, 600); ++by)
          for (int bx = std::max(fx - 100, 0); bx < std::min(fx + 100, 800); ++bx)
            if (FramePixel(bx, by) == p)
              left = std::min(left, bx), right = std::max(right, bx), top = std::min(top, by), bottom = std::max(bottom, by);
        looked.push_back({left - 14, top - 14, left + 105, top + 51});
        if (right - left < 40 || right - left > 92 || bottom - top < 20 || bottom - top > 38) continue;  // not one whole fish
        cells.emplace_back(left - 14, top - 14);
      }
    return cells;
  }
  // Where to let the net go over a fish whose cell will stand at (x, y), swimming across or up and down: the
  // middle of its catching box (across: 30..91 by 20..40 of the cell; up and down: 40..70 by 12..45).
  static void FishAim(int x, int y, bool across, int& ax, int& ay) {
    if (across) ax = x + 60, ay = y + 30;
    else ax = x + 55, ay = y + 28;
  }
  // Whether the count reads the text beside the kind's icon (the icon's rows and a little around them).
  bool CountShown(const std::string& text, int kind) const {
    const uint16_t icon = kind == 1 ? kFishIcon1 : kFishIcon2;
    for (int iy = 90; iy < 260; ++iy)
      for (int ix = 560; ix < 700; ++ix)
        if (FramePixel(ix, iy) == icon) {
          int x = 0, y = 0;
          return e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, ix, iy - 12, 800, iy + 40, x, y, true);
        }
    return false;
  }
  bool ClockAtZero() const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::FindIn(Frame(), "剩余时间:0", 0xFFE0, 560, 55, 800, 115, x, y, true);
  }
  // Plays the running minute with the hand and reads the counts while they stand (see the file's head).
  void PlayFishingRound(int& k1, int& k2, int& casts) {
    k1 = k2 = casts = 0;
    const size_t grants = Seen(0x6E).size();
    ASSERT_TRUE(RunUntil([&] { return CountShown("X 0", 1) && CountShown("X 0", 2); }, 200)) << "the counts beside the kinds' icons";
    e2e::PersonHand& hand = *hand_;
    hand.GlideTo(kHoldX, kHoldY);
    bool held = false, splash = false;
    const int start = ticks_;
    while (!ClockAtZero() && ticks_ - start < 70 * 50) {
      // The button held until the gauge shows its green part.
      if (!held) {
        hand.Press();
        held = true;
        for (int i = 0; i < 100 && !GaugeGreen() && !ClockAtZero(); ++i) hand.Wait(1);
        if (!GaugeGreen() && !ClockAtZero()) ADD_FAILURE() << "the gauge's green part";
        continue;
      }
      // A fish of the second kind is cast at first when one swims (until one has swum into the pond, a net
      // over a fish of the first kind comes up empty).
      const std::vector<std::pair<int, int>> second = FishCells(2);
      const int target = !second.empty() ? 2 : 1;
      std::vector<std::pair<int, int>> seen = target == 2 ? second : FishCells(1);
      if (seen.empty()) {
        hand.Wait(1);
        continue;
      }
      // The fish nearest the hand, followed with the eyes for as long as this person takes to act: where it
      // swims and how fast.
      auto [x0, y0] = seen.front();
      for (const auto& [fx, fy] : seen)
        if (std::abs(fx + 60 - hand.X()) + std::abs(fy + 30 - hand.Y()) < std::abs(x0 + 60 - hand.X()) + std::abs(y0 + 30 - hand.Y())) x0 = fx, y0 = fy;
      const int followed = hand.ReactTicks();
      int x1 = x0, y1 = y0, dirX = 0, dirY = 0;
      bool lost = false, turned = false;
      for (int t = 0; t < followed && !lost; ++t) {
        hand.Wait(1);
        int best = 1 << 30, nx = 0, ny = 0;
        for (const auto& [fx, fy] : FishCells(target)) {
          const int d = std::abs(fx - x1) + std::abs(fy - y1);
          if (d < best) best = d, nx = fx, ny = fy;
        }
        if (best > 60) {
          lost = true;
          break;
        }
        const int sx = (nx > x1) - (nx < x1), sy = (ny > y1) - (ny < y1);
        if ((sx != 0 && dirX != 0 && sx != dirX) || (sy != 0 && dirY != 0 && sy != dirY) || (sx != 0 && dirY != 0) || (sy != 0 && dirX != 0)) turned = true;
        dirX = sx != 0 ? sx : dirX;
        dirY = sy != 0 ? sy : dirY;
        x1 = nx, y1 = ny;
      }
      const double vx = (x1 - x0) / static_cast<double>(followed), vy = (y1 - y0) / static_cast<double>(followed);
      // Only a fish a hand can follow: one that keeps its way at a few pixels a tick.
      if (lost || turned || std::abs(vx) > 5 || std::abs(vy) > 5) continue;
      const bool across = dirY == 0;
      int ax = 0, ay = 0;
      FishAim(x1, y1, across, ax, ay);
      for (int i = 0; i < 3; ++i) {
        const int lead = hand.TicksTo(ax, ay) + 1;
        FishAim(x1 + static_cast<int>(vx * lead), y1 + static_cast<int>(vy * lead), across, ax, ay);
      }
      if (ax < 60 || ax > 760 || ay < 330 || ay > 455) continue;
      if (!GaugeGreen() && !ClockAtZero()) ADD_FAILURE() << "the held gauge stays full";
      hand.AimAt(ax, ay);
      hand.Release();
      held = false;
      ++casts;
      // A catch: its kind's count grows and the catch's splash rises where the net fell.
      const int castX = hand.X(), castY = hand.Y();
      bool caught = false;
      bool splashed = false;
      for (int i = 0; i < 30 && !(caught && splashed); ++i) {
        hand.Wait(1);
        splashed = splashed || AnyPixel(castX - 100, castY - 270, 220, 320, kFishCatchSplash) ||
                   AnyPixel(castX - 100, castY - 270, 220, 320, kFishCatchSplash + 0x0841);
        if (caught) continue;
        if (CountShown("X " + std::to_string(k2 + 1), 2)) ++k2, caught = true;
        else if (CountShown("X " + std::to_string(k1 + 1), 1)) ++k1, caught = true;
      }
      splash = splash || (caught && splashed);
      hand.Wait(4);
    }
    ASSERT_TRUE(ClockAtZero()) << "the clock at 0";
    if (held) hand.Release();
    EXPECT_TRUE(splash || k1 + k2 == 0) << "the catch's splash";
    EXPECT_TRUE(CountShown("X " + std::to_string(k1), 1) && CountShown("X " + std::to_string(k2), 2)) << "the counts " << k1 << ", " << k2;
    // The counts stand with the clock at 0 until the game leaves 3 s later with the gain of the catch (a fish
    // of the second kind counts 3, of the first 1) and the notice.
    Ticks(100);
    EXPECT_TRUE(ClockAtZero()) << "the clock still at 0 2 s later";
    EXPECT_TRUE(CountShown("X " + std::to_string(k1), 1) && CountShown("X " + std::to_string(k2), 2)) << "the counts still stand 2 s later";
    e2e::StripNoticeWatch sent("游戏成绩已经送出");
    ASSERT_TRUE(RunUntil([&] { return sent.Seen(Frame()); }, 400)) << "the result's notice";
    const int gain = k1 + 3 * k2;
    EXPECT_TRUE(RunUntil([&] {
      const std::vector<std::string> seen = Seen(0x6E);
      for (size_t i = grants; i < seen.size(); ++i)
        if (seen[i].size() >= 7 && static_cast<uint8_t>(seen[i][5]) == 11 && static_cast<uint8_t>(seen[i][6]) == gain) return true;
      return false;
    }, 50)) << "the result's request: mode 11 and the gain " << gain;
  }
  static constexpr int kHoldX = 130, kHoldY = 440;  // the water at the pond's lower left, above the control panel
  std::unique_ptr<e2e::PersonHand> hand_ = std::make_unique<e2e::PersonHand>(
      [this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) {
        Ticks(n);
        ticks_ += n;
      });
  int ticks_ = 0;
};

TEST_F(E2eFishingTest, FishNettedByAPersonAreCountedMinuteAfterMinute) {
  ASSERT_TRUE(EnterGame("mga4"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }));
  int k1 = 0, k2 = 0, casts = 0;
  ASSERT_NO_FATAL_FAILURE(PlayFishingRound(k1, k2, casts));
  EXPECT_GE(k1 + k2, 1) << "fish caught in the minute, " << casts << " casts";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100)) << "the minute's end";
  // Offered again 8 s after the game left; another person fishes the next minute.
  const auto starts = [&] {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x02", 3);
    return n;
  };
  for (int i = 0; i < 20 && starts() < 2; ++i) {
    ClockForward(1000);
    Tick();
  }
  ASSERT_EQ(starts(), 2u) << "offered again";
  hand_->Reseed(3);
  ASSERT_NO_FATAL_FAILURE(PlayFishingRound(k1, k2, casts));
  EXPECT_GE(k1 + k2, 1) << "fish caught in the minute, " << casts << " casts";
}

}  // namespace
