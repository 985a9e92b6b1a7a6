#include "testsupport/skill_effect_writer.h"

#include "platform/bytes.h"

namespace testkit {

SkillEffectEntry& SkillEffectEntry::AddPage(const std::string& picture, int32_t w, int32_t h, int16_t dx,
                                            int16_t dy) {
  SkillEffectPage page;
  SkillEffectFrame f;
  f.OffsetX = dx;
  f.OffsetY = dy;
  f.Picture = picture;
  f.Right = w;
  f.Bottom = h;
  page.Frames.push_back(f);
  Pages.push_back(page);
  return *this;
}

std::string SkillEffectEntry::Bytes() const {
  plat::ByteWriter w;
  w.U8(0).U8(0).U8(0).U8(LeadInLast).U8(MotionKind);
  w.U8(static_cast<uint8_t>(Pages.empty() ? 0 : Pages.size() - 1));
  for (const SkillEffectPage& p : Pages) {
    w.U8(static_cast<uint8_t>(p.Frames.size())).U8(p.Extras);
    for (int i = 0; i < p.Extras; ++i) w.U16(1).U16(2).U8(3).ShortString("extra", 60).U16(4).U8(5).U32(6).U32(7);
    for (const SkillEffectFrame& f : p.Frames) {
      w.I16(f.OffsetX).I16(f.OffsetY).U8(f.HasPicture).ShortString(f.Picture, 50).U16(f.Index).U8(f.Reserved);
      w.I32(f.Left).I32(f.Top).I32(f.Right).I32(f.Bottom);
    }
  }
  w.I16(Pace).ShortString(Sound1, 60).ShortString(Sound2, 60).I16(Sound1Page).I16(Sound2Page).U8(0).U8(0);
  return w.Str();
}

}  // namespace testkit
