// The sample data holds the battle scene of the fight scenario with start zones of both sides.
#include <gtest/gtest.h>

#include <string>

#include "platform/bytes.h"
#include "platform/files.h"
#include "sampledata.h"
#include "testsupport/battle_scene_builder.h"
#include "shared_sample_folder.h"

TEST(SampleFightTest, BattleSceneHasStartZonesOfBothSides) {
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::filesystem::path& root = *folder;
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(root / "share" / testkit::kSampleBattleSceneFile, bytes));
  plat::ByteReader r(bytes);
  ASSERT_EQ(r.U8(), 1);
  r.Skip(8);
  const int size = r.U8();
  ASSERT_EQ(bytes.size(), 10u + static_cast<size_t>((size + 1) * (size + 1) * 4));
  int sides[3] = {0, 0, 0};
  for (size_t i = 10; i + 3 < bytes.size(); i += 4) ++sides[static_cast<uint8_t>(bytes[i + 1]) % 3];
  EXPECT_GT(sides[1], 0);
  EXPECT_GT(sides[2], 0);
}
