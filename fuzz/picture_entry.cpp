// Paletted and 16-bit picture entries: the input is one archive entry, loaded both ways and drawn; a damaged
// entry is refused and nothing is written outside a picture.
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = fuzzkit::ProcessFolder("pic");
  qe_ShareRoot = dir.string() + "/";
  fuzzkit::WriteBytes(dir / "p.mrg", fuzzkit::OneEntryArchive("p", std::span<const uint8_t>(data, size)));
  try {
    Tqe_MrgFile mrg("p.mrg", MrgMissing::Empty);
    const int32_t i = mrg.IndexOf("P");
    Tqe_PlainPic target;
    target.SetSize(33, 17);
    Tqe_PlainPic plain;
    plain.LoadFromMrg(mrg, i);
    plain.SetUseKey(true);
    target.DrawFrom(-5, 3, plain, true);
    target.DrawAlphaFrom(7, -2, plain, 128, false);
    Tqe_Mem8bit pal;
    mrg.Seek(i, 0);
    pal.LoadFromMrg(mrg, i);
    pal.SetUseKey(true);
    target.DrawPartFrom(2, 2, pal, plat::Rect{1, 1, 40, 9}, true);
    target.DrawCheckerFrom(1, 1, pal);
  } catch (const EMrgError&) {
  } catch (const EPictureError&) {
  }
  std::filesystem::remove(dir / "p.mrg");
  return 0;
}
