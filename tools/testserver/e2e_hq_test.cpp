// The headquarters over real TCP on the sample data: "hqwar" stands on the war map 破军 (9606, a 7800 x 4000
// scene) at cell (89, 107) with an unlocked cabinet at (94, 110) and a war-map wall at (92, 113); the map's
// main structure (玄武, kind 93 at (83, 102)) is drawn from its figure, its name on a plaque; a click on the
// cabinet sends 0x93 0x09 0x01. "hqedit" is given leave to decorate at entry: the editing view and the decoration window
// at (660, 70) open, a wall chosen from the list and pressed onto cell (93, 112), level with the map's wall on its left, is placed, and finish sends
// the layout without the map's banners, buildings and structure. "hqfwar" fights the headquarters war
// (fight kind 5) on the war map: its placed cabinet is drawn on the battle grid, the first view shows the
// grounds' buildings beside the own man, and the main structure 玄武 stands on its cell as its guard, the
// holy beast (a black tortoise under a coiled snake) with its name over it. The cabinet, found by the
// name on its cornice, hands out its items through its menu's "领取物品"; the decoration's save chooser shows
// the empty records' name as it reads; the leader of the headquarters' organisation asks for leave to decorate
// and queries the store from the command bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_fight_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_stall_look.h"
#include "fight/RV_Fight.h"
#include "sampledata_decoration.h"
#include "sampledata_hq.h"
#include "sampledata_stall.h"
#include "sampledata_trade.h"

namespace {

class E2eHeadquartersTest : public e2e::SampleGameTest {
 protected:
  // The probe's font: the decoration window's rows are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The world centre of a cell of the grounds (W = 7900, H = 4100).
  static int HqCellX(int col, int row) { return 7900 / 2 + 48 * (row - col) - 48; }
  static int HqCellY(int col, int row) { return 16 * (row + col) + 16 - 4100 / 2; }
  // The entry puts the own man at (4766, 1102) of the war map's 7900 x 4100 grounds.
  static constexpr e2e::LookView kView{4766, 1102, 7900, 4100};
  static int sx(int x) { return kView.Sx(x); }
  static int sy(int y) { return kView.Sy(y); }
  // The carried wall follows the pointer from cell to cell: the pointer is moved by what still separates the
  // wall from the place level with `mapWall` on its left, the two pieces' dark rims touching (the rim: the dark
  // columns left of the wall's colour on its middle row). (px, py): the pointer, over that cell.
  void HqCarryWallLeftOf(const e2e::NpcColourBox& mapWall, int& px, int& py) {
    const int middle = (mapWall.top + mapWall.bottom) / 2;
    const uint16_t rimInk = FramePixel(mapWall.left - 1, middle);
    int rim = 0;
    while (rim < 8 && FramePixel(mapWall.left - 1 - rim, middle) == rimInk) ++rim;
    const int wantedRight = mapWall.left - 1 - 2 * rim;
    // A first aim on the floor left of the wall, a piece's width from its middle and a little above its foot.
    px = mapWall.left - (mapWall.right - mapWall.left) / 2 - 2 * rim;
    py = mapWall.bottom - 8;
    for (int tries = 0; tries < 4; ++tries) {
      MoveTo(px, py);
      Ticks(2);
      const e2e::NpcColourBox* carried = nullptr;
      const std::vector<e2e::NpcColourBox> boxes = HqWallBoxes();
      for (const e2e::NpcColourBox& b : boxes)
        if (b.left != mapWall.left || b.top != mapWall.top) carried = &b;
      ASSERT_TRUE(carried != nullptr) << "the carried wall";
      const int dx = wantedRight - carried->right, dy = mapWall.bottom - carried->bottom;
      if (dx == 0 && dy == 0) return;
      px += dx;
      py += dy;
    }
    FAIL() << "the new wall never stood beside the map's wall";
  }
  // The pieces of the placed kinds' face on the frame that are walls: the named pieces (towers, gates, the
  // grounds' buildings) carry a band with their name over their face.
  std::vector<e2e::NpcColourBox> HqWallBoxes() const {
    std::vector<e2e::NpcColourBox> walls = e2e::NpcFigureBoxesOf(Frame(), sampledata::kHqObjectColour, 2);
    std::erase_if(walls, [&](const e2e::NpcColourBox& b) {
      return b.top < 2 || FramePixel((b.left + b.right) / 2, b.top - 2) == sampledata::kHqBandColour;
    });
    return walls;
  }
  // Waits until the grounds show.
  void EnterHq(const char* account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return AnyPixel(0, 500, 200, 100, sampledata::kHqFloorColour); }));
  }
};

