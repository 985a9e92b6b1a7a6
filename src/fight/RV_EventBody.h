// The event handlers of the NPC, formation and building events read their bodies with the fight events'
// bounded reader: a one-byte field must be there (else the handling ends with a warning line); 16- and
// 32-bit fields that run past the end read as 0.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/qe_log.h"
#include "fight/RV_EventReader.h"

using TEventBodyError = TFightEventEnd;
using TEventBody = TFightEventReader;

// Runs a handler; a body it cannot finish ends it with a warning line naming the kind and length.
template <typename Fn>
void RunFightEvent(uint8_t kind, const std::string& payload, Fn fn) {
  try {
    fn(TEventBody(payload));
  } catch (const TEventBodyError& e) {
    WriteWarningLog("fight message " + std::to_string(kind) + " of " + std::to_string(payload.size()) +
                    " bytes dropped: " + e.what());
  }
}
