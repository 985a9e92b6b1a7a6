#include "features/housing/mef_home_dialogs.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/housing/home_stall.h"
#include "features/housing/mef_home_ctrl.h"
#include "foundation/qe_itemdb.h"
#include "features/housing/mef_home_menu.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_picturebox.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tmef_OkCancelForm* qe_HomeOkCancelForm = nullptr;
Tmef_InPutForm* qe_HomeInPutForm = nullptr;

namespace {

Tqe_Button* HomeButton(Tqe_GrBasic* parent, int x, int y, const char* picture) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, 48, 20);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}

const char* Pic(const char* plain, const char* simplified) { return IsSimplifiedMode(false) ? simplified : plain; }

void SendHome(const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, body);
}


void DrawLine(const Tqe_Form& f, int x, int y, const std::string& text) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, f.Left + x, f.Top + y, true, text, 12, 12 * static_cast<int>(text.size()), 0, 0x001F, 0);
}

// The known player of a name; 0 when not known.
int32_t KnownPlayerId(const std::string& name) {
  if (!qe_PlayerManager || name.empty()) return 0;
  const int32_t i = qe_PlayerManager->IndexOfName(name);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->id : 0;
}

// The first "," at or after `from` that is a character of its own (not the trail byte of a double-byte one).
size_t FindGbkByte(const std::string& text, char c, size_t from) {
  for (size_t i = from; i < text.size();) {
    if (text[i] == c) return i;
    i += (static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
  }
  return std::string::npos;
}

int32_t ParseNumber(const std::string& text) { return IsHomeNumber(text) ? static_cast<int32_t>(std::stoll(text)) : 0; }

}  // namespace

void HomeNotice(const std::string& text) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
  else GameNotice(text, 0);
}

bool IsHomeNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return std::stoll(text) <= 2147483647LL;
}

// ---- the confirmation dialog

