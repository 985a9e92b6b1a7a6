// The sea over real TCP on the sample data (account "sea1", sent onto the sea map 9801 aboard his own boat):
// the boats show with their names, a click on the water sends the sailing order and the server's motion
// moves the boat; an impact on open water shows the splash, a sunk boat shows its wreck, the server's probe
// is answered, and the deck view shows the deck and "切换内外", whose press brings the sea back; the own
// child goes on the deck with the own man and walks after him there.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_sea_look.h"
#include "features/children/qe_childmanager.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_sea.h"
#include "net/qe_protocol.h"
#include "platform/bytes.h"
#include "testsupport/child_records.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace {

constexpr uint32_t kOther = 30005;

class E2eSeaTest : public e2e::SeaLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  // The name (white, 15 px) centred over the boat's foot point, 20 px above it.
  bool NameOver(int32_t owner, int bytes) const {
    int x = 0, y = 0;
    return BoatOnScreen(owner, x, y) && AnyPixel(x - 4 * bytes, y - 20, 8 * bytes, 16, 0xFFFF);
  }
  void Enter() {
    ASSERT_TRUE(EnterGame("sea1"));
    ASSERT_TRUE(RunUntil([&] {
      return qe_BoatManager && qe_BoatManager->OwnBoat && HullShown(qe_BoatManager->OwnBoatId) && HullShown(kOther) &&
             NameOver(kOther, 6);
    }));
  }
};

TEST_F(E2eSeaTest, BoatsShowWithNamesAndAClickOnTheWaterSailsTheOwnBoat) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  EXPECT_TRUE(NameOver(qe_BoatManager->OwnBoatId, 6));
  int x = 0, y = 0;
  ASSERT_TRUE(BoatOnScreen(qe_BoatManager->OwnBoatId, x, y));
  const int32_t startX = qe_BoatManager->OwnBoat->X;
  // Water 250 px left of the own boat and 100 px up (a slope under tan 22.5 degrees): bearing 291, direction 2.
  Click(x - 250, y - 100);
  const int32_t tx = x - 250 + qe_MapCtrl->OriginX, ty = y - 100 + qe_MapCtrl->OriginY;
  std::string order;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 9 && m[1] == 16) order = m;
    return !order.empty();
  }));
  EXPECT_EQ(order, std::string("\x9C\x10", 2) + plat::ByteWriter().U16(291).U16(static_cast<uint16_t>(tx)).U16(static_cast<uint16_t>(ty)).U8(2).Take());
  // The server's motion moves the boat towards the point.
  EXPECT_TRUE(RunUntil([&] { return qe_BoatManager->OwnBoat->X < startX - 20; }));
}

TEST_F(E2eSeaTest, SplashWreckProbeAndTheDeckViewFollowTheServerAndThePlayer) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_TRUE(BoatOnScreen(qe_BoatManager->OwnBoatId, x, y));
  // An impact on open water 200 px below the own boat: the splash (added onto the water) shows.
  const int32_t ix = qe_BoatManager->OwnBoat->X, iy = qe_BoatManager->OwnBoat->Y + 200;
  Sea(52, plat::ByteWriter().U16(5).U16(static_cast<uint16_t>(ix + 30000)).U16(static_cast<uint16_t>(iy + 30000)).U32(0).U8(0).U8(0).Take());
  auto splash = [&] {
    for (int py = y + 200 - 80; py < y + 200 + 20; ++py)
      for (int px = x - 60; px < x + 60; ++px)
        if (G(FramePixel(px, py)) >= 22 && R(FramePixel(px, py)) <= 4) return true;
    return false;
  };
  EXPECT_TRUE(RunUntil(splash, 200));
  // The other boat sinks: its wreck shows.
  Sea(77, plat::ByteWriter().U32(kOther).U8(0).U8(6).Take() + "飞鱼号" +
              plat::ByteWriter().U16(static_cast<uint16_t>(qe_BoatManager->BoatOf(kOther)->X)).U16(static_cast<uint16_t>(qe_BoatManager->BoatOf(kOther)->Y - 70)).U8(0).Take());
  EXPECT_TRUE(RunUntil([&] { return qe_BoatManager->BoatOf(kOther)->State == 3 && !HullShown(kOther); }));
  // The server's probe is answered with the fixed value.
  Sea(108, "");
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x66))
      if (m == std::string(1, '\x66') + plat::ByteWriter().U32(kSeaProbeAnswer).Take()) return true;
    return false;
  }));
  // The ship panel's deck call shows the deck and the vehicle button; its press brings the sea back.
  SeaEnterDeck();
  ASSERT_TRUE(RunUntil([&] { return DeckShown(); }));
  Click(345 + 18, 20 + 18);
  EXPECT_TRUE(RunUntil([&] { return SeaShown() && HullShown(qe_BoatManager->OwnBoatId); }));
}

TEST_F(E2eSeaTest, TheOwnChildStandsOnTheDeckWithItsNameAndFollowsTheMansDeckWalk) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const Tqe_Man& own = qe_Mans->OwnMan();
  server_->Push(191, std::string(1, '\x44') + testkit::OwnChildRecord(static_cast<uint32_t>(own.Id), 1, 0,
                                                                       static_cast<uint16_t>(own.X), static_cast<uint16_t>(own.Y),
                                                                       9801, "小宝"));
  ASSERT_TRUE(RunUntil([&] { return qe_ChildManager && qe_ChildManager->OwnChild(); }));
  SeaEnterDeck();
  ASSERT_TRUE(RunUntil([&] { return DeckShown(); }));
  // The child's name "小宝" (yellow) under its deck place, within 60 pixels of the man's. Places are deck-map
  // points: the view follows the man as he walks.
  const int manX = own.X, manY = own.Y;
  const auto nameNear = [&](int x, int y, int reach) {
    x -= qe_MapCtrl->OriginX;
    y -= qe_MapCtrl->OriginY;
    return AnyPixel(x - 40 - reach, y - 90 - reach, 32 + 2 * reach, 16 + 2 * reach, 0xFFE0);
  };
  ASSERT_TRUE(RunUntil([&] { return nameNear(manX, manY, 60); }));
  EXPECT_FALSE(nameNear(manX - 260, manY, 40));
  // The player walks the man 260 pixels to the left on the deck: the child's name shows near his target.
  Click(manX - 260 - qe_MapCtrl->OriginX, manY - qe_MapCtrl->OriginY);
  EXPECT_TRUE(RunUntil([&] { return nameNear(manX - 260, manY, 60) && !nameNear(manX, manY, 30); }));
}

}  // namespace
