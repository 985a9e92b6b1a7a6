// The sample fight pictures load into every element of the fight screen in their cell layouts, and the
// scripted sample battle loads its roles, talk, scene and side rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fight/RV_BattleScene.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "sampledata.h"
#include "map/qe_ground.h"
#include "testsupport/fight_archive_builder.h"
#include "shared_sample_folder.h"

namespace {

class SampleFightScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
    ASSERT_NE(folder, nullptr) << error;
    oldShare_ = qe_ShareRoot;
    qe_ShareRoot = (*folder / "share").string() + "/";
    rv_ = std::make_unique<TRV>();
    RV = rv_.get();
    RV->BasePath = qe_ShareRoot;
  }
  void TearDown() override {
    if (RV) RV->LeaveFight();
    RV = nullptr;
    rv_.reset();
    qe_ShareRoot = oldShare_;
  }
  std::string oldShare_;
  std::unique_ptr<TRV> rv_;
};

TEST_F(SampleFightScreenTest, EveryElementLoadsWithItsColumns) {
  RV->LoadFightPictures();
  RV->LoadSeaMonsterPictures();
  const auto& layouts = testkit::FightElementLayouts();
  for (size_t e = 0; e < layouts.size(); ++e) {
    const TMyImage* img = RV->Element(layouts[e].name);
    ASSERT_NE(img, nullptr) << layouts[e].name;
    ASSERT_TRUE(img->Picture && img->Picture->Loaded()) << layouts[e].name;
    EXPECT_EQ(img->Picture->Width(), layouts[e].width) << layouts[e].name;
    EXPECT_EQ(img->Picture->Height(), layouts[e].height) << layouts[e].name;
    const int lastColumn = (layouts[e].width - 1) / layouts[e].cellWidth;
    EXPECT_EQ(img->Picture->PixelAt(layouts[e].width - layouts[e].cellWidth / 2, layouts[e].height / 2),
              testkit::FightElementColour(static_cast<int>(e), lastColumn));
  }
  RV->FightKind = 1;
  ASSERT_TRUE(RV->EnterFight());
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(RV->MarkPictures[k] && RV->MarkPictures[k]->Loaded());
  ActiveFight->FightKind = 19;
  RV->LoadWarModePictures();
  EXPECT_TRUE(RV->HeroPictures[4] && RV->WarPictures[62] && RV->WarSmallPictures[9]);
}

TEST_F(SampleFightScreenTest, ScriptedBattleLoads) {
  RV->FightKind = 3;
  ASSERT_TRUE(RV->EnterFight());
  TRV_Fight& f = *ActiveFight;
  f.FightKind = 3;
  RV->LoadScriptedBattle(RV->BasePath + "rol\\19001.xxx");
  EXPECT_EQ(f.StartNpcPlacements[0].NpcCode, 517);
  EXPECT_EQ(f.StartNpcPlacements[1].Row, 26);
  EXPECT_EQ(f.Dialogue[0].SpeakerCode, 517);
  EXPECT_EQ(RV->SceneNumber, 42);
  EXPECT_EQ(f.GridExtent, 60);
  EXPECT_GT(f.MapPixelWidth, 0);
  EXPECT_EQ(f.SideGoals[0].WipeOutCheck, 1);
  EXPECT_EQ(f.SideGoals[1].LoseOnOwnDown, 1);
  // The scene's pictures: its ground and the standing elements of the scene map.
  ZQW_SceneHandle* scene = BattleSceneHandle();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Elements.size(), 3u);
  EXPECT_NE(scene->Pictures().Get("s42"), nullptr);
  EXPECT_NE(scene->Pictures().Get("b42rock"), nullptr);
}

TEST_F(SampleFightScreenTest, BattleSceneGroundAndRocksDrawInTheFight) {
  RV->FightKind = 1;
  ASSERT_TRUE(RV->EnterFight());
  TRV_Fight& f = *ActiveFight;
  f.FightKind = 1;
  f.SceneId = 4200;
  RV->LoadBattleGrid(4200);
  RV->DrawFightGround();
  ASSERT_EQ(RV->ObjectCount, 2) << "both rocks stand in view";
  RV->BuildFightDrawList();
  for (int i = 0; i < RV->ObjectCount; ++i) {
    ASSERT_EQ(RV->DrawList[i].Id, 1000 + i);
    RV->DrawSceneObject(i);
  }
  // The first rock's middle (scene point (690, 444)) shows the rock over the grass.
  const int32_t x = 690 + f.MapOriginX + RV->SceneOffsetX, y = 444 + f.MapOriginY + RV->SceneOffsetY;
  const uint16_t rock = qe_ScreenPic.PixelAt(x, y);
  EXPECT_NE(rock, 0);
  EXPECT_NE(rock, qe_ScreenPic.PixelAt(x - 100, y)) << "the grass beside it";
}

}  // namespace
