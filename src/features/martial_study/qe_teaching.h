// The master's teaching data: the arts a master offers his apprentices and up to which level, his
// self-introduction, the strength of his self-created arts, and the learning conditions he sets for each
// art. They live for the whole program run; the teaching window and the learning-conditions window edit
// them, and the rules below decide what an edit may do (the server decides in the end).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Tqe_Role;
class ZQW_KFManager;

namespace martial_study {

struct TTeachingEntry {
  uint16_t Id = 0;     // 8001..8015 basic skill, 4-digit art, above 10000 a self-created art; 0 free
  uint16_t Level = 0;  // the level offered
  std::string Name;    // at most 18 bytes
  uint8_t Edited = 0;
  uint8_t Highlight = 0;
  uint16_t SavedId = 0, SavedLevel = 0;
  std::string SavedName;
  bool Used() const { return !Name.empty() || Level != 0; }
};

// One art's learning conditions: the art (0 free) and one value per condition.
struct TConditionRecord {
  uint16_t ArtId = 0;
  std::array<int32_t, 26> Values{};
};

struct TTeachingData {
  static constexpr int kEntries = 65;
  static constexpr int kSentEntries = 31;  // only these are confirmed, reverted and counted
  static constexpr int kIntroductionBytes = 100;
  static constexpr int kNameBytes = 18;
  uint8_t Loaded = 0;
  std::string Introduction;
  std::array<TTeachingEntry, kEntries> Entries{};
  uint8_t Count = 0;
  std::array<std::pair<uint16_t, uint8_t>, 16> SelfArtPower{};  // (art id, power); id 0 empty
  std::array<TConditionRecord, 16> Conditions{};
  // The viewed master's taught arts (id, level, name; the first id 0 ends the list), the master who
  // offered to take the player as apprentice, and the viewed sect's ten feature values (received - 100).
  std::array<TTeachingEntry, kEntries> MasterArts{};
  uint8_t OfferPending = 0;
  uint32_t OfferingMasterId = 0;
  std::string OfferingMasterName;
  uint8_t SectFeaturesShown = 0;
  std::array<int16_t, 10> SectFeatures{};
};

// The one teaching data of the program run.
TTeachingData& Teaching();

// The basic skills in list order and the id each position stands for (13 is 8015, 14 is 8014).
constexpr int kBasicSkills = 15;
uint16_t BasicSkillId(int position);
// The position of a basic-skill id, -1 for any other id.
int BasicSkillPosition(uint16_t id);
// level x 0.85 rounded to the nearest integer, a half to the even neighbour.
int Round85(int level);
// text cut to at most n bytes, never inside a character.
std::string CutText(const std::string& text, int n);

// The pairs (id, level) of 0x99 0x0C as bytes.
std::string TeachLevelBody(const std::vector<std::pair<uint16_t, uint16_t>>& pairs);

// The first fill from the own basic skills (level above 2 gives an entry at half the level); sets Loaded.
void FirstFill(TTeachingData& d, const Tqe_Role& role);
// Bounds every entry by the own levels (and sect); returns the changed entries' new pairs, in order.
std::vector<std::pair<uint16_t, uint16_t>> CapLevels(TTeachingData& d, const Tqe_Role& role);
// Adds the basic skill at a list position; empty when added (or the table is full), else the refusal.
std::string AddBasicSkill(TTeachingData& d, const Tqe_Role& role, int position, bool& added);
// Adds the learned art of a skill slot (its name given); empty when added or full, else the refusal.
std::string AddArt(TTeachingData& d, const Tqe_Role& role, const ZQW_KFManager* kf, int slot,
                   const std::string& name, bool& added);
// The refusal of level v for entry e, empty when accepted.
std::string CheckTeachLevel(const TTeachingData& d, const Tqe_Role& role, int e, int v);
// Confirms the edited entries among the first 31; returns their pairs.
std::vector<std::pair<uint16_t, uint16_t>> ConfirmEntries(TTeachingData& d);
// Takes back the unconfirmed edits of the first 31 entries and recounts.
void RevertEntries(TTeachingData& d);
// The learnable list of the master menu: the used entries (id, name), at most 31.
std::vector<std::pair<uint16_t, std::string>> TeachingList(const TTeachingData& d);

// The arts of the viewed master the viewer can learn now (name, the viewer's level), at most 31: a learned
// art or a new one by the strength tiers of the viewer's combat experience, a basic skill always.
std::vector<std::pair<std::string, uint16_t>> LearnableArts(const TTeachingData& d, const Tqe_Role& role,
                                                            const ZQW_KFManager* kf);

// ---- learning conditions
extern const std::array<const char*, 26> kConditionLabels;
// The master's own value for condition k.
int64_t OwnConditionValue(const Tqe_Role& role, int k);
// The refusal of value v for condition k (above the own value), empty otherwise; a negative value passes.
std::string CheckCondition(const Tqe_Role& role, int k, int64_t v);
bool IsKillMoveArt(uint16_t art);
// The strength of an art: the attribute at level 100, or a self-created art's stored power (0 without).
double StrengthCoefficient(const TTeachingData& d, const ZQW_KFManager* kf, uint16_t art);
// The basic skill (0..14) an art rests on.
int MatchingBasicSkill(const ZQW_KFManager* kf, uint16_t art);
// The record free or holding art, -1 when none.
int ConditionRecordFor(const TTeachingData& d, uint16_t art);

}  // namespace martial_study
