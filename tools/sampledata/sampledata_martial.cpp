// Sample martial-skill tables: "dat\KFName.dat" with the 15 basic skills and generated art names, a
// baseline learn record per art plus one record per learning rule, and an attribute record per art. Each art
// has one basic kind, and its name ends in that kind's word, so that the martial-arts window shows it under
// the category its name says.
#include <iterator>
#include <string>
#include <vector>

#include "martial/ZQW_KF_Unit.h"
#include "sampledata.h"
#include "testsupport/kf_table_writer.h"

namespace sampledata {
namespace {

// Arts that hit the form rules and the special ids the client treats apart.
const int32_t kArts[] = {1002, 1022, 1027, 1028, 1050, 1101, 1106, 1206, 1305, 1335, 1511, 2308, 2509, 2618,
                         2709, 3207, 3305, 3607, 3803, 3809, 3879, 3898, 4071, 5500, 5501, 5506, 5508, 5521};

// The art's one basic kind (1..15): the kinds in turn along the list, but art 1028 (the practised art of the
// test server's martial account, worn in the inner-power slot) is an inner-power art.
int ArtKind(int32_t art) {
  if (art == 1028) return 6;
  int i = 0;
  while (i < static_cast<int>(std::size(kArts)) && kArts[i] != art) ++i;
  return 1 + i % 15;
}

}  // namespace

// A generated art name: two characters and the word of its kind, the category's name (its first two
// characters for the four-character categories: 搏击, 闪躲, 拆招).
std::string SampleArtName(int32_t art) {
  static const char* const first[] = {"青", "玄", "苍", "寒", "烈", "流", "飞", "无", "归", "太"};
  static const char* const second[] = {"风", "云", "霜", "月", "影", "山", "雷", "虹", "水", "元"};
  static const char* const word[] = {"刀法", "枪法", "剑法", "鞭法", "棍法", "内功", "刺术", "轻功",
                                     "毒术", "医术", "阵法", "搏击", "闪躲", "拆招", "暗器"};
  return std::string(first[art % 10]) + second[(art / 10) % 10] + word[ArtKind(art) - 1];
}

namespace {

SkillLearnRecord Baseline(int32_t art) {
  SkillLearnRecord r;
  r.ArtId = static_cast<uint16_t>(art);
  r.SectId = 0;
  r.SexRule = 4;
  r.GoodEvilLow = -32768;
  r.GoodEvilHigh = 32767;
  return r;
}

void AddMartialTables(SampleFolder& folder) {
  std::vector<SkillNameRecord> names;
  for (int k = 1; k <= 15; ++k) names.push_back({8000 + k, BasicSkillNames[static_cast<size_t>(k - 1)]});
  for (int32_t art : kArts) names.push_back({art, SampleArtName(art)});

  std::vector<SkillLearnRecord> learn;
  // One record per rule, on arts of their own (the first record of an id is the one that counts).
  SkillLearnRecord r = Baseline(1002);
  r.SexRule = 2;  // not for the castrated (a listed art)
  learn.push_back(r);
  r = Baseline(1027);
  r.SexRule = 0;  // men only
  learn.push_back(r);
  r = Baseline(1028);
  r.SexRule = 1;  // women only
  learn.push_back(r);
  r = Baseline(1106);
  r.SexRule = 3;  // the castrated only
  learn.push_back(r);
  r = Baseline(1206);
  r.SectId = 10;
  learn.push_back(r);
  r = Baseline(1305);
  r.PrereqArts[0] = 1101;
  r.PrereqLevels[0] = 30;
  learn.push_back(r);
  r = Baseline(1335);
  r.SpecialKinds[0] = 170;
  r.SpecialLevels[0] = 10;
  learn.push_back(r);
  r = Baseline(1511);
  r.BasicKinds[0] = 3;
  r.BasicLevels[0] = 40;
  learn.push_back(r);
  r = Baseline(2308);
  r.AttrKinds = {43, 56, 30, 80, 0, 0, 0, 0};
  r.AttrValues = {1000, 10, 20, 0, 0, 0, 0, 0};
  learn.push_back(r);
  r = Baseline(2509);
  r.ExcludedKind = 73;
  learn.push_back(r);
  r = Baseline(2618);
  r.GoodEvilLow = 0;
  r.GoodEvilHigh = 0;
  learn.push_back(r);
  r = Baseline(2709);
  r.ItemLow = 11001;
  r.ItemHigh = 11005;
  learn.push_back(r);
  for (int32_t art : kArts) learn.push_back(Baseline(art));

  std::vector<SkillAttributeRecord> attributes;
  int i = 0;
  for (int32_t art : kArts) {
    SkillAttributeRecord a;
    a.ArtId = art;
    a.FightByte = static_cast<uint8_t>(i % 7);
    a.BasicKinds = {static_cast<uint8_t>(ArtKind(art)), 0, 0};
    a.A = 0.2f + 0.05f * static_cast<float>(i % 9);
    a.B = 1.0f;
    a.C = static_cast<float>(i % 5);
    a.ActionMask = 0xFF;
    a.SpecialMark = static_cast<uint8_t>(i % 5 == 1 ? 1 : 0);
    // The categories in turn, but the sample character's starter art 1101 is an ordinary art (3), one the
    // offline self-study may choose (sect and special arts ask far more of the character than he has).
    a.Category = static_cast<uint8_t>(art == 1101 ? 3 : 1 + i % 4);
    a.SeparateMark = static_cast<uint8_t>(art >= 5500 ? 1 : 0);
    attributes.push_back(a);
    ++i;
  }
  for (int k = 1; k <= 15; ++k) {
    SkillAttributeRecord a;
    a.ArtId = 8000 + k;
    a.BasicKinds = {static_cast<uint8_t>(k), 0, 0};
    a.A = 1.0f;
    a.B = 1.0f;
    a.Category = 3;
    attributes.push_back(a);
  }
  folder.shareFiles["dat/KFName.dat"] = testkit::KFNameFileBytes(names);
  folder.shareFiles["dat/KFLearn.dat"] = testkit::KFLearnFileBytes(learn);
  folder.shareFiles["dat/KFAtr.dat"] = testkit::KFAtrFileBytes(attributes);
}

const TSampleRegistration kRegistration("martial", AddMartialTables);

}  // namespace
}  // namespace sampledata
