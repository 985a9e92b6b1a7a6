// The headquarters decoration engine: slots and the fight rule, walking and editing grids of the grounds and
// war maps, the layout message and the mirror, fixed structures, the placement test and its limits, undo,
// the layout request's body, the saved-layout file's offsets and kind 180's malformed bodies.
#include "features/housing/hq_kdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "features/housing/hq_scene.h"
#include "features/trade/ZQW_Bank.h"
#include "fight/RV_Geometry.h"
#include "map/Dorn_KBuilding.h"
#include "platform/bytes.h"
#include "testsupport/short_body.h"
#include "text/qe_chinesetype.h"

namespace {

std::string HqDefinition(uint8_t cls, uint8_t width, uint8_t depth, int16_t picture) {
  plat::ByteWriter w;
  w.U8(cls ^ decor_mask::kClass);
  for (int i = 0; i < 20; ++i) w.U8(0);
  w.U32(decor_mask::kValueA).U32(decor_mask::kValueB).U8(width ^ decor_mask::kWidth).U8(depth ^ decor_mask::kDepth).U8(0);
  w.U8(1).U16(static_cast<uint16_t>(picture)).U32(0).U32(0).U8(0);
  return w.Take();
}

// Kinds 0..162, 1 x 1 with one part (picture 100 + kind); 66 (a table) is 2 x 2, 26 (a rug) class 7 2 x 2,
// 65 class 3, 12 (a tower) 2 x 2.
std::string HqDefinitions() {
  std::vector<std::string> defs;
  for (int k = 0; k <= 162; ++k) {
    uint8_t cls = 0, w = 1, d = 1;
    if (k == 66 || k == 12) w = d = 2;
    if (k == 26) cls = 7, w = d = 2;
    if (k == 65) cls = 3;
    defs.push_back(HqDefinition(cls, w, d, static_cast<int16_t>(100 + k)));
  }
  plat::ByteWriter head;
  head.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) head.U32(static_cast<uint32_t>(d.size()));
  std::string out = head.Take();
  for (const std::string& d : defs) out += d;
  return out;
}

struct HqFixture {
  std::unique_ptr<TDorn_HqDecor> engine = std::make_unique<TDorn_HqDecor>();
  TDorn_HqDecor& d = *engine;
  int32_t map = 9601;
  uint8_t fightKind = 0;
  int32_t fightScene = 0;
  std::vector<std::string> notices;
  HqFixture() {
    d.Catalogue.LoadDefinitions(HqDefinitions());
    d.CurrentMap = [this] { return map; };
    d.RunningFight = [this](uint8_t& k, int32_t& s) {
      k = fightKind;
      s = fightScene;
      return fightKind != 0;
    };
    d.Notice = [this](const std::string& t) { notices.push_back(t); };
    d.SetExtentsFromScene(9600, 4000);
  }
  void On(int32_t m) {
    map = m;
    d.MapNo = m;
    std::array<int32_t, 4> place{}, walk{};
    d.SceneOfMap(m, place, walk);
    d.PlaceRect = place;
    d.WalkRect = walk;
  }
};

TEST(HqDecorSlots, MapsAndTheFightRule) {
  struct Case {
    int32_t map;
    uint8_t kind;
    int32_t scene;
    int32_t slot;
  } cases[] = {{9606, 0, 0, 12}, {9713, 0, 0, 27}, {1234, 0, 0, 0}, {9601, 13, 9603, 6}, {1001, 13, 9603, 6},
               {9601, 12, 9605, 2}, {9601, 12, 9602, 4}, {9714, 0, 0, -1}};
  for (const Case& c : cases) {
    HqFixture f;
    f.map = c.map;
    f.fightKind = c.kind;
    f.fightScene = c.scene;
    EXPECT_EQ(f.d.Slot(), c.slot) << c.map << " " << int(c.kind);
  }
}

