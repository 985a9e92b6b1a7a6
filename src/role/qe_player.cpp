#include "role/qe_player.h"

Tqe_PlayerManager* qe_PlayerManager = nullptr;

int32_t Tqe_PlayerManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < players_.size(); ++i)
    if (players_[i]->Id == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t Tqe_PlayerManager::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < players_.size(); ++i)
    if (players_[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

Tqe_Player* Tqe_PlayerManager::GetPlayer(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  return players_[static_cast<size_t>(index)].get();
}

int32_t Tqe_PlayerManager::AddPlayer(int32_t id) {
  players_.push_back(std::make_unique<Tqe_Player>(id));
  return Count() - 1;
}

Tqe_Player* Tqe_PlayerManager::Ensure(int32_t id) {
  int32_t i = IndexOfId(id);
  if (i < 0) i = AddPlayer(id);
  return GetPlayer(i);
}
