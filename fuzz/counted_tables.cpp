// The counted record files: the input is loaded as the effect table and as the day-login table, both are
// searched (the effect pair lists are parsed on loading).
#include <cstdint>
#include <string_view>

#include "foundation/CommonOperator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  TEffectTBManager effects;
  TDayLoginItemTBManager days;
  volatile uint32_t sink = 0;
  if (effects.LoadFromBytes(in, "dat\\Effect.dat")) {
    for (const auto& r : effects.Records)
      for (int k = 0; k < EffectRecord::kLists; ++k)
        for (int n = 0; n < r.Counts[k]; ++n)
          sink = sink + static_cast<uint32_t>(r.Lists[k][n].Kind) + static_cast<uint32_t>(r.Lists[k][n].Value);
    if (!effects.Records.empty()) sink = sink + (effects.FindEffect(effects.Records.back().Id) != nullptr);
  }
  if (days.LoadFromBytes(in, "dat\\DayLoginItem.dat"))
    sink = sink + static_cast<uint32_t>(days.MaxKey()) + (days.FindItem(days.MaxKey()) != nullptr);
  return 0;
}
