#include "core/qe_stageflags.h"

bool HasStageFlag(const Tqe_Session& stage, int n) {
  if (n < 1 || n > 40) return false;
  return (stage.FeatureFlags[static_cast<size_t>(n / 8)] >> (n % 8)) & 1;
}

void SetStageFlag(Tqe_Session& stage, int n, bool on) {
  if (n < 1 || n > 40) return;
  uint8_t& b = stage.FeatureFlags[static_cast<size_t>(n / 8)];
  const auto bit = static_cast<uint8_t>(1u << (n % 8));
  b = on ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

Tqe_Session::TStageEntry GetStageEntry(const Tqe_Session& stage, uint8_t key) {
  for (const auto& e : stage.StageEntries)
    if (e.Key == key) return e;
  return {};
}
