// The events message's character values over real TCP on the sample data (accounts beginning "evtx"): the
// true-martial values list in the shared list window, whose hovered line shows what a point gives, and the
// race leaders name the computer riders from the hero role table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "platform/bytes.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eEvtxTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
  static bool EvtxTold(const std::string& text) {
    return qe_NoteForm && std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                                      [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eEvtxTest, TrueMartialValuesListAndTheRaceLeadersAreNamed) {
  ASSERT_TRUE(EnterGame("evtx1"));
  ASSERT_TRUE(RunUntil([&] { return Vor_Form && Vor_Form->IsOpen && Vor_Form->Lines.size() == 7; }));
  EXPECT_EQ(Vor_Form->Title, "真武系统");
  EXPECT_EQ(Vor_Form->Lines[0], "    破甲霹雳式          120/800");
  EXPECT_EQ(Vor_Form->Lines[6], "    傲天属性诀          300/250");
  EXPECT_TRUE(RunUntil([&] { return EvtxTold("赛马目前领先名次: 1.角色1 2.角色2 3.角色3") && EvtxTold("您目前排名第二"); }));
  // The hint of the hovered first line is drawn at (333, 320) in its blue.
  EXPECT_FALSE(AnyPixel(333, 320, 300, 18, 0x001F));
  const plat::Rect row = Vor_Form->RowRect(0);
  MoveTo(row.left + 20, row.top + 5);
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
