// The system menu window: ten close-after buttons in two columns, the close button, and the actions that
// open the information pages, the password, channel and special settings, and switch music and sound.
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "windows/account/qe_accountforms.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"

namespace {

struct TMenuButton {
  const char* traditional;
  const char* simplified;
  void (Tqe_SysForm::*action)();
};
// Left column rows 0..4, then the right column.
const TMenuButton kMenuButtons[10] = {
    {"sys002", "add031s", &Tqe_SysForm::ShowOnlineTime},     {"sys004", "add033s", &Tqe_SysForm::OpenInfoPages},
    {"sys006", "add035s", &Tqe_SysForm::OpenChannelSettings}, {"sys003", "add032s", &Tqe_SysForm::ClearScreenChat},
    {"sys005", "add034s", &Tqe_SysForm::ToggleScreenChat},   {"sys008", "add037s", &Tqe_SysForm::OpenChangePassword},
    {"sys010", "add039s", &Tqe_SysForm::ToggleMusic},        {"sys007", "add036s", &Tqe_SysForm::ToggleSound},
    {"sys011", "add040s", &Tqe_SysForm::OpenSpecialSettings}, {"sys009", "add038s", &Tqe_SysForm::AskLeaveGame},
};

void CtrlSysmenuNotice(const char* text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

template <class W>
W* MadeAndRegistered(W*& global) {
  if (!global) {
    global = new W();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  return global;
}

}  // namespace

Tqe_SysForm::Tqe_SysForm() {
  SetBounds(150, 30, 523, 458);
  Picture = UiPictures().IndexOfPicture("sys001");
  const bool simplified = IsSimplifiedMode(false);
  for (int i = 0; i < 10; ++i) {
    const TMenuButton& m = kMenuButtons[i];
    Tqe_DoCloseButton* b = new Tqe_DoCloseButton(this);
    b->SetBounds(i < 5 ? 100 : 282, 103 + 57 * (i % 5), 140, 30);
    b->Picture = UiPictures().IndexOfPicture(simplified ? m.simplified : m.traditional);
    b->OnClick = [this, action = m.action] {
      (this->*action)();
      CancelPendingFightAction();
    };
    Buttons[static_cast<size_t>(i)] = b;
  }
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [] { CancelPendingFightAction(); };
}

void Tqe_SysForm::CancelPendingFightAction() {
  if (ActiveFight) CancelFightAction(*ActiveFight);
}

void Tqe_SysForm::OpenInfoPages() {
  Tqe_NewInfoForm* w = MadeAndRegistered(qe_NewInfoForm);
  if (qe_MenuHandler)
    qe_MenuHandler->QueueShow(w);
  else
    w->SetVisible(true);
}

void Tqe_SysForm::OpenChangePassword() {
  const uint16_t map = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0;
  if (map == 1802) return CtrlSysmenuNotice("狱中不能使用任何指令");
  MadeAndRegistered(qe_ChgPasswdForm)->Show();
}

void Tqe_SysForm::OpenChannelSettings() { OpenFeatureWindow(TFeatureWindow::ChannelSettings); }

void Tqe_SysForm::ToggleMusic() {
  if (!qe_GameSet) return;
  qe_GameSet->SetMusicOn(qe_GameSet->MusicOn ? 0 : 1);
  CtrlSysmenuNotice(qe_GameSet->MusicOn ? "音乐打开" : "音乐关闭");
}

void Tqe_SysForm::ToggleSound() {
  if (!qe_GameSet) return;
  qe_GameSet->SetSoundOn(qe_GameSet->Options[Tqe_GameSet::kOptSound] ? 0 : 1);
  CtrlSysmenuNotice(qe_GameSet->Options[Tqe_GameSet::kOptSound] ? "音效打开" : "音效关闭");
}

void Tqe_SysForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
}

void Tqe_SysForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
