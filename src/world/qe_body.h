// The remains of the characters that died on the current map (`Tqe_BodyManager`, global `qe_BodyManager`):
// 2,800 slots with holes and a used-slot mark, like the ground items. Remains are looted by dragging them
// onto the own figure; the server decides who may loot and answers a refusal.
#pragma once

#include <cstdint>
#include <string>

#include "world/qe_groundslots.h"

class Tqe_Body {
 public:
  int32_t OwnerId = 0;
  std::string Name;
  uint16_t X = 0, Y = 0;
  uint16_t Code = 0;    // its low two bits choose one of the four pictures
  uint16_t Amount = 0;  // sent back with the pick-up request
  uint8_t State = 0;    // 0 lying, 1 own pick-up pending
  uint8_t Dragged = 0;

  // Stores the fields and names the remains after their owner: "<name>的骸骨" for a known player,
  // "某人的骸骨" for an unknown one, "无名骸骨" for owner 0.
  void Setup(int32_t ownerId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y);
  void MouseDown();
  void MouseUp();
  void DropOn(const void* target);
  // The remains picture (first pass, under every figure), the clickable icon (main pass) and the name.
  void DrawRemains(int32_t vx, int32_t vy) const;
  void Draw(int32_t vx, int32_t vy) const;
  void DrawName(int32_t vx, int32_t vy) const;
};

class Tqe_BodyManager {
 public:
  static constexpr int32_t kMaxBodies = 2800;

  int32_t Count() const { return slots_.Count(); }
  int32_t Top() const { return slots_.Top(); }
  Tqe_Body* GetBody(int32_t slot) const { return slots_.Get(slot); }

  void Clear();
  // The slot of the new remains, -1 when all slots are used.
  int32_t AddBody(int32_t ownerId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y);
  void RemoveBody(uint16_t code, uint16_t amount, uint16_t x, uint16_t y);
  void LootRefused(uint16_t code, uint16_t amount);
  void RemoveAt(int32_t slot);
  void MarkPickUpRequested(Tqe_Body& body);
  int32_t FindBody(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t state) const;
  int32_t IndexOf(const void* body) const { return slots_.IndexOf(body); }
  void AddToDrawList(int32_t vx, int32_t vy) const;

 private:
  TGroundSlots<Tqe_Body, kMaxBodies> slots_;
};

// The remains of the current map; created with the world, nullptr outside the game.
extern Tqe_BodyManager* qe_BodyManager;

// The two drawing passes of the remains in the frame's draw list: the pictures under every figure, then the
// icons in depth order (or after all entries with the option "remains icons after every figure").
void DrawBodyRemainsEntry(const void* body, int32_t vx, int32_t vy);
void DrawBodyEntry(const void* body, int32_t vx, int32_t vy);
