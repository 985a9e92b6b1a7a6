// Walking groups (`Tqe_Group` under the one `Tqe_GroupManager`, global `qe_GroupManager`): a leader man and
// up to six member men of a party on the current map. When the own man leads, each of his steps gives his
// members formation places behind him, kept off blocked and occupied cells, and sends them to the server,
// which moves the members; his stops and scene changes send their places too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Tqe_Man;

// The member offsets from the leader's walk target by set (0 tile maps, 1 scene maps), member count T 1..6,
// leader direction 0..7 and member 0..T-1.
std::pair<int32_t, int32_t> GroupFormation(int set, int count, int direction, int member);
// The member places around a leader who stops or changes scene, members 0..5.
extern const std::array<std::pair<int32_t, int32_t>, 6> kGroupPlaceOffsets;

class Tqe_Group {
 public:
  static constexpr int32_t kMaxMembers = 6;

  // Stores the name and leader id; the leader's man is found or added to the man manager and leads.
  Tqe_Group(int32_t leaderId, std::string name);
  ~Tqe_Group();
  Tqe_Group(const Tqe_Group&) = delete;
  Tqe_Group& operator=(const Tqe_Group&) = delete;

  std::string Name;
  int32_t LeaderId = 0;
  Tqe_Man* Leader = nullptr;
  int32_t MemberCount = 0;
  std::array<Tqe_Man*, kMaxMembers> Members{};

  void AddMember(Tqe_Man* man);
  void RemoveMember(int32_t manId);
  bool HasMember(const Tqe_Man* man) const;
  // The own leader's step on tile and scene maps, and on the headquarters and home grids.
  void LeadWalk(int32_t tx, int32_t ty);
  void LeadWalkOnGrid(int32_t tx, int32_t ty);
  void SendStopPlaces(int32_t x, int32_t y, int32_t direction);
  void SendSdChangeScenePlaces(int32_t map, int32_t x, int32_t y, int32_t direction);
  void SendChangeScenePlaces(int32_t map, int32_t x, int32_t y, int32_t direction);
  // The slowest walking speed among the leader and the members.
  int32_t SlowestSpeed(int32_t speed) const;

  // Forgets a man that is being freed without touching him.
  void ForgetMan(const Tqe_Man* man);
};

class Tqe_GroupManager {
 public:
  static constexpr int32_t kMaxGroups = 2800;

  Tqe_GroupManager();
  ~Tqe_GroupManager();
  Tqe_GroupManager(const Tqe_GroupManager&) = delete;
  Tqe_GroupManager& operator=(const Tqe_GroupManager&) = delete;

  int32_t LiveCount = 0;
  int32_t UsedCount = 0;
  Tqe_Group* OwnGroup = nullptr;

  // The slot of the new group; -1 when all 2,800 slots hold groups.
  int32_t AddGroup(int32_t leaderId, const std::string& name);
  int32_t FreeSlot() const;
  void RemoveGroup(int32_t leaderId);
  Tqe_Group* FindGroup(int32_t leaderId) const;
  int32_t IndexOfLeader(int32_t leaderId) const;
  Tqe_Group* GetGroup(int32_t slot) const;
  int32_t AddMemberTo(int32_t leaderId, Tqe_Man* man);
  void RebuildFromParties();
  void Clear();
  // Older name of RebuildFromParties.
  void RebuildGroups() { RebuildFromParties(); }

  // The man manager frees a man: he leaves his group, and a freed leader removes it.
  void ManFreed(const Tqe_Man* man);

 private:
  std::array<std::unique_ptr<Tqe_Group>, kMaxGroups> slots_;
};

// The walking groups; created with the world, nullptr outside the game.
extern Tqe_GroupManager* qe_GroupManager;

// The own leader's scene change: his members' places go with it (sd: the Sd_ChangeScene form). Nothing
// unless the own man leads a group.
void OwnGroupSceneChange(bool sd, int32_t map, int32_t x, int32_t y, int32_t direction);
// The own leader is placed elsewhere on the same map.
void OwnGroupPlaced(int32_t x, int32_t y, int32_t direction);
