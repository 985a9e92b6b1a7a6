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
  std::function<void()> OnRefresh;

  // Continues reading the reward bag list: a u8 flag (0 empties the list and reads nothing more), a u16
  // count and that many text16 entries, each copied into a 16-byte record (longer texts are cut, shorter
  // ones padded with zero bytes). A body that ends early keeps the entries read before it and is logged.
  void ReadList(plat::ByteReader& reader);
};

extern ZQW_BackHandle* qe_BackHandle;
