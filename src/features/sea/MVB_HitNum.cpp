#include "features/sea/MVB_HitNum.h"

#include <algorithm>
#include <string>

#include "core/qe_gameset.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"

void TMVB_SingleNumJump::Place(int digit, int32_t x, int index, int32_t y) {
  X = x;
  Y = y;
  Step = index;
  Digit = static_cast<uint8_t>(std::clamp(digit, 0, 9));
}

namespace {

// The per-character setting that shows the hit numbers as pictures.
bool PictureNumbers() { return qe_GameSet && qe_GameSet->Options[90] != 0; }

std::shared_ptr<Tqe_PlainPic> LoadDigitStrip() {
  try {
    Tqe_MrgFile archive("pic\\FlashPic02.mrg", MrgMissing::Empty);
    const int32_t index = archive.IndexOf("613");
    if (index < 0) return nullptr;
    auto pic = std::make_shared<Tqe_PlainPic>();
    pic->LoadFromMrg(archive, index);
    if (!pic->Loaded()) return nullptr;
    pic->SetUseKey(true);
    return pic;
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("hit number digits: ") + e.what());
  }
  return nullptr;
}

// The strip is read once and shared by every number on screen (the gates, forts and batteries each carry
// one); it is read again only after all of them are gone.
std::shared_ptr<Tqe_PlainPic> SharedDigitStrip() {
  static std::weak_ptr<Tqe_PlainPic> shared;
  if (std::shared_ptr<Tqe_PlainPic> pic = shared.lock()) return pic;
  std::shared_ptr<Tqe_PlainPic> pic = LoadDigitStrip();
  shared = pic;
  return pic;
}

}  // namespace

void TMVB_SingleNumJump::Draw(int32_t viewX, int32_t viewY, const Tqe_PlainPic* strip) {
  const int32_t h = JumpHeights[static_cast<size_t>(std::clamp(Step, 0, 21))];
  if (strip) {
    if (qe_ScreenPic.Loaded())
      qe_ScreenPic.DrawPartFrom(X - viewX, Y - viewY - h, *strip, plat::Rect{0, 30 + 15 * Digit, 15, 45 + 15 * Digit}, true);
  } else if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawText(X - viewX, Y - viewY - h, 0, 0xF800, 0, 468, 15, std::string(1, static_cast<char>('0' + Digit)), qe_ScreenPic.View(), true);
  if (Step < 21) ++Step;
}

void TMVB_HitNumJump::Start(int32_t value, int32_t x, int32_t y) {
  Value = std::clamp(value, 0, 999999);
  Done = 0;
  StartMs = 0;
  Layout(x, y);
}

void TMVB_HitNumJump::Layout(int32_t x, int32_t y) {
  int32_t v = Value;
  std::array<int, 6> digits{};
  for (size_t i = 0; i < 5; ++i, v /= 10) digits[i] = v % 10;
  digits[5] = Value / 100000;
  DigitCount = static_cast<uint8_t>(std::to_string(Value).size());
  for (int index = 0; index < 6; ++index) Digits[static_cast<size_t>(index)].Place(digits[static_cast<size_t>(index)], x + 60 - 15 * index, index, y);
}

void TMVB_HitNumJump::Step(int32_t viewX, int32_t viewY) {
  if (StartMs == 0) {
    StartMs = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  } else if (Done) {
    return;
  } else if (CurrentTimeMs - StartMs > 2000) {
    Done = 1;
    return;
  }
  const bool pictures = PictureNumbers();
  if (pictures && !StripTried) {
    StripTried = true;
    Strip = SharedDigitStrip();
  }
  // Picture numbers without their strip show nothing.
  if (pictures && !Strip) return;
  for (int i = std::min<int>(DigitCount, 6) - 1; i >= 0; --i)
    Digits[static_cast<size_t>(i)].Draw(viewX, viewY, pictures ? Strip.get() : nullptr);
}
