#include "platform/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

TEST(LargeBlockTest, LargeBuffersStartOnAHugePageAndKeepWhatIsWrittenThroughCopiesAndMoves) {
  plat::LargeBuffer<uint16_t> small(1000, 7);
  EXPECT_EQ(small[999], 7);
  plat::LargeBuffer<uint16_t> big(800 * 600, 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.data()) % (uintptr_t{2} << 20), 0u);
  EXPECT_EQ(big[800 * 600 - 1], 0);
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<uint16_t>(i);
  // A copy of it, taken whole, and a move that hands the block over.
  plat::LargeBuffer<uint16_t> copy;
  copy.assign(big.data(), big.data() + big.size());
  plat::LargeBuffer<uint16_t> moved(std::move(big));
  EXPECT_TRUE(big.empty());
  for (size_t i = 0; i < 800 * 600; i += 997) {
    ASSERT_EQ(copy[i], static_cast<uint16_t>(i));
    ASSERT_EQ(moved[i], static_cast<uint16_t>(i));
  }
  // Filling again at the same size keeps the block; a larger one takes a new block.
  const uint16_t* block = moved.data();
  moved.assign(800 * 600, 5);
  EXPECT_EQ(moved.data(), block);
  EXPECT_EQ(moved[12345], 5);
  moved.assign(3 * 800 * 600, 9);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(moved.data()) % (uintptr_t{2} << 20), 0u);
  EXPECT_EQ(moved[3 * 800 * 600 - 1], 9);
  std::swap(moved, small);
  EXPECT_EQ(moved.size(), 1000u);
  EXPECT_EQ(small.size(), 3u * 800 * 600);
  small.clear();
  EXPECT_TRUE(small.empty());
  EXPECT_EQ(small.data(), nullptr);
}

}  // namespace
