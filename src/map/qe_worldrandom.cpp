#include "map/qe_worldrandom.h"

namespace {
// The state of a minimal-standard generator (x = x * 48271 mod 2^31 - 1), kept by hand so that a loop can
// draw from a copy of it.
uint32_t g_state = 20261213u;
}  // namespace

int32_t WorldRandom(int32_t n) {
  if (n <= 0) return 0;
  g_state = WorldRandomStep(g_state);
  return static_cast<int32_t>(g_state % static_cast<uint32_t>(n));
}
uint32_t WorldRandomNumber() { return g_state = WorldRandomStep(g_state); }
void SeedWorldRandom(uint32_t seed) {
  g_state = (seed == 0 ? 1u : seed) % kWorldRandomModulus;
  if (g_state == 0) g_state = 1;
}
uint32_t WorldRandomState() { return g_state; }
void SetWorldRandomState(uint32_t state) { g_state = state; }
