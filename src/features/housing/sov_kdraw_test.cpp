// The home decoration engine: the catalogue files and the categories, the placement grid and its fixed cells,
// the layout slots and the layout message, the order of the draw layers, the editing rules, and kind 187's
// decoration sub-codes (malformed bodies dropped with a warning line).
#include "features/housing/sov_kdraw.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/housing/decor_grid.h"
#include "features/housing/qe_housing.h"
#include "features/housing/sov_homescene.h"
#include "features/housing/sov_homework.h"
#include "ui/qe_dornlist.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"

namespace {

std::string IndexEntry(uint16_t id, uint8_t anchor, uint8_t frames, uint8_t lift) {
  return plat::ByteWriter().U16(id).U8(anchor).U8(frames).U8(lift).U32(0).Take();
}

struct TPartSpec {
  int16_t id;
  int32_t col, row;
};

std::string Definition(uint8_t cls, uint8_t width, uint8_t depth, std::initializer_list<TPartSpec> parts) {
  plat::ByteWriter w;
  w.U8(cls ^ decor_mask::kClass);
  for (int i = 0; i < 20; ++i) w.U8(0);
  w.U32(decor_mask::kValueA).U32(decor_mask::kValueB).U8(width ^ decor_mask::kWidth).U8(depth ^ decor_mask::kDepth).U8(0);
  w.U8(static_cast<uint8_t>(parts.size()));
  for (const TPartSpec& p : parts) w.U16(static_cast<uint16_t>(p.id)).U32(static_cast<uint32_t>(p.col)).U32(static_cast<uint32_t>(p.row)).U8(0);
  return w.Take();
}

std::string DefinitionFile(const std::vector<std::string>& defs) {
  plat::ByteWriter w;
  w.U16(static_cast<uint16_t>(defs.size()));
  for (const std::string& d : defs) w.U32(static_cast<uint32_t>(d.size()));
  std::string out = w.Take();
  for (const std::string& d : defs) out += d;
  return out;
}

// Kinds 0..77: ordinary furniture 1 x 1 with one part (picture 100 + kind); kind 13 is 2 x 3, the rugs 69..74
// are floor coverings 2 x 2, the beds 25..28 are 2 x 2; kind 5 cannot stand as it is (class 2).
std::string SampleDefinitions() {
  std::vector<std::string> defs{Definition(0, 0, 0, {})};
  for (int k = 1; k <= 77; ++k) {
    const bool rug = k >= 69 && k <= 74;
    const uint8_t cls = rug ? 7 : k == 5 ? 2 : 0;
    const uint8_t w = rug || (k >= 25 && k <= 28) || k == 13 ? 2 : 1;
    const uint8_t d = k == 13 ? 3 : w;
    defs.push_back(Definition(cls, w, d, {{static_cast<int16_t>(100 + k), 0, 0}}));
  }
  return DefinitionFile(defs);
}

// An engine on the first floor of map 23001 (house kind 1, style 1), a 960 x 640 interior.
void SetUpHouse(TSOV_KDraw& d, uint8_t door = 0, int32_t map = 23001) {
  d.Catalogue.LoadDefinitions(SampleDefinitions());
  d.MapNo = map;
  d.CurrentSlot = TSOV_KDraw::SlotOfMap(map);
  d.LotHouseKind = 1;
  d.InteriorStyle = 1;
  d.UpperDoor = door;
  int32_t r[4];
  TSOV_KDraw::InteriorSceneOf(map, 1, r);
  d.FloorLeft = r[0], d.FloorTop = r[1], d.FloorRight = r[2], d.FloorBottom = r[3];
  d.SetExtents(960, 640);
}

// The editing views' edge scrolling: a step of a diamond (96 across, 32 down) once the pointer has rested
// 200 ms on the edge and every 200 ms after, not one every frame; off the edge the rest starts anew.
TEST(DecorEdgeScroll, TheViewStepsAtAHandsPaceWhileThePointerRestsOnTheEdge) {
  struct Case {
    int32_t mx, my;
    uint32_t restMs;
    int32_t dx, dy;
  } cases[] = {{3, 300, 100, 0, 0},       {3, 300, 300, -96, 0},     {3, 300, 1000, -480, 0}, {795, 300, 420, 192, 0},
               {400, 2, 200, 0, -32},     {400, 507, 600, 0, 96},    {0, 0, 200, -96, -32},   {400, 300, 1000, 0, 0},
               {-1, 300, 1000, 0, 0}};
  for (const Case& c : cases) {
    TEdgeScrollPace pace;
    int32_t vx = 2000, vy = 2000;
    for (uint32_t t = 0; t <= c.restMs; t += 20) ScrollAtViewEdge(c.mx, c.my, vx, vy, pace, 5000 + t);
    EXPECT_EQ(vx - 2000, c.dx) << c.mx << "," << c.my << " for " << c.restMs << " ms";
    EXPECT_EQ(vy - 2000, c.dy) << c.mx << "," << c.my << " for " << c.restMs << " ms";
  }
  TEdgeScrollPace pace;
  int32_t vx = 2000, vy = 2000;
  for (uint32_t t = 0; t <= 180; t += 20) ScrollAtViewEdge(3, 300, vx, vy, pace, t);
  ScrollAtViewEdge(100, 300, vx, vy, pace, 200);
  for (uint32_t t = 220; t <= 400; t += 20) ScrollAtViewEdge(3, 300, vx, vy, pace, t);
  EXPECT_EQ(vx, 2000) << "two short touches make no step";
}

TEST(DecorCatalogue, IndexEntriesLiftsAndDuplicates) {
  TDecorCatalogue c;
  c.LoadIndex(IndexEntry(10, 0, 1, 0) + IndexEntry(11, 1, 1, 0), true);
  EXPECT_EQ(c.IndexCount(), 2u);
  c.LoadIndex((IndexEntry(10, 0, 1, 0) + IndexEntry(11, 1, 1, 0)).substr(0, 17), true);
  EXPECT_EQ(c.IndexCount(), 1u);
  c.LoadIndex(IndexEntry(50, 0, 1, 3) + IndexEntry(50, 1, 4, 9) + IndexEntry(207, 0, 1, 5), true);
  EXPECT_EQ(c.EntryOf(50).Anchor, 1);
  EXPECT_EQ(c.EntryOf(50).Frames, 4);
  EXPECT_EQ(c.EntryOf(207).Lift, 21);
  EXPECT_EQ(c.EntryOf(999).PictureId, 50);  // unnamed ids look up entry 0
  c.LoadIndex(IndexEntry(207, 0, 1, 5), false);
  EXPECT_EQ(c.EntryOf(207).Lift, 5);
  c.LoadIndex(std::string(9 * 2002, '\0'), true);
  EXPECT_EQ(c.IndexCount(), 0u);
}

TEST(DecorCatalogue, DefinitionsUnmaskedDoorsExchangedAndBadFilesGiveNoParts) {
  TDecorCatalogue c;
  c.LoadDefinitions(DefinitionFile({Definition(0, 0, 0, {}), Definition(7, 2, 3, {{443, 1, -1}, {444, 0, 0}, {12, 2, 2}})}));
  TDecorationDefinition d = c.Definition(1, true);
  EXPECT_EQ(d.Class, 7);
  EXPECT_EQ(d.Width, 2);
  EXPECT_EQ(d.Depth, 3);
  ASSERT_EQ(d.Parts.size(), 3u);
  EXPECT_EQ(d.Parts[0].PictureId, 444);
  EXPECT_EQ(d.Parts[0].Row, -1);
  EXPECT_EQ(d.Parts[1].PictureId, 443);
  EXPECT_EQ(c.Definition(1, false).Parts[0].PictureId, 443);
  const std::string good = Definition(0, 1, 1, {{5, 0, 0}});
  std::string tooManyParts = good;
  tooManyParts[32] = 52;
  std::string sizeBeyond = DefinitionFile({good});
  sizeBeyond.resize(sizeBeyond.size() - 1);
  std::string bigCount = plat::ByteWriter().U16(1002).Take() + std::string(4 * 1002, '\0');
  for (const std::string& file : {DefinitionFile({tooManyParts}), sizeBeyond, bigCount, std::string("\x01")}) {
    c.LoadDefinitions(file);
    EXPECT_TRUE(c.Definition(0, true).Parts.empty());
  }
}

TEST(DecorCategories, SelectionAndVariants) {
  TSOV_KDraw d;
  SetUpHouse(d);
  d.SelectObjectKind(71);
  EXPECT_EQ(d.SelectedCategory, 69);
  EXPECT_EQ(TSOV_KDraw::CategoryNameOfKind(71), "熊皮地毯");
  d.SelectObjectKind(69);
  d.VariantIndex = 0;
  for (int16_t expected : {70, 71, 72, 69}) {
    d.RotateVariant();
    EXPECT_EQ(d.SelectedKind, expected);
  }
  EXPECT_EQ(TSOV_KDraw::CategoryStart(74), 73);
  EXPECT_EQ(TSOV_KDraw::CategoryStart(78), 0);
  d.SelectObjectKind(13);
  EXPECT_EQ(d.Selected.Width, 2);
  EXPECT_EQ(d.Selected.Depth, 3);
}

TEST(DecorGrid, CellsConversionsAndBounds) {
  TSOV_KDraw d;
  SetUpHouse(d);
  d.RebuildBlockGrid();
  for (auto [c, r] : {std::pair{-1, 5}, {5, 300}, {300, 0}, {0, 0}}) EXPECT_TRUE(d.IsCellBlocked(c, r)) << c << "," << r;
  for (int32_t c = 0; c < 60; ++c)
    for (int32_t r = 0; r < 60; ++r) {
      int32_t x = 0, y = 0, c2 = -1, r2 = -1;
      d.CellCentre(c, r, x, y);
      d.WorldToCellRC(x, y, c2, r2);
      ASSERT_EQ(c2, c);
      ASSERT_EQ(r2, r);
    }
  int32_t c = -1, r = -1;
  d.WorldToCellRC(-5000, -5000, c, r);
  EXPECT_GE(c, 0);
  EXPECT_GE(r, 0);
  int32_t x = 0, y = 0;
  d.CellCentre(0, 0, x, y);
  EXPECT_EQ(x, 960 / 2 - 48);
  EXPECT_EQ(y, 16 - 640 / 2);
}

TEST(DecorGrid, WalkingCellsOfAFirstFloorWithItsDoorOpen) {
  TSOV_KDraw d;
  SetUpHouse(d, 1);
  d.RebuildBlockGrid();
  std::set<std::pair<int, int>> open;
  for (int c = 0; c < 300; ++c)
    for (int r = 0; r < 300; ++r)
      if (!d.IsCellBlocked(c, r)) open.insert({c, r});
  std::set<std::pair<int, int>> expected{{24, 22}, {16, 24}};
  for (int c = 17; c <= 23; ++c)
    for (int r = 18; r <= 25; ++r) expected.insert({c, r});
  EXPECT_EQ(open, expected);
  int32_t rect[4];
  EXPECT_EQ(TSOV_KDraw::InteriorSceneOf(24030, 7, rect), 24006);
  EXPECT_EQ(rect[0], 18);
  EXPECT_EQ(rect[1], 21);
  EXPECT_EQ(rect[2], 28);
  EXPECT_EQ(rect[3], 28);
}

TEST(DecorLayouts, SlotsOfMaps) {
  struct {
    int32_t map, slot;
  } cases[] = {{24007, 15}, {23007, 14}, {21000, 0}, {23000, 0}, {23059, 118}, {24060, 0}, {24000, 0}, {24059, 119}};
  for (const auto& c : cases) EXPECT_EQ(TSOV_KDraw::SlotOfMap(c.map), c.slot) << c.map;
}

TEST(DecorLayouts, LayoutMessageRecordsFlagsAndBlocking) {
  TSOV_KDraw d;
  SetUpHouse(d);
  // A cabinet (2 x 3 at (20, 22)), the Go board, a rug under the cabinet, and a stray byte.
  d.ApplyLayoutMessage(23001, std::string{13, 20, 22, 77, 18, 24, 70, 20, 22, 9});
  d.RebuildBlockGrid();
  const THomeLayout& slot = d.HouseSlot();
  EXPECT_EQ(slot.Count, 3);
  EXPECT_EQ(slot.Records[1].Kind, 77);
  EXPECT_EQ(slot.Records[2].Layer, 0);
  EXPECT_TRUE(d.PickTargets[0].Active);
  EXPECT_FALSE(d.PickTargets[2].Active);
  EXPECT_FALSE(d.PickTargets[3].Active);
  for (int c = 19; c <= 20; ++c)
    for (int r = 20; r <= 22; ++r) EXPECT_TRUE(d.IsCellBlocked(c, r));
  EXPECT_FALSE(d.IsCellBlocked(19, 23));
  EXPECT_EQ(d.LayerCounts[0], 1);
  EXPECT_EQ(d.LayerCounts[1], 2);
  // 121 triples: the slot holds 120 and the last writes nothing.
  std::string many;
  for (int i = 0; i < 121; ++i) many += std::string{static_cast<char>(1 + i % 4), 20, 20};
  d.ApplyLayoutMessage(23001, many);
  EXPECT_EQ(d.HouseSlot().Count, 120);
  EXPECT_EQ(d.LayerCounts[1], 120);
}

TEST(DecorLayers, AppendedOrderMatchesTheExchangePasses) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<TDecorationLayerEntry> fast, oracle;
    const int n = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) {
      TDecorationLayerEntry e;
      e.SortY = static_cast<int32_t>(random() % 6);
      e.SortX = static_cast<int32_t>(random() % 4);
      e.ObjectIndex = static_cast<int16_t>(i);
      fast.push_back(e);
      SortLayerAfterAppend(fast.data(), static_cast<int32_t>(fast.size()));
      oracle.push_back(e);
      SortLayerByExchange(oracle.data(), static_cast<int32_t>(oracle.size()));
      for (size_t k = 0; k < fast.size(); ++k) ASSERT_EQ(fast[k].ObjectIndex, oracle[k].ObjectIndex) << round << " " << i;
    }
    // Appending from any point on and ordering once gives the same order.
    const int firstNew = static_cast<int>(random() % static_cast<unsigned>(n));
    std::vector<TDecorationLayerEntry> once(oracle.begin(), oracle.begin() + firstNew);
    SortLayerByExchange(once.data(), firstNew);
    std::vector<TDecorationLayerEntry> stepwise = once;
    for (int i = firstNew; i < n; ++i) {
      TDecorationLayerEntry e;
      e.SortY = static_cast<int32_t>(random() % 6);
      e.SortX = static_cast<int32_t>(random() % 4);
      e.ObjectIndex = static_cast<int16_t>(100 + i);
      once.push_back(e);
      stepwise.push_back(e);
      SortLayerAfterAppend(stepwise.data(), static_cast<int32_t>(stepwise.size()));
    }
    SortLayerAfterAppends(once.data(), firstNew, n);
    for (int k = 0; k < n; ++k) ASSERT_EQ(once[k].ObjectIndex, stepwise[k].ObjectIndex) << round << " " << k;
  }
}

