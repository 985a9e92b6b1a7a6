// Hands what started map events ask of the scene (TDorn_EventRequests) to the scene state: the effects go to
// the end of its effect queue, the event fight is set up and requested. Without a scene nothing is done.
#pragma once

#include "map/Dorn_EventPack.h"

void RunEventRequests(const TDorn_EventRequests& requests);
// The event fight of a map event (fight code, object number, source): the fight object takes it, the scene
// sends the request and the event pack waits for the fight.
struct Tqe_SceneState;
void StartEventFight(Tqe_SceneState& scene, uint16_t fightCode, int32_t objectNumber, const void* source);
// Whether an object of the map is one of the hunters.
bool IsHunterObject(const void* object);
