#include "world/qe_world.h"

#include <algorithm>
#include <cstdlib>

Tqe_GdItemManager* qe_GdItemManager = nullptr;

int32_t Tqe_GdItemManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}
