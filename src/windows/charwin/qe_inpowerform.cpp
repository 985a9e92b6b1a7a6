#include "windows/charwin/qe_inpowerform.h"

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_button.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tqe_InpowerForm* qe_InpowerForm = nullptr;

const char* const Tqe_InpowerForm::kOptions[10] = {"一成功力", "二成功力", "三成功力", "四成功力", "五成功力",
                                                   "六成功力", "七成功力", "八成功力", "九成功力", "十成功力"};

namespace {
void OptionPlace(int i, int& x, int& y) {
  x = (i % 2 == 1 ? 0 : 110) + 20;
  y = 45 + 20 * ((i - 1) / 2);
}
}  // namespace

Tqe_InpowerForm::Tqe_InpowerForm() {
  SetBounds(290, 220, 238, 200);
  Picture = UiPictures().IndexOfPicture("add003");
  OkButton = new Tqe_ModalButton(this);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->SetBounds(50, 155, 48, 20);
  OkButton->OnClick = [this] { OnOkClick(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->SetBounds(135, 155, 48, 20);
}

void Tqe_InpowerForm::LoadRatio() { Choice = qe_Role ? qe_Role->attribute175 : 0; }

int Tqe_InpowerForm::OptionAt(int x, int y) {
  for (int i = 1; i <= 10; ++i) {
    int ox = 0, oy = 0;
    OptionPlace(i, ox, oy);
    if (x >= ox && x <= ox + 96 && y >= oy && y <= oy + 16) return i;
  }
  return 0;
}

void Tqe_InpowerForm::MouseDown(uint8_t, int x, int y) {
  if (const int i = OptionAt(x - Left, y - Top)) Choice = static_cast<uint8_t>(10 * i);
}

void Tqe_InpowerForm::OnOkClick() {
  if (!qe_Role || Choice == qe_Role->attribute175) return;
  if (qe_MsgSender) qe_MsgSender->SendInnerPowerRatio(Choice);
  const int i = Choice / 10;
  if (qe_NoteForm && i >= 1 && i <= 10) qe_NoteForm->AddNotice(std::string("设定内力为") + kOptions[i - 1], 0);
  qe_Role->attribute175 = Choice;
}

void Tqe_InpowerForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiText().DrawText(UiBackSurface(), 0, Left + 20, Top + 25, true, "设定内力成数", 18, 96, 0, 0x0841, 0);
}

void Tqe_InpowerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 1; i <= 10; ++i) {
    int x = 0, y = 0;
    OptionPlace(i, x, y);
    const bool hover = manager.MouseX >= Left + x && manager.MouseX <= Left + x + 96 && manager.MouseY >= Top + y &&
                       manager.MouseY <= Top + y + 16;
    const uint16_t fore = hover ? 0x001F : Choice / 10 == i && Choice % 10 == 0 ? 0xF800 : 0x0841;
    UiText().DrawText(UiBackSurface(), 0, Left + x, Top + y, !hover, kOptions[i - 1], 18, 128, hover ? 0x07E0 : 0,
                      fore, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void OpenInpowerForm() {
  const int32_t id = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
  if (qe_GmAccounts.wideDebugIds.Contains(id)) return;
  if (!qe_InpowerForm) {
    qe_InpowerForm = new Tqe_InpowerForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_InpowerForm);
  }
  qe_InpowerForm->LoadRatio();
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_InpowerForm);
}
