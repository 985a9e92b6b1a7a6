#include "app/qe_darkcode.h"

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_DarkCodeForm* qe_DarkCodeForm = nullptr;

Tqe_DarkCodeForm::Tqe_DarkCodeForm() {
  SetBounds(100, 5, 591, 588);
  Picture = ShellPicture("xchgps", true);
  Enabled = 1;
  for (int i = 0; i < 4; ++i) {
    auto* e = new Tqe_PasswdEditor(this);
    SetupShellEditor(e, 260, 95 + 60 * i, 146, 26, 10, 2);
    e->SetVisible(true);
    Editors[static_cast<size_t>(i)] = e;
  }
  ConfirmButton = new Tqe_Button(this);
  ConfirmButton->SetBounds(482, 507, 48, 20);
  ConfirmButton->Picture = ShellPicture("log011", true);
  ConfirmButton->SetVisible(true);
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  for (int i = 0; i < 3; ++i) {
    Tqe_PasswdEditor* next = Editors[static_cast<size_t>(i + 1)];
    auto go = [next](uint16_t&, uint8_t) { FocusShellWidget(next); };
    Editors[static_cast<size_t>(i)]->OnEnter = go;
    Editors[static_cast<size_t>(i)]->OnTab = go;
  }
  Editors[3]->OnEnter = [this](uint16_t&, uint8_t) { ConfirmButton->MouseDown(0, 0, 0); };
  Editors[3]->OnTab = [this](uint16_t&, uint8_t) { FocusShellWidget(Editors[0]); };
}

bool Tqe_DarkCodeForm::IsPrintableText(const std::string& text) { return HasNoBlankOrControl(text); }

void Tqe_DarkCodeForm::ShowError(const char* name) {
  ErrorName = name;
  // The simplified edition's second-code range picture is named "dpsscops".
  const std::string n = name;
  ErrorPicture = n == "dpsscope" && IsSimplifiedMode(false) ? ShellPicture("dpsscops") : ShellPicture(n, true);
  ErrorShown = 1;
  ErrorTime = qe_CurrentTime;
}

void Tqe_DarkCodeForm::ConfirmClick() {
  if (Sent == 1) return;
  std::array<std::string, 4> t;
  for (size_t i = 0; i < 4; ++i) t[i] = UpperCaseText(Editors[i]->RawText);
  if (t[0] != t[1]) return ShowError("pserr");
  if (t[2] != t[3]) return ShowError("dpserr");
  const auto fits = [](const std::string& s) { return s.size() >= 6 && s.size() <= 10 && IsPrintableText(s); };
  if (!fits(t[0])) return ShowError("psscope");
  if (!fits(t[2])) return ShowError("dpsscope");
  Sent = 1;
  if (qe_StageCtrl) {
    qe_StageCtrl->SetSetupPassword(t[0]);
    qe_StageCtrl->SetSecondCodeSource(t[2]);
  }
  if (qe_MsgSender) qe_MsgSender->SendFirstPasswords(t[0], t[2]);
  if (qe_StageCtrl) qe_StageCtrl->AwaitServer();
}

void Tqe_DarkCodeForm::Paint() {
  if (ErrorShown && qe_CurrentTime - ErrorTime > kErrorShowMs) ErrorShown = 0;
  if (ErrorShown)
    UiDrawPicture(ErrorPicture, Left + (Width - 400) / 2, Top + (Height - 110) / 2, true);
  else
    UiDrawPicture(Picture, Left, Top, true);
}

void Tqe_DarkCodeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ErrorShown) {
    const int x = Left + (Width - 400) / 2, y = Top + (Height - 110) / 2;
    if (UiPictures().IsPictureOpaqueAt(ErrorPicture, manager.MouseX - x, manager.MouseY - y)) manager.SetHover(this);
    return;
  }
  if (UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top)) manager.SetHover(this);
  UpdateChildren(manager);
}
