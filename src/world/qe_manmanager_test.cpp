#include "world/qe_manmanager.h"

#include <gtest/gtest.h>

#include "foundation/qe_hover.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"

namespace {

class ManManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 500000;
    qe_Mans = &men_;
    qe_MapCtrl = &map_;
    qe_SceneState = &scene_;
    scene_.SceneKind = 0;
  }
  void TearDown() override {
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_SceneState = nullptr;
    qe_DornDraw = nullptr;
    qe_SceneHandle = nullptr;
    qe_HoverTarget = nullptr;
  }
  Tqe_Man* Add(int32_t id, uint16_t map, int32_t x, int32_t y) {
    Tqe_Man* m = men_.GetMan(men_.AddMan(id));
    m->NowMap = map;
    m->PlaceAt(x, y, 4);
    return m;
  }
  Tqe_ManManager men_;
  Tqe_MapCtrl map_;
  Tqe_SceneState scene_;
};

TEST_F(ManManagerTest, SlotsKeepTheirIndexesAndHoles) {
  EXPECT_EQ(men_.AddMan(10), 0);
  EXPECT_EQ(men_.AddMan(20), 1);
  EXPECT_EQ(men_.AddMan(30), 2);
  Tqe_Man* thirty = men_.GetMan(2);
  men_.RemoveMan(20);
  EXPECT_EQ(men_.GetMan(1), nullptr);
  EXPECT_EQ(men_.UsedCount, 3);
  EXPECT_EQ(men_.GetMan(2), thirty);  // indexes never shift
  EXPECT_EQ(men_.AddMan(40), 1);
  EXPECT_EQ(men_.AddMan(30), 2);  // found, not made again
  EXPECT_EQ(men_.ManCount, 3);
  men_.RemoveMan(30);
  EXPECT_EQ(men_.UsedCount, 2);
  EXPECT_EQ(men_.GetMan(2), nullptr);  // at the used count: nil although the array has room

  // A hole before the slot of a man already present never makes a second man of his id.
  men_.AddMan(50);
  men_.RemoveMan(40);
  EXPECT_EQ(men_.AddMan(50), 2);
  EXPECT_EQ(men_.ManCount, 2);
  // Removing the last used slot lowers the count past the holes before it.
  men_.RemoveMan(50);
  EXPECT_EQ(men_.UsedCount, 1);
  men_.RemoveMan(12345);  // unknown: nothing
  EXPECT_EQ(men_.ManCount, 1);
}

TEST_F(ManManagerTest, AFullTableAnswersMinusOne) {
  for (int32_t id = 1; id <= Tqe_ManManager::kMaxMen; ++id) ASSERT_EQ(men_.AddMan(id), id - 1);
  EXPECT_EQ(men_.AddMan(99999), -1);
  EXPECT_EQ(men_.AddMan(2800), 2799);
  men_.RemoveMan(5);
  EXPECT_EQ(men_.AddMan(99999), 4);
}

TEST_F(ManManagerTest, FreeingAManClearsTheReferencesToHim) {
  Tqe_Man* m = Add(7, 1, 10, 10);
  map_.AddToDrawList(m, TDrawKind::Man, 10, 10);
  qe_HoverTarget = m;
  men_.RemoveMan(7);
  EXPECT_EQ(qe_HoverTarget, nullptr);
  EXPECT_EQ(map_.DrawCount, 0);
}

TEST_F(ManManagerTest, FastTestIdsAreASettingEmptyByDefault) {
  EXPECT_EQ(men_.GetMan(men_.AddMan(341))->Speed, 260);
  men_.FastTestIds = {342};
  EXPECT_EQ(men_.GetMan(men_.AddMan(342))->Speed, 1000);
}

