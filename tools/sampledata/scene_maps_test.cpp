// The sample data's maps load into the scene: the town with its gate open in the wall and a start cell,
// the inn as a scene map, the scene table naming both, and the figure of body kind 1.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "sampledata.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleSceneMapsTest, TownInnTableAndFigure) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  ForgetSceneTable();
  {
    TDorn_Draw town;
    ASSERT_TRUE(town.LoadMap(1001));
    EXPECT_EQ(town.TileColumns(), 40);
    EXPECT_EQ(town.StartColumn, 10);
    EXPECT_TRUE(town.IsCellBlocked({19 * 3 + 1, 12 * 3 + 1}));   // the wall
    EXPECT_FALSE(town.IsCellBlocked({20 * 3 + 1, 12 * 3 + 1}));  // the gate
    ZQW_SceneHandle inn;
    ASSERT_TRUE(inn.LoadScene(1101));
    EXPECT_EQ(inn.Elements.size(), 4u);
    EXPECT_NE(inn.Pictures().Get("s1101"), nullptr);
    EXPECT_NE(town.Pictures().Get("o1"), nullptr);
    EXPECT_EQ(SceneInfoOf(1101).Kind, 1);
    EXPECT_EQ(SceneInfoOf(1001).Kind, 0);
    Tqe_MrgFile boy("role\\boy01.mrg", MrgMissing::Empty);
    EXPECT_GE(boy.IndexOf("role\\m10000.cp7"), 0);
    EXPECT_GE(boy.IndexOf("role\\m10000.cp1"), 0);
  }
  ForgetSceneTable();
}

}  // namespace
