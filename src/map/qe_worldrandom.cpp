#include "map/qe_worldrandom.h"

#include <random>

namespace {
std::minstd_rand g_random{20261213u};
}  // namespace

int32_t WorldRandom(int32_t n) {
  if (n <= 0) return 0;
  return static_cast<int32_t>(g_random() % static_cast<uint32_t>(n));
}
uint32_t WorldRandomNumber() { return static_cast<uint32_t>(g_random()); }
void SeedWorldRandom(uint32_t seed) { g_random.seed(seed == 0 ? 1 : seed); }
