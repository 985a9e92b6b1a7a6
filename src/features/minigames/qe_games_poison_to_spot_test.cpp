// The poison, jigsaw, eagle, fishing, healing, fruit, bee and spot-the-difference games: their rules and
// their ends through the registry (no pictures unless a test builds them).
#include "features/minigames/qe_games_poison_to_spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/minigames/CBee.h"
#include "features/minigames/CFruit.h"
#include "features/minigames/TBelto_FindError.h"
#include "features/minigames/TBigEagle.h"
#include "features/minigames/TDorn_Hos.h"
#include "features/minigames/TPoison.h"
#include "features/minigames/TVor_Jigsaw.h"
#include "features/minigames/ZQW_CatchFishHandle.h"
#include "features/minigames/qe_minigames.h"
#include "platform/clock.h"
#include "testsupport/fight_archive_builder.h"
#include "ui/qe_uiservices.h"
#include "foundation/qe_graph.h"
#include "platform/surface_changes.h"
#include "role/qe_role.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/display_pair.h"

namespace {

class PoisonToSpotTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    plat::SetClockForTests(&clock);
    clock.monotonic = 1000000;
    RegisterMiniGamesFeature();
    InstallMiniGames();
    scene.SceneKind = 1;
  }
  void TearDown() override {
    DropMiniGame();
    UninstallMiniGames();
    MiniGameRegistry().Clear();
    scene.SceneMode = 0;
    qe_Role = nullptr;
    plat::SetClockForTests(nullptr);
    NpcWorldTest::TearDown();
  }
  // Starts the mode as a map event's proficiency effect.
  void StartByEffect(int32_t mode) {
    CurrentTimeMs += 20000;
    scene.Effects.clear();
    scene.QueueEffect(TDorn_Effect{.Id = 9, .Kind = 18, .Command = static_cast<uint16_t>(mode)}, 1, 0, nullptr, 0);
    scene.StepEventsAndFigures();
  }
  template <class T>
  T* Running() const {
    return dynamic_cast<T*>(qe_SceneHosting.MiniGame);
  }
  testkit::DataRootDir root;
  plat::FakeClock clock;
};

// ---- poison ----

TEST_F(PoisonToSpotTest, PoisonPressOnTwoCreaturesTakesTheLowerKind) {
  TPoison g;
  g.activeSet = "31";
  for (int k : {1, 3}) {
    PoisonCreature& c = g.creatures[static_cast<size_t>(k)];
    c.hidden = false;
    c.x = 100;
    c.y = c.drawY = 100;
    c.startX = 100;
    c.startY = 100;
  }
  g.MouseDown(0, 0, 130, 130);  // inside both hit boxes
  g.StepAt(0, 0);
  EXPECT_EQ(g.carriedKind, 1);
  EXPECT_TRUE(g.creatures[1].picked);
  EXPECT_FALSE(g.creatures[3].picked);
  EXPECT_EQ(g.handState, 3);
}

// The scene leaves the game area to the poison game's frame: whatever the work picture held there before,
// the frame covers it.
TEST_F(PoisonToSpotTest, PoisonFrameCoversTheGroundItNames) {
  TPoison g;
  const plat::Rect ground = g.OpaqueGround();
  ASSERT_FALSE(ground.Empty());
  const auto frameOver = [&](uint16_t old) {
    plat::FillPixels(qe_ScreenPic.Pixels(), static_cast<size_t>(qe_ScreenPic.Width()) * qe_ScreenPic.Height(), old);
    g.FrameAt(200, 200);
    const Tqe_PlainPic& work = qe_ScreenPic;
    std::vector<uint16_t> inside;
    for (int y = ground.top; y < ground.bottom; ++y)
      for (int x = ground.left; x < ground.right; ++x) inside.push_back(work.PixelAt(x, y));
    return inside;
  };
  EXPECT_TRUE(frameOver(0xF81F) == frameOver(0x07E0));
}

