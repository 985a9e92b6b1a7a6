// The game master's diagnostics overlay: which rows it shows for the world, the fight, the focused window
// and the sea.
#include <gtest/gtest.h>

#include "app/qe_diagnostics.h"
#include "features/sea/Vor_SeaBoat.h"
#include "foundation/qe_textnum.h"
#include "map/qe_scenestate.h"
#include "ui/qe_menu.h"
#include "ui/qe_widget.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

class DiagTestWindow : public Tqe_Form {};

std::string DiagRowAt(const std::vector<TDiagnosticsRow>& rows, int x, int y) {
  for (const auto& r : rows)
    if (r.x == x && r.y == y) return r.text;
  return "-";
}

TEST(DiagnosticsOverlay, RowsFollowTheOwnManTheFocusedWindowAndTheSeaArea) {
  ASSERT_EQ(qe_ManManager, nullptr);
  const bool prc = SystemLocaleIsPrc;
  SystemLocaleIsPrc = true;
  std::vector<TDiagnosticsRow> rows = DiagnosticsRows(50);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(DiagRowAt(rows, 20, 20), "50");

  Tqe_ManManager men;
  men.MyRole = men.GetMan(men.AddMan(7));
  men.AddMan(8);
  men.OwnMan().NowMap = 1000;
  men.OwnMan().X = 120;
  men.OwnMan().Y = 340;
  Tqe_PlayerManager players;
  players.count = 5;
  Tqe_MenuHandler menu;
  DiagTestWindow window;
  menu.Focus = &window;
  TVor_BoatManager boats;
  boats.SeaAreaText = "第一海域";
  TVor_Boat ship(1);
  ship.X = 300;
  ship.Y = 40;
  boats.OwnBoat = &ship;
  Tqe_SceneState scene;
  scene.OffsetX = 1000;
  scene.OffsetY = 2000;
  Tqe_SceneState* const keptScene = qe_SceneState;
  qe_SceneState = &scene;
  qe_ManManager = &men;
  qe_PlayerManager = &players;
  qe_MenuHandler = &menu;
  qe_BoatManager = &boats;
  rows = DiagnosticsRows(50);
  qe_ManManager = nullptr;
  qe_PlayerManager = nullptr;
  qe_MenuHandler = nullptr;
  qe_BoatManager = nullptr;
  qe_SceneState = keptScene;
  SystemLocaleIsPrc = prc;

  EXPECT_EQ(DiagRowAt(rows, 36, 20), "人数:2/5   地上物:0");
  EXPECT_EQ(DiagRowAt(rows, 20, 40), "(1000  120,340)");
  EXPECT_EQ(DiagRowAt(rows, 20, 60), "-");  // no fight
  const std::string name = "(anonymous namespace)::DiagTestWindow";
  EXPECT_EQ(DiagRowAt(rows, 400 - 4 * static_cast<int>(name.size()), 20), name);
  EXPECT_EQ(DiagRowAt(rows, 20, 360), "海域：第一海域");
  EXPECT_EQ(DiagRowAt(rows, 20, 380), "座标：1300_2040");
}

}  // namespace
