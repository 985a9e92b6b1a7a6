// Server bodies of the map events and the hunters: the first byte picks the reader (the special map object
// of kind 185 sub-codes 41..44, the event answer 125, the yes/no answer 129, the hunter states 161 and 162),
// the rest is the body; a small pack with one event and a hunter stands behind them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_dispatch.h"
#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_npcmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  TDorn_EventPack pack;
  pack.EffectTable[1] = TDorn_Effect{.Id = 1, .Kind = 7};
  TDorn_Event e;
  e.Id = 1;
  e.Object = 3;
  e.Effects = {1};
  pack.Events.push_back(e);
  Tqe_SceneCtrl scene;
  Tqe_ManManager men;
  Tqe_HunterManager hunters;
  qe_SceneCtrl = &scene;
  qe_EventPack = &pack;
  qe_Mans = &men;
  qe_HunterManager = &hunters;
  men.MyRole = men.GetMan(men.AddMan(1000));
  hunters.AddHunter(0, 3, 20001);
  hunters.AddHunter(1, 3, 20001);
  switch (data[0] % 5) {
    case 0: fuzzkit::AsDispatched([&] { pack.SetSpecialObject(41 + data[0] / 5 % 4, body); }); break;
    default: {
      static const uint8_t kKinds[4] = {125, 129, 161, 162};
      const uint8_t kind = kKinds[data[0] % 5 - 1];
      fuzzkit::AsDispatched([&] { HandleNpcMessage(kind, body); });
      break;
    }
  }
  for (int i = 0; i < 8 && !scene.Effects.empty(); ++i) scene.RunEffect();
  hunters.Clear();
  qe_SceneCtrl = nullptr;
  qe_EventPack = nullptr;
  qe_Mans = nullptr;
  qe_HunterManager = nullptr;
  return 0;
}
