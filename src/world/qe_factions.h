// The lists of sects (Tqe_FactionManager, 42 built in, ids above 100 founded by players) with their post
// holders and listed-sect switches, and of parties (Tqe_PartyManager). Both keep a fixed array of records
// with top (slots in use from slot 0, holes included) and count; look-ups give the lowest matching slot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class Tqe_Player;

class Tqe_Faction {
 public:
  int16_t id = 0;
  std::string name;  // at most 20 bytes
  int32_t leader = 0;
  std::array<int32_t, 8> posts{};  // posts 1,2 rank 1; 3,4 rank 2; 5,6 rank 3; 7,8 rank 4
  std::array<std::pair<int32_t, int32_t>, 5> memberRanks{};
  int32_t GetMemberRank(int32_t characterId) const;
};

class Tqe_FactionManager {
 public:
  static constexpr int32_t kSlots = 700;
  static constexpr int kRows = 17;
  static constexpr size_t kSectRecordBytes = 47;
  // The sect of each post-holder row 1..17 (the school id table).
  static constexpr std::array<uint8_t, kRows> kSchoolIds{25, 36, 32, 26, 33, 21, 22, 10, 11, 12, 15, 19, 23, 27, 14, 13, 101};

  Tqe_FactionManager();
  ~Tqe_FactionManager();
  Tqe_FactionManager(const Tqe_FactionManager&) = delete;
  Tqe_FactionManager& operator=(const Tqe_FactionManager&) = delete;

  int32_t top = 0;
  int32_t count = 0;
  std::array<std::array<int32_t, 7>, kRows> postHolders{};
  // The listed sects' switches: the overall flag, then (sect id, switch) for 10, 11, 12, 15, 19, 23, 25,
  // 26, 32, 33, 36 and 101.
  uint8_t listedFlag = 0;
  std::array<std::pair<uint16_t, uint8_t>, 12> listedSects{};

  int32_t IndexOfId(int16_t sectId) const;
  Tqe_Faction* Get(int32_t index) const;
  std::string NameOf(int16_t sectId) const;
  // The name of every listed id as NameOf gives it (the lowest slot's), for naming many records at once.
  std::unordered_map<int16_t, std::string> NamesById() const;
  int32_t AddSectRecord(int16_t sectId);
  void AddSect(int32_t leaderId, int16_t sectId, std::string_view name);
  void RemoveSect(int16_t sectId);
  int32_t GetLeader(int16_t sectId) const;
  bool HasLeader(int16_t sectId, int32_t characterId) const;
  void ClearLeader(int16_t sectId);
  bool IsOfficer(int16_t sectId, int32_t characterId, int rank) const;
  // The post of the sect of the character's player record.
  void SetOfficer(int post, int32_t characterId);
  // Records of 47 bytes; the count is clamped by the bytes there are, and a sect already listed is
  // updated in place. Returns the number read.
  int ReadSectList(int count, std::string_view body);
  void ReadPostHolders(std::string_view body);
  bool IsSectHead(int16_t sectId, int32_t characterId) const;
  std::string GetPostTitle(int32_t characterId, uint8_t lookByte) const;
  // Message kind 47 sub-codes 6 (overall, 1 on 2 off) and 7 (one listed sect); other values change nothing.
  void SetListedFlag(uint8_t value) {
    if (value == 1 || value == 2) listedFlag = value;
  }
  void SetListedSwitch(uint16_t sectId, uint8_t value);
  // The sect values, seven per sect row of kSchoolIds (row 16, the self-founded sects, stays empty).
  std::array<std::array<int32_t, 7>, kRows> sectValues{};
  // Reads a count byte and that many entries [sect code, value count n, n int32 values] into the rows of
  // sectValues (values past the seventh skipped). An entry with a code above 100 carries one int32, the
  // holder of the first self-created art, given back in selfCreatedFirst, and ends the reading; an unlisted
  // code or a cut entry ends it too. Returns false when the body ended inside an entry.
  bool ReadSectValues(std::string_view body, int32_t& selfCreatedFirst);
  // Entry 1..12 of the listed sects: its sect id and whether its switch is on.
  bool ListedEntry(int entry, uint16_t& sectId) const;

 private:
  std::array<std::unique_ptr<Tqe_Faction>, kSlots> items_{};
};

class Tqe_Party {
 public:
  int16_t id = 0;
  std::string name;  // at most 20 bytes
  Tqe_Player* leader = nullptr;
  std::array<Tqe_Player*, 6> members{};
  uint8_t memberCount = 0;

  void SetLeader(Tqe_Player* player, std::string_view text);
  void AddMember(Tqe_Player* player);
  void RemoveMember(int32_t characterId);
};

class Tqe_PartyManager {
 public:
  static constexpr int32_t kSlots = 2000;
  Tqe_PartyManager() = default;
  ~Tqe_PartyManager();
  Tqe_PartyManager(const Tqe_PartyManager&) = delete;
  Tqe_PartyManager& operator=(const Tqe_PartyManager&) = delete;

  int32_t top = 0;
  int32_t count = 0;
  int32_t IndexOfId(int16_t partyId) const;
  Tqe_Party* Get(int32_t index) const;
  // Replaces a party of the same id; -1 when every slot is in use.
  int32_t AddParty(int16_t partyId);
  void RemoveParty(int16_t partyId);
  // A player record leaving the player list: no party keeps pointing at it (as leader or member).
  void ForgetPlayer(const Tqe_Player* player);

 private:
  std::array<std::unique_ptr<Tqe_Party>, kSlots> items_{};
};

extern Tqe_FactionManager* qe_FactionManager;
extern Tqe_PartyManager* qe_PartyManager;
