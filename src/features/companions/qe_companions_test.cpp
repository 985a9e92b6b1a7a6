// The pet figure's rules (kind table, place beside the owner, long walks, needs clock, errand waits), the pet
// sub-codes of kind 183 through the dispatcher (malformed bodies dropped with a warning line), feeding and
// the growth-point allocation's request.
#include "features/companions/qe_companions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petform.h"
#include "features/companions/qe_petskillform.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "map/qe_diamondgrid.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "testsupport/fake_diamond_grid.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_man.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
std::string L(uint32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }

// A pet status body (sub-code 24 after the sub-code byte).
std::string Status(uint16_t kind, uint8_t satiety, uint8_t mood, uint8_t growthPoints, const std::string& name) {
  return B({60}) + L(5000) + B({satiety, 20, 30, 40, 50, 10, mood, 0, growthPoints}) + W(kind) + L(0) +
         std::string(24, '\0') + name;
}

class CompanionsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterMessageHandler(183, [this](Tqe_Session&, uint8_t, const std::string& body) { passedOn.push_back(body); });
    RegisterCompanionsFeature();
    role->pets[0].inUse = 1;
    role->pets[0].kind = 52003;
    role->pets[0].name = "小宝";
  }
  void TearDown() override {
    if (men.MyRole) ReleaseManPet(*men.MyRole);
    FreeCompanionsWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Dispatch(const std::string& body) { DispatchMessage(session, 183, body); }
  Tzu_Pet* Own() { return men.MyRole->Pet; }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  std::vector<std::string> passedOn;
  testkit::TempDir dir;
};

TEST(PetFigure, KindTableGivesPictureOffsetsAndHeight) {
  struct Case {
    int32_t kind;
    uint8_t variant;
    int scene;
    int32_t picture, ox, oy, h;
  } cases[] = {
      {52003, 1, 0, 20500, -15, -50, 15}, {52003, 0, 1, 20500, 15, 5, 15},  {52004, 0, 0, 20501, 15, -25, 40},
      {52004, 0, 8, 20501, 15, 5, 25},    {52008, 1, 3, 20511, -20, -45, 10}, {52019, 1, 1, 20518, 30, 20, 25},
  };
  for (const Case& c : cases) {
    Tzu_Pet pet(nullptr);
    pet.SetKindVariant(c.kind, c.variant, c.scene);
    EXPECT_EQ(pet.Picture, c.picture) << c.kind;
    EXPECT_EQ(pet.PlaceX, c.ox) << c.kind;
    EXPECT_EQ(pet.PlaceY, c.oy) << c.kind;
    EXPECT_EQ(pet.Height, c.h) << c.kind;
  }
  // A kind outside the table changes only the kind.
  Tzu_Pet pet(nullptr);
  pet.SetKindVariant(52003, 1, 0);
  pet.SetKindVariant(53000, 0, 0);
  EXPECT_EQ(pet.Kind, 53000);
  EXPECT_EQ(pet.Picture, 20500);
}

TEST(PetFigure, PlaceBesideTheOwnerByHisFacing) {
  Tqe_Man owner;
  Tzu_Pet pet(&owner);
  pet.PlaceX = 20;
  pet.PlaceY = 10;
  pet.Height = 10;
  struct Case {
    uint8_t direction;
    int scene;
    int32_t x, y;
  } cases[] = {{0, 0, 960, 485}, {4, 0, 960, 490}, {1, 0, 980, 510}, {6, 0, 1000, 510}, {3, 0, 1020, 510},
               {0, 1, 940, 485}, {2, 1, 1000, 530}, {7, 8, 1040, 520}, {5, 3, 1000, 500}};
  for (const Case& c : cases) {
    owner.Direction = c.direction;
    int32_t x = 0, y = 0;
    pet.PlaceBeside(1000, 500, c.scene, x, y);
    EXPECT_EQ(x, c.x) << int(c.direction) << " " << c.scene;
    EXPECT_EQ(y, c.y) << int(c.direction) << " " << c.scene;
  }
}