// A paletted sheet whose pixels are the colour where the pattern says and transparent elsewhere.
std::string PatternSheet(int w, int h, uint16_t colour, bool (*opaque)(int x, int y)) {
  const std::vector<uint16_t> palette = {0, colour};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices[static_cast<size_t>(y * w + x)] = opaque(x, y) ? 1 : 0;
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// The covers over the holes lie over a creature that goes under them and the border over a creature at the
// game's edge, and the frames the scene composes over the ground it keeps (onto the display's pair of
// surfaces, with their draws noted) show what the game's frame drawn afresh shows while the creatures move.
TEST_F(PoisonToSpotTest, PoisonCoversAndBorderLieOverTheCreaturesInEveryFrame) {
  testkit::MrgBuilder sheets;
  sheets.Add("Poison01", testkit::FlatPalettedEntry(368, 600, 0xF800))
      .Add("Poison02", PatternSheet(1135, 252, 0x001F, [](int x, int y) { return (x / 8 + y / 8) % 2 == 0; }))
      .Add("Poison03", testkit::FlatPalettedEntry(605, 94, 0x07E0))
      .Add("Poison04", testkit::FlatPalettedEntry(448, 64, 0xFFFF))
      .Add("UDframe", PatternSheet(618, 22, 0xFFE0, [](int x, int) { return x % 4 < 2; }))
      .Add("LRframe", PatternSheet(22, 480, 0xFFE0, [](int, int y) { return y % 4 < 2; }));
  root.Write("pic/VorGame.mrg", sheets.Build());
  TPoison g;
  g.activeSet = "12";
  g.activeCount = 2;
  const auto place = [&](int k, int x, int y) {
    PoisonCreature& c = g.creatures[static_cast<size_t>(k)];
    c.hidden = c.caught = c.picked = false;
    c.x = x;
    c.y = c.drawY = y;
  };
  testkit::TDisplaySurfacePair pair(true, 0);
  plat::Surface& back = pair.back;
  SetUiBackSurface(&back);
  qe_SceneHosting.MouseX = 790;
  qe_SceneHosting.MouseY = 595;
  HostMiniGame(&g, 1);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    place(1, 76 + 10 * n, 96);  // under the first hole's cover, moving right
    place(2, -20, 300);          // over the game's left edge
    scene.DrawScene();
    const std::vector<uint16_t> kept(std::as_const(back).Pixels(), std::as_const(back).Pixels() + 800 * 600);
    // The same frame drawn afresh.
    plat::FillPixels(qe_ScreenPic.Pixels(), 800 * 600, 0);
    g.FrameAt(qe_SceneHosting.MouseX - kGameAreaLeft, qe_SceneHosting.MouseY - kGameAreaTop);
    int differences = 0;
    for (int y = kGameAreaTop; y < kGameAreaBottom; ++y)
      for (int x = kGameAreaLeft; x < kGameAreaRight; ++x)
        differences += kept[static_cast<size_t>(y * 800 + x)] != qe_ScreenPic.PixelAt(x, y);
    EXPECT_EQ(differences, 0);
    // Creature 1 spans x 150 + 10n .. +92, y 100 .. 160; the first cover lies from (114, 69), the second
    // from x 210.
    const auto coverOpaque = [](int x, int y) { return ((x - 114) / 8 + (y - 69) / 8) % 2 == 0; };
    int under = 0, between = 0;
    for (int y = 110; y < 150; ++y)
      for (int x = 185; x < 205; ++x) {
        const uint16_t p = kept[static_cast<size_t>(y * 800 + x)];
        if (coverOpaque(x, y)) under += p == 0x001F;
        else between += p == 0xF800;
      }
    EXPECT_EQ(under + between, 40 * 20) << "the cover's squares over the creature, the creature between them";
    EXPECT_GT(under, 0);
    EXPECT_GT(between, 0);
    // Creature 2 reaches the left border (x 74 .. 85): the border's rows over it, the creature between.
    EXPECT_EQ(kept[static_cast<size_t>(320 * 800 + 78)], 0xFFE0);
    EXPECT_EQ(kept[static_cast<size_t>(322 * 800 + 78)], 0xF800);
    pair.Trade();
    SetUiBackSurface(&back);
    CurrentTimeMs += 20;
  }
  EndMiniGame();
  SetUiBackSurface(nullptr);
}

