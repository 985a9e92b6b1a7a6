// LZSS blocks with and without header: the decoder never writes past its output capacity and never reads
// past the block.
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/qe_lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the output capacity; the rest is the block (an exact-size copy, so a read past
  // it is caught).
  const int32_t capacity = 1 + data[0] * 97;
  std::vector<uint8_t> block(data + 1, data + size);
  std::vector<uint8_t> out(static_cast<size_t>(capacity));
  const int32_t n = LzssDecode(static_cast<int32_t>(block.size()), block.data(), out.data(), capacity);
  if (n < 0 || n > capacity) __builtin_trap();
  LzssUnpackedSize(std::span<const uint8_t>(block));
  // The same bytes behind a header announcing the capacity.
  std::vector<uint8_t> withHeader(8 + block.size());
  const int32_t magic = kLzssMagic;
  std::memcpy(withHeader.data(), &magic, 4);
  std::memcpy(withHeader.data() + 4, &capacity, 4);
  if (!block.empty()) std::memcpy(withHeader.data() + 8, block.data(), block.size());
  const int32_t m = LzssDecode(static_cast<int32_t>(withHeader.size()), withHeader.data(), out.data(), capacity);
  if (m != n) __builtin_trap();
  return 0;
}
