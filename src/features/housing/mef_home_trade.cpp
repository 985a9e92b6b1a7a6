#include "features/housing/mef_home_trade.h"

#include "core/qe_msgbody.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "fight/RV_Fight.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tmef_TradeAnsForm* qe_HomeTradeAnsForm = nullptr;
Tmef_PermitFriListForm* qe_HomePermitListForm = nullptr;

namespace {

Tqe_Button* TradeButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const char* picture) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}

void TradeText(const Tqe_Form& f, int font, int x, int y, const std::string& s, uint16_t colour, int wrap = 400) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && !s.empty()) UiText().DrawText(view, font, f.Left + x, f.Top + y, true, s, 18, wrap, 0, colour, 0);
}

void ShowModalForm(Tqe_Form* form) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(form, true);
    qe_MenuHandler->SetFocus(form);
    qe_MenuHandler->SetModal(true, form);
  } else {
    form->SetVisible(true);
  }
}

Tmef_TradeAnsForm& TradeForm() {
  if (!qe_HomeTradeAnsForm) {
    qe_HomeTradeAnsForm = new Tmef_TradeAnsForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeTradeAnsForm);
  }
  return *qe_HomeTradeAnsForm;
}

}  // namespace

// ---- the trade confirmation

Tmef_TradeAnsForm::Tmef_TradeAnsForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add001");
  const bool simplified = IsSimplifiedMode(false);
  TradeButton(this, 24, 150, 48, 20, simplified ? "flw002s" : "flw002")->OnClick = [this] { Accept(); };
  TradeButton(this, 106, 150, 48, 20, simplified ? "flw003s" : "flw003")->OnClick = [this] { Refuse(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_TradeAnsForm::~Tmef_TradeAnsForm() {
  if (qe_HomeTradeAnsForm == this) qe_HomeTradeAnsForm = nullptr;
}

void Tmef_TradeAnsForm::Open(int16_t lotKey, uint32_t ownerId, uint8_t lotNo, int32_t price) {
  LotKey = lotKey;
  OwnerId = ownerId;
  LotNo = lotNo;
  Price = price;
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfId(static_cast<int32_t>(ownerId)) : -1;
  if (const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr) OwnerName = p->GetName();
  ShowModalForm(this);
}

namespace {
std::string Answer(const Tmef_TradeAnsForm& f, uint8_t answer) {
  plat::ByteWriter w;
  if (HomeHandle().TradeAnswerKind == 0) w.U8(0x0C).U16(static_cast<uint16_t>(f.LotKey));
  else w.U8(0x1B).U16(static_cast<uint16_t>(f.LotKey)).U8(f.LotNo);
  return w.U32(f.OwnerId).U32(static_cast<uint32_t>(f.Price)).U8(answer).Take();
}
}  // namespace

void Tmef_TradeAnsForm::Accept() {
  const std::string answer = Answer(*this, 1);
  const bool rent = HomeHandle().TradeAnswerKind == 0;
  const int16_t key = LotKey;
  const int32_t price = Price;
  CloseHomeTradeAnsForm();
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, answer);
  // The money goes down only when it suffices; the server's own figures follow anyway.
  if (qe_Role && price >= 0 && qe_Role->money >= static_cast<uint32_t>(price)) qe_Role->money -= static_cast<uint32_t>(price);
  if (!rent) return;
  const int32_t own = Tmef_homeHandle::OwnCharacterId();
  for (Rmef_EmptySpace& l : HomeHandle().Lots)
    if (l.FirstFloorMap == key || l.SecondFloorMap == key) l.TenantId = static_cast<uint32_t>(own);
}

void Tmef_TradeAnsForm::Refuse() {
  const std::string answer = Answer(*this, 2);
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, answer);
  CloseHomeTradeAnsForm();
}

void Tmef_TradeAnsForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const bool rent = HomeHandle().TradeAnswerKind == 0;
  TradeText(*this, 0, 22, 18, "~房屋租卖确定表格~", 0x001F);
  TradeText(*this, 0, 15, 39, "房主", 0x001F);
  TradeText(*this, 0, 85, 39, OwnerName, 0x001F);
  if (rent) {
    TradeText(*this, 0, 15, 64, "地址", 0x001F);
    TradeText(*this, 0, 20, 85, Address, 0xF800);
    TradeText(*this, 0, 15, 108, "租卖价钱", 0x001F);
    TradeText(*this, 0, 85, 108, std::to_string(Price) + " 两", 0x001F);
    TradeText(*this, 0, 33, 136, "欲租贷请点选确定", 0x001F);
  } else {
    TradeText(*this, 0, 15, 64, "租卖价钱", 0x001F);
    TradeText(*this, 0, 85, 85, std::to_string(Price) + " 两", 0x001F);
    TradeText(*this, 0, 28, 136, "欲买此地请点选确定", 0x001F);
  }
}

