// The events message's character values over real TCP on the sample data (accounts beginning "evtx"): the
// true-martial values list in the shared list window, whose hovered line shows what a point gives, and the
// race leaders name the computer riders from the hero role table.
#include <gtest/gtest.h>

#include <string>

#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"

namespace {

// Texts are read off the frame in the text probe's font.
class E2eEvtxTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eEvtxTest, TrueMartialValuesListAndTheRaceLeadersAreNamed) {
  ASSERT_TRUE(EnterGame("evtx1"));
  // The list window shows its first value in its dark line colour (its big-font title and the lines below its
  // first rows, reached by scrolling, are read by a unit test of the list).
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "    破甲霹雳式          120/800", 0x0841, x, y); }));
  e2e::StripNoticeWatch leaders("赛马目前领先名次: 1.角色1 2.角色2 3.角色3"), place("您目前排名第二", 0x0841);
  EXPECT_TRUE(RunUntil([&] { return (leaders.Seen(Frame()) ? 1 : 0) + (place.Seen(Frame()) ? 1 : 0) == 2; }));
  // The hint of the hovered first line is drawn at (333, 320) in its blue.
  EXPECT_FALSE(AnyPixel(333, 320, 300, 18, 0x001F));
  MoveTo(x + 20, y + 5);
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(333, 320, 300, 18, 0x001F); }));
}

// The question's prompt is read off the frame in the text probe's font.
class E2eEvtxQuestionTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eEvtxQuestionTest, TheApprenticeshipQuestionIsAnsweredByAClick) {
  ASSERT_TRUE(EnterGame("evtxm1"));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("师父要拜你为师"); }, 10));
  Wait(40);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x99\x10", 2) + plat::ByteWriter().I32(20402).Take() + "\x01"); }));
}

}  // namespace
