// The advanced-skill logic: one record of the client-side state of the advanced life skills (work at
// resource areas, practice, the porter, timed item effects, blessings, gear bonus totals, the lists shown in
// the shared list window) and the small per-feature flags other windows keep in it, with the rules that turn
// levels into tiers and the item and tool checks. Created last by the scene's world set-up, freed with the
// world; absent otherwise (every caller checks the global).
//
// The sixteen advanced slots live in the role (`Tqe_Role::workSkills`: grade, skill number, level,
// experience) and the third-tier table in `Tqe_Role::SecondLifeSkills`; the readers here fill them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "role/qe_ctrl_pages.h"

class Tqe_Role;

// One timed item effect: the item that started it (code, amount, variant) and its start clock (0 = inactive).
using TTimedEffectEntry = Tqe_ShortcutEffects::TSlot;

class Tmef_HighLevelSkill {
 public:
  Tmef_HighLevelSkill();

  // ---- the chat window's progress line and reminders
  // The advanced skill just raised (1..16, 0 none) and the time it was raised; the chat window clears it
  // 10,000 ms later.
  uint8_t JustRaised = 0;
  uint32_t RaisedAt = 0;
  // The current job: present or not, its mode (0 advanced skill, 1 work level, 2 life skill), its advanced
  // skill (1..16), its life-skill index (0..10) and its tool code.
  bool HasJob = false;
  uint8_t JobMode = 0;
  uint8_t JobSkill = 0;
  uint8_t JobLifeSkill = 0;
  uint16_t JobToolCode = 0;
  // The doubling level: 1..4 by the item that started the proficiency doubling, 0 none.
  // The one store the pills of the bag and of the shortcut bar fill (qe_ShortcutEffects).
  uint8_t& DoubleState = qe_ShortcutEffects.doubling;
  // The work flag and value the map change clears (saved with the work state across a scene change).
  bool Active = false;
  uint8_t Flag = 0;
  double Value = 0;

  // ---- work at a resource area
  // 0 working with a fitting tool, 1 idle, 2 after sowing, 3 while a kind-34 item is applied.
  uint8_t WorkState = 1;
  uint8_t WorkCategory = 0;  // 1 lumber, 2 fishing, 3 mining, 4 farming
  uint16_t AreaId = 0;
  uint16_t AuthorisedArea = 0;  // the resource area another player authorised the role to work in (0 none)
  uint8_t ResultSlot = 0;    // index + 1 of the slot last updated by a result, 0 none
  uint8_t PracticeSlot = 0;  // index + 1 of the slot being practised
  uint32_t ResultTime = 0;
  uint8_t RepairInvited = 0, RepairSelf = 0;
  uint32_t PracticeTime = 0;  // 0: no practice running
  // The role's work tool (the tool the work requests carry and the reach test reads).
  uint16_t ToolCode = 0;
  uint16_t ToolAmount = 0;
  uint8_t ToolVariant = 0;

  // ---- the restore list: one entry per row (its required level and item name beside it in
  // RestoreNotes), and the entry the player chose (-1 none)
  struct TRestoreEntry {
    uint16_t Word0 = 0, Word2 = 0, Word4 = 0;  // item code, amount, recipe index
    uint8_t Byte6 = 0;                         // variant
  };
  struct TRestoreNote {
    uint8_t RequiredLevel = 0;
    std::string Name;
  };
  static constexpr int kRestoreCandidates = 501;
  std::vector<TRestoreEntry> RestoreEntries;
  std::vector<TRestoreNote> RestoreNotes;
  int ChosenRestore = -1;

  // ---- gear bonus totals
  int32_t SunAttack = 0, SunDefence = 0, MoonAttack = 0, MoonDefence = 0, StarAttack = 0, StarDefence = 0;
  int32_t AttackBonus = 0, DefenceBonus = 0, IceAttack = 0, IceDefence = 0;

