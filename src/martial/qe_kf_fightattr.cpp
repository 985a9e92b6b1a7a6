#include "martial/qe_kf_fightattr.h"

#include <unordered_map>

#include "martial/ZQW_KF_Unit.h"

namespace {

struct TEntry {
  uint8_t Option = 0;
  float Movement = 0;
};

std::unordered_map<int32_t, TEntry>& Entries() {
  static std::unordered_map<int32_t, TEntry> entries;
  return entries;
}

}  // namespace

void SetArtFightAttributes(int32_t artId, uint8_t option, float movementFactor) {
  Entries()[artId] = TEntry{option, movementFactor};
}

void ClearArtFightAttributes() { Entries().clear(); }

uint8_t ArtOptionByte(int32_t artId) {
  const auto it = Entries().find(artId);
  return it == Entries().end() ? 0 : it->second.Option;
}

int ArtMovementFactor(int32_t artId) {
  const auto it = Entries().find(artId);
  if (it == Entries().end()) return -1;
  return static_cast<int>(RoundHalfEven(it->second.Movement));
}
