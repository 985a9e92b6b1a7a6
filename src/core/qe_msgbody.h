// The strict reader of the shell's server-message bodies: each field read past the end raises the
// network's range error, so a short body ends its handler at the first missing field and keeps what the
// handler did before; the dispatcher logs it with the kind. Reads never touch bytes outside the body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/qe_netcommon.h"
#include "platform/bytes.h"

class TMsgBody {
 public:
  explicit TMsgBody(std::string_view body, size_t position = 0) : r_(body) { r_.Seek(position); }

  size_t Remaining() const { return r_.Remaining(); }
  bool AtEnd() const { return r_.AtEnd(); }
  size_t Pos() const { return r_.Pos(); }
  uint8_t U8() { return Check(r_.U8(), 1); }
  uint16_t U16() { return Check(r_.U16(), 2); }
  uint32_t U32() { return Check(r_.U32(), 4); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() { return Check(r_.U64(), 8); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  std::string Text(size_t n) {
    if (n > r_.Remaining()) throw TNetRangeError("text field of " + std::to_string(n) + " bytes past the end");
    return r_.Text(n);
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
