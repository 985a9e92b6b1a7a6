// The sample data holds the battle scene of the fight scenario with start zones of both sides.
#include <gtest/gtest.h>

#include <algorithm>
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

// The fight's view is centred on the own man's start cell and the command bar lies over the screen's upper
// part: no cell of the field lies more than half a row (16 pixels) above his, so whoever stands or walks
// anywhere on it keeps the name over his head below the bar.
TEST(SampleFightTest, BattleSceneFieldLiesNoHigherThanHalfARowAboveTheOwnStart) {
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(*folder / "share" / testkit::kSampleBattleSceneFile, bytes));
  plat::ByteReader r(bytes);
  r.Skip(9);
  const int size = r.U8();
  ASSERT_EQ(bytes.size(), 10u + static_cast<size_t>((size + 1) * (size + 1) * 4));
  // Cell records column by column: in field, start side, escape point, terrain.
  auto at = [&](int y, int x) { return bytes.data() + 10 + (static_cast<size_t>(x) * (size + 1) + y) * 4; };
  int own = -1, highest = 1 << 30, inField = 0;
  for (int x = 0; x <= size; ++x)
    for (int y = 0; y <= size; ++y) {
      if (!at(y, x)[0]) continue;
      ++inField;
      highest = std::min(highest, y + x);  // the grid draws y + x one half row (16 px) a step down the screen
      if (at(y, x)[1] == 1) {
        EXPECT_EQ(own, -1) << "one own start cell";
        own = y + x;
      }
    }
  ASSERT_GE(own, 0) << "the own start cell";
  EXPECT_GE(highest, own - 1) << "a cell in play more than half a row above the own start";
  EXPECT_GT(inField, (size + 1) * (size + 1) / 3) << "the field in front of him stays in play";
}
