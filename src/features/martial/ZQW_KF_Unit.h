// The martial-skill database ZQW_KFManager (one object, created by the first drawing-surface start) with
// the records of the player's self-created arts and the fight skill-level entries, and the picture cache
// Tqe_CachePictures with its memory budget.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One self-created art (24 bytes as the server sends it).
struct SelfArtRecord {
  std::array<uint8_t, 24> Bytes{};
  uint8_t Slot() const { return Bytes[0]; }
};

// One fight skill-level entry.
struct FightSkillLevel {
  uint32_t CombatantId = 0;
  uint16_t SkillId = 0;
  uint16_t Level = 0;
};

class ZQW_KFManager {
 public:
  ZQW_KFManager() = default;

  // Self-created arts; the valid count is the stage controller's field, passed in by the callers.
  std::vector<SelfArtRecord> SelfArts;
  std::vector<FightSkillLevel> FightSkillLevels;
  uint8_t FightSkillLevelCount = 0;

  // Empties the fight skill-level list (the fight object's end).
  void ClearFightSkillLevels();
  void AddFightSkillLevel(uint32_t combatantId, uint16_t skillId, uint16_t level);
};

class Tqe_CachePictures {
 public:
  Tqe_CachePictures() = default;
  void SetBudget(int64_t bytes) { Budget = bytes; }
  int64_t Budget = 0;
};

extern ZQW_KFManager* KFManager;
extern Tqe_CachePictures* qe_CachePictures;
