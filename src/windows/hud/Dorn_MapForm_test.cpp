#include <gtest/gtest.h>

#include "fight/RV_Fight.h"
#include "fight/RV_testfixture.h"
#include "windows/hud/qe_hud.h"
#include "stage/qe_scene.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"
#include "world/qe_manmanager.h"

namespace {

struct MapWindowTest : ::testing::Test {
  testkit::UiTestEnv env;
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  int own = env.pictures.Add("inf005", 24, 12, 0x1234);
  int member = env.pictures.Add("inf006", 24, 12, 0x4321);
  int sought = env.pictures.Add("fpoint", 12, 12, 0x5555);
  int main = env.pictures.Add("Map031", 800, 600, 0x0101);
  MapWindowTest() { qe_SceneCtrl = &scene; }
  ~MapWindowTest() override { qe_SceneCtrl = savedScene; }

  std::vector<testkit::UiFakePictures::Draw> DrawsOf(int index) const {
    std::vector<testkit::UiFakePictures::Draw> out;
    for (const auto& d : env.pictures.draws)
      if (d.index == index) out.push_back(d);
    return out;
  }
};

TEST_F(MapWindowTest, Paging) {
  TDorn_MapForm map;
  const struct {
    int column, row;
    void (TDorn_MapForm::*step)();
    int toColumn, toRow;
    bool moved;
  } cases[] = {
      {0, 1, &TDorn_MapForm::PageRight, 0, 1, false},   {0, -1, &TDorn_MapForm::PageRight, 1, 0, true},
      {2, 1, &TDorn_MapForm::PageRight, 3, 1, true},    {3, 1, &TDorn_MapForm::PageLeft, 2, 1, true},
      {2, -1, &TDorn_MapForm::PageLeft, 2, -1, false},  {3, 0, &TDorn_MapForm::PageUp, 3, 0, true},
      {2, -1, &TDorn_MapForm::PageUp, 2, -2, true},     {2, -2, &TDorn_MapForm::PageUp, 2, -2, true},
      {-1, 0, &TDorn_MapForm::PageLeft, -1, 0, true},   {3, 0, &TDorn_MapForm::PageRight, 3, 0, true},
      {1, 0, &TDorn_MapForm::PageDown, 1, 1, true},     {0, 1, &TDorn_MapForm::PageDown, 0, 1, true},
      {3, -2, &TDorn_MapForm::PageLeft, 2, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    map.PageColumn = c.column;
    map.PageRow = c.row;
    map.PagedByHand = 0;
    (map.*c.step)();
    EXPECT_EQ(map.PageColumn, c.toColumn);
    EXPECT_EQ(map.PageRow, c.toRow);
    EXPECT_EQ(map.PagedByHand != 0, c.moved);
  }
  map.PageColumn = 2;
  map.PageRow = 1;
  EXPECT_EQ(map.ScrollX(), 800);
  EXPECT_EQ(map.ScrollY(), 300);
  map.PageColumn = 1;
  EXPECT_EQ(map.ScrollY(), 0) << "column 1 has a single row";
}

TEST_F(MapWindowTest, MemberRecordsAreBoundedAndShortTailsIgnored) {
  TDorn_MapForm map;
  std::string body;
  for (int i = 0; i < 10; ++i) body += std::string{static_cast<char>(i), 0, 1, 0, 2, 0};
  body += "xy";
  ASSERT_EQ(body.size(), 62u);
  map.ReadMemberMarks(body);
  EXPECT_EQ(map.MemberCount, 10);
  EXPECT_EQ(map.MemberMarks[9].Map, 9);
  map.ReadMemberMarks(std::string(100, '\x01'));
  EXPECT_EQ(map.MemberCount, 10);
  map.ReadMemberMarks("abcde");
  EXPECT_EQ(map.MemberCount, 0);
}

TEST_F(MapWindowTest, FrameDrawsMarksOnAlternateFramesAndForgetsOldSoughtPosition) {
  TDorn_MapForm map;
  map.SetVisible(true);
  scene.SceneKind = Tqe_SceneCtrl::kSceneMap;
  scene.MapId = 1705;  // area 17: own at (7, 110), members at (16, 129)
  map.ReadMemberMarks(std::string{static_cast<char>(0xA9), 0x06, 0, 0, 0, 0});  // map 1705
  env.Advance(100);
  if (plat::MonotonicMs() & 1) env.Advance(1);  // the sought mark shows on even clock values
  scene.Located = {static_cast<uint32_t>(plat::MonotonicMs()), 1705, 0, 0};
  map.Update(*qe_MenuHandler);
  EXPECT_EQ(map.PageColumn, 0);
  EXPECT_FALSE(map.UpButton->Enabled == 0);
  ASSERT_EQ(DrawsOf(own).size(), 1u);
  EXPECT_EQ(DrawsOf(own)[0].x, 7);
  EXPECT_EQ(DrawsOf(own)[0].y, 110);
  ASSERT_EQ(DrawsOf(member).size(), 1u);
  EXPECT_EQ(DrawsOf(member)[0].x, 16);
  ASSERT_EQ(DrawsOf(sought).size(), 1u);
  EXPECT_EQ(DrawsOf(sought)[0].x, 21);
  EXPECT_EQ(DrawsOf(main).size(), 1u);
  ASSERT_NE(env.text.Find("高昌"), nullptr);
  EXPECT_EQ(env.text.calls.size(), 76u);

  env.pictures.draws.clear();
  map.Update(*qe_MenuHandler);
  EXPECT_TRUE(DrawsOf(own).empty()) << "the marks blink";
  env.Advance(60000);
  map.Update(*qe_MenuHandler);
  EXPECT_EQ(scene.Located.Time, 0u);
  EXPECT_TRUE(DrawsOf(sought).empty());

  map.PageLeft();
  EXPECT_EQ(map.PageColumn, -1);
  map.Update(*qe_MenuHandler);
  EXPECT_EQ(map.PageColumn, -1) << "a hand-chosen page stays";
  EXPECT_EQ(map.UpButton->Enabled, 0);
  map.SetVisible(false);
  map.Update(*qe_MenuHandler);
  EXPECT_EQ(map.PagedByHand, 0);
  EXPECT_EQ(map.SmallMapState, 0);
}

// The small-map pages are asked only in scene kind 1 on the maps of their groups; they take over when they
// have a page for the map.
TEST_F(MapWindowTest, SmallMapPagesAskedOnlyForTheirMaps) {
  struct Case {
    int32_t kind;
    uint16_t map;
    bool hasPage;
    uint8_t state;
    bool asked;
  };
  const Case cases[] = {{1, 8120, true, 2, true},  {1, 8120, false, 1, true}, {1, 8000, true, 1, false},
                        {1, 15, true, 2, true},    {0, 1300, true, 1, false}, {1, 1399, true, 2, true}};
  for (const Case& c : cases) {
    bool asked = false;
    TDorn_MapForm::SmallMapHook = [&](int32_t, uint16_t) { return asked = true, c.hasPage; };
    TDorn_MapForm map;
    map.CheckSmallMap(c.kind, c.map);
    EXPECT_EQ(map.SmallMapState, c.state) << c.kind << " " << c.map;
    EXPECT_EQ(asked, c.asked) << c.kind << " " << c.map;
  }
  TDorn_MapForm::SmallMapHook = nullptr;
  TDorn_MapForm map;
  map.CheckSmallMap(1, 8120);
  EXPECT_EQ(map.SmallMapState, 1) << "no pages window";
}

TEST_F(MapWindowTest, FightScenesDrawNothing) {
  TDorn_MapForm map;
  map.SetVisible(true);
  map.PagedByHand = 1;
  scene.SceneKind = Tqe_SceneCtrl::kFight;
  map.Update(*qe_MenuHandler);
  EXPECT_TRUE(env.pictures.draws.empty());
  EXPECT_EQ(map.PagedByHand, 0);
}

using GroupStripTest = FightTest;

TEST_F(GroupStripTest, LifeBarsAndOrderMarks) {
  EXPECT_EQ(TDorn_GroupPicForm::LifeBarWidth(5), 0) << "no fight";
  TRV_Fight& f = Enter(1);
  f.PlayerCount = 3;
  for (int i = 0; i < 3; ++i) f.Players[i].InUse = 0;
  f.Players[0].InUse = 1;
  f.Players[0].Id = 5;
  f.Players[0].Life = 50;
  f.Players[0].MaxLife = 99;
  f.Players[2].InUse = 1;
  f.Players[2].Id = 6;
  f.Players[2].Life = 99;
  f.Players[2].MaxLife = 99;
  EXPECT_EQ(TDorn_GroupPicForm::LifeBarWidth(5), 18);
  EXPECT_EQ(TDorn_GroupPicForm::LifeBarWidth(6), 35);
  EXPECT_EQ(TDorn_GroupPicForm::LifeBarWidth(7), 0);
  f.Players[2].MaxLife = -1;
  EXPECT_EQ(TDorn_GroupPicForm::LifeBarWidth(6), 0) << "no division by zero";

  f.FightKind = 14;
  f.SceneId = 1739700;
  f.CellMarks3[3].Value = 5;
  f.CellMarks3[4].Value = 6;
  EXPECT_TRUE(TDorn_GroupPicForm::HasOrderMark(5));
  EXPECT_FALSE(TDorn_GroupPicForm::HasOrderMark(6)) << "only the first four records";
  f.SceneId = 1739701;
  EXPECT_FALSE(TDorn_GroupPicForm::HasOrderMark(5));
}

TEST_F(GroupStripTest, HoverNamesTheCellUnderTheMouse) {
  Tqe_GroupManager groups;
  Tqe_GroupManager* savedGroups = qe_GroupManager;
  qe_GroupManager = &groups;
  Tqe_Group group(kOwnId, "g");
  for (int i = 0; i < 6; ++i) {
    Tqe_Man* m = men->GetMan(men->AddMan(20 + i));
    m->SetName("m" + std::to_string(i));
    group.AddMember(m);
  }
  TDorn_GroupPicForm strip;
  Tqe_MenuHandler manager;
  const struct {
    int x, y;
    const char* hint;
  } cases[] = {{10, 10, "Hero"}, {39, 10, ""}, {40, 10, "m0"}, {235, 37, "m5"}, {235, 38, ""}, {300, 10, ""}};
  for (bool owned : {false, true}) {
    groups.OwnGroup = owned ? &group : nullptr;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      strip.SetHint("");
      manager.MouseX = c.x;
      manager.MouseY = c.y;
      manager.Hover = nullptr;
      strip.Update(manager);
      EXPECT_EQ(strip.Hint, owned ? c.hint : "");
      EXPECT_EQ(manager.Hover == &strip, owned && *c.hint != 0);
    }
  }
  qe_GroupManager = savedGroups;
}

}  // namespace

