// The events message over real TCP on the sample data (accounts beginning "events"): a sparring challenge on
// the timed dialog, a ring offer and a summons on the yes/no dialog, each answered by the player's clicks,
// and the outcome and reward notices the last answer brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "platform/bytes.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eEventsTest : public e2e::SampleGameTest {
 protected:
  static bool Noticed(const std::string& text) {
    return qe_NoteForm && std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                                      [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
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
  EXPECT_TRUE(RunUntil([&] { return Noticed("开战") && Noticed("钱庄获得奖励金: 200") && Noticed("『比武者』拒绝收下你的对戒"); }));
  EXPECT_TRUE(RunUntil([&] { return Noticed("剩余有效时间 1小时1秒"); }));
  // The storage box's list: choosing its second line (金创药, after an unknown code) asks the server for one item of it.
  ASSERT_TRUE(RunUntil([&] { return Vor_Form && Vor_Form->IsOpen && Vor_Form->Lines.size() == 3; }));
  Wait(40);
  const plat::Rect row = Vor_Form->RowRect(1);  // aims the pointer only
  Click(row.left + 20, row.top + row.Height() / 2);
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x78\x01", 3) + plat::ByteWriter().U16(22002).U16(1).U8(20).U8(1).Take()); }));
}

}  // namespace
