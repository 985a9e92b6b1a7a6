// The radar, the authorised-workers window and the item-NPCs: their messages through the dispatcher, the
// manager's slots, placements, footprints and draw list, and the clicks on a campfire.
#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/life/Mef_PermitWorkerForm.h"
#include "features/life/Mef_Radar.h"
#include "features/life/Vor_Barbecue.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/life/qe_life.h"
#include "role/Mef_HighLevelSkill.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "map/qe_scenestate.h"
#include "role/qe_org.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_cursor.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_button.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_gditem.h"
#include "world/qe_mapctrl.h"

namespace {

std::string Raw(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string W16(int v) { return Raw({v & 0xFF, (v >> 8) & 0xFF}); }
std::string W32(uint32_t v) { return Raw({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

class ItemNpcTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLifeFeature();
    qe_HighLevelSkill = &skill;
    qe_MapCtrl = &map;
    ItemRecord& wood = ItemTable[static_cast<size_t>(++ItemCount)];
    wood.Code = 59301;
    wood.Kind = 30;
    wood.Name = "日杨木";
    BuildItemCodeIndex();
  }
  void TearDown() override {
    Tqe_CommandForm::HoverHook = nullptr;
    FreeLifeWindows();
    qe_MapCtrl = nullptr;
    qe_HighLevelSkill = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Dispatch(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }
  void Paint() {
    ASSERT_NE(qe_Radar, nullptr);
    qe_Radar->Paint();
  }

  Tmef_HighLevelSkill skill;
  Tqe_MapCtrl map;
  testkit::TTestSession session;
  testkit::TempDir dir;
};

TEST_F(ItemNpcTest, RadarOffersApplyAtTheResourceAndCancelAfterFiveMinutes) {
  Dispatch(189, Raw({1, 1, 3, 2}) + W16(7));  // found: level 3, direction 2, area 7
  ASSERT_NE(qe_Radar, nullptr);
  EXPECT_EQ(qe_Radar->Level, 3);
  EXPECT_EQ(qe_Radar->OffsetX, 55);
  const uint32_t opened = CurrentTimeMs;
  for (uint32_t later : {0u, 1000u, 299999u, 300000u}) {
    CurrentTimeMs = opened + later;
    Paint();
    EXPECT_FALSE(qe_Radar->ApplyButton->Visible) << later;
    EXPECT_FALSE(qe_Radar->CancelButton->Visible) << later;
  }
  CurrentTimeMs = opened + 300001;
  Paint();
  EXPECT_FALSE(qe_Radar->ApplyButton->Visible);
  EXPECT_TRUE(qe_Radar->CancelButton->Visible);
  // At the resource: both buttons; apply and cancel answer with the area.
  Dispatch(189, Raw({5, 0}));
  CurrentTimeMs = opened + 2;
  Paint();
  EXPECT_TRUE(qe_Radar->ApplyButton->Visible);
  EXPECT_TRUE(qe_Radar->CancelButton->Visible);
  qe_Radar->Apply();
  qe_Radar->Cancel();
  ASSERT_EQ(Sent(0xA0).size(), 2u);
  EXPECT_EQ(Sent(0xA0)[0], Raw({0xA0, 0x02, 7, 0, 1}));
  EXPECT_EQ(Sent(0xA0)[1], Raw({0xA0, 0x02, 7, 0, 2}));
  // The sweep runs twelve steps of 400 ms before the dots.
  FreeRadar();
  Dispatch(189, Raw({1, 1, 5, 1}) + W16(8));
  for (int step = 0; step < 12; ++step) {
    EXPECT_EQ(qe_Radar->SweepCount, step);
    CurrentTimeMs += 401;
    Paint();
  }
  EXPECT_EQ(qe_Radar->SweepCount, 12);
  CurrentTimeMs += 5000;
  Paint();
  EXPECT_EQ(qe_Radar->SweepCount, 12);
}

TEST_F(ItemNpcTest, RadarRefusalsAndMalformedBodies) {
  testkit::WarningLogInFolder log(dir.Path());
  Dispatch(189, Raw({1, 2, 0, 0, 0, 0}));
  Dispatch(189, Raw({1, 3, 0, 0, 0, 0}));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].first, "已经没有资源可探勘了");
  EXPECT_EQ(notices[1].first, "你目前的资源区已经有3个了 不能在探勘了");
  const std::pair<std::string, const char*> cases[] = {
      {Raw({1, 1, 3, 2, 7}), "message 189"},  // short: the dispatcher's line
      {Raw({5}), "message 189"},
      {Raw({9, 7}), "message 189"},
      {Raw({9, 7, 0, 1, 2}), "kind 189 sub-code 9: malformed worker list"},
      {Raw({2, 1, 2, 3}), "kind 189 sub-code 2: part of a resource-area entry"},
      {Raw({21, 1, 0, 0}), "message 184"},
      {Raw({20, 1, 0, 0}), "kind 184 sub-code 20: part of a campfire entry"},
  };
  for (const auto& [body, warning] : cases) Dispatch(body[0] >= 20 && body[0] <= 25 ? 184 : 189, body);
  for (const auto& [body, warning] : cases) EXPECT_GE(log.Count(warning), 1) << warning;
  EXPECT_EQ(log.Count("is short"), 4);
  EXPECT_EQ(qe_Radar, nullptr);
  EXPECT_EQ(qe_PermitWorkerForm, nullptr);
}

TEST_F(ItemNpcTest, PlacementsSlotsAndFootprints) {
  TVor_ItemNpcManager& m = ItemNpcManager();
  // A campfire at (500, 400): top-left (448, 324); the light size by fire size.
  const std::pair<uint8_t, uint8_t> stages[] = {{0, 2}, {1, 3}, {2, 1}};
  for (const auto& [size, stage] : stages) {
    TVor_ItemNpc* fire = m.GetItemNpc(m.AddItemNpc(size, kCampfire, 500, 400, 255, size));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->X, 448);
    EXPECT_EQ(fire->Y, 324);
    EXPECT_EQ(fire->Stage, stage);
  }
  // Freed slots are reused lowest first; removing the highest lowers the high-water mark.
  m.RemoveItemNpc(1, kCampfire);
  EXPECT_EQ(m.HighWater, 3);
  EXPECT_EQ(m.AddItemNpc(9, kCampfire, 0, 0, 255, 0), 1);
  m.RemoveItemNpc(2, kCampfire);
  m.RemoveItemNpc(9, kCampfire);
  EXPECT_EQ(m.HighWater, 1);
  // One id sent twice: lookups find the lower slot, removals take them lowest first; the same id of another
  // kind is another object.
  EXPECT_EQ(m.AddItemNpc(8, kCampfire, 0, 0, 255, 0), 1);
  EXPECT_EQ(m.AddItemNpc(8, kCampfire, 0, 0, 255, 0), 2);
  EXPECT_EQ(m.AddItemNpc(8, kSandcastle, 0, 0, 1, 0), 3);
  EXPECT_EQ(m.FindItemNpc(8, kCampfire), 1);
  m.RemoveItemNpc(8, kCampfire);
  EXPECT_EQ(m.FindItemNpc(8, kCampfire), 2);
  EXPECT_EQ(m.FindItemNpc(8, kSandcastle), 3);
  m.RemoveItemNpc(8, kCampfire);
  m.RemoveItemNpc(8, kSandcastle);
  EXPECT_EQ(m.FindItemNpc(8, kCampfire), -1);
  EXPECT_EQ(m.HighWater, 1);
  EXPECT_EQ(m.FindFreeSlot(), 1);
  // A mining area covers (x - 60, y)..(x + 120, y + 80) of its top-left; campfires have no footprint.
  TVor_ItemNpc* ore = m.GetItemNpc(m.AddItemNpc(4, kResourceArea, 1000, 1000, 1, 3));
  ASSERT_NE(ore, nullptr);
  EXPECT_TRUE(m.IsOnItemNpcFootprint(ore->X - 60, ore->Y));
  EXPECT_TRUE(m.IsOnItemNpcFootprint(ore->X + 119, ore->Y + 79));
  EXPECT_FALSE(m.IsOnItemNpcFootprint(ore->X + 120, ore->Y));
  EXPECT_FALSE(m.IsOnItemNpcFootprint(ore->X, ore->Y, kStall));
  EXPECT_FALSE(m.IsOnItemNpcFootprint(500, 400));
  // A stall's rectangle only touched at an edge by the tested stall's is no overlap.
  TVor_ItemNpc* stall = m.GetItemNpc(m.AddItemNpc(77, kStall, 3000, 3000, 1, 0));
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->SignX, stall->X + 140);
  EXPECT_FALSE(m.IsOnItemNpcFootprint(stall->X + 15 - 125, stall->Y + 10));
  EXPECT_TRUE(m.IsOnItemNpcFootprint(stall->X + 16 - 125, stall->Y + 10));
  // A lumber area blocks its 5 x 2 cells; its unset pairs block nothing at the map corner.
  m.AddItemNpc(5, kResourceArea, 320, 240, 1, 1);
  EXPECT_TRUE(m.IsOnResourceAreaCells((320 - 16) / 16 + 4, (240 - 12) / 16 + 1));
  EXPECT_FALSE(m.IsOnResourceAreaCells((320 - 16) / 16 + 5, (240 - 12) / 16));
  EXPECT_FALSE(m.IsOnResourceAreaCells(0, 0));
  // A full manager creates nothing.
  while (m.FindFreeSlot() >= 0) m.AddItemNpc(100000 + m.Count, kCampfire, 0, 0, 255, 0);
  EXPECT_EQ(m.AddItemNpc(1, kCampfire, 0, 0, 255, 0), -1);
}

