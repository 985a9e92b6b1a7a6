#include "windows/chat/qe_birdbutton.h"

#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "ui/qe_tagtext.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_session.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"

namespace {
int PanelLayout() { return qe_ControlForm ? qe_ControlForm->Layout : 2; }
}  // namespace

Tqe_BirdButton::Tqe_BirdButton(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  SetBounds(0, 0, kFrameWidth, kFrameHeight);
  Visible = 1;
  SetPicture("yu030");
}

void Tqe_BirdButton::SetPicture(const char* name) { Picture = UiPictures().IndexOfPicture(name); }

void Tqe_BirdButton::SetNewMail(bool on) {
  NewMail = on;
  if (on) {
    MailTime = FrameTime = CurrentTimeMs;
    SetPicture("yu029");
    Animation = 1;
    Frame = 0;
  } else {
    SetPicture("yu030");
  }
}

bool Tqe_BirdButton::Place(int& x, int& y) const {
  const int layout = PanelLayout();
  x = 668;
  if (layout == 1 || layout == 2) {
    y = 408;
    return true;
  }
  if (layout == 0 && qe_NoteForm2) {
    y = qe_NoteForm2->Top - 192;
    return true;
  }
  return false;
}

bool Tqe_BirdButton::ClickArea(int& x, int& y) const {
  const int layout = PanelLayout();
  x = 680;
  if (layout == 1 || layout == 2) {
    y = 525;
    return true;
  }
  if (layout == 0 && qe_NoteForm2) {
    y = qe_NoteForm2->Top - 75;
    return true;
  }
  return false;
}

void Tqe_BirdButton::Paint() {
  if (Animation == 0) return;
  if (MsPassedMoreThan(CurrentTimeMs, FrameTime, kFrameMs)) {
    FrameTime = CurrentTimeMs;
    const int last = Animation == 2 ? 7 : 12;
    if (State == 1) {
      if (++Frame >= 10) Frame = 6;
    } else if (Frame < last) {
      ++Frame;
    }
  }
  int x = 0, y = 0;
  if (!Place(x, y)) return;
  // Landed, the bird keeps the picture of its light: with the light off (no new mail) its unlit picture, so
  // that the light going out shows on a resting bird too.
  if (Frame == 12 && !NewMail) {
    SetPicture("yu030");
    UiDrawPicturePart(Picture, x, y, {0, 0, kFrameWidth, kFrameHeight}, true);
    return;
  }
  if (Frame == 12 && !RestingPicture) {
    SetPicture("yu058");
    UiDrawPicturePart(Picture, x, y, {0, 0, kFrameWidth, kFrameHeight}, true);
    return;
  }
  if (Frame == 12) SetPicture("yu029");
  UiDrawPicturePart(Picture, x, y, {Frame * kFrameWidth, 0, Frame * kFrameWidth + kFrameWidth, kFrameHeight}, true);
}

void Tqe_BirdButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  int x = 0, y = 0;
  if (Frame != 12 || !ClickArea(x, y)) return;
  if (manager.MouseX >= x && manager.MouseX < x + 42 && manager.MouseY >= y && manager.MouseY < y + 23)
    manager.SetHover(this);
}

void Tqe_BirdButton::MouseDown(uint8_t, int, int) {
  if (qe_Session && (!qe_Session->SpeakPermissionFlags[0] || !qe_Session->SpeakPermissionFlags[1])) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("您已经被禁言了", 0);
    return;
  }
  if (State != 0) return;
  if (NewMail) {
    if (qe_MsgSender) qe_MsgSender->SendMailListRequest();
    return;
  }
  // The compose window's close lets the bird take clicks again.
  if (!OpenFeatureWindow(TFeatureWindow::MailCompose, [this] { State = 0; })) return;
  State = 3;
}
