#include "ui/qe_widgethooks.h"

#include "net/qe_comm.h"
#include "net/qe_sendhooks.h"

namespace {
Tqe_WidgetHooks gWidgetHooks;
}

Tqe_WidgetHooks& WidgetHooks() { return gWidgetHooks; }
void ResetWidgetHooks() { gWidgetHooks = Tqe_WidgetHooks{}; }

std::vector<TBagSlot> RoleBagList(int list) {
  return gWidgetHooks.roleBagList ? gWidgetHooks.roleBagList(list) : std::vector<TBagSlot>{};
}

void ShowItemTooltip(int itemCode, int amount, int variant, int x, int y, int price) {
  if (gWidgetHooks.showItemInfo) gWidgetHooks.showItemInfo(itemCode, amount, variant, x, y, price);
}

void HideItemTooltip() {
  if (gWidgetHooks.hideItemInfo) gWidgetHooks.hideItemInfo();
}

void QueueWidgetMessage(const std::string& message) {
  if (message.empty()) return;
  if (SendHooks().TakeMessage(message)) return;
  if (qe_Commute) qe_Commute->QueueMessage(message);
}
