// Sub-code 151: an inner code 45..60 updates the collection state (flag sets, small records, the true-martial
// values, the server clock) or shows a notice; inner codes 45 and 46 then list the rest of the body in the
// shared list window (the other kinds of 47..60 have no list), and any other inner code lists the whole body
// as the list of its kind.
#include "features/events/qe_event_collect.h"

#include <cstring>

#include "core/qe_serverclock.h"
#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "core/qe_eventshooks.h"

namespace {

constexpr size_t kRecordAt = 855;

void FillList(int kind, const std::string& rest) {
  if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, kind, rest);
}

void CopyInto(TEventsData& data, size_t at, size_t n) {
  const std::string bytes = data.Text(n);
  std::memcpy(EventCollection().flags.data() + at, bytes.data(), n);
}

// A flag number 0 ends the message (the server never sends it).
int FlagNumber(TEventsData& data) {
  const uint16_t n = data.U16();
  if (n == 0) throw TEventsShort("flag number 0");
  return n;
}

void Collection(uint8_t, TEventsData& data) {
  TCollectionState& c = EventCollection();
  const int h = data.AtEnd() ? 0 : data.U8();
  switch (h) {
    case 45: {
      const uint8_t g = data.U8();
      const uint16_t value = data.U16();
      if (g >= 1 && g <= 7) c.trueMartial[g - 1u] = value;
      if (g < 7) return;
      break;
    }
    case 46: CopyInto(data, 0, 5); break;
    case 47: {
      const int n = FlagNumber(data);
      c.SetClaimFlag(n, data.U8() != 0);
      break;
    }
    case 48: {
      const std::string bytes = data.Text(15);
      for (size_t i = 0; i < 5; ++i)
        c.entries[i] = {static_cast<uint8_t>(bytes[3 * i]),
                        static_cast<uint16_t>(static_cast<uint8_t>(bytes[3 * i + 1]) | static_cast<uint8_t>(bytes[3 * i + 2]) << 8)};
      break;
    }
    case 49: {
      const uint8_t g = data.U8(), a = data.U8();
      const uint16_t b = data.U16();
      if (g < 1 || g > 5) return;
      c.entries[g - 1u] = {a, b};
      break;
    }
    case 50:
      if (data.U8() == 1) GameNotice("你已经拿过了!!", 0);
      break;
    case 51:
      // Bits 0..31 of the claim bytes: flags 1..7, 9..32 and 40 (the eighth flag of each byte is bit 0).
      c.flags[0] &= 0x01;
      for (size_t i = 1; i < 4; ++i) c.flags[i] = 0;
      c.flags[4] &= 0xFE;
      break;
    case 52: CopyInto(data, 5, 800); break;
    case 53: c.SetCardFlag(FlagNumber(data), true); break;
    case 54: CopyInto(data, 805, 50); break;
    case 55: c.SetCardRewardFlag(FlagNumber(data), true); break;
    case 56:
      if (data.U8() == 0) GameNotice("领取成功", 0);
      break;
    case 57: CopyInto(data, kRecordAt, 7); break;
    case 58: {
      const uint16_t item = data.U16();
      if (EventsWindowHooks().showSlotPrize) EventsWindowHooks().showSlotPrize(item);
      break;
    }
    case 59:
      if (data.U8() == 0) GameNotice("使用成功", 0);
      break;
    case 60: {
      // Only a date the clock can count from: finite and within 1900..2100.
      const double when = data.F64();
      if (!EventDateShown(when)) throw TEventsShort("server clock outside 1900..2100");
      ServerDateTimeMark = static_cast<int32_t>(CurrentTimeMs);
      ServerDateTime = when;
      break;
    }
    default: {
      // Any other inner code lists the whole body, the inner code included.
      std::string whole;
      if (h != 0 || !data.AtEnd()) whole.push_back(static_cast<char>(h));
      FillList(h, whole + data.Rest());
      return;
    }
  }
  // Of the collection's own kinds only 45 (the true-martial values) and 46 (the claim records) are lists.
  if (h == 45 || h == 46) FillList(h, data.Rest());
}

}  // namespace

uint8_t TCollectionState::FlagBitMask(bool on, int bit) {
  const uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
  return on ? mask : static_cast<uint8_t>(~mask);
}

bool TCollectionState::Get(size_t base, int size, int n) const {
  if (n < 1 || n > size) return false;
  return (flags[base + static_cast<size_t>(n - 1) / 8] & FlagBitMask(true, n % 8)) != 0;
}

void TCollectionState::Set(size_t base, int size, int n, bool on) {
  if (n < 1 || n > size) return;
  uint8_t& byte = flags[base + static_cast<size_t>(n - 1) / 8];
  byte = on ? static_cast<uint8_t>(byte | FlagBitMask(true, n % 8)) : static_cast<uint8_t>(byte & FlagBitMask(false, n % 8));
}

TCollectionState& EventCollection() {
  static TCollectionState state;
  return state;
}

void RegisterEventCollection() {
  EventCollection() = {};
  ServerDateTime = 0;
  ServerDateTimeMark = 0;
  BindEventsSubcode(151, Collection);
}
