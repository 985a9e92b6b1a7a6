// The card table "步步高升" over real TCP on the sample data, against the test server's three robots: the
// game list's fifth row opens the lobby, a table opened there (public, Qarvel chips, the first stake, 10
// seconds a turn) fills with the robots and the host's start brings the table. The shuffle's end and the
// dealing picture's end are reported, the own 13 cards show at the bottom, and a click on the 3 of clubs and
// the play button sends the single; the server's echo is drawn big at the own play place.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eCardsTest : public e2e::SampleGameTest {};

TEST_F(E2eCardsTest, ACardTableDealsAndAPlayGoesOut) {
  ASSERT_TRUE(EnterGame("cards1"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(PressSampleCommand(2, 5, 2));  // the board-game command
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 10, 110 + 280) == 0x3186; }, 50)) << "the game list";
  Click(300 + 150, 110 + 90 + 25 * 4 + 7);  // "步步高升"
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x06\x01", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(263 + 10, 480) == 0x4A69; }, 100)) << "the lobby";
  Click(263 + 44 + 20, 53 + 20);  // table 1
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400 + 10, 160 + 150) == 0x52AA; }, 50)) << "the public-or-private choice";
  Click(400 + 120, 160 + 65 + 5);
  Wait(5);
  Click(380 + 110 + 24, 150 + 164 + 10);  // the message dialog's OK
  Wait(5);
  Click(300 + 150, 110 + 90 + 7);  // Qarvel chips
  Wait(5);
  Click(300 + 150, 110 + 90 + 7);  // the first stake
  Wait(5);
  Type("10");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBC\x01\x01\x01", 5)); }, 50)) << "the card table's stake";
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : Seen(0x98))
      if (m.substr(0, 4) == std::string("\x98\x19\x06\x01", 4)) return true;
    return false;
  }, 50)) << "the table opened";
  Wait(20);  // the robots sit down and the start button blinks
  Click(263 + 190 + 24, 428 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x1B\x06\x01", 4)); }, 50));
  // The shuffle ends (189 01), the turned card shows 3 s, the dealing picture ends (189 02).
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x01", 4)); }, 200)) << "the shuffle's end";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x02", 4)); }, 400)) << "the dealing's end";
  // The own hand at the bottom, sorted from the ace (of spades: a dark suit block) to the king; the 3 of
  // clubs is the third card, 15 pixels on per card.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 83 + 60 + 15 + 8, 383 - 33 + 10) == 0x0841; }, 50)) << "the own cards";
  EXPECT_EQ(FramePixel(265 + 83 + 60 + 15 * 13 + 30, 383 - 33 + 40), 0xFFFF) << "the thirteenth card";
  Click(265 + 83 + 60 + 15 * 3 + 4, 383 - 33 + 60);  // the 3 of clubs
  Wait(2);
  EXPECT_EQ(FramePixel(265 + 83 + 60 + 15 * 3 + 8, 383 - 33), 0x0841) << "the selected card lies 10 pixels higher";
  EXPECT_EQ(FramePixel(265 + 83 + 60 + 15 * 2 + 8, 383 - 33), 0x2104) << "the card before it stays: its frame";
  Click(265 + 164 + 27, 438 + 17);  // the play button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x01\x01\x03", 6)); }, 50)) << "the single";
  // The echo is answered (190 04) and drawn big at the own play place for a second; the robots pass.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x01\x04", 4)); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(265 + 267 - 68 + 16, 254 - 50 + 16) == 0x0841; }, 20)) << "the big card";
}

}  // namespace
