// The martial-skill database ZQW_KFManager: the three record tables of "dat\KFName.dat" (names),
// "dat\KFLearn.dat" (learning requirements) and "dat\KFAtr.dat" (attributes), the player's own self-created
// arts, the ten effect archives and nine picture archives of the skill effects, and the questions the client
// asks about a martial art by its SkillId (name, attribute curve, kinds and marks, form number, learning
// check). One manager exists, created at the first drawing-surface start; Tqe_CachePictures (the effect
// picture cache with its memory budget) lives beside it.
//
// SkillId: the count of decimal characters of an id (a minus sign counts) says what it names: 4 digits an
// art A of the data files, 6 digits form F of art A (A x 100 + F; A in 5500..5529 are the special arts, whose
// move names are fixed), 5 digits a self-created art S (10001..12400), 7 digits form F of S; any other count
// names nothing.
//
// The tables keep file order and the first record of an id wins; an id index built at load answers the same
// as a scan from the first record would.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "martial/SOV_EffectPic.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/qe_kf_records.h"

class Tqe_MrgFile;

// ---- ids, forms and rounding ----

// The number of characters of the decimal text of id (a minus sign counting as one).
int SkillIdDigits(int64_t id);
// Nearest integer, a half going to the even neighbour (10 x 0.85 gives 8, 30 x 0.85 gives 26).
int64_t RoundHalfEven(double value);

// The 15 basic-skill names in kind order 1..15; basic skill k is the id 8000 + k.
extern const std::array<const char*, 15> BasicSkillNames;

// ---- the three record files ----

// The self-created arts of the groups 1..200 (the stage controller's table), one slot per art id
// 10001..12400, zero when unknown. Kept sparse: only the slots that were filled hold memory.
class TSelfArtGroupTable {
 public:
  static constexpr int kGroups = 200;
  static constexpr int kFirstArt = 10001;
  static constexpr int kLastArt = 12400;
  // Copies the art id, bytes 2..8 and the name (at most 14 bytes) into the group's slot of the record's id;
  // false (nothing stored) for a group outside 1..200 or an id outside 10001..12400.
  bool Store(int group, const SelfArtRecord& record);
  // The filled slot of art `artId` in the group, nullptr when there is none.
  const SelfArtRecord* Find(int group, int32_t artId) const;
  void Clear() { slots_.clear(); }
  size_t FilledSlots() const { return slots_.size(); }

 private:
  std::unordered_map<uint32_t, SelfArtRecord> slots_;
};
using ServerArtTable = TSelfArtGroupTable;

// A table file that is shorter than its count announces, or the attribute file missing: the manager cannot
// be built.
class EKFTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The three readers over a file's bytes (a u16 count, then exactly that many records). Throw EKFTableError
// naming `fileName` when the bytes are fewer than the count announces.
std::vector<SkillNameRecord> ReadSkillNameTable(std::string_view bytes, std::string_view fileName);
std::vector<SkillLearnRecord> ReadSkillLearnTable(std::string_view bytes, std::string_view fileName);
std::vector<SkillAttributeRecord> ReadSkillAttributeTable(std::string_view bytes, std::string_view fileName);

// ---- the manager ----

// One fight skill-level entry (the combatant-state list of the skill effects).
struct FightSkillLevel {
  uint32_t CombatantId = 0;
  uint16_t SkillId = 0;
  uint16_t Level = 0;
};

class ZQW_KFManager {
 public:
  static constexpr const char* kNameFile = "dat\\KFName.dat";
  static constexpr const char* kLearnFile = "dat\\KFLearn.dat";
  static constexpr const char* kAttributeFile = "dat\\KFAtr.dat";
  static constexpr int kEffectArchives = 10;
  static constexpr int kPictureArchives = 9;

  // An empty manager: no tables, no archives (tests fill the tables themselves).
  ZQW_KFManager() = default;
  // Reads the three files under the data root and opens the nineteen archives (a missing archive is an
  // empty one; no file is created). A missing name file leaves the names empty; a missing learn file shows
  // the message box "no KFLearn.dat"; a missing attribute file or a short table throws EKFTableError.
  static std::unique_ptr<ZQW_KFManager> Create();
  ~ZQW_KFManager();
  ZQW_KFManager(const ZQW_KFManager&) = delete;
  ZQW_KFManager& operator=(const ZQW_KFManager&) = delete;

