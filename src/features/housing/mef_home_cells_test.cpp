// The town view's plot pictures: which picture each plot's house, door and signboard elements take from a
// plot entry, the own plot number of a house map, and the scene elements the values show or hide.
#include "features/housing/mef_home_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "testsupport/short_body.h"

namespace {

// A 30-byte plot entry: owner 7, plot number, house kind, first-floor door, signboard.
std::string CellsEntry(int plot, int kind, int door, int sign) {
  std::string e(30, '\0');
  e[0] = 7;
  e[8] = static_cast<char>(plot);
  e[9] = static_cast<char>(kind);
  e[10] = static_cast<char>(door);
  e[11] = 1;
  e[12] = static_cast<char>(sign);
  return e;
}

TEST(HomeCellsTest, APlotsEntryChoosesItsThreePictures) {
  struct Case {
    bool village;
    int plot, kind, door, sign;
    size_t house, doorElement, signElement;
    uint32_t houseValue, doorValue, signValue;
  };
  const Case cases[] = {
      {true, 6, 3, 2, 1, 33, 34, 37, 2100003, 2100603, 21031},    // a closed door and a signboard
      {true, 6, 3, 1, 0, 33, 34, 37, 2100003, 5, 5},              // an open door, no signboard: hidden
      {true, 1, 0, 2, 0, 0, 3, 8, 5100200, 5100600, 5},           // no house: beyond the pictures, hidden
      {true, 23, 4, 1, 6, 54, 55, 52, 2100304, 5, 21036},         // the third base
      {false, 2, 12, 2, 2, 7, 10, 13, 2200001, 2200601, 21032},   // a town house: kind - 11
      {false, 13, 5, 2, 0, 1, 4, 2, 2200806, 2200606, 5},         // the town's fixed plot
      {false, 13, 0, 1, 0, 1, 4, 2, 5200806, 5200606, 5},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> cells(c.village ? 100 : 87, 9);
    SetTownPlotCells(c.village, CellsEntry(c.plot, c.kind, c.door, c.sign), cells);
    EXPECT_EQ(cells[c.house], c.houseValue) << "plot " << c.plot;
    EXPECT_EQ(cells[c.doorElement], c.doorValue) << "plot " << c.plot;
    EXPECT_EQ(cells[c.signElement], c.signValue) << "plot " << c.plot;
    int changed = 0;
    for (uint32_t v : cells) changed += v != 9;
    EXPECT_EQ(changed, 3) << "plot " << c.plot << ": only its three elements";
  }
}

TEST(HomeCellsTest, PlotsOutsideTheLayoutAndShortEntriesSetNothing) {
  for (const auto& [village, plot] : {std::pair{true, 0}, std::pair{true, 24}, std::pair{false, 23}}) {
    std::vector<uint32_t> cells(100, 9);
    SetTownPlotCells(village, CellsEntry(plot, 3, 2, 1), cells);
    EXPECT_EQ(cells, std::vector<uint32_t>(100, 9)) << plot;
  }
  std::vector<uint32_t> cells(100, 9);
  SetTownPlotCells(true, CellsEntry(6, 3, 2, 1).substr(0, 29), cells);
  EXPECT_EQ(cells, std::vector<uint32_t>(100, 9));
}

TEST(HomeCellsTest, TheOwnPlotNumberComesFromTheMapsLastTwoDigits) {
  const std::pair<int32_t, int32_t> cases[] = {{23012, 6}, {23011, 6}, {23309, 5}, {24101, 1}, {1001, 1}, {0, 0}};
  for (const auto& [map, plot] : cases) EXPECT_EQ(OwnPlotNumber(map), plot) << map;
}

TEST(HomeCellsTest, TheSceneShowsNamedPicturesAndHidesTheRest) {
  ZQW_SceneHandle scene;
  scene.Elements.assign(60, ZQW_SceneHandle::TElement{3, "own", 2, 10, 20, 30, 40});
  std::vector<uint32_t> values(60, 2);
  values[0] = 2100003;   // a house picture
  values[1] = 5;         // hidden
  values[3] = 21001;     // not above 21001: hidden
  values[4] = 2200807;   // not below 2200807: hidden
  values[55] = 2100608;  // moves to its fixed place
  scene.ApplyTownCells(values, 58);
  EXPECT_EQ(scene.Elements[0].Name, "2100003");
  EXPECT_EQ(scene.Elements[0].State, 0);
  EXPECT_FALSE(scene.Elements[0].Hidden);
  EXPECT_TRUE(scene.Elements[1].Hidden);
  EXPECT_FALSE(scene.Elements[2].Hidden);
  EXPECT_EQ(scene.Elements[2].Name, "own");
  EXPECT_TRUE(scene.Elements[3].Hidden);
  EXPECT_TRUE(scene.Elements[4].Hidden);
  EXPECT_EQ(scene.Elements[55].X, 250);
  EXPECT_EQ(scene.Elements[55].Y, 1192);
  // Past the last index nothing changes; a short value list changes only what it covers.
  values[59] = 5;
  scene.ApplyTownCells(values, 58);
  EXPECT_FALSE(scene.Elements[59].Hidden);
  scene.ApplyTownCells({5}, 58);
  EXPECT_TRUE(scene.Elements[0].Hidden);
  EXPECT_FALSE(scene.Elements[2].Hidden);
}

TEST(HomeCellsTest, TheListAndItsUpdatesShowTheVillagesPlotsOnTheSceneMapOnly) {
  Tqe_SceneCtrl scene;
  ZQW_SceneHandle handle;
  handle.Elements.assign(120, ZQW_SceneHandle::TElement{3, "own", 0, 0, 0, 10, 10});
  qe_SceneCtrl = &scene;
  qe_SceneHandle = &handle;
  const std::string area = std::string("\x08\x52", 2);  // 21000
  // Not on the scene map: the town view is left alone.
  scene.SceneKind = Tqe_SceneState::kTileMap;
  HandleHomePlotCells(area + CellsEntry(6, 3, 2, 1));
  EXPECT_EQ(handle.Elements[33].Name, "own");
  EXPECT_FALSE(handle.Elements[0].Hidden);
  // On the scene map: plot 6's house, closed door and signboard; the own-picture elements stay; the rest and
  // the elements past the village's hundred keep nothing else.
  scene.SceneKind = Tqe_SceneState::kSceneMap;
  HandleHomePlotCells(area + CellsEntry(6, 3, 2, 1) + "\x01");
  EXPECT_EQ(handle.Elements[33].Name, "2100003");
  EXPECT_EQ(handle.Elements[34].Name, "2100603");
  EXPECT_EQ(handle.Elements[37].Name, "21031");
  EXPECT_FALSE(handle.Elements[33].Hidden);
  EXPECT_TRUE(handle.Elements[0].Hidden) << "plot 1 lists nothing: its house is hidden";
  EXPECT_FALSE(handle.Elements[2].Hidden) << "an own-picture element";
  EXPECT_EQ(handle.Elements[2].Name, "own");
  EXPECT_FALSE(handle.Elements[100].Hidden);
  // An update opens the door and takes the signboard down; the house stays.
  HandleHomePlotCellsUpdate(area + CellsEntry(6, 3, 1, 0));
  EXPECT_EQ(handle.Elements[33].Name, "2100003");
  EXPECT_FALSE(handle.Elements[33].Hidden);
  EXPECT_TRUE(handle.Elements[34].Hidden);
  EXPECT_TRUE(handle.Elements[37].Hidden);
  EXPECT_FALSE(handle.Elements[2].Hidden);
  // A short update changes nothing.
  EXPECT_TRUE(testkit::ShortBody([&] { HandleHomePlotCellsUpdate(area + CellsEntry(6, 3, 2, 1).substr(0, 29)); }));
  EXPECT_TRUE(handle.Elements[34].Hidden);
  qe_SceneHandle = nullptr;
  qe_SceneCtrl = nullptr;
}

}  // namespace
