// NPC files: the input is split (at an offset given by its first byte) into the contents of "Dat\Npc3.Dat"
// and "Dat\Npc4.Dat"; both are loaded and merged, and the merged table is indexed and searched.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/qe_npcdb.h"

namespace fuzz_npc_table {
void Quiet(const std::string&) {}
}  // namespace fuzz_npc_table

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_npc_table;
  if (size < 1) return 0;
  qe_NpcMessageHook = Quiet;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t a = 1 + (data[0] * 101u) % size;
  NpcCount = NpcCount4 = 0;
  LoadNpcRecords(1, in.substr(1, a - 1));
  LoadNpcRecords(2, in.substr(a));
  MergeNpcTables();
  BuildNpcIdIndex();
  volatile uint32_t sink = 0;
  for (size_t n = 0; n <= NpcCount; ++n) sink = sink + FindNpcRecord(NpcTable[n].Id);
  sink = sink + FindNpcRecord(0xFFFF);
  return 0;
}
