// The one reader of server-message bodies: each field read past the end raises the network's range error,
// so a short body ends its handler at the first missing field and keeps what the handler did before; the
// dispatcher logs it with the kind as a warning line. Reads never touch bytes outside the body. A handler
// that must not change anything on a short body checks `Need` (or `Remaining`) before it writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "net/qe_netcommon.h"
#include "platform/bytes.h"

class TMsgBody {
 public:
  // The body read from `position` on; a position past the end fails the first read.
  explicit TMsgBody(std::string_view body, size_t position = 0) : r_(body) { r_.Seek(position); }

  size_t Size() const { return r_.Size(); }
  size_t Remaining() const { return r_.Remaining(); }
  bool AtEnd() const { return r_.AtEnd(); }
  size_t Pos() const { return r_.Pos(); }
  // Raises the range error unless n more bytes are left.
  void Need(size_t n) const {
    if (n > r_.Remaining())
      throw TNetRangeError("body of " + std::to_string(r_.Size()) + " bytes, " + std::to_string(n) + " needed at " +
                           std::to_string(r_.Pos()));
  }
  // Moves to an absolute position (up to the end) or past n bytes.
  void Seek(size_t position) {
    if (position > r_.Size()) throw TNetRangeError("seek to " + std::to_string(position) + " past the end");
    r_.Seek(position);
  }
  void Skip(size_t n) {
    Need(n);
    r_.Skip(n);
  }

  uint8_t U8() { return Check(r_.U8(), 1); }
  uint16_t U16() { return Check(r_.U16(), 2); }
  uint32_t U32() { return Check(r_.U32(), 4); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() { return Check(r_.U64(), 8); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  double F64() {
    const uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  // The next byte without moving past it.
  uint8_t PeekU8() const {
    Need(1);
    plat::ByteReader copy = r_;
    return copy.U8();
  }
  // n bytes as they are.
  std::string Text(size_t n) {
    if (n > r_.Remaining()) throw TNetRangeError("text field of " + std::to_string(n) + " bytes past the end");
    return r_.Text(n);
  }
  // n bytes into `out` (nothing is written when fewer are left).
  void Bytes(void* out, size_t n) {
    Need(n);
    r_.Bytes(out, n);
  }
  // A fixed-size text field of n bytes: the text ends at its first zero byte, the field's n bytes are passed.
  std::string FixedText(size_t n) {
    std::string s = Text(n);
    const size_t end = s.find('\0');
    if (end != std::string::npos) s.resize(end);
    return s;
  }
  // A length byte, then a field of `capacity` bytes holding the text (a length above it reads the whole field).
  std::string ShortString(size_t capacity) {
    const size_t n = std::min<size_t>(U8(), capacity);
    Need(capacity);
    std::string s = r_.Text(n);
    r_.Skip(capacity - n);
    return s;
  }
  // A u16 length, then that many bytes.
  std::string Text16() { return Text(U16()); }
  // A u8 length, then that many bytes.
  std::string Text8() { return Text(U8()); }
  std::string Rest() {
    auto rest = r_.Rest();
    r_.Seek(r_.Size());
    return std::string(reinterpret_cast<const char*>(rest.data()), rest.size());
  }

 private:
  template <class T>
  T Check(T v, size_t width) {
    if (r_.Failed()) throw TNetRangeError("field of " + std::to_string(width) + " bytes past the end");
    return v;
  }
  plat::ByteReader r_;
};
