// Tests of the battle scene's pictures behind the ground, top and element hooks, the rising figures' step
// counters of the engine step and the result marks switched on by a decided end code.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fight/RV_BattleScene.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Input.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_ScreenTrace_test.h"
#include "foundation/qe_graph.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

std::string Picture(int w, int h, uint16_t c) {
  return testkit::PlainPicEntryBytes(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, c));
}

class BattleSceneTest : public FightScreenTest {
 protected:
  BattleSceneTest() {
    testkit::MrgBuilder pics;
    pics.Add("s42", Picture(300, 200, 0x0404)).Add("107", Picture(20, 30, 0x0505)).Add("roof", Picture(10, 10, 0x0606));
    share_.Write("map/scene.mrg", pics.Build());
    WriteScene(42, 300, 200, {{2, "rug", 0, 10, 10, 20, 20}, {3, "107", 0, 100, 40, 20, 30}, {4, "roof", 0, 0, 0, 10, 10}});
  }
  ~BattleSceneTest() override { FreeBattleScenePictures(); }
  // Scene map `id` of width x height pixels, every 20-pixel cell free.
  void WriteScene(int id, int width, int height, std::vector<TSceneElementRecord> elements) {
    TSceneMapFile s;
    s.Width = width;
    s.Height = height;
    s.Elements = std::move(elements);
    s.Columns = width / 20;
    s.Rows = height / 20;
    s.Blocked.assign(static_cast<size_t>(s.Columns) * static_cast<size_t>(s.Rows), 0);
    share_.Write("map/" + std::to_string(id) + ".scn", WriteSceneMapFile(s));
  }
  testkit::DataRootDir share_;
};

TEST_F(BattleSceneTest, GroundListsStandingElementsAndHooksAnswerThroughTheScene) {
  Battle();
  ASSERT_TRUE(LoadBattleScenePictures("g42"));
  RV->SceneOffsetX = 5;
  std::vector<TFightPoint> points(4);
  ASSERT_EQ(DrawBattleSceneGround(0, 0, points.data(), 4), 1);
  EXPECT_EQ(points[0].X, 105);
  EXPECT_EQ(points[0].Y, 70);  // the foot of the standing element
  EXPECT_EQ(*qe_ScreenPic.View().At(150, 150), 0x0404) << "the scene's ground picture";
  // The figure hooks' defaults read the loaded scene: list object 0 is element 1, named "107".
  const TFightFigureHooks hooks;
  EXPECT_EQ(hooks.SceneListElement(0), 1);
  EXPECT_EQ(hooks.SceneListElement(7), 7);
  EXPECT_EQ(hooks.SceneElementNumber(1), 107);
  EXPECT_EQ(hooks.SceneElementNumber(0), 0);
  EXPECT_EQ(hooks.SceneElementNumber(9), 0);
  int32_t a = 0, b = 0, number = 0, c = 0;
  EXPECT_TRUE(GetBattleSceneElementInfo(1, a, b, number, c));
  EXPECT_EQ(number, 107);
  EXPECT_FALSE(GetBattleSceneElementInfo(-1, a, b, number, c));
  // Drawing list object 0 draws the element's picture at the view.
  DrawBattleSceneElement(0, 0, 0, 0, 0);
  EXPECT_EQ(*qe_ScreenPic.View().At(110, 50), 0x0505);
  // Leaving the fight drops the scene: the ground hook answers "no scene" and the flat ground is drawn.
  RV->LeaveFight();
  EXPECT_EQ(BattleSceneHandle(), nullptr);
  EXPECT_EQ(DrawBattleSceneGround(0, 0, points.data(), 4), -1);
  EXPECT_EQ(hooks.SceneElementNumber(1), 0);
}

// A view that stands still keeps its ground; what is drawn over it goes away on the next frame, however it
// was drawn, and a change of an element in view or of the view draws the ground anew.
TEST_F(BattleSceneTest, AStillGroundComesBackUnderWhatWasDrawnOverItAndFollowsItsElements) {
  testkit::MrgBuilder pics;
  pics.Add("s43", Picture(900, 700, 0x0707)).Add("rug", Picture(20, 20, 0x0808)).Add("rug_1", Picture(20, 20, 0x0909));
  share_.Write("map/scene.mrg", pics.Build());
  WriteScene(43, 900, 700, {{2, "rug", 0, 60, 60, 20, 20}});
  Battle();
  ASSERT_TRUE(LoadBattleScenePictures("g43"));
  const Tqe_PlainPic& screen = qe_ScreenPic;
  ASSERT_LE(screen.Width() + 20, 900);
  ASSERT_LE(screen.Height() + 10, 700);
  std::vector<TFightPoint> points(4);
  int32_t viewX = 10;
  const auto frame = [&] { DrawBattleSceneGround(viewX, 10, points.data(), 4); };
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(screen.PixelAt(55, 55), 0x0808);
  Tqe_PlainPic blot(30, 30);
  std::fill(blot.Pixels(), blot.Pixels() + 30 * 30, 0x1111);
  qe_ScreenPic.DrawFrom(40, 40, blot, false);
  qe_ScreenPic.DrawFrom(100, 100, blot, false);
  frame();
  EXPECT_EQ(screen.PixelAt(45, 45), 0x0707);
  EXPECT_EQ(screen.PixelAt(55, 55), 0x0808);
  EXPECT_EQ(screen.PixelAt(110, 110), 0x0707);
  qe_ScreenPic.Pixels()[5] = 0x1111;
  frame();
  EXPECT_EQ(screen.PixelAt(5, 0), 0x0707);
  ZQW_SceneHandle* scene = BattleSceneHandle();
  ASSERT_NE(scene, nullptr);
  scene->Elements[0].State = 1;
  frame();
  EXPECT_EQ(screen.PixelAt(55, 55), 0x0909);
  scene->Elements[0].Hidden = true;
  frame();
  EXPECT_EQ(screen.PixelAt(55, 55), 0x0707);
  scene->Elements[0].Hidden = false;
  viewX = 20;
  frame();
  EXPECT_EQ(screen.PixelAt(45, 55), 0x0909);
  EXPECT_EQ(screen.PixelAt(65, 55), 0x0707);
}

