// The fight messages of both directions: the field encodings and their readers and writers, the status-bit
// table, and HandleFightMessage, the one entry of the server's fight events (kinds 198, 210..251 and 253),
// with the combatant list (220), the joiners and updates (221..225, 231) and the operations they share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TRV_Fight;

// ---- field functions
std::string BoolToText(bool flag);
bool TextIsTrue(std::string_view text);
std::string WordToText(uint16_t value);
std::string LongToText(int32_t value);
std::string EncodeLong(int32_t value);
bool HasStatusBit(int status, uint32_t word);
// The check byte of selector 1..12 from the connection; 0 for any other selector.
uint8_t FightDeriveCheckByte(int selector);
// The selector of a check sum: (sum mod CheckDerivationCount) + 1; 0 when no derivation is in force.
int FightCheckSelector(uint32_t sum);

// ---- incoming
void HandleFightMessage(uint8_t kind, const std::string& payload);

// Shared operations of the fight events.
void CopyManStatuses(TRV_Fight& fight, int player);
void FaceEntryTarget(TRV_Fight& fight, int table, uint8_t status, int index, const std::string& payload);
void ApplyCaptureStatus(TRV_Fight& fight, uint8_t status, int npc);
void SaveControlCaption(TRV_Fight& fight);
struct Human;
// Name, looks and man slot of a player from the man on the map (false: no such man; empty name, looks 0).
bool FillFromMan(Human& h, int32_t id);
// The maximum life of the man in a map slot (slot 0 the own man).
int32_t ManMaxLife(int32_t slot);


// Registers the fight's server-message handlers (the fight events and, until the scene takes it, the fight
// start of kind 209) and installs the fight's answers to the lower layers' hooks.
void RegisterFightHandlers();
// The move-range byte of hero 1..23 of fight kind 13's hero table.
int Kind13HeroMoveRange(int hero);
