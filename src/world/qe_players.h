// The list of known players: one record for every player character the server told the client about (not
// only those on the map), in a fixed array of 2800 slots with two counters, top (slots in use from slot 0,
// holes included) and count. Lookups are plain scans over slots 0..top-1 that skip holes. The men of the
// world model hold the record of their id (Ensure); a man still on the map takes over a record the list drops.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tqe_Man;

// One of the own character's mercenary slots; a player record carries the one his figure shows.
struct Tqe_MercenarySlot {
  std::string name;  // at most 10 bytes
  int32_t code = 0;
  int32_t spare1 = 0;
  uint16_t spare2 = 0;
  uint16_t level = 0;
  uint16_t spare3 = 0;
  int32_t experience = 0;
  int32_t qi = 0;
  int32_t qiMax = 0;
  uint8_t mode = 0;
  uint8_t inUse = 0;
};

// The text cut to at most n bytes without splitting a double-byte character.
std::string CutGbkText(std::string_view text, size_t n);

class Tqe_Player {
 public:
  Tqe_Player() = default;
  explicit Tqe_Player(int32_t characterId) : id(characterId) {}

  int32_t id = 0;
  std::string name;        // at most 16 bytes
  std::string secondName;  // at most 16 bytes
  uint16_t sectId = 0;
  std::string sectName;    // at most 8 bytes
  std::string sectTitle;   // at most 8 bytes
  uint16_t orgId = 0;
  std::string orgName;     // at most 20 bytes
  uint16_t partyId = 0;
  uint8_t headLook = 0;
  uint8_t bodyLook = 0;
  uint8_t rankByte = 0;  // 1..10; 4..10 draw a rank aura (no message read here carries it)
  int32_t statusValue = 100;
  uint8_t marked = 0;
  uint8_t mark1 = 0, mark2 = 0;  // the two player marks of the home message
  uint8_t hasChild = 0;
  uint8_t activityByte = 0;
  uint8_t OverheadMark = 0;  // the kind of mark over the player (4..7 draw one), set by the activity message
  std::string eventTitle;
  Tqe_MercenarySlot mercenary;
  std::array<uint8_t, 2> listFlags{};

  // ---- what the role writes into the own man's record
  int16_t displayValue16 = 0;
  int32_t displayValue32 = 0;
  int32_t qiValue = 0;
  uint8_t tokenMark = 0;
  uint8_t lifeSkillTitle = 0;
  uint8_t lookA = 0;
  uint8_t lookB = 0;
  std::array<uint8_t, 28> statusDisplay{};  // the display byte of status words 15, 19 and 21..27
  int32_t carriedItemIndex = 0;
  // ---- what the world's men read of their record
  uint8_t combatByte = 0;

  const std::string& GetName() const { return name; }
  void SetName(std::string_view text) { name = CutGbkText(text, 16); }
  void SetSecondName(std::string_view text) { secondName = CutGbkText(text, 16); }
  const std::string& GetSectName() const { return sectName; }
  void SetSectName(std::string_view text) { sectName = CutGbkText(text, 8); }
  const std::string& GetSectTitle() const { return sectTitle; }
  void SetSectTitle(std::string_view text) { sectTitle = CutGbkText(text, 8); }
  void SetOrgName(std::string_view text) { orgName = CutGbkText(text, 20); }
  // The name with every double-byte pair 0xA1 0x40 written as 0xA1 0xB7.
  std::string GetDisplayName() const;
};

class Tqe_PlayerManager {
 public:
  static constexpr int32_t kSlots = 2800;

  Tqe_PlayerManager();
  ~Tqe_PlayerManager();
  Tqe_PlayerManager(const Tqe_PlayerManager&) = delete;
  Tqe_PlayerManager& operator=(const Tqe_PlayerManager&) = delete;

  int32_t count = 0;
  int32_t top = 0;
  // Values other features keep in the manager (the sect value reader sets one).
  int32_t sectValue = 0;
  // The three holders of the world titles (0 when not held), read by the men's title marks.
  std::array<int32_t, 3> TitleHolderIds{};
  // The world-wide lists the server keeps current (message family 47), read by the men's drawing: the
  // three ranked players, the four companion-form holders, the second-light list, the holder of the first
  // self-created art, the special figure (its man and the body look saved for it, 0 when none) and the
  // top organisation (shown as the first organisation under the name).
  std::array<int32_t, 3> RankedPlayerIds{};
  std::array<int32_t, 4> CompanionFormIds{};
  std::vector<int32_t> SecondLightIds;
  // The further ids of sub-code 12: with the second-light list they make the fourth marked list; nothing is
  // drawn for them.
  std::vector<int32_t> FurtherMarkedIds;
  int32_t SelfCreatedFirstId = 0;
  int32_t SpecialFigureId = 0;
  uint8_t SpecialFigureSavedLook = 0;
  uint16_t TopOrgId = 0;

  int32_t IndexOfId(int32_t characterId) const;
  int32_t IndexOfName(std::string_view name) const;
  Tqe_Player* GetPlayer(int32_t index) const;
  // A new record with the id: the first hole below top, else slot top. -1 when all 2800 slots hold a
  // record (the readers then skip the entry).
  int32_t AddPlayer(int32_t characterId);
  // The record of the id, added when missing; nullptr when the list is full.
  Tqe_Player* Ensure(int32_t characterId);
  // Fills the record of the slot from the player record at the start of body and takes those bytes off;
  // an empty slot leaves body untouched. A body shorter than its record is taken off whole and the record
  // keeps what could be read. False when the slot was empty.
  bool ReadPlayer(int32_t index, std::string& body);
  void RemovePlayer(int32_t characterId);
  void ClearOrganisation(int32_t orgId);
  void ReplaceOrganisation(int32_t orgId, uint16_t newId);
  void ClearSect(int32_t characterId, int16_t sectId);
  void ReadSectTitles(std::string_view body);
  // The marked byte of the players (the marker over their figures is the world's, through the hooks).
  void SetMarked(const std::vector<int32_t>& ids);
  void ClearMarked(const std::vector<int32_t>& ids);
  void ShowMarkerIfMarked(int32_t characterId);
  // The player list messages (kinds 64 and 96): int32 id + player record, repeated. With online set every
  // player is also announced to the friend notice. An id already held has its record read over.
  void ReadPlayerList(const std::string& body, bool online);

  // ---- the NPC placement tables the NPC show rules read (written by the feature message handlers; empty
  //      until then): 19 places of NPC codes 59000..59004 and 59011..59024, the two roaming NPCs 60234 and
  //      60235, and the six shown flags of NPC codes 59005..59010
  struct TNpcPlace {
    int16_t Code = 0;
    int32_t Map = 0, X = 0, Y = 0;
  };
  std::array<TNpcPlace, 19> NpcPlaces{};
  std::array<TNpcPlace, 2> RoamingNpcPlaces{};
  std::array<uint8_t, 6> NpcPlaceFlags{};

 private:
  std::array<std::unique_ptr<Tqe_Player>, kSlots> items_{};
};

extern Tqe_PlayerManager* qe_PlayerManager;

// The name of a player the player list knows; false when it knows none of that id.
bool KnownPlayerName(int32_t id, std::string& name);
// The party id of a man's player record (0 none).
uint16_t PartyIdOf(const Tqe_Man& man);

// The organisation names the list caches come from the organisation list, which the role keeps; the app
// installs the lookup (absent: empty names).
struct Tqe_PlayerListHooks {
  std::function<std::string(uint16_t orgId)> orgName;
};
Tqe_PlayerListHooks& PlayerListHooks();
