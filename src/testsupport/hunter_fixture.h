// Hunters on the NPC world of a test: map object 30 starts event 1 (a talk effect), so a hunter's trigger
// test holds, and Add places a hunter of that object that may chase at once. World is the world floor's
// NPC world (npc_world_floor_fixture.h) or the stage's (npc_world_fixture.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "map/Dorn_EventPackWriter.h"
#include "world/qe_hunter.h"

namespace testkit {

template <class World>
class BasicHunterTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    this->pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 7};
    TDorn_Event e;
    e.Id = 1;
    e.Object = 30;
    e.Effects = {1};
    this->pack.Events.push_back(e);
  }
  Tqe_Hunter& Add(int32_t x, int32_t y) {
    const int32_t slot = this->hunters.AddHunter(this->hunters.UsedCount, 30, 20001);
    Tqe_Hunter& h = *this->hunters.GetHunter(slot);
    h.X = h.HomeX = h.WalkStartX = h.TargetX = x;
    h.Y = h.HomeY = h.WalkStartY = h.TargetY = y;
    h.Window[3] = 255;
    h.ApplyHourWindow();
    h.ChaseCooldownStart = 0;
    return h;
  }
  size_t Count(uint8_t kind) const { return this->Sent(kind).size(); }
};

}  // namespace testkit