TEST(HqDecorGrid, WarMapWalkingCellsGatesAndFights) {
  HqFixture f;
  f.On(9606);
  f.d.RebuildBlockGrid();
  EXPECT_FALSE(f.d.IsCellBlocked(70, 100)) << "the way in front of the gate";
  EXPECT_TRUE(f.d.IsCellBlocked(68, 101));
  EXPECT_FALSE(f.d.IsCellBlocked(150, 110));
  EXPECT_FALSE(f.d.IsCellBlocked(162, 110));
  EXPECT_TRUE(f.d.IsCellBlocked(163, 110));
  EXPECT_TRUE(f.d.IsCellBlocked(85, 103)) << "the main building's ground";
  EXPECT_TRUE(f.d.IsCellBlocked(-1, 100));
  EXPECT_TRUE(f.d.IsCellBlocked(300, 100));
  f.fightKind = 5;
  f.d.RebuildBlockGrid();
  EXPECT_TRUE(f.d.IsCellBlocked(70, 100)) << "closed during a fight";
}

TEST(HqDecorGrid, StoneGatePassageAndTheEditSquare) {
  HqFixture f;
  f.On(9603);
  f.d.Selected.Class = 0;
  f.d.SelectedKind = 78;
  f.d.AddToSlot(78, 60, 70, 1, 4, 2);
  f.d.RebuildBlockGrid();
  for (int32_t c = 57; c <= 60; ++c) {
    EXPECT_TRUE(f.d.IsCellBlocked(c, 69));
    EXPECT_TRUE(f.d.IsCellBlocked(c, 70));
    EXPECT_FALSE(f.d.IsCellBlocked(c, 68));
  }
  EXPECT_FALSE(f.d.IsCellBlocked(31, 63));
  f.d.RebuildEditGrid();
  EXPECT_TRUE(f.d.IsCellBlocked(31, 63));
  EXPECT_FALSE(f.d.IsCellBlocked(29, 63));
}

TEST(HqDecorLayouts, LayoutMessageFillsSlotAndMirror) {
  HqFixture f;
  f.On(9606);
  f.d.ApplyLayoutMessage(std::string("\x62\x3C\x46\x5E\x21\x40", 6));
  const THqLayout& slot = f.d.SlotLayout(12);
  const THqLayout& mirror = f.d.SlotLayout(0);
  EXPECT_EQ(slot.Records[0].Kind, 98);
  EXPECT_EQ(static_cast<uint16_t>(slot.Records[0].ItemCode), 45028);
  EXPECT_EQ(slot.Records[1].Kind, 94);
  EXPECT_EQ(mirror.Records[1].Kind, 94);
  EXPECT_EQ(mirror.Records[1].Width, 1);
  EXPECT_EQ(mirror.Records[1].Depth, 1);
  EXPECT_EQ(slot.Records[1].Width, 1) << "the definition's size stays in the slot";
  // Banners on column 148 and the war map's fixed buildings follow the triples.
  EXPECT_EQ(slot.Records[2].Kind, 42);
  EXPECT_EQ(slot.Records[2].Column, 148);
  EXPECT_EQ(slot.Records[10].Kind, 126);
  EXPECT_EQ(slot.Records[11].Kind, 93);
  EXPECT_EQ(slot.Records[11].Width, 3);
  EXPECT_EQ(slot.Count, mirror.Count);
  // The fight reads the mirror from the map floor's layout.
  EXPECT_EQ(qe_HqLayout.Objects[1].Serial, 94);
  EXPECT_EQ(qe_HqLayout.Objects[0].Code, 45028);
  // The fight names the record's column and width its anchor row and rows, the record's row and depth its
  // anchor column and columns: the battle cell (y, x) of 玄武's anchor is the grounds' cell (column 83, row 102),
  // and both are drawn at one point.
  const TDornPlacedObject& hall = qe_HqLayout.Objects[11];
  EXPECT_EQ(hall.AnchorRow, 83);
  EXPECT_EQ(hall.AnchorCol, 102);
  EXPECT_EQ(hall.Rows, 3);
  EXPECT_EQ(hall.Cols, 2);
  int32_t hx = 0, hy = 0;
  f.d.CellCentre(83, 102, hx, hy);
  const TFightPoint battle = FightCellToScreen(f.d.H, f.d.W, 0, 0, hall.AnchorCol, hall.AnchorRow);
  EXPECT_EQ(battle.X, hx);
  EXPECT_EQ(battle.Y, hy);
  // The fight's block of the hall covers the hall's three columns and two rows.
  qe_HqDraw.ListObjectsAtCell(81, 101);
  EXPECT_NE(std::find(qe_HqDraw.ObjectList.begin(), qe_HqDraw.ObjectList.end(), 11), qe_HqDraw.ObjectList.end());
  qe_HqDraw.ListObjectsAtCell(101, 81);
  EXPECT_EQ(std::find(qe_HqDraw.ObjectList.begin(), qe_HqDraw.ObjectList.end(), 11), qe_HqDraw.ObjectList.end());
  f.d.SetObjectState(5, 2);
  f.d.LoadLayoutSlot(12);
  EXPECT_EQ(mirror.Records[5].State, 2);
  qe_HqLayout.Clear();
}

