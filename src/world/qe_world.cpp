#include "world/qe_world.h"

#include <algorithm>
#include <cstdlib>

Tqe_NPCManager* qe_NPCManager = nullptr;
Tqe_GdItemManager* qe_GdItemManager = nullptr;

Tqe_NPC* Tqe_NPCManager::FindNumber(int32_t number) {
  for (auto& n : NPCs)
    if (n.Number == number) return &n;
  return nullptr;
}
