#include "features/minigames/TVor_Number.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"

TVor_Number::TVor_Number() {
  Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
  LoadGameSprite(mrg, "Number", smallDigits);
  LoadGameSprite(mrg, "Number01", bigDigits);
  LoadGameSprite(mrg, "NumBoard", board);
}

void TVor_Number::Draw(int32_t value) const {
  if (qe_ScreenPic.Loaded()) DrawInto(qe_ScreenPic, value);
}

void TVor_Number::DrawInto(Tqe_PlainPic& target, int32_t value) const {
  target.DrawPartFrom(x, y, board, plat::MakeRect(0, 0, 60, 60), true);
  if (value <= 0) return;
  if (value <= 9) {
    target.DrawPartFrom(x + 6, y + 6, bigDigits, plat::Rect{(value - 1) * 48, 0, value * 48, 48}, true);
    return;
  }
  const std::string text = std::to_string(value);
  const int d1 = text[0] - '0', d2 = text[1] - '0';
  target.DrawPartFrom(x + 6, y + 6, smallDigits, plat::Rect{d1 * 24, 0, d1 * 24 + 24, 48}, true);
  target.DrawPartFrom(x + 29, y + 6, smallDigits, plat::Rect{d2 * 24, 0, d2 * 24 + 24, 48}, true);
}

int32_t FindBagItemByCode(int16_t code) {
  if (!qe_Role) return -1;
  const auto& list = qe_Role->bag[2];
  const int32_t n = std::min<int32_t>(qe_Role->listLength[2], Tqe_Role::kListSize);
  for (int32_t i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)].itemCode == code) return i;
  return -1;
}

void ClipToGameArea(int32_t& x, int32_t& y, const plat::Rect& src, plat::Rect& dst) {
  const int32_t w = src.right - src.left, h = src.bottom - src.top;
  const int32_t left = std::max(x, 74), top = std::max(y, 4);
  const int32_t right = std::min(x + w, 714), bottom = std::min(y + h, 484);
  if (w <= 0 || h <= 0 || left >= right || top >= bottom) {
    dst = plat::Rect{};
    return;
  }
  dst.left = src.left + (left - x);
  dst.top = src.top + (top - y);
  dst.right = dst.left + (right - left);
  dst.bottom = dst.top + (bottom - top);
  x = left;
  y = top;
}

void LoadGameSprite(Tqe_MrgFile& mrg, std::string_view name, Tqe_Mem8bit& picture) {
  const int32_t index = mrg.IndexOf(name);
  if (index >= 0) {
    mrg.Seek(index, 0);
    picture.LoadFromMrg(mrg, index);
  } else {
    WriteWarningLog("mini-game: no picture " + std::string(name) + " in " + mrg.FileName());
  }
  picture.SetKeyColour(0);
  picture.SetUseKey(true);
  picture.KeepOpaqueRuns();  // a sheet only drawn from: its keyed draws skip its rows' transparent parts
}

void LoadGameBackground(std::string_view name, Tqe_PlainPic& picture) {
  picture.SetSize(640, 480);
  Tqe_MrgFile mrg("pic\\VorGB.mrg", MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(name);
  TIJL_JpgToBmp jpeg;
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(640);
  const bool opened = index >= 0 && jpeg.OpenEntry(index, mrg);
  // The decode buffer (a whole background's rows) is made only for an entry that opened.
  std::vector<uint8_t> bgr(opened ? rowBytes * 480 : 0);
  if (!opened || !jpeg.DecodeRect(bgr.data(), bgr.size(), plat::MakeRect(0, 0, 640, 480)) ||
      jpeg.ClippedRegion(plat::MakeRect(0, 0, 640, 480)) != plat::MakeRect(0, 0, 640, 480)) {
    WriteWarningLog("mini-game: background " + std::string(name) + " missing or damaged");
    return;
  }
  TIJL_JpgToBmp::BitmapToRgb565(bgr.data(), 640, 480, static_cast<int32_t>(rowBytes), picture.Pixels());
}

void DrawGamePart(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& src, bool useKey) {
  if (qe_ScreenPic.Loaded() && source.Loaded()) qe_ScreenPic.DrawPartFrom(x, y, source, src, useKey);
}
