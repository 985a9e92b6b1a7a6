// LZSS packing for tests, fixtures and benchmarks: the inverse of LzssDecode (ring of 4096 blanks, write
// index starting at 4078, matches of 3..18 bytes, flag bits low bit first).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace testkit {

// Packs data greedily (longest match over the last 4096 bytes, the initial blanks included). withHeader puts
// the 8-byte header (magic 0x200F8D56, unpacked size) in front; an empty input then gets no header, since a
// size of 0 would not count as one.
std::vector<uint8_t> LzssEncode(std::span<const uint8_t> data, bool withHeader);
std::vector<uint8_t> LzssEncode(std::string_view data, bool withHeader);

// A block written item by item, for tests that need an exact layout. Flag bytes are inserted by Bytes().
class LzssItems {
 public:
  LzssItems& Literal(uint8_t c);
  LzssItems& Literals(std::string_view s);
  // A match at ring position p (0..4095) of length n (3..18).
  LzssItems& Match(int p, int n);
  // Puts the header with the given size in front of the items.
  LzssItems& Header(int32_t unpackedSize);
  // The block; cutLast drops that many bytes from its end (to make truncated blocks).
  std::vector<uint8_t> Bytes(size_t cutLast = 0) const;

 private:
  struct Item {
    bool literal;
    uint8_t a, b;
  };
  std::vector<Item> items_;
  bool header_ = false;
  int32_t size_ = 0;
};

}  // namespace testkit
