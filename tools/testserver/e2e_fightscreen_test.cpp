// The fight screen over real TCP, headless: a character of a "fight" account enters the game, the server's
// fight start switches the scene to the fight, and the drawn frames show the battle: the ground, the mark
// of the own combatant's cell and both combatants' figures at their cells; leaving the scene frees it all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "foundation/qe_npcdb.h"
#include "world/qe_world.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "app/qe_loginform.h"
#include "app/qe_stage.h"
#include "e2e_fightscreen_fixture.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct TDrawnFigure {
  int kind;
  int32_t x, y, figure;
  int32_t code;
};
std::vector<TDrawnFigure> g_figures;

// Stands in for the figure store (whose sprites the fixture does not have): a block of the figure's colour
// standing on the foot point.
void PaintFigure(int kind, int32_t x, int32_t y, int32_t figure, int32_t, int32_t, int32_t, int32_t,
                 const Human& h) {
  g_figures.push_back({kind, x, y, figure, h.Code});
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(x - 6, y - 40, 12, 30), kind == 0 ? 0xF81F : 0x07FF);
}

class E2eFightScreenTest : public e2e::FightGameTest {
 protected:
  void SetUp() override {
    g_figures.clear();
    savedDrawer_ = TRV::FigureDrawer;
    TRV::FigureDrawer = PaintFigure;
    StartFightClient();
  }
  void WriteFightData(const fs::path& share) override { e2e::WriteFightWolfAndElements(share); }
  void TearDown() override {
    FightGameTest::TearDown();
    TRV::FigureDrawer = savedDrawer_;
  }
  void LogIn(const std::string& account) { ASSERT_TRUE(EnterGame(account)); }
  uint16_t Shown(int32_t x, int32_t y) const {
    const plat::Surface& s = client_.display.LastFrame();
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return 0;
    return *s.View().At(x, y);
  }

  decltype(TRV::FigureDrawer) savedDrawer_ = nullptr;
};

TEST_F(E2eFightScreenTest, TheFightAccountSeesTheBattle) {
  LogIn("fight1");
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  // The own man gets a look (the login road gives the fixture's man none) and the server sends the
  // combatant list again: both combatants now have figures.
  qe_ManManager->OwnMan().SetBodyKind(1);
  plat::ByteWriter list;
  list.U16(2);
  list.U32(10001).U8(1).U8(20).U8(20).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
  list.U32(100000517).U8(2).U8(24).U8(21).U8(0).U32(500).U16(0).U8(0).U8(0).U32(0);
  server_->Push(220, list.Take());
  ASSERT_TRUE(RunUntil([&] { return g_figures.size() >= 2; })) << g_figures.size();
  EXPECT_EQ(qe_SceneCtrl->SceneKind, Tqe_SceneCtrl::kFight);
  TRV_Fight& f = *ActiveFight;
  ASSERT_NE(RV->Element("Chip2"), nullptr);
  g_figures.clear();
  Ticks(2);
  if (const char* out = std::getenv("QE_FIGHTSCREEN_PNG")) client_.display.SaveLastFramePng(out);
  ASSERT_GE(g_figures.size(), 2u);

  // The own cell's mark: column 9 of "Chip2" on the own combatant's cell (drawn before the figures).
  const Human& own = f.Players[0];
  const BattleCell& oc = f.Cell(own.CellY, own.CellX);
  const int32_t ox = oc.PixelX + f.MapOriginX, oy = oc.PixelY + f.MapOriginY;
  EXPECT_EQ(Shown(ox + 20, oy + 16), testkit::FightElementColour(0, 9)) << ox << "," << oy;
  // The ground around the grid: the map's floor where no cell lies.
  ASSERT_GE(f.MapPixelWidth + f.MapOriginX, 800);
  ASSERT_GE(f.MapPixelHeight + f.MapOriginY, 600);
  EXPECT_EQ(Shown(400, 500), 0x4A69);
  // Both figures stand at their cells.
  bool ownSeen = false, npcSeen = false;
  for (const TDrawnFigure& d : g_figures) {
    const Human& h = d.kind == 0 ? f.Players[0] : f.Npcs[0];
    const BattleCell& c = f.Cell(h.CellY, h.CellX);
    EXPECT_EQ(d.x, c.PixelX + f.MapOriginX + 49);
    (d.kind == 0 ? ownSeen : npcSeen) = true;
    EXPECT_EQ(Shown(d.x, d.y - 20), d.kind == 0 ? 0xF81F : 0x07FF);
  }
  EXPECT_TRUE(ownSeen);
  EXPECT_TRUE(npcSeen);

  // Leaving the fight scene frees the fight object and its pictures of the fight.
  qe_SceneCtrl->LeaveFightScene();
  EXPECT_EQ(ActiveFight, nullptr);
  EXPECT_FALSE(RV->MarkPictures[1]);
  Ticks(3);
  EXPECT_EQ(ActiveFight, nullptr);
}

}  // namespace