TEST_F(E2eHeadquartersTest, StructuresAndObjectsAreDrawnAndTheCabinetAnswersAClick) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqwar"));
  // The figure (160 x 200) stands on its cell's point.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(sx(HqCellX(83, 102)), sy(HqCellY(83, 102) - 20)) == sampledata::kHqStructureColour; }));
  // The main structure reads its name on the plaque over its door.
  e2e::PictureCaption::Box plaque;
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "玄武", plaque)) << "the main structure's name";
  // The hall shows whole at the top of the first view: its roof's ridge below the screen's top, above the
  // plaque.
  int rl = 0, rt = 0, rr = 0, rb = 0;
  ASSERT_TRUE(e2e::WorldColourBoxIn(Frame(), sampledata::kHqRoofColour, 0, 0, 800, 460, rl, rt, rr, rb)) << "the hall's roof";
  EXPECT_GT(rt, 4) << "the roof's ridge in view";
  EXPECT_LT(rb, plaque.y) << "the roof over the plaque";
  // The cabinet's part (96 x 80) has its left edge 48 left of its cell centre and its bottom 16 below it.
  const int cx = sx(HqCellX(94, 110)), cy = sy(HqCellY(94, 110) - 20);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(cx, cy) == sampledata::kHqCabinetColour; }));
  EXPECT_EQ(FramePixel(sx(HqCellX(92, 113)), sy(HqCellY(92, 113) - 20)), sampledata::kHqObjectColour);
  // The cabinet by its picture: the middle of what shows its colour.
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), sampledata::kHqCabinetColour, px, py));
  Click(px, py);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x93).empty(); }));
  EXPECT_EQ(Seen(0x93)[0], std::string("\x93\x09\x01", 3));
  // The war map reads its event pack as every map does: nothing is missing.
  EXPECT_EQ(WarningLogText().find("no event file for map"), std::string::npos) << WarningLogText();
}

TEST_F(E2eHeadquartersTest, DecoratingPlacesAWallAndFinishSendsTheLayout) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  // The decoration window shows, by its finish button's word; its grid button at (5, 240).
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "完成", finish); })) << "the decoration window";
  EXPECT_EQ(FramePixel(660 + 5 + 60, 70 + 240 + 10), sampledata::kDecorToolButtonColour) << "the grid button";
  // The editing view: a piece pressed onto a cell stands there (below).
  EXPECT_EQ(FramePixel(660 + 62 + 20, 70 + 200 + 10), sampledata::kHqButtonColour) << "the save-record button";
  // The map's wall (the one piece of the placed kinds' colour on the editing view) is the landmark: the new wall
  // goes onto the cell level with it on its left, the layout's cell (93, 112).
  std::vector<e2e::NpcColourBox> walls;
  ASSERT_TRUE(RunUntil([&] {
    walls = HqWallBoxes();
    return walls.size() == 1;
  })) << "the map's wall on the editing view";
  const e2e::NpcColourBox mapWall = walls[0];
  ASSERT_TRUE(ClickShownText("石墙"));  // the first row: war-map walls, nine in stock
  int px = 0, py = 0;
  ASSERT_NO_FATAL_FAILURE(HqCarryWallLeftOf(mapWall, px, py));
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(3);
  Mouse(plat::InputType::MouseUp, px, py);
  Ticks(2);
  MoveTo(100, 500);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(px, py - 20) == sampledata::kHqObjectColour; }));
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "完成", finish)) << "the finish button, by its word";
  Click(finish.CentreX(), finish.CentreY());
  const std::string layout = std::string("\x93\x05\x86\x25\x4A\x5E\x6E\x62\x5C\x71\x62\x5D\x70", 13);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x93).empty() && Seen(0x93).back() == layout; }));
  // The editing is over: the decoration window is gone.
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "完成", finish); }));
}

