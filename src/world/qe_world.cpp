#include "world/qe_world.h"

#include <algorithm>
#include <cstdlib>

Tqe_ManManager* qe_ManManager = nullptr;
Tqe_NPCManager* qe_NPCManager = nullptr;
Tqe_GdItemManager* qe_GdItemManager = nullptr;
Tqe_MapCtrl* qe_MapCtrl = nullptr;

void Tqe_Man::PlaceAt(int32_t x, int32_t y, int32_t direction) {
  X = x;
  Y = y;
  Direction = direction;
  Walking = false;
}

void Tqe_Man::StartWalk(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  X = x;
  Y = y;
  TargetX = targetX;
  TargetY = targetY;
  Walking = true;
}

void Tqe_Man::StopWalking() {
  Walking = false;
  TargetX = X;
  TargetY = Y;
}

void Tqe_MapCtrl::SetViewFocus(int32_t x, int32_t y) {
  ViewLeft = x - kViewWidth / 2;
  ViewTop = y - kViewHeight / 2;
}

Tqe_ManManager::Tqe_ManManager(int32_t ownId) : OwnId(ownId) { men_.push_back(std::make_unique<Tqe_Man>(ownId)); }

int32_t Tqe_ManManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < men_.size(); ++i)
    if (men_[i]->Id == id) return static_cast<int32_t>(i);
  return -1;
}

Tqe_Man* Tqe_ManManager::GetMan(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  return men_[static_cast<size_t>(index)].get();
}

int32_t Tqe_ManManager::AddMan(int32_t id) {
  const int32_t found = IndexOfId(id);
  if (found >= 0) return found;
  if (Count() >= kMaxMen) return -1;
  men_.push_back(std::make_unique<Tqe_Man>(id));
  return Count() - 1;
}

void Tqe_ManManager::RemoveMan(int32_t id) {
  const int32_t index = IndexOfId(id);
  if (index <= 0) return;
  men_.erase(men_.begin() + index);
  if (TargetIndex == index) TargetIndex = -1;
  else if (TargetIndex > index) --TargetIndex;
}

void Tqe_ManManager::GetNearbyManIds(int sceneKind, const Tqe_MapCtrl* mapCtrl, int32_t& count,
                                     std::vector<int32_t>& ids) const {
  ids.clear();
  if (sceneKind == 2 || sceneKind == 3 || sceneKind == 5) {
    const Tqe_Man& own = OwnMan();
    for (size_t i = 1; i < men_.size() && static_cast<int32_t>(ids.size()) < kMaxNearby; ++i) {
      const Tqe_Man& m = *men_[i];
      if (m.MapId != own.MapId) continue;
      if (std::abs(int64_t{m.X} - own.X) > 400 || std::abs(int64_t{m.Y} - own.Y) > 300) continue;
      ids.push_back(m.Id);
    }
  } else if (mapCtrl) {
    for (int32_t id : mapCtrl->DrawList)
      if (id != OwnId) ids.push_back(id);
  }
  count = static_cast<int32_t>(ids.size());
}

Tqe_NPC* Tqe_NPCManager::FindNumber(int32_t number) {
  for (auto& n : NPCs)
    if (n.Number == number) return &n;
  return nullptr;
}

int32_t Tqe_GdItemManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}