TEST_F(ItemNpcTest, OnlyObjectsNearTheScreenEnterTheDrawList) {
  TVor_ItemNpcManager& m = ItemNpcManager();
  m.AddItemNpc(1, kCampfire, 1000 - 150, 1000, 255, 0);  // anchor 150 left of the camera: in
  m.AddItemNpc(2, kCampfire, 1000 - 151, 1000, 255, 0);  // 151: out
  m.AddItemNpc(3, kCampfire, 1000 + 949, 1000 + 689, 255, 0);
  m.AddVisibleToDrawList(1000, 1000, 1);
  EXPECT_EQ(map.DrawCount, 2);
  map.ClearDrawList();
  m.AddVisibleToDrawList(1000, 1000, 2);
  EXPECT_EQ(map.DrawCount, 0);
}

TEST_F(ItemNpcTest, CampfireMessagesAndClicks) {
  Dispatch(184, Raw({20}) + W32(1001) + W16(500) + W16(400) + Raw({0, 1}) + W32(1002) + W16(700) + W16(400) +
                    Raw({3, 0}));
  Dispatch(184, Raw({21}) + W32(1001) + W16(10) + W16(10));  // already there
  ASSERT_NE(qe_ItemNpcManager, nullptr);
  TVor_ItemNpcManager& m = *qe_ItemNpcManager;
  EXPECT_EQ(m.Count, 2);
  TVor_ItemNpc* own = m.GetItemNpc(m.FindItemNpc(1001, kCampfire));
  TVor_ItemNpc* other = m.GetItemNpc(m.FindItemNpc(1002, kCampfire));
  ASSERT_TRUE(own && other);
  EXPECT_EQ(own->Variant, 255);  // grill byte 0: no grill
  EXPECT_EQ(own->X, 448);
  // The clicks on the fire with a grill: 100 pixels from its centre (700, 400) opens, 101 is too far.
  men.MyRole->X = 800;
  men.MyRole->Y = 400;
  other->Click(0, 0, 700 - 52 + 10, 400 - 76 + 10);
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0], Raw({0x98, 18}) + W32(1002));
  EXPECT_EQ(qe_PendingCampfire, 1002);
  other->Click(0, 0, 700 - 52 + 96, 400 - 76);  // outside the fire's 96 x 96 square: nothing
  men.MyRole->X = 801;
  other->Click(0, 0, 700 - 52 + 10, 400 - 76 + 10);
  EXPECT_EQ(Sent(0x98).size(), 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "距离太远");
  // The own fire without a grill: a click sends nothing, the rack goes on it.
  men.MyRole->X = 500;
  own->Click(0, 0, 460, 330);
  own->PlaceRack();
  other->PlaceRack();  // it has a grill: nothing
  ASSERT_EQ(Sent(0x98).size(), 2u);
  EXPECT_EQ(Sent(0x98)[1], Raw({0x98, 17}) + W32(1001));
  // Grill and fire changes, then the removal.
  Dispatch(184, Raw({24}) + W32(1001) + Raw({4}));
  EXPECT_EQ(own->Variant, 4);
  Dispatch(184, Raw({23}) + W32(1001) + Raw({1}));
  EXPECT_EQ(own->Stage, 3);
  Dispatch(184, Raw({25}) + W32(1002));
  EXPECT_EQ(m.Count, 1);
  // Roasting: only the roastable foods.
  TVor_ItemNpcManager::RequestRoast(1001, 44252, 1, 9);
  TVor_ItemNpcManager::RequestRoast(1001, 44250, 1, 9);
  ASSERT_EQ(Sent(0x98).size(), 3u);
  EXPECT_EQ(Sent(0x98)[2], Raw({0x98, 20}) + W32(1001) + W16(44252) + W16(1) + Raw({9}));
  EXPECT_EQ(notices.back().first, "此物品不能烤");
}

