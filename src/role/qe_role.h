// The player's own character: attributes and their maxima, money and experience, status timers, learned
// skills and the art tables, the five bag lists, the nine equipment slots, the pocket belt, the eight
// shortcut slots, targeted item use and automatic work, and the companion tables. Server messages fill it
// (qe_role_state.cpp); nearly every feature reads it and asks it to change its bag, equipment and slots.
//
// The unit is split by role: qe_role.cpp (life cycle, own-man accessors), qe_role_state.cpp (state block,
// attribute codes), qe_role_bag.cpp (bag lists), qe_role_slots.cpp (shortcut slots, equipment, pocket belt),
// qe_role_items.cpp (item use and targeted actions), qe_role_rules.cpp (checks and rules),
// qe_role_skills.cpp (skills and art tables), qe_role_ticks.cpp (wear, decay and recovery),
// qe_role_companions.cpp (mercenaries, pets, apprentices), qe_role_auto.cpp (refills, bag sort, page slots),
// qe_role_hooks.cpp (what the windows and settings read of the role). The world lists live beside it:
// qe_players (player list), qe_factions (sects and parties), qe_role_handlers (their messages).
//
// Errors: a value outside its field, an index beyond its table or a count that would overflow raises
// ERangeError; the message handler or user action stops there and what was stored before stays.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "role/qe_ctrl_pages.h"  // the stored pages of the eight shortcut slots
#include "world/qe_players.h"  // the mercenary slots

class Tqe_Player;
struct ItemRecord;

// One carried item.
struct Tqe_BagEntry {
  int16_t itemCode = 0;  // 0 = empty
  int16_t amount = 0;
  uint8_t durability = 0;  // 200 never wears
  uint8_t present = 0;
  uint8_t state = 0;  // bit 7 the mark bit, bits 0..6 the entry state
  int32_t value = 0;  // the server's value of a marked entry

  uint16_t Code() const { return static_cast<uint16_t>(itemCode); }
  uint8_t State() const { return state & 0x7F; }
  // Carried: counts for weight, room and load.
  bool Carried() const { return State() < 16 || State() == 20 || State() == 21; }
};

struct Tqe_ShortcutSlot {
  int16_t itemCode = 0;  // the code's 16 bits: codes above 32767 read back through Code()
  int16_t amount = 0;
  uint8_t durability = 0;
  uint8_t present = 0;
  uint16_t bagIndex = 0;  // the list-3 entry a linked slot follows
  uint8_t linked = 0;
  uint8_t page = 0;

  uint16_t Code() const { return static_cast<uint16_t>(itemCode); }
};

struct Tqe_EquipSlot {
  int16_t itemCode = 0;
  int16_t amount = 0;
  uint8_t durability = 0;
  uint8_t state = 0;  // 0 confirmed, 18 waiting for the server

  uint16_t Code() const { return static_cast<uint16_t>(itemCode); }
};

struct Tqe_PocketBeltSlot {
  int16_t itemCode = 0;
  int16_t amount = 0;
  uint8_t durability = 0;
  uint8_t state = 0;  // 0, or 22 waiting for the server
  uint8_t sourceList = 0;
};

struct Tqe_ArtEntry {
  uint16_t level = 0;
  int32_t value = 0;
};

struct Tqe_SkillEntry {
  uint8_t flagByte = 0;
  uint16_t level = 0;
  int32_t value = 0;
  uint16_t skillId = 0;  // 0 = empty
};

struct Tqe_LifeSkillEntry {
  uint8_t lifeLevel = 0;
  int32_t lifePoints = 0;
};

struct Tqe_WorkSkillRecord {
  uint8_t kind = 0;
  uint8_t key = 0;  // 0 = empty
  uint16_t word = 0;
  int32_t value = 0;
};

struct Tqe_ItemCounter {
  uint16_t itemCode = 0;  // 0 = empty
  uint16_t count = 0;
};

// A name with its value, one row of the contest tables.
struct Tqe_KillEntry {
  std::string name;
  uint16_t value = 0;
};
struct Tqe_SchoolScore {
  uint8_t schoolId = 0;
  uint16_t score = 0;
};

struct Tqe_PetSlot {
  std::string name;  // at most 10 bytes
  int32_t kind = 0;
  uint8_t learning = 0, stamina = 0, strength = 0, speed = 0, tameness = 0;
  int32_t growth = 0;
  uint8_t satiety = 0, fatigue = 0, moodPoints = 0, mood = 0, health = 0, growthPoints = 0, inUse = 0;
  int32_t money = 0;
  int32_t professionExp = 0;
  std::array<int32_t, 6> skillExp{};
};

// The role's millisecond stopwatches (pill timers): a start time as a date value, a duration word and a
// running flag.
struct Tqe_RoleTimer {
  double startDate = 0;
  uint16_t duration = 0;
  bool running = false;
};

// What the role reaches of subsystems that are not built here: the fight object and the contest and sect
// lists. Every member may be empty: an empty hook means the object does not exist (no fight runs, no
// contest entry is open). The role owns it; the app fills it (InstallGameHooks, app/qe_gamehooks.cpp).
// Owned by the role, answered by the fight, the martial arts and the bag window; installed by the app
// (InstallGameHooks, app/qe_gamehooks.cpp) and by the features' wiring; satietyLossSuspended is not
// installed yet (the app's wiring test lists why).
struct Tqe_RoleHooks {
  std::function<bool()> fightExists;
  std::function<int()> fightKind;
  std::function<bool()> fightWeaponEffectOn;   // one of the fight's four weapon-effect flags is 1
  std::function<int32_t()> fightClayValue;     // the clay-figure value
  std::function<void()> setFightRefresh;       // the fight object's refresh flag
  std::function<void()> recountFightSkills;    // RecountFightCommandSkills
  // The contest prize table and the headquarters equipment lists.
  std::function<bool(uint16_t code)> isHeadquartersListItem;
  // The art name of an id (trimmed).
  std::function<std::string(int artId)> skillName;
  // The combat-experience overflow count byte of the stage controller.
  std::function<uint8_t()> combatOverflowCount;
  // The bag window is open in its first mode; hide and refresh it.
  std::function<bool()> bagWindowFirstMode;
  std::function<void()> hideAndRefreshBagWindow;
  // The assist panel's visibility re-evaluation after the enter state.
  std::function<void(int32_t permission)> assistPermission;
  // The stage controller's drop lock; the bag window's return to its normal layout.
  std::function<bool()> dropLocked;
  std::function<void()> bagWindowNormalLayout;
  // The own man's state value that stops the satiety loss of the recovery tick.
  std::function<bool()> satietyLossSuspended;
  // The own child while it takes part in the fight: its value (the inner-power refill minimum); false when
  // there is no own child. The child manager's operation (code, value, the child's value).
  std::function<bool(int32_t& childValue)> ownChildValue;
  std::function<void(int code, int32_t value, int32_t childValue)> tellChild;
};
Tqe_RoleHooks& RoleHooks();

