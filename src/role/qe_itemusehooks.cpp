#include "role/qe_itemusehooks.h"

TItemUseHooks& ItemUseHooks() {
  static TItemUseHooks hooks;
  return hooks;
}
