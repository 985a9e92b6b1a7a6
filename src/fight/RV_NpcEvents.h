// The server's NPC arrival and update events: kinds 233 (an NPC joins), 234 (a player-owned NPC joins), 247
// (behaviour mode) and 248 (level and behaviour of owned NPCs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TRV_Fight;

void HandleNpcJoin(TRV_Fight& fight, const std::string& payload);        // 233
void HandleOwnedNpcJoin(TRV_Fight& fight, const std::string& payload);   // 234
void HandleNpcBehaviour(TRV_Fight& fight, const std::string& payload);   // 247
void HandleOwnedNpcLevels(TRV_Fight& fight, const std::string& payload); // 248

// The game-master man ids whose client writes the kind-233 trace line (a setting; empty by default).
extern std::vector<int32_t> qe_NpcTraceGmIds;
// Reads them from section [FightTest] of "setting\Setting.ini" in the program folder: TraceGmIds (man ids
// separated by commas); a missing file or key leaves the list empty.
void LoadNpcTraceSettings(const std::string& programFolder);
