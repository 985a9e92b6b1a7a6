// The reward bag handler (not a window): keeps the reward bag's list as the server sends it and tells the
// reward bag window to refresh. One instance exists while the game stage is up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bytes.h"

class ZQW_BackHandle {
 public:
  static constexpr size_t kRecordBytes = 16;
  using TBagRecord = std::array<uint8_t, kRecordBytes>;

  std::vector<TBagRecord> Bag;
  // The reward bag window's refresh; empty while the window does not exist.
  // Set by the reward bag window; nothing sets it yet.
  std::function<void()> OnRefresh;

  // Continues reading the reward bag list: a u8 flag (0 empties the list and reads nothing more), a u16
  // count and that many text16 entries, each copied into a 16-byte record (longer texts are cut, shorter
  // ones padded with zero bytes). A body that ends early keeps the entries read before it and is logged.
  void ReadList(plat::ByteReader& reader);
  // Continues reading a taken reward: a key (i32) and a byte. A key of 0 or below, or one that no used
  // entry holds, is ignored. Otherwise, when the item of the entry's code is in the item table, every used
  // entry with that key leaves the list (the others keep their order), "恭喜您领取了<name>*<amount>" is
  // shown with the first one's amount, and the window refreshes.
  void ReadClaim(plat::ByteReader& reader);
  // The key, item code and amount of a 16-byte record (key at 0, code at 8, amount at 12).
  static int32_t KeyOf(const TBagRecord& r);
  static int32_t CodeOf(const TBagRecord& r);
  static int32_t AmountOf(const TBagRecord& r);
};

extern ZQW_BackHandle* qe_BackHandle;
