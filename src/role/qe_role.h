// The player's own character: its id, map and name, the money lock, the points, the pending action byte,
// the race state and the fast-walk values. Created with the world when the game is entered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One of the role's 15 basic-skill entries, in basic-skill kind order 1..15.
struct RoleBasicSkill {
  uint16_t Level = 0;
  uint32_t Experience = 0;
};
// One of the role's 50 martial-art slots; searched in order, the first match counting.
struct Tqe_SkillEntry {
  uint16_t Level = 0;
  uint32_t Experience = 0;
  uint16_t ArtId = 0;  // 0 = empty
};
// One bag entry: item code (0 = empty), amount word, variant, present and state bytes.
struct Tqe_BagEntry {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t Present = 0;
  uint8_t State = 0;
};
// One equipment slot (slot 6 is the weapon), also the layout of the kite slot.
struct Tqe_EquipSlot {
  uint16_t Code = 0;  // 0 = none
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;  // 18 = locked
};

class Tqe_Role {
 public:
  explicit Tqe_Role(int32_t characterId = 0, std::string name = {})
      : CharacterId(characterId), Name(std::move(name)) {}

  int32_t CharacterId = 0;
  uint16_t MapId = 0;
  std::string Name;
  // Non-zero: the marker is shown on a map change.
  int32_t MarkerValue = 0;
  uint8_t MoneyLocked = 0;  // 1 = the money is locked
  int32_t PointCount = 0;
  uint32_t Points = 0;
  uint8_t PendingAction = 0;  // 0 = none
  uint8_t RaceRoute = 0;      // 1..4 while racing
  uint8_t RaceNextPoint = 0;  // 1..75
  bool RaceRunning = false;
  uint16_t FastWalk1 = 0, FastWalk2 = 0;
  uint8_t WorkSelector = 0;

  const std::string& GetName() const { return Name; }

  // ---- payment channels of the role data: the top-up switches word (2 Alipay, 4 WeChat, 16 ATM,
  // 32 MyCard) and the game-server number that the payment addresses carry.
  uint16_t TopUpSwitches = 0;
  int32_t ServerId = 0;
  // ---- work and skill fields read by the chat window's progress line, and the game-master mark ----
  struct TSkillEntry {
    uint16_t Level = 0;      // a byte for the life skills, a word for the advanced skills
    uint32_t Experience = 0;  // experience, or the skill's value for the second life skills
  };
  static constexpr int kLifeSkills = 11;
  static constexpr int kAdvancedSkills = 16;
  std::array<TSkillEntry, kLifeSkills> LifeSkills{};
  std::array<TSkillEntry, kAdvancedSkills> AdvancedSkills{};
  std::array<TSkillEntry, kLifeSkills> SecondLifeSkills{};
  uint8_t WorkLevel = 0;
  uint32_t WorkValue = 0;
  uint8_t GameMasterFlag = 0;  // non-zero: the character is a game master
  // ---- what the shell's server messages read and write (system notices, service results, helpers) ----
  struct TBagEntry {
    uint16_t ItemCode = 0;  // 0: empty
    uint16_t Amount = 0;
    uint8_t State = 0;      // 0 carried, 20 on the shortcut bar, ...
    uint8_t Variant = 0;
  };
  struct TPlayerRankSlot {
    std::string Name;
    uint16_t Score = 0;
  };
  struct TSchoolRankSlot {
    uint8_t SchoolId = 0;
    uint16_t Score = 0;
  };
  static constexpr int kShellBagLists = 4;
  static constexpr int kRankSlots = 10;
  uint32_t Money = 0;
  uint8_t HydrationHold = 0;  // while set each time tick keeps hydration at 100
  uint8_t AutoWorkMode = 0;   // 5 = automatic skill work
  uint8_t BookBoyHired = 0;
  uint8_t OwlOut = 0;
  int32_t ShipId = 0;         // the ship the role sails or rides, 0 none
  uint16_t DayLoginWord = 0, DayLoginValue = 0;
  bool DayLoginShown = false;  // the daily-login calendar was shown since the program started
  uint16_t SlayingScore = 0;
  std::array<TPlayerRankSlot, kRankSlots> PlayerRanking{};
  std::array<TSchoolRankSlot, kRankSlots> SchoolRanking{};
  std::array<std::vector<TBagEntry>, kShellBagLists> BagLists;  // lists 1..4