TEST_F(ItemNpcTest, ResourceAreasAndAuthorisedWorkers) {
  // The own lumber area where the radar pointed: the radar closes.
  Dispatch(189, Raw({1, 1, 0, 1}) + W16(9));
  ASSERT_NE(qe_Radar, nullptr);
  Dispatch(189, Raw({2}) + W16(59301) + W32(1001) + W16(9) + W16(320) + W16(240) + Raw({1}));
  EXPECT_EQ(qe_Radar, nullptr);
  ASSERT_NE(qe_ItemNpcManager, nullptr);
  TVor_ItemNpc* area = qe_ItemNpcManager->GetItemNpc(qe_ItemNpcManager->FindItemNpc(9, kResourceArea));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->State, 1);
  EXPECT_EQ(area->Name, "日杨木");
  EXPECT_EQ(area->OwnerId, 1001);
  // The worker list: the first four ids take the places, known players are named.
  players.GetPlayer(players.AddPlayer(6))->SetName("Ann");
  Dispatch(189, Raw({9}) + W16(9) + W32(5) + W32(6) + W32(7) + W32(8) + W32(9));
  ASSERT_NE(qe_PermitWorkerForm, nullptr);
  EXPECT_EQ(area->Workers, (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(qe_PermitWorkerForm->Names, std::vector<std::string>{"Ann"});
  // The pick cursor on a worker already there, on a full area, then with a free place.
  int32_t picked = 6;
  Tqe_CommandForm::HoverHook = [&] {
    Tqe_CommandForm::TPickTarget t;
    t.kind = Tqe_CommandForm::TPickTarget::Man;
    t.id = picked;
    return t;
  };
  InviteWorkerOnClick(0, 0);
  picked = 42;
  InviteWorkerOnClick(0, 0);
  area->Workers[3] = 0;
  InviteWorkerOnClick(0, 0);
  ASSERT_GE(notices.size(), 2u);
  EXPECT_EQ(notices[notices.size() - 2].first, "此人已被授权在此资源区工作");
  EXPECT_EQ(notices.back().first, "授权人数已满");
  ASSERT_EQ(Sent(0xA0).size(), 1u);
  EXPECT_EQ(Sent(0xA0)[0], Raw({0xA0, 3}) + W16(9) + W32(42));
  // The area taken back while the role works in it: the work stops.
  skill.WorkState = 0;
  skill.AreaId = 9;
  Dispatch(189, Raw({2}) + W16(59301) + W32(1001) + W16(9) + W16(320) + W16(240) + Raw({2}));
  EXPECT_EQ(skill.WorkState, 1);
  EXPECT_EQ(notices.back().first, "你的工作区已被回收了");
  EXPECT_EQ(qe_ItemNpcManager->FindItemNpc(9, kResourceArea), -1);
}

TEST_F(ItemNpcTest, BarbecueListsRoastablesAndRoastsWhatIsDroppedOnTheGrill) {
  // Eleven roastable entries (one unavailable, one marked) and a non-roastable one.
  for (int i = 0; i < 11; ++i) Put(3, i, static_cast<uint16_t>(44252 + i), i == 1 ? 3 : i == 2 ? 128 : 0);
  Put(3, 11, 11001);
  Dispatch(184, Raw({20}) + W32(1002) + W16(700) + W16(400) + Raw({1, 0}));
  men.MyRole->X = 700;
  men.MyRole->Y = 400;
  TVor_ItemNpcManager& m = *qe_ItemNpcManager;
  m.GetItemNpc(m.FindItemNpc(1002, kCampfire))->Click(0, 0, 700 - 52 + 10, 400 - 76 + 10);
  Dispatch(184, Raw({26}) + W16(44252) + W16(44253));
  ASSERT_NE(qe_Barbecue, nullptr);
  TVor_Barbecue& w = *qe_Barbecue;
  EXPECT_EQ(w.CampfireId, 1002);
  EXPECT_EQ(w.GrillCodes.size(), 2u);
  EXPECT_EQ(w.BagCount, 11);
  EXPECT_EQ(w.MaxRow, 2);
  EXPECT_EQ(w.BagList[1].Flag, 3);
  EXPECT_EQ(w.BagList[2].Flag, 1);
  // The fire area starts at (241, 186) and ends before (347, ...); the grill cells lie around it.
  EXPECT_TRUE(TVor_Barbecue::OnFire(241, 186));
  EXPECT_FALSE(TVor_Barbecue::OnFire(347, 186));
  EXPECT_EQ(w.CellAt(w.Left + 132, w.Top + 92), 1);
  EXPECT_EQ(w.CellAt(w.Left + 100, w.Top + 50), -1);
  w.PutOnGrill(0);
  EXPECT_EQ(Sent(0x98).back(), Raw({0x98, 20}) + W32(1002) + W16(44252) + W16(1) + Raw({50}));
  EXPECT_EQ(w.BagList[0].Flag, 2);
  // A full grill takes nothing more, silently.
  for (int i = 0; i < 8; ++i) Dispatch(184, Raw({27}) + W16(44254));
  const size_t sent = Sent(0x98).size();
  w.PutOnGrill(3);
  EXPECT_EQ(Sent(0x98).size(), sent);
  Dispatch(184, Raw({28}) + W16(44254));
  EXPECT_EQ(w.GrillCodes.size(), 9u);
  // The campfire goes: the window closes in the next frame and says so.
  Dispatch(184, Raw({25}) + W32(1002));
  m.UpdateAll(CurrentTimeMs);
  EXPECT_EQ(qe_Barbecue, nullptr);
  EXPECT_EQ(Sent(0x98).back(), Raw({0x98, 19}));
}

TEST_F(ItemNpcTest, WishTreeCountersAndLightChase) {
  // (A count beyond two bytes' reach stays off: 1000 seconds gives 255 + 255.)
  const std::pair<int, int> cases[] = {{0, 301}, {120, 120}, {300, 300}, {1000, 510}};
  for (const auto& [seconds, counter] : cases) {
    Dispatch(184, Raw({162}) + W16(seconds) + W16(500) + W16(600) + W16(seconds));
    TVor_ItemNpc* tree = qe_ItemNpcManager->GetItemNpc(qe_ItemNpcManager->FindItemNpc(seconds, kWishTree));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Counter, counter) << seconds;
    EXPECT_EQ(tree->AnchorY, 600 + 30);
  }
  // A chase started upward runs three lights up the tree until the first passes 39.
  TVor_ItemNpcManager& m = *qe_ItemNpcManager;
  m.TreeLights = {"1"};
  m.ChaseRunning = 1;
  m.ChaseDirection = 1;
  m.StepTreeLightChase();
  EXPECT_EQ(m.TreeLights, (std::vector<std::string>{"2", "3", "4"}));
  int steps = 1;
  while (m.ChaseRunning && steps < 100) {
    m.StepTreeLightChase();
    ++steps;
  }
  EXPECT_EQ(m.TreeLights, (std::vector<std::string>{"40", "41", "42"}));
  m.TreeLights = {"39"};
  m.ChaseRunning = 1;
  m.ChaseDirection = 2;
  m.StepTreeLightChase();
  EXPECT_EQ(m.TreeLights, (std::vector<std::string>{"38", "39", "40"}));
}

