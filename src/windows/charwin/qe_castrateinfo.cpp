#include "windows/charwin/qe_castrateinfo.h"

#include "windows/account/qe_accountforms.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tmef_CastrateInfo* Mef_CastrateInfo = nullptr;

Tmef_CastrateInfo::Tmef_CastrateInfo() {
  SetBounds(300, 200, 274, 184);
  Picture = UiPictures().IndexOfPicture("cwugon1");
  OkButton = new Tqe_Button(this);
  OkButton->Picture = UiPictures().IndexOfPicture("flw002");
  OkButton->SetBounds(45, 126, 48, 20);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tqe_Button(this);
  CancelButton->Picture = UiPictures().IndexOfPicture("flw003");
  CancelButton->SetBounds(151, 126, 48, 20);
  CancelButton->OnClick = [this] { Close(); };
}

void Tmef_CastrateInfo::Open() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tmef_CastrateInfo::Confirm() {
  if (!qe_DeleteRoleForm) {
    qe_DeleteRoleForm = new Tqe_DeleteRoleForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DeleteRoleForm);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  qe_DeleteRoleForm->Open(4);  // its prompt for purpose 4 asks for the codes of the act
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, qe_DeleteRoleForm);
  Close();
}

void Tmef_CastrateInfo::Close() {
  if (Mef_CastrateInfo == this) Mef_CastrateInfo = nullptr;
  DropWindowLater(this);
}

void Tmef_CastrateInfo::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiText().DrawText(UiBackSurface(), 0, Left + 65, Top + 60, true, "请慎重决定执行自宫后的后果及影响。", 20, 136, 0,
                    0x0841, 0);
}

void Tmef_CastrateInfo::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void OpenCastrateInfo() {
  if (!Mef_CastrateInfo) {
    Mef_CastrateInfo = new Tmef_CastrateInfo();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Mef_CastrateInfo);
  }
  Mef_CastrateInfo->Open();
}