class Tqe_Mem8bit;

class Tqe_Role {
 public:
  static constexpr int kListSize = 515;
  static constexpr int kLists = 5;
  static constexpr int kEquipSlots = 9;
  static constexpr int kBeltSlots = 7;
  static constexpr int kShortcutSlots = 8;
  static constexpr int kShortcutPageLimit = 50;
  static constexpr int kSkills = 50;
  static constexpr int kArts = 15;
  static constexpr int kLifeSkills = 11;
  static constexpr int kStatusWords = 68;
  static constexpr size_t kStateBlockBytes = 879;
  static constexpr size_t kStateBlockShortBytes = 555;
  static constexpr size_t kEnterTailBytes = 22;

  explicit Tqe_Role(int32_t characterId = 0, std::string name = {});
  ~Tqe_Role();
  Tqe_Role(const Tqe_Role&) = delete;
  Tqe_Role& operator=(const Tqe_Role&) = delete;

  // ---- load, timers and remembered actions
  uint16_t baseLoad = 0;
  uint32_t lastMoveTime = 0;
  uint32_t lastStudyAutoUseTime = 0;
  uint8_t targetDurability = 0;
  uint8_t actionKind = 0;
  // The eight attribute bytes, codes 30..37.
  uint8_t strength = 0, attribute31 = 0, attribute32 = 0, attribute33 = 0, attribute34 = 0, attribute35 = 0,
          constitution = 0, attribute37 = 0;
  uint8_t satiety = 0, sustenance = 0;
  uint8_t rankByte = 0;
  // The heaven-hammer and gold-hammer effects (items 37299, 37306): set on use, cleared by the next refining.
  uint8_t heavenHammer = 0, goldHammer = 0;
  uint8_t sex = 0;
  uint8_t sectSkill = 0;
  uint8_t attribute82 = 0, attribute84 = 0, attribute175 = 0;
  uint8_t skillCount = 0;
  uint8_t headLook = 0, bodyLook = 0;
  uint8_t attribute250 = 0, attribute251 = 0, attribute238 = 0, attribute239 = 0, attribute245 = 0;
  uint8_t autoWorkPhase = 0;
  uint8_t autoUseMode = 0;
  uint8_t autoTargetByte = 0;
  uint8_t lastChangedList = 0;
  uint8_t energyChangeSkips = 0;
  uint8_t useCursorKind = 0;
  int16_t targetAmount = 0;
  int16_t actionValue = 0;
  uint16_t energy = 0, spiritMax = 0, spirit = 0, energyMax = 0;
  uint16_t studyPoints = 0;
  int32_t weaponStrength = 0, armourStrength = 0;
  uint16_t attribute50 = 0, attribute51 = 0, stuntPointsLeft = 0;
  uint16_t readingProgress = 0, attribute172 = 0, vehicleCode = 0;
  uint16_t workTargetX = 0, workTargetY = 0;
  uint16_t autoItem1 = 0, autoItem2 = 0, useCursorItem = 0;
  std::array<Tqe_KillEntry, 6> killTable{};
  std::array<Tqe_KillEntry, 6> killTable2{};
  std::array<Tqe_SchoolScore, 5> schoolScores{};
  uint32_t combatExperience = 0, money = 0, fame = 0, attribute68 = 0;
  uint32_t attribute252 = 0, attribute253 = 0, attribute254 = 0, attribute255 = 0, attribute247 = 0,
           attribute248 = 0, attribute249 = 0;
  uint32_t rateWindowStart = 0;
  int16_t attribute69 = 0, attribute80 = 0;
  int32_t ownId = 0;
  int32_t targetItem = 0;
  int32_t actionCode = 0;
  int32_t attribute41 = 0, qiMax = 0, qi = 0, innerPower = 0, innerPowerMax = 0, attribute42 = 0,
          attribute44 = 0, attribute45 = 0, attribute46 = 0, killingAura = 0, attribute57 = 0,
          attribute58 = 0, attribute66 = 0, spouseId = 0, level = 0, attribute81 = 0, attribute83 = 0,
          attribute171 = 0, attribute173 = 0, attribute246 = 0;
  uint32_t stateTailValue = 0;
  int32_t boatValue = 0;
  int32_t rateCount = 0;
  int32_t autoTargetValue = 0;
  double pregnancyAllowedFrom = 0, pregnancyStart = 0;
  uint8_t specialLook = 0, keepSustenanceFull = 0, keepBothFull = 0, quizFlag = 0, bookBoyFlag = 0,
          rebirthArtFlag = 0, rebirthBookFlag = 0;
  uint8_t constructorFlag = 1;  // the one flag the constructor sets
  std::array<uint8_t, 8> birthRecord{};
  // The own mount in the order of the own horse record: mountShown is its kind 1..6 (mount-table row + 1, 0
  // none); mountStamina is its life, the value of the "Lf" bar, that the decay tick lowers (10,000,000 and
  // above never falls: the "飞影马" row); mountWord1 is its stamina and mountWord2 its maximum stamina (the
  // second bar and its "stamina/maximum" text). mountAttack is the attack value the label shows after "攻".
  uint8_t mountShown = 0;
  std::string mountName;
  uint32_t mountStamina = 0;
  uint16_t mountWord1 = 0, mountWord2 = 0;
  uint8_t mountAttack = 0;
  int MountKind() const { return mountShown; }
  int MountAttack() const { return mountAttack; }
  int32_t MountProgress() const {
    return static_cast<int32_t>(mountStamina > 0x7FFFFFFFu ? 0x7FFFFFFFu : mountStamina);
  }
  uint8_t enterByte = 0;
  double enterDouble = 0;
  uint8_t workState = 0;
  // The distance the own man walked on this map (pixels, a 32-bit real) and its mode: at a scene change mode 0
  // cuts it to 750, mode 1 clears it.
  float walkedDistance = 0;
  uint8_t distanceMode = 0;
  // The aura charm (item 40333) lies in the bag carried (state 0) or in a state above 15.
  bool CarriesAuraCharm() const;

