// The sea over real TCP on the sample data (account "sea1", sent onto the sea map 9801 aboard his own boat):
// the boats show with their names, a click on the water sends the sailing order and the server's motion
// moves the boat; an impact on open water shows the splash, a sunk boat shows its wreck, the server's probe
// is answered, and a click on the own boat's figure once the voyage has begun shows the deck and "切换内外",
// whose press brings the sea back; the own child goes on the deck with the own man and walks after him there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_sea_look.h"
#include "e2e_warhq_look.h"
#include "platform/bytes.h"
#include "sampledata_sea.h"
#include "testsupport/child_records.h"

namespace {

class E2eSeaTest : public e2e::SeaLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  static int SeaRed(uint16_t p) { return p >> 11; }
  static int SeaGreen(uint16_t p) { return (p >> 5) & 63; }
  // The voyage begins (the ship panel's sub-code 25 with state 1) and the player clicks his boat's hull: the
  // deck shows.
  void ClickOntoTheDeck() {
    Sea(25, std::string(1, '\x01'));
    ASSERT_TRUE(EchoBack());
    int x = 0, y = 0;
    ASSERT_TRUE(OwnHullPoint(x, y));
    Click(x, y);
    ASSERT_TRUE(RunUntil([&] { return DeckShown(); }));
  }
};

TEST_F(E2eSeaTest, BoatsShowWithNamesAndAClickOnTheWaterSailsTheOwnBoat) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  int x = 0, y = 0, ox = 0, oy = 0;
  ASSERT_TRUE(OwnBoat(x, y));
  // Each boat's name shows over it, the other boat at its place beside the own one.
  ASSERT_TRUE(OtherBoat(x, y, ox, oy));
  EXPECT_NEAR(ox - x, kSeaOtherDx, 2);
  EXPECT_NEAR(oy - y, kSeaOtherDy, 2);
  // Water 250 px left of the own boat and 100 px up (a slope under tan 22.5 degrees): bearing 291, direction 2.
  // The own boat stands on the entry point, which gives the view's origin.
  Click(x - 250, y - 100);  // a place on the open water
  const int tx = x - 250 + kSeaStartX - x, ty = y - 100 + kSeaStartY - y;
  std::string order;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 9 && m[1] == 16) order = m;
    return !order.empty();
  }));
  EXPECT_EQ(order, std::string("\x9C\x10", 2) + plat::ByteWriter().U16(291).U16(static_cast<uint16_t>(tx)).U16(static_cast<uint16_t>(ty)).U8(2).Take());
  // The server's motion moves the own boat towards the point: away from the other boat, which stays.
  EXPECT_TRUE(RunUntil([&] {
    int nx = 0, ny = 0, px = 0, py = 0;
    return OwnBoat(nx, ny) && BoatFootIn(nx + 60, ny - 120, 800, 300, px, py) && px - nx > kSeaOtherDx + 20;
  }));
}

// The pirate ship lies at its home in the first view, clear of the HUD: its mark (the red badge over it), its
// dark hull under the mark, and over the hull the black sails and the black flag with its white skull and bones.
TEST_F(E2eSeaTest, ThePirateShipLiesAtItsHomeInTheFirstView) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  e2e::NpcColourBox mark;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), plat::Rgb565(200, 30, 30), mark, 0, 0, 800, 460); }, 100))
      << "the pirate's mark";
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(e2e::WorldColourBoxIn(Frame(), sampledata::kSeaPirateHullColour, mark.left - 60, mark.bottom,
                                    mark.right + 60, mark.bottom + 160, l, t, r, b))
      << "its hull under the mark";
  EXPECT_LT(b, 455) << "the hull above the HUD";
  EXPECT_GT(r - l, 60) << "a hull, not a speck of its colour";
  // Over the hull: the sails, dark, and the flag's white bones on black (a white pixel with black beside it).
  int sails = 0, bones = 0;
  for (int y = std::max(t - 90, 0); y < t; ++y)
    for (int x = l; x < r; ++x) {
      const uint16_t px = FramePixel(x, y);
      sails += (px >> 11) < 8 && ((px >> 5) & 63) < 16 && (px & 31) < 8;
      bones += px == plat::Rgb565(245, 245, 235) && FramePixel(x, y + 2) == plat::Rgb565(16, 16, 16);
    }
  EXPECT_GT(sails, 800) << "the black sails over the hull";
  EXPECT_GT(bones, 3) << "the pirates' flag";
}