  // The file readers (steps of Create); each reads the file under the data root.
  void LoadSkillNames();
  void LoadLearnRules();
  void LoadAttributes();
  // The same from a file's bytes (used by Create, the tests and the fuzz target).
  void SetSkillNames(std::vector<SkillNameRecord> records);
  void SetLearnRules(std::vector<SkillLearnRecord> records);
  void SetAttributes(std::vector<SkillAttributeRecord> records);
  // Replaces the player's own self-created arts (kind 182 sub-code 3: the body after the sub-code cut into
  // 24-byte entries, a shorter rest ignored); returns their count.
  int SetOwnSelfArts(std::string_view body);
  // Appends one record to the own list (the list grows; its count stays the stage controller's).
  void AppendOwnSelfArt(const SelfArtRecord& record);

  // Names of any SkillId; group 1..200 searches that group of the stage controller's table, any other
  // group the player's own list. Empty when unknown.
  void GetSkillName(int32_t skillId, int32_t group, std::string& name) const;
  std::string GetSkillName(int32_t skillId, int32_t group = 0) const;
  static void GetSpecialMoveName(int32_t skillId, std::string& name);
  // Position in the attribute table (4 and 6 digits), or the SelfArtCategory of the own self-created art
  // (5 and 7 digits); -1 when unknown.
  int32_t IndexOfSkill(int32_t skillId) const;
  // a x level ^ b + c of the art's attribute record; -1.0 when unknown.
  double AttributeAtLevel(int32_t skillId, int32_t level) const;
  // Form number 1..18 for the player's own level in the art.
  int32_t GetArtForm(int32_t artId) const;
  // Form for a given level; level 0 comes back as 1.
  int32_t GetArtFormAtLevel(int32_t artId, int32_t& level) const;
  uint8_t GetSelfArtKind(int32_t skillId) const;
  uint8_t GetArtCategory(int32_t skillId) const;
  uint8_t GetArtSpecialMark(int32_t skillId) const;
  uint8_t GetArtSeparateMark(int32_t skillId) const;
  // Part of the learning check: empty, or the first unmet requirement's text.
  void CheckLearn(int32_t artId, std::string& refusal) const;
  std::string CheckLearn(int32_t artId) const;

  // The attribute record of a 4- or 6-digit id, nullptr when unknown.
  const SkillAttributeRecord* AttributeOf(int32_t skillId) const;
  // The first learn record of exactly artId, nullptr when none.
  const SkillLearnRecord* LearnRuleOf(int32_t artId) const;
  // The first own self-created art with that id, nullptr when none.
  const SelfArtRecord* OwnSelfArt(int32_t artId) const;
  // The number of valid own self-created arts: the stage controller's count, bounded by the list.
  size_t OwnSelfArtCount() const;

  // The names other callers use for the same questions.
  int32_t ArtGrade(int32_t artId) const { return GetArtForm(artId); }
  int32_t GradeOfArtLevel(int32_t artId, int32_t level) const { return GetArtFormAtLevel(artId, level); }
  uint8_t GetSelfArtSlot(int32_t skillId) const { return GetSelfArtKind(skillId); }
  uint8_t GetSkillMark(int32_t skillId) const { return GetArtSeparateMark(skillId); }
  uint8_t GetSkillClass(int32_t skillId) const { return GetArtSpecialMark(skillId); }
  uint8_t GetArtType(int32_t skillId) const { return GetArtCategory(skillId); }
  // The level of the art in the own character's slots, 0 when not learned.
  uint16_t RoleSkillLevel(int32_t artId) const;

  // ---- tables ----
  uint16_t AttributeCount = 0;
  std::vector<SkillAttributeRecord> Attributes;  // exactly the file's count; IndexOfSkill indexes it
  std::vector<SkillLearnRecord> LearnRules;
  std::vector<SkillNameRecord> Names;  // one entry more than the file's count (never searched)
  uint16_t NameCount = 0;
  uint16_t LearnRuleCount = 0;
  // The player's own self-created arts; their count is the stage controller's.
  std::vector<SelfArtRecord> SelfArts;