  // ---- bag, equipment, belt and shortcuts (list n is bag[n - 1])
  std::array<std::array<Tqe_BagEntry, kListSize>, kLists> bag{};
  std::array<Tqe_EquipSlot, kEquipSlots> equipSlots{};  // slot n is equipSlots[n - 1]
  std::array<Tqe_PocketBeltSlot, kBeltSlots> beltSlots{};
  std::array<Tqe_ShortcutSlot, kShortcutSlots> shortcutSlots{};
  int32_t bagTotal = 0;
  std::array<int32_t, kLists> listCount{};
  std::array<int32_t, kLists> listLength{};

  // ---- status, arts and skills
  std::array<Tqe_RoleTimer, 4> stopwatches{};
  // 0..27 timers (1..27 mirror the own combatant's status values in a fight), 31..45 equipped art ids
  std::array<int16_t, kStatusWords> status{};
  std::array<uint8_t, 5> stuntPoints{};
  std::string spouseName;
  std::array<Tqe_ArtEntry, kArts> arts{};
  std::array<Tqe_SkillEntry, kSkills> skills{};
  std::array<Tqe_LifeSkillEntry, kLifeSkills> lifeSkills{};
  std::array<Tqe_WorkSkillRecord, 16> workSkills{};
  std::array<Tqe_ItemCounter, 65> counters{};
  // The event flag: while set, the event NPCs of the war and event maps send no scene request on a click;
  // map 17347 and the war maps clear it (no message known to the client sets it).
  uint8_t eventFlag = 0;
  uint8_t currentInteraction = 0;  // the interaction under way; the stop of the current activities clears it
  uint8_t medicineBoxKnown = 0;  // the medicine box's content arrived (kind 184 sub-code 151)
  uint8_t selectedMercenary = 0;
  std::array<Tqe_MercenarySlot, 4> mercenaries{};
  uint8_t selectedPet = 0;
  std::array<Tqe_PetSlot, 5> pets{};
  std::array<int32_t, 100> apprentices{};
  std::array<uint8_t, 2> syncInfo{};  // TRole_SyncInfo's two flags (mall catalogue, coin prizes)

  // ---- the enter-state tail values kept for other subsystems
  uint8_t featureLevel = 0;
  uint8_t activitySwitch = 0;
  // The alchemy skill: branch (0 none, 1 tools, 2 pills), level 0..100 and experience; the composition
  // assistant flag is set while an assistant item is in use.
  uint8_t alchemyBranch = 0;
  uint8_t alchemyLevel = 0;
  int32_t alchemyExperience = 0;
  uint8_t alchemyAssist = 0;
  int32_t assistPermission = 0;
  int32_t stageValue = 0;  // the game server's number (Tqe_RoleRecords::ServerId reads it)
  uint16_t paymentQrSwitch = 0;  // the top-up switches: 2 Alipay, 4 WeChat, 16 ATM, 32 MyCard
  uint8_t stageByte = 0;

  // ---- values other subsystems keep in the role (present names kept for their callers)
  int32_t& CharacterId = ownId;
  uint16_t MapId = 0;
  std::string Name;
  int32_t MarkerValue = 0;
  uint8_t MoneyLocked = 0;
  int32_t PointCount = 0;
  uint32_t Points = 0;
  uint8_t PendingAction = 0;
  uint8_t RaceRoute = 0;
  uint8_t RaceNextPoint = 0;
  uint16_t FastWalk1 = 0, FastWalk2 = 0;
  uint8_t WorkSelector = 0;
  // The life skill the crafting windows show as being used (0 none; 100 + slot while practising a slot).
  uint8_t ShownSkill = 0;

  // ================= record (qe_role.cpp)
  // The item or skill id last used from a shortcut (the shortcut-use request tells it first).
  int32_t lastShortcutUseId = 0;
  void NoteShortcutUse(int id) { lastShortcutUseId = id; }
  void SetOwnId(int32_t id);
  std::string GetName() const;
  uint16_t GetSectId() const;
  void SetSectId(uint16_t id);
  uint16_t GetOrganizationId() const;
  void SetOrganizationId(uint16_t id);
  uint16_t GetPartyId() const;
  void SetPartyId(uint16_t id);
  void RestoreFull();
  void RandomSpotNearOwnMan(int16_t& x, int16_t& y) const;
  // The own man's player record (nullptr when the player list or the record is missing).
  Tqe_Player* OwnPlayer() const;

  // ================= state messages (qe_role_state.cpp)
  void ReadItemList(const std::string& body);
  void ReadCharacterState(const std::string& body);
  void ReadEnterState(const std::string& body);
  void SetAttribute(uint8_t code, int64_t value);
  void SetAttributeLocal(uint8_t code, int64_t value);
  void TellChildInnerPower();
  bool CompareAttribute(int code, int op, int64_t value) const;
  // The value of an attribute code as CompareAttribute reads it; false for a code without a value.
  bool AttributeValue(int code, int64_t& value) const;
  static int RemapAttributeCode(int code);
  void SetStatusWord(int table, int index, int64_t value);
  void SetTableValue(int table, int index, int64_t value, int subCode);
  void RefreshStatusFlags();
  static bool CompareSigned(int32_t value, int op, int64_t value2);
  static bool CompareUnsigned(uint32_t value, int op, int64_t value2);
  // The warning-letter notice counts of the last enter state (codes 58137 and 58119).
  int lastLetterCount1 = 0, lastLetterCount2 = 0;