// The layers' entries in drawing order (object and picture of each), layer by layer.
std::vector<std::pair<int16_t, uint16_t>> LayerOrder(const TSOV_KDraw& d) {
  std::vector<std::pair<int16_t, uint16_t>> order;
  for (size_t l = 0; l < d.Layers.size(); ++l)
    for (int32_t i = 0; i < d.LayerCounts[l]; ++i) order.emplace_back(d.Layers[l][static_cast<size_t>(i)].ObjectIndex, d.Layers[l][static_cast<size_t>(i)].PictureId);
  return order;
}

TEST(DecorLayers, ReloadAndLayoutMessageKeepThePlacementOrder) {
  // Objects placed one by one (each part ordered as it comes), many on the same cells and rugs among them:
  // the reload from the slot and the layout message of the same objects give the layers the same order.
  TSOV_KDraw d;
  SetUpHouse(d);
  std::string triples;
  for (int i = 0; i < 60; ++i) {
    const int16_t kind = static_cast<int16_t>(i % 9 == 4 ? 69 + i % 6 : 1 + i % 12);
    const int col = 20 + i % 3, row = 20 + i * 5 % 4;
    d.PlaceHomeObjectAt(kind, col, row);
    triples += std::string{static_cast<char>(kind), static_cast<char>(col), static_cast<char>(row)};
  }
  const auto placed = LayerOrder(d);
  ASSERT_GT(d.LayerCounts[0], 0);
  ASSERT_EQ(d.LayerCounts[0] + d.LayerCounts[1], 60);
  d.ReloadFromSlot();
  EXPECT_EQ(LayerOrder(d), placed);
  d.ApplyLayoutMessage(23001, triples);
  EXPECT_EQ(LayerOrder(d), placed);
}

class DecorEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpHouse(d);
    d.Editing = {};
    d.ToolActive = true;
  }
  void Stock(int category, int count) { d.AddStock(category, count); }
  bool Place(int16_t kind, int c, int r) {
    d.SelectObjectKind(kind);
    return d.PlaceSelectedAt(c, r);
  }
  TSOV_KDraw d;
};

TEST_F(DecorEditing, PlacementRulesAndTheSaveBody) {
  Stock(4, 1);
  Stock(18, 2);
  Stock(7, 2);
  EXPECT_TRUE(Place(13, 20, 22));
  EXPECT_TRUE(Place(70, 18, 20));
  EXPECT_EQ(d.SaveBody(), std::string("\x0D\x14\x16\x46\x12\x14", 6));
  EXPECT_FALSE(Place(70, 18, 21));  // a rug may not overlap a rug
  EXPECT_TRUE(Place(25, 18, 21));   // a bed may lie over a rug
  EXPECT_FALSE(Place(25, 18, 22));  // but not over another bed
  EXPECT_FALSE(Place(25, 24, 25));  // outside the floor
  EXPECT_FALSE(Place(25, 18, 25));  // on the stairs
  EXPECT_EQ(d.Categories[6].Available, 1);
  EXPECT_FALSE(Place(13, 22, 25));  // no stock left: the selection is cleared
  EXPECT_EQ(d.SelectedKind, 0);
}

