// Paletted and 16-bit picture entries: the input is one archive entry, loaded both ways and drawn; a damaged
// entry is refused and nothing is written outside a picture.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("qe_fuzz_pic_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  qe_ShareRoot = dir.string() + "/";
  plat::ByteWriter w;
  w.I32(1).I32(3).I32(static_cast<int32_t>(size)).I32(0).I32(0).U8(0).Bytes("p\r\n");
  w.Bytes(std::span<const uint8_t>(data, size));
  if (std::FILE* f = std::fopen((dir / "p.mrg").c_str(), "wb")) {
    std::fwrite(w.Str().data(), 1, w.Size(), f);
    std::fclose(f);
  }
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
