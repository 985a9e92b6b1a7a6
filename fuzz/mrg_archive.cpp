// Archive header, entry table and names: any file either opens as a consistent archive or is refused with
// an error; every read of every entry stays inside the entry.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = fuzzkit::ProcessFolder("mrg");
  qe_ShareRoot = dir.string() + "/";
  fuzzkit::WriteBytes(dir / "a.mrg", data, size);
  try {
    Tqe_MrgFile mrg("a.mrg", MrgMissing::Empty);
    std::vector<uint8_t> buf(64);
    for (int32_t i = -1; i <= mrg.EntryCount && i < 64; ++i) {
      const int32_t n = mrg.EntrySize(i);
      if (n >= 0 && mrg.IndexOf(mrg.EntryName(i)) != i) __builtin_trap();
      std::vector<uint8_t> all = mrg.ReadAllBytes(i);
      if (n >= 0 && all.size() != static_cast<size_t>(n)) __builtin_trap();
      mrg.ReadAt(i, buf.data(), 64, 3);
      mrg.Seek(i, 1);
      mrg.ReadNext(i, buf.data(), 16);
      if (n >= 0 && (mrg.Position(i) < 0 || mrg.Position(i) > n)) __builtin_trap();
    }
  } catch (const EMrgError&) {
  }
  std::filesystem::remove(dir / "a.mrg");
  return 0;
}
