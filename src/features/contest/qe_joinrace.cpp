#include "features/contest/qe_joinrace.h"

#include <algorithm>

#include "features/contest/qe_contestdraw.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"

Tqe_JoinRaceForm* qe_JoinRaceForm = nullptr;

Tqe_JoinRaceForm::Tqe_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add004");
  for (Tqe_FixedLabel** label : {&AccountLabel, &PasswordLabel}) {
    *label = new Tqe_FixedLabel(this);
    (*label)->SetBounds(84, label == &AccountLabel ? 54 : 76, 128, 15);
    (*label)->SetFontColor(0x0841);
    (*label)->SetBackColor(0);
    (*label)->Visible = 1;
  }
  OkButton = PlacePictured(new Tqe_DoCloseButton(this), 64, 100, 48, 20, "yes001");
  OkButton->OnClick = [this] { Close(); };
  Visible = 0;
  Enabled = 1;
}

Tqe_JoinRaceForm::~Tqe_JoinRaceForm() {
  if (qe_JoinRaceForm == this) qe_JoinRaceForm = nullptr;
}

void Tqe_JoinRaceForm::Open(const std::string& account, const std::string& password) {
  AccountLabel->SetCaption(account);
  PasswordLabel->SetCaption(password);
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetModal(true, this);
  qe_MenuHandler->QueueShow(this);
}

void Tqe_JoinRaceForm::Close() {
  AccountLabel->SetCaption(std::string());
  PasswordLabel->SetCaption(std::string());
  Visible = 0;
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetWindowVisible(this, false);
  qe_MenuHandler->SetModal(false, this);
  qe_MenuHandler->SetFocus(nullptr);
}

void Tqe_JoinRaceForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  contestdraw::Text(Left + 30, Top + 18, "报名成功！请记好帐号密码", 0x0841, -1, 142);
  contestdraw::Text(Left + 20, Top + 62, "比赛帐号 ", 0x0841, -1, 160);
  contestdraw::Text(Left + 20, Top + 84, "比赛密码 ", 0x0841, -1, 160);
}

void Tqe_JoinRaceForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void HandleJoinRaceResult(std::string_view data) {
  const std::string account(data.substr(0, std::min<size_t>(data.size(), 10)));
  const std::string password(data.size() > 10 ? data.substr(10, std::min<size_t>(data.size() - 10, 10)) : std::string_view());
  if (!qe_JoinRaceForm) {
    qe_JoinRaceForm = new Tqe_JoinRaceForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_JoinRaceForm);
  }
  qe_JoinRaceForm->Open(account, password);
}

void FreeJoinRaceWindow() {
  if (qe_JoinRaceForm) DropGlobalWindow(qe_JoinRaceForm);
}