TEST_F(PoisonToSpotTest, PoisonWantedKindNeverRepeats) {
  TPoison g;
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    const int8_t before = g.wantedKind;
    g.NewWanted();
    EXPECT_NE(g.wantedKind, before);
    EXPECT_GE(g.wantedKind, 0);
    EXPECT_LE(g.wantedKind, 4);
    seen.insert(g.wantedKind);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(PoisonToSpotTest, PoisonDropScoresTheWantedKindInTheJarOnly) {
  struct Case {
    int kind, wanted, releaseX, releaseY;
    uint16_t score;
    bool caught;
  } cases[] = {{4, 4, 280, 400, 5, true}, {0, 0, 280, 400, 1, true}, {2, 3, 280, 400, 0, false}, {3, 3, 200, 200, 0, false}};
  for (const Case& c : cases) {
    TPoison g;
    g.activeSet = std::string(1, static_cast<char>('0' + c.kind));
    PoisonCreature& p = g.creatures[static_cast<size_t>(c.kind)];
    p.hidden = false;
    p.picked = true;
    g.carrying = true;
    g.wantedKind = static_cast<int8_t>(c.wanted);
    g.MouseUp(0, 0, c.releaseX, c.releaseY);
    g.StepAt(0, 0);
    EXPECT_EQ(g.score, c.score) << c.kind;
    EXPECT_EQ(p.caught, c.caught) << c.kind;
    EXPECT_FALSE(g.carrying) << c.kind;
    if (!c.caught) {  // it runs off toward a point 20..119 above the release point
      EXPECT_GE(p.targetY, c.releaseY - 119);
      EXPECT_LE(p.targetY, c.releaseY - 20);
      EXPECT_LE(std::abs(p.targetX - c.releaseX), 25);
    }
  }
}

TEST_F(PoisonToSpotTest, PoisonLeaves3000MsAfterTimeIsUp) {
  StartByEffect(7);
  TPoison* g = Running<TPoison>();
  ASSERT_NE(g, nullptr);
  g->score = 12;
  g->secondsLeft = 1;
  g->secondStamp = CurrentTimeMs - 1001;
  scene.DrawScene();  // the frame counts the last second: "Time is up!"
  ASSERT_EQ(g->secondsLeft, 0);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 12);
  CurrentTimeMs += 3000;
  MiniGameStep();
  ASSERT_EQ(qe_SceneHosting.MiniGame, g);
  CurrentTimeMs += 1;
  MiniGameStep();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(Sent(0x6E).back().substr(5, 2), std::string("\x07\x0C", 2));
}

// ---- jigsaw ----

// Drops the tray piece of position p onto board cell j (window coordinates of both centres).
void JigsawDrop(TVor_Jigsaw& g, int p, int j) {
  g.MouseDown(0, 0, (p % g.columns) * g.pieceW + 354 + 1, (p / g.columns) * g.pieceH + 4 + 1);
  g.MouseUp(0, 0, (j % g.columns) * g.pieceW + 34 + 1, (j / g.columns) * g.pieceH + 4 + 1);
}

// Fills the board with every tray piece in its own cell.
void JigsawSolve(TVor_Jigsaw& g) {
  const std::vector<int32_t> order = g.trayOrder;
  const int count = g.pieceCount;  // the next stage brings more pieces
  for (int p = 0; p < count; ++p) JigsawDrop(g, p, order[static_cast<size_t>(p)]);
}

TEST_F(PoisonToSpotTest, JigsawPressAtX354IsTheTray) {
  TVor_Jigsaw g(1);
  g.Shuffle();
  JigsawDrop(g, 0, 3);  // a piece on board cell 3 (x 274..354)
  ASSERT_TRUE(g.slots[3].present);
  g.MouseDown(0, 0, 354, 10);
  EXPECT_EQ(g.dragFromTray, -1) << "tray position 0 is empty now, and x 354 is not the board";
  EXPECT_EQ(g.dragFromBoard, -1);
  g.MouseDown(0, 0, 353, 10);
  EXPECT_EQ(g.dragFromBoard, 3);
  g.MouseUp(0, 0, 353, 10);
  g.MouseDown(0, 0, 355 + 80, 10);  // tray position 1
  EXPECT_EQ(g.dragFromTray, 1);
}

TEST_F(PoisonToSpotTest, JigsawTwoSwappedPiecesDoNotSolve) {
  TVor_Jigsaw g(1);
  g.Shuffle();
  std::vector<int32_t> order = g.trayOrder;
  int pa = -1, pb = -1;
  for (int p = 0; p < g.pieceCount; ++p) {
    if (order[static_cast<size_t>(p)] == 0) pa = p;
    if (order[static_cast<size_t>(p)] == 1) pb = p;
  }
  std::swap(order[static_cast<size_t>(pa)], order[static_cast<size_t>(pb)]);
  for (int p = 0; p < g.pieceCount; ++p) JigsawDrop(g, p, order[static_cast<size_t>(p)]);
  EXPECT_FALSE(g.won);
  EXPECT_FALSE(g.Solved());
  g.MouseDown(0, 0, 34 + 1, 4 + 1);  // board cell 0 onto cell 1: the swap solves it
  g.MouseUp(0, 0, 34 + 80 + 1, 4 + 1);
  EXPECT_TRUE(g.won);
}

TEST_F(PoisonToSpotTest, JigsawStageTwoKeepsTheFirst50TrayPlaces) {
  TVor_Jigsaw g(0);
  g.Shuffle();
  ASSERT_EQ(g.pieceCount, 50);
  const std::vector<int32_t> first = g.trayOrder;
  JigsawSolve(g);
  ASSERT_EQ(g.stage, 2);
  ASSERT_EQ(g.pieceCount, 75);
  ASSERT_EQ(g.trayOrder.size(), 75u);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), g.trayOrder.begin()));
  std::set<int32_t> fresh(g.trayOrder.begin() + 50, g.trayOrder.end());
  EXPECT_EQ(fresh.size(), 25u);
  EXPECT_EQ(*fresh.begin(), 50);
  EXPECT_EQ(*fresh.rbegin(), 74);
  EXPECT_EQ(g.secondsLeft, 300);
  EXPECT_FALSE(g.won);
}

