// Arranging the sea headquarters: placement tests against the ground and the occupancy grid, the safe
// areas, the drawing order, demolishing, the water gates, the layout request, the build window's rows and
// stocks, and the gates' passages in the sea bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/qe_sea.h"
#include "map/qe_ground.h"
#include "platform/bytes.h"
#include "stage/qe_scene.h"
#include "testsupport/byte_text.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_dialogs.h"
#include "world/qe_mapctrl.h"

namespace {

// The map 9857's size; the sea is the tiles 21..36 x 21..32 (world 1008..1775 x 1008..1583), water cells
// blocked for walking; everything else is land. The view stands at (1000, 1000).
class SeaZoneTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ground.SetSize(801, 594);
    for (int tc = 21; tc < 37; ++tc)
      for (int tr = 21; tr < 33; ++tr) {
        ground.SetTileSeaBlocked(tc, tr, false);
        for (int c = 0; c < 3; ++c)
          for (int r = 0; r < 3; ++r) ground.SetCellBlocked(TCell{tc * 3 + c, tr * 3 + r}, true);
      }
    qe_DornDraw = &ground;
    qe_MapCtrl = &map;
    qe_SceneCtrl = &scene;
    qe_OKCancelForm = &ask;
    map.OriginX = 1000;
    map.OriginY = 1000;
    qe_SeaZoneEdit = new TMVB_SeaZoneEdit();
    EnsureSeaBuild();
  }
  void TearDown() override {
    FreeSeaZoneEditing();
    qe_DornDraw = nullptr;
    qe_MapCtrl = nullptr;
    qe_SceneCtrl = nullptr;
    qe_OKCancelForm = nullptr;
    RoleFixture::TearDown();
  }
  TMVB_SeaZoneEdit& Ed() { return *qe_SeaZoneEdit; }
  // Chooses a type with placing on and clicks the screen point.
  void Click(int type, int x, int y) {
    Ed().SelectedType = static_cast<uint8_t>(type);
    Ed().Placing = 1;
    Ed().MouseHeld = 1;
    Ed().MapClick(x, y);
  }
  std::string LastNotice() const { return notices.empty() ? std::string() : notices.back().first; }
  std::vector<std::string> A6() const {
    std::vector<std::string> out;
    for (const std::string& m : Sent(0xA6)) out.push_back(testkit::HexBytes(m));
    return out;
  }
  TDorn_Draw ground;
  Tqe_MapCtrl map;
  Tqe_SceneCtrl scene;
  Tqe_OKCancelForm ask;
};

TEST_F(SeaZoneTest, PlacementFollowsTheGroundAndTheGrid) {
  qe_SeaBuild->Stocks = {5, 5, 5, 5, 5};
  Click(2, 300, 300);  // a large mine on the water
  ASSERT_EQ(Ed().Count(), 1);
  EXPECT_EQ(Ed().Elements[0].Record.Kind, 50);
  EXPECT_EQ(Ed().Elements[0].Record.X, 1300);
  EXPECT_EQ(Ed().Elements[0].Record.Durability, 100u);
  EXPECT_EQ(qe_SeaBuild->Stocks[3], 4) << "the large mine's row gave a device";
  EXPECT_EQ(Ed().SelectedType, 0);
  EXPECT_EQ(Ed().Modified, 1);
  EXPECT_TRUE(Ed().GridCell(80, 79));
  struct TCase {
    int type, x, y;
    std::vector<std::string> texts;
  };
  const TCase cases[] = {
      {2, 1000, 300, {"该设施只能建设于海洋"}},                       // a mine on land
      {5, 300, 500, {"该设施只能建设于陆地"}},                        // a battery whose rows 10..14 lie in water
      {3, 310, 300, {"这个地方太小了", "别逆天! 尺寸不合啦!"}},     // a small mine over the large one
  };
  for (const TCase& c : cases) {
    Click(c.type, c.x, c.y);
    EXPECT_EQ(Ed().Count(), 1);
    EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), LastNotice()), c.texts.end()) << LastNotice();
    EXPECT_EQ(Ed().FailReason, 0);
    EXPECT_EQ(Ed().MouseHeld, 0);
    EXPECT_EQ(Ed().SelectedType, c.type) << "the choice stays after a refusal";
  }
  Click(5, 300, 800);  // a battery on land: world (1300, 1800)
  EXPECT_EQ(Ed().Count(), 2);
}

TEST_F(SeaZoneTest, SafeAreasAreRefusedAtTheirEdges) {
  struct TCase {
    int32_t x, y;
    bool safe;
  };
  for (const TCase& c : {TCase{400, 200, false}, TCase{11280, 7200, false}, TCase{399, 200, true}, TCase{11281, 7200, true},
                         TCase{6200, 4400, true}, TCase{6400, 4400, false}, TCase{6200, 4600, false}, TCase{7300, 4499, true},
                         TCase{5400, 5550, true}, TCase{5000, 5300, false}, TCase{4700, 5800, true}})
    EXPECT_EQ(TMVB_SeaZoneEdit::IsSafeArea(c.x, c.y), c.safe) << c.x << "," << c.y;
  map.OriginX = 0;
  map.OriginY = 0;
  Click(2, 399, 300);
  EXPECT_EQ(LastNotice(), "安全区域无法布置");
  EXPECT_EQ(Ed().Count(), 0);
}

