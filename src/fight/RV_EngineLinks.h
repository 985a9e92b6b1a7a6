// Calls from the moves, clicks, outcome and fight events into the engine's formation, ground-object,
// scene-object and NPC-behaviour rules. Each is empty until those rules set it; an empty link changes
// nothing (no formation marks move, no trap springs, no ground-item bookkeeping, no NPC takes over).
#pragma once

#include <cstdint>

class TRV_Fight;

struct TFightEngineLinks {
  // Formations.
  void (*ReleaseFormationHold)(TRV_Fight&, int player) = nullptr;
  void (*RemoveFormationMarks)(TRV_Fight&, int player) = nullptr;
  void (*PlaceFormationMarks)(TRV_Fight&, int player, int formation) = nullptr;
  void (*CancelOwnFormationHold)(TRV_Fight&) = nullptr;
  // NPC behaviour: a linked NPC follows its player; an owned carrier hands its cell back to its owner.
  void (*SyncLinkedNpcPosition)(TRV_Fight&, int player) = nullptr;
  void (*TakeOverOwnedNpc)(TRV_Fight&, int npc) = nullptr;
  // Ground objects and zones of large battles.
  void (*SyncStructureLife)(TRV_Fight&, int npc, int32_t life) = nullptr;
  void (*SwitchBehaviourAtLowLife)(TRV_Fight&, int npc) = nullptr;
  void (*NoteGroundItemPlaced)(TRV_Fight&, int y, int x) = nullptr;
  void (*NoteGroundItemRemoved)(TRV_Fight&, int y, int x) = nullptr;
  void (*TriggerTrapsAt)(TRV_Fight&, int y, int x, int side) = nullptr;
  void (*RefreshObjectReachFlags)(TRV_Fight&) = nullptr;
  void (*ZoneMoveNotice)(TRV_Fight&, int y, int x) = nullptr;
  void (*SafeZoneAttackNotice)(TRV_Fight&, int y) = nullptr;
  // Fixed cells: a headquarters cell that clicks pass over (fight kind 5, scenes 9606..9613).
  bool (*IsHqBarredCell)(const TRV_Fight&, int y, int x) = nullptr;
};
extern TFightEngineLinks qe_FightEngineLinks;

// Calls a link when it is set.
template <typename Fn, typename... Args>
inline void CallFightLink(Fn fn, TRV_Fight& fight, Args... args) {
  if (fn) fn(fight, args...);
}