TEST_F(ItemNpcTest, SandcastleStagesAndFinishingEffect) {
  Dispatch(184, Raw({92}) + W32(55) + W16(800) + W16(800) + Raw({2}));
  TVor_ItemNpcManager& m = *qe_ItemNpcManager;
  TVor_ItemNpc* castle = m.GetItemNpc(m.FindItemNpc(55, kSandcastle));
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->State, 15);
  Dispatch(184, Raw({91}) + W32(55) + Raw({25}));
  EXPECT_EQ(castle->Stage, 2);
  EXPECT_EQ(castle->Counter, 10);
  Dispatch(184, Raw({91}) + W32(55) + Raw({130}));  // above 120: the stage stays
  EXPECT_EQ(castle->Stage, 2);
  // Finished: a removal message is ignored while the effect plays; it shows 8 frames, then the castle goes.
  Dispatch(184, Raw({95}) + W32(55) + W32(1200));
  EXPECT_EQ(castle->Finishing, 1);
  Dispatch(184, Raw({93}) + W32(55));
  ASSERT_EQ(m.FindItemNpc(55, kSandcastle), 0);
  int frames = 0;
  while (m.FindItemNpc(55, kSandcastle) >= 0 && frames < 50) {
    CurrentTimeMs += 81;
    m.UpdateAll(CurrentTimeMs);
    ++frames;
  }
  EXPECT_EQ(frames, 9);  // eight effect frames and the step that ends it
  Dispatch(184, Raw({94, 2}));
  EXPECT_EQ(notices.back().first, "堆沙堡失败");
}

