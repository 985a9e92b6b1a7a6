// The war battle's battlefield: NPCs that join (with the contested structures among them), the structures'
// alert and their table, the lasting ground effects, the items lying on cells, and the players' markers of the
// HUD's mini-map.
#pragma once

#include <cstdint>

class TMsgBody;
class TRV_Fight;

void WarNpcJoins(TRV_Fight& fight, TMsgBody& body);          // one entry
void WarStructureLifeChanged(int npcSlot, int32_t code, int32_t oldLife, int32_t newLife);
void WarStructureLeft(int npcSlot, int32_t code);
void WarNpcLives(TRV_Fight& fight, TMsgBody& body);          // list of 24-byte entries
void WarGroundEffect(TMsgBody& body, bool clear);             // one entry
void WarGroundEffectsRefreshed(TMsgBody& body);               // list of 7-byte entries
void WarGroundItems(TRV_Fight& fight, TMsgBody& body);       // list of 7-byte entries
void WarGroundItemPicked(TRV_Fight& fight, TMsgBody& body);  // one entry
void WarMarkers(TMsgBody& body);                              // list of 9-byte entries
// A player's marker on the mini-map moves to a cell of a map (a new player takes the first free marker).
void WarMarkerMoved(int32_t id, int x, int y, int32_t map);
void WarMarkerCleared(int32_t id);
// The scene effect of a player's skill action: weather with its sound, the screen's animations, or (for the
// own hero) the cancel click that ends the armed command.
void WarSkillSceneEffect(int32_t code, bool own);
// Per client start: the governor's alert may sound at once.
void ResetWarField();
