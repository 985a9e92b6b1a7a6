// The scene controller's runner of the effect queue and the answers that continue a waiting map event (the
// queue and the preparation of the next fight request are the scene state's, map/qe_scenestate.cpp).
#include "stage/qe_scene_effects.h"
#include "world/qe_group.h"

#include <cstdio>
#include <map>

#include "core/qe_notice.h"
#include "fight/RV_Main.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "core/qe_session.h"
#include "stage/qe_scenehud.h"
#include "ui/qe_menu.h"
#include "world/qe_world.h"
#include "world/qe_eventrequests.h"
#include "world/qe_npchooks.h"

namespace {

using Effect = Tqe_SceneCtrl::TSceneEffect;

std::map<int64_t, TEffectHandler>& Table() {
  static std::map<int64_t, TEffectHandler> table;
  return table;
}
int64_t Key(int32_t kind, int32_t command) { return (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(command); }

void Warn(const char* what, int32_t a, int32_t b) {
  char line[160];
  std::snprintf(line, sizeof line, "scene effect: %s (%d, %d)", what, a, b);
  WriteWarningLog(line);
}

// A talk carries no answers of an earlier question; false without a talk window.
bool ShowTalk(const std::string& text, int32_t speakerNpc = 0) {
  return qe_SceneHudLink && qe_SceneHudLink->ShowTalk(text, speakerNpc);
}

Tqe_NPC* SourceNpc(const Effect& e, int32_t number) {
  if (!qe_NPCManager) return nullptr;
  if (number >= 0) return qe_NPCManager->FindByNumber(number);
  for (int32_t i = 0; i < qe_NPCManager->UsedCount; ++i)
    if (Tqe_NPC* n = qe_NPCManager->GetNpc(i); n && n == e.SourceObject) return n;
  return nullptr;
}

// Headquarters maps 96xx and 97xx are closed while their base war runs.
bool BaseWarClosed(int32_t map) {
  if (map / 100 != 96 && map / 100 != 97) return false;
  int32_t index = map % 100;
  if (index > 5) index -= 5;
  return RV && index >= 0 && index < static_cast<int32_t>(RV->BaseWarFlags.size()) &&
         RV->BaseWarFlags[static_cast<size_t>(index)] != 0;
}

bool SceneChange(Tqe_SceneCtrl& s, Effect& e) {
  const int32_t map = e.Record.Params[0], x = e.Record.Params[1], y = e.Record.Params[2];
  if (map % 2 != 0 && map >= 23000 && map <= 25000 && Tqe_SceneCtrl::HouseBuiltHook && !Tqe_SceneCtrl::HouseBuiltHook(map))
    return true;
  if (BaseWarClosed(map)) {
    GameNotice("开战期间,请找总坛看守员", 0);
    return true;
  }
  if (qe_Session) qe_Session->ClearWorkState();
  s.SceneChangePending = true;
  s.SceneChangeTime = CurrentTimeMs;
  if (e.Record.Command == 1) {
    if (qe_Session) qe_Session->RequestSceneChange(map, x, y, 0);
  } else if (qe_MsgSender) {
    qe_MsgSender->SendSceneChangeByEvent(map, x, y, 0);
  }
  return true;
}

bool InMapMove(Tqe_SceneCtrl&, Effect& e) {
  int32_t x = e.Record.Params[0];
  const int32_t y = e.Record.Params[1], dir = e.Record.Params[2] & 7;
  if (((x + y) & 1) != 0) ++x;
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->PlaceAt(x, y, dir);
  if (qe_MsgSender) qe_MsgSender->SendWalkTo(x, y, dir);
  OwnGroupPlaced(x, y, dir);  // the members of the own led group take their places around him
  return true;
}

bool TalkModeEffect(Tqe_SceneCtrl& s, Effect& e) {
  const int32_t mode = RV ? RV->TalkMode : 0;
  // The NPC whose event runs is the talk's NPC.
  const Tqe_NPC* n = SourceNpc(e, -1);
  const int32_t npcCode = n ? n->Code : 0;
  if (mode == 1) {
    NpcHooks().OpenNpcTalk(3, npcCode);
  } else if (mode == 0) {
    if (NpcHooks().HoldsItem(53071)) {
      Effect change = e;
      change.Record.Command = 1;
      change.Record.Params = {6111, 0, 0};
      return SceneChange(s, change);
    }
    NpcHooks().OpenNpcTalk(4, npcCode);
  }
  return true;
}

}  // namespace

void RegisterEffectHandler(int32_t kind, int32_t command, TEffectHandler handler) {
  Table()[Key(kind, command)] = std::move(handler);
}
void ClearEffectHandlers() { Table().clear(); }

TEffectHandler FindEffectHandler(int32_t kind, int32_t command) {
  const auto it = Table().find(Key(kind, command));
  return it == Table().end() ? TEffectHandler{} : it->second;
}

void RegisterBuiltInEffects() {
  // A feature that registered its own handler for one of these keeps it.
  const auto Builtin = [](int32_t kind, int32_t command, TEffectHandler handler) {
    Table().emplace(Key(kind, command), std::move(handler));
  };
  Builtin(1, -1, [](Tqe_SceneCtrl&, Effect& e) {
    // The NPC whose event runs speaks the talk.
    const Tqe_NPC* n = SourceNpc(e, -1);
    ShowTalk(qe_EventPack ? qe_EventPack->GetText(e.Record.Command) : std::string(), n ? n->Code : 0);
    if (qe_EventPack) qe_EventPack->CloseFight = 1;
    return false;
  });
  Builtin(2, -1, [](Tqe_SceneCtrl& s, Effect&) {
    s.ShowEventQuestion();
    return false;
  });
  Builtin(3, -1, [](Tqe_SceneCtrl&, Effect& e) {
    if (Tqe_NPC* n = SourceNpc(e, e.Record.Params[0]); n && qe_EventPack)
      n->ShowBubble(qe_EventPack->GetText(e.Record.Command));
    return true;
  });
  Builtin(4, -1, SceneChange);
  Builtin(5, -1, InMapMove);
  Builtin(6, -1, [](Tqe_SceneCtrl& s, Effect& e) {
    StartEventFight(s, e.Record.Command, e.Source, e.SourceObject);
    return true;
  });
  Builtin(7, -1, [](Tqe_SceneCtrl&, Effect& e) {
    if (qe_MsgSender) qe_MsgSender->SendEffectReport(e.EventId, e.Record.Id);
    return true;
  });
  Builtin(47, -1, TalkModeEffect);
  Builtin(130, -1, [](Tqe_SceneCtrl&, Effect&) { return NpcHooks().OpenStuntPointWindow(); });
}

void CloseEventTalk() {
  if (qe_SceneHudLink) qe_SceneHudLink->HideTalk();
  if (qe_EventPack) qe_EventPack->CloseFight = 0;
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

// ---- the queue

void Tqe_SceneCtrl::RunEffect() {
  if (Effects.empty()) return;
  Waiting = true;
  EventRunning = true;
  TSceneEffect& e = Effects.front();
  auto& table = Table();
  auto it = table.find(Key(e.Record.Kind, e.Record.Command));
  if (it == table.end()) it = table.find(Key(e.Record.Kind, -1));
  if (it == table.end()) {
    Warn("no handler for effect kind and command", e.Record.Kind, e.Record.Command);
    PopEffect();
    return;
  }
  bool ended = true;
  try {
    ended = it->second(*this, e);
  } catch (...) {
    Warn("effect failed", e.Record.Kind, e.Record.Command);
  }
  if (ended) PopEffect();
}

void Tqe_SceneCtrl::RunEventEffects(int32_t value) {
  if (!qe_EventPack) return;
  for (uint16_t id : qe_EventPack->EffectList) {
    auto it = qe_EventPack->EffectTable.find(id);
    if (it == qe_EventPack->EffectTable.end()) {
      Warn("unknown effect id", id, 0);
      continue;
    }
    QueueEffect(it->second, 0, qe_EventPack->SourceNumber, qe_EventPack->SourceObject, value);
  }
}

void Tqe_SceneCtrl::ClearEffects() {
  Effects.clear();
  Waiting = false;
  EventRunning = false;
  if (qe_EventPack) qe_EventPack->Waiting = 0;
}

void Tqe_SceneCtrl::ShowEventQuestion() {
  if (!qe_EventPack) return;
  qe_EventPack->Waiting = 1;
  std::string text;
  std::vector<std::string> answers;
  int32_t speaker = 0;
  if (!Effects.empty()) {
    // The NPC whose event runs asks the question.
    if (const Tqe_NPC* n = SourceNpc(Effects.front(), -1)) speaker = n->Code;
    const TDorn_Effect& f = Effects.front().Record;
    text = qe_EventPack->GetText(f.Command);
    for (int i = 0; i < 2; ++i)
      if (f.Params[static_cast<size_t>(i)] != 0) answers.push_back(qe_EventPack->GetText(f.Params[static_cast<size_t>(i)]));
  }
  if (answers.empty()) {
    // Nothing to answer: the question is a talk that its window's close ends, and no branch follows.
    if (!ShowTalk(text)) return;
    qe_EventPack->Waiting = 0;
    qe_EventPack->QuestionEvent = -1;
    qe_EventPack->CloseFight = 1;
    return;
  }
  // The question with its answers in the talk window: the first answer is yes, the second no.
  if (qe_SceneHudLink)
    qe_SceneHudLink->ShowQuestion(text, answers, speaker, [](int index) {
      if (qe_SceneCtrl) qe_SceneCtrl->AnswerEvent(index == 0, true);
    });
}

void Tqe_SceneCtrl::AnswerEvent(bool yes, bool fromTalkWindow) {
  if (!qe_EventPack) return;
  TDorn_EventPack& pack = *qe_EventPack;
  const int32_t q = pack.QuestionEvent;
  pack.QuestionEvent = -1;
  pack.Waiting = 0;
  if (!fromTalkWindow) {
    if (qe_SceneHudLink) qe_SceneHudLink->HideTalk();
    PopEffect();
  }
  if (q < 0 || q >= static_cast<int32_t>(pack.Events.size())) return;
  const int32_t branch = yes ? pack.Events[static_cast<size_t>(q)].Yes : pack.Events[static_cast<size_t>(q)].No;
  if (branch >= 0) RunEventRequests(pack.StartEvent(branch, pack.SourceObject));
}

void Tqe_SceneCtrl::ConfirmRest(bool ok, int32_t /*cost*/) {
  if (ok && qe_MsgSender) qe_MsgSender->SendKind57Sub03();
  if (qe_EventPack) qe_EventPack->Waiting = 0;
  PopEffect();
}

// ---- the frame and the map

void Tqe_SceneCtrl::SetGameClock(int32_t doubleHour, int32_t quarter) {
  const bool hourChanged = doubleHour != GameDoubleHour, quarterChanged = quarter != GameQuarter;
  GameDoubleHour = doubleHour;
  GameQuarter = quarter;
  if (!qe_NPCManager) return;
  if (hourChanged) qe_NPCManager->ApplyDoubleHour(doubleHour);
  if (quarterChanged && (MapId == 3313 || MapId == 3324 || MapId == 3501 || MapId == 9113))
    qe_NPCManager->ApplyQuarter();
}

void Tqe_SceneCtrl::StepEventsAndFigures() {
  if (qe_NPCManager) qe_NPCManager->TickAll();
  if (qe_HunterManager) qe_HunterManager->TickAll();
  if (SceneChangePending && CurrentTimeMs - SceneChangeTime > 20000) SceneChangePending = false;
  if (!Effects.empty() && !Waiting && !(qe_EventPack && qe_EventPack->Waiting)) RunEffect();
}

void Tqe_SceneCtrl::LoadMapEvents(int32_t mapId) {
  ClearEffects();
  if (!qe_DornObjArray) qe_DornObjArray = new TDorn_objArray();
  qe_DornObjArray->LoadMapObjects(mapId);
  if (SceneKind == 6 || SceneKind == 8) return;
  if (qe_NPCManager) {
    qe_NPCManager->Clear();
    qe_NPCManager->LoadMapNpcs();
  }
  if (qe_HunterManager) {
    qe_HunterManager->Clear();
    qe_HunterManager->LoadMapHunters();
  }
}