  // ================= bag lists (qe_role_bag.cpp)
  static int ListOfKind(uint8_t kind);  // 1..5, 0 none
  static int ListOfItem(uint16_t itemCode);  // by the item table
  Tqe_BagEntry& Entry(int listNo, int index);
  const Tqe_BagEntry& Entry(int listNo, int index) const;
  int AddBagItem(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability);
  // Whether AddBagItem would find room for the item.
  bool BagCanTake(uint16_t itemCode) const;
  int RemoveBagItem(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability);
  void RemoveBagItems(uint16_t itemCode, int16_t amount, int count, uint8_t state, uint8_t durability);
  void RemoveItemsInState(uint16_t itemCode, uint8_t state, int count);
  void ChangeItemCount(uint16_t itemCode, int delta, int16_t amount);
  void RemoveItemGroup(uint8_t placeMask, uint8_t group, uint8_t flags);
  int AddPickedItem(uint16_t itemCode, int16_t amount, uint8_t durability) { return AddBagItem(itemCode, amount, 3, durability); }
  int RemovePickedItem(uint16_t itemCode, int16_t amount, uint8_t durability) { return RemoveBagItem(itemCode, amount, 3, durability); }
  void RemoveItemInState3(uint16_t itemCode, int16_t amount, int pending, uint8_t durability);
  void RemoveDroppedItem(uint16_t itemCode, int16_t amount, int confirmed, uint8_t durability);
  void DropBagEntry(int listNo, int index);
  void SetBagEntry(int listNo, uint16_t itemCode, int index, uint8_t durability, int16_t amount);
  int ClearEntryState(uint16_t itemCode, int16_t amount, uint8_t state, uint8_t durability);
  void MarkBagItem(uint16_t itemCode, int16_t amount, int32_t value, uint8_t durability);
  void ClearBagMarks();
  void SetItemAmount(uint16_t itemCode, int16_t oldAmount, int16_t newAmount, uint8_t durability);
  void ClearBag();
  void CompactBag();
  void SortBag();
  int CountBagEntries(uint16_t itemCode) const;
  int CountFreeBagEntries(uint16_t itemCode) const;
  int CountExactBagEntries(uint16_t itemCode, int16_t amount, uint8_t durability) const;
  int CountFreeEntriesOfDurability(uint16_t itemCode, uint8_t durability) const;
  bool CheckItemCount(uint16_t itemCode, int op, int n) const { return CheckItemCountOfDurability(itemCode, op, false, n); }
  bool CheckItemCountOfDurability(uint16_t itemCode, int op, bool fullOnly, int n) const;
  uint8_t FindList5Durability(uint16_t itemCode) const;
  int CountItemKinds() const;
  int CountItemKindsNoList5() const;
  int CountOccupiedEntries(bool skipList5) const;
  int GetCurrentLoad() const;
  uint16_t GetMaxLoad() const;
  int GetWearLevel(uint16_t itemCode) const;
  bool IsBagEntryMovable(int listNo, int index) const;
  bool IsMarkedEntryMovable(int listNo, int index) const;
  bool HasItem40333() const;
  int IndexOfCounter(uint16_t itemCode) const;
  void AddCounter(uint16_t itemCode, int n);
  void SubtractCounter(uint16_t itemCode, int n);
  int GetCounter(uint16_t itemCode) const;
  bool CountersEmpty() const;
  void ClearCounters();
  // The item tally a deposit of the tally item (58099) clears: the item counters.
  void ClearItemTally() { ClearCounters(); }
  // The material pouch (item 58099) is the medicine box those counters keep: what it holds of an item, -1
  // when it holds none.
  int GetPouchAmount(uint16_t itemCode) const { return GetCounter(itemCode); }
  // The waist pack's belt holds items (Tqe_GameSet::WaistPackHoldsItems).
  bool IsPocketBeltUsed() const;

