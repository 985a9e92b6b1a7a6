#include "fight/RV_EntrySteps.h"

#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "net/qe_msgsend.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TFightEntryHooks qe_FightEntryHooks;

void RunFightEntrySteps(TRV& rv) {
  (void)rv;
  Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
  // The own figure's casting (its travel effect) ends; for the own man this also frees the input.
  if (own && own->Travel.On) own->StartTravelEffect(0, 0);
  if (qe_FightEntryHooks.SwapShipControl) qe_FightEntryHooks.SwapShipControl(true);
  // The own horse does not come into the fight.
  if (own && own->Horse && qe_MsgSender) qe_MsgSender->SendKind9F02(2);
  if (qe_FightEntryHooks.RefreshSkillWindow) qe_FightEntryHooks.RefreshSkillWindow();
}

void ClearCombatantLinks() {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  for (Human& h : f.Players) {
    h.OwnerIndex = -1;
    h.LinkedNpcIndex = -1;
    h.VehicleNpcIndex = -1;
  }
  for (Human& h : f.Npcs) {
    h.OwnerIndex = -1;
    h.LinkedNpcIndex = -1;
    h.VehicleNpcIndex = -1;
    h.OwnerId = 0;
  }
}

void RunFightLeaveSteps(TRV& rv) {
  (void)rv;
  if (qe_FightEntryHooks.ShowHudWindows) qe_FightEntryHooks.ShowHudWindows();
  if (qe_FightEntryHooks.SwapShipControl) qe_FightEntryHooks.SwapShipControl(false);
  if (qe_FightEntryHooks.ClearSceneFightState) qe_FightEntryHooks.ClearSceneFightState();
}
