// The shark games over real TCP on the sample data. The account "shark1" enters the arena (0x9F 0x13) and
// the server lists one table; a click on the table's row and on OK joins it (0x9F 0x19), and the server's
// race set-up (172/28) enters the race's scene mode (the busy notice 0x8A 0x0F goes out); the race runs
// through its progress to the finishing order and leaves its mode 7 seconds later (0x8A 0x13). The account
// "shark2" enters with the shark menu open; its play button starts the feeding game (0x9F 0x0D), which
// reports its score when its 60 seconds are over (0x9F 0x0F score).
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eSharkRaceTest : public e2e::SampleGameTest {};

TEST_F(E2eSharkRaceTest, JoiningTheArenaTableRunsTheRaceToItsResult) {
  LogIn("shark1");
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x13", 2)); })) << "the arena's entry";
  // The arena window at (150, 35): row 1 at y 120..140, OK at (192, 340).
  Ticks(20);
  Click(150 + 60, 35 + 125);
  Ticks(3);
  Click(150 + 192 + 24, 35 + 340 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x19\x01\x00", 4)); })) << "the join request";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); })) << "the race's mode is entered";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 6000)) << "the race ends and leaves";
}

TEST_F(E2eSharkRaceTest, TheSharkMenusFeedingGameReportsItsScore) {
  LogIn("shark2");
  // The shark menu at (133, 90); its play button (the third) at (28 + 2 x 81, 367), 72 x 28.
  Ticks(20);
  Click(133 + 28 + 162 + 30, 90 + 367 + 12);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x0D", 2)); })) << "the feeding game starts";
  const auto scoreSent = [&] {
    for (const auto& m : Seen(0x9F))
      if (m.size() == 3 && m[1] == '\x0F') return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(scoreSent, 4000)) << "the score report";
}

}  // namespace