// The own boat sails to where the captain clicks and stops there; a click on the same bearing again sails on
// from there; a click during a voyage turns the boat from where it is (seen against 飞鱼号, which lies still:
// the two boats' distance changes by no more than a step of the boat at a time).
TEST_F(E2eSeaTest, TheBoatStopsWhereItIsSentAndSailsOnFromWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  int x = 0, y = 0;
  ASSERT_TRUE(OwnBoat(x, y));
  // The other boat against the own one (the view follows the own boat).
  const auto apart = [&](int& dx, int& dy) {
    int ox = 0, oy = 0, px = 0, py = 0;
    if (!OwnBoat(ox, oy) || !BoatFootIn(ox + 120, 60, 750 - ox - 120, 380, px, py)) return false;
    dx = px - ox;
    dy = py - oy;
    return true;
  };
  const auto orders = [&] {
    size_t n = 0;
    for (const std::string& m : Seen(0x9C)) n += m.size() == 9 && m[1] == 16;
    return n;
  };
  int dx0 = 0, dy0 = 0;
  ASSERT_TRUE(apart(dx0, dy0));
  // Water below the boat (below its figure's box), a little left of it.
  Click(x - 30, y + 120);
  ASSERT_TRUE(RunUntil([&] { return orders() == 1; }, 50)) << "the first sailing order";
  int dx = 0, dy = 0;
  ASSERT_TRUE(RunUntil([&] { return apart(dx, dy) && dy <= dy0 - 117; }, 300)) << "the boat sails there";
  Ticks(50);
  ASSERT_TRUE(apart(dx, dy));
  EXPECT_NEAR(dy, dy0 - 120, 4) << "the boat stops where it was sent";
  EXPECT_NEAR(dx, dx0 + 30, 4);
  // The same way again, from where it lies.
  Click(x - 30, y + 120);
  ASSERT_TRUE(RunUntil([&] { return orders() == 2; }, 50)) << "the second order, on the same bearing";
  ASSERT_TRUE(RunUntil([&] { return apart(dx, dy) && dy <= dy0 - 170; }, 300)) << "the boat sails on";
  // Under way, the captain turns it to the right.
  Click(x + 150, y + 20);  // right of the boat's figure box
  ASSERT_TRUE(RunUntil([&] { return orders() == 3; }, 50)) << "the third order";
  int lastDx = dx, lastDy = dy;
  for (int i = 0; i < 40; ++i) {
    Tick();
    ASSERT_TRUE(apart(dx, dy));
    EXPECT_LE(std::abs(dx - lastDx) + std::abs(dy - lastDy), 16) << "the boat jumps at tick " << i;
    lastDx = dx;
    lastDy = dy;
  }
  EXPECT_LT(dx, dx0) << "the boat sails right, towards the other boat's side";
}

// The water close over the boat, beside its sail, is the sea: a click there sails the boat. A boat lying still
// takes an order on the bearing it lies on too (a new boat's bearing is 45: up and right).
TEST_F(E2eSeaTest, AClickOnTheWaterCloseOverTheStillBoatSailsItUpAndRight) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  int x = 0, y = 0;
  ASSERT_TRUE(OwnBoat(x, y));
  ASSERT_GT(Count(x + 80, y - 100, 20, 20, sampledata::kSeaWaterColour), 300) << "water there";
  Click(x + 90, y - 90);
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 9 && m[1] == 16) return true;
    return false;
  }, 50)) << "the sailing order";
}

