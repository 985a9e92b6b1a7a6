#include "platform/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LargeBlockTest, LargeBuffersStartOnAHugePageAndHoldWhatIsWrittenAcrossGrowth) {
  plat::LargeVector<uint16_t> small(1000, 7);
  EXPECT_EQ(small[999], 7);
  plat::LargeVector<uint16_t> big(800 * 600, 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.data()) % (uintptr_t{2} << 20), 0u);
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<uint16_t>(i);
  big.resize(3 * 800 * 600, 5);  // a new block: the old one is given back
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.data()) % (uintptr_t{2} << 20), 0u);
  for (size_t i = 0; i < 800 * 600; i += 997) ASSERT_EQ(big[i], static_cast<uint16_t>(i));
  EXPECT_EQ(big.back(), 5);
  big.clear();
  big.shrink_to_fit();
  EXPECT_EQ(big.capacity(), 0u);
  plat::LargeVector<uint16_t> copy = small;
  EXPECT_EQ(copy.size(), 1000u);
}

}  // namespace
