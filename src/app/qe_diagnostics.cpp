#include "app/qe_diagnostics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "features/sea/Vor_SeaBoat.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_textnum.h"
#include "map/qe_scenestate.h"
#include "ui/qe_menu.h"
#include "ui/qe_widget.h"
#include "world/qe_gditem.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

// The class name of a window, without its namespace decoration.
std::string ClassNameOf(const Tqe_GrBasic& w) {
  const char* raw = typeid(w).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(raw);
}

}  // namespace

std::vector<TDiagnosticsRow> DiagnosticsRows(int frameRate) {
  std::vector<TDiagnosticsRow> rows;
  rows.push_back({20, 20, std::to_string(frameRate)});
  if (qe_ManManager && qe_ManManager->MyRole) {
    const int players = qe_PlayerManager ? qe_PlayerManager->count : 0;
    const int ground = qe_GdItemManager ? qe_GdItemManager->Count() : 0;
    rows.push_back({36, 20, "人数:" + std::to_string(qe_ManManager->ManCount) + "/" + std::to_string(players) +
                                "   地上物:" + std::to_string(ground)});
    const Tqe_Man& own = qe_ManManager->OwnMan();
    rows.push_back({20, 40, "(" + std::to_string(own.NowMap) + "  " + std::to_string(own.X) + "," +
                                std::to_string(own.Y) + ")"});
    // The running fight: its command panel's stage and pending command while it has combatants, and the
    // fight screen's busy flag.
    if (ActiveFight && ActiveFight->PlayerCount > 0) {
      rows.push_back({20, 60, "CJ:" + std::to_string(ActiveFight->PanelStage) + " ,CI:" +
                                  std::to_string(ActiveFight->PendingCommand)});
      if (ActiveFight->ScreenBusy) rows.push_back({20, 80, "战斗:思考人"});
    }
  }
  if (qe_MenuHandler && qe_MenuHandler->Focus && dynamic_cast<Tqe_Form*>(qe_MenuHandler->Focus)) {
    const std::string name = ClassNameOf(*qe_MenuHandler->Focus);
    rows.push_back({400 - 4 * static_cast<int>(name.size()), 20, name});
  }
  if (qe_BoatManager && !qe_BoatManager->SeaAreaText.empty()) {
    rows.push_back({20, 360, "海域：" + qe_BoatManager->SeaAreaText});
    // The own ship's place on the sea map moved by the scene's coordinate offset, as the ship's log tells it.
    const TVor_Boat* own = qe_BoatManager->OwnBoat;
    const int32_t x = (own ? own->X : 0) + (qe_SceneState ? qe_SceneState->OffsetX : 0);
    const int32_t y = (own ? own->Y : 0) + (qe_SceneState ? qe_SceneState->OffsetY : 0);
    rows.push_back({20, 380, "座标：" + std::to_string(x) + "_" + std::to_string(y)});
  }
  return rows;
}
