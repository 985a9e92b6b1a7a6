#include "features/stall/ZQW_PostOffice.h"

#include "core/qe_msgbody.h"
#include "features/stall/TVor_NpcTalk.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_PostOfficeHandle* qe_PostOfficeHandle = nullptr;

std::string PostOfficeJobLine(int32_t pay) {
  return std::string("报酬") + (pay < 1001 ? " " : "") + std::to_string(pay) + " 元的工作";
}

bool IsPostOfficeWorkItem(uint16_t code) {
  return (code >= 47073 && code <= 47084) || (code >= 47139 && code <= 47146) || code == 47162;
}

// ---- the job window

ZQW_PostOfficeWorkForm::ZQW_PostOfficeWorkForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("get003");
  auto* close = new Tqe_Button(this);
  close->SetBounds(378, 17, 16, 20);
  close->Picture = UiPictures().IndexOfPicture("cls002");
  close->Visible = 1;
  close->Enabled = 1;
  close->OnClick = [] { FreePostOffice(); };
  Visible = 0;
  Enabled = 1;
}

ZQW_PostOfficeWorkForm::~ZQW_PostOfficeWorkForm() {
  if (qe_PostOfficeHandle && qe_PostOfficeHandle->Form == this) qe_PostOfficeHandle->Form = nullptr;
}

int ZQW_PostOfficeWorkForm::LineAt(int x, int y) const {
  for (int i = 0; i < kLines && i < static_cast<int>(Lines.size()); ++i) {
    const int lx = Left + kListX + 20, ly = Top + kListY + 10 + kLineHeight * i;
    const int w = static_cast<int>(Lines[static_cast<size_t>(i)].size()) * 8;
    if (x >= lx && x < lx + w && y >= ly && y < ly + kLineHeight) return i;
  }
  return -1;
}

void ZQW_PostOfficeWorkForm::MouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line >= 0) {
    Selected = line;
    Marks[static_cast<size_t>(line)] = 1;
  }
  // A click on no line with nothing chosen before does nothing.
  if (Selected >= 0 && qe_PostOfficeHandle) qe_PostOfficeHandle->TakeJob(Selected);
}

void ZQW_PostOfficeWorkForm::RightMouseDown(uint8_t, int x, int y) {
  if (const int line = LineAt(x, y); line >= 0) Marks[static_cast<size_t>(line)] = 0;
}

void ZQW_PostOfficeWorkForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void ZQW_PostOfficeWorkForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int hovered = LineAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < kLines && i < static_cast<int>(Lines.size()); ++i) {
      const int lx = Left + kListX + 20, ly = Top + kListY + 10 + kLineHeight * i;
      const std::string& s = Lines[static_cast<size_t>(i)];
      const bool over = i == hovered;
      UiText().DrawText(view, 0, lx, ly, !over, s, kLineHeight, kListW, over ? 0xF800 : 0, over ? 0x07E0 : 0xFFFF, 0);
      if (Marks[static_cast<size_t>(i)]) UiText().DrawText(view, 0, lx, ly, false, s, kLineHeight, kListW, 0x001F, 0xFFE0, 0);
    }
  }
  UpdateChildren(manager);
}

// ---- the handle

ZQW_PostOfficeHandle::ZQW_PostOfficeHandle() : Form(new ZQW_PostOfficeWorkForm()) {}

