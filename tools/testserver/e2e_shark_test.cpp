// The shark arena and race over real TCP on the sample data: the account "shark1" enters the arena (0x9F
// 0x13); the server lists one table, seats the player and sends the race set-up (172/28), which enters the
// race's scene mode (the busy notice 0x8A 0x0F goes out); the race runs through its progress to the
// finishing order and leaves its mode 7 seconds later (0x8A 0x13).
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eSharkRaceTest : public e2e::SampleGameTest {};

TEST_F(E2eSharkRaceTest, TheArenasScriptedRaceRunsToItsResult) {
  LogIn("shark1");
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x13", 2)); })) << "the arena's entry";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); })) << "the race's mode is entered";
  ASSERT_FALSE(ServerSaw(std::string("\x8A\x13", 2)));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 6000)) << "the race ends and leaves";
  EXPECT_FALSE(ServerSaw(std::string("\x9F\x14", 2))) << "the server closed the arena: no leave request";
}

}  // namespace
