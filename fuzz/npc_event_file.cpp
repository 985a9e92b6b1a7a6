// The map event file: any bytes are read into the map objects and the event pack; whatever was read is then
// placed (NPCs and hunters on a tile map) and every object's event is started, so that the counts, the
// object numbers and the effect ids of a malformed file are exercised past the reader too.
#include <cstddef>
#include <cstdint>

#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "world/qe_hunter.h"
#include "world/qe_npcmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDorn_objArray objects;
  TDorn_EventPack pack;
  ReadMapEventFile({data, size}, objects, pack);
  Tqe_SceneCtrl scene;
  Tqe_NPCManager npcs;
  Tqe_HunterManager hunters;
  qe_SceneCtrl = &scene;
  qe_EventPack = &pack;
  qe_NPCManager = &npcs;
  qe_HunterManager = &hunters;
  npcs.LoadMapNpcs();
  hunters.LoadMapHunters();
  for (const auto& e : pack.Events) {
    pack.Waiting = pack.CloseFight = 0;
    (void)pack.Happen(e.Object, nullptr);
    (void)pack.GetText(static_cast<int32_t>(e.Id));
  }
  for (int i = 0; i < 64 && !scene.Effects.empty(); ++i) scene.RunEffect();
  scene.Effects.clear();
  npcs.Clear();
  hunters.Clear();
  qe_SceneCtrl = nullptr;
  qe_EventPack = nullptr;
  qe_NPCManager = nullptr;
  qe_HunterManager = nullptr;
  return 0;
}
