#include "role/qe_role_inputhooks.h"

#include "foundation/qe_itemdb.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "platform/clock.h"

bool RoleInputHooks::Paralysed() { return qe_Role && qe_Role->status[3] != 0; }
bool RoleInputHooks::Sealed() { return qe_Role && qe_Role->status[6] != 0; }
bool RoleInputHooks::Stunned() { return qe_Role && qe_Role->status[9] != 0; }
bool RoleInputHooks::GameMaster() { return qe_Role && qe_Role->GameMasterFlag != 0; }

uint8_t RoleInputHooks::OwnWorkByte() { return qe_Role ? qe_Role->workState : 0; }
void RoleInputHooks::ClearOwnWorkByte() {
  if (qe_Role) qe_Role->workState = 0;
}
int RoleInputHooks::WorkMode() { return qe_Role ? qe_Role->workState : 0; }
void RoleInputHooks::SetWorkState(int state) {
  if (qe_Role && state >= 0 && state <= 255) qe_Role->workState = static_cast<uint8_t>(state);
}
int RoleInputHooks::ToolInHand() { return qe_Role ? qe_Role->targetItem : 0; }
int RoleInputHooks::SecondTool() { return qe_Role ? qe_Role->actionCode : 0; }
bool RoleInputHooks::HasWorkTargetState() { return qe_Role && qe_Role->ToolFitsTargetNpc(); }
bool RoleInputHooks::CheckWorkSite(int tool) { return qe_Role && qe_Role->CheckWorkSite(tool); }

void RoleInputHooks::CancelGather() {
  if (qe_Role) qe_Role->CancelTargetedItemUse();
}
void RoleInputHooks::CancelWorkTarget() {
  if (qe_Role) qe_Role->CancelTargetedAction();
}
void RoleInputHooks::StopAutoUse(bool /*quiet*/) {
  // The router's stop is the plain one: the automatic use ends (its notice included).
  if (qe_Role) qe_Role->StopAutoUse(0);
}

void RoleInputHooks::ClearShortcutLink(int slot) {
  if (!qe_Role || slot < 0 || slot >= Tqe_Role::kShortcutSlots) return;
  Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[static_cast<size_t>(slot)];
  s.linked = 0;
  s.bagIndex = 0;
}

bool RoleInputHooks::HasItemOfKind(int kind) {
  if (!qe_Role || kind < 0 || kind > 255) return false;
  const int list = Tqe_Role::ListOfKind(static_cast<uint8_t>(kind));
  if (list < 1 || list > Tqe_Role::kLists) return false;
  const auto l = static_cast<size_t>(list - 1);
  for (int i = 0; i < qe_Role->listLength[l] && i < Tqe_Role::kListSize; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[l][static_cast<size_t>(i)];
    if (e.itemCode == 0 || !e.Carried()) continue;
    const uint16_t index = ItemIndexOfCode(static_cast<uint16_t>(e.itemCode));
    if (index != 0 && index <= 30000 && ItemTable[index].Kind == kind) return true;
  }
  return false;
}

// ---- the advanced-skill work

bool RoleInputHooks::AdvancedSkillExists() { return qe_HighLevelSkill != nullptr; }
uint8_t RoleInputHooks::AdvancedSkillFirstFlag() { return qe_HighLevelSkill ? qe_HighLevelSkill->WorkState : 1; }
bool RoleInputHooks::AdvancedSkillWorking() { return qe_HighLevelSkill && qe_HighLevelSkill->Active; }
bool RoleInputHooks::AdvancedSkillEnergy() { return qe_HighLevelSkill && qe_HighLevelSkill->HasWorkEnergy(); }
void RoleInputHooks::AdvancedSkillStop() {
  if (!qe_HighLevelSkill) return;
  qe_HighLevelSkill->Active = false;
  qe_HighLevelSkill->EndWorkQuietly();
}
void RoleInputHooks::AdvancedSkillEndWork() {
  if (qe_HighLevelSkill) qe_HighLevelSkill->StopCurrentWork();
}
void RoleInputHooks::AdvancedSkillClearState() {
  if (!qe_HighLevelSkill) return;
  qe_HighLevelSkill->PracticeTime = 0;
  qe_HighLevelSkill->PracticeSlot = 0;
}
void RoleInputHooks::AdvancedSkillClearRunning() {
  if (qe_HighLevelSkill) qe_HighLevelSkill->EndWorkQuietly();
}
void RoleInputHooks::AdvancedSkillContinue() {
  if (!qe_HighLevelSkill) return;
  SetTimedActionStart(CurrentTimeMs);
  qe_HighLevelSkill->ContinueCurrentWork();
}
void RoleInputHooks::AdvancedSkillSetWorkState(int state) {
  if (qe_HighLevelSkill && state >= 0 && state <= 255) qe_HighLevelSkill->SetWorkState(static_cast<uint8_t>(state));
}
