// Items that spring out of a point and land at their targets (`TBix_GushItemMrg`, one global made on first
// use): each item flies in an arc of 80 pixels from the start point to its target in 600 ms and then lies
// there until the server removes it (kind 53 hands a removal it cannot place to RemoveItem) or 60 s pass.
// At most 2,000 items.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBix_GushItem {
 public:
  uint16_t Code = 0, Value = 0;
  uint8_t Variant = 0;
  int32_t FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  uint32_t Start = 0;
  bool Used = false;
  static constexpr uint32_t kFlightMs = 600, kLifeMs = 60000;
  // The item's world point now (the foot of its arc).
  int32_t X() const;
  int32_t Y() const;
  int32_t Lift() const;  // pixels above the foot point
  bool Landed() const;
  // Draws the item's ground picture into the scene picture.
  void Draw(int32_t vx, int32_t vy) const;
};

class TBix_GushItemMrg {
 public:
  static constexpr int32_t kMaxItems = 2000;
  static constexpr uint16_t kSpringNpc = 38708;
  std::vector<std::unique_ptr<TBix_GushItem>> Items;
  // The NPC shown at the start point (kind 1), and its point.
  bool NpcShown = false;
  int32_t NpcX = 0, NpcY = 0;

  // Reads kind u8, x u16, y u16, then (only while no fight is held) 9-byte records: item code u16, value
  // u16, variant u8, target x u16, target y u16. A short head ends with the network's range error (the
  // dispatcher drops the message with a warning line); a short last record is ignored. Returns the number of items started.
  int32_t Launch(const std::string& body);
  void AddToDrawList(int32_t vx, int32_t vy);
  // Items still in flight are drawn over the scene map's elements.
  void DrawAfter(int32_t vx, int32_t vy);
  // Removes the first landed or flying item of the code and amount at (x, y); false when none matches.
  bool RemoveItem(uint16_t code, uint16_t amount, int32_t x, int32_t y, uint8_t variant);
  // Frees the items whose time is over.
  void Age();
  int32_t Live() const;
};

extern TBix_GushItemMrg* qe_GushItemMrg;
TBix_GushItemMrg& GushItemMrg();  // made on first use
void FreeGushItemMrg();
// The draw-list tag of a springing item (draw kind Figure).
inline constexpr int32_t kDrawTagGushItem = 3;