TEST(PetFigure, ErrandWaitsAreClampedAndAZeroSumWaitsTheLongest) {
  EXPECT_EQ(Tzu_Pet::ErrandWait(0, 10), 252000u);
  EXPECT_EQ(Tzu_Pet::ErrandWait(100, 150), 12000u);
  EXPECT_EQ(Tzu_Pet::ErrandWait(0, 0), 280000u);
  EXPECT_EQ(Tzu_Pet::ErrandWait(0, 8), 280000u);  // 312 s clamps to 278 s
  EXPECT_EQ(PetGrowthStage(120000), 2);
  EXPECT_EQ(PetGrowthStage(50000), 4);
  EXPECT_EQ(PetGrowthStage(9999), 0);
}

TEST(PetFigure, AwayStepsWalkWhereTheFinderAllowsOrLoseSight) {
  TDorn_Draw ground;
  ground.SetSize(60, 60);
  qe_DornDraw = &ground;
  // Each case: the cells blocked (columns c0..c1 over rows r0..r1), the pet's place and the step's target
  // on the tile map (16-px cells, the band 3..19 from the view's origin 0, 0).
  struct Case {
    const char* what;
    int32_t c0, c1, r0, r1;
    int32_t x, tx;
    bool walks, outOfSight;
  } cases[] = {
      {"an open step", 0, -1, 0, -1, 200, 240, true, false},
      {"a wall with a way around", 13, 13, 10, 14, 200, 240, true, false},
      {"a wall across the view", 13, 13, 0, 59, 200, 240, false, false},
      {"a blocked target after two free cells", 15, 15, 12, 12, 200, 240, true, true},
      {"a pet beyond the band", 0, -1, 0, -1, 400, 440, false, true},
  };
  for (const Case& c : cases) {
    ground.SetSize(60, 60);
    for (int32_t col = c.c0; col <= c.c1; ++col)
      for (int32_t row = c.r0; row <= c.r1; ++row) ground.SetCellBlocked({col, row}, true);
    Tzu_Pet pet(nullptr);
    pet.X = c.x;
    pet.Y = 200;
    pet.StepOnTileMap(c.tx, 200);
    EXPECT_EQ(pet.Walking != 0, c.walks) << c.what;
    if (c.walks) {
      EXPECT_EQ(pet.TargetX, c.tx) << c.what;
    }
    EXPECT_EQ(pet.OutOfSight != 0, c.outOfSight) << c.what;
  }
  qe_DornDraw = nullptr;
}

TEST_F(CompanionsTest, TheHaloLightsTheLightMapWithTheStagesMaskOnTheOwnMansMap) {
  qe_LightMap.SetSize(800, 600);
  const auto reset = [] { std::fill(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, uint16_t{64}); };
  // Stage 2's pair (masks 2 and 3): 100 for even frames, 70 for odd ones (doubled into the map).
  const auto mask = [](Tqe_PlainPic& m, uint16_t v) {
    m.SetSize(20, 20);
    std::fill(m.Pixels(), m.Pixels() + 400, v);
  };
  mask(qe_LightMasks[1][0], 100);
  mask(qe_LightMasks[1][1], 70);
  Tqe_SceneState scene;
  scene.MapId = 1001;
  qe_SceneState = &scene;
  men.MyRole->NowMap = 1001;
  Tzu_Pet pet(men.MyRole);
  struct Case {
    int stage;
    uint8_t frame;
    uint16_t sceneMap;
    uint16_t centre;
  } cases[] = {{2, 0, 1001, 200}, {2, 3, 1001, 140}, {0, 0, 1001, 64}, {2, 0, 1002, 64}};
  for (const Case& c : cases) {
    reset();
    scene.MapId = c.sceneMap;
    pet.Frame = c.frame;
    pet.DrawHalo(c.stage, 400, 300);
    EXPECT_EQ(qe_LightMap.Pixels()[300 * 800 + 400], c.centre) << c.stage << " " << int(c.frame) << " " << c.sceneMap;
    EXPECT_EQ(qe_LightMap.Pixels()[300 * 800 + 420], 64);  // outside the 20 x 20 mask
  }
  qe_SceneState = nullptr;
  qe_LightMasks[1][0].FreePixels();
  qe_LightMasks[1][1].FreePixels();
  qe_LightMap.FreePixels();
}

