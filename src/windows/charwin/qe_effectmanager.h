// The timed-effect manager of the character windows: one object for the whole run, created by the main
// window's start-up after the record tables are loaded. Its 50 slots are filled by the role's messages
// (kind 93) and counted down once a second by the scene's drawing step (Tick); the item use asks it for
// running effects and for the online-time conditions of an effect record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CommonOperator.h"

// One slot of the manager.
class TEffectOperator {
 public:
  explicit TEffectOperator(int32_t slotNumber = 0) : SlotNumber(slotNumber) {}
  int32_t SlotNumber = 0;
  int32_t EffectId = 0;  // 0: empty
  const EffectRecord* Record = nullptr;
  int64_t RemainingMs = 0;

  void Clear();
  // Stores the effect; without a record the effect table's record of the id (may be none).
  void Start(int32_t effectId, const EffectRecord* record, int64_t remainingMs);
  int32_t GetEffectId() const { return EffectId; }
  int32_t GetSlotNumber() const { return SlotNumber; }
  const EffectRecord* GetEffectRecord() const { return Record; }
  int64_t GetRemainingMs() const { return RemainingMs; }
};

class TEffectManager : public TEffectBasicManager {
 public:
  static constexpr int kSlots = 50;
  TEffectManager();

  std::array<TEffectOperator, kSlots> Slots;
  int32_t Count = 0;     // slots in use from the start (a slot below Count may be empty again)
  int64_t LastTick = 0;  // monotonic milliseconds of the last count-down

  void Clear();
  int32_t GetCount() const { return Count; }
  // Slot n (1..50), nullptr otherwise.
  TEffectOperator* GetSlot(int n);
  TEffectOperator* FindById(int32_t effectId);
  TEffectOperator* FindByKind(int32_t kind);
  // The slot number used, 0 when nothing was stored (id 0, or all 50 slots hold effects).
  int Add(int32_t effectId, const EffectRecord* record, int64_t remainingMs);
  bool Remove(int32_t effectId);
  // Once per drawn frame: every running effect loses 1000 ms when a second has passed since the last step.
  void Tick();
  bool CheckConditions(const EffectRecord* record) const;
  bool CheckCondition(const EffectRecord::Pair& pair) const;
  static void ShowConditionNotice(int kind, int hours);
  static void SetStateFlags(uint8_t mode, int32_t flags);
  static bool HasStateFlag(uint8_t mode, int bit);

  // ---- the names the server-message handlers use
  void AddEffect(uint32_t id, const EffectRecord* record, uint8_t, uint32_t, uint32_t, uint32_t,
                 uint64_t remainingMs);
  void RemoveEffect(uint32_t id) { Remove(static_cast<int32_t>(id)); }
  void SetStateBits(uint32_t bits) { SetStateFlags(1, static_cast<int32_t>(bits)); }
};

// Online time of the stage controller (75-second units, 48 an hour).
bool IsOnlineAtLeastHours(int hours);
bool IsOnlineBelowHours(int hours);

extern TEffectManager* EffectManager;

// ---- the server's timed-pill answers (qe_effectmanager_pills.cpp)
// The sub-body of home message 188, sub-code 95: pill slot i (1..17) and a state byte (1 started, other
// ended). False, with a warning, for a slot outside 1..17; a short body ends with the range error.
bool HandlePillSlotAnswer(std::string_view subBody);
// The sub-body of sub-code 91: defence pill p (1..4) and a state byte (1 started, other ended). False, with a
// warning, for a pill outside 1..4; a short body ends with the range error. The sun, moon and star defence
// totals are not kept yet.
bool HandleDefencePillAnswer(std::string_view subBody);
// Puts the sub-code 91/95 link before the handler that kind 188 already has (once).
void RegisterPillEffectHandlers();