TEST_F(SeaZoneTest, ElementsKeepTheDrawingOrderAndDemolishingGivesIntactDevicesBack) {
  qe_SeaBuild->Stocks = {5, 5, 5, 5, 5};
  Click(3, 500, 300);  // bottom 1328, right 1528
  Click(3, 300, 300);  // same bottom, right 1328: before it
  Click(2, 400, 100);  // bottom 1104: first
  ASSERT_EQ(Ed().Count(), 3);
  EXPECT_EQ(Ed().Elements[0].Record.X, 1400);
  EXPECT_EQ(Ed().Elements[1].Record.X, 1300);
  EXPECT_EQ(Ed().Elements[2].Record.X, 1500);
  EXPECT_EQ(qe_SeaBuild->Stocks[4], 3);
  Ed().Elements[2].Record.Durability = 40;  // damaged
  qe_SeaBuild->DemolishMode();
  Ed().SelectedIndex = 2;
  Ed().MapClick(0, 0);
  EXPECT_EQ(qe_SeaBuild->Stocks[4], 3) << "a damaged facility gives nothing back";
  EXPECT_FALSE(Ed().GridCell(94, 82));
  Ed().SelectedIndex = 1;
  Ed().MapClick(0, 0);
  EXPECT_EQ(qe_SeaBuild->Stocks[4], 4);
  EXPECT_EQ(Ed().Count(), 1);
}

TEST_F(SeaZoneTest, TheWaterGateAnswerAddsGateTwoThenGateOneThenRepairs) {
  qe_SeaBuild->Stocks = {0, 0, 3, 0, 0};
  Ed().AnswerWaterGate(true);
  ASSERT_EQ(Ed().Count(), 1);
  EXPECT_EQ(Ed().Elements[0].Record.X, 4816);
  EXPECT_EQ(Ed().Elements[0].Rect.Right, 5104);
  EXPECT_EQ(Ed().Elements[0].Rect.Bottom, 6160);
  Ed().AnswerWaterGate(true);
  ASSERT_EQ(Ed().Count(), 2);
  EXPECT_EQ(Ed().FindWaterGate(1), 0);
  EXPECT_EQ(Ed().FindWaterGate(2), 1);
  EXPECT_EQ(qe_SeaBuild->Stocks[2], 1);
  Ed().AnswerWaterGate(true);
  EXPECT_EQ(LastNotice(), "不需新增或修复水闸门");
  // A damaged gate 1 is repaired: taken off (no device back) and placed anew at full strength.
  Ed().Elements[static_cast<size_t>(Ed().FindWaterGate(1))].Record.Durability = 300;
  Ed().AnswerWaterGate(true);
  EXPECT_EQ(Ed().Count(), 2);
  EXPECT_EQ(Ed().Elements[static_cast<size_t>(Ed().FindWaterGate(1))].Record.Durability, 10000u);
  EXPECT_EQ(qe_SeaBuild->Stocks[2], 0);
  EXPECT_EQ(Ed().SelectedType, 0);
  EXPECT_EQ(qe_SeaBuild->ChosenRow, -1);
  // A gate clicked in demolish mode stays.
  Ed().EditMode = 1;
  Ed().SelectedIndex = 0;
  Ed().MouseHeld = 1;
  Ed().MapClick(0, 0);
  EXPECT_EQ(Ed().Count(), 2);
}

TEST_F(SeaZoneTest, OkSendsTheLayoutOrTheCancelAndLoadingKeepsTheFirstThousand) {
  qe_SeaBuild->Stocks = {1, 2, 3, 4, 5};
  Ed().SendLayout(qe_SeaBuild->DeviceRecords());
  Click(2, 300, 300);
  Ed().SendLayout(qe_SeaBuild->DeviceRecords());
  const auto sent = A6();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "A6 03");
  EXPECT_EQ(sent[1],
            "A6 01 01 00 32 14 05 14 05 64 00 00 00 "
            "9D BF 00 00 C8 01 00 9E BF 00 00 C8 02 00 9F BF 00 00 C8 03 00 A0 BF 00 00 C8 03 00 A1 BF 00 00 C8 05 00");
  // Loading: records in message order, their footprints marked; a count past 1,000 keeps 1,000, a cut record
  // ends the list.
  TMVB_SeaZoneEdit loaded;
  plat::ByteWriter w;
  w.U16(1001);
  for (int i = 0; i < 1001; ++i) w.U8(i == 0 ? 30 : 60).U16(static_cast<uint16_t>(2000 + 16 * (i % 500))).U16(static_cast<uint16_t>(3000 + 64 * (i / 500))).U32(i == 0 ? 300 : 100);
  loaded.LoadElements(w.Take());
  ASSERT_EQ(loaded.Count(), 1000);
  EXPECT_EQ(loaded.Elements[0].Type, 4);
  EXPECT_EQ(loaded.Elements[0].Figure, 41203);
  EXPECT_TRUE(loaded.GridCell(2000 / 16 - 9 + 2, 3000 / 16 - 12 + 7));
  TMVB_SeaZoneEdit cut;
  cut.LoadElements(plat::ByteWriter().U16(2).U8(50).U16(1).U16(1).U32(100).U8(60).U16(1).Take());
  EXPECT_EQ(cut.Count(), 1);
}

