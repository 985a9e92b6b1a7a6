// Writes skill effect definition entries (the records of "dat\KKF.dat" .. "dat\KKF10.dat") for tests, fuzz
// seeds and the sample data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct SkillEffectFrame {
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint8_t HasPicture = 1;
  std::string Picture;  // the decimal picture number
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t Index = 0;
  uint8_t Reserved = 0;
};

struct SkillEffectPage {
  std::vector<SkillEffectFrame> Frames;
  uint8_t Extras = 0;  // extra records written (zero-filled apart from their text)
};

struct SkillEffectEntry {
  uint8_t LeadInLast = 0;
  uint8_t MotionKind = 0;
  std::vector<SkillEffectPage> Pages;  // the last page index is Pages.size() - 1
  int16_t Pace = 20;
  std::string Sound1, Sound2;
  int16_t Sound1Page = -1, Sound2Page = -1;

  // A page with one frame of the picture, its source rectangle (0, 0, w, h) centred on the point.
  SkillEffectEntry& AddPage(const std::string& picture, int32_t w, int32_t h, int16_t dx = 0, int16_t dy = 0);
  std::string Bytes() const;
};

}  // namespace testkit
