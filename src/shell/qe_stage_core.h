// The core server messages the stage controller handles for the scene: chat lines, the server's verdicts,
// men walking, placed and changing maps, the own map change, emotes, nicknames and the lists of men,
// players, factions, organisations and parties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"

class Tqe_Player;

// What the handlers need of the player, faction, organisation and party lists (the player character's
// subsystem). Absent by default: players are then only added by id, and the other lists take nothing.
class TCoreListHooks {
 public:
  virtual ~TCoreListHooks() = default;
  // Takes one player record off the body for the player of the id (added when missing); false when the
  // record does not fit the rest of the body (the message ends there).
  virtual bool ReadPlayer(int32_t id, plat::ByteReader& body) { return false; }
  virtual void RemovePlayer(int32_t id) {}
  // The faction table's capacity in records and the reading of `count` 47-byte records.
  virtual int32_t FactionCapacity() { return 0; }
  virtual void ReadFactions(int32_t count, std::string_view records) {}
  // Takes one organisation record off the body for the organisation of the id; false when it does not fit.
  virtual bool ReadOrganization(uint16_t id, plat::ByteReader& body) { return false; }
  // The party index of the id (-1: no party) and its leader and name.
  virtual int32_t AddParty(uint16_t id) { return -1; }
  virtual void SetPartyLeaderAndName(int32_t index, Tqe_Player* leader, const std::string& name) {}
  virtual void RebuildGroups() {}
  virtual void RefreshOrgNames() {}
};
void SetCoreListHooks(TCoreListHooks* hooks);
TCoreListHooks& CoreListHooks();

// The two camp labels of the war maps' chat lines (camp 1, the other camp).
extern const char* const kCampLabels[2];

// Registers the handlers of kinds 2..8, 19, 21, 64, 67..69 and 113.
void RegisterSceneHandlers();
// Registers the handlers of kinds 30, 49, 51, 125, 127, 129, 161, 162, 177 and 209 (after the fight's).
void RegisterSceneMessageHandlers();
