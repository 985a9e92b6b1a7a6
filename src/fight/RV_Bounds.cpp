#include "fight/RV_Bounds.h"

#include <string>

#include "foundation/qe_log.h"

bool IndexInRange(int64_t value, int64_t low, int64_t high, TIndexSite& site) {
  if (value >= low && value <= high) return true;
  if (!site.Warned) {
    site.Warned = true;
    WriteWarningLog(std::string("fight screen: ") + site.Name + " " + std::to_string(value) + " outside " +
                    std::to_string(low) + ".." + std::to_string(high) + "; step skipped");
  }
  return false;
}
