// The fight's server-message handlers and its answers to the lower layers' hooks.
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_NpcEvents.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_file.h"
#include "net/qe_comm.h"
#include "ui/qe_uiservices.h"

namespace {

bool FightExists() { return ActiveFight != nullptr; }

}  // namespace

void RegisterFightHandlers() {
  LoadFightTestSettings(qe_DizivRoot);
  LoadNpcTraceSettings(qe_DizivRoot);
  LoadFightScreenSettings(qe_DizivRoot);
  qe_NetHooks.FightRunning = FightExists;
  UiHooks().isFightHeld = FightExists;
  RegisterFightRoleHandlers();
}
