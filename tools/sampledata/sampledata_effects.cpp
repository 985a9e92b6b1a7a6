// Sample skill effects: "dat\KKF.dat" with a short generic definition as its first entry and a definition for
// each of six sample arts (motion kinds 0, 1, 3, 5, 6 and 9), the empty archives "dat\KKF2.dat" ..
// "dat\KKF10.dat", and the effect picture archives "pic\KongFu.mrg" .. "pic\KongFu9.mrg" with generated
// paletted strips: the effect picture "160", the show picture "048", the cooperation lights "383" and "399",
// the teleport pictures "179", "242" and "002", the aura pictures "217", "218" and "117", and the light strips
// of self-created arts 1001..1008, 1081..1088 and 1016.
#include <cmath>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "sampledata.h"
#include "testsupport/skill_effect_writer.h"

namespace sampledata {
namespace sampledata_effects {

// A 16-step ramp from black to the colour (index 0 stays black: the key colour, adding nothing).
std::vector<uint16_t> Ramp(int r, int g, int b) {
  std::vector<uint16_t> p;
  for (int i = 0; i < 16; ++i) {
    const int rr = r * i / 15, gg = g * i / 15, bb = b * i / 15;
    p.push_back(static_cast<uint16_t>(((rr >> 3) << 11) | ((gg >> 2) << 5) | (bb >> 3)));
  }
  return p;
}

// A paletted entry whose rows are run-length packed (runs of up to 255 equal indices).
std::string PackedEntry(int w, int h, const std::vector<uint16_t>& palette, const std::vector<uint8_t>& idx) {
  plat::ByteWriter rows;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = idx.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    int x = 0;
    while (x < w) {
      int n = 1;
      while (x + n < w && n < 255 && row[x + n] == row[x]) ++n;
      rows.U8(static_cast<uint8_t>(n)).U8(row[x]);
      x += n;
    }
  }
  plat::ByteWriter out;
  out.I32(w).I32(h).I32(0).I32(0).I32(static_cast<int32_t>(palette.size() * 2));
  for (uint16_t c : palette) out.U16(c);
  out.I32(static_cast<int32_t>(rows.Size())).Bytes(rows.Str());
  return out.Take();
}

// A vertical strip of `frames` square frames of side s: a glowing ring that widens from frame to frame.
std::string RingStrip(int s, int frames, int r, int g, int b) {
  std::vector<uint8_t> idx(static_cast<size_t>(s) * static_cast<size_t>(s) * static_cast<size_t>(frames), 0);
  const double c = (s - 1) / 2.0;
  for (int f = 0; f < frames; ++f) {
    const double radius = s * (0.15 + 0.3 * f / (frames > 1 ? frames - 1 : 1));
    const double width = s * 0.08 + 2;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const double d = std::abs(std::hypot(x - c, y - c) - radius);
        if (d >= width) continue;
        idx[(static_cast<size_t>(f) * s + y) * s + x] = static_cast<uint8_t>(15.0 * (1.0 - d / width));
      }
  }
  return PackedEntry(s, s * frames, Ramp(r, g, b), idx);
}

testkit::SkillEffectEntry RingDefinition(uint8_t kind, uint8_t leadInLast, int pages, int16_t pace) {
  testkit::SkillEffectEntry e;
  e.MotionKind = kind;
  e.LeadInLast = leadInLast;
  e.Pace = pace;
  e.Sound1 = "801201";
  e.Sound1Page = 1;
  for (int i = 0; i < pages; ++i) {
    testkit::SkillEffectPage page;
    testkit::SkillEffectFrame f;
    f.Picture = "160";
    f.Top = (i % 8) * 120;
    f.Right = 120;
    f.Bottom = f.Top + 120;
    page.Frames.push_back(f);
    e.Pages.push_back(page);
  }
  return e;
}

void AddEffects(SampleFolder& folder) {
  testkit::MrgBuilder& kkf = folder.Archive("dat/KKF.dat");
  kkf.Add("000000", RingDefinition(0, 0, 5, 40).Bytes());  // the first entry stands in for missing ones
  struct Art {
    const char* name;
    uint8_t kind;
  };
  for (const Art& a : {Art{"102201", 0}, Art{"100201", 1}, Art{"102701", 3}, Art{"105001", 5}, Art{"110101", 6},
                       Art{"120601", 9}})
    kkf.Add(a.name, RingDefinition(a.kind, 1, 8, 50).Bytes());
  for (int n = 2; n <= 10; ++n) folder.Archive("dat/KKF" + std::to_string(n) + ".dat");

  auto pic = [&](const std::string& archive) -> testkit::MrgBuilder& { return folder.Archive("pic/" + archive); };
  pic("KongFu.mrg").Add("160", RingStrip(120, 8, 255, 200, 80));
  pic("KongFu.mrg").Add("002", RingStrip(150, 12, 120, 200, 255));
  pic("KongFu.mrg").Add("117", RingStrip(100, 4, 255, 255, 120));
  pic("KongFu2.mrg").Add("048", RingStrip(150, 17, 255, 120, 40));
  pic("KongFu3.mrg").Add("179", RingStrip(150, 15, 80, 255, 160));
  // "217" is also an element of the fight screen (searched in this archive too): the fight screen's sample
  // data writes it in the fight's cell layout.
  pic("KongFu3.mrg").Add("218", RingStrip(100, 4, 80, 80, 255));
  pic("KongFu4.mrg").Add("242", RingStrip(180, 16, 200, 120, 255));
  pic("KongFu6.mrg").Add("383", RingStrip(180, 17, 255, 255, 255));
  pic("KongFu7.mrg").Add("399", RingStrip(80, 8, 255, 220, 0));
  for (int n = 5; n <= 9; ++n) pic("KongFu" + std::to_string(n) + ".mrg");
  // Light strips of self-created arts: 6 frames of 350 (348 for "1016") below 1081, 12 from 1081 on.
  for (int v : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1016, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088})
    pic("KongFu5.mrg").Add(std::to_string(v), RingStrip(v == 1016 ? 348 : 350, v >= 1081 ? 12 : 6, 60 + (v % 8) * 24,
                                                        255 - (v % 5) * 30, 120 + (v % 3) * 60));
}

const TSampleRegistration registration("effects", AddEffects);

}  // namespace sampledata_effects
}  // namespace sampledata
