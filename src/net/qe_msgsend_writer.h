// The one encoder of the request sender: appends fields to a message little-endian and remembers a refusal
// (a text longer than its length field can hold), after which the message is not sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"

class TRequestWriter {
 public:
  // The low 8, 16 or 32 bits of the value.
  TRequestWriter& U8(uint32_t v) {
    out_.U8(static_cast<uint8_t>(v));
    return *this;
  }
  TRequestWriter& U16(uint32_t v) {
    out_.U16(static_cast<uint16_t>(v));
    return *this;
  }
  TRequestWriter& U32(uint32_t v) {
    out_.U32(v);
    return *this;
  }
  TRequestWriter& U64(uint64_t v) {
    out_.U64(v);
    return *this;
  }
  // The text bare.
  TRequestWriter& Text(std::string_view s) {
    out_.Bytes(s);
    return *this;
  }
  // A u8 length and the text; a text over 255 bytes refuses the whole message.
  TRequestWriter& Text8(std::string_view s) {
    if (s.size() > 0xFF) {
      refused_ = true;
      return *this;
    }
    return U8(static_cast<uint32_t>(s.size())).Text(s);
  }
  // A u16 length and the text; a text over 65,535 bytes refuses the whole message.
  TRequestWriter& Text16(std::string_view s) {
    if (s.size() > 0xFFFF) {
      refused_ = true;
      return *this;
    }
    return U16(static_cast<uint32_t>(s.size())).Text(s);
  }
  void Refuse() { refused_ = true; }

  bool Refused() const { return refused_; }
  const std::string& Bytes() const { return out_.Str(); }
  size_t Size() const { return out_.Size(); }

 private:
  plat::ByteWriter out_;
  bool refused_ = false;
};
