// Organisations and sects: the server messages of membership, ranks, diplomacy and news (kinds 78-92, 173),
// of leaving a sect (124) and of the sect family (191 sub-codes 1-51), the organisation windows (invitation,
// online members, rank view, rule book, expulsion) and the sect window, registered from one function.
#pragma once

#include <cstdint>
#include <string>

// What the organisation and sect messages keep between messages.
struct TOrgFeatureState {
  // ---- the sect standing of the own character (191/10, 35, 36, 51 and kind 124)
  uint8_t IsApprentice = 0;
  uint8_t HasFounded = 0;
  uint8_t SectFlag3 = 0;
  uint8_t DiscipleSupport = 0;
  // ---- the expulsion window's member-list request waits for 173/16
  bool ExpelListPending = false;
  // ---- the sect window: the tab last shown (1..3) and the name prompt that follows 191/48
  int SectTab = 1;
  int PendingSectAction = 0;
  // ---- the sect window's merger flag (command 113) read by the status message 191/7
  bool SectMergeMode = false;
  // ---- the sect's merger state as the last status block told it (0 none pending)
  uint16_t SectMergerState = 0;
  // ---- the organisation's holy beast as the rank view reads it: the feeding money per unit (no message
  //      known to the client sets it). The beast's value is the sea headquarters' (HolyBeastValue).
  uint32_t HolyBeastFeedPerUnit = 0;
};
TOrgFeatureState& OrgState();
void ResetOrgState();

// Registers the handlers and windows; called once from the app's handler list.
void RegisterOrgFeature();
// The rank editor of the command bar's rank and title commands (installed by the app's wiring).
void InstallOrgHooks(bool on);
// Drops every organisation and sect window (the game is left).
void FreeOrgWindows();

// ---- the message handlers (one per kind; body = the bytes after the kind). Malformed bodies are dropped
//      with a warning line.
void HandleOrgMessage(uint8_t kind, const std::string& body);  // kinds 78-89, 91, 92
bool HandleOrgRecallNotice(const std::string& body);            // kind 90 sub-codes 1, 2
void HandleOrgRelations(const std::string& body);               // kind 173
void HandleSectLeft(const std::string& body);                   // kind 124
bool HandleSectFamily(const std::string& body);                 // kind 191 sub-codes 1..51

// The merge request typed into the name input (mode 2): the own name refused, else 4F 04 + name.
void OnMergeNameEntered(bool ok, const std::string& name);
// The sect-name rules of founding (191/39's question): empty, a built-in sect's name or a refused name.
// Returns the refusal notice or "" when the (cut) name may be sent.
std::string CheckSectName(const std::string& typed, std::string& cut);
// The founding checks of the sect window's command 101; "" when all pass.
std::string FoundingRefusal();
// The game time of the news window: month "月" day "日" hour name "时" quarter "刻"; "" for 0.
std::string FormatGameTime(uint32_t t);
