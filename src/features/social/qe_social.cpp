#include "features/social/qe_social.h"

#include "features/social/Dorn_EditMail.h"
#include "features/social/qe_channelform.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"

namespace {

// The window is made once into its global and registered with the window manager.
template <class W>
W* MadeAndRegistered(W*& global) {
  if (!global) {
    global = new W();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  return global;
}

// The mail bird's compose window: emptied, shown with the receiver focused; its close tells the bird.
void OpenMailCompose(const std::function<void()>& onClosed) {
  TDorn_EditMailForm& f = *MadeAndRegistered(qe_DornEditMailForm);
  f.OnClosed = onClosed;
  f.ClearFields();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(&f, true);
    qe_MenuHandler->SetFocus(f.ReceiverEditor);
  } else {
    f.SetVisible(true);
  }
}

// The mail compose window addressed to the service centre: the receiver fixed, the title typed first.
void OpenServiceMail(const std::function<void()>&) {
  TDorn_EditMailForm& f = *MadeAndRegistered(qe_DornEditMailForm);
  f.ClearFields();
  f.ReceiverEditor->SetText("客服中心");
  f.ReceiverEditor->Editable = 0;  // the next ClearFields gives it back
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(&f, true);
    qe_MenuHandler->SetFocus(f.TitleEditor);
  } else {
    f.SetVisible(true);
  }
}

// The chat colour window, modal.
void OpenNoteColour(const std::function<void()>&) {
  TVor_SetNoteColor& f = *MadeAndRegistered(qe_VorSetNoteColor);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(&f, true);
    qe_MenuHandler->SetModal(true, &f);
  } else {
    f.SetVisible(true);
  }
}

}  // namespace

void RegisterSocialFeature() {
  RegisterFeatureWindow(TFeatureWindow::MailCompose, OpenMailCompose);
  RegisterFeatureWindow(TFeatureWindow::ServiceMail, OpenServiceMail);
  RegisterFeatureWindow(TFeatureWindow::NoteColour, OpenNoteColour);
  RegisterFeatureWindow(TFeatureWindow::ChannelSettings,
                        [](const std::function<void()>&) { MadeAndRegistered(qe_ChannelForm)->Open(); });
}