TEST_F(CompanionsTest, StatusAndSelectionAttachTheOwnPetWhichFollowsAndWalks) {
  Dispatch(B({14, 1}));
  ASSERT_NE(Own(), nullptr);
  EXPECT_EQ(Own()->Kind, 52003);
  EXPECT_EQ(Own()->Name, "小宝");
  Dispatch(B({24}) + Status(52005, 80, 90, 3, "阿黄"));
  EXPECT_EQ(role->GetPetKind(), 52005);
  EXPECT_EQ(role->GetPetName(), "阿黄");
  EXPECT_EQ(role->GetPetMood(), 2);
  EXPECT_EQ(Own()->Kind, 52005);
  EXPECT_EQ(Own()->Picture, 20503);

  // A walk 3,000 pixels or more along an axis puts the pet at its target at once.
  Own()->X = Own()->StartX = 100;
  Own()->TargetX = 4100;
  Own()->Walking = 1;
  Own()->Update();
  EXPECT_EQ(Own()->X, 4100);
  EXPECT_EQ(Own()->Walking, 0);
  // A short walk moves toward the target, never past it.
  Own()->StartX = Own()->X = 100;
  Own()->StartY = Own()->Y = Own()->TargetY = 100;
  Own()->TargetX = 200;
  Own()->WalkStart = CurrentTimeMs;
  Own()->Walking = 1;
  CurrentTimeMs += 400;
  Own()->Update();
  EXPECT_GT(Own()->X, 100);
  EXPECT_LE(Own()->X, 200);
  CurrentTimeMs += 5000;
  Own()->Update();
  EXPECT_EQ(Own()->X, 200);
  EXPECT_EQ(Own()->Walking, 0);
}

// A pet attached to a man stands at its place beside him at once, standing and turned as he is: not under his
// feet, where its name and needs would stand on him.
TEST_F(CompanionsTest, AnAttachedPetStandsBesideItsOwner) {
  Tqe_SceneState scene;
  scene.SceneKind = 0;  // a tile map, without its walking grid: no free spot is looked for
  qe_SceneState = &scene;
  men.MyRole->SetX(600);
  men.MyRole->SetY(500);
  men.MyRole->Direction = 4;
  AttachPetToMan(*men.MyRole, 52019, "小宝");  // the kind without variants: offsets 15, -25, height 40 on tile maps
  ASSERT_NE(Own(), nullptr);
  int32_t px = 0, py = 0;
  Own()->PlaceBeside(600, 500, CurrentSceneKind(), px, py);
  EXPECT_NE(px, 600);
  EXPECT_EQ(Own()->X, px);
  EXPECT_EQ(Own()->Y, py);
  EXPECT_EQ(Own()->Walking, 0);
  EXPECT_EQ(Own()->Direction, 4);
  qe_SceneState = nullptr;
}

TEST_F(CompanionsTest, NeedsTickStarvesThePetAndTellsThePlayer) {
  role->selectedPet = 1;
  role->pets[0].satiety = 2;
  role->pets[0].moodPoints = 50;
  role->pets[0].tameness = 30;
  AttachPetToMan(*men.MyRole, 52003, "小宝");
  CurrentTimeMs += 120001;
  Own()->Update();
  EXPECT_EQ(role->GetPetSatiety(), 0);
  EXPECT_EQ(role->GetPetMoodPoints(), 49);
  EXPECT_EQ(role->GetPetTameness(), 29);
  EXPECT_EQ(role->GetPetMood(), 4);
  ASSERT_FALSE(capture.Notices.empty());
  EXPECT_EQ(capture.Notices.back().Text, "小宝需要喂食......");
  ASSERT_FALSE(capture.ChatLines.empty());
  EXPECT_EQ(capture.ChatLines.back().Text, "<Q宝讯息>小宝饿到快生病了!");
  EXPECT_EQ(capture.ChatLines.back().Channel, 10);
}

TEST_F(CompanionsTest, OtherMensPetsComeAndGoAndOtherSubCodesPassOn) {
  Tqe_Man* other = men.GetMan(men.AddMan(2002));
  Dispatch(B({23}) + L(2002) + W(52011) + "咪咪");
  ASSERT_NE(other->Pet, nullptr);
  EXPECT_EQ(other->Pet->Name, "咪咪");
  EXPECT_EQ(other->Pet->ChooseLine(), "呼～呼～呼");
  EXPECT_TRUE(IsPetObject(other->Pet));
  Dispatch(B({23}) + L(2002) + W(0));
  EXPECT_EQ(other->Pet, nullptr);
  // Sub-codes no unit of the feature takes (3 and 50 belong to the mercenaries and the little ghost now).
  Dispatch(B({45, 0}));
  Dispatch(B({60, 1, 5, 0}));
  ASSERT_EQ(passedOn.size(), 2u);
}

