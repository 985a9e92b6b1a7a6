// A bounded reader over the body of a server fight event for the event handlers of the NPC, formation and
// building events: a one-byte field must be there (else the handling ends with a warning line); 16- and
// 32-bit fields that run past the end read as 0.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/qe_log.h"
#include "platform/bytes.h"

struct TEventBodyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TEventBody {
 public:
  explicit TEventBody(const std::string& p) : p_(p) {}
  size_t Size() const { return p_.size(); }
  uint8_t Byte(size_t off) const {
    if (off >= p_.size()) throw TEventBodyError("byte past the end");
    return static_cast<uint8_t>(p_[off]);
  }
  int32_t Long(size_t off) const { return static_cast<int32_t>(Read(off, 4)); }
  uint16_t Word(size_t off) const { return static_cast<uint16_t>(Read(off, 2)); }

 private:
  uint32_t Read(size_t off, size_t n) const {
    if (off > p_.size() || p_.size() - off < n) return 0;
    plat::ByteReader r(std::string_view(p_).substr(off, n));
    return n == 4 ? r.U32() : r.U16();
  }
  const std::string& p_;
};

// Runs a handler; a body it cannot finish ends it with a warning line naming the kind and length.
template <typename Fn>
void RunFightEvent(uint8_t kind, const std::string& payload, Fn fn) {
  try {
    fn(TEventBody(payload));
  } catch (const TEventBodyError& e) {
    WriteWarningLog("fight message " + std::to_string(kind) + " of " + std::to_string(payload.size()) +
                    " bytes dropped: " + e.what());
  }
}
