// The sea headquarters' arranging on any bytes: the kept layout (a count and facility records) from the
// input's head, the build window's device rows from the next part, then up to 64 player steps, each three
// bytes (a step kind and a screen point): choose and place a facility, move the mouse, demolish the one
// under the point, or send the layout. Map 9857's size with a sea strip; the editing is freed each run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "features/sea/MVB_SeaZoneEdit.h"
#include "map/qe_ground.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "world/qe_mapctrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t layoutSize = static_cast<uint8_t>(input[0]) * 9u, devicesSize = static_cast<uint8_t>(input[1]);
  const std::string_view rest = std::string_view(input).substr(2);
  const std::string_view layout = rest.substr(0, layoutSize);
  const std::string_view devices = rest.substr(std::min(layoutSize, rest.size())).substr(0, devicesSize);
  const std::string_view steps = rest.substr(std::min(layoutSize + devicesSize, rest.size()));

  // The ground, map and scene are made once (the ground's cells are many); the editor is new each run.
  static const auto world = [] {
    auto ground = std::make_unique<TDorn_Draw>();
    ground->SetSize(801, 594);
    for (int tc = 21; tc < 37; ++tc)
      for (int tr = 21; tr < 33; ++tr) ground->SetTileSeaBlocked(tc, tr, false);
    return std::make_tuple(std::move(ground), std::make_unique<Tqe_MapCtrl>(), std::make_unique<Tqe_SceneCtrl>());
  }();
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  Tqe_MapCtrl& map = *std::get<1>(world);
  qe_DornDraw = std::get<0>(world).get();
  qe_MapCtrl = &map;
  qe_SceneCtrl = std::get<2>(world).get();
  qe_Role = role.get();
  map.OriginX = 1000;
  map.OriginY = 1000;
  qe_SeaZoneEdit = new TMVB_SeaZoneEdit();
  TSea_Build& build = EnsureSeaBuild();
  qe_SeaZoneEdit->LoadElements(layout);
  build.ReadDevices(devices);
  TMVB_SeaZoneEdit& ed = *qe_SeaZoneEdit;
  for (size_t i = 0; i + 3 <= steps.size() && i < 64 * 3; i += 3) {
    const uint8_t kind = static_cast<uint8_t>(steps[i]);
    const int32_t x = static_cast<uint8_t>(steps[i + 1]) * 4 - 100, y = static_cast<uint8_t>(steps[i + 2]) * 3 - 100;
    switch (kind % 5) {
      case 0:
        ed.SelectedType = static_cast<uint8_t>(kind / 5 % 12);
        ed.Placing = 1;
        ed.MouseHeld = 1;
        ed.EditMode = 0;
        ed.MapClick(x, y);
        break;
      case 1: ed.MouseMoved(x, y); break;
      case 2:
        ed.EditMode = 1;
        ed.MapClick(x, y);
        ed.DemolishSelected();
        break;
      case 3: ed.SendLayout(build.DeviceRecords()); break;
      default: build.SelectRow(kind / 5 % 24 - 2); break;
    }
  }
  FreeSeaZoneEditing();
  qe_DornDraw = nullptr;
  qe_MapCtrl = nullptr;
  qe_SceneCtrl = nullptr;
  qe_Role = nullptr;
  return 0;
}