TEST_F(PoisonToSpotTest, JigsawWinLeaves3800MsAfterTheWinAndMode50UsesItem58464) {
  Tqe_Role role;
  qe_Role = &role;
  role.SetBagEntry(3, static_cast<int16_t>(static_cast<uint16_t>(58464)), 2, 1, 1);
  scene.EnterMiniGame(50);
  TVor_Jigsaw* g = Running<TVor_Jigsaw>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->variant, 1);
  const uint32_t tick = CurrentTimeMs + 1001;
  CurrentTimeMs = tick;
  MiniGameStep();  // a countdown tick
  ASSERT_EQ(g->lastTick, tick);
  CurrentTimeMs = tick + 200;
  JigsawSolve(*g);
  ASSERT_TRUE(g->won);
  const size_t uses = Sent(0x0B).size();
  CurrentTimeMs = tick + 200 + 3800;
  MiniGameStep();
  MiniGameFrame();
  ASSERT_EQ(qe_SceneHosting.MiniGame, g);
  CurrentTimeMs += 1;
  MiniGameStep();
  MiniGameFrame();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  ASSERT_EQ(Sent(0x0B).size(), uses + 1);
  EXPECT_EQ(Sent(0x0B).back().substr(1, 2), std::string("\x60\xE4", 2));
  // Without the item the win still gives 1.
  role.SetBagEntry(3, 0, 2, 0, 0);
  scene.EnterMiniGame(50);
  g = Running<TVor_Jigsaw>();
  JigsawSolve(*g);
  CurrentTimeMs += 4001;
  MiniGameStep();
  MiniGameFrame();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  EXPECT_EQ(Sent(0x0B).size(), uses + 1);
}

// ---- eagle ----

TEST_F(PoisonToSpotTest, EagleStageTypesFollowTheDigitText) {
  const std::vector<std::array<int, 3>> expected{{1, 4, 6}, {6, 7, 5}, {5, 2, 6}, {6, 8, 9}, {9, 6, 2},
                                                 {2, 4, 4}, {4, 7, 6}, {6, 9, 2}, {2, 4, 6}};
  TBigEagle g;
  for (size_t s = 0; s < expected.size(); ++s) {
    ASSERT_EQ(g.stage, 2 * s + 1);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g.eagles[static_cast<size_t>(j)].type, expected[s][static_cast<size_t>(j)]) << s;
    // Land on the highest eagle: the stage is done.
    g.stageChange = false;
    g.jumping = true;
    for (EagleRecord& e : g.eagles) e.steppedAt = CurrentTimeMs;
    g.eagles[0].ridden = false;
    g.eagles[1].ridden = true;
    const EagleRecord& high = g.eagles[2];
    g.manX = high.x + 70 - 30;
    g.manY = high.y + 70 - 42;
    g.Step();
    ASSERT_TRUE(g.stageChange) << s;
    g.eagles[2].ridden = false;
    g.eagles[0].ridden = true;
  }
  EXPECT_EQ(g.StagesDone(), 9);
}

TEST_F(PoisonToSpotTest, EagleFallReturnsTheManToHisEagle) {
  TBigEagle g;
  g.eagles[0].x = 100;
  for (EagleRecord& e : g.eagles) e.steppedAt = CurrentTimeMs;
  g.falling = true;
  g.manY = 470;
  g.Step();
  EXPECT_EQ(g.manY, g.eagles[0].y + 10);
  EXPECT_EQ(g.manState, 0);
  EXPECT_EQ(g.lives, 9);
  g.MouseDown(0, 0, 0, 0);
  EXPECT_FALSE(g.jumping) << "no jump while hidden";
  const uint32_t fell = CurrentTimeMs;
  for (auto [at, state] : std::vector<std::pair<uint32_t, int>>{{1000, 0}, {1001, 4}, {1500, 4}, {1501, 1}}) {
    CurrentTimeMs = fell + at;
    for (EagleRecord& e : g.eagles) e.steppedAt = CurrentTimeMs;
    g.secondStamp = CurrentTimeMs;
    g.Step();
    EXPECT_EQ(g.manState, state) << at;
  }
  // Falling with the last life ends the game at once.
  g.lives = 1;
  g.falling = true;
  g.manY = 470;
  g.Step();
  EXPECT_TRUE(g.lost);
}

// ---- fishing ----

