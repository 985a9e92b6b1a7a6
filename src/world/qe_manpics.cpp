#include "world/qe_manpics.h"

#include <exception>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"

void LoadManPicture(std::string_view archive, std::string_view entry, Tqe_Mem8bit& picture, bool key) {
  try {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(entry);
    if (index >= 0) {
      mrg.Seek(index, 0);
      picture.LoadFromMrg(mrg, index);
    }
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("men's picture ") + std::string(entry) + ": " + e.what());
  }
  if (key) {
    picture.SetUseKey(true);
    picture.SetKeyColour(0);
  }
}

namespace {

bool HasEntry(std::string_view archive, std::string_view entry) {
  try {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    return mrg.IndexOf(entry) >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void TManPictures::Load() {
  LoadManPicture("pic\\king.mrg", "king", KingPicture, false);
  LoadManPicture("pic\\king.mrg", "kings", KingsPicture, false);
  static constexpr const char* kTenth[6] = {"3", "2", "1", "6", "5", "4"};
  for (size_t i = 0; i < 6; ++i) LoadManPicture("pic\\Tenth.mrg", kTenth[i], TenthPictures[i], false);
  LoadManPicture("pic\\KongFu3.mrg", "184", MarkerPictures[0], false);
  for (int n = 1; n <= 6; ++n)
    LoadManPicture("pic\\EP15.mrg", "God_bmp" + std::to_string(n), GodPictures[static_cast<size_t>(n)], true);
  for (int n = 1; n <= 7; ++n) {
    TFlashSheet& s = FlashSheets[static_cast<size_t>(n)];
    const std::string name = "Flash0" + std::to_string(n);
    if (!HasEntry("pic\\BixFlash01.mrg", name)) continue;  // the record stays zero
    LoadManPicture("pic\\BixFlash01.mrg", name, s.Picture, true);
    s.FrameCount = n == 1 ? 24 : n == 7 ? 13 : 8;
    s.Layout = n == 7 ? 2 : 1;
    s.FrameWidth = s.FrameHeight = n == 7 ? 150 : 320;
    s.FrameInterval = 100;
  }
  for (int n = 1; n <= 14; ++n) {
    const std::string name = std::to_string(609 + n);
    LoadManPicture(HasEntry("pic\\FlashPic01.mrg", name) ? "pic\\FlashPic01.mrg" : "pic\\FlashPic02.mrg", name,
                   FlashPictures[static_cast<size_t>(n)], false);
  }
  static constexpr const char* kKongFu3[7] = {"187", "195", "185", "169", "176", "184", "207"};
  for (size_t i = 0; i < 7; ++i) LoadManPicture("pic\\KongFu3.mrg", kKongFu3[i], FlashPictures[18 + i], false);
  LoadManPicture("pic\\KongFu.mrg", "076", KungFuPicture076, false);
  static constexpr const char* kKungFu[4] = {"217", "238", "217", "218"};
  for (size_t i = 0; i < 4; ++i) LoadManPicture("pic\\KongFu3.mrg", kKungFu[i], KungFuPictures[i], false);
  uint16_t* tile = LeapTile.SetSize(16, 16);
  for (int i = 0; tile && i < 256; ++i) tile[i] = 520;
}

void TManPictures::LoadMarkers() {
  if (MarkersLoaded) return;
  MarkersLoaded = true;
  LoadManPicture("pic\\KongFu.mrg", "029", MarkerPictures[1], true);
  LoadManPicture("pic\\KongFu.mrg", "076", MarkerPictures[2], true);
  LoadManPicture("pic\\KongFu.mrg", "086", MarkerPictures[3], true);
  LoadManPicture("pic\\KongFu3.mrg", "187", MarkerPictures[4], true);
  LoadManPicture("pic\\ItemNpc1.mrg", "year9201", MarkerPictures[5], true);
  LoadManPicture("pic\\ItemNpc1.mrg", "year9202", MarkerPictures[6], true);
}

void TManPictures::LoadHeartAndMark() {
  if (HeartAndMarkLoaded) return;
  HeartAndMarkLoaded = true;
  LoadManPicture("pic\\ItemNpc1.mrg", "mLheart2", HeartPictures[0], true);
  LoadManPicture("pic\\ItemNpc1.mrg", "mLheart1", HeartPictures[1], true);
  LoadManPicture("pic\\KongFu3.mrg", "199", MarkPicture, true);
}