TEST_F(CompanionsTest, MalformedBodiesAreDroppedWithAWarningLine) {
  testkit::WarningLogInFolder log(dir.Path());
  role->selectedPet = 1;
  // Each body ends inside a field: one dispatcher line per message.
  const std::string cases[] = {
      B({10, 0, 1}),
      B({12, 1, 0}) + W(52003),
      B({22}),
      B({16, 1, 1}),
      B({23, 1, 2}),
      B({24, 60, 1}),
      B({42}) + L(5) + B({1}),
      B({11}),
      B({33}) + L(5),
      B({34, 1}),
      B({36}) + W(16013) + W(1) + B({50}) + W(1),
      B({39}) + L(5),
      B({41}) + L(5) + B({1}),
      B({44}) + L(5),
      B({27}) + L(1) + L(2),
      B({28}) + L(1) + B({1}) + W(16013) + W(1),
      B({29}) + L(1),
      B({31, 1, 1}),
      B({32, 1}),
      B({38, 1}),
      B({38, 6, 1}) + L(1),
  };
  int companionLines = 0;
  for (const auto& body : cases) {
    Dispatch(body);
    EXPECT_EQ(log.Count("message 183 "), ++companionLines) << int(static_cast<uint8_t>(body[0]));
  }
  EXPECT_EQ(log.Count("is short"), companionLines);
  EXPECT_EQ(role->pets[0].kind, 52003);
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(CompanionsTest, AwayStatesFollowTheServer) {
  role->selectedPet = 1;
  Dispatch(B({14, 1}));
  Dispatch(B({33}) + L(0) + B({6}));
  EXPECT_EQ(Own()->Errands[5], 1);
  EXPECT_NE(PetAwayStartTime(), 0u);
  Dispatch(B({40}) + L(1001) + W(1));
  EXPECT_EQ(Own()->Away, 1);
  EXPECT_TRUE(OwnPetAway());
  Dispatch(B({38, 6, 2}));
  EXPECT_EQ(Own()->Errands[5], 0);
  EXPECT_EQ(capture.Notices.back().Text, "Q宝找不到你想找的人！");
  // The figure walks back in when the server says so.
  Dispatch(B({41}) + L(1001) + W(1));
  EXPECT_EQ(Own()->Away, 0);
  Dispatch(B({43}));
  EXPECT_EQ(Own()->Seclusion, 1);
  Dispatch(B({34, 1, 6}));
  EXPECT_EQ(Own()->Seclusion, 0);
  EXPECT_EQ(capture.Notices.back().Text, "小宝已成功修练到寻人技能");
}

TEST_F(CompanionsTest, FeedingSendsTheFoodOrRefusesTheWrongOne) {
  role->selectedPet = 1;
  role->pets[0].kind = 52002;
  Put(3, 0, 54002, 0, 3);
  Put(3, 1, 54008, 0, 1);
  AttachPetToMan(*men.MyRole, 52002, "小宝");
  Tzu_PetForm form;
  form.RefreshFoodList();
  ASSERT_EQ(form.Foods.size(), 2u);
  EXPECT_EQ(form.RowCount, 3);  // 2 div 4 + 2 + 1
  form.Feed(0);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], B({0x97, 0x0D, 0xF2, 0xD2}));
  form.Feed(1);  // 54008 suits only 52001
  form.Feed(7);  // an empty cell
  EXPECT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(capture.Notices.back().Text, "你喂错饲料啦....");
}

