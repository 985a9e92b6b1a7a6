// The keyboard commands of the game window (Tqe_MenuRouter::KeyDown): pending map windows and the assist
// panel see a key first, then the client's fixed hot keys, then the modal window, the mini-game, the fight
// screen, the focused editor and the control panel's navigation keys. Also the game master's special
// functions (Alt+Z) and the account lists that gate the game master's keys, which are settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/qe_idlist.h"

namespace plat {
class IniFile;
}

// Which accounts may use the game master's keys. All empty by default (no account passes).
struct TGmAccountSettings {
  TIdList gmIds;            // Alt+Z, F9, F10, F11
  TIdList narrowIds;        // GM functions 12 and 13; the narrower debug drawing set of function 19
  TIdList wideDebugIds;     // the wider debug drawing set of function 19
  TIdList debugOverlayIds;  // F9 of other game masters flips the debug overlay
  TIdList hqMasterIds;      // End and Home
  TIdList spectatorIds;     // screenshots of fight kind 6 go to a folder of their own
  TIdList npcHideIds;       // may switch the hiding of the NPCs of codes 41000..41999
  // The command window's accounts: every command (no column test), the window's own columns (the full,
  // the rename and, for the other window ids, the limited column), the query-only accounts, the fight-slot
  // command, and the monitoring with the map's men list.
  TIdList everyCommandIds;
  TIdList gmWindowIds;
  TIdList fullColumnIds;
  TIdList renameColumnIds;
  TIdList queryOnlyIds;
  TIdList fightSlotIds;
  TIdList monitorIds;

  bool IsGm(int64_t id) const { return gmIds.Contains(id); }
  bool IsSpectator(int64_t id) const { return spectatorIds.Contains(id); }
  void Clear() { *this = TGmAccountSettings{}; }
};

extern TGmAccountSettings qe_GmAccounts;

// Reads the lists from the section "GmAccounts" of an ini file (keys GmIds, NarrowIds, WideDebugIds,
// DebugOverlayIds, HqMasterIds, SpectatorIds, NpcHideIds, EveryCommandIds, GmWindowIds, FullColumnIds,
// RenameColumnIds, QueryOnlyIds, FightSlotIds, MonitorIds, and PrisonLogIds: the accounts whose jail commands
// the sender writes to the prison log); missing keys leave their list empty, except PrisonLogIds, which then
// keeps its built-in accounts.
void LoadGmAccountSettings(const plat::IniFile& ini);

// The names of the GM special functions 1..21 shown in the notice (empty for unknown numbers).
std::string GmFunctionName(int function);
// The message of GM special function F as it is queued (kind 0x73); empty when the function sends none.
std::string BuildGmFunctionMessage(int function, int32_t target, int32_t value, uint8_t byteValue,
                                   const std::string& text, bool narrow);
// Alt+Z: runs the function chosen in the game-master window.
void RunGmSpecialFunction();
