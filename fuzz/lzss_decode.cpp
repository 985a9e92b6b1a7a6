// LZSS blocks with and without header: the decoder never writes past its output capacity and never reads
// past the block.
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/qe_lzss.h"

namespace fuzz_lzss_decode {

// The format's own description: a ring of 4096 blanks written from 4078 on; stops at the capacity.
int32_t Reference(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
  uint8_t ring[4096];
  std::memset(ring, 0x20, sizeof ring);
  int r = 4078;
  size_t j = (in.size() >= 8 && LzssUnpackedSize(in.data()) != 0) ? 8 : 0;
  size_t i = 0;
  unsigned f = 0;
  for (;;) {
    f >>= 1;
    if (!(f & 0x100)) {
      if (j >= in.size()) break;
      f = in[j++] | 0xFF00u;
    }
    if (f & 1) {
      if (j >= in.size() || i >= out.size()) break;
      out[i++] = ring[r] = in[j++];
      r = (r + 1) & 4095;
    } else {
      if (j + 1 >= in.size()) break;
      const int p = in[j] | ((in[j + 1] & 0xF0) << 4), n = (in[j + 1] & 0x0F) + 3;
      j += 2;
      for (int k = 0; k < n; ++k) {
        if (i >= out.size()) return static_cast<int32_t>(i);
        out[i++] = ring[r] = ring[(p + k) & 4095];
        r = (r + 1) & 4095;
      }
    }
  }
  return static_cast<int32_t>(i);
}

}  // namespace fuzz_lzss_decode

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_lzss_decode;
  if (size == 0) return 0;
  // The first byte picks the output capacity; the rest is the block (an exact-size copy, so a read past
  // it is caught).
  const int32_t capacity = 1 + data[0] * 97;
  std::vector<uint8_t> block(data + 1, data + size);
  std::vector<uint8_t> out(static_cast<size_t>(capacity));
  const int32_t n = LzssDecode(static_cast<int32_t>(block.size()), block.data(), out.data(), capacity);
  if (n < 0 || n > capacity) __builtin_trap();
  std::vector<uint8_t> expected(static_cast<size_t>(capacity));
  if (Reference(block, expected) != n || std::memcmp(expected.data(), out.data(), static_cast<size_t>(n)) != 0)
    __builtin_trap();
  LzssUnpackedSize(std::span<const uint8_t>(block));
  // The same bytes behind a header announcing the capacity. A block that itself begins with the magic is
  // read as headered on its own but as plain data behind another header, so the two decodes differ rightly.
  if (block.size() >= 4 && std::memcmp(block.data(), &kLzssMagic, 4) == 0) return 0;
  std::vector<uint8_t> withHeader(8 + block.size());
  const int32_t magic = kLzssMagic;
  std::memcpy(withHeader.data(), &magic, 4);
  std::memcpy(withHeader.data() + 4, &capacity, 4);
  if (!block.empty()) std::memcpy(withHeader.data() + 8, block.data(), block.size());
  const int32_t m = LzssDecode(static_cast<int32_t>(withHeader.size()), withHeader.data(), out.data(), capacity);
  if (m != n) __builtin_trap();
  return 0;
}