TEST_F(CompanionsTest, TheFoodThumbFollowsTheArrowsAndItsDragPicksTheTopRow) {
  for (int i = 0; i < 20; ++i) Put(3, i, 54002, 0, 1);
  Tzu_PetForm form;
  form.RefreshFoodList();
  ASSERT_EQ(form.RowCount, 7);  // 20 div 4 + 2: four rows to scroll
  ASSERT_NE(form.FoodThumb, nullptr);
  form.ScrollFoods(1);
  form.ScrollFoods(1);
  EXPECT_EQ(form.TopRow, 2);
  EXPECT_EQ(form.FoodThumb->Top, 250 + 58 * 2 / 4);
  form.ScrollFoods(9);  // never past the last row
  EXPECT_EQ(form.TopRow, 4);
  EXPECT_EQ(form.FoodThumb->Top, 308);
  // Dragging to the top and to a point in between; the page thumb stays at the one page.
  form.FoodThumb->MoveTo(200);
  EXPECT_EQ(form.TopRow, 0);
  form.FoodThumb->MoveTo(280);
  EXPECT_EQ(form.TopRow, 30 * 4 / 58);
  form.TurnPage(1);
  EXPECT_EQ(form.Page, 1);
  EXPECT_EQ(form.PageThumb->Left, 293);
}

TEST_F(CompanionsTest, PointAllocationSendsTheRaisedPairsAndKeepsTheRest) {
  role->selectedPet = 1;
  role->pets[0].growthPoints = 3;
  role->pets[0].learning = 10;
  role->pets[0].strength = 200;
  Tzu_PetPointForm points;
  points.Open();
  for (int i = 0; i < 3; ++i) points.Plus(0);
  points.Minus(0);
  points.Plus(1);  // strength at its maximum stays
  EXPECT_EQ(points.Remaining, 1);
  points.Confirm();
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], B({0x97, 0x12, 0x01, 0x02}));
  EXPECT_EQ(role->GetPetGrowthPoints(), 1);
  // Nothing raised: nothing sent, the points written back unchanged.
  points.Open();
  points.Confirm();
  EXPECT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(role->GetPetGrowthPoints(), 1);
}

TEST_F(CompanionsTest, PetBagTakesThePendingPutAndGivesItemsBack) {
  role->selectedPet = 1;
  AttachPetToMan(*men.MyRole, 52003, "小宝");
  Put(3, 0, 16013, 0, 1);
  // The bag window moved the item already and sent the request with its entries.
  const std::string entry = W(16013) + W(1) + B({50});
  role->RemoveBagItem(16013, 1, 0, 50);
  sender.SendPetItemMove(28, entry, 0);
  ASSERT_EQ(sender.PendingPetPut().size(), 1u);
  Dispatch(B({36}) + entry);
  EXPECT_TRUE(sender.PendingPetPut().empty());
  EXPECT_EQ(PetBag().Count(16013), 1);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  EXPECT_EQ(capture.Notices.back().Text, "已成功将物品放于宠物身上");
  Dispatch(B({37}) + entry);
  EXPECT_EQ(PetBag().Count(16013), 0);
  EXPECT_EQ(role->CountBagEntries(16013), 1);
  // The contents with the backpack mark the pet as carrying it; an empty put result is a failure.
  Dispatch(B({35}) + W(58205) + W(1) + B({0}));
  EXPECT_TRUE(OwnPetBackpack());
  Dispatch(B({36}));
  EXPECT_EQ(capture.Notices.back().Text, "将物品放于宠物身上失败");
}

}  // namespace

TEST_F(CompanionsTest, SkillTableRowsPickTheOwnPetsErrandOrTellWhatItLacks) {
  role->selectedPet = 1;
  role->pets[0].skillExp[0] = 1500;
  AttachPetToMan(*men.MyRole, 52003, "小宝");
  Own()->SkillExp[0] = 1500;
  Tzu_PetForm status;
  status.SkillExp[0] = 1500;
  status.Skills();
  ASSERT_NE(qe_PetSkillForm, nullptr);
  Tmef_PetSkillForm& table = *qe_PetSkillForm;
  EXPECT_EQ(table.SkillExp[0], 1500);
  const int x = table.Left + 100;
  const int row = table.Top + 120 + 8;  // the first row
  // Between two rows (the 5 pixels below a row's 16) and outside the rows' width: no row.
  EXPECT_EQ(table.RowAt(x, table.Top + 120 + 16 + 2), -1);
  EXPECT_EQ(table.RowAt(table.Left + 5, row), -1);
  EXPECT_EQ(table.RowAt(x, table.Top + 120 + 21 * 3 + 4), 3);
  // Repairing has no experience: the notice, the window stays, no errand.
  table.ChooseRow(3);
  EXPECT_EQ(capture.Notices.back().Text, "小宝没有修复物品的生活技能");
  EXPECT_EQ(table.ChosenRow, -1);
  EXPECT_EQ(qe_PetSkillForm, &table);
  EXPECT_EQ(Own()->Errands[3], 0);
  // Selling has: its errand is marked and the table closes.
  table.ChooseRow(0);
  EXPECT_EQ(Own()->Errands[0], 1);
  EXPECT_EQ(qe_PetSkillForm, nullptr);
}


