#include "ui/qe_light.h"

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_textutil.h"
#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_PlainPic& ScenePicture() { return qe_ScreenPic; }

std::unique_ptr<Tqe_Mem8bit> LoadArchivePicture(Tqe_MrgFile& archive, const std::string& entryName) {
  int32_t index = archive.IndexOf(entryName);
  if (index < 0) return nullptr;
  auto pic = std::make_unique<Tqe_Mem8bit>();
  archive.Seek(index, 0);
  pic->LoadFromMrg(archive, index);
  pic->SetUseKey(true);
  pic->SetKeyColour(0);
  return pic;
}

namespace {
bool Over(const Tqe_MenuHandler& m, int x, int y, int w, int h) {
  return m.MouseX >= x && m.MouseX < x + w && m.MouseY >= y && m.MouseY < y + h;
}
void DrawTextToScene(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore,
                     int style) {
  Tqe_PlainPic& pic = ScenePicture();
  if (!pic.Loaded()) return;
  UiText().DrawText(pic.View(), 0, x, y, true, text, lineHeight, wrap, back, fore, style);
}
void DrawUiPictureToScene(int index, int x, int y, const plat::Rect* src) {
  if (!qe_CachePicDB || index < 0 || index >= Tqe_CachePicDB::kMaxPictures || !ScenePicture().Loaded()) return;
  if (src) {
    qe_CachePicDB->DrawPicturePartToPic(index, ScenePicture(), x, y, *src, true);
  } else {
    qe_CachePicDB->DrawPictureToPic(index, ScenePicture(), x, y, true);
  }
}
}  // namespace

// ---- TB_SGameBtn ----

TB_SGameBtn::TB_SGameBtn(Tqe_MrgFile* archive, const std::string& pictureName) {
  if (archive && !pictureName.empty()) {
    Picture = LoadArchivePicture(*archive, pictureName);
  } else if (!archive) {
    UiPicture = UiPictures().IndexOfPicture(pictureName);
  }
}

void TB_SGameBtn::SetBounds(int x, int y, int frameWidth, int frameHeight) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  FrameWidth = static_cast<uint16_t>(frameWidth);
  FrameHeight = static_cast<uint16_t>(frameHeight);
}

void TB_SGameBtn::MouseDown(int x, int y) {
  if (!Enabled) return;
  if (Kind == 0) {
    if (OnClickXY) OnClickXY(x, y);
    return;
  }
  Frame = Kind;
  PressTime = qe_CurrentTime;
  Pressing = 1;
}

void TB_SGameBtn::Draw() {
  uint32_t now = qe_CurrentTime;
  if (Pressing && now - PressTime > 250) {
    if (Kind == 1) {
      Pressing = 0;
      Frame = 0;
      if (OnClick) OnClick();
    } else if (Kind == 2) {
      Pressing = 0;
      Frame = Hovered ? 0 : 1;
      if (OnClick) OnClick();
    }
  }
  if (!Pressing) {
    Frame = 0;
    if (Kind == 2 && Enabled) Frame = Hovered ? 0 : 1;
  }
  plat::Rect src{Frame * FrameWidth, 0, (Frame + 1) * FrameWidth, FrameHeight};
  if (Picture) {
    if (ScenePicture().Loaded()) ScenePicture().DrawPartFrom(X, Y, *Picture, src, true);
  } else {
    DrawUiPictureToScene(UiPicture, X, Y, &src);
  }
}

void TB_SGameBtn::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Hovered = 0;
  if (Over(manager, X, Y, FrameWidth, FrameHeight)) {
    manager.SetHoverObject(this);
    Hovered = 1;
  }
  Draw();
}

// ---- TB_SGameImage ----

TB_SGameImage::TB_SGameImage(Tqe_MrgFile* archive, const std::string& pictureName) {
  if (archive && !pictureName.empty()) Picture = LoadArchivePicture(*archive, pictureName);
}

void TB_SGameImage::SetBounds(int x, int y, int width, int height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width);
  Height = static_cast<uint16_t>(height);
}

void TB_SGameImage::Draw() {
  if (!Visible || !Picture || !ScenePicture().Loaded()) return;
  ScenePicture().DrawPartFrom(X, Y, *Picture, plat::Rect{0, 0, Width, Height}, true);
}

// ---- TB_SGameMsgForm ----

TB_SGameMsgForm::TB_SGameMsgForm() {
  Picture = UiPictures().IndexOfPicture("add004");
  X = (800 - 196) / 2;
  Y = (600 - 144) / 2;
  YesButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes001");
  YesButton->SetBounds(X + 30, Y + 100, 48, 20);
  YesButton->Kind = 1;
  YesButton->OnClick = [this] { Answer(true); };
  NoButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes002");
  NoButton->SetBounds(X + 113, Y + 100, 48, 20);
  NoButton->Kind = 1;
  NoButton->OnClick = [this] { Answer(false); };
}

void TB_SGameMsgForm::Answer(bool ok) {
  Shown = 0;
  if (OnResult) OnResult(ok, Value);
}

