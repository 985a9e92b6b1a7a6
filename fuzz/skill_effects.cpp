// Skill effects on any bytes. The first byte picks the part: 0 reads the rest as a definition entry and plays
// it; 1 reads the rest as self-created art records and builds their effects (random lights and sounds); 2
// plays a definition of the motion kind in the next byte towards the targets that the rest of the bytes give.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_graph.h"

namespace fuzz_skill_effects {

int32_t Take32(std::span<const uint8_t>& in) {
  int32_t v = 0;
  const size_t n = in.size() < 4 ? in.size() : 4;
  if (n) std::memcpy(&v, in.data(), n);
  in = in.subspan(n);
  return v;
}

void Play(ZQW_KFHandle& h, std::span<const uint8_t> rest) {
  for (int i = 0; i < 64; ++i) {
    const int32_t tx = rest.empty() ? 0 : Take32(rest) % 4000;
    const int32_t ty = rest.empty() ? 0 : Take32(rest) % 4000;
    if (h.DrawStep(400, 300, tx, ty) || h.DrawStepKeyed(400, 300, tx, ty)) h.Rewind();
  }
}

}  // namespace fuzz_skill_effects

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_skill_effects;
  if (size == 0) return 0;
  static bool init = [] {
    qe_SkillEffectServices.PlaySound = [](std::string_view) {};
    qe_ScreenPic.SetSize(800, 600);
    return true;
  }();
  (void)init;
  std::span<const uint8_t> in(data + 1, size - 1);
  ZQW_KFManager kf;
  kf.SpeedFactor = 0;
  switch (data[0] % 3) {
    case 0: {
      ZQW_KFHandle h(&kf);
      h.LoadDefinitionBytes(in, "900004");
      Play(h, in);
      break;
    }
    case 1: {
      kf.SetOwnSelfArts(std::string_view(reinterpret_cast<const char*>(in.data()), in.size()));
      for (const SelfArtRecord& r : kf.SelfArts) {
        ZQW_KFHandle h(&kf);
        kf.BuildSelfArtEffect(h, r.ArtId(), 0);
        Play(h, {});
      }
      break;
    }
    default: {
      ZQW_KFHandle h(&kf);
      h.Def.MotionKind = in.empty() ? 0 : in[0];
      h.Def.LastPage = 2;
      h.Def.Pages.resize(3);
      h.Def.LeadInLast = 0;
      Play(h, in.empty() ? in : in.subspan(1));
      break;
    }
  }
  return 0;
}
