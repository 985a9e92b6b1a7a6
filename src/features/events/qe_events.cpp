#include "features/events/qe_events.h"

#include <algorithm>
#include <array>

#include "core/qe_dispatch.h"
#include "core/qe_eventshooks.h"
#include "features/events/qe_event_battle.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/events/qe_event_parts.h"
#include "foundation/qe_log.h"

namespace {

constexpr uint8_t kEventsKind = 169;
constexpr uint8_t kFirst = 3, kLast = 215;

std::array<TEventsHandler, 256>& Table() {
  static std::array<TEventsHandler, 256> table{};
  return table;
}

bool Listed(const std::vector<uint8_t>& list, uint8_t subCode) {
  return std::find(list.begin(), list.end(), subCode) != list.end();
}

}  // namespace

int32_t TEventsData::Id() {
  const int32_t id = I32();
  if (id < 0) throw TEventsShort("negative id");
  return id;
}

void BindEventsSubcode(uint8_t subCode, TEventsHandler handler) {
  if (subCode < kFirst || subCode > kLast) return;
  Table()[subCode] = handler;
}

const std::vector<uint8_t>& EventsNoOpSubcodes() {
  static const std::vector<uint8_t> list = [] {
    std::vector<uint8_t> v = {11, 50, 74, 95, 96, 139, 199};
    for (int s = 61; s <= 69; ++s) v.push_back(static_cast<uint8_t>(s));
    for (int s = 76; s <= 79; ++s) v.push_back(static_cast<uint8_t>(s));
    for (int s = 87; s <= 89; ++s) v.push_back(static_cast<uint8_t>(s));
    for (int s = 155; s <= 169; ++s) v.push_back(static_cast<uint8_t>(s));
    std::sort(v.begin(), v.end());
    return v;
  }();
  return list;
}

const std::vector<uint8_t>& EventsLinkSubcodes() {
  // The base NPC dialogue (46), the holy beasts (51, 53, 54), the card market (105), the guardian gods (186)
  // and the fight's peace state (189).
  static const std::vector<uint8_t> list = [] {
    std::vector<uint8_t> v = {46, 51, 53, 54, 105, 186, 189};
    // The champion contest's sign-up window and prize box (the contest windows' link).
    for (uint8_t s : {170, 171, 172, 175, 176}) v.push_back(s);
    // The contest windows: the tournament query replies and the prize choice (5..9, 14..20), the team's
    // hero picks and their selection window (21, 22).
    for (uint8_t s : {5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22}) v.push_back(s);
    std::sort(v.begin(), v.end());
    return v;
  }();
  return list;
}

TEventsBinding EventsBindingOf(uint8_t subCode) {
  if (subCode < kFirst || subCode > kLast) return TEventsBinding::Unbound;
  if (Listed(EventsNoOpSubcodes(), subCode)) return TEventsBinding::NoOp;
  if (Listed(EventsLinkSubcodes(), subCode)) return TEventsBinding::Link;
  return Table()[subCode] ? TEventsBinding::Handler : TEventsBinding::Unbound;
}

void HandleEvents(const std::string& body) {
  if (body.empty()) return WriteWarningLog("kind 169: empty body, message dropped");
  const uint8_t subCode = static_cast<uint8_t>(body[0]);
  TEventsData data(std::string_view(body).substr(1));
  try {
    if (subCode < kFirst || subCode > kLast) return;
    if (TEventsHandler h = Table()[subCode]) h(subCode, data);
  } catch (const TEventsShort& e) {
    WriteWarningLog("kind 169 sub-code " + std::to_string(subCode) + ": " + e.what() + ", rest of the message dropped");
  }
}

void RegisterEventsFeature() {
  Table() = {};
  RegisterEventDuels();
  RegisterEventRings();
  RegisterEventRace();
  RegisterEventMasters();
  RegisterEventItems();
  RegisterEventStorage();
  RegisterEventTown();
  RegisterEventValues();
  RegisterEventFightEvents();
  RegisterEventBeasts();
  RegisterEventFightPanel();
  RegisterEventBestOrg();
  RegisterEventCollection();
  RegisterEventTourney();
  RegisterEventBattle();
  RegisterBaseMessageHandler(kEventsKind, [](Tqe_Session&, uint8_t, const std::string& body) { HandleEvents(body); });
}

void FreeEventsWindows() {
  ForgetPendingRing();
  EventRaceValues() = {};
  EventMasterState() = {};
  EventStorageBox() = {};
  EventTownState() = {};
  EventFightState() = {};
  EventFigureValues() = {};
  ResetEventBattleState();
}

int32_t PendingPartnerId() { return EventMasterState().partnerId; }
int PlayerSectFeature(int k) { return k >= 0 && k < 10 ? EventMasterState().sectFeatures[static_cast<size_t>(k)] : 0; }

int OfficialRank() { return EventFigureValues().officialRank; }
int32_t KnowledgePoints() { return EventFigureValues().knowledgePoints; }

int EventTownStateFlag(int n) { return n >= 1 && n <= 22 ? EventTownState().progress[static_cast<size_t>(n - 1)] : 0; }

std::string PlayerMasterName() { return EventMasterState().masterName; }
std::string ApprenticeName(int i) {
  return i >= 0 && i < 100 ? EventMasterState().apprenticeNames[static_cast<size_t>(i)] : std::string();
}

std::string EventHeroName(int entry) {
  return entry >= 1 && entry <= 36 ? NpcRaceRoles()[static_cast<size_t>(entry - 1)].Name : std::string();
}
