// The bounded reader of a fight event's payload: a one-byte field that is missing ends the handling of the
// message; longs and words that run past the end read as 0. RunFightEvent runs a handler and drops the
// rest of a message that ended early with a line in the warning log (kind and length).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class TRV_Fight;

struct TFightEventEnd : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TFightEventReader {
 public:
  explicit TFightEventReader(std::string_view p) : p_(p) {}
  size_t Size() const { return p_.size(); }
  uint8_t Byte(size_t off) const {
    if (off >= p_.size()) throw TFightEventEnd("byte past the end");
    return static_cast<uint8_t>(p_[off]);
  }
  int32_t Long(size_t off) const { return static_cast<int32_t>(Read(off, 4)); }
  uint16_t Word(size_t off) const { return static_cast<uint16_t>(Read(off, 2)); }
  // The payload from an offset on (empty past the end).
  std::string Tail(size_t off) const { return off < p_.size() ? std::string(p_.substr(off)) : std::string(); }
  // A cell byte: coordinates above 250 end the handling.
  uint8_t CellByte(size_t off) const {
    const uint8_t v = Byte(off);
    if (v > 250) throw TFightEventEnd("cell out of range");
    return v;
  }

 private:
  uint32_t Read(size_t off, size_t n) const {
    if (off > p_.size() || p_.size() - off < n) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p_[off + i])) << (8 * i);
    return v;
  }
  std::string_view p_;
};

// The NPC slot of an NPC id; a slot of 250 or more ends the handling.
inline int FightEventNpcSlot(int32_t id) {
  const int slot = (id % 100000000) / 100000;
  if (slot < 0 || slot >= 250) throw TFightEventEnd("NPC slot out of range");
  return slot;
}
inline bool IsFightNpcId(int32_t id) { return id >= 100000000; }

void RunFightEvent(TRV_Fight& fight, uint8_t kind, const std::string& payload,
                   void (*handler)(TRV_Fight&, const TFightEventReader&));

// The event handlers of the moves, speeds, sides, actions, lives, joiners, placements, leavers, ground
// items, status marks and notices.
void HandleCellMarkEvent(TRV_Fight& fight, const TFightEventReader& b);     // 210
void HandlePlayerMoveEvent(TRV_Fight& fight, const TFightEventReader& b);   // 211
void HandleNpcMoveEvent(TRV_Fight& fight, const TFightEventReader& b);      // 212
void HandleSpeedEvent(TRV_Fight& fight, const TFightEventReader& b);        // 213
void HandleSideEvent(TRV_Fight& fight, const TFightEventReader& b);         // 214
void HandleActionEvent(TRV_Fight& fight, const TFightEventReader& b);       // 215
void HandleLifeEvent(TRV_Fight& fight, const TFightEventReader& b);         // 216
void HandleLifeEchoEvent(TRV_Fight& fight, const TFightEventReader& b);     // 217
void HandleJoinEvent(TRV_Fight& fight, const TFightEventReader& b);         // 219
void HandlePlaceEvent(TRV_Fight& fight, const TFightEventReader& b);        // 227
void HandleGroundItemEvent(TRV_Fight& fight, const TFightEventReader& b);   // 228
void HandleLeaveEvent(TRV_Fight& fight, const TFightEventReader& b);        // 230
void HandlePickedUpEvent(TRV_Fight& fight, const TFightEventReader& b);     // 232
void HandleStatusMarkEvent(TRV_Fight& fight, const TFightEventReader& b);   // 239
void HandleEndAnnounceEvent(TRV_Fight& fight, const TFightEventReader& b);  // 244
void HandleUseFailedEvent(TRV_Fight& fight, const TFightEventReader& b);    // 246
void HandleEscapeEvent(TRV_Fight& fight, const TFightEventReader& b);       // 249
