// The one check every index the fight screen takes from a message or a record goes through: a value outside
// its range skips the step that wanted it, and the site writes one warning line (the first time only).
#pragma once

#include <cstdint>

struct TIndexSite {
  const char* Name;
  bool Warned = false;
};

bool IndexInRange(int64_t value, int64_t low, int64_t high, TIndexSite& site);
