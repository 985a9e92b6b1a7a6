// The events message's contest replies and battle events over real TCP on the sample data (accounts
// beginning "evtwar"): the registration results and the taken hero are told, and a battle-grid message with a
// thirteenth obstacle is dropped with a warning line while the next messages are still handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eEvtWarTest : public e2e::SampleGameTest {
 protected:
  static bool EvtWarNoticed(const std::string& text) {
    return qe_NoteForm && std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                                      [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eEvtWarTest, RegistrationResultsAndATakenHeroAreToldAndABadGridMessageIsDropped) {
  ASSERT_TRUE(EnterGame("evtwar1"));
  EXPECT_TRUE(RunUntil([&] {
    return EvtWarNoticed("报名成功") && EvtWarNoticed("小队名字已有人使用") && EvtWarNoticed("选择 角色5失败,已有人使用");
  }));
  EXPECT_TRUE(RunUntil([&] { return WarningLogText().find("kind 169 sub-code 25") != std::string::npos; }));
}

}  // namespace
