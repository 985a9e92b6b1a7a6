#include "windows/charwin/qe_giftchoice.h"

#include "windows/charwin/qe_choices.h"
#include "net/qe_msgsend.h"
#include "windows/account/qe_topupforms.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_ShoesOrDrug* qe_ShoesOrDrug = nullptr;

Tqe_ShoesOrDrug::Tqe_ShoesOrDrug() {
  SetBounds(300, 200, 194, 133);
  Picture = UiPictures().IndexOfPicture("add009");
  OkButton = new Tqe_ModalButton(this);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->SetBounds(30, 89, 48, 20);
  OkButton->OnClick = [this] { OnOkClick(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->SetBounds(112, 89, 48, 20);
  CancelButton->OnClick = [this] { OnCancelClick(); };
}

Tqe_ShoesOrDrug::~Tqe_ShoesOrDrug() {
  if (qe_ShoesOrDrug == this) qe_ShoesOrDrug = nullptr;
}

std::string Tqe_ShoesOrDrug::OptionText(int set, int option) {
  if (set == 1) return option == 1 ? "无敌落跑鞋" : option == 2 ? "避晕药" : "";
  if (set == 2) return option == 1 ? "迷宫记录仪" : option == 2 ? "无敌落跑鞋" : "";
  return std::string();
}

int Tqe_ShoesOrDrug::OptionAt(int x, int y) const {
  for (int i = 1; i <= 2; ++i) {
    const int n = static_cast<int>(OptionText(OptionSet, i).size());
    if (x >= 40 && x <= 40 + 8 * n + 2 && y >= 20 * i + 20 && y <= 20 * i + 36) return i;
  }
  return 0;
}

void Tqe_ShoesOrDrug::Open(const std::string& cardNumber, const std::string& cardPassword, int optionSet) {
  CardHolder().Set(cardNumber, cardPassword);
  OptionSet = optionSet;
  Choice = 1;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(OkButton);
    SetVisible(true);
    qe_MenuHandler->SetModal(true, this);
  }
}

void Tqe_ShoesOrDrug::MouseDown(uint8_t, int x, int y) {
  if (const int i = OptionAt(x - Left, y - Top)) Choice = i;
}

void Tqe_ShoesOrDrug::OnOkClick() {
  TCardHolder& card = CardHolder();
  if (!card.Held) return;
  // The card request of this edition sends nothing, so no top-up is marked as pending.
  if (ChoiceHooks().cardTopUp) ChoiceHooks().cardTopUp(card.Number, card.Password, Choice);
  if (qe_MsgSender) qe_MsgSender->SendCardTopUpDisabled(card.Number, card.Password, Choice);
  card.Wipe();
}

void Tqe_ShoesOrDrug::OnCancelClick() {
  CardHolder().Wipe();
  ShowSaveMonthCardForm();
  if (qe_SaveMonthCardForm) {
    if (qe_SaveMonthCardForm->CardEditor) qe_SaveMonthCardForm->CardEditor->Clear();
    if (qe_SaveMonthCardForm->PasswordEditor) qe_SaveMonthCardForm->PasswordEditor->Clear();
    if (qe_MenuHandler && qe_SaveMonthCardForm->CardEditor) qe_MenuHandler->SetFocus(qe_SaveMonthCardForm->CardEditor);
  }
}

void Tqe_ShoesOrDrug::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiText().DrawText(UiBackSurface(), 0, Left + 40, Top + 20, true, "请点选赠送道具", 18, 192, 0, 0x0841, 0);
}

void Tqe_ShoesOrDrug::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 1; i <= 2; ++i) {
    const std::string text = OptionText(OptionSet, i);
    const int n = static_cast<int>(text.size());
    const bool hover = OptionAt(manager.MouseX - Left, manager.MouseY - Top) == i;
    const uint16_t fore = i == Choice ? 0xF800 : hover ? 0x001F : 0x0841;
    UiText().DrawText(UiBackSurface(), 0, Left + 40, Top + 20 * i + 20, !(hover && i != Choice), text, 18, 8 * n + 2,
                      hover && i != Choice ? 0x07E0 : 0, fore, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}