TEST(HqDecorLayouts, FixedStructuresPerMapAndFight) {
  HqFixture f;
  f.On(9603);
  f.d.PlaceFixedStructures();
  const THqLayout& s = f.d.SlotLayout(6);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.Records[static_cast<size_t>(i)].Kind, 42);
    EXPECT_EQ(s.Records[static_cast<size_t>(i)].Column, 90);
    EXPECT_EQ(s.Records[static_cast<size_t>(i)].Row, 45 + 5 * i);
  }
  EXPECT_EQ(s.Records[8].Kind, 95);
  HqFixture g;
  g.On(9603);
  g.fightKind = 13;
  g.fightScene = 9603;
  g.d.PlaceFixedStructures();
  EXPECT_EQ(g.d.SlotLayout(6).Records[0].Kind, 95) << "no banners during the fight";
  HqFixture h;
  h.On(9611);
  h.d.PlaceFixedStructures();
  const THqLayout& w = h.d.SlotLayout(22);
  EXPECT_EQ(w.Records[5].Kind, 160);
  EXPECT_EQ(w.Records[6].Kind, 144);
  EXPECT_EQ(w.Records[14].Kind, 154);
  EXPECT_EQ(w.Records[15].Kind, 0);
}

TEST(HqDecorLayouts, ReloadPlacesFixedStructuresOnce) {
  HqFixture f;
  f.On(9603);
  f.d.ReloadFromSlot();
  EXPECT_EQ(f.d.SlotLayout(6).Records[8].Kind, 95) << "an empty slot gets them";
  f.d.ReloadFromSlot();
  f.d.ReloadFromSlot();
  EXPECT_EQ(f.d.SlotLayout(6).Records[9].Kind, 0) << "a slot with its structure does not get them again";
  HqFixture g;
  g.On(9606);
  g.d.ReloadFromSlot();
  const int32_t first = g.d.SlotLayout(12).Count;
  g.d.ReloadFromSlot();
  EXPECT_EQ(g.d.SlotLayout(12).Count, first) << "a war map whose last fixed piece is a building";
  qe_HqLayout.Clear();
}

