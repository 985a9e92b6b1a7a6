// What the command bar's second steps reach of the objects of other subsystems: the dissolve request, the
// sect leader test, the mail bird's mail-all mode, the couple pose of the own man, the text fireworks and the
// map control's fireworks, and the ground's blocked cells. These are the defaults of the command form's
// hooks; tests replace them and put them back.
#include "windows/hud/qe_ctrl_dispatch.h"

#include <algorithm>

#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Vor_Fire.h"
#include "map/qe_ground.h"
#include "windows/chat/qe_birdbutton.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace cmdlink {

void SendDissolve(const std::string& password) {
  if (!qe_MsgSender || password.empty()) return;
  // The typed password travels once in the request; nothing here keeps or shows it.
  std::string m("\x4F\x02", 2);
  m += password;
  qe_MsgSender->SendQueued(m);
  std::fill(m.begin(), m.end(), '\0');
}

bool LeadsOwnSect() {
  if (!qe_Role || !qe_FactionManager) return false;
  const Tqe_Player* own = qe_Role->OwnPlayer();
  const uint16_t sect = own ? own->sectId : qe_Role->GetSectId();
  if (sect == 0) return false;
  return qe_FactionManager->HasLeader(static_cast<int16_t>(sect), qe_Role->ownId);
}

void SetMailAllMode() {
  if (qe_ControlForm && qe_ControlForm->Bird) qe_ControlForm->Bird->State = 3;
}

void ClearOwnCoupleState() {
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->ClearHeartAction(0);
}

bool StartTextFirework(const std::string& text, int colour) {
  if (qe_TextFires.FirstFree() < 0) return false;
  Tqe_CommandWorld& w = CommandWorld();
  const int32_t x = w.OwnX(), y = w.OwnY();
  ParticleSystem().Burst(x, y, 0, 7);
  return qe_TextFires.Start(1, x, y, colour, text) != nullptr;
}

void LaunchMapFirework(int x, int y, int kind, int pattern) {
  Tqe_MapCtrl* map = qe_MapCtrl;
  if (!map) return;
  if (x == -1 && y == -1) {
    // Map-wide: the show runs from its start with the style of the kind.
    map->StartShow(0, static_cast<uint8_t>(kind));
    return;
  }
  map->ShowCounter = 1000;
  map->ShowOn = true;
  map->LaunchFirework(x, y, static_cast<uint8_t>(kind), static_cast<uint8_t>(pattern));
}

bool GroundCellBlocked(int cellX, int cellY) {
  // Without a ground nothing is blocked (the server decides again).
  return qe_DornDraw && qe_DornDraw->IsCellBlocked(TCell{cellX, cellY});
}

}  // namespace cmdlink
