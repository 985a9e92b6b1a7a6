#include "world/qe_eventrequests.h"

#include "map/qe_scenestate.h"
#include "world/qe_hunter.h"

void RunEventRequests(const TDorn_EventRequests& requests) {
  if (!qe_SceneState) return;
  for (const TDorn_EventRequests::TEffect& e : requests.Effects)
    qe_SceneState->QueueEffect(e.Effect, e.EventId, e.Source, e.SourceObject, 0);
  if (requests.FightCode != 0)
    StartEventFight(*qe_SceneState, requests.FightCode, requests.FightObject, requests.FightSource);
}

void StartEventFight(Tqe_SceneState& scene, uint16_t fightCode, int32_t objectNumber, const void* source) {
  EventPackHooks().SetUpEventFight(fightCode, objectNumber);
  if (IsHunterObject(source) && qe_HunterManager) {
    scene.PrepareFight(static_cast<uint32_t>(qe_HunterManager->CurrentHunterId), 1, 3, 0, 1, 1);
  } else {
    scene.PrepareFight(static_cast<uint32_t>(objectNumber), 1, 4, 0, 1, 1);
  }
  scene.NextFight.WordB = fightCode;
  if (qe_EventPack) qe_EventPack->Waiting = 1;
  scene.SendPreparedFight(0);
}

bool IsHunterObject(const void* object) {
  if (!object || !qe_HunterManager) return false;
  for (int32_t i = 0; i < qe_HunterManager->UsedCount; ++i)
    if (qe_HunterManager->GetHunter(i) == object) return true;
  return false;
}