TEST_F(ManManagerTest, MapChangeKeepsTheOwnMansState) {
  men_.MyRole = Add(77, 1, 100, 100);
  men_.MyRole->Speed = 274;
  men_.MyRole->AuraKind = 3;
  men_.MyRole->AuraDuration = 900000;
  men_.MyRole->PetKind = 12;
  Add(88, 1, 0, 0);
  men_.ClearMen();
  EXPECT_EQ(men_.MyRole, nullptr);
  EXPECT_EQ(men_.UsedCount, 0);
  EXPECT_EQ(men_.ManCount, 0);
  men_.PathStep = 3;
  men_.RestoreOwnMan(640, 480, 77);  // the role's id
  ASSERT_NE(men_.MyRole, nullptr);
  EXPECT_EQ(men_.GetMan(0), men_.MyRole);
  EXPECT_EQ(men_.MyRole->Id, 77);
  EXPECT_EQ(men_.MyRole->X, 640);
  EXPECT_EQ(men_.MyRole->Speed, 274);
  EXPECT_EQ(men_.MyRole->AuraKind, 3);
  EXPECT_EQ(men_.MyRole->PetKind, 12);
  EXPECT_EQ(men_.PathStep, -1);
  EXPECT_EQ(men_.GetOwnWalkDirection(), -1);
  men_.MyRole->WalkTo(640, 0);
  EXPECT_EQ(men_.GetOwnWalkDirection(), 0);
}

TEST_F(ManManagerTest, FilterNameReplacesBlanksAndUnshowableCharacters) {
  EXPECT_EQ(Tqe_ManManager::FilterName("ab cd"), "ab$cd");
  EXPECT_EQ(Tqe_ManManager::FilterName("Plain"), "Plain");
  EXPECT_EQ(Tqe_ManManager::FilterName(std::string("a\0b", 3)), "a!b");
  EXPECT_EQ(Tqe_ManManager::FilterName("a\xA1\x40"), "a$$");
  EXPECT_EQ(Tqe_ManManager::FilterName("a\xA4"), "");
}

TEST_F(ManManagerTest, ReachTestOnTileMaps) {
  TDorn_Draw ground;
  ground.SetSize(200, 200);
  qe_DornDraw = &ground;
  men_.MyRole = Add(1, 3, 50 * 16 + 8, 50 * 16 + 8);
  Add(2, 3, 50 * 16 + 8, 50 * 16 + 8);   // same cell
  Add(3, 3, 60 * 16 + 8, 55 * 16 + 8);   // open ground
  Add(4, 3, 94 * 16 + 8, 50 * 16 + 8);   // 44 columns apart
  Add(5, 3, 70 * 16 + 8, 70 * 16 + 8);   // enclosed below
  Add(6, 4, 60 * 16 + 8, 55 * 16 + 8);   // another map
  Add(7, 3, 93 * 16 + 8, 50 * 16 + 8);   // 43 columns apart: his cell falls on the border
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr)
      if (dc || dr) ground.SetCellBlocked({70 + dc, 70 + dr}, true);
  EXPECT_TRUE(men_.CanReachMan(2));
  EXPECT_TRUE(men_.CanReachMan(3));
  EXPECT_TRUE(men_.CanReachManObj(men_.GetMan(men_.IndexOfId(3))));
  EXPECT_FALSE(men_.CanReachMan(4));
  EXPECT_FALSE(men_.CanReachMan(5));
  EXPECT_FALSE(men_.CanReachMan(6));
  EXPECT_FALSE(men_.CanReachMan(7));
  EXPECT_FALSE(men_.CanReachMan(999));
  // A wall between them with no gap inside the window.
  for (int r = 0; r < 200; ++r) ground.SetCellBlocked({55, r}, true);
  EXPECT_FALSE(men_.CanReachMan(3));
  for (int kind : {2, 3, 4, 5, 7, 9}) {
    scene_.SceneKind = kind;
    EXPECT_FALSE(men_.CanReachMan(2)) << kind;
  }
}