TEST_F(ItemNpcTest, StallGoodsGoOnTheGroundTenAtMost) {
  Tqe_GdItemManager ground;
  qe_GdItemManager = &ground;
  std::string goods;
  for (int i = 0; i < 12; ++i) goods += Raw({1}) + W16(30001 + i);
  TVor_ItemNpcManager& m = ItemNpcManager();
  m.StallTemplate.LineCount = 1;
  m.StallTemplate.Lines[0] = "好货";
  m.AddTemplateStall(77, 1000, 1000, 3, 0, goods);
  int laid = 0;
  for (int32_t i = 0; i < ground.Top(); ++i)
    if (const Tqe_GroundItem* g = ground.GetItem(i); g && g->OwnerId == 77 && g->State == 21) ++laid;
  EXPECT_EQ(laid, 10);
  TVor_ItemNpc* stall = m.GetItemNpc(m.FindItemNpc(77, kStall));
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->X, 1000 + 140 - 140 - 140);  // the stall point, then the top-left of the object
  EXPECT_EQ(stall->Lines[0], "好货");
  // A look outside 1..10 lays nothing; the removal takes the goods with the stall.
  m.AddStall(78, 2000, 2000, 15, 0, goods);
  m.RemoveStall(77);
  EXPECT_EQ(m.FindItemNpc(77, kStall), -1);
  int left = 0;
  for (int32_t i = 0; i < ground.Top(); ++i)
    if (ground.GetItem(i)) ++left;
  EXPECT_EQ(left, 0);
  qe_GdItemManager = nullptr;
}

