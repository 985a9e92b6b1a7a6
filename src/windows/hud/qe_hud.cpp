#include "windows/hud/qe_hud.h"

#include <algorithm>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_dlgbutton.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "core/qe_gameglobals.h"
#include "core/qe_session.h"

std::array<Tqe_SysButton*, 6> qe_SysButtons{};
std::array<Tqe_DragButton*, 2> qe_MoneyButtons{};
Tqe_CommandForm* qe_CommandForm = nullptr;
Tqe_ControlForm* qe_ControlForm = nullptr;
Tqe_SysForm* qe_SysForm = nullptr;
Tqe_TalkForm* qe_TalkForm = nullptr;
Tqe_SelectTalkerForm* qe_SelectTalkerForm = nullptr;
Tqe_TalkerPop* qe_TalkerPop = nullptr;
TDorn_MapForm* qe_DornMapForm = nullptr;
TDorn_GroupPicForm* qe_DornGroupPicForm = nullptr;
std::array<int, 2> qe_VendorPictures{-1, -1};

void Tqe_TalkerPop::AddTalker(int32_t id, const std::string& name) {
  auto it = std::find_if(Talkers.begin(), Talkers.end(), [&](const TTalker& t) { return t.Id == id; });
  if (it != Talkers.end()) Talkers.erase(it);
  Talkers.insert(Talkers.begin(), TTalker{id, name});
}

void Tqe_SysForm::QuitConfirmed() {
  if (qe_Session) {
    qe_Session->Leaving = true;
    qe_Session->LeaveGame();
  }
  if (qe_Commute) {
    qe_Commute->FlushQueue();
    qe_Commute->SendPending();
    qe_Commute->CloseGameSocket();
  }
  if (qe_MainWindow) qe_MainWindow->Close();
}

// ---- the duel invitation's waiting dialog

void Tqe_CommandForm::DuelWaitAnswer(bool ok, int value) {
  if (ok || !qe_MsgSender) return;
  if (value == 0) qe_MsgSender->SendKind9B(22, "");
  else if (value == 1) qe_MsgSender->SendKind9B(25, "");
}

// ---- chat input of the control panel

int Tqe_ControlForm::Channel() const { return ChannelButton ? ChannelButton->Index : 0; }

void Tqe_ControlForm::SelectChannel(int channel) {
  const bool alternate = qe_Commute && qe_Commute->UseAlternateServer;
  if (ChannelButton) {
    ChannelButton->SetIndex(channel);
    ChannelButton->SetCaption(ChannelName(channel, alternate));
  }
  if (qe_MenuHandler && ChatEditor) qe_MenuHandler->SetFocus(ChatEditor);
  // The private channel asks for its target first.
  if (channel == 1 && !alternate && qe_SelectTalkerForm) qe_SelectTalkerForm->ResetInput();
}
