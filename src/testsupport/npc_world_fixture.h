// A small world for the tests of the NPCs, the hunters and the map events: the world floor's NPC world
// (testsupport/npc_world_floor_fixture.h) with a scene controller in the scene state's place and the map
// events' built-in effects registered.
#pragma once

#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "testsupport/npc_world_floor_fixture.h"

namespace testkit {

using RecordingNpcHooks = WorldNpcHooks;

class NpcWorldTest : public BasicNpcWorldTest<Tqe_SceneCtrl> {
 protected:
  void SetUp() override {
    BasicNpcWorldTest::SetUp();
    qe_SceneCtrl = &scene;
    RegisterBuiltInEffects();
  }
  void TearDown() override {
    scene.FreeWorld();  // the map engines a map change made
    BasicNpcWorldTest::TearDown();
    qe_SceneCtrl = nullptr;
  }
};

}  // namespace testkit