Tmef_OkCancelForm::Tmef_OkCancelForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  const bool buy = HomeHandle().ConfirmMode == 0;
  Picture = UiPictures().IndexOfPicture(buy ? "add006" : "add004");
  HomeButton(this, buy ? 36 : 30, buy ? 96 : 89, Pic("flw002", "flw002s"))->OnClick = [this] { Confirm(); };
  HomeButton(this, buy ? 142 : 112, buy ? 96 : 89, Pic("flw003", "flw003s"))->OnClick = [] { CloseHomeConfirmDialog(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_OkCancelForm::~Tmef_OkCancelForm() {
  if (qe_HomeOkCancelForm == this) qe_HomeOkCancelForm = nullptr;
}

void Tmef_OkCancelForm::Confirm() {
  Tmef_homeHandle& h = HomeHandle();
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  switch (h.ConfirmMode) {
    case 0: {
      if (h.OwnsThreeLots()) {
        HomeNotice("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地");
      } else if (h.ClickedIndex >= 1 && h.ClickedIndex <= HomeLotTable.size()) {
        const int32_t price = HomeLotTable[h.ClickedIndex - 1].Price;
        if (price < 0 || money >= price)
          SendHome(plat::ByteWriter().U8(0x01).U16(h.ClickedAreaId).U8(static_cast<uint8_t>(h.ClickedLotNo)).Take());
        else
          HomeNotice("你的金钱不足, 购买失败");
      }
      CloseHomeConfirmDialog();
      return;
    }
    case 2:
      if (static_cast<int32_t>(h.LoanInstalment) < 0 || money >= h.LoanInstalment) {
        SendHome(std::string(1, '\x0D'));
        CloseHomeConfirmDialog();
      } else {
        HomeNotice("你的金钱不足, 缴贷失败");
      }
      return;
    case 3:
      SendHome(std::string{'\x13', static_cast<char>(h.WantedEntry)});
      CloseHomeConfirmDialog();
      CloseHomeRegrater();
      return;
    case 4:
      SendHome(std::string{'\x12', static_cast<char>(h.WantedEntry)});
      CloseHomeConfirmDialog();
      return;
    case 5: {
      uint16_t index = 0;
      const ItemRecord& item = ItemRecordOfCode(static_cast<uint16_t>(h.SellItemCode), index);
      if (index == 0 || !qe_Role) return;
      if (qe_Role->GetMaxLoad() > item.Weight + qe_Role->GetCurrentLoad() && qe_Role->CountOccupiedEntries(false) < 300) {
        SendHome(std::string{'\x16', static_cast<char>(h.ChosenRowPlusOne)});
        CloseHomeConfirmDialog();
      } else {
        HomeNotice("空间或负重不足");
      }
      return;
    }
    default: CloseHomeConfirmDialog(); return;
  }
}

void Tmef_OkCancelForm::Paint() {
  // Its pictures also back larger dialogs: drawn within the dialog, frame kept, so no part of them stands over
  // the map (where a click would walk).
  UiDrawPictureIn(Picture, ScreenRect(), BorderWidth, true);
  const Tmef_homeHandle& h = HomeHandle();
  switch (h.ConfirmMode) {
    case 0: {
      if (h.ClickedIndex < 1 || h.ClickedIndex > HomeLotTable.size()) return;
      const THomeLotRecord& r = HomeLotTable[h.ClickedIndex - 1];
      DrawLine(*this, 12, 15, HomeLotAddress(r.AreaId, r.LotNo));
      DrawLine(*this, 55, 45, "此地价" + std::to_string(r.Price) + " 两");
      DrawLine(*this, 53, 76, "欲购买请点选确定");
      return;
    }
    case 2:
      DrawLine(*this, 40, 15, "贷款期数6期");
      DrawLine(*this, 35, 40, "第" + std::to_string(h.LoanPeriodsLeft) + "期" + std::to_string(h.LoanInstalment) + " 两");
      DrawLine(*this, 31, 65, "欲缴纳请点选确定");
      return;
    case 3:
      DrawLine(*this, 20, 15, "收购品名: " + h.WantedName);
      DrawLine(*this, 20, 40, "收购数量: " + std::to_string(h.WantedQuantity));
      DrawLine(*this, 20, 65, "收购总额: " + std::to_string(h.WantedTotal));
      return;
    case 4:
    case 5:
      DrawLine(*this, 28, 32, h.ConfirmMode == 4 ? "你确定要取消收购" : "你确定要取消贩卖");
      DrawLine(*this, 40, 65, h.ConfirmMode == 4 ? h.WantedName : h.ChosenRowName);
      return;
    default: return;
  }
}

void Tmef_OkCancelForm::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void OpenHomeConfirmDialog() {
  if (!qe_HomeOkCancelForm) {
    qe_HomeOkCancelForm = new Tmef_OkCancelForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeOkCancelForm);
  }
  ShowModalWindow(qe_HomeOkCancelForm, nullptr);
}

void CloseHomeConfirmDialog() {
  Tmef_OkCancelForm* w = qe_HomeOkCancelForm;
  if (!w) return;
  qe_HomeOkCancelForm = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

// ---- the input dialog

Tmef_InPutForm::Tmef_InPutForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add004");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(32);
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  HomeButton(this, 30, 89, Pic("flw002", "flw002s"))->OnClick = [this] { Confirm(); };
  HomeButton(this, 112, 89, Pic("flw003", "flw003s"))->OnClick = [this] { Cancel(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_InPutForm::~Tmef_InPutForm() {
  if (qe_HomeInPutForm == this) qe_HomeInPutForm = nullptr;
}

void Tmef_InPutForm::Cancel() {
  // Leaving the signboard dialog empty takes the signboard down.
  if (HomeHandle().InputMode == 4 && Editor->RawText.empty())
    SendHome(HomeSignboardKind() <= 5 ? std::string{'\x09', static_cast<char>(HomeSignboardKind() + 1)} : std::string(1, '\x09'));
  CloseHomeInputDialog();
}

void Tmef_InPutForm::Confirm() {
  Tmef_homeHandle& h = HomeHandle();
  const std::string text = Editor->RawText;
  switch (h.InputMode) {
    case 0:
    case 7: {
      const int32_t id = KnownPlayerId(text);
      CloseHomeInputDialog();
      if (id == 0) return HomeNotice("查无此人或此人不在线上");
      if (h.InputMode == 0) {
        h.RenterId = static_cast<uint32_t>(id);
        h.InputMode = 3;
      } else {
        h.BuyerId = static_cast<uint32_t>(id);
        if (Tmef_homeHandle::IsOwnId(h.BuyerId)) return HomeNotice("输入错误 不能卖地给自己");
        h.InputMode = 8;
      }
      OpenHomeInputDialog();
      return;
    }
    case 3:
    case 8: {
      // A price that is no number is refused here rather than sent as 0.
      if (!IsHomeNumber(text)) {
        Editor->Clear();
        return HomeNotice("请输入正确数字");
      }
      const int32_t price = ParseNumber(text);
      CloseHomeInputDialog();
      if (h.InputMode == 3) {
        h.RentPrice = price;
        SendHome(plat::ByteWriter().U8(0x0B).U32(h.RenterId).U32(static_cast<uint32_t>(price)).Take());
      } else {
        h.SalePrice = price;
        SendHome(plat::ByteWriter().U8(0x1A).U16(h.ClickedAreaId).U8(static_cast<uint8_t>(h.ClickedLotNo)).U32(h.BuyerId).U32(static_cast<uint32_t>(price)).Take());
      }
      return;
    }
    case 2:
      if (h.MenuMode == 0 || h.MenuMode == 1) {
        CloseHomeInputDialog();
        SendHome(std::string(1, h.MenuMode == 0 ? '\x04' : '\x05') + text);
      } else if (h.MenuMode == 3 && !text.empty()) {
        // The names cut at every ",", each sent as its length byte and its bytes.
        std::string names;
        size_t from = 0;
        while (true) {
          const size_t comma = FindGbkByte(text, ',', from);
          const std::string name = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
          names += static_cast<char>(std::min<size_t>(name.size(), 255));
          names += name.substr(0, 255);
          if (comma == std::string::npos) break;
          from = comma + 1;
        }
        CloseHomeInputDialog();
        if (qe_MsgSender)
          qe_MsgSender->SendRaw(0x9D, std::string{h.NameListAction == 1 ? '\x0B' : '\x0C', static_cast<char>(h.FurnitureNumber)} + names);
      }
      return;
    case 6: {
      if (!IsHomeNumber(text)) {
        Editor->Clear();
        return HomeNotice("请输入正确数字");
      }
      const uint32_t price = static_cast<uint32_t>(ParseNumber(text));
      if (h.FurnitureCategory == 7 || h.FurnitureCategory == 8) SendHome(plat::ByteWriter().U8(0x20).U32(price).Take());
      else if (h.FurnitureCategory == 22) SendHome(plat::ByteWriter().U8(0x1F).U32(price).Take());
      h.FurnitureNumber = 0;
      CloseHomeInputDialog();
      return;
    }
    case 5: {
      // Digits only, within 0..2,147,483,647.
      if (!IsHomeNumber(text)) {
        Editor->Clear();
        return HomeNotice("请输入正确数字");
      }
      if (h.StallRowCount >= 30) return HomeNotice("贩卖摊已经超重 无法再放置东西");
      const int32_t price = ParseNumber(text);
      CloseHomeInputDialog();
      if (price > 6000000) return HomeNotice("贩卖摊单一物品最多卖6百万");
      SendHome(plat::ByteWriter().U8(0x15).U8(static_cast<uint8_t>(h.StallRowCount + 1)).U16(static_cast<uint16_t>(h.SellItemCode))
                   .U16(static_cast<uint16_t>(h.SellAmount)).U8(h.SellVariant).U32(static_cast<uint32_t>(price)).Take());
      return;
    }
    case 4: {
      if (text.size() > 16) return HomeNotice("输入错误 最多8个中文字");
      // An empty name sends the bare signboard request once (from OK alone).
      const std::string body = HomeSignboardKind() <= 5 ? std::string{'\x09', static_cast<char>(HomeSignboardKind() + 1)} + text
                                                  : std::string{'\x09', '\0'};
      CloseHomeInputDialog();
      SendHome(body);
      return;
    }
    default: CloseHomeInputDialog(); return;
  }
}

void Tmef_InPutForm::Paint() {
  UiDrawPictureIn(Picture, ScreenRect(), BorderWidth, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const char* prompt = nullptr;
  int x = 0, wrap = 0;
  switch (HomeHandle().InputMode) {
    case 0: prompt = "请输入租贷人姓名", x = 33, wrap = 192; break;
    case 2: {
      const Tmef_homeHandle& h = HomeHandle();
      const bool add = h.MenuMode == 0 || (h.MenuMode == 3 && h.NameListAction == 1);
      const bool remove = h.MenuMode == 1 || (h.MenuMode == 3 && h.NameListAction == 2);
      if (add) prompt = "请输入被授权人姓名", x = 27, wrap = 216;
      else if (remove) prompt = "请输入取消被授权人姓名", x = 11, wrap = 264;
      break;
    }
    case 3: prompt = "请输入欲租贷价钱", x = 40, wrap = 192; break;
    case 5: prompt = "请输入欲卖出价钱", x = 40, wrap = 192; break;
    case 6: prompt = "请设定使用价钱", x = 40, wrap = 168; break;
    case 4: prompt = "请输入招牌名称", x = 40, wrap = 168; break;
    case 7: prompt = "请输入买家姓名", x = 33, wrap = 168; break;
    case 8: prompt = "请输入欲售出价钱", x = 33, wrap = 192; break;
    default: break;
  }
  if (prompt) UiText().DrawText(view, 0, Left + x, Top + 20, true, prompt, 12, wrap, 0, 0x001F, 0);
}

void Tmef_InPutForm::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void OpenHomeInputDialog() {
  if (!qe_HomeInPutForm) {
    qe_HomeInPutForm = new Tmef_InPutForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeInPutForm);
  }
  qe_HomeInPutForm->Editor->Clear();
  ShowModalWindow(qe_HomeInPutForm, qe_HomeInPutForm->Editor);
}

void CloseHomeInputDialog() {
  Tmef_InPutForm* w = qe_HomeInPutForm;
  if (!w) return;
  qe_HomeInPutForm = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

void OpenHomeCommandMenu() { OpenHomePickUpForm(); }

uint8_t& HomeSignboardKind() {
  static uint8_t kind = 0;
  return kind;
}

void FreeHomeDialogs() {
  FreeHomePickUpForm();
  DropGlobalWindow(qe_HomeOkCancelForm);
  DropGlobalWindow(qe_HomeInPutForm);
}