ZQW_PostOfficeHandle::~ZQW_PostOfficeHandle() {
  if (Form) {
    ZQW_PostOfficeWorkForm* w = Form;
    Form = nullptr;
    if (qe_MenuHandler) {
      if (qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
      qe_MenuHandler->RemoveWindow(w);
    }
    FreeWindowLater(w);
  }
  if (qe_PostOfficeHandle == this) qe_PostOfficeHandle = nullptr;
}

const Tqe_BagEntry* FindCarriedWorkItem(std::initializer_list<int> lists, bool (*isWorkItem)(uint16_t)) {
  if (!qe_Role) return nullptr;
  for (const int list : lists)
    for (int i = 0; i < Tqe_Role::kListSize; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      if (e.itemCode != 0 && isWorkItem(e.Code())) return &e;
    }
  return nullptr;
}

bool ZQW_PostOfficeHandle::FindWorkItem() {
  const Tqe_BagEntry* e = FindCarriedWorkItem({3}, IsPostOfficeWorkItem);
  if (!e) return false;
  WorkCode = e->itemCode;
  WorkAmount = e->amount;
  WorkVariant = e->durability;
  return true;
}

void ZQW_PostOfficeHandle::ShowJobs() {
  if (FindWorkItem()) return StallNotice("您的身上已经有打工物品");
  if (!Form) return;
  Form->Lines.clear();
  Form->Marks.clear();
  Form->Selected = -1;
  for (int32_t pay : Pays) {
    if (Form->Lines.size() >= ZQW_PostOfficeWorkForm::kMaxLines) break;
    Form->Lines.push_back(PostOfficeJobLine(pay));
    Form->Marks.push_back(0);
  }
  if (qe_VorNpcTalk) qe_VorNpcTalk->SetVisible(false);
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(Form);
    qe_MenuHandler->SetWindowVisible(Form, true);
  } else {
    Form->SetVisible(true);
  }
}

void ZQW_PostOfficeHandle::TakeJob(int line) {
  if (line < 0 || line >= static_cast<int>(Pays.size()) || Pays[static_cast<size_t>(line)] == 0) return;
  if (qe_MsgSender) qe_MsgSender->SendKind43(1, static_cast<uint32_t>(Pays[static_cast<size_t>(line)]));
  FreePostOffice();
}

void ZQW_PostOfficeHandle::Deliver() {
  if (!FindWorkItem()) {
    StallNotice("您的身上没有打工物品");
    return FreePostOffice();
  }
  if (qe_MsgSender) qe_MsgSender->SendWorkGoods(static_cast<uint16_t>(WorkCode), static_cast<uint16_t>(WorkAmount), WorkVariant);
}

void AskPostOfficeJobs() {
  if (!qe_PostOfficeHandle) qe_PostOfficeHandle = new ZQW_PostOfficeHandle();
  if (qe_MsgSender) qe_MsgSender->SendOpenPostOffice();
}

void DeliverPostOfficeWork() {
  if (!qe_PostOfficeHandle) qe_PostOfficeHandle = new ZQW_PostOfficeHandle();
  qe_PostOfficeHandle->Deliver();
}

void FinishDeliveryJobs() {
  if (ZQW_BodyGaurdHandle* h = qe_BodyGaurdHandle) {
    if (h->WorkCode != 0 && qe_Role) qe_Role->RemoveBagItem(h->WorkCode, h->WorkAmount, 0, h->WorkVariant);
    CloseEscortAgency();
  }
  if (ZQW_PostOfficeHandle* h = qe_PostOfficeHandle) {
    if (h->WorkCode != 0 && qe_Role)
      qe_Role->RemoveBagItem(static_cast<uint16_t>(h->WorkCode), h->WorkAmount, 0, h->WorkVariant);
    FreePostOffice();
  }
}

void FreePostOffice() {
  ZQW_PostOfficeHandle* h = qe_PostOfficeHandle;
  qe_PostOfficeHandle = nullptr;
  delete h;
}

bool HandlePostOfficeJobs(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 1) return false;
  // The list answers the request for work; one that comes without the handle (the asking effect of a map the
  // client does not run) shows its jobs all the same.
  if (!qe_PostOfficeHandle) qe_PostOfficeHandle = new ZQW_PostOfficeHandle();
  TMsgBody in(body, 1);
  qe_PostOfficeHandle->Pays.clear();
  while (in.Remaining() >= 4) qe_PostOfficeHandle->Pays.push_back(in.I32());
  if (in.Remaining() > 0) WriteWarningLog("kind 77 sub-code 1: a pay cut short was dropped");
  qe_PostOfficeHandle->ShowJobs();
  return true;
}
