// The timed-effect manager of the character windows: one object for the whole run, created by the main
// window's start-up after the record tables are loaded. Its effects are filled by the role's messages.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CommonOperator.h"

class TEffectManager : public TEffectBasicManager {
 public:
  TEffectManager() = default;
};

extern TEffectManager* EffectManager;
