// The items lying on the ground of the current map (`Tqe_GdItemManager`, global `qe_GdItemManager`): the
// server's list of the map, the items players drop, the own drops and pick-ups while the server has not
// answered, and the goods shown on players' stalls. 10,000 slots with holes and a used-slot mark; the
// player picks an item up by dragging it onto the own figure.
#pragma once

#include <cstdint>
#include <string>

#include "world/qe_groundslots.h"

class Tqe_GroundItem {
 public:
  // States: 0 lying, 1 own pick-up pending, 16 own drop not yet confirmed, 21 and above stall goods of slot
  // state - 20.
  static constexpr uint8_t kLying = 0;
  static constexpr uint8_t kPickUpPending = 1;
  static constexpr uint8_t kOwnDrop = 16;
  static constexpr uint8_t kStallBase = 20;

  uint16_t X = 0, Y = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;
  uint8_t Dragged = 0;
  int32_t OwnerId = 0;
  uint16_t ItemCode = 0;
  uint16_t Amount = 0;

  // The window manager's press and release on the item, and the release over a target.
  void MouseDown();
  void MouseUp();
  void DropOn(const void* target);
  // The item's picture in the main pass (hover test included; with Ctrl held also its name, which can be
  // hovered too) and its hover label.
  void Draw(int32_t vx, int32_t vy, bool ctrlHeld = false) const;
  void DrawLabel(int32_t vx, int32_t vy) const;
  std::string Name() const;
};

class Tqe_GdItemManager {
 public:
  static constexpr int32_t kMaxItems = 10000;

  int32_t Count() const { return slots_.Count(); }
  int32_t Top() const { return slots_.Top(); }
  Tqe_GroundItem* GetItem(int32_t slot) const { return slots_.Get(slot); }

  void ClearForList();
  // Each gives the slot of the new item, -1 when all slots are used.
  int32_t AddItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  int32_t AddOwnedItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant, int32_t ownerId,
                       uint8_t state);
  void ItemDropped(int32_t dropperId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  void PickedUp(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  void PickUpRefused(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  // True when an item was removed.
  bool ItemGone(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  void RemoveItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant);
  void RemoveOwnDrop(uint16_t code, uint16_t amount, uint8_t variant);
  void RemoveItems(int32_t ownerId, int32_t n);
  void RemoveAt(int32_t slot);
  int32_t FindItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant, uint8_t state) const;
  int32_t FindByOwner(int32_t ownerId, int32_t n) const;
  int32_t IndexOf(const void* item) const { return slots_.IndexOf(item); }
  void MarkPickUpRequested(Tqe_GroundItem& item);
  void OpenStallOf(int32_t ownerId, uint8_t slot);
  // The visible items enter the map controller's draw list (pending pick-ups never do).
  void AddToDrawList(int32_t vx, int32_t vy) const;
  // Older name of ClearForList.
  void Clear() { ClearForList(); }

 private:
  TGroundSlots<Tqe_GroundItem, kMaxItems> slots_;
};

// The ground items of the current map; created with the world, nullptr outside the game.
extern Tqe_GdItemManager* qe_GdItemManager;

// The cursor's drag of a ground item or remains: its start on the press (the caller puts the icon on the drag
// surface) and its end on the release.
void StartCarrying(const void* object);
void StopCarrying();

// What a ground item or remains carried on the cursor is dropped on when the button is released at the
// screen point (mx, my): the frame's hover target, except that a release over nothing else while the
// carried icon (36 x 36, centred on the pointer) covers the own man's standing figure is a drop on the own
// man, so that the small figure need not be hit with the pointer's very tip.
const void* CarriedDropTarget(const void* hover, const void* carried, int32_t mx, int32_t my);

// The drawing pass of the ground items: every item of the frame's draw list is drawn (scene kinds 0, 1, 6, 8).
void DrawGroundItemEntry(const void* item, int32_t vx, int32_t vy, bool ctrlHeld = false);
