// The sample fight pictures load into every element of the fight screen in their cell layouts, and the
// scripted sample battle loads its roles, talk, scene and side rules. The field battle's scene lays its ground
// over the whole map, its players wear a man's figure, and the emblems over the heads are banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "fight/RV_BattleScene.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_figcache.h"
#include "foundation/qe_figrules.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "sampledata.h"
#include "map/qe_ground.h"
#include "sampledata_fight.h"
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
    if (std::string_view(layouts[e].name) == "bone") {
      // The fallen bodies, a picture of their own: four cells of 160 x 72, as the fight draws them.
      EXPECT_EQ(img->Picture->Width(), 640);
      EXPECT_EQ(img->Picture->Height(), 72);
      continue;
    }
    if (std::string_view(layouts[e].name) == "arrow1") {
      // The pointer marker: two rows of six cells of 28 x 27.
      EXPECT_EQ(img->Picture->Width(), 6 * 28);
      EXPECT_EQ(img->Picture->Height(), 2 * 27);
      continue;
    }
    if (std::string_view(layouts[e].name) == "Table6a") {
      // The gains box keeps the size the fight draws it in, with a plate of its own.
      EXPECT_EQ(img->Picture->Width(), 188);
      EXPECT_EQ(img->Picture->Height(), 108);
      continue;
    }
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

TEST_F(SampleFightScreenTest, FieldBattleGroundCoversTheWholeMap) {
  ASSERT_TRUE(LoadBattleScenePictures("9605"));
  ZQW_SceneHandle* scene = BattleSceneHandle();
  ASSERT_NE(scene, nullptr);
  const Tqe_PlainPic* tile = scene->Pictures().Get(sampledata::kFieldGroundPicture);
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->Width(), sampledata::kFieldGroundTile);
  // Grass and earth, no hole: more than two colours, none the key.
  std::set<uint16_t> colours;
  for (int y = 0; y < tile->Height(); y += 3)
    for (int x = 0; x < tile->Width(); x += 3) colours.insert(tile->PixelAt(x, y));
  EXPECT_EQ(colours.count(0), 0u) << "a hole in the ground";
  EXPECT_GT(colours.size(), 3u) << "a flat ground";
  // Every point of the map lies on a flat element of the ground, drawn under the figures.
  for (int y = 0; y < sampledata::kFieldSceneHeight; y += 97)
    for (int x = 0; x < sampledata::kFieldSceneWidth; x += 97) {
      bool covered = false;
      for (const auto& e : scene->Elements)
        covered = covered || (e.Layer == 2 && e.Name == sampledata::kFieldGroundPicture && x >= e.X &&
                              x < e.X + e.Width && y >= e.Y && y < e.Y + e.Height);
      ASSERT_TRUE(covered) << x << ", " << y;
    }
  FreeBattleScenePictures();
}

// Every figure of the sample fights holds, in every direction of its walking, standing and striking files, as
// many frames as the battle steps through (a frame it lacks would leave the figure out of the picture).
TEST_F(SampleFightScreenTest, FightFiguresHoldEveryFrameTheBattleDraws) {
  Tqe_MrgFile npc("role\\NPC.mrg", MrgMissing::Empty);
  for (int32_t figure : {1, 2, 3, static_cast<int>(sampledata::kSampleFieldBattleFigure)})
    for (int action = 1; action <= 3; ++action) {
      const int32_t index = npc.IndexOf(NpcEntryName(figure, action));
      ASSERT_GE(index, 0) << figure << " " << action;
      const std::vector<uint8_t> entry = npc.ReadAllBytes(index);
      for (int direction = 0; direction < 8; ++direction) {
        FigureFrameHead head;
        FrameSet<kNpcFramesPerDirection> set;
        ASSERT_TRUE(DecodeFigureEntry(entry, direction, head, set)) << figure << " " << action;
        EXPECT_GE(set.frameCount, FigureFrameCount(figure, action)) << figure << " " << action << " " << direction;
      }
    }
}