void Tmef_TradeAnsForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (ActiveFight) return CloseHomeTradeAnsForm();
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenRentOffer(TMsgBody& in) {
  in.Need(10);
  if (ActiveFight) return;
  const uint16_t map = in.U16();
  const uint32_t owner = in.U32();
  const int32_t price = in.I32();
  Tmef_homeHandle& h = HomeHandle();
  h.TradeAnswerKind = 0;
  h.SetAreaOfMap(map);
  Tmef_TradeAnsForm& f = TradeForm();
  if (const std::string address = HomeLotAddress(h.AreaId, h.LotNo); !address.empty()) f.Address = address;
  f.Open(static_cast<int16_t>(map), owner, 0, price);
}

void OpenBuyOffer(TMsgBody& in) {
  in.Need(11);
  if (ActiveFight) return;
  const uint16_t area = in.U16();
  const uint8_t lot = in.U8();
  const uint32_t owner = in.U32();
  const int32_t price = in.I32();
  HomeHandle().TradeAnswerKind = 1;
  TradeForm().Open(static_cast<int16_t>(area), owner, lot, price);
}

void CloseHomeTradeAnsForm() { DropGlobalWindowLater(qe_HomeTradeAnsForm); }

// ---- the authorised names

Tmef_PermitFriListForm::Tmef_PermitFriListForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add010");
  TradeButton(this, 223, 5, 16, 16, "cls002")->OnClick = [] { CloseHomePermitList(); };
  TradeButton(this, 230, 60, 12, 12, "scr007")->OnClick = [this] { ScrollUp(); };
  TradeButton(this, 230, 318, 12, 12, "scr008")->OnClick = [this] { ScrollDown(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_PermitFriListForm::~Tmef_PermitFriListForm() {
  if (qe_HomePermitListForm == this) qe_HomePermitListForm = nullptr;
}

void Tmef_PermitFriListForm::Open() {
  NameCount = static_cast<int32_t>(Names.size());
  VisibleCount = FirstVisible + kPage > NameCount ? NameCount : kPage;
  ShowModalForm(this);
}

void Tmef_PermitFriListForm::ScrollUp() {
  if (FirstVisible >= 1) --FirstVisible;
}

void Tmef_PermitFriListForm::ScrollDown() {
  if (FirstVisible < NameCount - kPage) ++FirstVisible;
}

void Tmef_PermitFriListForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  TradeText(*this, 2, 76, 15, "授权名单", 0x07FF);
  TradeText(*this, 1, 40, 50, OrganisationFlag == 1 ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~", 0xFFE0);
  TradeText(*this, 1, 18, 72, "授 权 人 姓 名", 0x07FF);
}

void Tmef_PermitFriListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int k = 0; k < kPage && FirstVisible + k < NameCount; ++k)
    TradeText(*this, 1, 18, 92 + 21 * k, Names[static_cast<size_t>(FirstVisible + k)], 0xFFFF, 220);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenPermitList(TMsgBody& in) {
  const uint8_t flag = in.U8();
  if (!qe_HomePermitListForm) {
    qe_HomePermitListForm = new Tmef_PermitFriListForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomePermitListForm);
  }
  Tmef_PermitFriListForm& f = *qe_HomePermitListForm;
  if (flag == 1) f.OrganisationFlag = 1;
  // A name running past the body ends the list; the names before it are shown.
  while (!in.AtEnd() && in.Remaining() > in.PeekU8()) {
    const std::string name = in.Text8();
    f.Names.push_back(CutGbkText(name, name.size()));
  }
  f.Open();
}

void CloseHomePermitList() { DropGlobalWindowLater(qe_HomePermitListForm); }

void FreeHomeTradeWindows() {
  DropGlobalWindow(qe_HomeTradeAnsForm);
  DropGlobalWindow(qe_HomePermitListForm);
}
