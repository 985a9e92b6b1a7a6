// The world map window on arbitrary input: the first bytes pick the scene kind, the own map, the sought
// person's map and position and a run of arrow presses; the rest is a member-position body. Several frames
// are drawn so that both blink phases run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_dispatch.h"
#include "windows/hud/Dorn_WorldMap.h"
#include "windows/hud/qe_hud.h"
#include "stage/qe_scene.h"
#include "ui/qe_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  auto u16 = [&](size_t i) { return static_cast<uint16_t>(data[i] | data[i + 1] << 8); };
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* saved = qe_SceneCtrl;
  qe_SceneCtrl = &scene;
  scene.SceneKind = data[0] % 4;
  scene.MapId = u16(1);
  scene.Located = {1u + data[3], u16(4), static_cast<int16_t>(u16(6)), static_cast<int16_t>(u16(8))};
  {
    Tqe_MenuHandler manager;
    TDorn_MapForm map;
    map.SetVisible(true);
    fuzzkit::AsDispatched([&] { map.ReadMemberMarks(std::string(reinterpret_cast<const char*>(data) + 10, size - 10)); });
    for (int i = 0; i < 6; ++i) {
      switch ((data[3] >> i) & 3) {
        case 0: map.PageLeft(); break;
        case 1: map.PageRight(); break;
        case 2: map.PageUp(); break;
        default: map.PageDown(); break;
      }
      map.Update(manager);
    }
    if (map.PageColumn < -1 || map.PageColumn > 3 || map.PageRow < -2 || map.PageRow > 1) __builtin_trap();
    for (int i = 0; i < map.MemberCount; ++i)
      (void)worldmap::SoughtMarkPoint(map.MemberMarks[static_cast<size_t>(i)].Map, 0, 0);
  }
  qe_SceneCtrl = saved;
  return 0;
}