  // ================= shortcut slots, equipment, pocket belt (qe_role_slots.cpp)
  Tqe_EquipSlot& EquipSlot(int slot);
  const Tqe_EquipSlot& EquipSlot(int slot) const;
  int PutOnShortcut(int listNo, int index);
  void SetShortcutFromBag(int slot, int listNo, int index);
  void RemoveShortcut(int slot);
  void RemoveShortcutOf(uint16_t itemCode, int16_t amount, int bagIndex, uint8_t durability);
  int RemoveFromShortcutPages(uint16_t itemCode, int16_t amount, int bagIndex, uint8_t durability);
  bool FindFreeShortcutPage(int& page, int& slot) const;
  void RemoveFromAllPages(uint16_t itemCode, int count);
  void SwapShortcuts(int a, int b);
  void RelinkShortcut(int slot);
  void RelinkShortcutSlot(uint16_t itemCode, int16_t amount, int newIndex, int oldIndex, uint8_t durability);
  int RelinkShortcutPages(uint16_t itemCode, int16_t amount, int newIndex, int oldIndex, uint8_t durability);
  bool FindShortcutBagEntry(uint16_t itemCode, int16_t amount, int& index, int& listNo, uint8_t durability) const;
  void UpdateShortcutDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability);
  void WearShortcutCopies(uint16_t itemCode, int16_t amount, uint8_t durability);
  bool IsShortcutBarEmpty() const;
  void EquipFromBag(int slot, int listNo, int index);
  void Unequip(int slot);
  void UnequipToBag(uint16_t itemCode, int16_t amount, uint8_t durability);
  int UnequipByServer(uint16_t itemCode, int16_t amount, uint8_t durability);
  void SetEquipSlot(uint16_t itemCode, int16_t amount, uint8_t durability, int slot);
  void ConfirmEquipSlot(int slot, uint16_t itemCode, uint8_t durability, int16_t amount);
  void ClearReturnedEquipState(int slot);
  void ClearEquipSlotState(int slot, uint8_t state);
  void ApplyEquipmentCommand(int command);
  int EquipSlotOfItem(uint16_t itemCode) const;
  void PutOnPocketBelt(int slot, int listNo, int index);
  void TakeFromPocketBelt(int slot);
  void UnlockPocketBeltSlot(uint16_t itemCode, int16_t amount, uint8_t durability);
  void ClearBeltPendingState(uint16_t itemCode, int16_t amount, uint8_t durability);
  void SetPocketBeltSlot(uint16_t itemCode, int16_t amount, int slot, uint8_t state, uint8_t durability);
  // Forwarders of the names other subsystems use.
  void ConfirmEquip(int slot, uint16_t itemCode, uint8_t durability, int16_t amount) {
    ConfirmEquipSlot(slot, itemCode, durability, amount);
  }

  // ================= item use and targeted actions (qe_role_items.cpp)
  void UseBagItem(int mode, int index, uint8_t target);
  void UseBookItem(uint16_t itemCode, int16_t amount, uint8_t durability);
  void DropBagItem(int listNo, int index);
  void StartHealTarget();
  void OnHealTarget();
  bool ToolFitsTargetNpc() const;
  void SetUseCursorKind(uint16_t itemCode);
  int FindToolItem(uint16_t itemCode, int16_t& amount, uint8_t& durability);
  bool StartAutoUse(int kind);
  void StopAutoUse(int continueIfPossible);
  void CancelTargetedItemUse();
  void CancelTargetedAction();
  void SetTargetedItemUse(uint16_t itemCode, int16_t amount, uint8_t durability);
  void ArmTargetedItemUse(uint16_t itemCode, int16_t amount, uint8_t durability);
  void SetTargetedAction(int32_t code, int16_t value, uint8_t kind);
  int RateLimitOk();
  // The marriage dialog's answer: choice 0 asks the server (8A 01), choice 1 picks the partner.
  void OnMarriageChoice(bool ok, int choice);
  static int AutoUseModeOfTool(uint16_t toolCode);
  static bool IsConsumableTool(uint16_t itemCode);

  // ================= checks and rules (qe_role_rules.cpp)
  bool MeetsItemRequirements(uint16_t itemCode) const;
  void ApplyMapEquipmentRules(uint16_t mapId);
  bool IsHeadquartersEquipment(uint16_t itemCode) const;
  static bool IsSectUniform(uint16_t itemCode);
  bool IsForeignSectEquipment(uint16_t itemCode) const;
  void RemoveSectTools();
  void RemoveSectUniforms();
  bool HasEscortGoods() const;
  uint16_t FindEscortCargo() const;
  uint16_t FindMercenaryToken() const;
  uint16_t FindPetToken() const;
  uint8_t GetTokenMark() const;
  uint8_t GetLifeSkillTitle() const;
  static int32_t PetFigureOfKind(int32_t petKind);
  int CountWorkSkillRecords() const;
  void DeleteWorkSkillRecord(uint8_t kind, uint8_t key);
  static bool IsEscortCargo3(uint16_t code);
  static bool IsEscortCargo5(uint16_t code);

  // ================= skills (qe_role_skills.cpp)
  uint16_t GetSkillLevel(uint16_t skillId) const;
  bool CompareSkillLevel(uint16_t skillId, int op, int level) const;
  bool CheckSkillRequirement(uint16_t skillId, int level, int kind) const;
  int CountHighSkills(int level) const;
  bool HasSkill(uint16_t skillId) const;
  void SetSkill(uint16_t skillId, int64_t level, int32_t value);
  void AddToSkill(uint16_t skillId, int levelDelta, int32_t valueDelta);
  void RemoveSkill(uint16_t skillId);
  void CompactSkills();
  void ScaleArts(int64_t numerator, int64_t denominator);
  bool ReadStudyResult(const std::string& text, int quiet);
  bool CanSelectArt(int artId) const;
  void DropForeignSectArts();
  static bool IsSectArt(int artId);
  void UnequipFailingItems();

  // ================= ticks (qe_role_ticks.cpp)
  void WearTick();
  void RecoveryTick();
  void DecayTick(int amount);
  void ReportDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability);
  void SetToolDurability(uint16_t itemCode, int16_t amount, uint8_t newDurability, uint8_t oldDurability);
  // Forwarders of the names other subsystems use.
  void AgeItems(int amount) { DecayTick(amount); }
  void ApplyEquipmentWear() { WearTick(); }

  // ================= automation and event operations (qe_role_auto.cpp)
  uint8_t lastRefillPage = 0;  // the page byte of the last stored slot a refill emptied
  bool IsEnergyLow(uint16_t value) const;
  bool AutoRefillEnergy();
  // The practice names of the same rules: an essence too low to go on practising, and the refill from the
  // essence items on the shortcut pages.
  bool NeedsEssenceRefill(uint16_t essence) const { return IsEnergyLow(essence); }
  bool RefillEssenceFromShortcuts() { return AutoRefillEnergy(); }
  // 1 while the practice window's essence refill runs (the practice byte).
  uint8_t PracticeByte = 0;
  // The training pills' automatic-use flags, 1 = on: the practice pill (28203) and the inner-power pill
  // (28204) outside a fight, then the same two in a fight.
  std::array<uint8_t, 4> TrainingPillFlags{};
  bool AutoRefillSpirit();
  void RemovePageShortcut(int page, int slot);
  void ResetShortcutSlot(int slot);
  bool CanUseTravelItemHere();
  // The yes/no answers of a pair-ring offer (while the kept ring code is 23045 or 23046) and of a summons.
  uint16_t ringOfferCode = 0;
  void AnswerRingOffer(bool ok, int32_t playerId);
  void AnswerSummon(bool ok, int32_t playerId);

  // ================= companions (qe_role_companions.cpp)
  Tqe_PetSlot* SelectedPet();
  const Tqe_PetSlot* SelectedPet() const;
  int32_t GetPetKind() const;
  bool HasPet() const;
  int CountPets() const;
  void RemoveMercenary(int slot);
  void RemovePet(int slot);
  void SetPetMoodFromPoints(int slot, int points);
  bool TestPetCondition(int field, int comparison, int32_t value) const;
  static uint8_t GetPetProfessionLevel(int32_t exp);
  static uint8_t PetSkillLevel(int32_t points);
  int GetPetLoadLimit() const;
  int64_t GetCombatExperience64() const;
  bool WearsFullGearSet(int set) const;
  uint16_t FindRoleSkillValue(uint8_t kind, uint8_t key) const;
  int SumLifeSkillLevels() const;
  // The selected mercenary (nullptr when none) and its getters and setters; the setters keep the own
  // player record's copy current.
  Tqe_MercenarySlot* SelectedMercenary();
  const Tqe_MercenarySlot* SelectedMercenary() const;
  int32_t GetMercenaryCode() const { return SelectedMercenary() ? SelectedMercenary()->code : 0; }
  std::string GetMercenaryName() const { return SelectedMercenary() ? SelectedMercenary()->name : std::string(); }
  uint16_t GetMercenaryLevel() const { return SelectedMercenary() ? SelectedMercenary()->level : 0; }
  int32_t GetMercenaryExp() const { return SelectedMercenary() ? SelectedMercenary()->experience : 0; }
  int32_t GetMercenaryQi() const { return SelectedMercenary() ? SelectedMercenary()->qi : 0; }
  int32_t GetMercenaryQiMax() const { return SelectedMercenary() ? SelectedMercenary()->qiMax : 0; }
  uint8_t GetMercenaryMode() const { return SelectedMercenary() ? SelectedMercenary()->mode : 0; }
  void SetMercenaryLevel(uint16_t v);
  void SetMercenaryExp(int32_t v);
  void SetMercenaryQi(int32_t v);
  void SetMercenaryQiMax(int32_t v);
  void SetMercenaryMode(uint8_t v);
  bool IsMercenaryTableFull() const;
  // Pet getters (0 or empty without a selected pet) and setters (nothing without one).
  std::string GetPetName() const { return SelectedPet() ? SelectedPet()->name : std::string(); }
  uint8_t GetPetLearning() const { return SelectedPet() ? SelectedPet()->learning : 0; }
  uint8_t GetPetStamina() const { return SelectedPet() ? SelectedPet()->stamina : 0; }
  uint8_t GetPetStrength() const { return SelectedPet() ? SelectedPet()->strength : 0; }
  uint8_t GetPetSpeed() const { return SelectedPet() ? SelectedPet()->speed : 0; }
  uint8_t GetPetTameness() const { return SelectedPet() ? SelectedPet()->tameness : 0; }
  uint8_t GetPetSatiety() const { return SelectedPet() ? SelectedPet()->satiety : 0; }
  uint8_t GetPetFatigue() const { return SelectedPet() ? SelectedPet()->fatigue : 0; }
  uint8_t GetPetMoodPoints() const { return SelectedPet() ? SelectedPet()->moodPoints : 0; }
  uint8_t GetPetMood() const { return SelectedPet() ? SelectedPet()->mood : 0; }
  uint8_t GetPetHealth() const { return SelectedPet() ? SelectedPet()->health : 0; }
  uint8_t GetPetGrowthPoints() const { return SelectedPet() ? SelectedPet()->growthPoints : 0; }
  int32_t GetPetGrowth() const { return SelectedPet() ? SelectedPet()->growth : 0; }
  int32_t GetPetMoney() const { return SelectedPet() ? SelectedPet()->money : 0; }
  int32_t GetPetProfessionExp() const { return SelectedPet() ? SelectedPet()->professionExp : 0; }
  int32_t GetPetSkillExp(int skill) const;
  uint16_t GetPetProfession() const;
  static std::string GetPetProfessionName(uint16_t code);
  void SetPetKind(int32_t v);
  void SetPetMoney(int32_t v);
  void SetPetName(const std::string& v);
  void SetPetByte(uint8_t Tqe_PetSlot::*field, uint8_t v);
  void SetPetGrowth(int32_t v);
  void SetPetProfessionExp(int32_t v);
  void SetPetSkillExp(int skill, int32_t v);
  void SetPetHealth(int slot, uint8_t value);
  bool IsPetTableFull() const;
  int CountPetsOfKind(int32_t kind) const;
  uint16_t CountApprenticeEntries() const;
  bool HasSelfCreatedArt() const;
  void SetSkillProgress(int16_t skillId, uint16_t level, int32_t exp);
  // Shortcut-bar entries of the item's list (lists 1..4) holding the code.
  int16_t CountRoleItems(int16_t itemCode) const;
  // Mount rules of the own man (the role's mount display stands for his mount).
  bool MountBlocksMap(uint16_t mapId) const;


  // ================= values of other subsystems kept in the role (no state-block field of their own)
  // The chat window's progress line: the advanced-skill levels with their experience, the second life
  // skills (level and value) and the automatic work's level and value.
  struct TSkillEntry {
    uint16_t Level = 0;
    uint32_t Experience = 0;
  };
  static constexpr int kAdvancedSkills = 16;
  std::array<TSkillEntry, kAdvancedSkills> AdvancedSkills{};
  std::array<TSkillEntry, kLifeSkills> SecondLifeSkills{};
  uint8_t WorkLevel = 0;
  uint32_t WorkValue = 0;
  uint8_t GameMasterFlag = 0;  // non-zero: the character is a game master
  // The shell's server messages: the owl, the daily-login calendar and the ranking tables of ten rows (the
  // own kill value goes to killTable[0]).
  struct TPlayerRankSlot {
    std::string Name;
    uint16_t Score = 0;
  };
  struct TSchoolRankSlot {
    uint8_t SchoolId = 0;
    uint16_t Score = 0;
  };
  static constexpr int kRankSlots = 10;
  uint8_t OwlOut = 0;
  uint8_t OwlNews = 0;  // the hired owl found something or flew off since the player last looked
  uint8_t Mark1 = 0;    // the own copy of player mark 1 (mark 2 is rebirthArtFlag: the "/250" limit)
  uint16_t ExchangePoints = 0;  // spent by the exchange windows
  uint8_t SectMergeVote = 0;    // 1 while the own sect is about to be merged into another
  uint16_t DayLoginWord = 0, DayLoginValue = 0;
  bool DayLoginShown = false;  // the daily-login calendar was shown since the program started
  std::array<TPlayerRankSlot, kRankSlots> PlayerRanking{};
  std::array<TSchoolRankSlot, kRankSlots> SchoolRanking{};
  // The martial rules: the castration mark, the freed meridian and the kite slot (laid out as an equipment
  // slot).
  uint8_t Castrated = 0;  // 1 = castrated
  uint8_t MeridianFreed = 0;
  Tqe_EquipSlot KiteSlot;
  // One of the 50 learned-skill slots holds the art (at minLevel or more).
  bool HasArt(int32_t artId) const;
  bool HasArtAtLevel(int32_t artId, int32_t minLevel) const;
  // ---- values the fight reads and writes: the real-time flag, the leave check and the speed boost (the fight
  //      mirrors the own combatant's status values 1..27 in `status`, and reads word 38 there; `StatusTable`
  //      is the fight's name of that one table)
  std::array<int16_t, kStatusWords>& StatusTable = status;
  uint8_t RealTimeBattle = 0;      // set when a real-time fight starts
  uint16_t LeaveCheckValue = 0;    // compared with 10000 when the fight object is freed
  uint8_t SpeedBoost = 0;          // 1 while the timed speed boost runs
  // The lock of RealTimeBattle: once set, a fight's start no longer works the mode out from its kind.
  uint8_t RealTimeLock = 0;
  // The slow effect's timer (a date-time in days, its length and whether it runs); SpeedBoost is the
  // effect's active flag and SpeedBoostSavedSpeed the speed it keeps.
  struct TSlowEffectTimer {
    double StartedAt = 0;
    int32_t Length = 0;
    uint8_t Running = 0;
  };
  TSlowEffectTimer SlowEffectTimer;
  // ---- the combination partner (kind 179) and the guardian smoke (kind 153)
  int32_t CombinationPartnerId = 0;
  uint8_t Cooperation = 0;   // 配合度
  uint8_t TacitValue = 0;    // 默契值
  uint8_t GuardianSmoke = 0;
  // ---- the timed effects' state flags (bit 7: the self-practice effect runs), set by the effect manager
  int32_t EffectStateFlags = 0;
  // ---- item families and the face-change window: the merchant item that runs, the third turn, the
  //      chest key the event slot game reads
  uint8_t MerchantItemActive = 0;
  // The value every new fight copies into its state (activity message sub-code 25).
  uint16_t FightCarryValue = 0;
  uint8_t ThirdTurnDone = 0;
  uint16_t ChestKeyCode = 0;
  // ---- the fight's values of the character: the weapon in hand and its load, the sect-skill auto-charge
  //      flag and the gauge speed the speed boost keeps aside
  uint16_t FightWeaponWord = 0;       // 0: the weapon slot of the equipment is the weapon in hand
  // The item code of the weapon the role holds: the fight's weapon word, else the equipment's weapon slot.
  uint16_t WeaponInHand() const;
  uint16_t AmmoWord = 0;              // the load of the weapon in hand (firearm: (low byte) div 4 loaded)
  uint8_t SectAutoCharge = 0;         // 1 while the sect skill charges by itself
  int32_t SpeedBoostSavedSpeed = 0;   // the sent gauge speed while the speed boost holds the own speed at 1

  // ================= targeted work, crafting, gear sums, mount, weapon records and the enter-state
  //                   companions (qe_role_work.cpp, qe_role_links.cpp)
  // What the role reaches of the work zones, the crafting choosers, the advanced skills, the boat, the
  // ground engine's work values, the cursor's tool state and the pet figure. Every member may be empty: the
  // subsystem is absent (no zone, no work starts, nothing opens; reach tests pass).
  // Owned by the role, answered by the advanced-skill work feature; the app installs them.
  struct TWorkLinks {
    std::function<bool(const void* object)> isWorkAreaItemNpc;
    // The index of the work zone of `kind` at the map point (-1 none) and whether it is in use.
    std::function<int(int x, int y, int kind, bool& inUse)> zoneAt;
    std::function<bool(int x, int y, uint8_t durability, int16_t amount, uint16_t tool)> startWork;
    std::function<int()> advancedWorkState;
    std::function<void(int state)> setAdvancedWorkState;
    std::function<bool(int x, int y)> canWorkAt;   // the own man may work at the map point
    std::function<bool(int x, int y)> canCraftAt;  // ... and craft there
    std::function<bool()> steeringBoat;
    std::function<void(int npcCode)> openCraftKinds;     // the first crafting chooser
    std::function<void(int benchClass)> openCraftBench;  // the second crafting chooser
    // The advanced skills' gear sums (skill bonuses with the flag, work bonuses with 0).
    std::function<void(int skillFlag)> sumGearBonuses;
    // The ground engine's work byte and value.
    std::function<uint8_t()> groundWorkByte;
    std::function<int32_t()> groundWorkValue;
    std::function<void(uint8_t)> setGroundWorkByte;
    // The work kind of the place the own man works (1 trees, 2 water, 3 ore, 4 field; -1 none).
    std::function<int32_t()> workSiteKind;
    // The cursor's tool mode (1, 2 or 4) and tool byte, and their clearing.
    std::function<uint8_t()> toolMode;
    std::function<uint8_t()> toolByte;
    std::function<void()> clearTool;
    // The pet figure of the own man carries its backpack (read while the pet life-skill window exists).
    std::function<bool()> petFigureBackpack;
  };
  static TWorkLinks& Links();
  void OnWorkTarget(int x, int y);
  void OnCraftTarget(int x, int y);
  void ContinueAutoWork();
  void SendToolAction(uint8_t subCode);
  static int CraftBenchOfTool(int32_t toolCode);
  // The own man can go on working at his work place with the tool: the tool belongs to the place's work kind.
  bool CheckWorkSite(int32_t toolCode) const;
  void SumGearBonuses(int skillFlag) const;
  void RefreshMountDisplay();
  // Run once the scene of a newly entered map is ready: the current map's equipment rules, and on the race
  // map 6457 the race pictures.
  void OnMapEntered();
  // The item use codes that may not leave the pocket belt on maps 1750 and 1751 (the scene's list).
  std::vector<uint16_t> specialSceneUseCodes;
  void CheckEquippedWeaponRecord();
  static bool IsRecordWeapon(uint16_t itemCode);
  // The enter state's companions on the own man: cargo, mercenary and pet.
  void ShowEnterCompanions();
  // ---- values the fight rules read and clear: the in-fight practice-pill flag (item 28203 taken in a fight;
  //      a fight's cancel clears it), the flag that activity sub-code 42 sets, and the timed state of the
  //      siege (its state byte and its start on the millisecond clock; the two are cleared together)
  uint8_t FightPracticePill = 0;
  uint8_t SpecialArtsUnlocked = 0;  // 1: arts 1322, 1905, 1906 act by their level (activity sub-code 42)
  uint8_t SiegeTimedState = 0;
  uint32_t SiegeTimedStateStart = 0;
  // The mini-games' special switch: only a server message sets it (none does yet); while set, leaving a
  // mini-game grants the mode's winning value.
  uint8_t RoleSpecialFlag = 0;

  // ---- item families' manual checks: the role is a lifetime member of an NPC sect (read by the
  //      lifetime-sect manuals; kind 190 sub-codes 20, 21 and 52 set and clear it), and the mark the secret
  //      manuals' confirmation clears
  uint8_t LifetimeSectMember = 0;
  uint8_t ManualConfirmMark = 0;
  // ---- the other player's stall whose goods were last asked for (owner id, stall slot)
  int32_t stallViewedOwner = 0;
  uint8_t stallViewedSlot = 0;

  // ================= the race event of map 6457 (qe_role_race.cpp); the events message fills the values
  struct TRaceRunner {
    int32_t id = 0;  // above 100,000,000: a computer runner, sprite id - 100,000,000
    uint8_t horseKind = 0, extra = 0;
  };
  static constexpr int kRaceRunners = 7, kRaceTracks = 4, kRaceSteps = 75, kRacePictures = 13;
  uint8_t raceFlag = 0;          // 1 during a horse race: men are drawn on their horses, the view follows
  uint8_t raceTrack = 0;         // 1..4
  uint8_t raceStep = 0;          // 1..75
  uint8_t raceRunnerOffset = 0;  // how far the computer runners have entered
  uint8_t raceShown = 0;
  uint8_t raceRunnersEntering = 0;
  std::array<TRaceRunner, kRaceRunners> raceRunners{};
  std::array<std::shared_ptr<Tqe_Mem8bit>, kRacePictures> racePictures{};
  uint8_t raceFrameA = 0, raceFrameB = 0;
  uint32_t raceFrameTime = 0;
  // The thirteen marker pictures ("Aspect_0".."Aspect_12" of "pic\Aspect.mrg"; those missing are loaded),
  // both frame counters 0, step 1, the frame time now. Run on entering map 6457.
  void LoadRacePictures();
  // The marker of the current track step and the computer runners; the own man's drawing runs them while
  // the race is shown.
  void DrawRaceMarker(int32_t cameraX, int32_t cameraY);
  void DrawRaceRunners(int32_t cameraX, int32_t cameraY);
  // The own man's race drawing in race mode: the marker and the runners while the race is shown.
  void DrawOwnRaceSteps(int32_t cameraX, int32_t cameraY);
  // The horse kind (0..5) of the racer entry of a man; false when he is none of the seven racers.
  bool RacerHorseKind(int32_t manId, int& horseKind) const;
  // A step of the track table (x, y in map pixels; picture 255: the track has no such step).
  struct TRaceStep {
    int32_t x = 0, y = 0;
    uint8_t picture = 255;
  };
  static TRaceStep RaceTrackStep(int track, int step);
  static std::pair<int32_t, int32_t> RaceStartPlace(int place);  // place 1..7

  // ---- the scene's work: the role's work byte (2 while resumed gathering or crafting runs; written by the
  //      work features, cleared when a scene change ends)
  uint8_t WorkByte = 0;

  // ---- the command bar's warning of sect members: the player-master id (a player's character id, 0 none;
  //      written by the master-and-apprentice messages, the master NPC is attribute66)
  int32_t playerMasterId = 0;

 private:
  // Fallback copies of the values kept in the own man's player record while that record is missing.
  uint16_t sectIdCopy_ = 0, orgIdCopy_ = 0, partyIdCopy_ = 0;
  void ReadStateBlock(const uint8_t* block, size_t length, int message);
  void PushToOwnMan(int message);
  void AppendListItems(const uint8_t* p, size_t n, int* count58137, int* count58119);
  void StoreAttribute(uint8_t code, int64_t value, bool local);
  void Notice(const std::string& text, int colour) const;
  bool InFight() const;
  int FightKind() const;
  bool MoveThrottled();
  void EmptyEntry(int listNo, int index);
  void ClearOwnLook(int slot);
  void SetOwnLook(int slot, uint16_t code, uint8_t durability, int16_t amount);
};

// The own character (absent outside the game).
extern Tqe_Role* qe_Role;
// Set while a crafting tool put to use from the shortcut bar waits for the server's word, and when the server
// reports that the tool could not be used; the crafting choosers are neither drawn nor clickable meanwhile.
extern uint8_t qe_ToolUseLocked;

// The kind-30 body (game time, item list, equipment, the own man's identity block, state block and tail):
// the identity block is cut out and the rest goes to Tqe_Role::ReadEnterState.
void ReadEnterWorldBody(const std::string& body);
// The 50-byte look block of kind 159 (the own man's identity record): the own man's name, second name and
// the look of map 3345; his place and walk stay.
void ApplyOwnLookBlock(const std::string& block);

// Connects the role and the player list to the lists and widgets below that read them (the ground items'
// bag and mount questions, the party list, the map events' role conditions, the own man's walk and race,
// the bag lists of the item grids, the waist pack's settings test); InstallGameHooks (app/qe_gamehooks.cpp)
// calls it when the game windows are made.
void InstallRoleHooks();

// The combat experience as a 64-bit value (0 without a role).
int64_t GetCombatExperience64();
