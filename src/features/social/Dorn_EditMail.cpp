#include "features/social/Dorn_EditMail.h"

#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

TDorn_EditMailForm* qe_DornEditMailForm = nullptr;
TVor_SetNoteColor* qe_VorSetNoteColor = nullptr;

TDorn_EditMailForm::TDorn_EditMailForm() {
  SetBounds(250, 120, 290, 300);
  ReceiverEditor = new Tqe_Editor(this);
  ReceiverEditor->SetBounds(89, 31, 128, 20);
  ReceiverEditor->MaxLength = 16;
  TitleEditor = new Tqe_Editor(this);
  TitleEditor->SetBounds(89, 63, 155, 20);
  TitleEditor->MaxLength = 30;
}

void TDorn_EditMailForm::ClearFields() {
  ReceiverEditor->Editable = 1;  // a fixed receiver (the service centre's) lasts until the next compose
  ReceiverEditor->Clear();
  TitleEditor->Clear();
  Body.clear();
}

void TDorn_EditMailForm::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  else SetVisible(false);
  if (OnClosed) OnClosed();
}

TVor_SetNoteColor::TVor_SetNoteColor() { SetBounds(300, 200, 200, 180); }

void TVor_SetNoteColor::Close() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    SetVisible(false);
  }
}
