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
// t mod 2^31 - 1 for t below 2^62, by folding its high bits onto its low ones (2^31 = 1 mod 2^31 - 1).
inline uint32_t WorldRandomFold(uint64_t t) {
  t = (t & kWorldRandomModulus) + (t >> 31);
  t = (t & kWorldRandomModulus) + (t >> 31);
  return static_cast<uint32_t>(t >= kWorldRandomModulus ? t - kWorldRandomModulus : t);
}
// The state after `state`, which is also the number drawn.
inline uint32_t WorldRandomStep(uint32_t state) { return WorldRandomFold(uint64_t{state} * 48271u); }
// The state two numbers after `state` (48271^2 mod 2^31 - 1 = 182605794): for a loop that may draw one
// number or two, so that it works out both at once rather than one after the other.
inline uint32_t WorldRandomSecondStep(uint32_t state) { return WorldRandomFold(uint64_t{state} * 182605794u); }
