// The best-organisation contest over real TCP on the sample data (accounts beginning "evtorg"): the
// recommendation ranking opens in the shared list window, the vote answer and the entry refusal are told,
// and the server clock is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

class E2eEvtOrgTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eEvtOrgTest, TheRankingOpensAndTheAnswersAndTheClockArrive) {
  ASSERT_TRUE(EnterGame("evtorg1"));
  // The ranking window (280, 150) lists the ranks in its dark line colour from x = 300, under its column
  // heads in red (its title is in the big font, which the probe does not read).
  int x = 0, y = 0, thirdX = 0, thirdY = 0, headX = 0, headY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "   1         900     天地会", 0x0841, x, y); }));
  EXPECT_EQ(x, 280 + 20);
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "   3         0       -", 0x0841, thirdX, thirdY));
  EXPECT_EQ(thirdX, x);
  EXPECT_GT(thirdY, y) << "the third rank two lines below the first";
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "   名次      举荐值  组织名称", 0xF800, headX, headY));
  EXPECT_LT(headY, y);
  // The own organisation's line under the ranks: its value as the window shows it.
  int own = -1;
  for (int v = 0; v < 256 && own < 0; ++v)
    if (e2e::ScreenText::Find(Frame(), "   所属组织  " + std::to_string(v) + " ", 0x0841, x, y)) own = v;
  ASSERT_GE(own, 0) << "the own organisation's value";
  // The vote's answer tells the value it has now: one vote more than the ranking lists, as a player compares them.
  std::vector<e2e::StripNoticeWatch> told{e2e::StripNoticeWatch("使用成功，当前组织举荐值为：" + std::to_string(own + 1)),
                                          e2e::StripNoticeWatch("不是排名前三的组织")};
  EXPECT_TRUE(RunUntil([&] { return e2e::AllNoticesSeen(told, Frame()); }));
  // The server clock (1 March 2023 at noon) changes nothing on this screen: the events' unit test reads it.
}

}  // namespace