TEST(HqDecorLayouts, ReloadAndLayoutMessageKeepThePlacementOrder) {
  // Objects placed one by one (each part ordered as it comes), many on the same cells, then the map's fixed
  // structures: the reload from the slot and the layout message of the same objects give the same order.
  const auto layerOrder = [](const TDorn_HqDecor& d) {
    std::vector<std::pair<int16_t, uint16_t>> order;
    for (size_t l = 0; l < d.Layers.size(); ++l)
      for (int32_t i = 0; i < d.LayerCounts[l]; ++i)
        order.emplace_back(d.Layers[l][static_cast<size_t>(i)].ObjectIndex, d.Layers[l][static_cast<size_t>(i)].PictureId);
    return order;
  };
  HqFixture f;
  f.On(9606);
  std::string triples;
  for (int i = 0; i < 80; ++i) {
    const uint8_t kind = static_cast<uint8_t>(i % 10 == 3 ? 26 : 3 + i % 17);
    const uint8_t col = static_cast<uint8_t>(80 + i % 4), row = static_cast<uint8_t>(90 + i * 7 % 5);
    f.d.PlaceObjectAt(kind, col, row);
    triples += std::string{static_cast<char>(kind), static_cast<char>(col), static_cast<char>(row)};
  }
  f.d.PlaceFixedStructures();
  const auto placed = layerOrder(f.d);
  ASSERT_GT(f.d.LayerCounts[0], 0);
  ASSERT_GT(f.d.LayerCounts[1], 80 - 8);
  f.d.ReloadFromSlot();
  EXPECT_EQ(layerOrder(f.d), placed);
  f.d.ApplyLayoutMessage(triples);
  EXPECT_EQ(layerOrder(f.d), placed);
  qe_HqLayout.Clear();
}

TEST(HqDecorPlacement, AnchorLimitsOfWarMaps) {
  struct Case {
    int32_t map, col, row;
    bool ok;
  } cases[] = {{9608, 150, 105, true}, {9608, 151, 105, false}, {9610, 146, 105, true}, {9610, 147, 105, false},
               {9606, 148, 105, true}, {9606, 149, 105, false}};
  for (const Case& c : cases) {
    HqFixture f;
    f.On(c.map);
    f.d.SelectObjectKind(66);  // 2 x 2
    f.d.RebuildEditGrid();
    EXPECT_EQ(f.d.CanPlaceAt(c.col, c.row), c.ok) << c.map << " " << c.col;
  }
}

TEST(HqDecorPlacement, GroundsRectangleClassesAndTheGuardedSquare) {
  HqFixture f;
  f.On(9603);
  f.d.SelectObjectKind(65);  // class 3
  EXPECT_FALSE(f.d.CanPlaceAt(50, 60));
  f.d.SelectObjectKind(66);  // 2 x 2
  EXPECT_TRUE(f.d.CanPlaceAt(50, 60));
  EXPECT_FALSE(f.d.CanPlaceAt(21, 60)) << "footprint leaves the rectangle at column 20";
  EXPECT_TRUE(f.d.CanPlaceAt(22, 60));
  f.d.AddToCurrent(95, 10, 10, 1, 3, 2);
  EXPECT_FALSE(f.d.CanPlaceAt(32, 65)) << "the square in front of the main structure";
  f.d.SelectObjectKind(26);  // a rug
  EXPECT_TRUE(f.d.CanPlaceAt(32, 65));
  f.d.AddToCurrent(26, 32, 65, 0, 2, 2);
  EXPECT_FALSE(f.d.CanPlaceAt(33, 65)) << "another rug";
}

