#include "features/minigames/qe_gamepics.h"

#include <vector>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"

void LoadJpegPicture(Tqe_MrgFile& mrg, std::string_view name, int32_t w, int32_t h, Tqe_PlainPic& picture) {
  picture.SetSize(w, h);
  const int32_t index = mrg.IndexOf(name);
  TIJL_JpgToBmp jpeg;
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(w);
  const plat::Rect whole = plat::MakeRect(0, 0, w, h);
  const bool opened = index >= 0 && jpeg.OpenEntry(index, mrg) && jpeg.ClippedRegion(whole) == whole;
  // The decode buffer (a whole picture's rows) is made only for an entry that opened.
  std::vector<uint8_t> bgr(opened ? rowBytes * static_cast<size_t>(h) : 0);
  if (!opened || !jpeg.DecodeRect(bgr.data(), bgr.size(), whole)) {
    WriteWarningLog("mini-game: picture " + std::string(name) + " of " + mrg.FileName() + " missing or damaged");
    return;
  }
  TIJL_JpgToBmp::BitmapToRgb565(bgr.data(), w, h, static_cast<int32_t>(rowBytes), picture.Pixels());
}

void LoadJpegPicture(std::string_view archive, std::string_view name, int32_t w, int32_t h, Tqe_PlainPic& picture) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  LoadJpegPicture(mrg, name, w, h, picture);
}

void LoadArchiveSprite(std::string_view archive, std::string_view name, Tqe_Mem8bit& picture) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  LoadGameSprite(mrg, name, picture);
}

uint32_t SystemCounterMs() { return static_cast<uint32_t>(plat::MonotonicMs()); }

void ShowGameCursor(int kind) {
  if (kind == kArrowCursor) kind = 0;
  if (kind == kHiddenCursor && !qe_ScreenCursors.Has(kHiddenCursor)) {
    // The hidden cursor: one transparent pixel.
    TCursorImage none;
    TCursorFrame f;
    f.width = f.height = 1;
    f.pixels = {0};
    f.opaque = {0};
    none.frames.push_back(std::move(f));
    qe_ScreenCursors.Register(kHiddenCursor, std::move(none));
  }
  qe_ScreenCursors.Select(kind, CurrentTimeMs);
}

int ShownGameCursor() { return qe_ScreenCursors.Selected(); }

void LoadGameCursor(int kind, const std::string& file) { qe_ScreenCursors.LoadFile(kind, file); }

void DrawGameText(int32_t x, int32_t y, uint8_t style, uint16_t colour, int32_t wrap, int32_t lineHeight, std::string_view text) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, style, colour, 0, wrap, lineHeight, text, qe_ScreenPic, true);
}

void DrawGameTextLarge(int32_t x, int32_t y, uint8_t style, uint16_t colour, int32_t wrap, int32_t lineHeight,
                       std::string_view text) {
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextLargeToPic(x, y, style, colour, 0, wrap, lineHeight, text, qe_ScreenPic, true);
}

void DrawGameTextLargeOn(int32_t x, int32_t y, uint16_t fore, uint16_t back, int32_t wrap, int32_t lineHeight,
                         std::string_view text) {
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextLargeToPic(x, y, 0, fore, back, wrap, lineHeight, text, qe_ScreenPic, false);
}

void DrawGameTextOn(int32_t x, int32_t y, uint16_t fore, uint16_t back, int32_t wrap, int32_t lineHeight, std::string_view text) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 0, fore, back, wrap, lineHeight, text, qe_ScreenPic, false);
}

void TGameBorder::Load() {
  Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
  LoadGameSprite(mrg, "UDframe", topBottom);
  LoadGameSprite(mrg, "LRframe", leftRight);
}

void TGameBorder::Draw() const {
  DrawGamePart(74, 4, leftRight, plat::Rect{0, 0, 11, 480});
  DrawGamePart(703, 4, leftRight, plat::Rect{11, 0, 22, 480});
  DrawGamePart(85, 4, topBottom, plat::Rect{0, 0, 618, 11});
  DrawGamePart(85, 473, topBottom, plat::Rect{0, 11, 618, 22});
}
