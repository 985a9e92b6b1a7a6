// The shark arena and race over real TCP on the sample data: the account "shark1" enters the arena (0x9F
// 0x13); the server lists one table, seats the player and sends the race set-up (172/28), which enters the
// race's scene mode (the busy notice 0x8A 0x0F goes out); the race runs through its progress to the
// finishing order and leaves its mode 7 seconds later (0x8A 0x13): the outcome shows only at the end, the own
// shark first. The arena then shows its list again, and the listed table joined by its row and the join button
// (clicked by a person's hand) runs the race once more, which the owner's shark wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"

namespace {

// The race's texts in the large font: the status line in red, the result lines in cyan.
bool SharkRaceText(const plat::Surface& frame, const std::string& text, uint16_t colour) {
  int x = 0, y = 0;
  return e2e::LargeScreenText::Find(frame, text, colour, x, y);
}
constexpr uint16_t kStatusColour = 0xF800, kResultColour = 0x07FF;

// The record a result line gives the shark of the name: the wins and losses written at the line's end; false
// when the line does not show.
bool SharkRecord(const plat::Surface& frame, const std::string& name, int& wins, int& losses) {
  int x = 0, y = 0;
  if (!e2e::LargeScreenText::Find(frame, name, kResultColour, x, y)) return false;
  for (wins = 0; wins < 10; ++wins)
    for (losses = 0; losses < 10; ++losses) {
      int rx = 0, ry = 0;
      const std::string record = std::to_string(wins) + "胜" + std::to_string(losses) + "负";
      if (e2e::LargeScreenText::FindIn(frame, record, kResultColour, x, y - 4, 800, y + 28, rx, ry)) return true;
    }
  return false;
}

// Whether the result line reads on what lies under it: every pixel touching its glyphs' ink is the race's water
// or dark enough for the cyan ink to stand out (a dark ball); a pale block behind the glyphs hides them.
bool SharkLineReadable(const plat::Surface& frame, const std::string& text) {
  int x = 0, y = 0;
  if (!e2e::LargeScreenText::Find(frame, text, kResultColour, x, y)) return false;
  const int width = e2e::LargeScreenText::Width(text);
  const uint16_t water = *frame.View().At(650, 450);  // the race's water, clear of the lines and the sharks
  const auto luma = [](uint16_t c) { return ((c >> 11) * 8) * 299 + (((c >> 5) & 63) * 4) * 587 + ((c & 31) * 8) * 114; };
  for (int py = y; py < y + 24; ++py)
    for (int px = x; px < x + width; ++px) {
      if (*frame.View().At(px, py) != kResultColour) continue;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const uint16_t c = *frame.View().At(px + dx, py + dy);
        if (c != kResultColour && c != water && luma(c) * 2 > luma(kResultColour)) return false;
      }
    }
  return true;
}

class E2eSharkRaceTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eSharkRaceTest, TheArenasScriptedRaceRunsToItsResult) {
  LogIn("shark1");
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x13", 2)); })) << "the arena's entry";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x0F", 2)); })) << "the race's mode is entered";
  ASSERT_FALSE(ServerSaw(std::string("\x8A\x13", 2)));
  // The countdown first: no result yet. Then the race: the own shark leads, the status line says so.
  EXPECT_FALSE(SharkRaceText(Frame(), "恭喜第一名获得", kResultColour)) << "no outcome at the start";
  ASSERT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "目前名次：第一名", kStatusColour); }, 600)) << "the race's status";
  EXPECT_FALSE(SharkRaceText(Frame(), "恭喜第一名获得", kResultColour)) << "no outcome while racing";
  // The finish: the finishing order and the prize (the stake of 100 for each of the two finishers). The chat
  // pane's rows lie over the lines' start: Delete clears them.
  ASSERT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "恭喜第一名获得Qarvel币  200两", kResultColour); }, 1500))
      << "the outcome at the end";
  Key(plat::Key::Delete);
  EXPECT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "第一名  Hero", kResultColour); }, 20)) << "the own shark won";
  EXPECT_TRUE(SharkRaceText(Frame(), "第二名  Marlin", kResultColour)) << "the owner's came second";
  // The result lines stand readable for as long as they show: the balls the sharks push at the finish lie
  // under their start without hiding them.
  for (int t = 0; t < 200 && !ServerSaw(std::string("\x8A\x13", 2)); t += 10) {
    for (const char* line : {"第一名", "第二名", "恭喜第一名获得"})
      if (SharkRaceText(Frame(), line, kResultColour)) EXPECT_TRUE(SharkLineReadable(Frame(), line)) << line << " at tick " << t;
    Ticks(10);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 6000)) << "the race ends and leaves";
  EXPECT_FALSE(ServerSaw(std::string("\x9F\x14", 2))) << "the server closed the arena: no leave request";
}