// A quick click, its press and release reaching the client between two frames as a real window may deliver
// them, sets the carried wall down as a held press does.
TEST_F(E2eHeadquartersTest, AQuickClickSetsTheCarriedWallDown) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  std::vector<e2e::NpcColourBox> walls;
  ASSERT_TRUE(RunUntil([&] {
    walls = HqWallBoxes();
    return walls.size() == 1;
  })) << "the map's wall on the editing view";
  ASSERT_TRUE(ClickShownText("石墙"));
  int px = 0, py = 0;
  ASSERT_NO_FATAL_FAILURE(HqCarryWallLeftOf(walls[0], px, py));
  Mouse(plat::InputType::MouseDown, px, py);
  Mouse(plat::InputType::MouseUp, px, py);
  Ticks(2);
  MoveTo(100, 500);  // the carried wall follows the pointer away: what stays is the placed one
  EXPECT_TRUE(RunUntil([&] { return FramePixel(px, py - 20) == sampledata::kHqObjectColour; }, 50)) << "the placed wall";
}

// Each piece the grant offers (walls, arrow towers, stone gates), chosen by its row and clicked onto open
// ground at a person's pace, stands there, and its own row counts one less.
TEST_F(E2eHeadquartersTest, EachPieceInStockIsSetDownByAPersonsClick) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  PlayAtPersonsPace();
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "完成", finish); })) << "the decoration window";
  // A row's count: the digits right of its name on the row.
  const auto count = [&](const std::string& name, const std::string& digits) {
    int x = 0, y = 0, dx = 0, dy = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), name, 600, 0, 800, 300, x, y) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), digits, x + e2e::ScreenText::Width(name), y - 2, x + 140, y + 16, dx, dy);
  };
  struct Piece {
    const char* name;
    const char* before;
    const char* after;
  } pieces[] = {{"石墙", "9", "8"}, {"箭塔", "3", "2"}, {"石门", "2", "1"}};
  // The piece under the pointer in its own colours: it may stand there (tinted where it may not).
  const auto untinted = [&](int x, int y) { return AnyPixel(x - 20, y - 40, 40, 30, sampledata::kHqObjectColour); };
  for (const Piece& p : pieces) {
    ASSERT_TRUE(count(p.name, p.before)) << p.name << " in stock";
    ASSERT_TRUE(ClickShownText(p.name)) << p.name;
    // Open ground where the carried piece shows untinted: the player tries a few places in the view's middle.
    int gx = 0, gy = 0;
    bool found = false;
    for (const auto& [nx, ny] : {std::pair{120, 270}, std::pair{320, 270}, std::pair{200, 345}, std::pair{500, 300},
                                 std::pair{320, 380}, std::pair{150, 400}}) {
      MoveTo(100, 480);  // the carried piece follows the pointer: off the ground looked at (above the edge that scrolls)
      if (!e2e::PlayPlainSpot(Frame(), nx, ny, gx, gy, 100)) continue;
      MoveTo(gx, gy);
      Ticks(3);
      if ((found = untinted(gx, gy))) break;
    }
    ASSERT_TRUE(found) << "open ground for " << p.name;
    Click(gx, gy);
    MoveTo(100, 480);
    // The piece rises from its cell under the pointer.
    EXPECT_TRUE(RunUntil([&] { return untinted(gx, gy); }, 50)) << p.name << " set down";
    EXPECT_TRUE(count(p.name, p.after)) << p.name << " counts one less";
  }
}