TEST_F(CompanionsTest, OnTheDiamondGridsAnUnreachablePlaceSnapsToTheOwnMansCell) {
  testkit::FakeDiamondGrid hq, home;
  qe_HqGrid = &hq;
  qe_HomeGrid = &home;
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  Tqe_MapCtrl map;
  qe_MapCtrl = &map;
  men.MyRole->X = 503;
  men.MyRole->Y = 507;
  for (int r = 0; r < 300; ++r) home.blocked.push_back({53, r});  // a wall between the man and x 530..
  struct Case {
    int kind;
    int32_t x, y, tx, ty;
  } cases[] = {{6, 530, 520, 530, 520},   // near and joined: kept
               {6, 600, 520, 505, 505},   // more than 5 cells away: the man's cell
               {8, 545, 510, 505, 505},   // behind the wall
               {8, 520, 512, 520, 512},   // before the wall
               {3, 900, 900, 900, 900}};  // other kinds: no snapping
  for (const Case& c : cases) {
    scene.SceneKind = static_cast<uint8_t>(c.kind);
    Tzu_Pet pet(men.MyRole);
    pet.WalkTo(c.x, c.y);
    EXPECT_EQ(pet.TargetX, c.tx) << c.kind << " " << c.x;
    EXPECT_EQ(pet.TargetY, c.ty) << c.kind << " " << c.x;
  }
  qe_MapCtrl = nullptr;
  qe_SceneState = nullptr;
  qe_HqGrid = nullptr;
  qe_HomeGrid = nullptr;
}

// The skill choice: a line of a skill the selected pet has developed is refused and the window stays; a line
// of one it lacks asks for it and closes; a click between lines or right of a line's text does nothing.
TEST_F(CompanionsTest, TheSkillChoiceAsksForASkillThePetLacks) {
  role->selectedPet = 1;
  role->pets[0].skillExp[1] = 300;  // buying developed
  OpenPetSkillChoice();
  ASSERT_NE(qe_SelSkillForm, nullptr);
  Tmef_SelSkillForm& choice = *qe_SelSkillForm;
  const int left = choice.Left, top = choice.Top;
  struct Case {
    const char* what;
    int x, y, row;
  } lines[] = {
      {"the first line", left + 30, top + 45, 0},
      {"between the first two lines", left + 30, top + 45 + 18, -1},
      {"right of the text of the sixth line", left + 12 * 8 + 1, top + 45 + 23 * 5 + 4, -1},
      {"the sixth line", left + 12 * 8 - 1, top + 45 + 23 * 5 + 4, 5},
      {"left of the lines", left + 27, top + 45, -1},
  };
  for (const Case& c : lines) EXPECT_EQ(choice.RowAt(c.x, c.y), c.row) << c.what;
  choice.MouseDown(0, left + 30, top + 45 + 18);
  EXPECT_TRUE(Sent(0x97).empty());
  choice.ChooseRow(1);
  EXPECT_EQ(capture.Notices.back().Text, "你的Q宝已开发过此生活技能");
  EXPECT_EQ(qe_SelSkillForm, &choice);
  EXPECT_TRUE(Sent(0x97).empty());
  choice.ChooseRow(5);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], B({0x97, 0x1B, 6}));
  EXPECT_EQ(qe_SelSkillForm, nullptr);
  // Opened again it is a new window whose button closes it without asking.
  OpenPetSkillChoice();
  ASSERT_NE(qe_SelSkillForm, nullptr);
  qe_SelSkillForm->OkButton->OnClick();
  EXPECT_EQ(qe_SelSkillForm, nullptr);
  EXPECT_EQ(Sent(0x97).size(), 1u);
}
