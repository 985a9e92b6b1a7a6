// The shell's readers of the player's local files and of the order tables: the settings record, the ignore
// and friend lists in both forms, the note lists and the order-table lines. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/qe_charsetorder.h"
#include "core/qe_gameset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Tqe_GameSet s;
  switch (data[0] % 7) {
    case 0: {
      std::string record = bytes;
      if (record.size() < Tqe_GameSet::kRecordBytes) record.resize(Tqe_GameSet::kRecordBytes, '\x01');
      if (!s.ApplyRecord(record)) s.SetDefaults();
      s.BuildDisabledCodes();
      (void)s.BuildRecord();
      break;
    }
    case 1: (void)Tqe_GameSet::ParseIgnoreFile(bytes); break;
    case 2: (void)Tqe_GameSet::ParseIgnoreText(bytes); break;
    case 3: s.AddFriendsFromFile(bytes); break;
    case 4: s.AddFriendsFromText(bytes); break;
    case 5: (void)Tqe_GameSet::ParseNoteFile(bytes); break;
    default: LoadCharsetOrderText(bytes, "dat\\FontAr.dat", (data[0] & 8) != 0); break;
  }
  return 0;
}