TEST_F(E2eHeadquartersTest, WarFightDrawsThePlacedObjectsOnTheBattleGrid) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  MoveTo(400, 300);
  // Kept: the war map's own view shows a cabinet of the same face before the fight, so the fight's set-up is
  // read to tell the battle's view from it.
  ASSERT_TRUE(RunUntil([] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->FightKind == 5; }));
  // The war map's second cabinet (74, 104), near the own man's start by the grounds' gate, stands on the battle
  // grid in the first view, found by the name on its cornice, its doors below it.
  e2e::PictureCaption::Box cabinet;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "无锁柜子", cabinet); }, 300)) << "the cabinet";
  EXPECT_TRUE(AnyPixel(cabinet.CentreX() - 48, cabinet.y + cabinet.h, 96, 50, sampledata::kHqCabinetColour)) << "its doors";
}

// The war is fought on the war map's grounds: the battle's first view shows a building of the grounds, by the
// name on its band, clear of the command bar and the HUD.
TEST_F(E2eHeadquartersTest, WarFightShowsTheGroundsBuildingsInTheFirstView) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  MoveTo(400, 300);
  // Kept: the war map's own view shows the same buildings before the fight, so the fight's set-up is read to
  // tell the battle's view from it.
  ASSERT_TRUE(RunUntil([] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->FightKind == 5; }));
  e2e::PictureCaption::Box building;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "总坛建筑", building); }, 300)) << "a building";
  EXPECT_GT(building.x, 0);
  EXPECT_LT(building.x + building.w, 800);
  EXPECT_GT(building.y, 150) << "below the command bar";
  EXPECT_LT(building.y + building.h, 460) << "above the HUD";
}

TEST_F(E2eHeadquartersTest, TheCabinetFoundByItsNameHandsOutItsItems) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqwar"));
  e2e::PictureCaption::Box cabinet;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "无锁柜子", cabinet); })) << "the cabinet, by its name";
  Click(cabinet.CentreX(), cabinet.y + cabinet.h + 24);  // its doors, below the cornice
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "领取物品", x, y); })) << "the cabinet menu";
  // Its three rows stand a glyph's height and more apart.
  int sx = 0, sy = 0, cx = 0, cy = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "储存物品", x - 4, y - 40, x + 80, y, sx, sy)) << "the row above";
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "取消", x - 4, y + 1, x + 80, y + 40, cx, cy)) << "the row below";
  EXPECT_GE(y - sy, 16);
  EXPECT_GE(cy - y, 16);
  ASSERT_TRUE(ClickShownText("领取物品"));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x93).empty() && Seen(0x93).back() == std::string("\x93\x0A\x00", 3); }));
  // The take-out window lists what the cabinet holds.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "金创药", x, y); })) << "the cabinet's items";
  // The count of kinds held and the close button stand inside the window's picture.
  e2e::NpcColourBox window;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kListBodyColour, window)) << "the take-out window";
  const auto inside = [&](int left, int top, int right, int bottom) {
    return left >= window.left && right <= window.right && top >= window.top && bottom <= window.bottom;
  };
  ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "目前已存放1", x, y)) << "the count";
  // The count's line, in its green ink to its last glyph (种物品), ends inside the window.
  e2e::NpcColourBox count;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), 0x07E0, count, x, y, 800, y + 16)) << "the count's ink";
  EXPECT_TRUE(inside(count.left, count.top, count.right, count.bottom)) << "the count inside the window";
  EXPECT_GT(count.right - x, e2e::ScreenText::Width("目前已存放1") + 24) << "the count's unit after it";
  e2e::PictureCaption::Box close;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "关闭", close)) << "the close button";
  EXPECT_TRUE(inside(close.x, close.y, close.x + close.w, close.y + close.h)) << "the close button inside the window";
}