TEST_F(BattleSceneTest, NamesWithoutNumbersOrMapsLoadNothing) {
  Battle();
  for (const char* name : {"", "g", "gx1", "7", "g-3", "99999999999"}) {
    EXPECT_FALSE(LoadBattleScenePictures(name)) << name;
    EXPECT_EQ(BattleSceneHandle(), nullptr) << name;
  }
  EXPECT_TRUE(LoadBattleScenePictures("42"));
}

TEST_F(FightScreenTest, RisingFigureStepsRunOncePerEngineStepAndEndAt30) {
  Human h{};
  h.GainSteps[2] = 1;
  h.GainSteps[0] = 5;  // gains 1 and 2 are the activity counters: left alone here
  h.CounterStep = 28;
  h.CounterHit = 40;
  h.MountCode = 12;
  h.MountLife = 10;
  h.MountHit = 7;
  h.MountHitStep = 0;
  AdvanceRisingFigureSteps(h);
  EXPECT_EQ(h.GainSteps[2], 2);
  EXPECT_EQ(h.GainSteps[3], 0);
  EXPECT_EQ(h.GainSteps[0], 5);
  EXPECT_EQ(h.CounterStep, 29);
  EXPECT_EQ(h.MountHitStep, 1) << "the mount's step runs while the mount lives";
  AdvanceRisingFigureSteps(h);
  EXPECT_EQ(h.CounterStep, 0);
  EXPECT_EQ(h.CounterHit, 0);
  h.MountHitStep = 29;
  AdvanceRisingFigureSteps(h);
  EXPECT_EQ(h.MountHitStep, 0);
  EXPECT_EQ(h.MountHit, 0);
  h.MountLife = 0;
  AdvanceRisingFigureSteps(h);
  EXPECT_EQ(h.MountHitStep, 0) << "a dead mount's step stays";
  h.GainSteps[2] = 29;
  AdvanceRisingFigureSteps(h);
  EXPECT_EQ(h.GainSteps[2], 0);
}

TEST_F(FightScreenTest, DecidedWinOrLossSwitchesTheResultMarksOn) {
  TRV_Fight& f = Battle();
  for (uint16_t code : {0, 3, 6, 33, 1006}) {
    f.EndCode = code;
    UpdateResultMarks(f);
    EXPECT_EQ(qe_FightScreen.ShowResult, 0) << code;
  }
  for (uint16_t code : {1, 11, 22, 101, 111, 222}) {
    qe_FightScreen.ShowResult = 0;
    f.EndCode = code;
    UpdateResultMarks(f);
    EXPECT_EQ(qe_FightScreen.ShowResult, 1) << code;
  }
  // The frame logic keeps it on; a new fight starts with it off.
  RV->LeaveFight();
  Battle();
  EXPECT_EQ(qe_FightScreen.ShowResult, 0);
}

}  // namespace

namespace {

std::vector<std::pair<int, int>> g_itemCells;

TEST_F(FightScreenTest, SiegeItemDrawsOnlyItsOwnPlainCell) {
  TRV_Fight& f = Battle(5);
  GroundItem& g = f.GroundItems[7];
  g.InUse = 1;
  g.Row = 10;
  g.Col = 12;
  EXPECT_TRUE(IsItemOnCell(f, 7, 10, 12));
  EXPECT_FALSE(IsItemOnCell(f, 7, 10, 11));
  EXPECT_FALSE(IsItemOnCell(f, 1501, 10, 12));
  EXPECT_FALSE(IsItemOnCell(f, 7, -1, 12));
  f.StartZones[10][12].Terrain = 99;  // a special cell
  EXPECT_FALSE(IsItemOnCell(f, 7, 10, 12));
  f.StartZones[10][12].Terrain = 98;
  f.StartZones[10][12].InField = 0;  // out of play
  EXPECT_FALSE(IsItemOnCell(f, 7, 10, 12));
  f.StartZones[10][12].InField = 1;
  qe_FightFigureHooks = TFightFigureHooks{};
  qe_FightFigureHooks.DrawObjectAtCell = [](int32_t, int32_t, int y, int x, int32_t) { g_itemCells.emplace_back(y, x); };
  g_itemCells.clear();
  DrawGroundItemCells(f, 7);
  EXPECT_EQ(g_itemCells, (std::vector<std::pair<int, int>>{{10, 12}}));
  qe_FightFigureHooks = TFightFigureHooks{};
}

}  // namespace