TEST_F(SampleFightScreenTest, FieldBattlePlayersWearAMan) {
  Tqe_MrgFile npc("role\\NPC.mrg", MrgMissing::Empty);
  for (int action = 1; action <= 3; ++action) {
    const int32_t index = npc.IndexOf(NpcEntryName(sampledata::kSampleFieldBattleFigure, action));
    ASSERT_GE(index, 0) << action;
    const std::vector<uint8_t> entry = npc.ReadAllBytes(index);
    for (int direction = 0; direction < 8; direction += 3) {
      FigureFrameHead head;
      FrameSet<kNpcFramesPerDirection> set;
      ASSERT_TRUE(DecodeFigureEntry(entry, direction, head, set)) << action;
      ASSERT_EQ(set.frameCount, sampledata::kSampleFigureFrames);
      const FrameRecord& r = *set.Record(0);
      const uint8_t* px = set.Frame(0);
      // A face above the robe, clear ground beside the head, and the legs apart.
      auto colourAt = [&](int x, int y) { return head.palette[px[static_cast<size_t>(y) * r.width + x]]; };
      int skinTop = r.height, robeTop = r.height;
      for (int y = r.height - 1; y >= 0; --y)
        for (int x = 0; x < r.width; ++x) {
          if (colourAt(x, y) == sampledata::kSampleFieldBattleSkin) skinTop = y;
          if (colourAt(x, y) == sampledata::kSampleFieldBattleBody) robeTop = y;
        }
      EXPECT_LT(skinTop + 10, robeTop) << "the face over the robe";
      EXPECT_EQ(px[static_cast<size_t>(skinTop + 4) * r.width + 1], 0) << "the ground beside the head";
      EXPECT_EQ(px[static_cast<size_t>(r.height - 16) * r.width + r.width / 2], 0) << "between the legs";
      EXPECT_NE(set.Frame(1)[static_cast<size_t>(r.height - 1) * r.width + 11], px[static_cast<size_t>(r.height - 1) * r.width + 11])
          << "the feet move between frames";
    }
  }
}

TEST_F(SampleFightScreenTest, EmblemsOverTheHeadsAreBanners) {
  RV->LoadFightPictures();
  const TMyImage* img = RV->Element("Beast1");
  ASSERT_TRUE(img && img->Picture && img->Picture->Loaded());
  const Tqe_Mem8bit& p = *img->Picture;
  ASSERT_GE(p.Width(), 8 * 36);
  for (int c = 0; c < 8; ++c) {
    int ink = 0;
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 36; ++x) ink += p.PixelAt(36 * c + x, y) != 0;
    EXPECT_GT(ink, 36 * 36 / 3) << c << ": the banner";
    EXPECT_LT(ink, 36 * 36 * 2 / 3) << c << ": a block, not a banner";
    EXPECT_NE(p.PixelAt(36 * c + 6, 30), 0) << c << ": the pole under the banner";
    EXPECT_EQ(p.PixelAt(36 * c + 20, 30), 0) << c << ": clear under the banner";
  }
}

// The fallen bodies: the first two looks a man (his robe, no fur), the last two a wolf (its fur, no robe); the
// pointer marker an arrow in every cell, narrowing to a point at its foot, green in the own side's row and red
// in the others'; the gains box a plate whose rows and columns outside the gains are the key.
TEST_F(SampleFightScreenTest, FallenBodiesPointerArrowsAndGainsBoxHaveFaces) {
  RV->LoadFightPictures();
  const TMyImage* bone = RV->Element("bone");
  ASSERT_TRUE(bone && bone->Picture && bone->Picture->Loaded());
  for (int c = 0; c < 4; ++c) {
    int robe = 0, fur = 0;
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 160; ++x) {
        const uint16_t px = bone->Picture->PixelAt(160 * c + x, y);
        robe += px == sampledata::kSampleFallenRobe;
        fur += px == sampledata::kSampleFallenWolfFur;
      }
    EXPECT_EQ(robe > 0, c < 2) << c << ": a man's robe";
    EXPECT_EQ(fur > 200, c >= 2) << c << ": a wolf's fur";
  }
  const TMyImage* arrow = RV->Element("arrow1");
  ASSERT_TRUE(arrow && arrow->Picture && arrow->Picture->Loaded());
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 6; ++column) {
      const uint16_t body = row == 0 ? sampledata::kSampleOwnArrow : sampledata::kSampleOtherArrow;
      int ink = 0, widest = 0, lowest = -1, lowestWidth = 0;
      for (int y = 0; y < 27; ++y) {
        int width = 0;
        for (int x = 0; x < 28; ++x) width += arrow->Picture->PixelAt(28 * column + x, 27 * row + y) == body;
        ink += width;
        widest = std::max(widest, width);
        if (width > 0) lowest = y, lowestWidth = width;
      }
      EXPECT_GT(ink, 60) << row << "," << column << ": the arrow";
      EXPECT_LT(ink, 28 * 27 / 2) << row << "," << column << ": an arrow, not a box";
      EXPECT_GE(widest, 12) << row << "," << column << ": its head";
      EXPECT_GT(lowest, 15) << row << "," << column;
      EXPECT_LE(lowestWidth, 3) << row << "," << column << ": its point at its foot";
    }
  const TMyImage* gains = RV->Element("Table6a");
  ASSERT_TRUE(gains && gains->Picture && gains->Picture->Loaded());
  const Tqe_Mem8bit& g = *gains->Picture;
  EXPECT_EQ(g.PixelAt(94, 5), 0) << "the key above the gains";
  EXPECT_EQ(g.PixelAt(184, 40), 0) << "the key right of the gains";
  EXPECT_EQ(g.PixelAt(94, 100), 0) << "the key below the gains";
  EXPECT_EQ(g.PixelAt(94, 40), sampledata::kSampleGainsPlate) << "the plate under the gains";
}

}  // namespace