TEST_F(ItemNpcTest, AStallsBubbleTurnsToTheNextLineWithTextEveryThreeSeconds) {
  TVor_ItemNpc stall(kStall);
  stall.Lines = {"A", "", "", "B", ""};
  stall.LineCount = 2;
  stall.LineTime = 1000;
  const auto at = [&](uint32_t now) {
    stall.TurnStallLine(now);
    return stall.Lines[stall.CurrentLine];
  };
  EXPECT_EQ(at(4000), "A");  // 3 s exactly: not yet
  EXPECT_EQ(at(4001), "B");
  EXPECT_EQ(at(7001), "B");
  EXPECT_EQ(at(7002), "A");  // past the last line: the first with text
  stall.Lines = {};
  EXPECT_EQ(stall.CurrentLine, 0);
  at(20000);
  EXPECT_EQ(stall.CurrentLine, 0);  // all empty: the index stays
}

TEST_F(ItemNpcTest, StallGoodsWithAKindByteThatWouldWrapStayOffTheGround) {
  Tqe_GdItemManager ground;
  qe_GdItemManager = &ground;
  ItemNpcManager().AddStall(79, 1000, 1000, 1, 0, Raw({236}) + W16(30001) + Raw({235}) + W16(30002));
  int laid = 0;
  for (int32_t i = 0; i < ground.Top(); ++i)
    if (const Tqe_GroundItem* g = ground.GetItem(i)) laid += g->State == 255 ? 1 : 100;
  EXPECT_EQ(laid, 1);  // only the slot byte 235 (kind byte 255)
  qe_GdItemManager = nullptr;
}

TEST_F(ItemNpcTest, TenRoastablesFillTwoRowsNoneOne) {
  TVor_Barbecue w;
  w.RefreshBagList();
  w.UpdateScroll();
  EXPECT_EQ(w.MaxRow, 0);
  for (int i = 0; i < 10; ++i) Put(3, i, 44051);
  w.RefreshBagList();
  w.UpdateScroll();
  EXPECT_EQ(w.MaxRow, 1);
}

}  // namespace

