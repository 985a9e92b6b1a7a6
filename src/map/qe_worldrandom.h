// The world's one random source, shared by the map's fires and the world's figures.
#pragma once

#include <cstdint>

// 0..n-1 (0 for n <= 0). Tests seed it.
int32_t WorldRandom(int32_t n);
// The source's next number itself: WorldRandom(n) is WorldRandomNumber() % n, for a caller that knows n.
uint32_t WorldRandomNumber();
void SeedWorldRandom(uint32_t seed);