// The arena's rows are the client's texts: the case runs on the probe's font. The player joins with the person
// hand (e2e_table_hand.h) at a person's pace, and reads each race's outcome while it stands.
class E2eSharkRaceAgainTest : public e2e::PersonHandTest<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  size_t SharkAgainSeen(char sub) const {
    const std::vector<std::string> all = Seen(0x8A);
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& m) { return m.size() >= 2 && m[1] == sub; }));
  }
};

TEST_F(E2eSharkRaceAgainTest, AfterTheRaceTheListedTableJoinedByItsRowRunsItAgain) {
  LogIn("shark1");
  PlayAtPersonsPace();
  UsePersonHand(3);
  ASSERT_TRUE(RunUntil([&] { return SharkAgainSeen('\x0F') == 1; }, 300)) << "the first race's mode is entered";
  // The first race's records as its result lines give them.
  int heroWins = 0, heroLosses = 0, marlinWins = 0, marlinLosses = 0;
  ASSERT_TRUE(RunUntil([&] { return SharkRecord(Frame(), "Hero", heroWins, heroLosses); }, 1500)) << "Hero's record";
  Key(plat::Key::Delete);
  ASSERT_TRUE(SharkRecord(Frame(), "Marlin", marlinWins, marlinLosses)) << "Marlin's record";
  // The outcome stands: 4 s on it still reads, before the race leaves.
  Ticks(200);
  ASSERT_EQ(SharkAgainSeen('\x13'), 0u) << "the race stands for 7 s";
  EXPECT_TRUE(SharkRaceText(Frame(), "第一名  Hero", kResultColour)) << "the win 4 s on";
  EXPECT_TRUE(SharkRaceText(Frame(), "恭喜第一名获得Qarvel币  200两", kResultColour)) << "the prize 4 s on";
  ASSERT_TRUE(RunUntil([&] { return SharkAgainSeen('\x13') == 1; }, 6000)) << "the first race ends and leaves";
  // The arena's list shows again: the listed table's row, by its seats (one of two taken) in the dark ink; the
  // pointer rests on a plain spot first, off the rows.
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 5, 595, px, py)) << "somewhere plain to rest the pointer";
  MoveTo(px, py);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "1/2", 0x0841, x, y); }, 100))
      << "the arena's list after the race";
  // The header reads on one line over the rows, its last column's words whole.
  int hx = 0, hy = 0, fx = 0, fy = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "场次", 0x0841, fx, fy)) << "the header";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "目前人数/人数上限", 0x0841, hx, hy)) << "the seats' header whole";
  EXPECT_EQ(hy, fy) << "on the header's line";
  EXPECT_EQ(SharkAgainSeen('\x0F'), 1u) << "no race runs before the player joins";
  // The row by its seats' words, then the join button by its word, as the hand clicks them.
  Click(x + e2e::ScreenText::Width("1/2") / 2, y + 7);
  MoveTo(px, py);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("加入", 20));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x19\x01\x00", 4)); }, 100)) << "table 1 is joined";
  ASSERT_TRUE(RunUntil([&] { return SharkAgainSeen('\x0F') == 2; }, 200)) << "the race runs once more";
  // This time the owner's shark wins.
  ASSERT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "目前名次：第二名", kStatusColour); }, 600)) << "the own shark behind";
  ASSERT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "恭喜第一名获得Qarvel币  200两", kResultColour); }, 1500));
  Key(plat::Key::Delete);
  EXPECT_TRUE(RunUntil([&] { return SharkRaceText(Frame(), "第一名  Marlin", kResultColour); }, 20)) << "the owner's won";
  EXPECT_TRUE(SharkRaceText(Frame(), "第二名  Hero", kResultColour)) << "the own shark came second";
  // The records count this race: the owner's shark one win more, the own shark one loss more.
  int wins = 0, losses = 0;
  ASSERT_TRUE(SharkRecord(Frame(), "Marlin", wins, losses)) << "Marlin's record";
  EXPECT_EQ(wins, marlinWins + 1);
  EXPECT_EQ(losses, marlinLosses);
  ASSERT_TRUE(SharkRecord(Frame(), "Hero", wins, losses)) << "Hero's record";
  EXPECT_EQ(wins, heroWins);
  EXPECT_EQ(losses, heroLosses + 1);
  Ticks(200);
  ASSERT_EQ(SharkAgainSeen('\x13'), 1u) << "the race stands for 7 s";
  EXPECT_TRUE(SharkRaceText(Frame(), "第一名  Marlin", kResultColour)) << "the loss 4 s on";
  ASSERT_TRUE(RunUntil([&] { return SharkAgainSeen('\x13') == 2; }, 6000)) << "and leaves again";
}

}  // namespace
