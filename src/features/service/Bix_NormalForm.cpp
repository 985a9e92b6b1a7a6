#include "features/service/Bix_NormalForm.h"

#include <string>

#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TBix_NormalForm* qe_BixNormalForm = nullptr;

std::string QuizRewardLine(int number) {
  const char* points = nullptr;
  if (number >= 1 && number <= 10) points = "20";
  else if (number >= 11 && number <= 20) points = "40";
  else if (number >= 21 && number <= 25) points = "60";
  else if (number == 26) points = "100";
  else if (number == 27) points = "120";
  else if (number == 28) points = "140";
  else if (number == 29) points = "160";
  else if (number == 30) points = "200";
  if (!points) return {};
  return std::string("名声:") + points + " 江湖历练:" + points;
}

TBix_NormalForm::TBix_NormalForm(uint8_t mode) : Mode(mode) {
  CloseButton = PlacePictured(new Tqe_Button(this), 0, 0, 16, 16, "cls002");
  CloseButton->OnClick = [] { Close(); };
  if (mode == 1) {
    SetBounds(160, 20, 480, 133);
    Picture = UiPictures().IndexOfPicture("add009");
    CloseButton->Visible = 0;
  }
  DoubleMark.Shown = false;
  Reward.Shown = false;
  Visible = 0;
  Enabled = 1;
}

TBix_NormalForm::~TBix_NormalForm() {
  if (qe_BixNormalForm == this) qe_BixNormalForm = nullptr;
}

TBix_NormalForm& TBix_NormalForm::OpenNew(uint8_t mode) {
  Close();
  qe_BixNormalForm = new TBix_NormalForm(mode);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixNormalForm);
  return *qe_BixNormalForm;
}

void TBix_NormalForm::Close() {
  if (qe_BixNormalForm) DropGlobalWindowLater(qe_BixNormalForm);
}

void TBix_NormalForm::SetTextRecord(FormTextRecord& r, const std::string& text, int x, int y, int wrap, int lineHeight,
                                    uint16_t fore, uint8_t font) {
  r.Text = text;
  r.X = x;
  r.Y = y;
  r.Wrap = wrap;
  r.LineHeight = lineHeight;
  r.Fore = fore;
  r.Font = font;
  const int len = static_cast<int>(text.size());
  const int cell = font == 0 ? 8 : 12;
  r.Lines = static_cast<uint8_t>(wrap > 0 ? len * cell / wrap + 1 : 1);
  r.Offset = (font == 0 ? 24 : 36) - cell * r.Lines;
}

void TBix_NormalForm::ShowQuestion(const std::string& text) {
  if (Mode == 1) {
    SetTextRecord(Body, "Q:" + text, 12, 32, 456, 30, 0x0841, 2);
    SetTextRecord(Countdown, "", 400, 66, 64, 16, 0xF800, 2);
    SetCountdown(5);
    if (qe_MenuHandler) {
      qe_MenuHandler->SetWindowVisible(this, true);
      qe_MenuHandler->SetFocus(this);
    } else {
      Visible = 1;
    }
    return;
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
}

void TBix_NormalForm::SetQuestionNumber(int number, bool doubled) {
  SetTextRecord(Header, "第" + std::to_string(number) + "题", 15, -2, 128, 20, 0x001F, 0);
  if (doubled) {
    SetTextRecord(DoubleMark, "(奖励加倍)", 8 * static_cast<int>(Header.Text.size()) + 17, -2, 128, 24, 0xFC00, 0);
    DoubleMark.Shown = true;
  }
  const std::string line = QuizRewardLine(number);
  SetTextRecord(Reward, line, 470 - 8 * static_cast<int>(line.size()), -2, 256, 20, 0x001F, 0);
  Reward.Shown = true;
}

void TBix_NormalForm::SetCountdown(int32_t seconds) {
  SecondsLeft = seconds < 1 ? 0 : seconds;
  LastStep = CurrentTimeMs;
  Countdown.Text = "倒数" + std::to_string(SecondsLeft);
  CountdownRunning = true;
}

void TBix_NormalForm::SetBodyText(const std::string& text, uint16_t colour, int x, int y, uint8_t font) {
  SetTextRecord(Body, text, x, y, CloseButton->Left - x, font == 0 ? 15 : 24, colour, font);
}

void TBix_NormalForm::DrawTextRecord(const FormTextRecord& r) {
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid() || r.Text.empty()) return;
  if (r.Font == 0)
    UiText().DrawText(back, 0, Left + r.X, Top + r.Y, true, r.Text, r.LineHeight + r.Offset, r.Wrap, 0, r.Fore, 0);
  else
    UiText().DrawText(back, 2, Left + r.X, Top + r.Y, true, r.Text, r.LineHeight, r.Wrap + r.Offset, 0, r.Fore, 0);
}

void TBix_NormalForm::Paint() {
  if (Mode == 1) {
    UiDrawPicturePart(Picture, Left, Top, {0, 0, 194, 139}, false);
    UiDrawPicturePart(Picture, Left + 174, Top, {20, 0, 194, 139}, false);
    UiDrawPicturePart(Picture, Left + Width - 180, Top, {14, 0, 194, 139}, false);
  } else {
    UiDrawPicture(Picture, Left, Top, false);
  }
  DrawTextRecord(Header);
  DrawTextRecord(Body);
  DrawTextRecord(Countdown);
  if (DoubleMark.Shown) DrawTextRecord(DoubleMark);
  if (Reward.Shown) DrawTextRecord(Reward);
}

void TBix_NormalForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (CountdownRunning) {
    const uint32_t elapsed = CurrentTimeMs - LastStep;
    if (SecondsLeft != 0 && elapsed > 1000) SetCountdown(SecondsLeft - static_cast<int32_t>(elapsed / 1000));
    if (SecondsLeft == 0) {
      Close();
      return;
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleQuizQuestion(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 66) return false;
  plat::ByteReader in(body);
  in.U8();
  const uint16_t number = in.U16();
  const uint8_t doubled = in.U8();
  if (in.Failed()) {
    WriteWarningLog("kind 189 sub-code 66: " + std::to_string(body.size() - 1) + " bytes, 3 needed at least; dropped");
    return true;
  }
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(1);
  form.ShowQuestion(body.substr(4));
  form.SetQuestionNumber(number, doubled == 1);
  return true;
}
