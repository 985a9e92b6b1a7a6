// The dice tables over real TCP on the sample data. House table ("dice3"): the town's dice NPC event asks
// for a table (7D 01), the server opens it, a bet typed into the prompt goes out with the bet button (7E),
// the server's dice show once the cup is up, and refusing another round leaves (7D 00). Team table
// ("dice2", the leader of a team): the stake typed into the prompt goes out (87 01), the server's stake
// shows in its box, and the leader leaves while the stake is set with 7D 00 alone; with the team's member
// (the robot beside the player) confirmed, the leader's throw goes out (87 03) and its roll's end (87 04).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eChessDiceTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool NearColour(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 &&
           std::abs(((p & 31) << 3) - b) < 24;
  }
};

TEST_F(E2eChessDiceTest, TheHouseTableTakesABetAndShowsTheServersDice) {
  ASSERT_TRUE(EnterGame("dice3"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x01", 2)); })) << "effect 25 asks for a table";
  ASSERT_TRUE(RunUntil([&] { return NearColour(30, 30, 200, 40, 40); })) << "the house table's background";
  Ticks(120);  // the cup is shaken, then the bets are taken
  MoveTo(420, 180);
  Click(420, 180);  // area 2
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "300")) << "the amount is asked";
  Ticks(3);
  Click(140, 420);  // the bet button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7E\x02\x2C\x01", 4)); }));
  // The dice 1, 2 and 3 come back; the first die's white face shows once the cup has risen.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(590, 100) == 0xFFFF; }, 400)) << "the dice under the cup";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, false, 400)) << "another round?";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return !NearColour(30, 30, 200, 40, 40); })) << "the table is gone";
}

TEST_F(E2eChessDiceTest, TheTeamLeaderSetsTheStakeAndLeaves) {
  ASSERT_TRUE(EnterGame("dice2"));
  ASSERT_TRUE(RunUntil([&] { return NearColour(30, 30, 200, 200, 40); })) << "the team table's background";
  EXPECT_FALSE(AnyPixel(673, 86, 12, 28, 0xFFE0)) << "no stake of four digits yet";
  Click(150, 420);  // confirm: the leader's stake
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1000"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x01\xE8\x03\x00\x00", 6)); }));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(673, 86, 12, 28, 0xFFE0); })) << "the stake 1000 in its box";
  Click(550, 410);  // leave while the stake is set (the leader may)
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x7D\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return !NearColour(30, 30, 200, 200, 40); })) << "the table is gone";
  EXPECT_FALSE(ServerSaw(std::string("\x29", 1))) << "the leader keeps his team";
}

TEST_F(E2eChessDiceTest, TheTeamMemberConfirmsAndTheLeaderThrows) {
  ASSERT_TRUE(EnterGame("dice2"));
  ASSERT_TRUE(RunUntil([&] { return NearColour(30, 30, 200, 200, 40); })) << "the team table's background";
  Click(150, 420);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1000"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x01\xE8\x03\x00\x00", 6)); }));
  Wait(20);  // the stake and the member's confirmation (171 04, 171 01 for the member the team knows)
  Click(400, 420);  // throw: refused ("需有队员确认赌注") unless the member's confirmation counted
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x03", 2)); }, 100)) << "the leader throws";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x87\x04", 2)); }, 200)) << "the own roll ends";
  EXPECT_TRUE(AnyPixel(46, 40, 30, 16, 0xFFE0)) << "the member's points beside the leader's, confirmed";
}

}  // namespace