TEST_F(ItemNpcTest, WishTreeAndSandcastleAnswerOnlyTheirCursors) {
  Tqe_Cursor cursor;
  qe_Cursor = &cursor;
  Tqe_CommandForm command;
  qe_CommandForm = &command;
  command.WishText = "平安";
  // The builder's organisation names the sandcastle while the builder is in the player list.
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  orgs.Get(orgs.AddOrganization(5))->name = "沙帮";
  players.Ensure(77)->orgId = 5;
  TVor_ItemNpcManager& m = ItemNpcManager();
  TVor_ItemNpc* tree = m.GetItemNpc(m.AddItemNpc(1001, kWishTree, 100, 100, 10, 0));
  TVor_ItemNpc* castle = m.GetItemNpc(m.AddItemNpc(77, kSandcastle, 800, 800, 1, 30));
  TVor_ItemNpc* stranger = m.GetItemNpc(m.AddItemNpc(78, kSandcastle, 900, 800, 1, 30));
  ASSERT_TRUE(tree && castle && stranger);
  EXPECT_EQ(castle->Name, "沙帮");
  EXPECT_EQ(stranger->Name, "");
  role->shortcutSlots[2].itemCode = static_cast<int16_t>(uint16_t{63012});  // the code's 16 bits
  struct Case {
    TVor_ItemNpc* object;
    int cursorKind;
    std::string sent;  // empty: nothing
  };
  const Case cases[] = {
      {tree, 0, ""},
      {tree, 102, ""},
      {tree, 58, Raw({0x98, 162}) + "平安"},
      {castle, 58, ""},
      {castle, 0, ""},
      {castle, 102, Raw({0x98, 91}) + W32(77)},
  };
  for (const Case& c : cases) {
    cursor.Kind = static_cast<uint8_t>(c.cursorKind);
    cursor.ShortcutSlot = c.cursorKind == 102 ? 2 : 255;
    const size_t before = Sent(0x98).size();
    c.object->Click(0, 0, 10, 10);
    if (c.sent.empty()) {
      EXPECT_EQ(Sent(0x98).size(), before) << c.cursorKind;
    } else {
      ASSERT_EQ(Sent(0x98).size(), before + 1) << c.cursorKind;
      EXPECT_EQ(Sent(0x98).back(), c.sent);
    }
  }
  // The sand cursor's shortcut slot was cleared as the sand went on.
  EXPECT_EQ(role->shortcutSlots[2].itemCode, 0);
  qe_OrgManager = nullptr;
  qe_CommandForm = nullptr;
  qe_Cursor = nullptr;
}

TEST_F(ItemNpcTest, CampfiresLightTheNightAndTheWishTreeGlowsWhileItsLightsRun) {
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  scene.MapId = 1001;
  men.MyRole->NowMap = 1001;
  qe_LightMap.SetSize(800, 600);
  for (auto& pair : qe_LightMasks)
    for (Tqe_PlainPic& mask : pair) {
      mask.SetSize(8, 8);
      plat::FillPixels(mask.Pixels(), 64, 50);
    }
  qe_LightMasks[0][1].SetSize(8, 8);  // the second picture of the first pair: dark
  TVor_ItemNpcManager& m = ItemNpcManager();
  // A small fire (light size 1) at (500, 400): its top-left is (448, 324), the glow is centred 45, 60 on.
  TVor_ItemNpc* fire = m.GetItemNpc(m.AddItemNpc(1, kCampfire, 500, 400, 255, 2));
  ASSERT_NE(fire, nullptr);
  struct Case {
    int hour;
    uint16_t ownMap;
    uint16_t frame;
    uint16_t level;
  };
  const Case cases[] = {{0, 1001, 0, 50}, {2, 1001, 0, 50}, {3, 1001, 0, 10}, {9, 1001, 0, 10},
                        {10, 1001, 0, 50}, {11, 1001, 0, 50}, {11, 1002, 0, 10}, {11, 1001, 1, 10}};
  for (const Case& c : cases) {
    plat::FillPixels(qe_LightMap.Pixels(), 800 * 600, 10);
    scene.DoubleHour = static_cast<uint8_t>(c.hour);
    men.MyRole->NowMap = c.ownMap;
    fire->Frame = c.frame;
    fire->Draw(0, 0, -1, -1);
    EXPECT_EQ(qe_LightMap.PixelAt(448 + 45, 324 + 60), c.level) << c.hour << " " << c.ownMap << " " << c.frame;
    EXPECT_EQ(qe_LightMap.PixelAt(448 + 45 + 4, 324 + 60), 10);  // the 8 x 8 mask ends here
  }
  // The wish tree glows (light size 3) at any hour, until five minutes after the last wish.
  men.MyRole->NowMap = 1001;
  scene.DoubleHour = 5;
  TVor_ItemNpc* tree = m.GetItemNpc(m.AddItemNpc(1001, kWishTree, 100, 100, 10, 0));
  for (const auto& [counter, level] : {std::pair{299, 50}, std::pair{300, 10}}) {
    plat::FillPixels(qe_LightMap.Pixels(), 800 * 600, 10);
    tree->Counter = static_cast<int16_t>(counter);
    tree->Draw(0, 0, -1, -1);
    EXPECT_EQ(qe_LightMap.PixelAt(100 + 105, 100 + 310), level) << counter;
  }
  for (auto& pair : qe_LightMasks)
    for (Tqe_PlainPic& mask : pair) mask.FreePixels();
  qe_LightMap.FreePixels();
  qe_SceneState = nullptr;
}

