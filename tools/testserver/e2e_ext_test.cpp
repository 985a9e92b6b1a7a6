// The miscellaneous feature and extension messages over real TCP on the headless display (account "ext1"):
// the entry's messages show their notices, and the own figure takes the transformed look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_fixture.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eExtTest : public e2e::GameTest {
 protected:
  static bool ExtNoticed(const std::string& text) {
    if (!qe_NoteForm) return false;
    return std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                       [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eExtTest, EntryMessagesShowTheirNotices) {
  StartClient(WriteFolder());
  ASSERT_TRUE(EnterGame("ext1"));
  for (const char* text : {"抹施毒成功", "自宫成功", "离线练功设定成功", "钱庄已上锁"})
    EXPECT_TRUE(RunUntil([&] { return ExtNoticed(text); })) << text;
}

}  // namespace