TEST(HqDecorPlacement, KindLimitsStockAndTheFullEditingLayout) {
  HqFixture f;
  f.On(9603);
  f.d.RebuildEditGrid();
  f.d.SetStock(1, 100);
  for (int i = 0; i < 50; ++i) f.d.AddToCurrent(1, 30, 50, 1, 1, 1);
  f.d.SelectObjectKind(1);
  f.d.PlaceSelectedAt(40, 50);
  ASSERT_EQ(f.notices.size(), 1u);
  EXPECT_EQ(f.notices[0], "石柱布置数量已达上限");
  EXPECT_EQ(f.d.Defences[0].Stock, 100);
  HqFixture w;
  w.On(9608);
  w.d.RebuildEditGrid();
  for (int i = 0; i < 25; ++i) w.d.AddToCurrent(98, 0, 0, 1, 1, 1), w.d.AddToCurrent(155, 0, 0, 1, 1, 1);
  w.d.SetStock(98, 5);
  w.d.SelectObjectKind(155);
  w.d.PlaceSelectedAt(100, 105);
  ASSERT_EQ(w.notices.size(), 1u);
  EXPECT_EQ(w.notices[0], "石墙布置数量已达上限");
  // A full editing layout: the notice, no record, and the unit goes back to the stock.
  HqFixture g;
  g.On(9603);
  g.d.RebuildEditGrid();
  g.d.SetStock(2, 3);
  for (int i = 0; i < kHqEditRecords; ++i) g.d.Editing.Records[static_cast<size_t>(i)].Kind = 36;
  g.d.SelectObjectKind(2);
  g.d.PlaceSelectedAt(40, 50);
  ASSERT_EQ(g.notices.size(), 1u);
  EXPECT_EQ(g.notices[0], "布置物不能超过1400个物品");
  EXPECT_EQ(g.d.Editing.Records[kHqEditRecords].Kind, 0);
  EXPECT_EQ(g.d.Defences[1].Stock, 3);
  EXPECT_EQ(g.d.LayerCounts[1], 0);
}


// Every row of the war-map pieces (whose first kinds 98, 99 and 100 lie in the range of the row before) and
// of the defences, chosen from the list and placed, takes its own row's unit and places its own kind; a
// turned wall or pillar takes its row's unit too.
TEST(HqDecorPlacement, EachChosenRowPlacesItsKindFromItsOwnStock) {
  struct Case {
    int32_t map, rows, firstCol, row;
  } cases[] = {{9606, 9, 100, 105}, {9603, 11, 40, 60}};
  for (const Case& c : cases) {
    HqFixture f;
    f.On(c.map);
    f.d.RebuildEditGrid();
    int32_t n = 0;
    THqCategoryRow* rows = f.d.ActiveRows(n);
    ASSERT_EQ(n, c.rows);
    for (int32_t i = 0; i < n; ++i) f.d.SetStock(rows[i].FirstKind, 2);
    for (int32_t i = 0; i < n; ++i) {
      const int16_t kind = rows[i].FirstKind;
      f.d.SelectCategoryRow(i);
      ASSERT_EQ(f.d.SelectedKind, kind) << c.map << " row " << i;
      const int32_t col = c.firstCol + 2 * i, row = c.row;
      f.d.PlaceSelectedAt(col, row);
      bool placed = false;
      for (const TPlacedObjectRecord& r : f.d.Editing.Records) placed |= r.Kind == kind && r.Column == col && r.Row == row;
      EXPECT_TRUE(placed) << c.map << " row " << i << " (kind " << kind << ")";
      for (int32_t j = 0; j < n; ++j)
        EXPECT_EQ(rows[j].Stock, j <= i ? 1 : 2) << c.map << ": row " << j << " after placing row " << i;
    }
  }
  HqFixture w;
  w.On(9606);
  w.d.RebuildEditGrid();
  w.d.SetStock(98, 1);
  w.d.SetStock(99, 1);
  for (const int16_t turned : {155, 156}) {
    w.d.SelectObjectKind(turned);
    w.d.PlaceSelectedAt(turned == 155 ? 100 : 102, 105);
  }
  EXPECT_EQ(w.d.WarPieces[0].Stock, 0) << "the turned wall";
  EXPECT_EQ(w.d.WarPieces[1].Stock, 0) << "the turned pillar";
}
TEST(HqDecorPlacement, UndoTwiceAndStockFollowsTheLayout) {
  HqFixture f;
  f.On(9603);
  f.d.RebuildEditGrid();
  f.d.SetStock(2, 4);
  f.d.BackupLayout();
  f.d.SelectObjectKind(2);
  f.d.PlaceSelectedAt(40, 50);
  EXPECT_EQ(f.d.Editing.Records[0].Kind, 2);
  EXPECT_EQ(f.d.Defences[1].Stock, 3);
  f.d.UndoLayout();
  EXPECT_EQ(f.d.Editing.Records[0].Kind, 0);
  EXPECT_EQ(f.d.Defences[1].Stock, 4);
  f.d.UndoLayout();
  EXPECT_EQ(f.d.Editing.Records[0].Kind, 2);
  EXPECT_EQ(f.d.Defences[1].Stock, 3);
}