TEST_F(ManManagerTest, NearbyMenByRectangleInFightScenesElseTheDrawList) {
  men_.MyRole = Add(1, 5, 1000, 1000);
  struct Case {
    int32_t id, map, x, y;
  } cases[] = {{2, 5, 1399, 1299}, {3, 5, 600, 700}, {4, 5, 1400, 1000}, {5, 5, 1000, 699}, {6, 6, 1000, 1000}};
  for (const auto& c : cases) Add(c.id, static_cast<uint16_t>(c.map), c.x, c.y);
  for (int kind : {2, 3, 5}) {
    scene_.SceneKind = kind;
    uint8_t count = 0;
    std::vector<int32_t> ids;
    men_.GetNearbyManIds(count, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3})) << kind;
    EXPECT_EQ(count, 2);
  }
  scene_.SceneKind = 0;
  map_.AddToDrawList(men_.GetMan(men_.IndexOfId(6)), TDrawKind::Man, 1, 1);
  map_.AddToDrawList(men_.MyRole, TDrawKind::Man, 2, 2);
  map_.AddToDrawList(men_.GetMan(men_.IndexOfId(4)), TDrawKind::Man, 3, 3);
  map_.AddToDrawList(nullptr, TDrawKind::MapObject, 4, 4);
  uint8_t count = 0;
  std::vector<int32_t> ids;
  men_.GetNearbyManIds(count, ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{6, 4}));
}

TEST_F(ManManagerTest, MenInViewEnterTheDrawList) {
  men_.MyRole = Add(1, 5, 500, 400);
  Add(2, 5, 100, 300);
  Add(3, 5, 900, 300);  // right of the view rectangle on a tile map (vx + 845)
  Tqe_Man* hidden = Add(4, 5, 200, 200);
  hidden->ReadyFlag = 0;
  men_.AddMenToDrawList(0, 0);
  ASSERT_EQ(map_.DrawCount, 2);
  EXPECT_EQ(map_.DrawList[0].Object, men_.GetMan(1));
  EXPECT_EQ(map_.DrawList[1].Object, men_.MyRole);
}

}  // namespace


namespace {

TEST(ManPicturesTest, SharedPicturesLoadFromTheirArchivesAndMissingOnesStayEmpty) {
  testkit::DataRootDir dir;
  const std::vector<uint16_t> palette = {0, 0xF800};
  const std::vector<uint8_t> indices = {0, 1, 1, 0};
  const std::string pic = testkit::Mem8bitEntryBytes(2, 2, palette, indices);
  testkit::MrgBuilder().Add("king", pic).Add("kings", pic).WriteTo(dir.Path() / "pic/king.mrg");
  testkit::MrgBuilder().Add("God_bmp3", pic).WriteTo(dir.Path() / "pic/EP15.mrg");
  testkit::MrgBuilder().Add("Flash07", pic).WriteTo(dir.Path() / "pic/BixFlash01.mrg");
  testkit::MrgBuilder().Add("612", pic).WriteTo(dir.Path() / "pic/FlashPic02.mrg");
  Tqe_ManManager men;
  men.LoadPictures();
  const TManPictures& p = *men.Pictures;
  EXPECT_EQ(p.KingPicture.Width(), 2);
  EXPECT_EQ(p.KingsPicture.Width(), 2);
  EXPECT_EQ(p.TenthPictures[0].Width(), 0);  // no archive: empty
  EXPECT_EQ(p.GodPictures[3].Width(), 2);
  EXPECT_TRUE(p.GodPictures[3].UseKey());
  EXPECT_EQ(p.FlashSheets[7].FrameCount, 13);
  EXPECT_EQ(p.FlashSheets[7].FrameWidth, 150);
  EXPECT_EQ(p.FlashSheets[1].FrameCount, 0);  // a missing sheet keeps a zero record
  EXPECT_EQ(p.FlashPictures[3].Width(), 2);   // "612" from the second archive
  EXPECT_EQ(p.LeapTile.PixelAt(15, 15), 520);
}

}  // namespace

