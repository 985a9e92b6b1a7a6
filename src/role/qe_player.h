// The player list: a record per known player (also the player record of every man on the map), found by
// character id or name. The men of the world model take their record through Tqe_PlayerManager::Ensure.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tqe_Player {
 public:
  explicit Tqe_Player(int32_t id = 0) : Id(id) {}

  int32_t Id = 0;
  std::string Name;      // at most 16 bytes
  std::string NickName;  // second name, at most 16 bytes
  uint16_t SectId = 0;
  std::string SectName;  // cached, at most 8 bytes
  std::string SectTitle;
  uint16_t OrgId = 0;
  std::string OrgName;  // at most 20 bytes
  uint16_t PartyId = 0;
  uint8_t HeadKind = 0;
  uint8_t BodyKind = 0;  // bit 7: female figure
  uint8_t Rank = 0;
  uint8_t CombatByte = 0;
  uint8_t Marked = 0;
  uint8_t HasChild = 0;
  int32_t Counter = 100;

  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name.substr(0, 16); }
  void SetSectName(const std::string& name) { SectName = name.substr(0, 8); }
};

class Tqe_PlayerManager {
 public:
  // Index of the player with the id, -1 when unknown.
  int32_t IndexOfId(int32_t id) const;
  int32_t IndexOfName(const std::string& name) const;
  // The record at an index; nullptr outside the list.
  Tqe_Player* GetPlayer(int32_t index);
  // Index of a new record for the id.
  int32_t AddPlayer(int32_t id);
  // The record of the id, added when missing.
  Tqe_Player* Ensure(int32_t id);
  int32_t Count() const { return static_cast<int32_t>(players_.size()); }

  // The three holders of the world titles (0 when not held).
  std::array<int32_t, 3> TitleHolderIds{};

 private:
  std::vector<std::unique_ptr<Tqe_Player>> players_;
};

// The player list; created with the world, nullptr outside the game.
extern Tqe_PlayerManager* qe_PlayerManager;
