#include "windows/chat/qe_channelpop.h"

#include <gtest/gtest.h>

#include <vector>

#include "windows/hud/qe_hud.h"
#include "windows/chat/qe_dlgbutton.h"
#include "testsupport/ui_fakes.h"

namespace {

TEST(ChannelPopTest, EntryUnderTheMouseBecomesTheChannel) {
  testkit::UiTestEnv env{false};
  Tqe_ChannelPop pop;
  EXPECT_EQ(pop.Left, 160);
  EXPECT_EQ(pop.Top, 412);
  std::vector<int> chosen;
  pop.OnSelectChannel = [&](int c) { chosen.push_back(c); };
  struct Case {
    int x, y, entry;
  };
  for (const Case& c : {Case{172, 426, 0}, Case{235, 426 + 18 * 7 + 17, 7}, Case{171, 426, -1},
                        Case{236, 426, -1}, Case{172, 425, -1}, Case{172, 426 + 18 * 8, -1}})
    EXPECT_EQ(pop.EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
  pop.MouseDown(0, 180, 426 + 18 * 5 + 3);
  pop.MouseDown(0, 100, 100);
  EXPECT_EQ(chosen, std::vector<int>{5});
  // On the alternate server: three entries, 100 pixels lower.
  pop.NormalMode = [] { return false; };
  EXPECT_EQ(pop.EntryCount(), 3);
  EXPECT_EQ(pop.EntryAt(172, 426), -1);
  EXPECT_EQ(pop.EntryAt(172, 526 + 18 * 2), 2);
  EXPECT_EQ(pop.EntryAt(172, 526 + 18 * 3), -1);
  pop.Paint();
  EXPECT_NE(env.text.Find("桌频交谈"), nullptr);
  // Without a replacement the choice goes to the control panel.
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  pop.OnSelectChannel = nullptr;
  pop.MouseDown(0, 172, 526 + 18 * 1 + 2);
  EXPECT_EQ(panel.Channel(), 1);
  EXPECT_EQ(panel.ChannelButton->Caption, "传音入密");
  qe_ControlForm = nullptr;
}

}  // namespace
