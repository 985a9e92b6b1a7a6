// The game master's and the chat rights' server messages: kind 140 (mute, unmute, the combat-count
// summary), kind 141 (a player's address), kind 154 sub-code 4 (the locked accounts with their reasons) and
// kind 172 sub-code 1 (one player's whole record, shown in the attribute view and, while the monitor runs,
// appended to the monitor log). Only a game master's client shows the game-master answers.
#pragma once

#include <cstdint>
#include <string>

struct Tqe_Session;

void HandleGmQueryResult(Tqe_Session& session, const std::string& body);
void HandleIpInfo(const std::string& body);
// Sub-code 4 of kind 154; false for the other sub-codes (they go on to the board games).
bool HandleGameOrLockList(const std::string& body);
// Sub-code 1 of kind 172; false for the other sub-codes.
bool HandlePlayerInfoOrHorses(const std::string& body);

// One advanced-skill record (8 bytes: class, life skill, u16 level, i32 experience) as a line; "" for none.
std::string FormatAdvancedSkill(const uint8_t* record);

// The monitor log's size bound in bytes: a block that would pass it is not written (a warning says so).
inline constexpr uint64_t kMonitorLogLimit = 4u << 20;
// The monitor log's name under the log folder.
inline constexpr const char* kMonitorLogName = "log\\SOV_GM_monitor.txt";

void RegisterGmMessages();