namespace {

TEST_F(FightScreenTest, ManEffectsShowUnlessFallenOrInFullStealth) {
  TRV_Fight& f = Battle();
  Human& own = f.MergedCombatants[0];
  Human& npc = f.MergedCombatants[1];
  own.Stealth = 1;
  EXPECT_TRUE(CombatantShowsManEffects(0)) << "the own man always";
  struct Case {
    uint8_t down, hidden, stealth;
    bool shows;
  };
  for (const Case& c : {Case{0, 0, 0, true}, Case{0, 0, 1, false}, Case{0, 1, 1, true}, Case{0, 0, 2, true},
                        Case{1, 0, 0, false}}) {
    npc.Down = c.down;
    npc.Hidden = c.hidden;
    npc.Stealth = c.stealth;
    EXPECT_EQ(CombatantShowsManEffects(1), c.shows) << int{c.down} << int{c.hidden} << int{c.stealth};
  }
  EXPECT_FALSE(CombatantShowsManEffects(-1));
  EXPECT_FALSE(CombatantShowsManEffects(500));
  // The own man's timed skill effect plays over the fight figure and ends with its time.
  Tqe_Man& man = qe_ManManager->OwnMan();
  man.SkillEffectShown = 1;
  man.SkillEffectId = 200101;
  man.SkillEffectStart = CurrentTimeMs;
  man.SkillEffectDuration = 100;
  DrawFightManEffects(kOwnId, 400, 300);
  EXPECT_EQ(man.SkillEffectShown, 1);
  CurrentTimeMs += 100;
  DrawFightManEffects(kOwnId, 400, 300);
  EXPECT_EQ(man.SkillEffectShown, 0);
  DrawFightManEffects(777, 400, 300);  // no such man: nothing
}

}  // namespace

namespace {

TEST_F(FightScreenTest, MouseDownOnTheResultBarAsksToLeave) {
  TRV_Fight& f = Battle();
  f.EndCode = 22;
  FightInputMouse(0, 12, 400, 0);  // the point (12, 400) is no part of the bar
  EXPECT_EQ(f.LeaveRequested, 0);
  FightInputMouse(0, 400, 12, 0);
  EXPECT_EQ(f.LeaveRequested, 1);
}

}  // namespace

namespace {

// The frame no longer clears the whole work picture nor paints the whole map floor under the scene's ground
// picture: for views where the ground picture, the floor and the bare outside all show, the frame drawn over a
// work picture full of another colour equals the frame drawn with both passes.
TEST_F(BattleSceneTest, FrameWithoutTheCoveredPassesEqualsTheFrameWithThem) {
  TRV_Fight& f = Battle();
  ASSERT_TRUE(LoadBattleScenePictures("g42"));
  const struct {
    int32_t originX, originY, offsetX;
  } views[] = {{0, 0, 0}, {500, 300, 5}, {-1000, -500, 0}, {-100, -50, 40}, {200, -600, -300}, {900, 0, 0}};
  const plat::Rect screen = plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height());
  for (const auto& v : views) {
    f.MapOriginX = v.originX;
    f.MapOriginY = v.originY;
    RV->SceneOffsetX = v.offsetX;
    RV->DrawFightFrame();  // the frame's counters settle
    // With the passes: the work picture cleared, the map's floor painted, then the frame.
    plat::FillRect(qe_ScreenPic.View(), screen, 0);
    plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(f.MapOriginX, f.MapOriginY, f.MapPixelWidth, f.MapPixelHeight),
                   0x4A69);
    RV->DrawFightFrame();
    const std::vector<uint16_t> with(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600);
    // Without them, over a picture of leftovers.
    plat::FillRect(qe_ScreenPic.View(), screen, 0xF81F);
    RV->ClearAroundFightGround();
    RV->DrawFightFrame();
    const std::vector<uint16_t> without(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600);
    ASSERT_EQ(std::count(without.begin(), without.end(), 0xF81F), 0) << v.originX << "," << v.originY;
    ASSERT_TRUE(with == without) << v.originX << "," << v.originY;
  }
  // The views above show each of the three: the ground picture, the bare floor and the black outside.
  f.MapOriginX = 500;
  f.MapOriginY = 300;
  RV->SceneOffsetX = 5;
  RV->ClearAroundFightGround();
  RV->DrawFightFrame();
  EXPECT_EQ(*qe_ScreenPic.View().At(600, 400), 0x0404);
  EXPECT_EQ(*qe_ScreenPic.View().At(700, 550), 0x4A69);
  EXPECT_EQ(*qe_ScreenPic.View().At(100, 100), 0);
}

}  // namespace
