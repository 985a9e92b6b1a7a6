// The player's own character: its id, map and name, the money lock, the points, the pending action byte,
// the race state and the fast-walk values. Created with the world when the game is entered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
  static constexpr int kBagLists = 4;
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
  std::array<std::vector<TBagEntry>, kBagLists> BagLists;  // lists 1..4

  // Empties entry `index` of bag list 1..4 when it holds an item in state 0.
  void DropBagEntry(int listNo, size_t index);
  // Empties up to `count` entries of any list that hold the item with the amount, state and variant.
  void RemoveBagItems(uint16_t itemCode, uint16_t amount, int count, uint8_t state, uint8_t variant);
};

// The own character (absent outside the game).
extern Tqe_Role* qe_Role;
