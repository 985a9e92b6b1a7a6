#include "windows/chat/qe_dlgbutton.h"

#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_chathooks.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace {
// On the alternate server without the restriction flag the table channels are used.
bool TableChannels() { return qe_Commute && qe_Commute->UseAlternateServer && !qe_Commute->AlternateSessionFlag; }
// The ninth channel "天外飞仙" exists while the server's feature switch is on (and for game masters).
bool SkyChannelOn() { return (qe_Role && qe_Role->GameMasterFlag) || Tqe_ControlForm::FeatureSwitchOn(); }
}  // namespace

Tqe_DlgButton::Tqe_DlgButton(Tqe_GrBasic* parent) : Tqe_Button(parent) {
  SetBounds(182, -20, 76, 20);
  FontColor = 0xFFE0;
  if (TableChannels()) {
    for (const char* n : TableChannelNames) Names.emplace_back(n);
  } else {
    for (const char* n : ChatChannelNames) Names.emplace_back(n);
    if (SkyChannelOn()) Names.emplace_back("天外飞仙");
  }
  SetCaption(Names.front());
  OnClick = [this] { Next(); };
}

void Tqe_DlgButton::SetIndex(int index) {
  // The feature switch comes with the enter state, after the button was made.
  if (index == 8 && Names.size() == 8 && !TableChannels() && SkyChannelOn()) Names.emplace_back("天外飞仙");
  if (index < 0 || index >= static_cast<int>(Names.size())) return;
  Index = index;
  SetCaption(Names[static_cast<size_t>(index)]);
}

void Tqe_DlgButton::Next() {
  int next = Index + 1;
  if (next >= (TableChannels() ? 3 : 7)) next = 0;
  SetIndex(next);
  if (ChatHooks().warFocusChatEditor && ChatHooks().warFocusChatEditor()) return;
  if (qe_MenuHandler && qe_ControlForm && qe_ControlForm->ChatEditor)
    qe_MenuHandler->SetFocus(qe_ControlForm->ChatEditor);
}

void Tqe_DlgButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}
