#include "features/sea/Vor_InvitMan.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/sea/Vor_AllotWork.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_InvitManGetOnShip* qe_InvitManGetOnShip = nullptr;

namespace {

void InviteSend(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

void InviteText(int x, int y, uint16_t back, uint16_t colour, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, back, colour, 0, 300, 20, text, UiBackSurface(), true);
}

int32_t ListedPlayerId(const std::string& name) {
  if (!qe_PlayerManager) return 0;
  const int32_t i = qe_PlayerManager->IndexOfName(name);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->id : 0;
}

bool IsMerchantBody(int kind) { return (kind >= 11 && kind <= 18) || (kind >= 138 && kind <= 145); }

int OwnShipClass() { return qe_BoatManager && qe_BoatManager->OwnBoat ? qe_BoatManager->OwnBoat->Class : 0; }

void Modal(Tqe_GrBasic* w) {
  if (qe_MenuHandler && w) qe_MenuHandler->SetModal(true, w);
}

}  // namespace

TVor_InvitManGetOnShip::TVor_InvitManGetOnShip() {
  SetBounds(380, 114, 270, 350);
  Picture = UiPictures().IndexOfPicture("ash001");
  auto* ok = PlacePictured(new Tqe_Button(this), 65, 270, 48, 20, "yes001");
  ok->SetFontColor(0xFFE0);
  ok->OnClick = [this] { OkClick(); };
  auto* cancel = PlacePictured(new Tqe_Button(this), 148, 270, 48, 20, "yes002");
  cancel->SetFontColor(0xFFE0);
  cancel->OnClick = [this] { WithdrawAll(); };
}

TVor_InvitManGetOnShip::~TVor_InvitManGetOnShip() {
  if (qe_InvitManGetOnShip == this) qe_InvitManGetOnShip = nullptr;
}

void TVor_InvitManGetOnShip::Open() {
  static constexpr uint8_t kSeats[9] = {0, 0, 1, 3, 4, 6, 6, 1, 0};
  const int cls = qe_CtrlBoat ? qe_CtrlBoat->ShipClass : 0;
  SeatCount = cls >= 1 && cls <= 8 ? kSeats[cls] : 0;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_InvitManGetOnShip::AddName(const std::string& name) { InvitedNames.push_back(name); }

void TVor_InvitManGetOnShip::RemoveName(const std::string& name) {
  const auto at = std::find(InvitedNames.begin(), InvitedNames.end(), name);
  if (at != InvitedNames.end()) InvitedNames.erase(at);
}

std::string TVor_InvitManGetOnShip::RefusalOf(const Tqe_Man& picked, const Tqe_Man& own) {
  if (picked.PetKind > 0) return "宠物不能带上船";
  if (picked.Cart1Kind > 0 || picked.Cart2Kind > 0) return "运镖不能上船";
  if (picked.Horse) return "带马不能上船";
  const bool ownMerchant = IsMerchantBody(own.GetBodyKind()), hisMerchant = IsMerchantBody(picked.GetBodyKind());
  if (ownMerchant && !hisMerchant) return "只能邀请商人";
  if (!ownMerchant && hisMerchant) return "不能邀请商人";
  return {};
}

void TVor_InvitManGetOnShip::PickPlayer(int, int) {
  const void* object = qe_MenuHandler && !qe_MenuHandler->HoverIsWidget ? qe_MenuHandler->Hover : nullptr;
  Tqe_InputHooks& h = InputHooks();
  if (object && h.HoverKind(object) == THoverKind::Man && !h.IsOwnMan(object) && qe_Mans) {
    const int32_t id = h.ManId(object);
    const int32_t slot = qe_Mans->IndexOfId(id);
    const Tqe_Man* picked = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
    const bool listed = qe_PlayerManager && qe_PlayerManager->IndexOfId(id) >= 0;
    if (listed && picked && qe_Mans->MyRole) {
      const std::string refusal = RefusalOf(*picked, *qe_Mans->MyRole);
      if (!refusal.empty()) GameNotice(refusal, 0);
      else InviteSend(13, SeaIntToLEBytes(static_cast<uint32_t>(id)));
    }
  }
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, true);
  else SetVisible(true);
  Modal(this);
}

