// The one encoder of the request sender: appends fields to a message little-endian and remembers a refusal
// (a text longer than its length field can hold), after which the message is not sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TRequestWriter {
 public:
  TRequestWriter& U8(uint32_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
  }
  TRequestWriter& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  TRequestWriter& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  TRequestWriter& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
  // The text bare.
  TRequestWriter& Text(std::string_view s) {
    bytes_.append(s);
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
  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
  bool refused_ = false;
};
