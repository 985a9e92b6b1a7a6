// The listeners a quiet line names: the fellow passengers of a cart ride or the men in view, with the item
// link block on the side the request carries it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "role/qe_role.h"
#include "testsupport/role_fixture.h"
#include "windows/hud/qe_hud.h"

namespace {

class QuietListenersTest : public testkit::RoleFixture {
 protected:
  void TearDown() override {
    Tqe_ControlForm::CartFellowPassengersHook = nullptr;
    RoleFixture::TearDown();
  }
};

std::string ListenerId(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

TEST_F(QuietListenersTest, ACartRideNamesItsPassengersAfterTheLinksAndAtMost255) {
  const std::string links("\x01linked", 7);
  std::vector<int32_t> passengers = {501, 502};
  bool riding = true;
  Tqe_ControlForm::CartFellowPassengersHook = [&](std::vector<int32_t>& ids) {
    ids = passengers;
    return riding;
  };
  role->vehicleCode = 7;
  EXPECT_EQ(Tqe_ControlForm::QuietListeners(links), links + std::string(1, '\x02') + ListenerId(501) + ListenerId(502));
  passengers.assign(300, 9);
  const std::string many = Tqe_ControlForm::QuietListeners(links);
  EXPECT_EQ(many.size(), links.size() + 1 + 255 * 4);
  EXPECT_EQ(static_cast<uint8_t>(many[links.size()]), 255);
  // Not riding (the cart says no, or the role has no vehicle): the men in view, none here, before the links.
  riding = false;
  EXPECT_EQ(Tqe_ControlForm::QuietListeners(links), std::string(1, '\0') + links);
  riding = true;
  role->vehicleCode = 0;
  EXPECT_EQ(Tqe_ControlForm::QuietListeners(links), std::string(1, '\0') + links);
}

}  // namespace
