// The NPCs of the current map (`Tqe_NPCManager`, global qe_NPCManager): 3,200 slots with a live count and a
// used count (a removal moves the last NPC into the freed slot), placement from the map's event pack with
// the special rules of some maps, spawning and removal by server events, look-ups by event number, code and
// home, the statue figures, the per-frame tick, the draw list and overlays, and the show rules of the game
// time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "world/qe_npc.h"

class Tqe_PlainPic;

class Tqe_NPCManager {
 public:
  static constexpr int32_t kSlots = 3200;

  Tqe_NPCManager();

  int32_t LiveCount = 0;
  int32_t UsedCount = 0;
  int32_t SpawnCount = 0;
  int32_t ShoutIndex = 0;
  std::array<std::unique_ptr<Tqe_NPC>, kSlots> Slots;
  // The event NPC slot table (codes of slots 1..8; [0] unused).
  std::array<int32_t, 9> EventSlots{};
  // The 63-second cycle of NPC 60457 on map 2496.
  uint32_t CycleClock = 0;

  Tqe_NPC* GetNpc(int32_t slot) const;
  int32_t AddNpc(int32_t number, int32_t code, const std::string& name);
  void LoadMapNpcs();
  void AddFromEventEntry(int32_t entry);
  void Clear();
  void RemoveAt(int32_t slot);
  void SpawnOrRemove(int32_t code, int32_t x, int32_t y, int32_t kind);
  int32_t CodeOfNumber(int32_t number) const;
  // The code of the NPC a hovered object's map word (its event number) names; -1 when none.
  int32_t FindNumberByWord(int32_t word) const { return CodeOfNumber(word); }
  Tqe_NPC* FindByNumber(int32_t number) const;
  Tqe_NPC* FindNumber(int32_t number) const { return FindByNumber(number); }
  int32_t FindByCode(int32_t code, int32_t number) const;
  int32_t FindByCodeAt(int32_t code, int32_t x, int32_t y) const;
  int32_t FindNthByCode(int32_t code, int32_t n) const;
  void UpdateChampionStatues();
  void UpdateUnionStatue();
  static void SetNpcShown(Tqe_NPC& npc, uint8_t shown);
  // Shuffles the places among the NPCs of code 41231 (kind 1, the first 4 in slot order) or of codes 41073
  // and 41074 (kind 2, the first 5); a moved NPC stands at its new place (its walk target); homes stay.
  void ShufflePositions(int32_t kind);
  void ShuffleNpcPositions(int32_t kind) { ShufflePositions(kind); }

  // ---- motion, drawing and show rules
  void TickAll();
  void AddToDrawList(int32_t vx, int32_t vy);
  void ReapplyShowRules();
  void ApplyDoubleHour(int32_t h);
  void ApplyQuarter();
  // The rules evaluated while the draw list is built: false when the NPC stays out of it this frame.
  bool PassesDrawRules(Tqe_NPC& npc);

 private:
  void PlaceEntry(Tqe_NPC& npc, std::span<const uint8_t> entry, int32_t cell, bool withName);
};

extern Tqe_NPCManager* qe_NPCManager;
// The GM NPC-hide switch: 1 hides the NPCs of codes 41000..41999 when the rules are applied.
extern uint8_t qe_NpcHideSwitch;
// The map's transparency switch that the game master's ground transparency flips (no drawing reads it yet).
extern uint8_t qe_MapTransparencySwitch;
// The GM tools and the key handling: flips the NPC-hide switch and re-applies the show rules when the own
// id is one of the GM account settings' NPC-hide ids (none by default); false (nothing changed) otherwise.
bool ToggleNpcHideSwitch(int32_t ownId);
// The GM name-plate layout switch of the men.
extern uint8_t qe_GmPlateLayout;

struct TDrawEntry;
// The map controller's draw pass: draws a listed NPC or hunter; false for other entries.
bool DrawNpcOrHunterEntry(const TDrawEntry& entry, int32_t vx, int32_t vy, Tqe_PlainPic& pic);
// The scene's hover overlay: the name plate of the hovered NPC or hunter while name plates are off (the
// listed ones draw their bubbles, signs and plates in the map controller's overlay passes).
void DrawHoveredNpcPlate(int32_t vx, int32_t vy, bool namePlates, const void* hover);

// Registers the handlers of the map events, the hunters and the own map change that no other folder has
// registered (called once by the shell at start-up).
void RegisterNpcHandlers();
// The body of one of those kinds (8, 125, 129, 161, 162), whoever is registered for it.
void HandleNpcMessage(uint8_t kind, const std::string& body);