TEST(HqDecorPlacement, RotationDeleteAndCabinets) {
  HqFixture f;
  f.On(9701);
  f.d.SelectObjectKind(72);
  f.d.RotateVariant();
  EXPECT_EQ(f.d.SelectedKind, 80);
  f.d.RotateVariant();
  EXPECT_EQ(f.d.SelectedKind, 72);
  f.d.SelectObjectKind(3);
  f.d.RotateVariant();
  EXPECT_EQ(f.d.SelectedKind, 35);
  f.d.AddToCurrent(72, 65, 70, 1, 1, 1);
  f.d.DeleteAt(65, 70);
  EXPECT_EQ(f.d.Editing.Records[0].Kind, 72) << "cabinets stay";
  f.d.SetStock(68, 0);
  f.d.AddToCurrent(68, 66, 70, 1, 1, 1);
  f.d.DeleteAt(66, 70);
  EXPECT_EQ(f.d.Editing.Records[1].Kind, 0);
  EXPECT_EQ(f.d.Hall[15].Stock, 1) << "the long table goes back to the stock";
}

TEST(HqDecorTables, ItemCodesSizeClassesAndNames) {
  struct Case {
    int kind, code, size;
  } cases[] = {{1, 45001, 6}, {35, 45004, 0}, {95, 44005, 7}, {97, 44007, 7}, {160, 41391, 8},
               {77, 45020, 15}, {82, 0, 1}, {155, 45028, 0}, {11, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TDorn_HqDecor::ItemCodeOfKind(c.kind), static_cast<int16_t>(c.code)) << c.kind;
    EXPECT_EQ(TDorn_HqDecor::SizeClassOfKind(c.kind), c.size) << c.kind;
  }
  EXPECT_EQ(TDorn_HqDecor::ObjectName(75), "木制城门");
  EXPECT_EQ(TDorn_HqDecor::ObjectName(13), "石制箭塔");
  EXPECT_EQ(TDorn_HqDecor::ObjectName(98), "石墙");
  EXPECT_EQ(TDorn_HqDecor::ObjectName(200), "");
  HqFixture f;
  f.On(9603);
  f.d.SetStock(75, 7);
  EXPECT_EQ(f.d.Defences[4].Stock, 7);
}

TEST(HqDecorRequests, LayoutBodySkipsStructuresAndBanners) {
  THqLayout l;
  l.Records[0] = {0, 1, 40, 60, 1, 0, 1, 1, 0};
  l.Records[1] = {0, 42, 90, 45, 1, 0, 1, 1, 0};
  l.Records[2] = {0, 42, 70, 50, 1, 0, 1, 1, 0};
  l.Records[3] = {0, 95, 32, 64, 1, 0, 3, 2, 0};
  EXPECT_EQ(HqLayoutBody(9601, l), std::string("\x81\x25\x01\x28\x3C\x2A\x46\x32", 8));
  THqLayout w;
  w.Records[0] = {0, 42, 70, 50, 1, 0, 1, 1, 0};
  w.Records[1] = {0, 120, 70, 50, 1, 0, 1, 1, 0};
  w.Records[2] = {0, 155, 71, 52, 1, 0, 1, 1, 0};
  EXPECT_EQ(HqLayoutBody(9606, w), std::string("\x86\x25\x9B\x47\x34", 5));
}

