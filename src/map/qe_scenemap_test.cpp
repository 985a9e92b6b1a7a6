#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "map/qe_scenestate.h"
#include "testsupport/data_root.h"
#include "testsupport/small_tile_map.h"
#include "testsupport/table_writer.h"

namespace {

std::span<const uint8_t> Span(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

using testkit::SmallTileMap;

TEST(MapFileTest, TileMapRoundTripAndWalkAndSeaBits) {
  const std::string bytes = WriteTileMapFile(SmallTileMap());
  TTileMapFile m;
  std::string error;
  ASSERT_TRUE(ReadTileMapFile(Span(bytes), m, error)) << error;
  EXPECT_EQ(m.Columns, 4);
  EXPECT_EQ(m.StartRow, 2);
  EXPECT_EQ(m.Ground[5], 2);
  ASSERT_EQ(m.Layers[1].size(), 1u);
  EXPECT_EQ(m.Layers[1][0].Column, 2);
  TDorn_Draw ground;
  ground.SetMap(m);
  EXPECT_TRUE(ground.IsCellBlocked({7, 3}));
  EXPECT_FALSE(ground.IsCellBlocked({6, 3}));
  EXPECT_TRUE(ground.IsCellBlocked({12, 0}));  // outside
  EXPECT_TRUE(ground.IsSeaBlocked(2 * 48 + 5, 1 * 48 + 5));
  EXPECT_FALSE(ground.IsSeaBlocked(1 * 48, 1 * 48));
  EXPECT_TRUE(ground.IsSailable(-1, 0));
  EXPECT_TRUE(ground.IsSeaBlocked(4 * 48, 0));  // beyond the map
}

TEST(MapFileTest, DamagedFilesAreRefusedWithoutReadingPastTheEnd) {
  const std::string good = WriteTileMapFile(SmallTileMap());
  TTileMapFile m;
  std::string error;
  // Every cut of the file is refused.
  for (size_t n = 0; n < good.size(); n += 7) EXPECT_FALSE(ReadTileMapFile(Span(good.substr(0, n)), m, error)) << n;
  // Sizes out of range: columns 0, columns 641, rows 481.
  const std::vector<std::vector<std::pair<size_t, uint8_t>>> bad = {{{4, 0}, {5, 0}}, {{4, 0x81}, {5, 2}}, {{6, 0xE1}, {7, 1}}};
  for (const auto& patch : bad) {
    std::string b = good;
    for (auto [at, v] : patch) b[at] = static_cast<char>(v);
    EXPECT_FALSE(ReadTileMapFile(Span(b), m, error)) << patch[0].first;
  }
  // A layer count over the object limit is refused before anything is allocated.
  std::string huge = good;
  huge[12 + 24] = static_cast<char>(0xFF);
  huge[12 + 25] = static_cast<char>(0xFF);
  EXPECT_FALSE(ReadTileMapFile(Span(huge), m, error));

  TSceneMapFile s;
  s.Width = 100;
  s.Height = 60;
  s.Elements = {{3, "tree", 0, 10, 5, 20, 30}};
  const std::string scn = WriteSceneMapFile(s);
  TSceneMapFile back;
  ASSERT_TRUE(ReadSceneMapFile(Span(scn), back, error)) << error;
  EXPECT_EQ(back.Elements[0].Name, "tree");
  EXPECT_EQ(back.Columns, 5);
  for (size_t n = 0; n < scn.size(); ++n) EXPECT_FALSE(ReadSceneMapFile(Span(scn.substr(0, n)), back, error)) << n;
  std::string badLayer = scn;
  badLayer[10] = 7;
  EXPECT_FALSE(ReadSceneMapFile(Span(badLayer), back, error));

  std::vector<TSceneTableRecord> table = {{21001, 1, "客栈", 2, 1, 0, 0x05}};
  const std::string tab = WriteSceneTableFile(table);
  std::vector<TSceneTableRecord> t;
  ASSERT_TRUE(ReadSceneTableFile(Span(tab), t, error));
  EXPECT_EQ(t[0].Name, "客栈");
  EXPECT_EQ(t[0].Forbidden, 5);
  for (size_t n = 0; n < tab.size(); ++n) EXPECT_FALSE(ReadSceneTableFile(Span(tab.substr(0, n)), t, error)) << n;
}

TEST(SceneClockTest, FightFlagsAreOneField) {
  Tqe_SceneState scene;
  scene.FightRequested = true;
  EXPECT_TRUE(scene.AwaitingFight);
  EXPECT_TRUE(scene.FightPending);
}

}  // namespace
