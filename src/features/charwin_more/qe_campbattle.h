// The camp battles of the troop NPCs: a click on a troop NPC of the own side starts the battle of its row.
//
// The fight request (kind '0') is laid out as: target = the battle id; set-up bytes {3 (camp fight mode),
// NPC code high byte, NPC code low byte, 0, 0, the caller's kind byte (0, or 5 during the town event's
// battle)}; value A = the caller's first value (the NPC's home x), value B = a random number 0..99998;
// word A = 0 (a non-zero word A would send target 0); word B = the caller's second value (home y).
#pragma once

#include <cstdint>

// The battle id of a troop NPC for a side (1 or 2), 0 when the code has no row on that side; `pick` (0 or
// 1) chooses between the two ids of the rows that have two.
int32_t CampBattleId(int side, int32_t npcCode, int pick);
// Queues the fight request of the troop NPC when the side byte matches its row; nothing otherwise.
void StartCampBattle(int side, int32_t npcCode, int32_t value1, int32_t value2, int32_t kind);
// The random source (a number 0..bound - 1); replaced by tests.
extern uint32_t (*CampBattleRandom)(uint32_t bound);