FishRecord Swimmer(int32_t x, int32_t y) {
  FishRecord f;
  f.x = x;
  f.y = y;
  f.alive = true;
  f.interval = 1000000;
  return f;
}

TEST_F(PoisonToSpotTest, FishingCastsOnlyWithAFullGaugeInTheWaterAndCatchesOneFish) {
  ZQW_CatchFishHandle g;
  g.kind1 = {Swimmer(300, 350), Swimmer(300, 350)};
  g.kind2 = {Swimmer(500, 400)};
  g.liveKind1 = 2;
  g.liveKind2 = 1;
  struct Case {
    int gauge, x, y, k1, k2;
  } cases[] = {{18, 340, 380, 0, 0}, {19, 200, 200, 0, 0}, {19, 340, 380, 1, 0}, {22, 540, 430, 1, 1}, {22, 340, 380, 2, 1}};
  for (const Case& c : cases) {
    g.gauge = c.gauge;
    g.MouseDown(0, 0, c.x, c.y);
    g.MouseUp(0, 0, c.x, c.y);
    EXPECT_EQ(g.kind1Caught, c.k1) << c.gauge << " " << c.x;
    EXPECT_EQ(g.kind2Caught, c.k2) << c.gauge << " " << c.x;
    EXPECT_EQ(g.gauge, 0);
  }
  // The kind-1 list and the kind-2 list must both have held a fish before kind 1 can be caught.
  ZQW_CatchFishHandle lone;
  lone.kind1 = {Swimmer(300, 350)};
  lone.liveKind1 = 1;
  lone.gauge = 20;
  lone.MouseUp(0, 0, 340, 380);
  EXPECT_EQ(lone.kind1Caught, 0);
}

TEST_F(PoisonToSpotTest, FishingKeepsAtMostTenDroppingAndKindOneFish) {
  ZQW_CatchFishHandle g;
  for (int i = 0; i < 40; ++i) {
    clock.Advance(2500);
    g.Animate();
    EXPECT_LE(g.liveKind1 + g.liveDropping, ZQW_CatchFishHandle::kMaxDroppingAndKind1);
  }
  EXPECT_EQ(g.liveKind1 + g.liveDropping, ZQW_CatchFishHandle::kMaxDroppingAndKind1);
}

// Fish swimming down turn back above the control panel; each kind's jumps take it no lower than the pond's
// lowest top, and the upper edge still turns them at 320.
TEST_F(PoisonToSpotTest, FishingFishTurnBackAboveTheControlPanel) {
  ZQW_CatchFishHandle g;
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<FishRecord>& list = kind == 0 ? g.kind1 : g.kind2;
    for (int i = 0; i < 4; ++i) {
      FishRecord f = Swimmer(100 + 120 * i, 380 + 8 * i);
      f.interval = 20;
      f.direction = 1;
      list.push_back(f);
    }
  }
  g.liveKind1 = g.liveKind2 = 4;
  int32_t lowest = 0, highest = 600;
  for (int i = 0; i < 3000; ++i) {
    clock.Advance(20);
    g.Animate();
    for (const auto* list : {&g.kind1, &g.kind2})
      for (const FishRecord& f : *list) lowest = std::max(lowest, f.y), highest = std::min(highest, f.y);
  }
  EXPECT_LE(lowest, ZQW_CatchFishHandle::kPondLowestTop);
  EXPECT_GT(lowest, ZQW_CatchFishHandle::kPondLowestTop - 20) << "they reach the lowest part";
  EXPECT_GE(highest, 320);
}

TEST_F(PoisonToSpotTest, FishingModeElevenGainsKindOnePlusThreeTimesKindTwo) {
  StartByEffect(11);
  ZQW_CatchFishHandle* g = Running<ZQW_CatchFishHandle>();
  ASSERT_NE(g, nullptr);
  g->kind1Caught = 4;
  g->kind2Caught = 3;
  scene.LeaveMiniGame();
  EXPECT_EQ(Sent(0x6E).back().substr(5, 2), std::string("\x0B\x0D", 2));
  StartByEffect(53);
  g = Running<ZQW_CatchFishHandle>();
  g->kind1Caught = 6;
  g->kind2Caught = 4;
  scene.LeaveMiniGame();
  EXPECT_EQ(Sent(0x6E).back().substr(5, 2), std::string("\x35\x01", 2));
}

TEST_F(PoisonToSpotTest, FishingLeaves3000MsAfterTheMinute) {
  StartByEffect(11);
  ZQW_CatchFishHandle* g = Running<ZQW_CatchFishHandle>();
  ASSERT_NE(g, nullptr);
  clock.Advance(60000);
  MiniGameFrame();
  EXPECT_TRUE(g->over);
  g->gauge = 22;
  g->MouseUp(0, 0, 340, 380);
  EXPECT_EQ(g->gauge, 22) << "no cast after the end";
  clock.Advance(2999);
  MiniGameFrame();
  ASSERT_EQ(qe_SceneHosting.MiniGame, g);
  clock.Advance(1);
  MiniGameFrame();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
}

