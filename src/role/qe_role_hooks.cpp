// What the role and the player list lend to the windows and lists below and beside them.
#include "role/qe_players.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "ui/qe_widgethooks.h"

void InstallRoleHooks() {
  WidgetHooks().roleBagList = [](int list) {
    std::vector<TBagSlot> out;
    if (!qe_Role || list < 1 || list > 4) return out;
    const int length = qe_Role->listLength[static_cast<size_t>(list - 1)];
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      out.push_back({e.itemCode, e.amount, e.durability, e.state});
    }
    return out;
  };
  if (qe_GameSet) qe_GameSet->WaistPackHoldsItems = [] { return qe_Role && qe_Role->IsPocketBeltUsed(); };
}