TEST_F(DecorEditing, StallLimitsAndTheObjectLimit) {
  Stock(5, 3);
  EXPECT_TRUE(Place(17, 20, 20));
  EXPECT_FALSE(Place(18, 21, 21));
  EXPECT_EQ(d.Categories[4].Available, 2);
  d.DeleteAt(20, 20);
  EXPECT_EQ(d.Categories[4].Available, 3);
  EXPECT_TRUE(Place(18, 21, 21));
  TSOV_KDraw upper;
  SetUpHouse(upper, 0, 23002);
  upper.Editing = {};
  upper.AddStock(6, 2);
  upper.SelectObjectKind(21);
  EXPECT_FALSE(upper.PlaceSelectedAt(20, 20));
  EXPECT_EQ(upper.Categories[5].Available, 2);
  Stock(22, 200);
  d.FloorLeft = 0, d.FloorTop = 0, d.FloorRight = 200, d.FloorBottom = 200;
  int placed = 1;
  for (int c = 0; placed < 120; ++c) placed += Place(77, 40 + c % 60, 40 + c / 60);
  const int16_t before = d.Categories[21].Available;
  EXPECT_FALSE(Place(77, 150, 150));
  EXPECT_EQ(d.Categories[21].Available, before);
}

TEST_F(DecorEditing, FilledFurnitureIsKeptAndUndoRestoresCounts) {
  Stock(1, 2);
  EXPECT_TRUE(Place(1, 20, 20));
  EXPECT_FALSE(Place(2, 20, 20));  // the first stands there
  EXPECT_EQ(d.Editing.Count, 1);
  d.AddFilledFurniture(1, 20, 20);
  d.DeleteAt(20, 20);
  EXPECT_EQ(d.Editing.Count, 1);
  d.CopyHomeLayout();
  EXPECT_TRUE(Place(1, 21, 21));
  EXPECT_EQ(d.Categories[0].Available, 0);
  d.UndoLayout();
  EXPECT_EQ(d.Editing.Count, 1);
  EXPECT_EQ(d.Categories[0].Available, 1);  // slot (0) + stock (2) - editing (1)
  d.UndoLayout();
  EXPECT_EQ(d.Editing.Count, 2);
  EXPECT_EQ(d.Categories[0].Available, 0);
}