  // Empties entry `index` of bag list 1..4 when it holds an item in state 0.
  void DropBagEntry(int listNo, size_t index);
  // Empties up to `count` entries of any list that hold the item with the amount, state and variant.
  void RemoveBagItems(uint16_t itemCode, uint16_t amount, int count, uint8_t state, uint8_t variant);
  // ---- martial arts: the values the skill database and its rules read and write ----
  static constexpr int kSkillSlots = 50;
  static constexpr int kBagLists = 5;
  static constexpr size_t kBagListCapacity = 515;
  static constexpr int kWeaponSlot = 6;
  uint8_t Sex = 1;        // 1 man, 2 woman
  uint8_t Castrated = 0;  // 1 = castrated
  uint16_t SectId = 0;    // the own man's sect id (0 = no sect)
  uint8_t Strength = 0, Courage = 0, Comprehension = 0, Luck = 0, Composure = 0, Agility = 0, Constitution = 0;
  int32_t Attack = 0, Defence = 0;
  uint8_t PkValue = 0;
  int16_t GoodEvil = 0;
  int16_t MartialTendency = 0;
  uint32_t CombatExperience = 0;
  uint32_t Fame = 0;
  uint32_t JianghuExperience = 0;
  int32_t KillingAura = 0;
  int32_t InternalForce = 0;
  uint8_t SectSkillLevel = 0;
  uint16_t ReadingLevel = 0;
  uint16_t TradeLevel = 0;
  std::array<RoleBasicSkill, 15> BasicSkills{};
  std::array<Tqe_SkillEntry, kSkillSlots> Skills{};
  uint8_t LearnedArtCount = 0;
  // The status table: words 1..27 the status-effect timers (23 severe injury), 31..45 the art in use of
  // basic skills 1..15.
  std::array<int16_t, 46> StatusTable{};
  uint8_t MeridianFreed = 0;
  std::array<Tqe_EquipSlot, 9> EquipSlots{};  // slot 6 the weapon (where a firearm is held)
  Tqe_EquipSlot KiteSlot;
  uint16_t FurtherSpecialSlot = 0;  // may hold item 26099
  std::array<std::vector<Tqe_BagEntry>, kBagLists> Bags;  // the five bag lists (the third holds books)
  // A flag byte of the enter-state data (0 until it has arrived); while set, the skill database reports
  // missing effect and picture archives.
  uint8_t EnterStateFlag = 0;

  uint16_t GetSectId() const { return SectId; }
  // The level of the first slot holding the art; 0 when not learned.
  uint16_t GetSkillLevel(int32_t artId) const;
  bool HasArt(int32_t artId) const;
  // One of the 50 slots holds the art at minLevel or more.
  bool HasArtAtLevel(int32_t artId, int32_t minLevel) const;
  // op 0: the bag and the equipment hold at least n of the item; op 1: fewer than n.
  bool CheckItemCount(uint16_t itemCode, int op, int32_t n) const;
  // Clears the equipment (or kite) slot in state 18 that holds the item and puts the item into bag list 1.
  void UnequipToBag(uint16_t itemCode, uint16_t amount, uint8_t variant);
  // Empties the first bag entry that matches all four; false when none does.
  bool RemoveBagItem(uint16_t itemCode, uint16_t amount, uint8_t state, uint8_t variant);
  // ---- values the fight reads and writes (set-up of the own combatant, gauges, leaving the fight)
  uint8_t RealTimeBattle = 0;      // set when a real-time fight starts
  uint16_t LeaveCheckValue = 0;    // compared with 10000 when the fight object is freed
  int32_t Life = 0;
  int32_t MaxLife = 0;
  int32_t InnerForce = 0;
  int16_t BodyLook = 0;
  int16_t HeadLook = 0;
  uint16_t OrganizationId = 0;
  uint16_t StatusWords[28] = {};   // status words 0..27
  uint8_t SpeedBoost = 0;          // 1 while the timed speed boost runs
  uint16_t GetOrganizationId() const { return OrganizationId; }
};

// The own character (absent outside the game).
extern Tqe_Role* qe_Role;
