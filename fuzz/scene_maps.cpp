// The scene's map files: the tile map, the scene map and the scene table readers on any bytes; a map that
// reads is also set into its engine and drawn once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "map/qe_ground.h"
#include "map/qe_mapfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  std::string error;
  switch (data[0] % 3) {
    case 0: {
      TTileMapFile m;
      if (ReadTileMapFile(bytes, m, error)) {
        TDorn_Draw ground;
        ground.SetMap(m);
        std::vector<TDorn_Draw::TListedObject> listed;
        ground.DrawGroundAndListObjects(0, 0, listed);
        for (const auto& o : listed) ground.DrawMapObject(0, 0, 0, o.Index);
        (void)ground.IsSeaBlocked(100, 100);
      }
      break;
    }
    case 1: {
      TSceneMapFile m;
      if (ReadSceneMapFile(bytes, m, error)) {
        ZQW_SceneHandle scene;
        scene.SetScene(1, m);
        std::vector<int32_t> listed;
        scene.DrawGroundAndListObjects(0, 0, listed);
        scene.DrawTopElements(0, 0);
      }
      break;
    }
    default: {
      std::vector<TSceneTableRecord> t;
      (void)ReadSceneTableFile(bytes, t, error);
      break;
    }
  }
  return 0;
}
