// Item files and the suit-stone file: after two 16-bit lengths the input is split into the contents of
// "Dat\Item3.dat", "Dat\Item4.dat" and "Dat\SuitStone.dat"; the table is loaded, indexed and searched.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/qe_itemdb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t a = 4 + std::min<size_t>(data[0] | (data[1] << 8), size - 4);
  const size_t b = a + std::min<size_t>(data[2] | (data[3] << 8), size - a);
  LoadItemTableFromData(in.substr(4, a - 4), in.substr(a, b - a), in.substr(b));
  BuildItemCodeIndex();
  volatile uint32_t sink = 0;
  for (uint32_t c = 0; c < 65536; c += 251) sink = sink + ItemRecordOfCode(static_cast<uint16_t>(c)).Price;
  sink = sink + ItemIndexOfName(ItemTable[ItemCount].Name);
  sink = sink + static_cast<uint32_t>(FindSuitStoneEntry(SuitStoneTable[SuitStoneCount].Code));
  return 0;
}