  // The element defences sun, moon, star and ice: each of the items 58396, 58397, 58398 and 37147 adds 100
  // to one of them while carried.
  std::array<int32_t, 4> ElementDefence{};
  // Index 0..3 of the element defence an item raises, -1 none.
  static int ElementDefenceOfItem(uint16_t code);
  // The automatic-gathering switch.
  bool AutoGathering = false;

  // ---- books, practice and effect flags
  std::vector<uint16_t> BookList;
  uint8_t BookListMode = 0;
  uint8_t PracticeMode = 0;
  std::array<uint8_t, 2> EffectFlags{};
  uint8_t BasicBookSkill = 0;
  uint16_t BookCode = 0;
  uint8_t BasicBookBand = 0;

  // ---- the porter (hired while PorterTime is not 0) and the alchemy furnace's servant
  struct TPorterGood {
    uint16_t Code = 0, Amount = 0;
    uint8_t Variant = 0;
  };
  std::array<TPorterGood, 3> PorterGoods{};
  uint8_t PorterDestination = 0;  // 1 delivers through kind 0x22, others through 0x99 sub-code 37
  uint32_t PorterTime = 0;
  uint8_t ServantHired = 0;
  uint8_t ChosenLevel = 0;
  int32_t ComposeCount = 0;
  int32_t ProductCode = 0;
  uint8_t SafeBoxFlag = 0;

  // Where the owl was sent (1..3 a resource, 4 home; 0 none).
  uint8_t OwlDestination = 0;

  // ---- the logistics store: the deposit table (item code, count, name) and the second table (count,
  // name), 100 entries each, as the logistics lists show them; the pending deposit and the permit count.
  struct TLogisticsEntry {
    uint32_t Code = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr int kLogisticsEntries = 100;
  std::vector<TLogisticsEntry> DepositTable = std::vector<TLogisticsEntry>(kLogisticsEntries);
  std::vector<TLogisticsEntry> SecondTable = std::vector<TLogisticsEntry>(kLogisticsEntries);
  int32_t PermitCount = 0;
  // The five authorisation slots of the own logistics centre (the names the server last listed; empty: free).
  std::array<std::string, 5> PermitNames{};
  // The mode of the last logistics list request (1 authorise, 2 withdraw an authorisation, 3 show the names).
  uint8_t LogisticsListMode = 0;

  // ---- reminders, blessings, altar bonuses and timed effects
  std::string InUseText;
  uint32_t InUseTime = 0;
  static constexpr uint32_t kBlessingLength = 1200000;
  static constexpr uint32_t kBlessingRepeat = 3000;  // the over request is repeated at most this often
  // Start clocks of the four defence blessings, 0 = not active (the defence pills' words of qe_ShortcutEffects).
  std::array<uint32_t, 4>& BlessingTimers = qe_ShortcutEffects.defence;
  std::array<uint32_t, 4> BlessingSentAt{};  // when the over request last went out (0 never)
  std::array<uint8_t, 4> AltarBonuses{};     // sun, moon, star defence (x 100), ice defence (x 50)
  static constexpr int kTimedEffects = 17;
  // The pill slots of qe_ShortcutEffects: the item use and the shortcut bar start them, Tick ends them.
  std::array<TTimedEffectEntry, kTimedEffects>& TimedEffects = qe_ShortcutEffects.slots;
  // The battle smoke (timed effect 6) runs while its start clock is set.
  static constexpr int kBattleSmokeEffect = 6;
  bool BattleSmokeRunning() const { return TimedEffects[kBattleSmokeEffect].start != 0; }
  // The name of the item in use that the in-use reminder repeats ("" none).
  std::string RunningInUse() const { return InUseTime != 0 ? InUseText : std::string(); }
  double Effect12End = 0;  // days since 1899-12-30, local clock

