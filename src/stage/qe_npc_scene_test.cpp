// The NPCs through the scene controller: its game clock applies the NPCs' show rules, and its answer to the
// rest question ends the map event's wait.
#include "world/qe_npc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Dorn_EventPackWriter.h"
#include "ui/qe_keycmd.h"
#include "testsupport/npc_world_fixture.h"

namespace {

using testkit::NpcWorldTest;

class NpcTest : public NpcWorldTest {};

TEST_F(NpcTest, NightNpcOfMap5000AndTheGmHideSwitch) {
  SetMap(5000);
  scene.GameDoubleHour = 1;
  Tqe_NPC& n = AddNpc(1, 56483, 0, 0);
  n.ApplyShowRules();
  EXPECT_EQ(n.Shown, 1);
  scene.SetGameClock(2, 0);
  EXPECT_EQ(n.Shown, 0);
  Tqe_NPC& g = AddNpc(2, 41005, 0, 0);
  EXPECT_FALSE(ToggleNpcHideSwitch(350));  // no GM ids by default
  qe_GmAccounts.npcHideIds.Add(350, 350);
  EXPECT_TRUE(ToggleNpcHideSwitch(350));
  EXPECT_EQ(g.Shown, 0);
  EXPECT_TRUE(ToggleNpcHideSwitch(350));
  EXPECT_EQ(g.Shown, 1);
  qe_GmAccounts.Clear();
  // Map 8000 keeps 39003 hidden through every SetNpcShown.
  SetMap(8000);
  Tqe_NPC& m = AddNpc(3, 39003, 0, 0);
  Tqe_NPCManager::SetNpcShown(m, 1);
  EXPECT_EQ(m.Shown, 0);
}


TEST_F(NpcTest, TheRestQuestionsAnswerSendsTheRestRequestOnYesAndEndsTheWaitEitherWay) {
  for (bool yes : {true, false}) {
    sendHooks.sent.clear();
    pack.Waiting = 1;
    scene.ConfirmRest(yes, 300);
    EXPECT_EQ(pack.Waiting, 0) << yes;
    const auto rest = Sent(0x57);
    ASSERT_EQ(rest.size(), yes ? 1u : 0u);
    if (yes) {
      EXPECT_EQ(rest[0].substr(0, 2), std::string("\x57\x03", 2));
    }
  }
}


}  // namespace
