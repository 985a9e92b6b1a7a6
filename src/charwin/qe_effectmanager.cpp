#include "charwin/qe_effectmanager.h"

TEffectManager* EffectManager = nullptr;

void TEffectManager::AddEffect(uint32_t id, const EffectRecord* record, uint8_t extra, uint32_t value1,
                               uint32_t value2, uint32_t value3, uint64_t remainingMs) {
  const TTimedEffect e{id, record, extra, value1, value2, value3, remainingMs};
  for (auto& existing : Effects)
    if (existing.Id == id) {
      existing = e;
      return;
    }
  if (Effects.size() >= kMaxEffects) Effects.erase(Effects.begin());
  Effects.push_back(e);
}

void TEffectManager::RemoveEffect(uint32_t id) {
  std::erase_if(Effects, [id](const TTimedEffect& e) { return e.Id == id; });
}
