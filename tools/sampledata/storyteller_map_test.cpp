// The sample data's map 2000: its event file reads back with the storyteller (NPC 46004) and the ground
// file is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "sampledata.h"
#include "map/Dorn_EventPack.h"
#include "shared_sample_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SampleStorytellerMapTest, Map2000HoldsNpc46004) {
  std::string error;
  const fs::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  const fs::path share = *folder / "share";
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(share / "map" / "2000.evt", bytes));
  TDorn_objArray objects;
  TDorn_EventPack pack;
  ASSERT_TRUE(ReadMapEventFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, objects, pack));
  EXPECT_EQ(pack.MapId, 2000);
  ASSERT_EQ(pack.NpcCount(), 1);
  // The NPC entry: number (i16), then the NPC code (u16).
  const auto& entry = pack.NpcEntries[0];
  EXPECT_EQ(entry[2] | (entry[3] << 8), 46004);
  EXPECT_TRUE(fs::exists(share / "map" / "2000.map"));
}

}  // namespace
