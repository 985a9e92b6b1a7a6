// A click on an NPC: the throttle, the event NPCs' requests, the code rules, then by the cursor kind the
// NPC's map event, the attack or the crafting chooser.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "world/qe_eventrequests.h"
#include "world/qe_manmanager.h"
#include "world/qe_npc.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"

namespace {

bool NpcSelectIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool NpcSelectOneOf(int32_t v, std::initializer_list<int32_t> list) {
  for (int32_t x : list)
    if (v == x) return true;
  return false;
}

std::string Word(int32_t v) {
  const auto u = static_cast<uint16_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

void Queue(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}
void SceneRequest(int group, int value) {
  Queue(std::string{static_cast<char>(0xD1), 0x02, static_cast<char>(group), static_cast<char>(value)});
}

// The account of the session (log lines end with it).
std::string AccountName() { return qe_Session ? qe_Session->AccountName : std::string(); }

// Log lines end with the account name (the format's last %s).
template <typename... A>
void LogError(const char* format, A... args) {
  char line[256];
  const std::string account = AccountName();
  std::snprintf(line, sizeof line, format, args..., account.c_str());
  WriteErrorLog(line);
}

bool InRangeOfMouse(int32_t code) {
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own || !qe_MenuHandler) return false;
  return own->IsInItemRange(code, qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
}

bool CraftInRange(int32_t code) {
  if (InRangeOfMouse(code)) {
    if (qe_Cursor) qe_Cursor->SetKind(0);
    NpcHooks().OpenCraftChooser(code);
    return true;
  }
  GameNotice("距离太远，无法合成物品", 0);
  return false;
}

}  // namespace

void Tqe_NPC::DoSelect() {
  TNpcHooks& h = NpcHooks();
  const uint32_t now = CurrentTimeMs;
  if (const int32_t cart = h.CartId(); cart != 0) {
    LogError("Tqe_NPC.DoSelect(qe_Role1.FGetOnCartID=%d)! account=%s", cart);
    return;
  }
  if (now - FSelectTime < kSelectGap) {
    LogError("Tqe_NPC.DoSelect(qe_NowTime=%d, FSelectTime=%d, qe_NPCGap=%d)! account=%s", static_cast<int>(now),
             static_cast<int>(FSelectTime), static_cast<int>(kSelectGap));
    return;
  }
  FSelectTime = now;
  const int32_t map = NpcOwnMap(), code = Code;
  if (NpcSceneMap() == 2000 && code == 46004) h.OpenFightTalkPanel(code);

  // Event NPCs.
  if (h.EventOn() && NpcSelectIn(code, 60028, 60063) &&
      (NpcSelectIn(map, 1301, 1306) || NpcSelectIn(map, 2801, 2803) || NpcSelectIn(map, 3301, 3305) || map == 3307 || NpcSelectIn(map, 8101, 8106))) {
    if (h.EventKind() == 3) {
      if (h.HoldsItem(64548) && BattleFlag == 0) Queue(std::string("1{") + Word(code) + Word(HomeX) + Word(HomeY));
    } else if (h.HoldsItem(51955)) {
      if (NpcSelectIn(code, 60032, 60063)) Queue(std::string("13") + Word(map) + Word(HomeX) + Word(HomeY) + Word(code));
      if (BattleFlag == 0) h.StartEventNpcFight(code, HomeX, 0, HomeY);
      else if (BattleFlag == 1 && NpcSelectIn(code, 60028, 60031)) h.StartEventNpcFight(code, HomeX, 5, HomeY);
    }
  }
  // Race NPCs: the request waits in the control form.
  if (h.IsInRaceMaps() && NpcSelectIn(code, 55001, 55004))
    h.SetPendingRaceRequest(std::string{0x31, static_cast<char>(0xBA)} + Word(code) + Word(HomeX) + Word(HomeY));
  const bool flagClear = !h.RoleEventFlag();
  const bool eventMaps = map == 17174 || map == 17175 || NpcSelectIn(map, 17316, 17333);
  if (eventMaps && Shown && code == 60265 && flagClear) SceneRequest(3, 0);

  // By code.
  if (qe_NPCManager && NpcSelectOneOf(code, {41073, 41074}) && map == 15195) qe_NPCManager->ShufflePositions(2);
  if (qe_NPCManager && code == 41231 && NpcSelectIn(map, 15462, 15468)) qe_NPCManager->ShufflePositions(1);
  if (NpcSelectIn(code, 41262, 41267)) {
    CraftInRange(code);
    return;
  }
  if (code == 41268) {
    if (InRangeOfMouse(code)) {
      if (qe_Cursor) qe_Cursor->SetKind(0);
      h.FillChoiceForm22();
    } else {
      GameNotice("距离太远，无法合成物品", 0);
    }
    return;
  }
  if (map == 17004 && Shown && flagClear) {
    static constexpr int kValues[7] = {5, 4, 6, 3, 2, 7, 1};
    if (code == 60265) SceneRequest(1, 0);
    else if (NpcSelectIn(code, 60251, 60257)) SceneRequest(1, kValues[code - 60251]);
  }
  if (map == 17347 && Shown && flagClear && code == 60265) SceneRequest(4, 0);
  static constexpr int32_t kCodes[7] = {60797, 60799, 60802, 60803, 60804, 60806, 60820};
  static constexpr int kBytes17347[7] = {0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x32};
  for (int i = 0; i < 7; ++i) {
    if (code != kCodes[i] || !Shown || !flagClear) continue;
    if (eventMaps) SceneRequest(3, code - 60781);
    if (map == 17347) SceneRequest(4, kBytes17347[i]);
  }

  // By the cursor kind.
  const int kind = qe_Cursor ? qe_Cursor->Kind : 0;
  if (kind == 0) {
    const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
    if (!own || own->IsFree()) {
      if (qe_EventPack) RunEventRequests(qe_EventPack->Happen(Number, this));
    } else {
      char line[160];
      std::snprintf(line, sizeof line, "Tqe_NPC.DoSelect(qe_Cursor.Kind = %d)! account=%s", 0,
                    AccountName().c_str());
      WriteEventLog(line);
    }
  } else if (kind == 1 || kind == 2) {
    if (NpcSelectIn(School(), 10, 40)) {
      if (qe_Cursor) qe_Cursor->Cancel();
      if (code < 10000) {
        LogError("Tqe_NPC.DoSelect(aid = %d)! account=%s", code);
        return;
      }
      if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->StopWalking();
      if (qe_SceneState) {
        qe_SceneState->PrepareFight(static_cast<uint32_t>(code), 1, 1, 0, 0, 1);
        qe_SceneState->SendPreparedFight(Number);
      }
    }
  } else if (kind == 25) {
    CraftInRange(code);
  }

  // Statues on map 2800.
  if (map == 2800 && code == 41288 && Number != 37 && NpcSelectIn(Figure(), 41379, 41390))
    h.ShowStatueItemPage((Figure() - 41379) % 3 + 1);
}