TEST_F(ItemNpcTest, TreeLightsAndTheSandcastlesRisingNumberGoOverTheScene) {
  testkit::DataRootDir root;
  // Lights 1..39 as 2 x 2 pictures of colour 0x0020 * n.
  testkit::MrgBuilder lights;
  for (int n = 1; n <= 39; ++n) {
    const std::vector<uint16_t> palette = {0, static_cast<uint16_t>(0x0020 * n)};
    const std::vector<uint8_t> indices(4, 1);
    char name[8];
    std::snprintf(name, sizeof name, "TL%.2d", n);
    lights.Add(name, testkit::Mem8bitEntryBytes(2, 2, palette, indices));
  }
  lights.WriteTo(root.Path() / "pic/ItemNpc1.mrg");
  plat::Surface back(800, 600);
  SetUiBackSurface(&back);
  testkit::UiFakeText text;
  SetUiText(&text);
  TVor_ItemNpcManager& m = ItemNpcManager();
  m.EnsureGroup(kWishTree);
  EXPECT_EQ(m.LightX[0], 89);
  EXPECT_EQ(m.LightY[38], 274);
  TVor_ItemNpc* tree = m.GetItemNpc(m.AddItemNpc(1001, kWishTree, 300, 100, 10, 0));
  ASSERT_NE(tree, nullptr);
  // Camera at (100, 50): the tree's top-left is at (200, 50) on the screen.
  m.TreeLights = {"5", "1"};
  tree->Frame = 1;
  back.Fill(0x0001);
  tree->DrawOverlay(100, 50);
  EXPECT_EQ(back.GetPixel(200 + 89, 50 + 1), 0x0001 + 0x0020);       // light 1 added to what is there
  EXPECT_EQ(back.GetPixel(200 + 106 + 1, 50 + 72 + 1), 0x0020 * 5);  // light 5 (106, 72) copied
  EXPECT_EQ(back.GetPixel(200 + 93, 50 + 84), 0x0001);               // light 6 is not lit
  // Light 1 blinks with the frame, whatever the pattern holds; the lights stop at 300 seconds.
  tree->Frame = 0;
  back.Fill(0x0001);
  tree->DrawOverlay(100, 50);
  EXPECT_EQ(back.GetPixel(200 + 89, 50 + 1), 0x0001);
  EXPECT_EQ(back.GetPixel(200 + 106, 50 + 72), 0x0020 * 5);
  tree->Counter = 300;
  back.Fill(0x0001);
  tree->DrawOverlay(100, 50);
  EXPECT_EQ(back.GetPixel(200 + 106, 50 + 72), 0x0001);
  // Light 1 is clipped at the control panel (y 490): a tree low on the screen adds nothing there.
  tree->Counter = 0;
  tree->Frame = 1;
  back.Fill(0x0001);
  tree->DrawOverlay(300 + 79, 100 - 488);  // light 1 at (10, 489)
  EXPECT_EQ(back.GetPixel(10, 489), 0x0001 + 0x0020);
  EXPECT_EQ(back.GetPixel(10, 490), 0x0001);

  // The sandcastle's progress change rises from (57, 70) of its top-left, large from 20 on, red when it fell.
  TVor_ItemNpc* castle = m.GetItemNpc(m.AddItemNpc(77, kSandcastle, 800, 800, 1, 30));
  ASSERT_NE(castle, nullptr);
  struct Case {
    int16_t counter;
    const char* shown;
    int font;
    uint16_t colour;
  };
  const Case cases[] = {{25, "+25", 2, 0x07FF}, {20, "+20", 2, 0x07FF}, {19, "+19", 0, 0x07E0}, {-3, "-3", 0, 0xF800}};
  castle->FloatStep = 4;
  for (const Case& c : cases) {
    text.calls.clear();
    castle->Counter = c.counter;
    castle->DrawOverlay(0, 0);
    const testkit::UiFakeText::Call* call = text.Find(c.shown);
    ASSERT_NE(call, nullptr) << c.shown;
    EXPECT_EQ(call->font, c.font);
    EXPECT_EQ(call->fore, c.colour);
    EXPECT_EQ(call->x, castle->X + 57);
    EXPECT_EQ(call->y, castle->Y - 4 + 70);
  }
  text.calls.clear();
  castle->Counter = 0;
  castle->DrawOverlay(0, 0);
  EXPECT_TRUE(text.calls.empty());
  SetUiText(nullptr);
  SetUiBackSurface(nullptr);
}
