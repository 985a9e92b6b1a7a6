// The character's values that change during a fight reach the own combatant: the role marks the fight when
// the game's hooks are installed, and the own step syncs.
#include <gtest/gtest.h>

#include "fight/RV_Grid.h"
#include "fight/RV_Move.h"
#include "fight/RV_testfixture.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "app/qe_gamehooks.h"
#include "app/qe_stage_core.h"
#include "fight/RV_EntrySteps.h"
#include "testsupport/fight_state_builder.h"
#include "testsupport/role_hooks_reset.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_groundhooks.h"

namespace {

class FightCharacterRefreshTest : public FightTest {
 protected:
  void SetUp() override { InstallGameHooks(); }
  void TearDown() override {
    // Everything the game's role hooks installed goes back to the empty defaults.
    testkit::ResetRoleHooks();
    SetCoreListHooks(nullptr);
    qe_FightEntryHooks.RefreshSkillWindow = nullptr;
  }
};

TEST_F(FightCharacterRefreshTest, EveryChangedCharacterValueMarksTheFightAndTheOwnStepSyncsIt) {
  role->SetAttribute(24, 50);  // no fight runs: nothing to mark
  TRV_Fight& f = Enter(1);
  testkit::LayOutOpenGrid(f, 1600, 960);
  Human& own = testkit::AddCombatant(f, true, kOwnId, 10, 10, 1, 1);
  own.AtRest = 1;
  LayCombatantFootprint(f, own, 1, 10, 10, 1, 0);
  testkit::FinishFightState(f);
  f.CharacterChanged = 0;

  role->SetAttribute(24, 321);  // qi
  EXPECT_EQ(f.CharacterChanged, 1);
  StepOwnCombatant(f);
  EXPECT_EQ(f.CharacterChanged, 0);
  EXPECT_EQ(own.Life, 321) << "the own step synced the character's life";

  role->SetAttribute(39, 7);  // an unknown code still marks the fight
  EXPECT_EQ(f.CharacterChanged, 1);
  f.CharacterChanged = 0;
  role->SetStatusWord(62, 3, 12);
  EXPECT_EQ(f.CharacterChanged, 1);
  f.CharacterChanged = 0;
  role->SetTableValue(181, 0, 5, 2);
  EXPECT_EQ(f.CharacterChanged, 1);
}

}  // namespace
