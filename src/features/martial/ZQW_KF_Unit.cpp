#include "features/martial/ZQW_KF_Unit.h"

ZQW_KFManager* KFManager = nullptr;
Tqe_CachePictures* qe_CachePictures = nullptr;

void ZQW_KFManager::ClearFightSkillLevels() {
  FightSkillLevels.clear();
  FightSkillLevelCount = 0;
}

void ZQW_KFManager::AddFightSkillLevel(uint32_t combatantId, uint16_t skillId, uint16_t level) {
  if (FightSkillLevelCount == 255) return;  // the count is 8 bits
  FightSkillLevels.push_back({combatantId, skillId, level});
  ++FightSkillLevelCount;
}