TEST_F(E2eSeaTest, SplashWreckProbeAndTheDeckViewFollowTheServerAndThePlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  int x = 0, y = 0, ox = 0, oy = 0;
  ASSERT_TRUE(OwnBoat(x, y));
  // An impact on open water 200 px below the own boat: the splash (added onto the water) shows.
  auto splash = [&] {
    for (int py = y + 200 - 80; py < y + 200 + 20; ++py)
      for (int px = x - 60; px < x + 60; ++px)
        if (SeaGreen(FramePixel(px, py)) >= 22 && SeaRed(FramePixel(px, py)) <= 4) return true;
    return false;
  };
  ASSERT_FALSE(splash());
  Sea(52, plat::ByteWriter().U16(5).U16(static_cast<uint16_t>(kSeaStartX + 30000)).U16(static_cast<uint16_t>(kSeaStartY + 200 + 30000)).U32(0).U8(0).U8(0).Take());
  EXPECT_TRUE(RunUntil(splash, 200));
  // The other boat sinks where it lies (the wreck's place is given 70 above its foot point): its sailing hull
  // gives way to the wreck.
  Sea(77, plat::ByteWriter().U32(kSeaOther).U8(0).U8(6).Take() + "飞鱼号" +
              plat::ByteWriter().U16(kSeaStartX + kSeaOtherDx).U16(kSeaStartY + kSeaOtherDy - 70).U8(0).Take());
  EXPECT_TRUE(RunUntil([&] {
    return !OtherHull(x, y, ox, oy) && OtherHull(x, y, ox, oy, sampledata::kSeaDamagedHullColour);
  }));
  // The server's probe is answered with the fixed value.
  Sea(108, "");
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x66))
      if (m == std::string(1, '\x66') + plat::ByteWriter().U32(0x0186006C).Take()) return true;
    return false;
  }));
  // The deck shows with the vehicle button; its press brings the sea back.
  ASSERT_NO_FATAL_FAILURE(ClickOntoTheDeck());
  e2e::PictureCaption::Box vehicle;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "内外", vehicle)) << "the vehicle button";
  Click(vehicle.CentreX(), vehicle.CentreY());
  EXPECT_TRUE(RunUntil([&] { return SeaShown() && OwnHullShown(); }));
}

TEST_F(E2eSeaTest, TheOwnChildStandsOnTheDeckWithItsNameAndFollowsTheMansDeckWalk) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  server_->Push(191, std::string(1, '\x44') + testkit::OwnChildRecord(kSeaOwnId, 1, 0, kSeaStartX, kSeaStartY, 9801, "小宝"));
  ASSERT_TRUE(EchoBack());
  ASSERT_NO_FATAL_FAILURE(ClickOntoTheDeck());
  // The child's name "小宝" (yellow) under its deck place, within 60 pixels of the man's, who stands in the
  // middle of the view.
  const auto nameNear = [&](int x, int y, int reach) {
    return AnyPixel(x - 40 - reach, y - 90 - reach, 32 + 2 * reach, 16 + 2 * reach, 0xFFE0);
  };
  ASSERT_TRUE(RunUntil([&] { return nameNear(400, 300, 60); }));
  EXPECT_FALSE(nameNear(400 - 260, 300, 40));
  // The player walks the man 260 pixels to the left on the deck (from deck point 500 to 240): the view follows
  // him up to the deck's left edge, where he shows at 240; the child's name shows near him, gone from his
  // old place (now at 500 on the screen).
  int dx = 0, dy = 0;  // a place on the deck: a plain part of its boards there
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400 - 260, 300, dx, dy, 8)) << "a plain part of the deck left of the man";
  Click(dx, dy);
  EXPECT_TRUE(RunUntil([&] { return nameNear(240, 300, 60) && !nameNear(500, 300, 30); }));
}

class E2eFerryTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

// A seat on the ferry: the passenger panel stands in the control panel's place (its command captions show, the
// control panel's gauges do not), also across a map change; resting on its log icon "志" shows the ferry's
// position and the game time in the log, which a click elsewhere closes.
TEST_F(E2eFerryTest, ThePassengerPanelStandsAloneAndItsLogTellsWhereTheFerrySails) {
  LogIn("ferry1");
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "肉搏", box); }, 3000)) << "the passenger panel";
  const uint16_t band = Rgb(20, 50, 80);
  const auto alone = [&] {
    return e2e::PlayCaptionShown(Frame(), "划船", box) && FramePixel(60, 470) == band && FramePixel(60, 590) == band;
  };
  EXPECT_TRUE(RunUntil(alone, 50)) << "the control panel shows with the passenger panel";
  // The ferry casts off; resting on the log icon opens the log with where the ferry is and the time.
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "志", box)) << "the log icon";
  MoveTo(box.CentreX(), box.CentreY());
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "时辰：", box); }, 200)) << "the log";
  EXPECT_TRUE(e2e::PlayCaptionShown(Frame(), "座标：", box));
  EXPECT_TRUE(RunUntil([&] { return !e2e::PlayCaptionShown(Frame(), "座标：0_0", box); }, 1500)) << "the ferry's position";
  // A click elsewhere closes it.
  int gx = 0, gy = 0;
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), 400, 200, gx, gy)) << "open ground above the man";
  Click(gx, gy);
  EXPECT_TRUE(RunUntil([&] { return !e2e::PlayCaptionShown(Frame(), "时辰：", box); }, 50)) << "the log closes";
  // The server places the own man on a map again (a crossing's map change): the panel stays alone.
  server_->Push(8, plat::ByteWriter().U16(5000).U16(480).U16(624).U8(0).Take());
  Wait(30);
  EXPECT_TRUE(alone()) << "the control panel's parts came back over the passenger panel";
}

