// The program's own constants of the wire protocol, shared by the client and the test tools: the kind
// substitution table, the two header tables, the scramble masks and variants, the hello kind range, the
// selector start value and the message-check routine (seed -> header position, scramble mode, selectors,
// check value; request check bytes; the fight check-byte derivations; the client check message).
//
// All of this is obfuscation of the traffic, not security: anyone holding this file can read and forge the
// stream. Nothing here protects a secret.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// ---- fixed values ----
inline constexpr uint8_t kSelectorStartValue = 0x5A;
// The range R of the hello's seeded kind draw.
inline constexpr uint32_t kHelloKindRange = 256;
inline constexpr uint8_t kScrambleMask1 = 0xA7;
inline constexpr uint8_t kScrambleMask2 = 0x3C;
inline constexpr uint8_t kScrambleMask3 = 0x51;
inline constexpr int kScrambleModes = 7;
inline constexpr int kHeaderRows = 10;
inline constexpr int kHeaderColumns = 110;
// The sea requests: the check value c of an impact report (added to x and y and sent after them), and the
// 32-bit value of the answer to the sea message's sub-code 108.
inline constexpr uint8_t kSeaImpactCheck = 0x3B;
inline constexpr uint32_t kSeaProbeAnswer = 0x0186006C;
// The activity message's fixed answers: the team name after kind 38 (sub-code 28, eight characters) and the
// 32-bit value after kind 31 (sub-code 82 with 2).
inline constexpr const char* kContestTeamName = "QETEAM01";
inline constexpr uint32_t kTimedItemAnswer = 0x00C0FFEE;
// The default of the restart-login password setting.
inline constexpr const char* kDefaultRestartPassword = "qe_relogin";

// ---- kind substitution ----
// Indexed by kind 1..255 (entry 0 is 0); the low byte is the kind put on the wire. The low bytes form a
// permutation of 1..255, so the receiving end can undo it.
extern const std::array<uint32_t, 256> KindSubstitutionTable;
uint8_t SubstituteKind(uint8_t kind);
uint8_t RestoreKind(uint8_t wireKind);

// ---- header tables ----
// HeaderTable1 (one-byte length) and HeaderTable2 (two-byte length): 10 rows by 110 columns of 2..6-byte
// strings; entries at the same place have the same length and differ in their first byte.
std::string_view HeaderTable1(int row, int column);
std::string_view HeaderTable2(int row, int column);

// ---- the hello's seeded kind ----
// state := seed; state := state * 134775813 + 1 (mod 2^32); value := (state * R) >> 32; the low byte.
uint8_t HelloKindFromSeed(uint16_t seed);

// ---- the message-check routine ----
struct TProtocolKeys {
  uint8_t headerRow = 0;     // 0..9
  uint8_t headerColumn = 0;  // 0..109
  uint8_t scrambleMode = 0;  // 0..6
  uint32_t checkValue = 0;   // the connection's check value of the request check bytes
};
// The 4-byte seed as the value the routine works on (low byte first; a short seed is zero-padded).
uint32_t SeedValue(std::string_view seed);
// Header position, scramble mode and check value from a seed.
TProtocolKeys DeriveProtocolKeys(uint32_t seed);
// The selector value that a seed gives (both selectors at the hello, the second one at a re-seed).
uint8_t SelectorFromSeed(uint32_t seed);
// The first selector's new value after the request 7F FF was sent.
uint8_t RekeySelector(uint8_t selector1, uint32_t checkValue);
// The number of fight check-byte derivations in force for a seed (7..12).
int32_t CheckDerivationCountFromSeed(uint32_t seed);
// The check byte of a request over the message built so far (kind, sub-code, fields, stamp).
uint8_t ComputeMessageCheckByte(std::string_view messageSoFar, uint32_t checkValue);
// The fight derivations: selector 1..12; 0 or above 12 gives 0.
uint8_t ComputeFightCheckByte(int selector, uint32_t checkValue, uint8_t selector1, uint8_t selector2);
// The client check message (kind 24, then a u32 proof of the check value, then its check byte).
std::string ComputeClientCheck(uint32_t checkValue);

// ---- fight message masks, check addends and roster markers ----
// Our values for what the fight messages leave to the two ends: the fixed addend of each kind's check sum,
// the masks of the masked fields (from the own man id and the fight's random cursor) and the markers of the
// NPC roster. Obfuscation shared with the test server, never logged; the server decides every fight.
uint32_t FightCheckAddend(uint8_t kind);
uint32_t FightIdMask(int32_t ownManId, int32_t randomCursor);
uint8_t FightCountMask(int32_t ownManId, int32_t randomCursor);
uint8_t FightResultMask(int32_t ownManId, int32_t randomCursor);
uint8_t FightTargetMaskY(int32_t ownManId, int32_t randomCursor);
uint8_t FightTargetMaskX(int32_t ownManId, int32_t randomCursor);
// The mask of an NPC's kept cell copy (y, or x with `second`), per NPC slot.
uint8_t FightNpcCellMask(int32_t ownManId, int32_t randomCursor, int slot, bool second);
// The roster marker of kind 218 from the character's 32-bit value and the fight's random cursor.
uint32_t FightRosterMarker(int32_t characterValue, int32_t randomCursor);