TEST_F(SeaZoneTest, TheBuildWindowChoosesRowsWithStockAndRightClickDropsTheChoice) {
  TSea_Build& b = *qe_SeaBuild;
  b.ReadDevices(plat::ByteWriter().U16(49053).U16(9).U8(1).U16(2).U16(12345).U16(0).U8(0).U16(7).U16(49056).U16(0).U8(0).U16(4).Take() + "ab");
  EXPECT_EQ(b.Stocks[0], 2);
  EXPECT_EQ(b.Stocks[3], 4);
  EXPECT_EQ(b.Stocks[1], 0);
  const int rowX = b.Left + 50;
  b.MouseDown(0, rowX, b.Top + 45 + 25 * 1 + 3);  // battery: no device
  EXPECT_EQ(LastNotice(), "装置不足");
  EXPECT_EQ(Ed().SelectedType, 0);
  b.MouseDown(0, rowX, b.Top + 45 + 25 * 3 + 3);  // large mine
  EXPECT_EQ(Ed().SelectedType, 2);
  EXPECT_EQ(Ed().Placing, 1);
  b.RightMouseDown(0, 0, 0);
  EXPECT_EQ(Ed().SelectedType, 0);
  EXPECT_EQ(b.ChosenRow, -1);
  b.MouseDown(0, rowX, b.Top + 45 + 25 * 6 + 3);  // an empty row chooses nothing
  EXPECT_EQ(Ed().SelectedType, 0);
  // A click on no row repeats the last chosen row.
  b.ChosenRow = 0;
  b.MouseDown(0, b.Left + 1, b.Top + 1);
  EXPECT_EQ(Ed().SelectedType, 4);
  // During the water-gate question a right click changes nothing.
  b.Stocks[2] = 1;
  b.MouseDown(0, rowX, b.Top + 45 + 25 * 2 + 3);
  EXPECT_EQ(Ed().SelectedType, 6);
  b.RightMouseDown(0, 0, 0);
  EXPECT_EQ(Ed().SelectedType, 6);
  b.PageDown();
  b.PageDown();
  EXPECT_EQ(b.Page, 1);
  b.PageUp();
  b.PageUp();
  EXPECT_EQ(b.Page, 0);
}

TEST_F(SeaZoneTest, TheArrowKeysStopAtTheCameraLimits) {
  map.OriginX = 20;
  map.OriginY = 8980;
  SeaZoneArrow(1);
  EXPECT_EQ(map.OriginY, 8980) << "nothing while the scene is not the arranging scene";
  scene.SceneKind = 12;
  SeaZoneArrow(3);
  SeaZoneArrow(2);
  EXPECT_EQ(map.OriginX, 0);
  EXPECT_EQ(map.OriginY, 8991);
  map.OriginX = 12000;
  SeaZoneArrow(4);
  EXPECT_EQ(map.OriginX, 12016);
  SeaZoneMouseMove(-5, 7);
  EXPECT_EQ(Ed().MouseX, 0);
  EXPECT_EQ(Ed().MouseY, 7);
}

TEST(SeaWaterGateTest, EachStateLeavesExactlyItsMaskInTheGateBlock) {
  TDorn_Draw g;
  g.SetSize(801, 594);
  auto blocked = [&](int tx, int ty) { return g.IsSeaBlocked(tx * 48, ty * 48); };
  SetWaterGateSeaAt(g, 0, 5344, 5584);
  EXPECT_TRUE(blocked(106, 110));
  EXPECT_FALSE(blocked(110, 114));
  EXPECT_TRUE(blocked(104, 109)) << "outside the block nothing changes";
  SetWaterGateSea(g, 2, 1);
  SetWaterGateSea(g, 2, 2);
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 12; ++col)
      EXPECT_EQ(blocked(94 + col, 117 + row), WaterGateMaskBlocked(2, row, col)) << row << "," << col;
  SetWaterGateSea(g, 1, 1);
  EXPECT_TRUE(blocked(110, 114));
  SetWaterGateSeaAt(g, 0, 5345, 5584);  // no gate there
  EXPECT_TRUE(blocked(110, 114));
  EXPECT_EQ(WaterGateAt(4816, 5966), 2);
}

}  // namespace
