#include "windows/hud/B_JPG_Animation.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TB_JPGAnim* qe_JPGAnim = nullptr;

namespace {

// Opens an archive of the data folder; a missing one is empty, an unreadable one is empty with a log line.
std::unique_ptr<Tqe_MrgFile> OpenArchive(const char* name) {
  try {
    return std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("picture sequence: archive unusable: ") + name + ": " + e.what());
    return nullptr;
  }
}

std::string Digits(int n, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, n);
  return text;
}

}  // namespace

std::vector<std::string> TB_JPGAnim::FrameNames(uint8_t sequence, bool simplified) {
  std::vector<std::string> names;
  if (sequence == 0) {
    for (int n = 1; n <= 157; ++n) {
      if (n <= 39) names.push_back("T100" + std::to_string(n / 10) + std::to_string(n % 10));
      else if (n <= 48) names.push_back((simplified ? "G100" : "T100") + std::to_string(n));
      else names.push_back("T10" + std::to_string(n / 100) + Digits(n % 100, 2));
    }
  } else {
    for (int n = 1; n <= 239; ++n) {
      if (n <= 234) names.push_back("T20" + Digits(n, 3));
      else if (n == 235) names.push_back(simplified ? "G20235" : "T20235");
      else names.push_back("T20" + std::to_string(n));
    }
  }
  return names;
}

uint32_t TB_JPGAnim::IntervalFrom(uint8_t sequence, int index) {
  if (sequence == 0) {
    switch (index) {
      case 128: return 60;
      case 133: return 130;
      case 156: return 1000;
      default: return 0;
    }
  }
  switch (index) {
    case 171: return 60;
    case 203: return 115;
    case 234: return 1500;
    case 235: return 115;
    case 238: return 1000;
    default: return 0;
  }
}

TB_JPGAnim::TB_JPGAnim(uint8_t sequence) {
  Sequence = sequence > 1 ? 1 : sequence;
  SetBounds(273, 130, 254, 194);
  if (auto menu = OpenArchive("pic\\VorGame4.mrg")) {
    const int32_t index = menu->IndexOf("antibg");
    if (index >= 0) {
      menu->Seek(index, 0);
      Background.LoadFromMrg(*menu, index);
    }
  }
  Background.SetUseKey(true);
  frameArchive_ = OpenArchive("pic\\smlanti.mrg");
  for (const std::string& name : FrameNames(Sequence, IsSimplifiedMode(false)))
    Frames.push_back(frameArchive_ ? frameArchive_->IndexOf(name) : -1);
  CurrentFrame = 0;
  LastFrameTime = CurrentTimeMs;
  FrameInterval = Sequence == 0 ? 130 : 115;
  Buffer.assign(kBufferSize, 0);
  DecodeFrame(0);
}

TB_JPGAnim::~TB_JPGAnim() {
  if (qe_JPGAnim == this) qe_JPGAnim = nullptr;
}

void TB_JPGAnim::Open(TB_JPGAnim* current, uint8_t sequence) {
  if (!qe_JPGAnim) {
    qe_JPGAnim = new TB_JPGAnim(sequence);
    if (qe_MenuHandler) {
      qe_MenuHandler->AddWindow(qe_JPGAnim);
      qe_MenuHandler->SetWindowVisible(qe_JPGAnim, true);
    } else {
      qe_JPGAnim->Visible = 1;
    }
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(current);
    qe_MenuHandler->SetModal(true, current);
  }
}

void TB_JPGAnim::Close() {
  TB_JPGAnim* w = qe_JPGAnim;
  if (!w) return;
  qe_JPGAnim = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->QueueFree(w);
  } else {
    delete w;
  }
}

bool TB_JPGAnim::DecodeFrame(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Frames.size() || !frameArchive_) return false;
  const int32_t entry = Frames[static_cast<size_t>(index)];
  if (entry < 0) return false;
  frameArchive_->Seek(entry, 0);
  if (!Decoder.OpenEntry(entry, *frameArchive_)) return false;
  const plat::Rect area{0, 0, kFrameWidth, kFrameHeight};
  // Only the frame area is decoded: a bigger picture is cut to it, a smaller one fills its top-left part.
  const plat::Rect got = Decoder.ClippedRegion(area);
  if (!Decoder.DecodeRect(Buffer.data(), Buffer.size(), area)) return false;
  const int32_t w = got.right - got.left, h = got.bottom - got.top;
  if (w <= 0 || h <= 0) return false;
  const auto stride = static_cast<int32_t>(TIJL_JpgToBmp::RowBytes(w));
  uint16_t* pixels = FramePicture.Pixels();
  if (w < kFrameWidth || h < kFrameHeight) std::fill_n(pixels, kFrameWidth * kFrameHeight, uint16_t{0});
  for (int32_t y = 0; y < h; ++y)
    TIJL_JpgToBmp::BitmapToRgb565(Buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(stride), w, 1,
                                  stride, pixels + static_cast<size_t>(y) * kFrameWidth);
  return true;
}

void TB_JPGAnim::Advance() {
  const uint32_t now = CurrentTimeMs;
  if (now - LastFrameTime <= FrameInterval) return;
  if (Frames.empty() || CurrentFrame + 1u >= Frames.size()) {
    const int last = CurrentFrame;
    // The callback may open another window; the pop-up closes after it as the opener expects.
    if (OnEnd) {
      auto end = OnEnd;
      end(last);
    }
    if (qe_JPGAnim == this) Close();
    return;
  }
  ++CurrentFrame;
  if (const uint32_t interval = IntervalFrom(Sequence, CurrentFrame)) FrameInterval = interval;
  DecodeFrame(CurrentFrame);  // a frame that cannot be decoded keeps the previous picture
  LastFrameTime = now;
}

void TB_JPGAnim::Paint() {
  Advance();
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  if (Background.Loaded()) {
    const plat::SurfaceView bg = Background.View();
    plat::Blit(view, Left, Top, bg, plat::MakeRect(0, 0, bg.width, bg.height), Background.UseKey(),
               Background.KeyColour());
  }
  const plat::SurfaceView frame = FramePicture.View();
  plat::Blit(view, Left + 7, Top + 7, frame, plat::MakeRect(0, 0, frame.width, frame.height), false, 0);
}

void TB_JPGAnim::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  Paint();
}
