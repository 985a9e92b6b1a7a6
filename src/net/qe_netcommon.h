// The message field codec: the reader and writer of message bodies (bytes, words, longs, 64-bit values and
// texts with a 16-bit length) and the little-endian byte-packing helpers. It knows nothing of frames, wire
// lengths or scrambling (see qe_frames.h).
//
// Positions count from 0. Reads never fail: a fixed-width field that does not lie wholly inside the body
// gives 0 (never the bytes of it that are there), a missing text is empty, and the reader remembers that it
// ran short so a handler can drop the message instead of acting on a half value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A value outside the range a field can carry (a long read with its top bit set, a long written from 2^31
// or more). The caller keeps within the stated ranges; the message dispatcher catches this like any other
// error of one message.
class TNetRangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};

// ---- byte packing: every form gives the value low byte first ----
std::string WordToBytes(uint16_t value);
std::string LongToBytes(uint32_t value);
std::string WordToLEString2(uint16_t value);
std::string IntToLEString4(uint32_t value);
std::string ShortToLEBytes(uint16_t value);
std::string LongToLEBytes(uint32_t value);

// 1, 2 or 4 bytes, low byte first; any other length (0, 3, more than 4) gives 0.
uint32_t BytesToValue(std::string_view bytes);
// Exactly 8 bytes, low byte first; any other length gives 0.
int64_t BytesToInt64(std::string_view bytes);

// True exactly when every bit of mask is set in value.
inline bool LongHasFlags(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
inline bool WordHasFlags(uint16_t value, uint16_t mask) { return (value & mask) == mask; }
inline bool ByteHasFlags(uint8_t value, uint8_t mask) { return (value & mask) == mask; }

// Copies the text into buffer and returns the text's length. An empty text copies nothing. A text longer
// than capacity + 1 bytes, or longer than the buffer itself, copies nothing (the length is still returned).
size_t CopyTextToBuffer(std::string_view text, std::span<uint8_t> buffer, size_t capacity);
// Writes the text zero-padded (or cut) to exactly count bytes at destination, which must hold count bytes.
// False without writing when count is 0 or above 1024, or when the text is empty. A text longer than 1024
// bytes makes the destination receive count zero bytes (still true).
bool TextToFixedBuffer(std::string_view text, void* destination, size_t count);

// ---- the body reader ----
class TNetCommon_Read {
 public:
  TNetCommon_Read() = default;

  // Keeps a copy of the body and sets the read position (0 is the first byte; handlers that took bytes
  // off the front themselves pass a later position).
  void Attach(std::string_view body, int32_t position = 0);

  bool AtEnd() const { return position_ < 0 || static_cast<size_t>(position_) >= body_.size(); }
  // True when the whole body holds at least n bytes; the position plays no part.
  bool HasLength(size_t n) const { return body_.size() >= n; }
  int32_t Position() const { return position_; }
  const std::string& Body() const { return body_; }
  // True once a field since the last Attach did not lie wholly inside the body (read as 0 or empty).
  bool RanShort() const { return ranShort_; }

  uint8_t ReadByte();
  uint16_t ReadWord();
  // A long in 0..2,147,483,647; a value with its top bit set throws TNetRangeError (use ReadInt for the
  // full unsigned range). The position has moved on when it throws.
  int32_t ReadLong();
  uint32_t ReadInt();
  int64_t ReadInt64();
  // A 16-bit length n, then n bytes. Empty when at the end, when n is 0, or when the whole body is shorter
  // than n (the position then stays just after the length field).
  std::string ReadString();
  // ReadString, then TextToFixedBuffer(text, destination, count); false without writing on an empty text.
  bool ReadFixed(void* destination, size_t count);
  // Everything from the position to the end.
  std::string ReadRest();

 private:
  // The fixed-width read: at most `width` bytes from the position, the position moves on by `width`.
  std::string_view Take(size_t width);

  std::string body_;
  int32_t position_ = 0;
  bool ranShort_ = false;
};

// ---- the body writer ----
class TNetCommon_Write {
 public:
  TNetCommon_Write() = default;

  void Clear() { text_.clear(); }
  const std::string& GetText() const { return text_; }

  bool WriteByte(uint8_t b);
  // Kind and sub-code bytes.
  bool WriteCodeByte(uint8_t b);
  bool WriteWord(uint16_t v);
  // For values 0..2,147,483,647; a larger argument throws TNetRangeError and appends nothing.
  bool WriteLong(uint32_t v);
  bool WriteInt(int32_t v);
  // The text's 16-bit length, then the text; true when the text was not empty. No field can say more than
  // 65,535 bytes, so a longer text is cut to 65,535 bytes (its message is too long to send anyway).
  bool WriteString(std::string_view text);

 private:
  std::string text_;
};

// The shared reader and the two shared writers of the UI thread. A user attaches or clears one before use
// and takes its result before anything else can use it.
extern TNetCommon_Read qe_NetReader;
extern TNetCommon_Write qe_NetWriter;
extern TNetCommon_Write qe_NetWriter2;
