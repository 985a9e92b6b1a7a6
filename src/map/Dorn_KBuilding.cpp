#include "map/Dorn_KBuilding.h"

#include <algorithm>

TDorn_KBuildingNPC qe_HqLayout;
TDorn_KDraw qe_HqDraw;

void TDorn_KBuildingNPC::LoadLayoutSlot(int slot) {
  Objects.fill({});
  ObjectCount = 0;
  CurrentSlot = slot;
  const auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  const size_t n = std::min<size_t>(it->second.size(), kEntries);
  std::copy_n(it->second.begin(), n, Objects.begin());
  ObjectCount = static_cast<int32_t>(n);
}

void TDorn_KBuildingNPC::SetObjectState(int index, uint8_t state) {
  if (index < 0 || index >= kEntries) return;
  Objects[static_cast<size_t>(index)].State = state;
  const auto it = slots_.find(CurrentSlot);
  if (it != slots_.end() && static_cast<size_t>(index) < it->second.size())
    it->second[static_cast<size_t>(index)].State = state;
}

void TDorn_KBuildingNPC::StoreLayoutSlot(int slot, const std::vector<TDornPlacedObject>& objects) {
  slots_[slot] = objects;
  if (slots_[slot].size() > kEntries) slots_[slot].resize(kEntries);
}

void TDorn_KBuildingNPC::Clear() {
  slots_.clear();
  Objects.fill({});
  ObjectCount = 0;
  CurrentSlot = -1;
}

void TDorn_KDraw::ListObjectsAtCell(int y, int x) {
  ObjectList.clear();
  const int n = std::clamp<int>(qe_HqLayout.ObjectCount, 0, TDorn_KBuildingNPC::kEntries);
  for (int i = 0; i < n; ++i) {
    const TDornPlacedObject& e = qe_HqLayout.Objects[static_cast<size_t>(i)];
    if (e.Serial == 0) continue;
    if (y > e.AnchorRow || y < e.AnchorRow - e.Rows + 1) continue;
    if (x > e.AnchorCol || x < e.AnchorCol - e.Cols + 1) continue;
    ObjectList.push_back(i);
  }
}
