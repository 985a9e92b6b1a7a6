// The events message over real TCP on the sample data (accounts beginning "events"): a sparring challenge on
// the timed dialog, a ring offer and a summons on the yes/no dialog, each answered by the player's clicks,
// and the outcome and reward notices the last answer brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "sampledata_service.h"

namespace {

class E2eEventsTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static std::string Answer(uint8_t sub, const std::string& tail) {
    return std::string{'\x9B', static_cast<char>(sub)} + plat::ByteWriter().I32(20401).Take() + tail;
  }
};

TEST_F(E2eEventsTest, AChallengeARingOfferAndASummonsAreAnsweredByClicks) {
  ASSERT_TRUE(EnterGame("events1"));
  ASSERT_TRUE(AnswerQuestion(kSampleTimedQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(Answer(0x15, "\x01")); }));
  Wait(40);  // a second press, not a double click
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(Answer(0x34, std::string("\x01\x05\x5A", 3))); }));
  Wait(40);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(Answer(0x36, "\x01")); }));
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("开战"), e2e::StripNoticeWatch("钱庄获得奖励金: 200"),
                                          e2e::StripNoticeWatch("『比武者』拒绝收下你的对戒", 0x0841),
                                          e2e::StripNoticeWatch("剩余有效时间 1小时1秒")};
  // The storage box's list (280, 85) in white, by code: 金创药, then code 22002 twice (five pieces, then one).
  // Choosing the second line, read by its count, asks the server for one item of it. The notices scroll by
  // meanwhile.
  int x = 0, y = 0, countX = 0, countY = 0;
  ASSERT_TRUE(RunUntil([&] {
    e2e::AllNoticesSeen(told, Frame());
    return e2e::ScreenText::FindInRows(Frame(), "金创药", 0xFFFF, 85, 85 + 324, x, y) && x >= 280 &&
           e2e::ScreenText::FindInRows(Frame(), "x 5", 0xFFFF, 85, 85 + 324, countX, countY) && countX >= 280;
  }));
  EXPECT_GT(countY, y) << "the second line below 金创药's";
  // The count of stored kinds in green below the lines, wholly left of the close box at the window's right.
  int footX = 0, footY = 0, closeX = 0, closeY = 0;
  MoveTo(400, 4);  // the pointer off the window
  Ticks(2);
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "目前已存放3种物品", 0x07E0, footX, footY)) << "the stored kinds";
  EXPECT_GT(footY, countY) << "below the lines";
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), x, 85, 800, y, closeX, closeY)) << "the box's close box";
  EXPECT_LT(footX + e2e::ScreenText::Width("目前已存放3种物品"), closeX) << "the stored kinds inside the window";
  for (int i = 0; i < 40; ++i) {
    e2e::AllNoticesSeen(told, Frame());
    Tick();
  }
  Click(countX + 4, countY + 8);
  EXPECT_TRUE(RunUntil([&] {
    e2e::AllNoticesSeen(told, Frame());
    return ServerSaw(std::string("\x31\x78\x01", 3) + plat::ByteWriter().U16(22002).U16(1).U8(100).U8(1).Take());
  }));
  EXPECT_TRUE(RunUntil([&] { return e2e::AllNoticesSeen(told, Frame()); }));
}

// The salve taken out of the storage box comes into the bag, where it lies with the medicines on the third tab;
// resting on it names it, and nothing on its tooltip speaks of poison (a weapon's coating).
TEST_F(E2eEventsTest, ASalveTakenOutLiesWithTheMedicinesAndShowsNoPoison) {
  ASSERT_TRUE(EnterGame("events1"));
  ASSERT_TRUE(AnswerQuestion(kSampleTimedQuestion, true));
  Wait(40);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  Wait(40);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  // The box's line of five salves (code 22002), by its count; a click takes one out.
  int countX = 0, countY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "x 5", 0xFFFF, 85, 85 + 324, countX, countY); }))
      << "the storage box's lines";
  Wait(40);
  Click(countX + 4, countY + 8);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x78\x01", 3) + plat::ByteWriter().U16(22002).U16(1).U8(100).U8(1).Take()); }))
      << "one salve asked for";
  Wait(20);
  int closeX = 0, closeY = 0;
  MoveTo(400, 4);
  Ticks(2);
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), countX, 85, 800, countY, closeX, closeY)) << "the box's close box";
  Click(closeX, closeY);
  Wait(10);
  uint16_t salve = 0;
  for (const sampledata::TServiceGoodsIcon& g : sampledata::kServiceGoodsIcons)
    if (g.code == 22002) salve = g.colour;
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(salve, x, y, 3)) << "the salve on the medicines' tab";
  MoveTo(x, y);
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "金创药", nx, ny); }, 100)) << "its tooltip";
  for (const char* poison : {"抹了", "施了", "剩余毒", "毒等级"})
    EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), poison, nx, ny)) << poison;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "极佳", nx, ny)) << "a new salve's state";
}

}  // namespace
