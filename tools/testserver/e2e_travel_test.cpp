// The travel message over real TCP on the headless display: the server starts the own figure's teleport
// effect (family 185, sub-code 33); the client locks its input, plays the effect on the game clock and
// reports the arrival (99 21 00) once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_travel.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace fs = std::filesystem;

namespace {

std::string TravelBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class E2eTravelTest : public e2e::GameTest {
 protected:
  void SetUp() override { StartClient(WriteFolder()); }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(RunUntil([&] { return qe_NoteForm != nullptr; }));
  }
};

TEST_F(E2eTravelTest, ServerStartsTheOwnTeleportAndHearsTheArrivalOnce) {
  EnterGame();
  ASSERT_TRUE(RunUntil([&] { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id != 0; }));
  Tqe_Man& own = *qe_Mans->MyRole;
  const uint32_t id = static_cast<uint32_t>(own.Id);
  server_->Push(185, TravelBytes({33, static_cast<int>(id & 0xFF), static_cast<int>((id >> 8) & 0xFF),
                            static_cast<int>((id >> 16) & 0xFF), static_cast<int>(id >> 24), 2}));
  ASSERT_TRUE(RunUntil([&] { return own.Travel.On == 1; }));
  EXPECT_EQ(own.Travel.Kind, 1);
  EXPECT_EQ(qe_MenuHandler->Modal, 1);
  const std::string arrival("\x99\x21\x00", 3);
  auto arrivals = [&] {
    size_t n = 0;
    for (const auto& m : server_->Seen()) n += m == arrival;
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return arrivals() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return own.Travel.On == 0; }));
  EXPECT_EQ(arrivals(), 1u);
  EXPECT_EQ(qe_MenuHandler->Modal, 0);
}

TEST_F(E2eTravelTest, ChosenDestinationTravelsByNineGatesAndReportsThePlace) {
  EnterGame();
  ASSERT_TRUE(RunUntil([&] { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id != 0; }));
  Tqe_Man& own = *qe_Mans->MyRole;
  TravelPlaceChosen3(true, "扬州");  // item 48022: the server answers with 九门诀
  ASSERT_TRUE(RunUntil([&] { return own.Travel.On == 1; }));
  EXPECT_EQ(own.Travel.Kind, 0);
  const std::string arrival("\x99\x1E\x06", 3);
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.compare(0, 3, arrival) == 0) return true;
    return false;
  }));
  ASSERT_TRUE(RunUntil([&] { return own.Travel.On == 0; }));
}

}  // namespace
