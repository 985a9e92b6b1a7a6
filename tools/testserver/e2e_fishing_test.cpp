// The demo's "mga4" (fishing) over real TCP on the sample data, played as a player does: the button is held in
// the pond's water until the gauge at the top right shows its green part; a fish of the second kind is awaited
// (until one has swum into the pond the first kind cannot be caught), and the button is let go over a fish found
// by its pixels, ahead of it in the way it swims: the catch's splash shows and the count beside the kind's icon reads "X 1". After the game's
// 60 s (the test clock runs ahead) the clock reads "剩余时间:0", and the game leaves with the result's request
// and the notice "游戏成绩已经送出".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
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
  // Where a swimming fish of the kind in the pond is drawn: the top-left corner of its cell, 14 pixels up and left
  // of its body (a block of 92 x 38 in its frame's colour; snowflakes falling over it hide a few of its points, so
  // the body is the box of its colour's points round the first one seen); false when none shows.
  bool FishCell(int kind, int& x, int& y) const {
    for (int fy = 300; fy < 560; ++fy)
      for (int fx = 1; fx < 760; ++fx) {
        const uint16_t p = FramePixel(fx, fy);
        if (!FishOfKind(p, kind)) continue;
        int left = fx, right = fx, bottom = fy;
        for (int by = fy; by < std::min(fy + 50, 600); ++by)
          for (int bx = std::max(fx - 100, 0); bx < std::min(fx + 100, 800); ++bx)
            if (FramePixel(bx, by) == p) left = std::min(left, bx), right = std::max(right, bx), bottom = std::max(bottom, by);
        if (right - left < 40 || right - left > 92 || bottom - fy < 20 || bottom - fy > 38) continue;  // not one whole fish
        x = left - 14;
        y = fy - 14;
        return true;
      }
    return false;
  }
  // Where to let the net go over a fish drawn with its cell at (x, y) that last stepped by (dx, dy): a point its
  // catching box holds both where it stands and one step on (across: 30..90 by 20..40 of the cell, steps of 35;
  // up and down: 40..70 by 12..45, steps of 12).
  static void FishAim(int x, int y, int dx, int dy, int& ax, int& ay) {
    if (dx != 0) ax = x + (dx < 0 ? 42 : 77), ay = y + 30;
    else ax = x + 55, ay = y + (dy > 0 ? 34 : 22);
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
  // Held in the water, away from the fish's lanes, until the gauge is green; a fish of the second kind comes
  // down the waterfall (the clock runs ahead meanwhile; when none has come in a round's minute, the next round,
  // offered 8 s after the end, is awaited). A cast that misses (a fish swimming off as the net falls) is tried
  // again, as a player would.
  const auto starts = [&] {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x02", 3);
    return n;
  };
  int kind = 0;
  bool splash = false;
  for (int cast = 0; cast < 12 && kind == 0; ++cast) {
    Mouse(plat::InputType::MouseDown, 60, 490);
    ASSERT_TRUE(RunUntil([&] { return GaugeGreen(); }, 100)) << "the gauge's green part";
    int x = 0, y = 0, cx = 0, cy = 0;
    bool over = false;
    // A fish steps a good part of its length at a time, some every tick: the net is let go where the fish's
    // catching box lies both now and after its next step in the way it was last seen going.
    int fishX = 0, fishY = 0, lastX = -1, lastY = -1;
    ASSERT_TRUE(FishRunUntil([&] {
      over = e2e::LargeScreenText::Find(Frame(), "剩余时间:0", 0xFFE0, cx, cy, true);
      if (over) return true;
      const bool seen = FishCell(2, fishX, fishY);
      const bool stepped = seen && lastX >= 0 && (fishX != lastX || fishY != lastY) && std::abs(fishX - lastX) <= 40 &&
                           std::abs(fishY - lastY) <= 40;
      if (stepped) FishAim(fishX, fishY, fishX - lastX, fishY - lastY, x, y);
      lastX = seen ? fishX : -1;
      lastY = seen ? fishY : -1;
      return stepped && x >= 60 && x < 760 && y >= 330 && y < 490;
    }, 1600, 20)) << "a fish of the second kind, or the round's end";
    if (over) {
      Mouse(plat::InputType::MouseUp, 60, 490);
      const size_t before = starts();
      ASSERT_TRUE(RunUntil([&] { return starts() > before; }, 800)) << "the next round";
      ASSERT_TRUE(RunUntil([&] { return CountShown("X 0", 1) && CountShown("X 0", 2); }, 200));
      continue;
    }
    ASSERT_TRUE(GaugeGreen()) << "the held gauge stays full";
    Mouse(plat::InputType::MouseUp, x, y);
    // The fish let go over is caught (the first kind's fish are tried first: one swimming under it would be
    // the catch): its count reads 1, and the catch's splash rises where the net fell.
    RunUntil([&] {
      splash = splash || AnyPixel(x - 100, y - 270, 220, 320, kFishCatchSplash) ||
               AnyPixel(x - 100, y - 270, 220, 320, kFishCatchSplash + 0x0841);
      kind = CountShown("X 1", 2) ? 2 : CountShown("X 1", 1) ? 1 : 0;
      return kind != 0 && splash;
    }, 40);
  }
  ASSERT_NE(kind, 0) << "the count of the caught kind";
  EXPECT_TRUE(splash) << "the catch's splash";
  EXPECT_TRUE(CountShown("X 0", 3 - kind)) << "the other kind's count";
  // The minute runs out (the clock half a second ahead per tick): the clock reads 0, the game leaves 3 s later
  // with the gain of the catch (a fish of the second kind counts 3, of the first 1) and the notice.
  int cx = 0, cy = 0;
  ASSERT_TRUE(FishRunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "剩余时间:0", 0xFFE0, cx, cy, true); }, 200, 480))
      << "the clock at 0";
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
