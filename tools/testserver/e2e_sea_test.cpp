// The sea over real TCP on the sample data (account "sea1", sent onto the sea map 9801 aboard his own boat):
// the boats show with their names, a click on the water sends the sailing order and the server's motion
// moves the boat; an impact on open water shows the splash, a sunk boat shows its wreck, the server's probe
// is answered, and a click on the own boat's figure once the voyage has begun shows the deck and "切换内外",
// whose press brings the sea back; the own child goes on the deck with the own man and walks after him there.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_sea_look.h"
#include "platform/bytes.h"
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

}  // namespace