// The ferry casts off when its countdown is over, sails its way and docks at the next port: from then on the
// pointer is the arrow again, not the hourglass of the wait at the way's end.
TEST_F(E2eFerryTest, TheFerryDocksAtTheNextPortAndThePointerIsNoHourglass) {
  LogIn("ferry1");
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "肉搏", box); }, 3000)) << "the passenger panel";
  // Its countdown of 30 seconds at the first port, then the sail of about seven.
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "艋舯港已靠港", e2e::kAnyStripColour); }, 2500))
      << "the ferry docks at the next port";
  const uint16_t sand = Rgb(230, 190, 80);  // the sample hourglass's sand
  for (const auto& [x, y] : {std::pair{200, 300}, std::pair{600, 150}}) {
    MoveTo(x, y);
    Ticks(5);
    EXPECT_FALSE(AnyPixel(x - 16, y - 16, 32, 32, sand)) << "an hourglass at " << x << "," << y;
  }
}

// The ferry as a player takes it, at a person's pace: the pointer resting on the ferry (a sailing boat's
// figure, its hull found by its colour) shows its block, whose
// countdown runs from about 30 seconds; when it has run out the ferry casts off (the block's countdown line
// goes), sails and docks at the next port, 艋舯港 ("已靠港" with the port's name on the strip); a click on it
// there asks whether to get off, and yes lets the man off: the control panel comes back.
TEST_F(E2eFerryTest, APlayerWaitsOutTheCountdownSailsToTheNextPortAndGetsOffThere) {
  LogIn("ferry1");
  PlayAtPersonsPace();
  const uint16_t band = Rgb(20, 50, 80);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(60, 470) == band && FramePixel(60, 590) == band; }, 3000)) << "the passenger panel";
  Noon();
  int fx = 0, fy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourPoint(Frame(), sampledata::kSeaHullColour, fx, fy, 0, 0, 800, 440); }, 100))
      << "the ferry in view";
  MoveTo(fx, fy);
  // The countdown's line, once found, is read in its rows of the block under the resting pointer (a few rows
  // either way), which the seconds count down in: a search of the whole frame for each number, tick after tick,
  // cost more than the client's own frames. Its end is looked for on the whole frame.
  int lineY = -1;
  const auto countdownAt = [&](int n) {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), "约 " + std::to_string(n) + " 秒过后出发", 0, lineY - 4,
                                            Frame().Width(), lineY + 15 + 4, x, y);
  };
  const auto countdownShown = [&] {
    int x = 0, y = 0;
    if (!e2e::ScreenText::FindAnyColour(Frame(), "秒过后出发", x, y)) return false;
    lineY = y;
    return true;
  };
  ASSERT_TRUE(RunUntil(countdownShown, 100)) << "the ferry's block under the pointer";
  bool early = false;
  for (int n = 20; n <= 30; ++n) early = early || countdownAt(n);
  EXPECT_TRUE(early) << "the countdown starts from about 30 seconds";
  // The countdown runs down to its last seconds while the ferry stands, then the ferry casts off.
  EXPECT_TRUE(RunUntil([&] { return countdownAt(3) || countdownAt(2) || countdownAt(1); }, 1600)) << "the last seconds";
  ASSERT_TRUE(RunUntil([&] { return !countdownShown(); }, 400)) << "the ferry casts off";
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "艋舯港已靠港", e2e::kAnyStripColour); }, 600))
      << "the ferry docks at the next port";
  // The view keeps the ferry where it docked: a click on it asks whether to get off.
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourPoint(Frame(), sampledata::kSeaHullColour, fx, fy, 0, 0, 800, 440); }, 100))
      << "the docked ferry";
  Click(fx, fy);
  int qx = 0, qy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "确定要在此站下船？", qx, qy); }, 100))
      << "the question";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(60, 470) != band && FramePixel(60, 590) != band; }, 200))
      << "the control panel back in the passenger panel's place";
}

}  // namespace
