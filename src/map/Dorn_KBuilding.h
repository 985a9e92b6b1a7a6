// The headquarters layout: the placed objects of a headquarters (buildings, structures, traps) as the
// headquarters drawing keeps them, per layout slot and for the current map, with the object list of a cell
// and the drawing's animation counter. The fight lays its large-battle objects out from it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// One placed object of a layout.
struct TDornPlacedObject {
  uint16_t Code = 0;
  uint16_t Serial = 0;  // non-zero when the entry holds an object
  uint16_t AnchorRow = 0;
  uint16_t AnchorCol = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
  int32_t Rows = 0;
  int32_t Cols = 0;
};

class TDorn_KBuildingNPC {
 public:
  static constexpr int kEntries = 1500;
  std::array<TDornPlacedObject, kEntries> Objects{};
  int32_t ObjectCount = 0;
  int32_t CurrentSlot = -1;

  // Copies the entries of a layout slot (an unknown slot: an empty layout) into the current layout.
  void LoadLayoutSlot(int slot);
  // Writes the state byte of a placed object into the current layout and the current slot.
  void SetObjectState(int index, uint8_t state);
  // Stores a slot's layout (the headquarters messages fill them; tests and the test server too).
  void StoreLayoutSlot(int slot, const std::vector<TDornPlacedObject>& objects);
  void Clear();

 private:
  std::map<int, std::vector<TDornPlacedObject>> slots_;
};

class TDorn_KDraw {
 public:
  std::vector<int> ObjectList;  // layout indexes listed by ListObjectsAtCell
  uint8_t AnimCounter = 0;      // advanced modulo 100 by the drawing

  // Lists every layout entry holding an object whose block covers the cell (y, x).
  void ListObjectsAtCell(int y, int x);
};

extern TDorn_KBuildingNPC qe_HqLayout;
extern TDorn_KDraw qe_HqDraw;
