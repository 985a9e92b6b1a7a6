// The world's one random source, shared by the map's fires and the world's figures.
#pragma once

#include <cstdint>

// 0..n-1 (0 for n <= 0). Tests seed it.
int32_t WorldRandom(int32_t n);
// The source's next number itself: WorldRandom(n) is WorldRandomNumber() % n, for a caller that knows n.
uint32_t WorldRandomNumber();
void SeedWorldRandom(uint32_t seed);
// The source's state, for a loop that draws many numbers: it draws them with WorldRandomStep from a copy of
// the state and hands the copy back, so the numbers it gets and every one after them stay as they would be
// one WorldRandomNumber at a time.
uint32_t WorldRandomState();
void SetWorldRandomState(uint32_t state);
inline constexpr uint32_t kWorldRandomModulus = 2147483647u;
// The state after `state`, which is also the number drawn.
inline uint32_t WorldRandomStep(uint32_t state) {
  return static_cast<uint32_t>(uint64_t{state} * 48271u % kWorldRandomModulus);
}
