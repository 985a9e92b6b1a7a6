// The best-organisation contest over real TCP on the sample data (accounts beginning "evtorg"): the
// recommendation ranking opens in the shared list window, the vote answer and the entry refusal are told,
// and the server clock is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/qe_serverclock.h"
#include "e2e_sample_fixture.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eEvtOrgTest : public e2e::SampleGameTest {
 protected:
  static bool Told(const std::string& text) {
    return qe_NoteForm && std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                                      [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eEvtOrgTest, TheRankingOpensAndTheAnswersAndTheClockArrive) {
  ASSERT_TRUE(EnterGame("evtorg1"));
  ASSERT_TRUE(RunUntil([&] { return Vor_Form && Vor_Form->IsOpen && Vor_Form->Lines.size() == 5; }));
  EXPECT_EQ(Vor_Form->Title, "天下第一帮 - 举荐值排名");
  EXPECT_EQ(Vor_Form->Lines[1], "   1         900     天地会");
  EXPECT_EQ(Vor_Form->Lines[3], "   3         0       -");
  EXPECT_TRUE(RunUntil([&] { return Told("使用成功，当前组织举荐值为：7") && Told("不是排名前三的组织"); }));
  // 1 March 2023 at noon, moved on by the whole seconds since it came.
  EXPECT_GE(ServerDateTime, 44986.5);
  EXPECT_LT(ServerDateTime, 44986.5 + 1.0 / 24);
}

}  // namespace
