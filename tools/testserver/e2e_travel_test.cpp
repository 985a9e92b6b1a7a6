// The travel message over real TCP on the headless display: the server starts the own figure's teleport
// effect (family 185, sub-code 33); the client plays the effect on the game clock and reports the arrival
// (99 21 00) once (the input lock while it plays is the travel unit's check). The player uses the nine-gates token from his bag, names the
// destination in the question it asks, and the travel request leaves; the server's answer plays the effect
// and the arrival reports the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kNineGatesToken = 48022, kNineGatesIcon = 0x7C1F;  // its icon: picture 9551

std::string TravelBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class E2eTravelTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    ItemRecord token;
    token.Code = kNineGatesToken;
    token.Kind = 30;  // a thing of use, in the bag's third list
    token.Name = "九门令";
    token.FullDurability = 100;
    token.Weight = 1;
    token.BigPicture = 9551;
    options.items.push_back(token);
    const fs::path prog = WriteFolder(options);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9551, kNineGatesIcon}});
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    AddTextInputPicture(menu);
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  // The entry of an account whose character stands on a map (the world map and the travel items need one).
  void EnterTown() {
    ASSERT_TRUE(GameTest::EnterGame("hero1"));
    Ticks(10);
  }
  size_t Count(const std::string& message) const {
    size_t n = 0;
    for (const auto& m : server_->Seen()) n += m == message;
    return n;
  }
};

TEST_F(E2eTravelTest, ServerStartsTheOwnTeleportAndHearsTheArrivalOnce) {
  EnterTown();
  const uint32_t id = 10001;  // the own character, as the server named it at the login
  server_->Push(185, TravelBytes({33, static_cast<int>(id & 0xFF), static_cast<int>((id >> 8) & 0xFF),
                                  static_cast<int>((id >> 16) & 0xFF), static_cast<int>(id >> 24), 2}));
  Ticks(3);
  const std::string arrival("\x99\x21\x00", 3);
  ASSERT_EQ(Count(arrival), 0u) << "the effect still plays";
  ASSERT_TRUE(RunUntil([&] { return Count(arrival) == 1; }));
  Ticks(50);
  EXPECT_EQ(Count(arrival), 1u);
}

TEST_F(E2eTravelTest, ChosenDestinationTravelsByNineGatesAndReportsThePlace) {
  EnterTown();
  GiveItems({{kNineGatesToken, 1, 100}});
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kNineGatesIcon, x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "扬州")) << "the destination question";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x99\x22\x03", 3)); })) << "the travel request";
  // The server answers with 九门诀; the arrival reports the place.
  const std::string arrival("\x99\x1E\x06", 3);
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.compare(0, 3, arrival) == 0) return true;
    return false;
  }));
}

}  // namespace
