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

#include "fuzz_files.h"
#include "foundation/qe_file.h"
#include "windows/hud/B_JPG_Animation.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"

namespace fuzz_hud_jpganim {

}  // namespace fuzz_hud_jpganim

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_hud_jpganim;
  if (size < 1) return 0;
  const uint8_t* p = data + 1;
  const uint8_t* end = data + size;
  const int frames = data[0] % 6 + 1;
  testkit::MrgBuilder menu, anim;
  menu.Add("antibg", fuzzkit::TakeSized(p, end));
  static const auto names = TB_JPGAnim::FrameNames(0, false);  // the same 157 names for every input
  for (int i = 0; i < frames; ++i) anim.Add(names[static_cast<size_t>(i)], fuzzkit::TakeSized(p, end));
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = fuzzkit::DataRootRemovedAtExit("fuzz_jpganim");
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