// The editing view keeps still under right clicks near the left edge; the pointer resting on the edge's last
// pixels scrolls it at a pace a hand can follow, so the map's wall moves a step or two.
TEST_F(E2eHeadquartersTest, TheEditingViewScrollsOnlyWithThePointerOnTheEdge) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  std::vector<e2e::NpcColourBox> walls;
  const auto wall = [&] {
    walls = HqWallBoxes();
    return walls.size() == 1;
  };
  MoveTo(100, 300);
  ASSERT_TRUE(RunUntil(wall)) << "the map's wall";
  const e2e::NpcColourBox before = walls[0];
  for (const int x : {40, 20, 10}) {
    Click(x, 300, plat::MouseButton::Right);
    Ticks(3);
    ASSERT_TRUE(wall()) << "right click at x " << x;
    EXPECT_EQ(walls[0].left, before.left) << "right click at x " << x;
    EXPECT_EQ(walls[0].top, before.top) << "right click at x " << x;
  }
  // The pointer rests on the edge's last pixels for 0.3 s, as a person's hand touches it: the view scrolls a
  // diamond's width or two (96 pixels a step), not screens, so the wall shows that much further right.
  MoveTo(3, 300);
  Ticks(13);
  MoveTo(100, 300);
  Ticks(3);
  wall();
  for (const e2e::NpcColourBox& b : walls) EXPECT_FALSE(b.left == before.left && b.top == before.top) << "scrolled";
  bool stepped = false;
  for (const e2e::NpcColourBox& b : walls)
    stepped = stepped || (b.top == before.top && (b.left == before.left + 96 || b.left == before.left + 192));
  EXPECT_TRUE(stepped) << "the wall a step or two to the right";
}

// The grounds' banners stand in a line along their far wall, down and left of the hall: the player rests the
// pointer on the editing view's lower left corner, and the view, scrolling down and left, brings them in,
// each a piece with its name 幡 on its band.
TEST_F(E2eHeadquartersTest, TheBannersStandInALineDownAndLeftOfTheHall) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  PlayAtPersonsPace();
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "完成", finish); })) << "the decoration window";
  e2e::PictureCaption::Box banner;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "幡", banner)) << "no banner by the hall";
  MoveTo(2, 510);
  // Two banners in view, one down and right of the other along the line.
  e2e::PictureCaption::Box next;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::PictureCaption::FindInRect(Frame(), U"幡", 0, 0, 660, 460, banner) &&
           e2e::PictureCaption::FindInRect(Frame(), U"幡", 0, banner.y + banner.h, 660, 460, next);
  }, 1500)) << "the banners";
  EXPECT_GT(next.x, banner.x) << "the line runs down and right";
}

TEST_F(E2eHeadquartersTest, TheSaveChooserNamesTheEmptyRecordsReadably) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqedit"));
  e2e::PictureCaption::Box save;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "存档", save); })) << "the save button";
  Click(save.CentreX(), save.CentreY());
  // With no saved layouts yet, the first record's name stands in the chooser's name field as it reads.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "清除总坛布置", x, y); })) << "the record's name";
}

class E2eHeadquartersLeaderTest : public e2e::PlayLook<E2eHeadquartersTest> {};

