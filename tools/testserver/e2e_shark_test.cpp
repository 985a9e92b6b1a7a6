// The shark arena and race over real TCP on the sample data: the account "shark1" enters with the arena
// window open (one table); a click on the table's row and on OK joins it (0x9F 0x19), and the server's
// race set-up (172/28) enters the race's scene mode (the busy notice 0x8A 0x0F goes out); the race runs
// through its progress to the finishing order and leaves its mode 7 seconds later (0x8A 0x13).
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eSharkRaceTest : public e2e::SampleGameTest {};

TEST_F(E2eSharkRaceTest, JoiningTheArenaTableRunsTheRaceToItsResult) {
  LogIn("shark1");
  // The arena window at (150, 35): row 1 at y 120..140, OK at (192, 340).
  Ticks(20);
  Click(150 + 60, 35 + 125);
  Ticks(3);
  Click(150 + 192 + 24, 35 + 340 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x19\x01\x00", 4)); })) << "the join request";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); })) << "the race's mode is entered";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 6000)) << "the race ends and leaves";
}

}  // namespace
