// Bounds-checked little-endian reading and writing of byte buffers. Every record file, archive entry and
// server message is read through ByteReader: a read past the end gives 0 (or an empty text), sets a sticky
// failure flag that the caller may check once, and never touches memory outside the span.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GNUC__)
#define QE_INLINE [[gnu::always_inline]] inline
#else
#define QE_INLINE inline
#endif

namespace plat {

static_assert(std::endian::native == std::endian::little, "the byte layouts assume a little-endian machine");

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
  explicit ByteReader(std::string_view s)
      : data_(reinterpret_cast<const uint8_t*>(s.data()), s.size()) {}

  size_t Size() const { return data_.size(); }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  bool AtEnd() const { return Remaining() == 0; }
  bool Failed() const { return failed_; }
  // Moves to an absolute position; a position past the end fails and stays at the end.
  void Seek(size_t pos) {
    if (pos > data_.size()) {
      failed_ = true;
      pos_ = data_.size();
    } else {
      pos_ = pos;
    }
  }
  void Skip(size_t n) { Seek(n > Remaining() ? data_.size() + 1 : pos_ + n); }

  // The field reads are forced inline: a record table reads millions of fields, and inside a large
  // translation unit (the unity batches) the compiler would otherwise call them.
  QE_INLINE uint8_t U8() { return static_cast<uint8_t>(Read(1)); }
  QE_INLINE uint16_t U16() { return static_cast<uint16_t>(Read(2)); }
  QE_INLINE uint32_t U32() { return static_cast<uint32_t>(Read(4)); }
  QE_INLINE uint64_t U64() { return Read(8); }
  QE_INLINE int8_t I8() { return static_cast<int8_t>(U8()); }
  QE_INLINE int16_t I16() { return static_cast<int16_t>(U16()); }
  QE_INLINE int32_t I32() { return static_cast<int32_t>(U32()); }
  QE_INLINE int64_t I64() { return static_cast<int64_t>(U64()); }
  QE_INLINE double F64() {
    uint64_t v = U64();
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }

  // Copies n bytes; when fewer are left, copies what there is, zero-fills the rest and fails.
  void Bytes(void* out, size_t n) {
    size_t have = n <= Remaining() ? n : Remaining();
    if (have) std::memcpy(out, data_.data() + pos_, have);
    if (have < n) {
      std::memset(static_cast<uint8_t*>(out) + have, 0, n - have);
      failed_ = true;
    }
    pos_ += have;
  }
  // n bytes as a text; when fewer are left, the text is empty, the position stays and the reader fails.
  std::string Text(size_t n) {
    if (n > Remaining()) {
      failed_ = true;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  // A text with a 16-bit length in front.
  std::string Text16() {
    size_t save = pos_;
    uint16_t n = U16();
    if (n > Remaining()) {
      failed_ = true;
      pos_ = save + (save + 2 <= data_.size() ? 2 : 0);
      return {};
    }
    return Text(n);
  }
  // A fixed-capacity record text: a length byte and an area of `capacity` bytes; the length is clamped to
  // the area. The whole area is consumed.
  std::string ShortString(size_t capacity) {
    size_t n = U8();
    if (n > capacity) n = capacity;
    std::string s(n, '\0');
    size_t start = pos_;
    Bytes(s.data(), n);
    Seek(start + capacity <= data_.size() ? start + capacity : data_.size() + 1);
    return s;
  }
  std::span<const uint8_t> Rest() const { return data_.subspan(pos_ < data_.size() ? pos_ : data_.size()); }

 private:
  QE_INLINE uint64_t Read(size_t n) {
    if (n > Remaining()) {
      failed_ = true;
      pos_ = data_.size();
      return 0;
    }
    uint64_t v = 0;
    std::memcpy(&v, data_.data() + pos_, n);
    pos_ += n;
    return v;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

class ByteWriter {
 public:
  ByteWriter& U8(uint8_t v) { return Put(&v, 1); }
  ByteWriter& U16(uint16_t v) { return Put(&v, 2); }
  ByteWriter& U32(uint32_t v) { return Put(&v, 4); }
  ByteWriter& U64(uint64_t v) { return Put(&v, 8); }
  ByteWriter& I16(int16_t v) { return Put(&v, 2); }
  ByteWriter& I32(int32_t v) { return Put(&v, 4); }
  ByteWriter& I64(int64_t v) { return Put(&v, 8); }
  ByteWriter& F64(double v) { return Put(&v, 8); }
  ByteWriter& Bytes(std::string_view s) { return Put(s.data(), s.size()); }
  ByteWriter& Bytes(std::span<const uint8_t> s) { return Put(s.data(), s.size()); }
  ByteWriter& Zeros(size_t n) {
    buf_.append(n, '\0');
    return *this;
  }
  ByteWriter& Text16(std::string_view s) {
    U16(static_cast<uint16_t>(s.size()));
    return Bytes(s);
  }
  // A length byte and a fixed area of `capacity` bytes (the text cut to the area, the rest zero).
  ByteWriter& ShortString(std::string_view s, size_t capacity) {
    size_t n = s.size() < capacity ? s.size() : capacity;
    if (n > 255) n = 255;
    U8(static_cast<uint8_t>(n));
    Bytes(s.substr(0, n));
    return Zeros(capacity - n);
  }
  // Overwrites already written bytes (for lengths and counts known only later).
  void PatchU16(size_t at, uint16_t v) { Patch(at, &v, 2); }
  void PatchU32(size_t at, uint32_t v) { Patch(at, &v, 4); }

  size_t Size() const { return buf_.size(); }
  const std::string& Str() const { return buf_; }
  std::string Take() { return std::move(buf_); }
  std::vector<uint8_t> Vec() const { return std::vector<uint8_t>(buf_.begin(), buf_.end()); }

 private:
  ByteWriter& Put(const void* p, size_t n) {
    buf_.append(static_cast<const char*>(p), n);
    return *this;
  }
  void Patch(size_t at, const void* p, size_t n) {
    if (at + n <= buf_.size()) std::memcpy(buf_.data() + at, p, n);
  }
  std::string buf_;
};

}  // namespace plat
