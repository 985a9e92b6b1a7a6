#include "features/minigames/qe_scenegames_b.h"

#include <algorithm>
#include <vector>

#include "features/minigames/RP_smallgame.h"
#include "features/minigames/TNim_FastBlade.h"
#include "features/minigames/Tmef_FindDirtDollGame.h"
#include "features/minigames/Tmef_InterForce.h"
#include "features/minigames/Tmef_KillAssassin.h"
#include "features/minigames/Tmef_OddEvenGame.h"
#include "features/minigames/Tmef_PassRiver.h"
#include "features/minigames/ZQW_FireToad.h"
#include "features/minigames/qe_minigames.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "text/qe_tpu_chin.h"

namespace scenegames_b {

TGameArchive::TGameArchive(std::string_view fileName) {
  try {
    mrg_ = std::make_unique<Tqe_MrgFile>(fileName, MrgMissing::Empty);
  } catch (const std::exception& e) {
    WriteWarningLog("mini-game: archive " + std::string(fileName) + " unreadable: " + e.what());
    mrg_.reset();
  }
}

TGameArchive::~TGameArchive() = default;

void TGameArchive::Sprite(std::string_view entry, Tqe_Mem8bit& picture) {
  if (mrg_) {
    const int32_t index = mrg_->IndexOf(entry);
    if (index >= 0) {
      mrg_->Seek(index, 0);
      picture.LoadFromMrg(*mrg_, index);
    } else {
      WriteWarningLog("mini-game: no picture " + std::string(entry) + " in " + mrg_->FileName());
    }
  }
  picture.SetKeyColour(0);
  picture.SetUseKey(true);
}

void TGameArchive::Jpeg(std::string_view entry, int32_t width, int32_t height, Tqe_PlainPic& picture) {
  picture.SetSize(width, height);
  const int32_t index = mrg_ ? mrg_->IndexOf(entry) : -1;
  TIJL_JpgToBmp jpeg;
  const plat::Rect whole = plat::MakeRect(0, 0, width, height);
  if (index < 0 || !jpeg.OpenEntry(index, *mrg_)) {
    WriteWarningLog("mini-game: background " + std::string(entry) + " missing or damaged");
    return;
  }
  const plat::Rect r = jpeg.ClippedRegion(whole);
  if (r.Empty() || r.left != 0 || r.top != 0) return;
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(r.Width());
  // The decode buffer stays between calls (a level change decodes a whole screen picture; a fresh buffer
  // each time costs more than the decode), and the rows convert straight into the picture.
  thread_local std::vector<uint8_t> bgr;
  bgr.resize(rowBytes * static_cast<size_t>(r.Height()));
  if (!jpeg.DecodeRect(bgr.data(), bgr.size(), r)) {
    WriteWarningLog("mini-game: background " + std::string(entry) + " damaged");
    return;
  }
  for (int32_t y = 0; y < r.Height(); ++y)
    TIJL_JpgToBmp::BitmapToRgb565(bgr.data() + static_cast<size_t>(y) * rowBytes, r.Width(), 1, static_cast<int32_t>(rowBytes),
                                  picture.Pixels() + static_cast<size_t>(y) * width);
}

void Draw(int32_t x, int32_t y, const Tqe_MemSur& picture, bool useKey) {
  if (qe_ScreenPic.Loaded() && picture.Loaded()) qe_ScreenPic.DrawFrom(x, y, picture, useKey);
}

void DrawPart(int32_t x, int32_t y, const Tqe_MemSur& picture, const plat::Rect& src, bool useKey) {
  if (qe_ScreenPic.Loaded() && picture.Loaded()) qe_ScreenPic.DrawPartFrom(x, y, picture, src, useKey);
}

void DrawWindowPicture(std::string_view name, int32_t x, int32_t y) {
  if (!qe_CachePicDB || !qe_ScreenPic.Loaded()) return;
  const int32_t index = qe_CachePicDB->IndexOfPicture(name);
  if (index >= 0) qe_CachePicDB->DrawPictureToPic(index, qe_ScreenPic, x, y, true);
}

void Text(int32_t x, int32_t y, std::string_view text, int32_t fore, int32_t wrap, int32_t lineHeight, uint8_t style,
          int32_t back) {
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextToPic(x, y, style, fore, back, wrap, lineHeight, text, qe_ScreenPic, true);
}

void LargeText(int32_t x, int32_t y, std::string_view text, int32_t fore, int32_t wrap, int32_t lineHeight,
               uint8_t style, int32_t back, bool transparent) {
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextLargeToPic(x, y, style, fore, back, wrap, lineHeight, text, qe_ScreenPic, transparent);
}

void SendEndMessagesAndLeave() {
  if (qe_MsgSender) {
    qe_MsgSender->SendKind98(190, std::string{static_cast<char>(qe_SceneHosting.TableNumber & 0xFF), 3});
    qe_MsgSender->SendKind98(22, std::string{5, 0});
  }
  LeaveGame();
}

void LeaveGame() {
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

TGameWatch::TGameWatch() : mark_(CurrentTimeMs) {}

void TGameWatch::Start() {
  if (!idle_) return;
  mark_ = CurrentTimeMs;
  idle_ = false;
}

void TGameWatch::Restart() {
  mark_ = CurrentTimeMs;
  idle_ = false;
}

uint32_t TGameWatch::Elapsed() const { return CurrentTimeMs - mark_; }

bool TGameWatch::Expired(uint32_t interval) {
  if (CurrentTimeMs - mark_ < interval) return false;
  idle_ = true;
  return true;
}

}  // namespace scenegames_b


void RegisterSceneGamesB(TMiniGameRegistry& r) {
  r.SetGame({31}, [](int32_t) { return new Tmef_PassRiver; });
  r.SetGame({30, 61}, [](int32_t mode) { return new Tmef_KillAssassin(mode); });
  r.SetGame({28}, [](int32_t) { return new TNim_FastBlade; });
  r.SetGame({23}, [](int32_t) { return new Tmef_FindDirtDollGame; });
  r.SetGame({29}, [](int32_t) { return new Tmef_InterForce; });
  r.SetGame({21}, [](int32_t) { return new Tmef_OddEvenGame; });
  r.SetGame({27}, [](int32_t) { return new Trp_FlapFly; });
  r.SetGame({15}, [](int32_t) { return new ZQW_FireToadHandle; });
}
