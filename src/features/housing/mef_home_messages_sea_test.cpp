// The home message's sea fortress sub-codes reach the sea feature through the home dispatch.
#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_messages.h"
#include "features/housing/qe_housing.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_sea.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"

namespace {

class HomeSeaFortressTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
  }
  void TearDown() override {
    FreeSeaFeature();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Home(uint8_t sub, const std::string& rest) { DispatchMessage(session, 188, std::string(1, static_cast<char>(sub)) + rest); }
  testkit::TTestSession session;
};

TEST_F(HomeSeaFortressTest, TheFortressShotNeedsTheBoatManagerAndTheRefusalIsANotice) {
  const std::string shot = plat::ByteWriter().U16(10000).U16(7000).U16(4000).Take();
  Home(82, shot);  // no boat manager: nothing
  EXPECT_EQ(qe_AmmuManager, nullptr);
  qe_BoatManager = new TVor_BoatManager();
  Home(82, shot);
  // The fortress fires through the projectile manager.
  ASSERT_NE(qe_AmmuManager, nullptr);
  ASSERT_EQ(qe_AmmuManager->ShotMark, 1);
  EXPECT_EQ(qe_AmmuManager->ShotSlot[0]->StartX, 7368);
  EXPECT_EQ(qe_AmmuManager->ShotSlot[0]->StartY, 3912);
  Home(87, std::string(1, '\x02'));
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().first, "距离太远或碉堡空间已满无法进入");
}

}  // namespace
