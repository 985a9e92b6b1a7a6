#include "net/qe_netcommon.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

TNetCommon_Read qe_NetReader;
TNetCommon_Write qe_NetWriter;
TNetCommon_Write qe_NetWriter2;

std::string WordToBytes(uint16_t value) { return plat::ByteWriter().U16(value).Take(); }
std::string LongToBytes(uint32_t value) { return plat::ByteWriter().U32(value).Take(); }
std::string WordToLEString2(uint16_t value) { return WordToBytes(value); }
std::string IntToLEString4(uint32_t value) { return LongToBytes(value); }
std::string ShortToLEBytes(uint16_t value) { return WordToBytes(value); }
std::string LongToLEBytes(uint32_t value) { return LongToBytes(value); }

uint32_t BytesToValue(std::string_view bytes) {
  plat::ByteReader in(bytes);
  switch (bytes.size()) {
    case 1: return in.U8();
    case 2: return in.U16();
    case 4: return in.U32();
    default: return 0;
  }
}

int64_t BytesToInt64(std::string_view bytes) { return bytes.size() == 8 ? plat::ByteReader(bytes).I64() : 0; }

size_t CopyTextToBuffer(std::string_view text, std::span<uint8_t> buffer, size_t capacity) {
  if (text.empty()) return 0;
  if (text.size() > capacity + 1 || text.size() > buffer.size()) return text.size();
  std::memcpy(buffer.data(), text.data(), text.size());
  return text.size();
}

bool TextToFixedBuffer(std::string_view text, void* destination, size_t count) {
  constexpr size_t kStaging = 1024;
  if (count == 0 || count > kStaging) return false;
  uint8_t staging[kStaging] = {};
  if (CopyTextToBuffer(text, staging, kStaging - 1) == 0) return false;
  std::memcpy(destination, staging, count);
  return true;
}

// ---- reader ----

void TNetCommon_Read::Attach(std::string_view body, int32_t position) {
  body_.assign(body.data(), body.size());
  position_ = position;
  ranShort_ = false;
}

std::string_view TNetCommon_Read::Take(size_t width) {
  if (AtEnd() || !HasLength(width)) {
    ranShort_ = true;
    return {};
  }
  size_t pos = static_cast<size_t>(position_);
  position_ += static_cast<int32_t>(width);
  if (width > body_.size() - pos) {
    // Only part of the field is there: it reads as 0, like a missing one.
    ranShort_ = true;
    return {};
  }
  return std::string_view(body_).substr(pos, width);
}

uint8_t TNetCommon_Read::ReadByte() { return static_cast<uint8_t>(BytesToValue(Take(1))); }
uint16_t TNetCommon_Read::ReadWord() { return static_cast<uint16_t>(BytesToValue(Take(2))); }
uint32_t TNetCommon_Read::ReadInt() { return BytesToValue(Take(4)); }
int64_t TNetCommon_Read::ReadInt64() { return BytesToInt64(Take(8)); }

int32_t TNetCommon_Read::ReadLong() {
  uint32_t v = ReadInt();
  if (v > 0x7FFFFFFFu) throw TNetRangeError("long field out of range");
  return static_cast<int32_t>(v);
}

std::string TNetCommon_Read::ReadString() {
  if (AtEnd()) {
    ranShort_ = true;
    return {};
  }
  size_t n = ReadWord();
  if (n == 0) return {};
  if (!HasLength(n)) {
    ranShort_ = true;
    return {};
  }
  size_t pos = static_cast<size_t>(position_);
  position_ += static_cast<int32_t>(n);
  if (pos >= body_.size() || n > body_.size() - pos) ranShort_ = true;
  if (pos >= body_.size()) return {};
  return body_.substr(pos, std::min(n, body_.size() - pos));
}

bool TNetCommon_Read::ReadFixed(void* destination, size_t count) {
  std::string text = ReadString();
  if (text.empty()) return false;
  return TextToFixedBuffer(text, destination, count);
}

std::string TNetCommon_Read::ReadRest() {
  if (AtEnd()) return {};
  size_t pos = static_cast<size_t>(position_);
  position_ = static_cast<int32_t>(body_.size());
  return body_.substr(pos);
}

// ---- writer ----

bool TNetCommon_Write::WriteByte(uint8_t b) {
  text_.push_back(static_cast<char>(b));
  return true;
}

bool TNetCommon_Write::WriteCodeByte(uint8_t b) { return WriteByte(b); }

bool TNetCommon_Write::WriteWord(uint16_t v) {
  text_ += WordToBytes(v);
  return true;
}

bool TNetCommon_Write::WriteLong(uint32_t v) {
  if (v > 0x7FFFFFFFu) throw TNetRangeError("long field out of range");
  text_ += LongToBytes(v);
  return true;
}

bool TNetCommon_Write::WriteInt(int32_t v) {
  text_ += LongToBytes(static_cast<uint32_t>(v));
  return true;
}

bool TNetCommon_Write::WriteString(std::string_view text) {
  if (text.size() > 0xFFFF) text = text.substr(0, 0xFFFF);
  text_ += WordToBytes(static_cast<uint16_t>(text.size()));
  if (text.empty()) return false;
  text_.append(text.data(), text.size());
  return true;
}