// ---- healing ----

TEST_F(PoisonToSpotTest, HealingJarAddsThirtyOnlyBelow180AndAnAngelKills) {
  TDorn_Hos g;
  struct Case {
    int32_t life, tool, after;
  } cases[] = {{150, 1, 180}, {179, 1, 200}, {180, 1, 180}, {0, 1, 0}, {120, 0, 0}};
  for (const Case& c : cases) {
    HosPatient& p = g.patients[1];
    p.life = c.life;
    g.tool = c.tool;
    g.MouseDown(0, 0, p.x + 70, p.y + 10);
    EXPECT_EQ(p.life, c.after) << c.life << " " << c.tool;
  }
  g.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(g.tool, 1) << "the right button switches the tool";
  // An angel passing y 214 takes its patient.
  g.patients[2].life = 200;
  for (HosAngel& a : g.angels) a.state = TDorn_Hos::kWaiting;
  HosAngel& a = g.angels[0];
  a.state = TDorn_Hos::kDescending;
  a.bed = 2;
  a.y = 206;
  g.activeAngels = 6;
  g.level = 6;
  g.stepped = true;
  g.lastStep = CurrentTimeMs;
  g.patients[2].stamp = static_cast<int32_t>(CurrentTimeMs);
  CurrentTimeMs += 90;
  g.Step();
  EXPECT_EQ(a.state, TDorn_Hos::kWaiting);
  EXPECT_EQ(g.patients[2].life, 0);
}

TEST_F(PoisonToSpotTest, HealingWinsAfterSixtySecondsAndLosesWhenAllDie) {
  StartByEffect(16);
  TDorn_Hos* g = Running<TDorn_Hos>();
  ASSERT_NE(g, nullptr);
  for (HosPatient& p : g->patients) p.life = 0;
  MiniGameStep();
  EXPECT_TRUE(g->over);
  EXPECT_TRUE(g->lost);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 0);
  CurrentTimeMs += 3001;
  MiniGameStep();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  StartByEffect(16);
  g = Running<TDorn_Hos>();
  CurrentTimeMs += 60001;
  for (HosPatient& p : g->patients) p.stamp = static_cast<int32_t>(CurrentTimeMs);
  MiniGameStep();
  EXPECT_TRUE(g->over);
  EXPECT_FALSE(g->lost);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
}

// ---- fruit ----

TEST_F(PoisonToSpotTest, FruitBombAtThreeGivesZeroAndAFruitScoresOne) {
  CFruit g;
  g.score = 3;
  g.slots[0] = FruitSlot{1, CFruit::kBomb, g.catcher.x + 5, g.catcher.y - 5};
  g.slots[1] = FruitSlot{1, 2, g.catcher.x + 19, g.catcher.y};
  g.slots[2] = FruitSlot{1, 2, g.catcher.x + 20, g.catcher.y};
  g.CatchTest();
  EXPECT_EQ(g.score, 1);  // 3 - 5 stops at 0, then the fruit
  EXPECT_EQ(g.slots[0].state, -1);
  EXPECT_EQ(g.slots[2].state, 1) << "20 pixels off is not caught";
  g.MouseDown(0, 0, 20, 300);
  EXPECT_EQ(g.catcher.targetX, 140);
  g.MouseDown(0, 0, 790, 300);
  EXPECT_EQ(g.catcher.targetX, 660);
}

// The step that spawns the 60th fruit decides the score; the score line then stands 3 s with nothing falling
// and the catcher deaf to clicks, and the game leaves with that score.
TEST_F(PoisonToSpotTest, FruitEndsWithTheSixtiethFruitAndLeavesThreeSecondsLater) {
  StartByEffect(12);
  CFruit* g = Running<CFruit>();
  ASSERT_NE(g, nullptr);
  int32_t score = 0, dropped = 0;
  for (int i = 0; i < 2000 && !g->over; ++i) {
    score = g->score;
    dropped = g->dropped;
    EXPECT_LT(dropped, 60);
    int busy = 0;
    for (const FruitSlot& s : g->slots) busy += s.state == 1;
    EXPECT_LE(busy, CFruit::kSlots);
    clock.Advance(1401);
    MiniGameStep();
  }
  ASSERT_TRUE(g->over);
  EXPECT_EQ(dropped, 59);
  EXPECT_EQ(g->score, score);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, score);
  for (const FruitSlot& s : g->slots) EXPECT_EQ(s.state, -1) << "nothing falls in the last picture";
  const int32_t catcherX = g->catcher.x;
  g->MouseDown(0, 0, catcherX > 400 ? 150 : 650, 300);
  for (int i = 0; i < 149; ++i) {
    clock.Advance(20);
    MiniGameStep();
    ASSERT_EQ(qe_SceneHosting.MiniGame, g);
  }
  EXPECT_EQ(g->catcher.x, catcherX) << "the catcher stands";
  clock.Advance(20);
  MiniGameStep();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, score);
}