TEST_F(E2eHeadquartersLeaderTest, TheLeaderDecoratesAndQueriesTheStoreFromTheCommandBar) {
  ASSERT_NO_FATAL_FAILURE(EnterHq("hqwar"));
  Wait(110);  // the organisation's commands answer at most once in two seconds
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"总坛", "总坛布置"));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x93).empty() && Seen(0x93).back() == std::string("\x93\x04\x86\x25", 4); }))
      << "the ask for leave, with the map";
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "完成", finish); })) << "the decoration window";
  // The window offers as many walls as the store has left (the one on the map is in use): 9.
  const auto onRowRight = [&](const std::string& name, const std::string& digits, int left, int right) {
    int x = 0, y = 0, dx = 0, dy = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), name, left, 0, right, 480, x, y) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), digits, x + e2e::ScreenText::Width(name), y - 2, right, y + 16, dx, dy);
  };
  EXPECT_TRUE(onRowRight("石墙", "9", 600, 800)) << "the walls the decoration window offers";
  Click(finish.CentreX(), finish.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "完成", finish); })) << "the decoration is over";
  // The headquarters query (the icon whose second line reads 总坛) lists the store.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"总坛", "查询总坛物品", true));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x93).empty() && Seen(0x93).back() == std::string("\x93\x06\x86\x25", 4); }));
  int x = 0;
  // Each row reads whole, a glyph's height and more below the one before it.
  int rows[3] = {0, 0, 0};
  const auto listed = [&] {
    // The store window, by its picture: other lists (the decoration window's) may name the same pieces.
    e2e::NpcColourBox store;
    if (!e2e::NpcColourBoxOf(Frame(), sampledata::kBidListColour, store)) return false;
    if (!e2e::ScreenText::FindAnyColourIn(Frame(), "石墙", store.left, store.top, store.right, store.bottom, x, rows[0]))
      return false;
    int rx = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), "箭塔", x - 4, rows[0] + 1, x + 200, rows[0] + 60, rx, rows[1]) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), "石门", x - 4, rows[1] + 1, x + 200, rows[1] + 60, rx, rows[2]);
  };
  ASSERT_TRUE(RunUntil(listed)) << "the store's rows";
  // The walls' row: 10 in all, 9 of them left (what the decoration window offered).
  int tx = 0, ty = 0, lx = 0, ly = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "10", x + 40, rows[0] - 2, x + 400, rows[0] + 16, tx, ty)) << "the walls in all";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "9", tx + 20, rows[0] - 2, x + 400, rows[0] + 16, lx, ly)) << "the walls left";
  EXPECT_GE(rows[1] - rows[0], 16) << "箭塔 clear of the row above";
  EXPECT_GE(rows[2] - rows[1], 16) << "石门 clear of the row above";
}

// The war's main structure 玄武 stands on the battle grid as its guard, the holy beast of the grounds: the
// first view leaves it at its lower left corner, under the HUD; the pointer resting on the screen's left edge
// and the down arrow held bring it into view, its figure (a black tortoise, a snake coiled over its shell)
// on the structure's cell with its name over it.
class E2eHeadquartersWarTest : public e2e::SampleFightTest {
 protected:
  // The guard's shell in view, clear of the screen's left edge and of the HUD; `shell` its box.
  bool ShellInView(e2e::NpcColourBox& shell) {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kHqGuardShellColour, shell) && shell.left >= 120 && shell.bottom <= 400;
  }
};

TEST_F(E2eHeadquartersWarTest, TheMainStructureShowsAsItsGuardWithItsName) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the battle's command bar";
  e2e::NpcColourBox shell;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kHqGuardShellColour, shell)) << "its shell at the lower left";
  EXPECT_LT(shell.left + shell.right, 400) << "in the left part of the first view";
  // The view scrolls right while the pointer rests on the left edge, and up while the down arrow is held.
  MoveTo(0, 300);
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kHqGuardShellColour, shell) && shell.left >= 120; }, 40))
      << "the view scrolled right";
  RestPointer();
  KeyEvent(plat::InputType::KeyDown, plat::Key::Down);
  const bool inView = RunUntil([&] { return ShellInView(shell); }, 40);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Down);
  ASSERT_TRUE(inView) << "the view scrolled up";
  Ticks(4);
  ASSERT_TRUE(ShellInView(shell)) << "the view stays";
  // The snake coiled over the shell raises its head above it.
  e2e::NpcColourBox snake;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kHqGuardSnakeColour, snake)) << "the snake";
  EXPECT_LT(snake.top, shell.top) << "its head over the shell";
  EXPECT_GT(snake.right, shell.left);
  EXPECT_LT(snake.left, shell.right);
  // Its name stands over it, centred on the figure.
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), sampledata::kHqGuardName, shell.left - 80, snake.top - 60,
                                               shell.right + 80, shell.top, x, y))
      << "its name over it";
  EXPECT_LT(std::abs(x + e2e::ScreenText::Width(sampledata::kHqGuardName) / 2 - (shell.left + shell.right) / 2), 24)
      << "centred on the figure";
  // The name and the life bar under it read clear of the band of the grounds' building behind the guard.
  EXPECT_FALSE(AnyPixel(x - 24, y - 6, e2e::ScreenText::Width(sampledata::kHqGuardName) + 48, 30, sampledata::kHqBandColour))
      << "the name and bar drawn across a building's band";
}

}  // namespace
