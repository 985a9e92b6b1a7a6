// What the input router and the cursor ask of the own character: its disabling states (paralysis, sealed
// acupoints, coma), the game-master flag, the work byte and the tool in hand, the release of a targeted use or
// action, the stop of the automatic use, a shortcut's link and whether the bag holds an item of a kind. The
// game's input hooks derive from it; every answer is the empty one while there is no role.
#pragma once

#include "ui/qe_inputhooks.h"

class RoleInputHooks : public Tqe_InputHooks {
 public:
  // Status words 3 ("麻痹"), 6 ("封穴") and 9 ("昏迷") of the role are not 0.
  bool Paralysed() override;
  bool Sealed() override;
  bool Stunned() override;
  bool GameMaster() override;
  // The role's work byte (`workState`: 0 idle, 1 and 2 working, 3 refused, 5 automatic work with a tool).
  uint8_t OwnWorkByte() override;
  void ClearOwnWorkByte() override;
  int WorkMode() override;
  void SetWorkState(int state) override;
  // The item remembered for the targeted use, and the tool of the targeted action (the second tool).
  int ToolInHand() override;
  int SecondTool() override;
  // The second tool fits the NPC under the mouse (the action cursor shows it can act there).
  bool HasWorkTargetState() override;
  // The tool suits the work place of the own man (the cursor's automatic work goes on there).
  bool CheckWorkSite(int tool) override;
  // A right click ends the armed targeted use (cursor kinds 20, 21) or targeted action (23, 24).
  void CancelGather() override;
  void CancelWorkTarget() override;
  void StopAutoUse(bool quiet) override;
  void ClearShortcutLink(int slot) override;
  // A carried bag entry's item is of that kind.
  bool HasItemOfKind(int kind) override;
  // The advanced-skill work (Tmef_HighLevelSkill): its existence, its work state (0 working), its work flag,
  // the energy check, the stops, the practice state and the continue request.
  bool AdvancedSkillExists() override;
  uint8_t AdvancedSkillFirstFlag() override;
  bool AdvancedSkillWorking() override;
  bool AdvancedSkillEnergy() override;
  void AdvancedSkillStop() override;
  void AdvancedSkillEndWork() override;
  void AdvancedSkillClearState() override;
  void AdvancedSkillClearRunning() override;
  void AdvancedSkillContinue() override;
  void AdvancedSkillSetWorkState(int state) override;
};
