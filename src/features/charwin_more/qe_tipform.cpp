#include "features/charwin_more/qe_tipform.h"

#include <utility>

#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TTipForm* TipForm = nullptr;

TTipForm::TTipForm(std::string text) : Text(std::move(text)) {
  SetBounds(280, 112, 316, 288);
  Picture = UiPictures().IndexOfPicture("add014");
  CloseBox = new Tqe_CloseButton(this);
  CloseBox->Picture = UiPictures().IndexOfPicture("cls002");
  CloseBox->SetBounds(292, 8, 16, 16);
  CloseBox->OnClick = [this] { Close(); };
}

TTipForm::~TTipForm() {
  if (TipForm == this) TipForm = nullptr;
}

void TTipForm::Close() {
  if (TipForm == this) TipForm = nullptr;
  DropWindowLater(this);
}

void TTipForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  // The text block: 10 pixels in from the left and the top, lines of 15 pixels, wrapped inside the margins.
  UiText().DrawText(UiBackSurface(), 0, Left + 10, Top + 10 + 20, true, Text, 15, Width - 20, 0, 0xFFE0, 0);
}

void TTipForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void ShowTipText(const std::string& text) {
  if (TipForm) TipForm->Close();
  if (text.empty()) return;
  TipForm = new TTipForm(text);
  if (!qe_MenuHandler) return;
  qe_MenuHandler->AddWindow(TipForm);
  qe_MenuHandler->SetFocus(TipForm);
  qe_MenuHandler->SetModal(true, TipForm);
}