class DecorMessages : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
  }
  void TearDown() override {
    FreeHousingWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  testkit::TTestSession session;
  testkit::TempDir dir;
};

TEST_F(DecorMessages, MalformedBodiesAreDroppedWithAWarning) {
  testkit::WarningLogInFolder log(dir.Path());
  for (const std::string& body : {std::string("\x01\x01", 2), std::string("\x02", 1), std::string("\x03\x01", 2),
                                  std::string("\x04\x01", 2), std::string("\x01\x00\x00\x01", 4),
                                  std::string("\x01\x00\x00\x01\x05\x01", 6), std::string("\x01\x00\x00\x02\x01", 5)})
    DispatchMessage(session, 187, body);
  EXPECT_EQ(log.Count("message 187 "), 7);
  EXPECT_EQ(log.Count(" is short or malformed: "), 7);
  EXPECT_EQ(DecorObjectKind(0), 0);
}

TEST_F(DecorMessages, StoreListShowsCategoriesOnceAndClicksSendTheirRequests) {
  // Map 0 is the current map while no scene exists.
  DispatchMessage(session, 187, std::string("\x04\x00\x00\x01\x03\x00\x41\x01\x00\x02\x05\x00", 12));
  ASSERT_NE(qe_HomeStoreForm, nullptr);
  ASSERT_EQ(qe_HomeStoreForm->List->Lines.size(), 2u);
  EXPECT_EQ(qe_HomeStoreForm->List->Lines[0], "大型置物柜" + std::string(10, ' ') + "3" + std::string(13, ' ') + "3" + std::string(13, ' '));
  EXPECT_EQ(qe_HomeStoreForm->List->Lines[1].substr(0, 4), "镜子");
  DispatchMessage(session, 187, std::string("\x04\x00\x00\x05\x01\x00", 6));
  EXPECT_EQ(qe_HomeStoreForm->List->Lines.size(), 2u);
  // A visitor's clicks: a cabinet asks for its contents, a bed for a rest, a rug is no target.
  TSOV_KDraw& d = HomeDecor();
  d.MapNo = 23001;
  d.ApplyLayoutMessage(23001, std::string{25, 20, 20, 70, 18, 18, 3, 22, 22});
  EXPECT_EQ(HomePickIndex(&d.PickTargets[1]), 1);
  EXPECT_EQ(HomePickIndex(&d), -1);
  HomePickClick(&d.PickTargets[2]);
  HomePickClick(&d.PickTargets[0]);
  HomePickClick(&d.PickTargets[1]);
  ASSERT_EQ(Sent(0x9D).size(), 1u);
  EXPECT_EQ(Sent(0x9D)[0], std::string("\x9D\x05\x03", 3));
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], std::string("\x9E\x22", 2));
  EXPECT_EQ(DecorObjectKind(2), 3);
}

}  // namespace