namespace {

// In a fight each cell (x 2, 40, ..., 230) gets its man's life bar under the portrait, coloured by its width.
TEST_F(GroupStripTest, LifeBarsStandUnderTheirCells) {
  Tqe_GroupManager groups;
  Tqe_GroupManager* savedGroups = qe_GroupManager;
  qe_GroupManager = &groups;
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  qe_SceneCtrl = &scene;
  scene.SceneKind = Tqe_SceneCtrl::kFight;
  plat::Surface back{800, 600};
  plat::Surface* savedBack = UiBackSurfaceObject();
  SetUiBackSurface(&back);

  Tqe_Group group(kOwnId, "g");
  TRV_Fight& f = Enter(1);
  f.PlayerCount = 7;
  const int32_t lives[7] = {50, 99, 20, 0, 99, 30, 50};  // of 99 (+1): widths 18, 35, 7, 0, 35, 10, 18
  for (int i = 0; i < 7; ++i) {
    const int32_t id = i == 0 ? kOwnId : 20 + i;
    if (i > 0) group.AddMember(men->GetMan(men->AddMan(id)));
    f.Players[i].InUse = 1;
    f.Players[i].Id = id;
    f.Players[i].Life = lives[i];
    f.Players[i].MaxLife = 99;
  }
  groups.OwnGroup = &group;
  TDorn_GroupPicForm strip;
  Tqe_MenuHandler manager;
  strip.Update(manager);

  const struct {
    int x, width;
    uint16_t colour;
  } cells[] = {{2, 18, 0xFFE0}, {40, 35, 0x07E0}, {78, 7, 0xF800}, {116, 0, 0},
               {154, 35, 0x07E0}, {192, 10, 0xFFE0}, {230, 18, 0xFFE0}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.x);
    if (c.width > 0) {
      EXPECT_EQ(back.GetPixel(c.x, 40), c.colour);
      EXPECT_EQ(back.GetPixel(c.x + c.width - 1, 43), c.colour);
    }
    EXPECT_EQ(back.GetPixel(c.x + c.width, 41), 0) << "the bar ends at its width";
    EXPECT_EQ(back.GetPixel(c.x, 44), 0);
  }

  SetUiBackSurface(savedBack);
  qe_SceneCtrl = savedScene;
  qe_GroupManager = savedGroups;
}

}  // namespace
