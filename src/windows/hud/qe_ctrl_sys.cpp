// The system menu's actions: the online time, the screen chat switches and leaving the game.
#include "windows/hud/qe_hud.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "martial/qe_martialrecords.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "core/qe_session.h"

std::string Tqe_SysForm::OnlineTimeText(int32_t units) {
  const int64_t seconds = static_cast<int64_t>(units < 0 ? 0 : units) * 75;
  return "累计上线时间：" + std::to_string(seconds / 3600) + "小时" + std::to_string(seconds % 3600 / 60) + "分";
}

void Tqe_SysForm::ShowOnlineTime() {
  if (qe_MessageForm && qe_MartialRecords) qe_MessageForm->ShowText(OnlineTimeText(qe_MartialRecords->OnlineTimeUnits));
}

void Tqe_SysForm::ClearScreenChat() {
  if (!qe_NoteForm) return;
  qe_NoteForm->ClearChat();
  qe_NoteForm->AddNotice("荧幕对话清除", 0);
}

void Tqe_SysForm::ToggleScreenChat() {
  if (!qe_GameSet) return;
  const uint8_t old = qe_GameSet->Options[59];
  qe_GameSet->Options[59] = old ^ 1;
  if (!qe_NoteForm) return;
  qe_NoteForm->RowsShown = old != 1;
  qe_NoteForm->AddNotice(old == 1 ? "荧幕对话关闭" : "荧幕对话打开", 0);
}

void Tqe_SysForm::AskLeaveGame() {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要离开游戏？", [](bool ok, int) {
    if (ok && qe_SysForm) qe_SysForm->LeaveToLogin();
  });
}

bool Tqe_SysForm::AskQuitGame() {
  if (!qe_OKCancelForm || qe_OKCancelForm->Visible) return false;
  qe_OKCancelForm->Ask(0, "确定要离开游戏？", [](bool ok, int) {
    if (ok && qe_SysForm) qe_SysForm->QuitConfirmed();
  });
  return true;
}

void Tqe_SysForm::OpenSpecialSettings() {
  if (!qe_SpecialForm) {
    qe_SpecialForm = new Tqe_SpecialForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SpecialForm);
  }
  qe_SpecialForm->Open();
}

void Tqe_SysForm::LeaveToLogin() {
  // Without a stage controller there is no login to go back to: the program ends as on quitting.
  if (!qe_Session) return QuitConfirmed();
  qe_Session->ReturnToLogin();
}
