#include "features/life/Mef_PermitWorkerForm.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/life/Vor_ItemNpc.h"
#include "net/qe_msgsend.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

Tmef_PermitWorkerForm* qe_PermitWorkerForm = nullptr;
uint16_t qe_PendingWorkArea = 0;

namespace {
constexpr uint16_t kTitleColour = 0x001F, kNameColour = 0x0841;
constexpr int kNameStep = 33;
}  // namespace

Tmef_PermitWorkerForm::Tmef_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add003");
  AddButton = new Tqe_Button(this);
  AddButton->SetBounds(88, 158, 48, 20);
  AddButton->Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "home03s" : "home03");
  AddButton->OnClick = [this] { AddWorker(); };
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(205, 0, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  Visible = 1;
}

void Tmef_PermitWorkerForm::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tmef_PermitWorkerForm::AddWorker() {
  if (CommandWorld().InParty()) {
    GameNotice("组队中 无法授权", 0);
  } else if (qe_Cursor) {
    qe_Cursor->SetKind(6);
    qe_Cursor->SetClickCallback([](int x, int y) { InviteWorkerOnClick(x, y); });
  }
  Close();
}

void Tmef_PermitWorkerForm::Close() {
  if (qe_PermitWorkerForm == this) qe_PermitWorkerForm = nullptr;
  Names.clear();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);  // a button's click runs inside this window's update
  } else {
    delete this;
  }
}

void Tmef_PermitWorkerForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_PermitWorkerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    UiText().DrawText(view, 0, Left + 63, Top + 22, true, "资源区授权人员", 16, 140, 0, kTitleColour, 0);
    for (size_t i = 0; i < Names.size(); ++i)
      UiText().DrawText(view, 0, Left + 30, Top + 50 + kNameStep * static_cast<int>(i), true, Names[i], 16,
                        static_cast<int>(Names[i].size()) * 9, 0, kNameColour, 0);
  }
  Tqe_Form::Update(manager);
}

bool HandleWorkerList(std::string_view body) {
  TMsgBody in(body);
  const uint16_t area = in.U16();
  if ((body.size() - 2) % 4 != 0) return false;
  std::vector<int32_t> ids;
  while (!in.AtEnd()) ids.push_back(in.I32());
  if (!qe_PermitWorkerForm) {
    qe_PermitWorkerForm = new Tmef_PermitWorkerForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PermitWorkerForm);
  }
  qe_PendingWorkArea = area;
  // The area's four worker places take the first four ids; the rest of the list is only named.
  TVor_ItemNpc* npc = qe_ItemNpcManager ? qe_ItemNpcManager->GetItemNpc(qe_ItemNpcManager->FindItemNpc(area, 21))
                                         : nullptr;
  if (npc) {
    npc->Workers.fill(0);
    for (size_t i = 0; i < ids.size() && i < npc->Workers.size(); ++i) npc->Workers[i] = ids[i];
  }
  for (int32_t id : ids) {
    std::string name;
    if (KnownPlayerName(id, name)) qe_PermitWorkerForm->Names.push_back(name);
  }
  qe_PermitWorkerForm->Show();
  return true;
}

void InviteWorkerOnClick(int, int) {
  const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
  if (t.kind != Tqe_CommandForm::TPickTarget::Man || t.own) return;
  TVor_ItemNpc* npc = qe_ItemNpcManager
                          ? qe_ItemNpcManager->GetItemNpc(qe_ItemNpcManager->FindItemNpc(qe_PendingWorkArea, 21))
                          : nullptr;
  if (!npc) return;
  if (std::find(npc->Workers.begin(), npc->Workers.end(), t.id) != npc->Workers.end()) {
    GameNotice("此人已被授权在此资源区工作", 0);
    return;
  }
  if (std::none_of(npc->Workers.begin(), npc->Workers.end(), [](int32_t w) { return w == 0; })) {
    GameNotice("授权人数已满", 0);
    return;
  }
  if (!qe_MsgSender) return;
  std::string body;
  body.push_back(static_cast<char>(qe_PendingWorkArea & 0xFF));
  body.push_back(static_cast<char>(qe_PendingWorkArea >> 8));
  for (int s = 0; s < 32; s += 8) body.push_back(static_cast<char>((static_cast<uint32_t>(t.id) >> s) & 0xFF));
  qe_MsgSender->SendKindA0(3, body);
}

void FreePermitWorkerForm() {
  if (!qe_PermitWorkerForm) return;
  Tmef_PermitWorkerForm* w = qe_PermitWorkerForm;
  qe_PermitWorkerForm = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}