void TVor_InvitManGetOnShip::OkClick() {
  if (!InvitedNames.empty()) return AcceptAnswer(true);
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(927, "确定要出海吗？", [](bool ok, int) {
      if (qe_InvitManGetOnShip) qe_InvitManGetOnShip->SetOutAnswer(ok);
    });
}

void TVor_InvitManGetOnShip::AcceptAnswer(bool ok) {
  if (!ok) return Modal(this);
  if (qe_Cursor) qe_Cursor->Cancel();
  CloseInvitManGetOnShip();
  if (!qe_AllotWork) OpenAllotWork(1);
}

void TVor_InvitManGetOnShip::SetOutAnswer(bool ok) {
  CloseInvitManGetOnShip();
  if (ok) {
    if (qe_CtrlBoat) {
      const std::string list = qe_CtrlBoat->CaptainDutyList();
      if (!list.empty()) InviteSend(15, list);
    }
    InviteSend(18, std::string(1, '\x01'));
  } else {
    InviteSend(18, std::string(1, '\x02'));
  }
}

void TVor_InvitManGetOnShip::WithdrawAll() {
  for (const std::string& name : InvitedNames)
    if (const int32_t id = ListedPlayerId(name)) InviteSend(29, SeaIntToLEBytes(static_cast<uint32_t>(id)));
  InvitedNames.clear();
}

void TVor_InvitManGetOnShip::Close() { CloseInvitManGetOnShip(); }

void TVor_InvitManGetOnShip::MouseDown(uint8_t, int x, int y) {
  if (OwnShipClass() == 8) return;
  const int rx = x - Left, ry = y - Top;
  if (rx >= 25 && rx < 89 && ry >= 55 && ry < 71) {
    if (qe_Cursor) {
      qe_Cursor->SetKind(6);
      qe_Cursor->SetClickCallback([](int cx, int cy) {
        if (qe_InvitManGetOnShip) qe_InvitManGetOnShip->PickPlayer(cx, cy);
      });
    }
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, this);
      qe_MenuHandler->SetWindowVisible(this, false);
    } else {
      SetVisible(false);
    }
    return;
  }
  for (size_t i = 0; i < InvitedNames.size(); ++i) {
    const std::string& name = InvitedNames[i];
    const int top = 80 + 25 * static_cast<int>(i);
    if (rx >= 45 && rx < 45 + 8 * static_cast<int>(name.size()) && ry >= top && ry < top + 16) {
      if (qe_OKCancelForm)
        qe_OKCancelForm->AskStr(name, "你是否要请" + name + "下船？", [](bool ok, const std::string& who) {
          if (ok)
            if (const int32_t id = ListedPlayerId(who)) InviteSend(29, SeaIntToLEBytes(static_cast<uint32_t>(id)));
          if (qe_InvitManGetOnShip) Modal(qe_InvitManGetOnShip);
        });
      return;
    }
  }
}

void TVor_InvitManGetOnShip::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  InviteText(Left + 86, Top + 20, 0, 21, "邀人上船");
}

void TVor_InvitManGetOnShip::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX - Left, my = manager.MouseY - Top;
  for (int n = 1; n <= SeatCount; ++n) InviteText(Left + 25, Top + 80 + 25 * (n - 1), 0, 31, std::to_string(n) + ".");
  for (size_t i = 0; i < InvitedNames.size(); ++i) {
    const int top = 80 + 25 * static_cast<int>(i);
    const bool over = mx >= 45 && mx < 45 + 8 * static_cast<int>(InvitedNames[i].size()) && my >= top && my < top + 16;
    InviteText(Left + 45, Top + top, over ? 31 : 0, over ? 0xFFFF : 31, InvitedNames[i]);
  }
  const bool over = mx >= 25 && mx < 73 && my >= 55 && my < 71;
  if (OwnShipClass() == 8) InviteText(Left + 25, Top + 55, 0, 21, "请独自前往战场");
  else InviteText(Left + 25, Top + 55, over ? 31 : 0, over ? 0xFFFF : 21, "点选玩家");
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenInvitManGetOnShip() {
  if (qe_InvitManGetOnShip) return;
  qe_InvitManGetOnShip = new TVor_InvitManGetOnShip();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_InvitManGetOnShip);
  qe_InvitManGetOnShip->SetVisible(true);
  qe_InvitManGetOnShip->Open();
}

void CloseInvitManGetOnShip() {
  DropGlobalWindowLater(qe_InvitManGetOnShip);
}
