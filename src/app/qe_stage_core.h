// The core server messages the stage controller handles for the scene: chat lines, the server's verdicts,
// men walking, placed and changing maps, the own map change, emotes, nicknames and the lists of men,
// players, factions, organisations and parties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/qe_msgbody.h"


// What the handlers need of the player, faction, organisation and party lists (the player character's
// subsystem). Absent by default: players are then only added by id, and the other lists take nothing.
class TCoreListHooks {
 public:
  virtual ~TCoreListHooks() = default;
  // Takes one player record off the body for the player of the id (added when missing); false when the
  // record does not fit the rest of the body (the message ends there).
  virtual bool ReadPlayer(int32_t id, TMsgBody& body) { return false; }
  virtual void RemovePlayer(int32_t id) {}
  // The faction table's capacity in records and the reading of `count` 47-byte records.
  virtual int32_t FactionCapacity() { return 0; }
  virtual void ReadFactions(int32_t count, std::string_view records) {}
};
void SetCoreListHooks(TCoreListHooks* hooks);
TCoreListHooks& CoreListHooks();

// What the later features (advanced skills, horses, the war mode, boats and carts, the
// champion box, stalls and the furnace) do at the own map change, with the war maps' chat lines and when
// the own man leaves a vehicle. Absent by default: nothing happens and no line is taken.
class TMapFeatureHooks {
 public:
  virtual ~TMapFeatureHooks() = default;
  // Before the fight is left: the advanced-skill work's flag and value, the ride record kept across map
  // 8119, the shark arena's notice (old map 8208, new map 8206).
  virtual void BeforeOwnMapChange(int32_t oldMap, int32_t newMap) {}
  // The war maps: the war window created once and shown (with the war set-up on maps 17011..17090); on
  // every other map the war list cleared and the war window freed.
  virtual void ShowWarWindow(int32_t map) {}
  virtual void DropWarWindow() {}
  // The role's event flag (set by the war and event features), cleared on the war maps and map 17347.
  virtual void ClearRoleEventFlag() {}
  // After the map is shown: map 66's furnace and stall windows (the ship panel and boat manager, the kid
  // manager and the champion box take their own steps in the scene's map passes).
  virtual void AfterOwnMapChange(int32_t oldMap, int32_t newMap) {}
  // The war maps' chat lines: true when the war window's lists took the line.
  virtual bool WarChatLine(int32_t map, uint8_t channel, int32_t sender, const std::string& text) { return false; }
  // Leaving a vehicle: true when the cart manager was active (it ended the ride); the get-off button.
  virtual bool LeaveCart() { return false; }
  virtual void GetOffCart() {}
  // At a fight start: the war-mode HUD of fight kind 19 (created once, shown), the boat control's sail flag
  // cleared in fight kind 8, and the martial-art window closed (with the light-foot window refreshed in
  // scene kind 11) for fight kinds other than 9.
  virtual void ShowWarHud() {}
  virtual void EndSailing() {}
  virtual void CloseMartialArtWindow(int32_t sceneKind) {}
};
void SetMapFeatureHooks(TMapFeatureHooks* hooks);
TMapFeatureHooks& MapFeatureHooks();

// The vehicle buttons' press: 0 ("切换内外") leaves the vehicle, 1 ("下车") gets off the cart.
void VehicleButtonPressed(int id);

// The school-name table of the NPC and hunter school labels (32 entries): entry e names the school whose id
// is the label's school byte (e + 10 for entries 0..27, e + 24 for entries 28..30); empty for a school the
// school table does not know.
std::string SchoolTableName(int32_t index);

// The war maps of the team-war mode (the control window gives way to the war window there).
bool IsWarMap(int32_t map);

// The two camp labels of the war maps' chat lines (camp 1, the other camp).
extern const char* const kCampLabels[2];

// Registers the handlers of kinds 2..8, 19, 21, 64, 67..69 and 113.
void RegisterSceneHandlers();
// Kind 211: the springing items start (the manager is made on first use).
void HandleSpringingItems(const std::string& body);
// Registers the handlers of kinds 30, 49, 51, 125, 127, 129, 161, 162, 177, 209 (after the fight's) and 211.
void RegisterSceneMessageHandlers();
