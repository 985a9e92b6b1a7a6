// The events message's contest replies and battle events over real TCP on the sample data (accounts
// beginning "evtwar"): the registration results and the taken hero are told, and a battle-grid message with a
// thirteenth obstacle is dropped with a warning line while the next messages are still handled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "foundation/qe_log.h"
#include "platform/files.h"

namespace {

class E2eEvtWarTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eEvtWarTest, RegistrationResultsAndATakenHeroAreToldAndABadGridMessageIsDropped) {
  ASSERT_TRUE(EnterGame("evtwar1"));
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("报名成功"), e2e::StripNoticeWatch("小队名字已有人使用"),
                                          e2e::StripNoticeWatch("选择 角色5失败,已有人使用", 0x0841)};
  EXPECT_TRUE(RunUntil([&] { return e2e::AllNoticesSeen(told, Frame()); }));
  EXPECT_TRUE(RunUntil([&] { return WarningLogText().find("kind 169 sub-code 25") != std::string::npos; }));
}

}  // namespace
