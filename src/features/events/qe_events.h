// The events message (kind 169): one sub-code byte, then the sub-code's data. The base handler sits at the
// bottom of the kind's handler chain: the sub-codes other floors serve (their links in front of it) never
// reach it. It looks the sub-code up in one table of 3..215 whose every entry is a handler, a sub-code that
// does nothing, or a sub-code a link in front serves.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/qe_msgbody.h"
#include "net/qe_netcommon.h"

// The data of one sub-code, read from the front with the message body reader. A read past the end, a
// negative id or a value outside its table raises TEventsShort (the reader's range error): the rest of that
// message is dropped with a warning line, what was changed before stays.
using TEventsShort = TNetRangeError;

class TEventsData : public TMsgBody {
 public:
  explicit TEventsData(std::string_view data) : TMsgBody(data) {}
  // A 32-bit id, never negative.
  int32_t Id();
};

using TEventsHandler = void (*)(uint8_t subCode, TEventsData& data);

enum class TEventsBinding { Unbound, Handler, NoOp, Link };

// The table of sub-codes 3..215.
void BindEventsSubcode(uint8_t subCode, TEventsHandler handler);
TEventsBinding EventsBindingOf(uint8_t subCode);
// The sub-codes that do nothing, and those a link in front of the base handler serves.
const std::vector<uint8_t>& EventsNoOpSubcodes();
const std::vector<uint8_t>& EventsLinkSubcodes();

// The base handler: the whole body (sub-code first). Sub-codes 1 (the tournament registration window) and
// 2's refusal belong to the stage controller's own part of the kind; 2 is served by a link in front.
void HandleEvents(const std::string& body);
// The dispatcher's form of it (kept for the callers that name the kind's handler so).
inline void ReceiveEvents(const std::string& body) { HandleEvents(body); }

// Fills the table and puts the base handler under kind 169. Called from the app's registration list
// BEFORE any floor chains its sub-codes of kind 169 in front.
void RegisterEventsFeature();
// Drops the feature's windows and pending questions (the game is left).
void FreeEventsWindows();
// The answer to a sparring challenge (kind 169's and kind 93's): 1 yes or 2 no after the challenger id, sent
// with 21 for a single and 24 for a group sparring (the command bar's pending duel kind); refused on the
// maps that allow no sparring.
void AnswerDuelInvite(bool ok, int32_t challengerId);

// Each unit's share of the table.
void RegisterEventDuels();
void RegisterEventRings();
void RegisterEventRace();
void RegisterEventMasters();
void RegisterEventItems();
void RegisterEventStorage();
void RegisterEventTown();
void RegisterEventValues();
void RegisterEventFightEvents();
// The skill-cost switches, the special fights' panel values, the best-organisation contest and the
// collection state.
void RegisterEventBeasts();
void RegisterEventFightPanel();
void RegisterEventBestOrg();
void RegisterEventCollection();
// The fight screen's cell test of the special fights (the control panel's marked cells; false without one).
bool ControlPanelMarkedCell(int y, int x, uint8_t& style);
// The picture group's draw for a new memory turn (0..n - 1); absent: a random draw. Tests set it.
inline std::function<int(int n)> SpecialFightRandom;
// Days, hours, minutes and seconds ("天", "小时", "分", "秒"), each only when not 0, or "无".
std::string FormatSecondsText(uint32_t seconds);
// The player master's name and the name of apprentice entry i (0..99; empty when free).
std::string PlayerMasterName();
std::string ApprenticeName(int i);
// The pending partner of the master-and-apprentice messages and the master's sect feature k (0..9).
int32_t PendingPartnerId();
int PlayerSectFeature(int k);
// The character sheet's official rank (1..10, 0 none) and knowledge points of sub-code 150.
int OfficialRank();
int32_t KnowledgePoints();
// The staged event's progress flag n (1..22).
int EventTownStateFlag(int n);
