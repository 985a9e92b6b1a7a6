#include "windows/hud/qe_hud.h"

#include <algorithm>

#include "net/qe_comm.h"
#include "platform/textcase.h"
#include "net/qe_msgsend.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_dlgbutton.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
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

Tqe_TalkerPop::Tqe_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  Picture = UiPictures().IndexOfPicture("ivt006");
  SetVisible(false);
}

void Tqe_TalkerPop::AddTalker(int32_t id, const std::string& name) {
  if (std::any_of(Talkers.begin(), Talkers.end(), [&](const TTalker& t) { return t.Id == id; })) return;
  if (Talkers.size() >= kMaxTalkers) Talkers.erase(Talkers.begin());
  Talkers.push_back(TTalker{id, name});
}

int Tqe_TalkerPop::EntryAt(int x, int y) const {
  if (x < 8 || x >= 96 || y < 12) return -1;
  const int k = (y - 12) / 18;
  return k < static_cast<int>(Talkers.size()) && (y - 12) % 18 < 16 ? k : -1;
}

std::string Tqe_TalkerPop::ShownName(const std::string& name) {
  if (name.size() < 12) return name;
  // 11 bytes, one less when the last of them would be the lead byte of a character (walked from the start,
  // so a trail byte with its high bit set is never taken for a lead byte).
  size_t end = 0;
  while (end < 11) {
    const size_t step = plat::IsGbkLeadByte(static_cast<uint8_t>(name[end])) ? 2 : 1;
    if (end + step > 11) break;
    end += step;
  }
  return name.substr(0, end);
}

void Tqe_TalkerPop::MouseDown(uint8_t, int x, int y) {
  const int k = EntryAt(x - Left, y - Top);
  if (k < 0 || !qe_SelectTalkerForm || !qe_SelectTalkerForm->NameEditor) return;
  qe_SelectTalkerForm->NameEditor->Clear();
  qe_SelectTalkerForm->NameEditor->SetText(Talkers[static_cast<size_t>(k)].Name);
}

void Tqe_TalkerPop::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const int hover = EntryAt(mouseX_, mouseY_);
  for (size_t k = 0; k < Talkers.size(); ++k) {
    const bool on = static_cast<int>(k) == hover;
    UiText().DrawText(view, 0, Left + 8, Top + 12 + 18 * static_cast<int>(k), !on, ShownName(Talkers[k].Name), 15,
                      200, on ? 0xF800 : 0, on ? 0x07E0 : 0x0841, 0);
  }
}

void Tqe_TalkerPop::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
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