void TB_SGameMsgForm::Show(const std::string& text, int mode, int32_t value,
                           std::function<void(bool, int32_t)> onResult) {
  Shown = 1;
  OnResult = std::move(onResult);
  Value = value;
  if (mode == 0) {
    YesButton->Visible = 0;
    NoButton->Visible = 0;
  } else if (mode == 1) {
    YesButton->Visible = 1;
    NoButton->Visible = 1;
    YesButton->X = static_cast<uint16_t>(X + 30);
    NoButton->X = static_cast<uint16_t>(X + 113);
  } else if (mode == 2) {
    YesButton->Visible = 1;
    NoButton->Visible = 0;
    YesButton->X = static_cast<uint16_t>(X + 74);
  }
  Mode = static_cast<uint8_t>(mode);
  std::string wrapped = text;
  WrapTextColumns(wrapped, 20);
  Lines.clear();
  size_t pos = 0;
  while (true) {
    size_t cr = wrapped.find('\r', pos);
    std::string line = wrapped.substr(pos, cr == std::string::npos ? std::string::npos : cr - pos);
    int i = static_cast<int>(Lines.size());
    int w = static_cast<int>(line.size()) * 8;
    Lines.push_back({line, (Width - w) / 2, 20 + 20 * i, w, 20});
    if (cr == std::string::npos) break;
    pos = cr + 1;
  }
}

void TB_SGameMsgForm::CloseOk() {
  if (Mode != 0) return;
  Pending = 0;
  if (OnResult) OnResult(true, Value);
  std::function<void()> close = std::move(OnClose);
  OnClose = nullptr;
  if (close) close();
}

void TB_SGameMsgForm::Update(Tqe_MenuHandler& manager) {
  if (!Shown) return;
  if (Over(manager, X, Y, Width, Height)) manager.SetHoverObject(this);
  Draw();
  YesButton->Update(manager);
  NoButton->Update(manager);
}

void TB_SGameMsgForm::Draw() {
  DrawUiPictureToScene(Picture, X, Y, nullptr);
  for (const TSGameMsgLine& l : Lines) DrawTextToScene(X + l.X, Y + l.Y, l.Text, 20, l.Width, 0, 0x0841, 0);
}

// ---- TB_SGameLabel ----

void TB_SGameLabel::SetBounds(int x, int y, int width, int height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width);
  Height = static_cast<uint16_t>(height);
}

void TB_SGameLabel::SetBlinking(bool on) {
  Blinking = on ? 1 : 0;
  BlinkStart = qe_CurrentTime;
}

void TB_SGameLabel::SetVisible(bool on) {
  Visible = on ? 1 : 0;
  BlinkStart = qe_CurrentTime;
}

void TB_SGameLabel::BlinkStep() {
  uint32_t now = qe_CurrentTime;
  if (!Blinking || now < BlinkStart) return;
  if (Lit && now - BlinkStart > BlinkOnTime) {
    Lit = 0;
    BlinkStart = now;
  } else if (!Lit && now - BlinkStart > BlinkOffTime) {
    Lit = 1;
    BlinkStart = now;
  }
}

void TB_SGameLabel::Draw() {
  BlinkStep();
  if (Visible && Lit) DrawTextToScene(X, Y, Text, Height, Width, BackColor, FontColor, 1);
}

// ---- TB_Timer ----

void TB_Timer::ShowRemaining() {
  Hours = static_cast<uint8_t>(Remaining / 360000);
  Minutes = static_cast<uint8_t>(Remaining / 6000 % 60);
  Seconds = static_cast<uint8_t>(Remaining / 100 % 60);
  Hundredths = static_cast<uint8_t>(Remaining % 100);
}

void TB_Timer::SetTime(int hours, int minutes, int seconds, int hundredths) {
  Hours = static_cast<uint8_t>(hours);
  Minutes = static_cast<uint8_t>(minutes);
  Seconds = static_cast<uint8_t>(seconds);
  Hundredths = static_cast<uint8_t>(hundredths);
  Remaining = Total();
  Initial = Remaining;
}

void TB_Timer::SetInitial(int32_t hundredths) {
  Remaining = Initial = hundredths;
  ShowRemaining();
}

void TB_Timer::SetRemaining(int32_t hundredths) {
  Remaining = hundredths;
  ShowRemaining();
}

void TB_Timer::SetRunning(bool on) {
  Running = on ? 1 : 0;
  if (on) LastTick = qe_CurrentTime;
}

void TB_Timer::Tick() {
  uint32_t now = qe_CurrentTime;
  if (!Running || now < LastTick) return;
  Remaining = Total();
  auto elapsed = static_cast<int32_t>((now - LastTick) / 10);
  LastTick = now;
  if (Remaining < elapsed) {
    Remaining = Initial;
    if (OnExpire) OnExpire(Tag);
  } else {
    Remaining -= elapsed;
  }
  ShowRemaining();
}

TQuad MakeQuad(int32_t a, int32_t b, int32_t c, int32_t d) { return {a, b, c, d}; }
