// The timed-effect manager of the character windows: one object for the whole run, created by the main
// window's start-up after the record tables are loaded. Its effects are filled by the role's messages.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CommonOperator.h"

class TEffectManager : public TEffectBasicManager {
 public:
  TEffectManager() = default;

  // One running timed effect: its id and record (nullptr when the table has none), the extra byte, the
  // three values and the milliseconds left when it was added.
  struct TTimedEffect {
    uint32_t Id = 0;
    const EffectRecord* Record = nullptr;
    uint8_t Extra = 0;
    uint32_t Value1 = 0, Value2 = 0, Value3 = 0;
    uint64_t RemainingMs = 0;
  };
  static constexpr size_t kMaxEffects = 256;
  std::vector<TTimedEffect> Effects;
  uint32_t StateBits = 0;  // the own character's effect state bits

  // Adds the effect, or renews the one with the same id; beyond kMaxEffects the oldest is dropped.
  void AddEffect(uint32_t id, const EffectRecord* record, uint8_t extra, uint32_t value1, uint32_t value2,
                 uint32_t value3, uint64_t remainingMs);
  void RemoveEffect(uint32_t id);
  void SetStateBits(uint32_t bits) { StateBits = bits; }
};

extern TEffectManager* EffectManager;
