#include "app/qe_loginform.h"

#include "foundation/qe_file.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "app/qe_game.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_LoginForm* qe_LoginForm = nullptr;

namespace {

template <class B>
B* MakeLoginButton(Tqe_GrBasic* parent, int left, const char* picture) {
  auto* b = new B(parent);
  b->SetBounds(left, 215, 48, 20);
  b->Picture = ShellPicture(picture, true);
  b->SetVisible(true);
  return b;
}

}  // namespace

void LoginMarker(int mode, std::string&, std::string&) {
  if (mode != 1 && mode != 2) return;
  const std::string name = "prlfile\\login.dat";
  if (mode == 1) {
    // Opened and closed again; nothing is read from it.
    (void)plat::ResolveExisting(qe_DizivRoot, name);
    return;
  }
  auto folder = plat::ResolveExisting(qe_DizivRoot, "prlfile");
  if (!folder) return;  // no folder: not reported
  plat::WriteFileAtomic(*folder / "login.dat", "");
}

Tqe_LoginForm::Tqe_LoginForm() {
  SetBounds(105, 170, 591, 284);
  Picture = ShellPicture("log010", true);
  Enabled = 1;
  LoginButton = MakeLoginButton<Tqe_Button>(this, 159, "log011");
  LoginButton->OnClick = [this] { LoginClick(); };
  ReenterButton = MakeLoginButton<Tqe_Button>(this, 285, "log012");
  ReenterButton->OnClick = [this] { ReenterClick(); };
  QuitButton = MakeLoginButton<Tqe_DoCloseButton>(this, 409, "log013");
  QuitButton->OnClick = [this] { QuitClick(); };
  AccountEditor = new Tqe_Editor(this);
  SetupShellEditor(AccountEditor, 274, 92, 130, 26, 10, 2);
  AccountEditor->SetVisible(true);
  PasswordEditor = new Tqe_PasswdEditor(this);
  SetupShellEditor(PasswordEditor, 274, 152, 130, 26, 10, 2);
  PasswordEditor->SetVisible(true);
  AccountEditor->OnEnter = [this](uint16_t&, uint8_t) { FocusShellWidget(PasswordEditor); };
  AccountEditor->OnTab = AccountEditor->OnEnter;
  PasswordEditor->OnEnter = [this](uint16_t&, uint8_t) { LoginButton->MouseDown(0, 0, 0); };
  PasswordEditor->OnTab = [this](uint16_t&, uint8_t) { FocusShellWidget(AccountEditor); };
  Busy = 0;
  AcceptedPresses = 0;
  std::string storedAccount, storedPassword;
  LoginMarker(1, storedAccount, storedPassword);
  AccountEditor->SetText(LauncherAccount);
  // The launcher's password moves into the editor; the global copy is wiped.
  if (!LauncherPassword.empty()) PasswordEditor->SetText(TakeLauncherPassword());
}

void Tqe_LoginForm::LoginClick() {
  if (Busy == 1) return;
  Busy = 1;
  const std::string account = UpperCaseText(AccountEditor->RawText);
  const std::string password = UpperCaseText(PasswordEditor->RawText);
  const char* refusal = nullptr;
  if (account.empty()) refusal = "账号未填写";
  else if (account.size() < 4) refusal = "账号或密码太简单,请重新输入";
  else if (password.empty()) refusal = "密码未填写";
  else if (password.size() < 5) refusal = "账号或密码太简单,请重新输入";
  if (refusal) {
    ShowShellMessage(refusal, [this] { AfterMessage(); });
    return;
  }
  ++AcceptedPresses;
  SetShellCursorKind(11);
  if (qe_StageCtrl) {
    if (AcceptedPresses == 1) {
      qe_StageCtrl->ServerAddress = GatewayAddress;
      qe_StageCtrl->ServerPort = GatewayPort;
      qe_StageCtrl->Connect(account, password);
    } else {
      qe_StageCtrl->LoginAgain(account, password);
    }
    qe_StageCtrl->Resume.ServerAddress = qe_StageCtrl->ServerAddress.substr(0, 15);
  }
  std::string a, p;
  LoginMarker(2, a, p);
}

void Tqe_LoginForm::ReenterClick() {
  if (LastRefusal == 2) AccountEditor->SetText(LauncherAccount);
  PasswordEditor->Clear();
  FocusShellWidget(AccountEditor);
}

void Tqe_LoginForm::AfterMessage() {
  ReenterClick();
  Busy = 0;
}

void Tqe_LoginForm::QuitClick() {
  if (qe_Commute) qe_Commute->CloseGameSocket();
  if (qe_StageCtrl) qe_StageCtrl->QuitAndWipe();
}

void Tqe_LoginForm::SetAccountAndPassword(const std::string& account, const std::string& password) {
  AccountEditor->SetText(account);
  PasswordEditor->SetText(password);
}

void Tqe_LoginForm::SetAccount(const std::string& text) { AccountEditor->SetText(text); }

void Tqe_LoginForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tqe_LoginForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