// ---- bees ----

TEST_F(PoisonToSpotTest, BeeCursorShowsCatchSwipeAndDelivery) {
  CBee g;
  EXPECT_EQ(g.cursor, CBee::kOpenHand);
  g.slots[0] = BeeSlot{1, 300, 300, 1, 400, 400};
  g.MouseDown(0, 0, 312, 288);
  EXPECT_EQ(g.cursor, CBee::kHolding);
  EXPECT_EQ(ShownGameCursor(), CBee::kHolding);
  EXPECT_EQ(g.slots[0].state, -1);
  g.MouseDown(0, 0, 0, 0);
  EXPECT_EQ(g.cursor, CBee::kHolding) << "a press while holding catches nothing";
  const auto& hive = CBee::kHives[static_cast<size_t>(g.honeyHive)];
  g.MouseUp(0, 0, hive[0] + 29, hive[1] - 29);
  EXPECT_EQ(g.score, 1);
  EXPECT_EQ(g.cursor, CBee::kOpenHand);
  g.MouseDown(0, 0, 500, 300);
  EXPECT_EQ(g.cursor, CBee::kSwipe);
  EXPECT_EQ(ShownGameCursor(), CBee::kSwipe);
  g.MouseUp(0, 0, 500, 300);
  EXPECT_EQ(g.cursor, CBee::kOpenHand);
  // At most five bees fly.
  for (int i = 0; i < 10; ++i) g.Spawn();
  int flying = 0;
  for (const BeeSlot& b : g.slots) flying += b.state == 1;
  EXPECT_EQ(flying, 5);
}

// The 60th second decides the bee count; the count then stands 3 s, no bee moves or is taken, and the game
// leaves.
TEST_F(PoisonToSpotTest, BeeCountStandsThreeSecondsAfterTheMinute) {
  StartByEffect(13);
  CBee* g = Running<CBee>();
  ASSERT_NE(g, nullptr);
  g->score = 4;
  for (int i = 0; i < 70 * 50 && !g->over; ++i) {
    clock.Advance(20);
    MiniGameStep();
  }
  ASSERT_TRUE(g->over);
  EXPECT_EQ(g->secondsLeft, 0);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 4);
  std::vector<std::pair<int32_t, int32_t>> where;
  for (const BeeSlot& b : g->slots) where.emplace_back(b.x, b.y);
  for (const BeeSlot& b : g->slots) {
    if (b.state != 1) continue;
    g->MouseDown(0, 0, b.x, b.y);
    EXPECT_EQ(g->cursor, CBee::kOpenHand) << "no bee is taken after the end";
  }
  for (int i = 0; i < 149; ++i) {
    clock.Advance(20);
    MiniGameStep();
    ASSERT_EQ(qe_SceneHosting.MiniGame, g);
  }
  for (size_t i = 0; i < g->slots.size(); ++i) EXPECT_EQ(std::make_pair(g->slots[i].x, g->slots[i].y), where[i]);
  clock.Advance(20);
  MiniGameStep();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 4);
}

// ---- spot the difference ----

// An archive of the puzzle pictures: "GB<n>" 286 x 420 and every patch "G<n><dd>" 10 x 10 in the colour
// n * 100 + dd; the entries of the skipped pictures are left out.
void WriteFindErrorArchive(const testkit::DataRootDir& root, const std::vector<int>& pictures) {
  testkit::MrgBuilder mrg;
  auto sheet = [](int w, int h, uint16_t colour) {
    const std::vector<uint16_t> palette{colour};
    return testkit::Mem8bitEntryBytes(w, h, palette, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0));
  };
  for (int n : pictures) {
    mrg.Add("GB" + std::to_string(n), sheet(286, 420, 0x1234));
    for (int d = 1; d <= 20; ++d)
      mrg.Add("G" + std::to_string(n) + (d < 10 ? "0" : "") + std::to_string(d), sheet(10, 10, static_cast<uint16_t>(n * 100 + d)));
  }
  mrg.Add("GXX", sheet(8, 8, 0x00F0));
  mrg.WriteTo(root.Path() / "pic" / "VorGame4.mrg");
}