  // ---- effect bookkeeping and master-and-apprentice data (completed by their windows) ----
  int32_t RunningEffectCount = 1;
  int32_t EffectKeyFill = 0;
  uint8_t TableReady = 0;
  std::string SelfIntroduction;
  std::vector<FightSkillLevel> FightSkillLevels;
  uint8_t FightSkillLevelCount = 0;
  uint8_t EffectSpeedFactor = 10;

  // Empties the fight skill-level list (the fight object's end).
  void ClearFightSkillLevels();
  void AddFightSkillLevel(uint32_t combatantId, uint16_t skillId, uint16_t level);

  // ---- skill effects: the slot table and its players (SOV_SkillEffect.cpp, SOV_EffectPath.cpp) ----
  static constexpr int kEffectKeys = 2001;
  static constexpr int kEffectKeyWrap = 2000;
  // The slot of the key (created with its player when new); sets areaShape from the slot's motion kind.
  int32_t StartSkillEffect(int32_t skillId, int32_t& areaShape, int32_t casterKey, int32_t group);
  // One step of the slot's effect from (x, y) towards the target; true when its run ended (then rewound).
  bool DrawSkillEffect(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t slot);
  bool DrawSkillEffectKeyed(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t slot);
  // The slot of a matching key, or -1 after adding it (addedAt: the entry written).
  int32_t FindOrAddEffectKey(int32_t skillId, int32_t casterKey, int32_t groupKey);
  int32_t FindOrAddEffectKey(int32_t skillId, int32_t casterKey, int32_t groupKey, int32_t& addedAt);
  static int32_t AdjustAreaShape(int32_t skillId, int32_t shape);
  void SetEffectSpeedFor(int32_t combatantId);
  static bool IsOnScreen(int32_t x, int32_t y) { return x >= -200 && x <= 800 && y >= -200 && y <= 600; }
  void FreeAllEffects();
  static int32_t RemapEffectId(int32_t id);
  void BuildSelfArtEffect(ZQW_KFHandle& player, int32_t artId, int32_t group);
  void GetSelfArtLights(int32_t artId, int32_t group, std::string& light1, std::string& light2,
                        std::string& light3, std::string& light4) const;
  // The level of the art in the own character's slots (through the effects' services), 0 when not learned.
  int32_t GetOwnSkillLevel(int32_t artId) const;
  bool IsSkillNameTaken(std::string_view name) const;
  // The player of a slot, nullptr for a slot not handed out since the last clearing.
  ZQW_KFHandle* EffectPlayer(int32_t slot) const;
  // The names other callers use for the same operations.
  void StopAllEffects() { FreeAllEffects(); }
  void SetEffectSpeed(uint8_t factor) { EffectSpeedFactor = factor; }

  std::array<EffectSlotKey, kEffectKeys> EffectKeys{};
  std::vector<std::unique_ptr<ZQW_KFHandle>> EffectPlayers;
  int32_t CurrentCombatantId = 0;
  uint8_t& SpeedFactor = EffectSpeedFactor;

 private:
  void OpenArchives();
  void IndexNames();
  void IndexLearnRules();
  void IndexAttributes();
  const SkillNameRecord* NameOf(int32_t key) const;

  std::unordered_map<int32_t, uint32_t> nameIndex_;       // art id -> first record
  std::unordered_map<int32_t, uint32_t> learnIndex_;
  std::unordered_map<int32_t, uint32_t> attributeIndex_;
  std::unordered_map<int32_t, uint32_t> ownIndex_;
  bool ownsArchives_ = false;  // own self-created art id -> first position
};

// The archives of the skill effects (opened by Create, freed with the manager).
extern std::array<std::unique_ptr<Tqe_MrgFile>, ZQW_KFManager::kEffectArchives> KFEffectArchives;
extern std::array<std::unique_ptr<Tqe_MrgFile>, ZQW_KFManager::kPictureArchives> KFPictureArchives;

// The 1-based position of the last character of text equal to ch among positions 1 .. length - 1; 0 when
// there is none.
int32_t LastCharPos(char ch, std::string_view text);

extern ZQW_KFManager* KFManager;
