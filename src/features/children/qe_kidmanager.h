// The kid registry (`TVor_KidManager`): one record for every child the client has heard of, shown or not,
// with the timing of its errand so that a child walking a route or a town tour stands at the right point
// when the player arrives in its town. Figures are made from records by the child figure manager.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "features/children/qe_childman.h"

struct ChildRecord {
  uint32_t Id = 0;
  uint8_t Style = 0, Look = 0;
  int16_t Item1 = 0, Item3 = 0, Item6 = 0;
  std::string Name;
  uint8_t State = 0;
  uint16_t WorkItem = 0, X = 0, Y = 0, PlaceCode = 0;
  uint8_t Seconds = 0, WorkSpot = 0;
  uint32_t Stamp = 0;
  uint16_t TourLook = 0;
};

// The 35-byte tour entry of sub-code 101.
struct ChildTourEntry {
  static constexpr size_t kSize = 35;
  uint32_t Id = 0;
  uint8_t Style = 0, Look = 0;
  int16_t Item1 = 0, Item3 = 0, Item6 = 0;
  std::string Name;
  uint8_t State = 0;
  uint16_t PlaceCode = 0;
  uint8_t Seconds = 0;
  uint16_t TourLook = 0;
};

// The town of the map the player stands on: 13, 28, 33, 81, 107 for maps of those hundreds; the thousands
// of a map that is a multiple of 1000; 98 for 9852; 7 for 9804; otherwise -1.
int32_t CurrentTownCode(int32_t map);

class TVor_KidManager {
 public:
  static constexpr int32_t kSlots = 2800;
  static constexpr uint32_t kTourLifeMs = 155000;

  int32_t Count() const { return count_; }
  const ChildRecord& Record(int32_t slot) const { return records_[static_cast<size_t>(slot)]; }
  int32_t IndexOf(uint32_t id) const;
  // -1 when the table is full (one warning a map).
  int32_t AddTourEntry(const ChildTourEntry& entry);
  int32_t StoreInfo(const ChildInfo& info);
  void Remove(uint32_t id);
  int32_t GetInfo(uint32_t id, ChildInfo& info) const;
  void SetState(uint32_t id, uint8_t state);
  bool IsTourMapHere(int list) const;
  void SpawnTourChild(int32_t slot, int32_t town);
  void ReadTourList(std::string_view body);
  void ShowOwnersChild(int32_t ownerId, int32_t manIndex);
  void SpawnTourChildrenHere();
  void PlaceChanged(uint32_t id, uint16_t placeCode);
  void StartWalkFor(TVor_ChildMan& figure, int32_t town, uint16_t placeCode);
  void ExpireTours();
  uint8_t SecondsWalked(const ChildRecord& r) const;
  void ResetWarning() { fullWarned_ = false; }

 private:
  int32_t SlotFor(uint32_t id);
  std::array<ChildRecord, kSlots> records_{};
  std::unordered_map<uint32_t, int32_t> slotOfId_;  // the slot of each record's id
  int32_t count_ = 0;
  int32_t holes_ = 0;  // free slots below count
  bool fullWarned_ = false;
};

extern TVor_KidManager* qe_KidManager;
