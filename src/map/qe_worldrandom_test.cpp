#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "map/qe_worldrandom.h"

namespace {

// The world's source draws the minimal-standard sequence the library's generator draws, from every seed,
// whether its numbers are drawn one at a time or by a loop from a copy of its state, one or two numbers on.
TEST(WorldRandomTest, DrawsTheMinimalStandardSequenceOneAtATimeOrFromACopyOfItsState) {
  for (const uint32_t seed : {0u, 1u, 7u, 20261213u, 2147483646u, 2147483647u, 2147483648u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    SeedWorldRandom(seed);
    std::minstd_rand library(seed == 0 ? 1u : seed);
    for (int i = 0; i < 2000; ++i) {
      const auto expected = static_cast<uint32_t>(library());
      if (i % 3 == 0) {
        ASSERT_EQ(WorldRandomNumber(), expected) << i;
      } else if (i % 3 == 1) {
        ASSERT_EQ(WorldRandom(1000), static_cast<int32_t>(expected % 1000u)) << i;
      } else {
        const uint32_t state = WorldRandomState(), next = WorldRandomStep(state);
        SetWorldRandomState(next);
        ASSERT_EQ(next, expected) << i;
        ASSERT_EQ(WorldRandomSecondStep(state), WorldRandomStep(next)) << i;
      }
    }
  }
  SeedWorldRandom(7);
}

}  // namespace