TEST_F(PoisonToSpotTest, FindErrorLoadsG101ToG1520) {
  WriteFindErrorArchive(root, {1, 15});
  for (int n : {1, 15}) {
    TBelto_FindError g;
    g.pictureUsed.fill(true);
    g.pictureUsed[static_cast<size_t>(n - 1)] = false;
    g.Step();
    ASSERT_EQ(g.picture, n - 1);
    ASSERT_EQ(g.chosen.size(), 3u);
    for (size_t i = 0; i < g.chosen.size(); ++i)
      EXPECT_EQ(g.Patch(i).PixelAt(1, 1), n * 100 + g.chosen[i] + 1) << n;
  }
}

TEST_F(PoisonToSpotTest, FindErrorFirstClickStartsTheClockAndTheFifthMissLoses) {
  WriteFindErrorArchive(root, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  TBelto_FindError g;
  g.Step();
  const TBelto_FindError::Point t = g.DifferenceAt(g.chosen[0]);
  g.MouseDown(0, 0, 74 + t.x + 2, 4 + t.y + 2);  // on a difference, but only the start
  EXPECT_EQ(g.state, 1);
  EXPECT_EQ(g.remaining, 2);
  EXPECT_EQ(g.chances, 4);
  g.MouseDown(0, 0, 74 + t.x + 2, 4 + t.y + 2);
  EXPECT_EQ(g.remaining, 1);
  g.MouseDown(0, 0, 74 + t.x + 2, 4 + t.y + 2);  // found already: a hit that costs nothing
  EXPECT_EQ(g.remaining, 1);
  EXPECT_EQ(g.chances, 4);
  // A point of the right picture on no patch.
  int32_t mx = 0, my = 0;
  for (int32_t y = 60; y < 470 && mx == 0; y += 3)
    for (int32_t x = 420; x < 700 && mx == 0; x += 3) {
      bool onPatch = false;
      for (uint8_t n : g.chosen) {
        const TBelto_FindError::Point p = g.DifferenceAt(n);
        onPatch = onPatch || (x >= 74 + p.x - 2 && x < 74 + p.x + 12 && y >= 4 + p.y - 2 && y < 4 + p.y + 12);
      }
      if (!onPatch) mx = x, my = y;
    }
  for (int i = 0; i < 4; ++i) g.MouseDown(0, 0, mx, my);
  EXPECT_EQ(g.chances, 0);
  EXPECT_EQ(g.state, 1);
  g.MouseDown(0, 0, mx, my);
  EXPECT_EQ(g.chances, -1);
  EXPECT_EQ(g.state, 2);
  EXPECT_EQ(g.lastMiss, 4);
  g.MouseDown(0, 0, mx, my);  // before the frame that notices the end: still ignored
  EXPECT_EQ(g.chances, -1);
  EXPECT_EQ(g.lastMiss, 4);
}

TEST_F(PoisonToSpotTest, FindErrorMissingEntryGivesAnEmptyPicture) {
  WriteFindErrorArchive(root, {1});
  TBelto_FindError g;
  g.pictureUsed.fill(true);
  g.pictureUsed[0] = false;
  g.Step();
  ASSERT_TRUE(g.Puzzle().Loaded());
  g.pictureUsed[5] = false;
  g.level = 3;
  g.Step();
  EXPECT_EQ(g.picture, 5);
  EXPECT_FALSE(g.Puzzle().Loaded());
  EXPECT_EQ(g.chosen.size(), 5u);
  for (size_t i = 0; i < g.chosen.size(); ++i) EXPECT_FALSE(g.Patch(i).Loaded());
}

TEST_F(PoisonToSpotTest, FindErrorSolvedGameWinsAndLeaves) {
  WriteFindErrorArchive(root, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  scene.EnterMiniGame(32);
  TBelto_FindError* g = Running<TBelto_FindError>();
  ASSERT_NE(g, nullptr);
  g->MouseDown(0, 0, 0, 0);
  std::set<uint8_t> pictures;
  for (int level = 4; level >= 0; --level) {
    MiniGameStep();
    ASSERT_EQ(g->chosen.size(), static_cast<size_t>(11 - 2 * level));
    pictures.insert(g->picture);
    const std::vector<uint8_t> chosen = g->chosen;
    for (uint8_t n : chosen) {
      const TBelto_FindError::Point t = g->DifferenceAt(n);
      g->MouseDown(0, 0, 74 + t.x + 5, 4 + t.y + 5);
    }
  }
  EXPECT_EQ(pictures.size(), 5u);
  EXPECT_EQ(g->state, 3);
  MiniGameFrame();
  EXPECT_EQ(qe_SceneHosting.MiniGameResult, 1);
  CurrentTimeMs += 3001;
  MiniGameFrame();
  EXPECT_EQ(qe_SceneHosting.MiniGame, nullptr);
}

}  // namespace
