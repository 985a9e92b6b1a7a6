#include "features/life/Mef_Radar.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_sound.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tmef_Radar* qe_Radar = nullptr;

namespace {

constexpr int kDotFrameWidth = 93, kDotFrameHeight = 94, kDotFrames = 6;
constexpr int kDirectionSize = 41;

struct TDotPace {
  uint32_t framePeriod;
  const char* sound;
  uint32_t soundPeriod;
};
// By level 0..5: the dots' frame period, the beep and how often it may sound.
constexpr TDotPace kPaces[6] = {{50, "radars1", 80},    {80, "radars1", 400},   {160, "radars2", 800},
                                {200, "radars3", 1000}, {280, "radars4", 1500}, {330, "radars5", 2000}};
// Where the direction part is drawn inside the window, by direction 1..8.
constexpr int kOffsets[9][2] = {{0, 0}, {28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}};

Tqe_Button* RadarButton(Tqe_GrBasic* parent, int left, const char* simplified, const char* normal,
                        std::function<void()> onClick) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(left, 102, 40, 20);
  b->Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? simplified : normal);
  b->OnClick = std::move(onClick);
  return b;
}

void SendRadarAnswer(uint16_t area, uint8_t answer) {
  if (!qe_MsgSender) return;
  std::string body;
  body.push_back(static_cast<char>(area & 0xFF));
  body.push_back(static_cast<char>(area >> 8));
  body.push_back(static_cast<char>(answer));
  qe_MsgSender->SendKindA0(2, body);
}

}  // namespace

Tmef_Radar::Tmef_Radar() {
  SetBounds(690, 344, 101, 102);
  Tqe_UiPictures& pictures = UiPictures();
  Background = pictures.IndexOfPicture("radar");
  Sweep = pictures.IndexOfPicture("radar01");
  RedDots = pictures.IndexOfPicture("radarR");
  GreenDots = pictures.IndexOfPicture("radarG");
  YellowDots = pictures.IndexOfPicture("radarY");
  ApplyOff = pictures.IndexOfPicture("UnApp");
  CancelOff = pictures.IndexOfPicture("UnCan");
  Picture = Background;
  ApplyButton = RadarButton(this, 0, "AppRes_s", "AppRes", [this] { Apply(); });
  CancelButton = RadarButton(this, 60, "CanSer_s", "CanSer", [this] { Cancel(); });
  Visible = 1;
}

void Tmef_Radar::SetDirection(uint8_t direction) {
  DirectionRect = {direction * kDirectionSize, 0, direction * kDirectionSize + kDirectionSize, kDirectionSize};
  if (direction >= 1 && direction <= 8) {
    OffsetX = kOffsets[direction][0];
    OffsetY = kOffsets[direction][1];
  }
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
  ApplyButton->SetVisible(false);
  CancelButton->SetVisible(false);
}

void Tmef_Radar::Apply() { SendRadarAnswer(AreaNumber, 1); }
void Tmef_Radar::Cancel() { SendRadarAnswer(AreaNumber, 2); }

void Tmef_Radar::Close() {
  if (qe_Radar != this) return;
  qe_Radar = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}

void Tmef_Radar::DrawDots(int picture, uint32_t framePeriod) {
  const int left = DotFrame * kDotFrameWidth;
  UiDrawPicturePart(picture, Left + 4, Top + 4, {left, 0, left + kDotFrameWidth, kDotFrameHeight}, true);
  if (CurrentTimeMs - FrameTime > framePeriod) {
    FrameTime = CurrentTimeMs;
    DotFrame = static_cast<uint8_t>((DotFrame + 1) % kDotFrames);
  }
}

void Tmef_Radar::Paint() {
  UiDrawPicture(Background, Left, Top, true);
  const uint32_t now = CurrentTimeMs;
  if (Level != 0) {
    UiDrawPicture(ApplyOff, Left, Top + 102, true);
    ApplyButton->SetVisible(false);
  } else {
    ApplyButton->SetVisible(true);
  }
  if (now - OpenTime <= kCancelDelay && Level != 0) {
    UiDrawPicture(CancelOff, Left + 60, Top + 102, true);
    CancelButton->SetVisible(false);
  } else {
    CancelButton->SetVisible(true);
  }
  if (SweepCount >= kSweepSteps) {
    const TDotPace& pace = kPaces[Level <= 5 ? Level : 5];
    const int dots = Level <= 1 ? RedDots : Level <= 3 ? YellowDots : GreenDots;
    DrawDots(dots, pace.framePeriod);
    if (now - LastSoundTime > pace.soundPeriod) {
      PlaySoundEffect(pace.sound, Level != 0);
      LastSoundTime = now;
    }
    return;
  }
  UiDrawPicturePart(Sweep, Left + 29, Top + 31, {0, 0, kDirectionSize, kDirectionSize}, true);
  if (now - FrameTime > kSweepStep) {
    FrameTime = now;
    LastSoundTime = now;
    ++SweepCount;
    UiDrawPicturePart(Sweep, Left + OffsetX, Top + OffsetY, DirectionRect, true);
  }
}

void Tmef_Radar::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Tqe_Form::Update(manager);
}

void HandleRadarFound(std::string_view body) {
  TMsgBody in(body);
  const uint8_t result = in.U8(), level = in.U8(), direction = in.U8();
  const uint16_t area = in.U16();
  if (result == 2) {
    GameNotice("已经没有资源可探勘了", 0);
  } else if (result == 3) {
    GameNotice("你目前的资源区已经有3个了 不能在探勘了", 0);
  } else if (result == 1) {
    if (!qe_Radar) {
      qe_Radar = new Tmef_Radar();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Radar);
    }
    qe_Radar->FrameTime = CurrentTimeMs;
    qe_Radar->OpenTime = CurrentTimeMs;
    qe_Radar->Level = level <= 5 ? level : 5;
    qe_Radar->AreaNumber = area;
    qe_Radar->SetDirection(direction <= 8 ? direction : 0);
  }
}

void HandleRadarLevel(std::string_view body) {
  const uint8_t level = TMsgBody(body).U8();
  if (qe_Radar) qe_Radar->Level = level <= 5 ? level : 5;
}

void FreeRadar() {
  if (!qe_Radar) return;
  Tmef_Radar* r = qe_Radar;
  qe_Radar = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, r);
    qe_MenuHandler->RemoveWindow(r);
  }
  delete r;
}
