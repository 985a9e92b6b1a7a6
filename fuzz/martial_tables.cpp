// The three martial-skill table readers on any bytes: each input is read as a name, learn and attribute
// table; what loads is installed in a skill database and asked about the ids it holds and a few others.
#include <cstdint>
#include <string>
#include <string_view>

#include "martial/ZQW_KF_Unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  ZQW_KFManager kf;
  volatile size_t sink = 0;
  try {
    kf.SetSkillNames(ReadSkillNameTable(in, "dat\\KFName.dat"));
  } catch (const EKFTableError&) {
  }
  try {
    kf.SetLearnRules(ReadSkillLearnTable(in, "dat\\KFLearn.dat"));
  } catch (const EKFTableError&) {
  }
  try {
    kf.SetAttributes(ReadSkillAttributeTable(in, "dat\\KFAtr.dat"));
  } catch (const EKFTableError&) {
  }
  kf.SetOwnSelfArts(in);
  for (size_t i = 0; i < kf.NameCount; ++i) {
    const int32_t id = kf.Names[i].ArtId;
    sink = sink + kf.GetSkillName(id).size();
    if (id > -20000000 && id < 20000000) sink = sink + kf.GetSkillName(id * 100 + 3).size();
  }
  for (const SkillAttributeRecord& a : kf.Attributes) {
    sink = sink + static_cast<size_t>(kf.IndexOfSkill(a.ArtId) + 1) + kf.GetArtCategory(a.ArtId);
    const double v = kf.AttributeAtLevel(a.ArtId, 100);
    sink = sink + (v > 0);
  }
  for (const SkillLearnRecord& r : kf.LearnRules) sink = sink + kf.CheckLearn(r.ArtId).size();
  for (const SelfArtRecord& s : kf.SelfArts) sink = sink + kf.GetSkillName(s.ArtId()).size() + kf.GetSelfArtKind(s.ArtId());
  for (int32_t id : {550103, 552116, -1234, 12345678, 2147483647, -2147483647 - 1}) sink = sink + kf.GetSkillName(id).size();
  return 0;
}