namespace {

class VehicleHooks : public TManHooks {
 public:
  std::array<int32_t, 20> riders{};
  int32_t vehicle = 0;
  std::array<int32_t, 7> crew{};
  bool ship = false;
  std::vector<int32_t> children;
  bool CartRiders(std::array<int32_t, 20>& ids, int32_t& number) override {
    ids = riders;
    number = vehicle;
    return vehicle != 0;
  }
  bool ShipCrew(std::array<int32_t, 7>& ids) override {
    ids = crew;
    return ship;
  }
  void AddChildToDrawList(int32_t manId) override { children.push_back(manId); }
};

TEST_F(ManManagerTest, CartRidersAndShipCrewEnterTheDrawList) {
  VehicleHooks hooks;
  SetManHooks(&hooks);
  men_.MyRole = Add(1, 5, 100, 100);
  Tqe_Man* rider = Add(2, 5, 700, 500);
  rider->HasChild = 1;
  Add(3, 5, 700, 560);  // below the screen rectangle of a small vehicle number
  hooks.riders = {1, 2, 3, 0, 99};
  hooks.vehicle = 310;
  men_.AddCartMenToDrawList(5000, 5000);
  EXPECT_EQ(map_.DrawCount, 2);
  EXPECT_EQ(hooks.children, (std::vector<int32_t>{2}));

  map_.ClearDrawList();
  hooks.vehicle = 0;
  hooks.ship = true;
  for (int32_t id = 10; id < 20; ++id) Add(id, 5, 0, 0)->SeaX = 300;
  hooks.crew = {10, 11, 12, 13, 14, 15, 16};
  men_.AddDeckMenToDrawList(0, 0);
  EXPECT_EQ(map_.DrawCount, 7);
  SetManHooks(nullptr);
}

// Looking into the ridden vehicle, the tile map gives way to its interior: only the riders (and their
// children) are listed, and the cart scene runs only while the hook says so on a tile map.
TEST_F(ManManagerTest, TheCartSceneListsOnlyTheRidersInPlaceOfTheTileMap) {
  VehicleHooks hooks;
  SetManHooks(&hooks);
  ZQW_SceneHandle interior;
  qe_SceneHandle = &interior;
  men_.MyRole = Add(1, 5, 300, 300);
  Add(2, 5, 320, 310)->HasChild = 1;
  Add(3, 5, 340, 320);  // in view but riding nothing
  hooks.riders = {1, 2};
  hooks.vehicle = 101;
  bool inside = true;
  Tqe_MapCtrl::CartSceneHook = [&](int32_t& vehicle, bool& scenery) {
    vehicle = 101;
    scenery = false;
    return inside;
  };
  EXPECT_TRUE(Tqe_MapCtrl::CartSceneRuns());
  map_.DrawWorld();
  EXPECT_EQ(map_.DrawCount, 2);
  EXPECT_EQ(hooks.children, (std::vector<int32_t>{2}));
  scene_.SceneKind = 1;
  EXPECT_FALSE(Tqe_MapCtrl::CartSceneRuns());
  scene_.SceneKind = 0;
  inside = false;
  EXPECT_FALSE(Tqe_MapCtrl::CartSceneRuns());
  map_.DrawWorld();  // no tile ground here: nothing is listed
  EXPECT_EQ(map_.DrawCount, 0);
  Tqe_MapCtrl::CartSceneHook = nullptr;
  SetManHooks(nullptr);
}

}  // namespace

namespace {

class EmoteHooks : public TManHooks {
 public:
  bool done = false;
  int32_t target = 0;
  std::vector<int32_t> fired;
  int32_t EmoteTargetId() override { return target; }
  bool ApproachDone() override { return done; }
  void FireApproachEmote(Tqe_Man& m) override {
    fired.push_back(m.Id);
    done = true;
  }
};

TEST_F(ManManagerTest, TheApproachEmoteFiresOnceTheTargetComesNear) {
  EmoteHooks hooks;
  SetManHooks(&hooks);
  men_.MyRole = Add(1, 5, 400, 300);
  Tqe_Man* t = Add(2, 5, 560, 300);
  hooks.target = 2;
  men_.AddMenToDrawList(0, 0);
  EXPECT_TRUE(hooks.fired.empty());  // 160 pixels away: not yet
  t->PlaceAt(520, 300, 4);
  map_.ClearDrawList();
  men_.AddMenToDrawList(0, 0);
  map_.ClearDrawList();
  men_.AddMenToDrawList(0, 0);
  EXPECT_EQ(hooks.fired, (std::vector<int32_t>{2}));
  SetManHooks(nullptr);
}

}  // namespace
