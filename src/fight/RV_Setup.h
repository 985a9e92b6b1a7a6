// Setting a fight up once both halves of its start have arrived, and the table operations on the combatant
// records that the set-up, the frame step and the messages share (counting, footprints, the merged list).
#pragma once

#include <cstdint>

class TRV_Fight;
struct Human;
struct NpcRecord;

void SetUpFightFromData(TRV_Fight& fight);
// Fight kind 3: copies the start-NPC list (up to its first code 0) into the cells of rows and columns below
// 151 (StartNpcCode, StartNpcSide).
void CopyStartNpcPlacements(TRV_Fight& fight);
void SetUpOwnCombatant(TRV_Fight& fight);
void SetUpPresetNpcs(TRV_Fight& fight);
void SetNpcFootprint(TRV_Fight& fight, int npc);
void CountCombatants(TRV_Fight& fight);
void CountCombatantsBySide(TRV_Fight& fight);
void LayOutCellPixels(TRV_Fight& fight);
void PlaceOnStartZones(TRV_Fight& fight);
void PlaceOwnAtFixedStart(TRV_Fight& fight, int x1, int y1, int x2, int y2);
// The own life by hero figure in fight kind 11 (false: keep the values).
bool HeroRoleLife(int heroRole, int32_t& life);
// The highest grid index for a battle map height: height div 16, at most 250.
uint8_t FightGridSize(int32_t mapHeight);
// The NPC table record index of an NPC code (0 when the code has none).
int32_t NpcRecordIndexOfCode(int32_t code);
// The NPC table's record at an index (record 0 outside the table).
const NpcRecord& NpcRecordAt(int32_t index);
// An NPC's id, its code (the id's last five digits) and record index, and the looks its record gives; its record.
const NpcRecord& TakeNpcIdentity(Human& h, int32_t id);
// An NPC's size code from its record, with the size in cells and the footprint shape it holds.
void SetNpcSize(Human& h, const NpcRecord& rec);
// An arriving combatant in use on its side (the fight notes its highest side), at its cell with its facing.
void SeatArrivingCombatant(TRV_Fight& fight, Human& h, uint8_t side, uint8_t cellY, uint8_t cellX, uint8_t facing);

// ---- combatant tables
void BuildMergedCombatantList(TRV_Fight& fight);
int FindCombatantByCode(const TRV_Fight& fight, int32_t code);
int FindMergedCombatant(const TRV_Fight& fight, int32_t id);
int FindPlayerById(const TRV_Fight& fight, int32_t id);
bool IsEntryRevealed(const TRV_Fight& fight, int mergedIndex);
bool IsOwnGaugeFull(const TRV_Fight& fight);
// The drawing offsets of a record standing on its cell.
void PlaceFigureOnCell(TRV_Fight& fight, Human& h);