TEST(HqDecorSaved, FileOffsetsAndForeignSizes) {
  EXPECT_EQ(THqSavedLayouts::NameOffset(2, 2), 726u);
  EXPECT_EQ(THqSavedLayouts::EntryOffset(2, 2, 0), 200970u);
  EXPECT_EQ(THqSavedLayouts::kFileSize, 812970u);
  THqSavedLayouts s;
  // A foreign file gives records named "清除总坛布置" as the window shows them in either edition; the
  // traditional edition keeps the name as it is, the simplified one as a save keeps names (in Big5).
  const int32_t edition = ChineseType;
  for (int32_t type : {1, 0}) {
    ChineseType = type;
    s.Parse(std::string(100, '\x7F'));
    EXPECT_EQ(s.Bytes.size(), THqSavedLayouts::kFileSize);
    EXPECT_EQ(s.ShownName(8, 9), "清除总坛布置") << "edition " << type;
    EXPECT_EQ(s.Name(8, 9) == "清除总坛布置", type == 1) << "edition " << type;
  }
  ChineseType = edition;
  s.SetName(2, 2, std::string(40, 'a'));
  EXPECT_EQ(s.Name(2, 2).size(), 32u);
  EXPECT_EQ(static_cast<uint8_t>(s.Bytes[726]), 32);
  s.SetEntry(2, 2, 0, {100, 60, 70});
  EXPECT_EQ(static_cast<uint8_t>(s.Bytes[200970]), 100);
  EXPECT_EQ(s.Entry(2, 2, 0).Row, 70);
  EXPECT_EQ(s.Entry(9, 0, 0).Kind, 0) << "outside the file's maps";
}

TEST(HqDecorMessages, ShortBodiesEndTheirHandlerAsTheDispatcherDoes) {
  const std::string hqShort[] = {
      std::string("\x05", 1),          // no result
      std::string("\x05\x02\x01", 3),  // a decorating player without the whole id
      std::string("\x06", 1),          // no save result
      std::string("\x07\x01", 2),      // no map and counts
      std::string("\x09\x00", 2),      // one of the two bytes
      std::string("\x0A", 1),          // none of the two bytes
  };
  for (const std::string& body : hqShort)
    EXPECT_TRUE(testkit::ShortBody([&] { HandleHqMessage(body); })) << int(static_cast<uint8_t>(body[0]));
  EXPECT_EQ(qe_ZoneStoreForm, nullptr);
  EXPECT_EQ(qe_BoxSelectMenu, nullptr);
  EXPECT_FALSE(HandleHqMessage(std::string("\x03", 1)));
  FreeHeadquarters();
}

TEST(HqDecorMessages, CabinetListGoesToTheBanksTakeOutWindow) {
  qe_BankBalance = 1234;
  // Two entries (code, amount, variant, count) and a cut third.
  const std::string entries = plat::ByteWriter().U16(21001).U16(1).U8(0).U16(3).U16(21002).U16(1).U8(0).U16(5).Take();
  EXPECT_TRUE(HandleHqMessage(std::string("\x0A\x00\x00", 3) + entries + "\x01\x02"));
  ASSERT_NE(qe_BankHandle, nullptr);
  EXPECT_EQ(qe_BankHandle->Mode, 1);
  ASSERT_EQ(qe_BankHandle->Entries.size(), 2u);
  EXPECT_EQ(qe_BankHandle->Entries[1].count, 5);
  ASSERT_NE(qe_BankHandle->ReciveForm, nullptr);
  EXPECT_EQ(qe_BankHandle->ReciveForm->Lines.size(), 2u);
  EXPECT_EQ(qe_BankBalance, 1234) << "the bank's balance is not the cabinet's";
  qe_BankHandle->Close();
  EXPECT_EQ(qe_BankHandle, nullptr);
}

}  // namespace
