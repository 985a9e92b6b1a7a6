// The sample data's two maps: their event files read back whole, with the NPCs, the hunter, the doors and
// the texts; the NPC records and the generated figures are in the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/qe_file.h"
#include "platform/files.h"
#include "sampledata.h"
#include "map/Dorn_EventPack.h"
#include "shared_sample_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SampleNpcMapsTest, EventFilesReadBackWithTheirNpcsHunterAndDoors) {
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::filesystem::path& root = *folder;
  const fs::path share = root / "share";
  for (int map : {1000, 1001}) {
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile(share / "map" / (std::to_string(map) + ".evt"), bytes)) << map;
    TDorn_objArray objects;
    TDorn_EventPack pack;
    ASSERT_TRUE(ReadMapEventFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, objects, pack));
    EXPECT_EQ(pack.MapId, map);
    // Map 1000: the innkeeper, the gatekeeper and the smith; the town: the ferryman, the game and event NPCs
    // and the three lottery NPCs.
    EXPECT_EQ(pack.NpcCount(), map == 1000 ? 3 : 6);
    EXPECT_EQ(pack.HunterCount(), map == 1000 ? 1 : 0);
    // Each map has a door: an effect that changes the scene to the other map.
    const bool door = std::any_of(pack.EffectTable.begin(), pack.EffectTable.end(), [&](const auto& e) {
      return e.second.Kind == 4 && e.second.Params[0] == (map == 1000 ? 1001 : 1000);
    });
    EXPECT_TRUE(door) << map;
  }
  EXPECT_TRUE(fs::exists(share / "role" / "npc11.mrg"));
}

}  // namespace