  // ---- rules
  // The tier of an advanced slot's level: 0 for 0, 1..6 for 1..29, 7..28 for 30..95, 29 for 96..99, 30 for
  // 100 (and 29 above).
  static int TierOfLevel(int level);
  // Index 0..15 of the first slot with the skill number and grade; -1 none.
  static int FindSlot(const Tqe_Role& role, uint8_t skillNumber, uint8_t grade);
  bool SkillTier(uint16_t requiredTier, uint8_t skillNumber, uint8_t grade) const;
  bool HasAdvSkillLevel(uint8_t gradeCode, uint8_t skillNumber, uint16_t minLevel) const;
  bool OwnsSkillForItem(uint16_t itemCode) const;
  bool HasLifeSkillForItem(uint16_t itemCode) const;
  static bool IsToolForCategory(uint16_t toolCode, uint8_t category);
  // The squared reach of a tool in screen pixels.
  static int64_t WorkReachOfTool(uint16_t toolCode);
  // Whether the screen point lies within the work tool's reach of the own figure (always, without a tool).
  bool IsInWorkRange(int32_t x, int32_t y) const;
  // The first entry of bag list 3 with the code: its amount and variant become the work tool's too.
  bool FindToolInBag(uint16_t toolCode, uint16_t& amount, uint8_t& variant);
  bool FindReplacementTool(uint16_t toolCode, uint16_t& amount, uint8_t& variant) {
    return FindToolInBag(toolCode, amount, variant);
  }
  static bool IsAdvancedTool(uint16_t code);
  // An action tool taken in hand (from the bag or the shortcut bar): the role's work tool becomes it (code,
  // amount, variant), the tool that the reach test reads and the work requests carry.
  static void HoldActionTool(uint16_t code, int16_t amount, uint8_t variant);
  bool HasWorkEnergy() const;
  bool HasEnoughFragments(uint8_t mode) const;
  int CountBagEntriesOf(uint16_t itemCode) const;
  bool HasTwentyTokens() const;
  uint16_t SkillBonusValue(uint16_t skillId) const;
  static uint16_t ReadWord(std::string_view text);
  static int32_t ReadLong(std::string_view text);

  // ---- work cycle
  void SetWorkState(uint8_t state) { WorkState = state; }
  // Start (busy byte 2 and the notice unless farming), continue and stop requests; StopWork also ends the
  // work on the client (work state 1, cursor and the scene's action flag cleared, "工作结束").
  void StartWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount, uint8_t variant);
  void ContinueWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount, uint8_t variant);
  void StopWork(uint8_t category, uint16_t area, uint16_t tool, uint16_t amount, uint8_t variant);
  // The stop with the stored category and area and the work tool.
  void StopCurrentWork() { StopWork(WorkCategory, AreaId, ToolCode, ToolAmount, ToolVariant); }
  // While work runs (state 0): the stop request, the role's busy byte cleared, state 1 and the result and
  // practice slots cleared, without a notice and without touching the cursor (its caller resets it).
  void EndWorkQuietly();
  // Continue with the stored category, area and tool.
  void ContinueCurrentWork() { ContinueWork(WorkCategory, AreaId, ToolCode, ToolAmount, ToolVariant); }

  // ---- server readers (false: the body was malformed and nothing applied; the caller logs it)
  // A work result: item code, count, grade, skill number, new level, new experience (10 bytes; a shorter
  // body ends with the range error, nothing applied).
  bool ReadWorkResult(std::string_view body);
  // The sixteen advanced slots (8-byte groups); only whole groups apply.
  bool ReadSlots(std::string_view body);
  // The third-tier table (eleven 5-byte groups); cleared first, only whole groups apply.
  bool ReadThirdTier(std::string_view body);
  // (index, value) pairs; index 1..4 sets an altar bonus; a lone last byte is dropped.
  bool SetAltarBonuses(std::string_view body);

  // ---- the per-frame duties (porter, practice cursor, in-use reminder, blessings, timed effects)
  void Tick(uint32_t now);
  // The expiry notice of a timed effect entry 0..16 (empty for 15, 16 and outside).
  static const char* TimedEffectNotice(int entry);

  // The map change: the work flag and value are cleared.
  void ClearOnMapChange() {
    Active = false;
    Flag = 0;
    Value = 0;
  }
};

extern Tmef_HighLevelSkill* qe_HighLevelSkill;
