// The demo's "mga4" (fishing) over real TCP on the sample data, played as a player does, at a person's pace:
// the button is held in the pond's water until the gauge at the top right shows its green part; a fish of the
// second kind is awaited (until one has swum into the pond the first kind cannot be caught), followed with the
// eyes for a quarter of a second, and when it keeps its way slowly enough for a hand the pointer glides, the
// button held, to where it will be and lets go: the catch's splash shows and the count beside the kind's icon
// reads "X 1". After the game's 60 s (the test clock runs ahead) the clock reads "剩余时间:0" and the counts
// stand, and the game leaves with the result's request and the notice "游戏成绩已经送出".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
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
  // Ticks with the clock running `extraMs` ahead per tick (the game counts its time on the clock).
  bool FishRunUntil(const std::function<bool()>& done, int steps, int extraMs) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      Tick();
      client_.clock.Advance(extraMs);
    }
    return done();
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
    for (int fy = 300; fy < 480; ++fy)
      for (int fx = 1; fx < 760; ++fx) {
        const uint16_t p = FramePixel(fx, fy);
        if (!FishOfKind(p, kind)) continue;
        bool known = false;
        for (const auto& [cx, cy] : cells) known = known || (fx >= cx && fx < cx + 119 && fy >= cy && fy < cy + 65);
        if (known) continue;
        int left = fx, right = fx, bottom = fy;
        for (int by = fy; by < std::min(fy + 50, 600); ++by)
          for (int bx = std::max(fx - 100, 0); bx < std::min(fx + 100, 800); ++bx)
            if (FramePixel(bx, by) == p) left = std::min(left, bx), right = std::max(right, bx), bottom = std::max(bottom, by);
        if (right - left < 40 || right - left > 92 || bottom - fy < 20 || bottom - fy > 38) continue;  // not one whole fish
        cells.emplace_back(left - 14, fy - 14);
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
};

TEST_F(E2eFishingTest, AFullGaugeLetGoOverAFishCatchesItAndTheGameEndsAfterItsMinute) {
  ASSERT_TRUE(EnterGame("mga4"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return CountShown("X 0", 1) && CountShown("X 0", 2); }, 200)) << "the counts beside the kinds' icons";
  const auto starts = [&] {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x02", 3);
    return n;
  };
  e2e::PersonHand hand([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); });
  constexpr int kHoldX = 130, kHoldY = 440;  // the water at the pond's lower left, above the control panel
  int kind = 0, secondKindSeen = 0, casts = 0;
  bool splash = false;
  for (int look = 0; look < 4000 && kind == 0; ++look) {
    int cx = 0, cy = 0;
    if (e2e::LargeScreenText::Find(Frame(), "剩余时间:0", 0xFFE0, cx, cy, true)) {
      // No catch in this round: the next one, offered 8 s after its end.
      hand.Release();
      const size_t before = starts();
      ASSERT_TRUE(RunUntil([&] { return starts() > before; }, 800)) << "the next round";
      ASSERT_TRUE(RunUntil([&] { return CountShown("X 0", 1) && CountShown("X 0", 2); }, 200));
      secondKindSeen = 0;
      continue;
    }
    // The button held in the water until the gauge shows its green part.
    if (!GaugeGreen()) {
      hand.GlideTo(kHoldX, kHoldY);
      hand.Press();
      ASSERT_TRUE(RunUntil([&] { return GaugeGreen(); }, 100)) << "the gauge's green part";
    }
    // Until a fish of the second kind has swum into the pond the first kind cannot be caught: one of the
    // second kind is looked for first.
    const std::vector<std::pair<int, int>> second = FishCells(2);
    secondKindSeen = secondKindSeen || !second.empty();
    const int target = !second.empty() ? 2 : secondKindSeen ? 1 : 0;
    if (target == 0) {
      hand.Wait(1);
      continue;
    }
    std::vector<std::pair<int, int>> seen = target == 2 ? second : FishCells(1);
    if (seen.empty()) {
      hand.Wait(1);
      continue;
    }
    // One fish followed with the eyes for a quarter of a second: where it swims and how fast.
    auto [x0, y0] = seen.front();
    int x1 = x0, y1 = y0;
    bool lost = false, turned = false;
    int dirX = 0, dirY = 0;
    for (int t = 0; t < e2e::PersonHand::kReactTicks && !lost; ++t) {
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
    const double vx = (x1 - x0) / static_cast<double>(e2e::PersonHand::kReactTicks);
    const double vy = (y1 - y0) / static_cast<double>(e2e::PersonHand::kReactTicks);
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
    ASSERT_TRUE(GaugeGreen()) << "the held gauge stays full";
    hand.GlideTo(ax, ay);
    hand.Release();
    ++casts;
    // The fish let go over is caught (the first kind's fish are tried first: one swimming under it would be
    // the catch): its count reads 1, and the catch's splash rises where the net fell.
    RunUntil([&] {
      splash = splash || AnyPixel(ax - 100, ay - 270, 220, 320, kFishCatchSplash) ||
               AnyPixel(ax - 100, ay - 270, 220, 320, kFishCatchSplash + 0x0841);
      kind = CountShown("X 1", 2) ? 2 : CountShown("X 1", 1) ? 1 : 0;
      return kind != 0 && splash;
    }, 40);
    hand.Wait(6);
  }
  ASSERT_NE(kind, 0) << "the count of the caught kind after " << casts << " casts";
  EXPECT_TRUE(splash) << "the catch's splash";
  EXPECT_TRUE(CountShown("X 0", 3 - kind)) << "the other kind's count";
  // The minute runs out (the clock half a second ahead per tick): the clock reads 0 and the counts stand, the
  // game leaves 3 s later with the gain of the catch (a fish of the second kind counts 3, of the first 1) and
  // the notice.
  int cx = 0, cy = 0;
  ASSERT_TRUE(FishRunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "剩余时间:0", 0xFFE0, cx, cy, true); }, 200, 480))
      << "the clock at 0";
  Ticks(100);
  EXPECT_TRUE(CountShown("X 1", kind)) << "the count still stands 2 s later";
  e2e::StripNoticeWatch sent("游戏成绩已经送出");
  ASSERT_TRUE(RunUntil([&] { return sent.Seen(Frame()); }, 400)) << "the result's notice";
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x6E))
      if (m.size() >= 7 && static_cast<uint8_t>(m[5]) == 11 && static_cast<uint8_t>(m[6]) == (kind == 2 ? 3 : 1)) return true;
    return false;
  }, 50)) << "the result's request: mode 11 and the gain";
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
}

}  // namespace
