// The server messages that drive the map events and the hunters: the event answer (kind 125), the event's
// yes/no answer (129), the hunters' states (161, 162), and the own map change (kind 8) that loads the next
// map's objects, NPCs and hunters. Each is registered only when no other folder has registered a handler
// for its kind, so the scene's and the shell's own handlers take precedence when they exist.
#include <string>

#include "net/qe_msgsend.h"
#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "core/qe_msgbody.h"
#include "core/qe_dispatch.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_npcmanager.h"
#include "world/qe_eventrequests.h"

namespace {

void EventAnswer(const std::string& body) {
  if (!qe_EventPack) return;
  TDorn_EventPack& pack = *qe_EventPack;
  TMsgBody in(body);
  // An answer without its value goes on with the event's list.
  if (in.Remaining() >= 4) {
    const uint32_t value = in.U32();
    if (value >= 65536) {
      pack.Waiting = 0;
      return;
    }
    const size_t n = in.Remaining() / 2;
    if (n > 0) {
      pack.EffectList.clear();
      for (size_t i = 0; i < n; ++i) pack.EffectList.push_back(in.U16());
      if (qe_SceneCtrl) qe_SceneCtrl->RunEventEffects(static_cast<int32_t>(value));
      pack.Waiting = 0;
      if (qe_MsgSender) qe_MsgSender->SendKind24One(5);
      return;
    }
  }
  pack.Waiting = 0;
  if (qe_MsgSender) qe_MsgSender->SendKind24One(5);
  TDorn_EventRequests asked;
  const bool waits = pack.ContinueList(asked);
  RunEventRequests(asked);
  if (waits) return;
  pack.EffectList.clear();
  pack.Waiting = 0;
  if (qe_MsgSender) qe_MsgSender->SendKind24One(5);
}

void EventYesNo(const std::string& body) {
  if (!qe_SceneCtrl) return;
  const uint8_t answer = TMsgBody(body).U8();
  if (answer == 1) qe_SceneCtrl->AnswerEvent(true);
  else if (answer == 2 || answer == 3) qe_SceneCtrl->AnswerEvent(false);
}

void HunterData(const std::string& body) {
  if (!qe_HunterManager) return;
  // Whole entries only: an entry cut at the end is left out.
  TMsgBody in(body);
  while (in.Remaining() >= 7) {
    const uint16_t id = in.U16();
    const uint8_t type = in.U8();
    const int32_t man = in.I32();
    qe_HunterManager->SetHunterState(id, type, man);
  }
}

void HuntersHeld(const std::string& body) {
  if (!qe_HunterManager || !qe_Mans) return;
  TMsgBody in(body);
  while (in.Remaining() >= 2) qe_HunterManager->SetHunterState(in.U16(), 1, qe_Mans->OwnId());
}

void OwnMapChange(const std::string& body) {
  TMsgBody in(body);
  const uint16_t map = in.U16(), x = in.U16(), y = in.U16();
  const uint8_t dir = in.U8();
  if (!qe_SceneCtrl) return;
  qe_SceneCtrl->BeginMapChange();
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->PlaceAt(x, y, dir & 7);
  qe_SceneCtrl->ChangeMap(map);
  qe_SceneCtrl->SceneChangePending = false;
}

using THandler = void (*)(const std::string&);

THandler HandlerOf(uint8_t kind) {
  switch (kind) {
    case 8: return OwnMapChange;
    case 125: return EventAnswer;
    case 129: return EventYesNo;
    case 161: return HunterData;
    case 162: return HuntersHeld;
    default: return nullptr;
  }
}

void RegisterIfFree(uint8_t kind, THandler handler) {
  if (DispatchTable()[kind].Handler) return;
  RegisterMessageHandler(kind, [handler](Tqe_Session&, uint8_t, const std::string& body) { handler(body); });
}

}  // namespace

void HandleNpcMessage(uint8_t kind, const std::string& body) {
  if (THandler h = HandlerOf(kind)) h(body);
}

void RegisterNpcHandlers() {
  RegisterIfFree(8, OwnMapChange);
  RegisterIfFree(125, EventAnswer);
  RegisterIfFree(129, EventYesNo);
  RegisterIfFree(161, HunterData);
  RegisterIfFree(162, HuntersHeld);
}
