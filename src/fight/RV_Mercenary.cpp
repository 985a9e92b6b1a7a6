#include "fight/RV_Mercenary.h"

#include "fight/RV_EntryAnswers.h"
#include "fight/RV_Fight.h"
#include "fight/RV_RoleLink.h"
#include "role/qe_role.h"

void CarryOutMercenaryOrder(TRV_Fight& f, int choice) {
  if (choice >= 1 && choice <= 8) {
    if (OwnMercenaryCount() == 0) return;
    const auto tactic = static_cast<uint8_t>(choice - 1);
    if (qe_Role) qe_Role->SetMercenaryMode(tactic);
    SetMercenaryStance(tactic);
    return;
  }
  if (choice != 9 || !f.MercenaryController) return;
  const int n = f.NpcCount > 250 ? 250 : f.NpcCount;
  for (int i = 0; i < n; ++i) {
    Human& h = f.Npcs[i];
    if (h.InUse && h.OwnerId != 0 && h.OwnerId == f.Players[0].Id) h.BehaviourOff = 1;
  }
}
