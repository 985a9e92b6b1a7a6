// The picture-sequence pop-up on damaged archives: the input holds the pop-up's background entry and up to
// six frame entries (each a u16 length and its bytes, cut short where the input ends); they are written as
// the two archives, the pop-up loads them and plays through the frames. Whatever the entries hold, the frame
// picture stays 240 x 180 and nothing is read or written outside it.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/qe_file.h"
#include "windows/hud/B_JPG_Animation.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"

namespace {

const std::string& DataRoot() {
  static const std::string root = [] {
    char pattern[] = "/tmp/fuzz_jpganimXXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string r = std::string(made ? made : "/tmp") + "/";
    std::filesystem::create_directories(r + "pic");
    static char folder[sizeof pattern];
    if (made) {
      std::copy(pattern, pattern + sizeof pattern, folder);
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      });
    }
    return r;
  }();
  return root;
}

std::string Take(const uint8_t*& p, const uint8_t* end) {
  if (end - p < 2) return {};
  size_t n = static_cast<size_t>(p[0] | p[1] << 8);
  p += 2;
  if (n > static_cast<size_t>(end - p)) n = static_cast<size_t>(end - p);
  std::string bytes(reinterpret_cast<const char*>(p), n);
  p += n;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* p = data + 1;
  const uint8_t* end = data + size;
  const int frames = data[0] % 6 + 1;
  testkit::MrgBuilder menu, anim;
  menu.Add("antibg", Take(p, end));
  const auto names = TB_JPGAnim::FrameNames(0, false);
  for (int i = 0; i < frames; ++i) anim.Add(names[static_cast<size_t>(i)], Take(p, end));
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = DataRoot();
  menu.WriteTo(qe_ShareRoot + "pic/VorGame4.mrg");
  anim.WriteTo(qe_ShareRoot + "pic/smlanti.mrg");
  {
    TB_JPGAnim pop(0);
    for (int i = 0; i <= frames; ++i) {
      CurrentTimeMs += 200;
      pop.Advance();
      if (pop.FramePicture.Width() != TB_JPGAnim::kFrameWidth || pop.FramePicture.Height() != TB_JPGAnim::kFrameHeight)
        __builtin_trap();
    }
    if (pop.Background.Loaded() && (pop.Background.Width() < 0 || pop.Background.Height() < 0)) __builtin_trap();
  }
  qe_ShareRoot = saved;
  return 0;
}
