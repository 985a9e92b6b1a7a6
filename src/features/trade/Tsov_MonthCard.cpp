#include "features/trade/Tsov_MonthCard.h"

#include <algorithm>
#include <cctype>

#include "core/qe_msgbody.h"
#include "core/qe_gameglobals.h"
#include "core/qe_notice.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tsov_MonthCard_info_type* qe_CardMarketForm = nullptr;
Tsov_InputPriceForm* qe_InputPriceForm = nullptr;

namespace {

constexpr uint8_t kCardRequestKind = 0x9B;
constexpr size_t kOfferBytes = 37;

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void SendCardRequest(const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(kCardRequestKind, body);
}

uint32_t OwnId() { return qe_Role ? static_cast<uint32_t>(qe_Role->ownId) : 0; }

}  // namespace

std::optional<std::string> NormalizeCardNumber(const std::string& number) {
  if (number.size() < 2 || number.size() > 10) return std::nullopt;
  const std::string rest = Trim(number.substr(2));
  if (!AllDigits(rest) || rest.size() > 8) return std::nullopt;
  const std::string digits = std::to_string(std::stoul(rest));
  return number.substr(0, 2) + std::string(8 - std::min<size_t>(8, digits.size()), '0') + digits;
}

TCardSaleCheck CheckCardSale(TCardSale& sale, uint32_t ownId) {
  TCardSaleCheck r;
  const auto refuse = [&r](const char* notice, int focus, int colour = 2, bool clear = false) {
    r.notice = notice;
    r.focus = focus;
    r.colour = colour;
    r.clear = clear;
    return r;
  };
  if (sale.number.empty()) return refuse("请输入正确数字", 0);
  if (sale.password.size() <= 8) return refuse("请输入正确数字", 1);
  uint16_t itemIndex = 0;
  if (!sale.itemName.empty()) {
    itemIndex = ItemIndexOfName(sale.itemName);
    if (itemIndex == 0) return refuse("无此样物品,请输入正确的物品名称", 2, 0);
    const uint8_t type = ItemTable[itemIndex].Restriction;
    if (type != 1 && type != 2 && type != 10 && type != 11) return refuse("此样物品不能交易", 2, 0);
  }
  if (sale.itemName.empty() && !sale.count.empty()) return refuse("请输入物品名称", 2);
  if (!sale.itemName.empty() && sale.count.empty()) return refuse("请输入正确数字", 3);
  if (sale.count.empty() && sale.money.empty()) return refuse("请输入正确数字", 4);
  if (!sale.count.empty()) {
    if (!AllDigits(sale.count)) return refuse("", 3, 2, true);
    if (sale.count.size() > 5 || std::stoul(sale.count) >= 65001) return refuse("交易数量不能超过 65000", 3, 2, true);
  }
  if (!sale.money.empty()) {
    if (!AllDigits(sale.money)) return refuse("", 4, 2, true);
    if (sale.money.size() > 7 || std::stoul(sale.money) >= 6000001) return refuse("交易金额不能超过 6000000", 4, 2, true);
  }
  uint8_t subCode = 0x3B;
  if (sale.number.size() <= 10) {
    const std::optional<std::string> number = NormalizeCardNumber(sale.number);
    if (!number) return refuse("请输入正确数字", 0);
    sale.number = *number;
  } else if (sale.number.size() == 16 && sale.password.size() == 16) {
    subCode = 0x41;
  } else {
    return refuse("请输入正确数字", 0);
  }
  plat::ByteWriter w;
  w.U8(subCode).U32(ownId).Bytes(sale.number).Bytes(sale.password);
  w.U32(sale.money.empty() ? 0 : static_cast<uint32_t>(std::stoul(sale.money)));
  const bool item = !sale.itemName.empty() && !sale.count.empty();
  w.U16(item ? static_cast<uint16_t>(std::stoul(sale.count)) : 0);
  w.U16(item ? ItemTable[itemIndex].Code : 0);
  w.U16(0);
  w.U8(item ? ItemTable[itemIndex].FullDurability : 0);
  r.ok = true;
  r.request = w.Take();
  return r;
}

// ---------------------------------------------------------------------------------------------------------
// The market window

Tsov_MonthCard_info_type::Tsov_MonthCard_info_type() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("cser_1");
  PlacePictured(new Tqe_Button(this), 455, 32, 12, 12, "scr007")->OnClick = [this] { ScrollUp(); };
  PlacePictured(new Tqe_Button(this), 455, 370, 12, 12, "scr008")->OnClick = [this] { ScrollDown(); };
  PlacePictured(new Tqe_CloseButton(this), 470, 0, 16, 16, "cls002")->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

Tsov_MonthCard_info_type::~Tsov_MonthCard_info_type() {
  if (qe_CardMarketForm == this) qe_CardMarketForm = nullptr;
}

void Tsov_MonthCard_info_type::Fill(const std::string& body) {
  Offers.clear();
  TMsgBody in(body);
  while (in.Remaining() >= kOfferBytes) {
    TCardOffer o;
    o.sellerId = in.U32();
    o.points = in.U16();
    o.days = in.U16();
    o.money = in.U32();
    o.itemCount = in.U16();
    o.itemCode = in.U16();
    o.itemAmount = in.U16();
    o.itemVariant = in.U8();
    o.name = in.ShortString(16);
    o.kind = in.U8();
    Offers.push_back(o);
  }
  UpdateRows();
}

void Tsov_MonthCard_info_type::UpdateRows() {
  const int n = static_cast<int>(Offers.size());
  RowsShown = n < Top + kRows ? n : kRows;
}

void Tsov_MonthCard_info_type::OpenSellInput() {
  if (!qe_InputPriceForm) {
    qe_InputPriceForm = new Tsov_InputPriceForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_InputPriceForm);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_InputPriceForm, true);
  qe_InputPriceForm->Focus(0);
}

void Tsov_MonthCard_info_type::WithdrawOffer() {
  const uint32_t own = OwnId();
  const auto it = std::find_if(Offers.begin(), Offers.end(), [own](const TCardOffer& o) { return o.sellerId == own; });
  if (it == Offers.end()) return GameNotice("你并未贩卖储值卡", 0);
  SendCardRequest(std::string(1, it->kind == 1 ? '\x42' : '\x3C'));
  Close();
}

void Tsov_MonthCard_info_type::BuySelected() {
  if (Offers.empty()) return;
  if (Selected < 0 || Selected >= static_cast<int>(Offers.size())) return GameNotice("请选择欲购买的储值卡", 2);
  const TCardOffer& o = Offers[static_cast<size_t>(Selected)];
  const int pieces = qe_Role && o.itemCode >= 1
                         ? qe_Role->CountExactBagEntries(o.itemCode, static_cast<int16_t>(o.itemAmount), o.itemVariant)
                         : 0;
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  if (money < o.money || (o.itemCode >= 1 && pieces < o.itemCount) || static_cast<int32_t>(o.sellerId) <= 0)
    return GameNotice("金额或所需物品数量不足", 2);
  SendCardRequest(std::string(1, o.kind == 1 ? '\x43' : '\x3D') + plat::ByteWriter().U32(o.sellerId).Take());
  Close();
}

void Tsov_MonthCard_info_type::ScrollUp() {
  if (Top >= 1) --Top;
  UpdateRows();
}

void Tsov_MonthCard_info_type::ScrollDown() {
  if (Top < static_cast<int>(Offers.size()) - kRows) ++Top;
  UpdateRows();
}

void Tsov_MonthCard_info_type::Close() {
  Offers.clear();
  if (qe_CardMarketForm == this) qe_CardMarketForm = nullptr;
  DropWindowLater(this);
}

void Tsov_MonthCard_info_type::MouseDown(uint8_t, int x, int y) {
  const auto in = [x, y](int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; };
  if (in(330, 454, 420, 472)) return OpenSellInput();
  if (in(463, 454, 514, 472)) return WithdrawOffer();
  if (in(538, 454, 626, 472)) return BuySelected();
  if (in(643, 430, 748, 472)) return;  // the points mall is not in this feature
  for (int i = 0; i < RowsShown; ++i) {
    if (in(Left + 45, this->Top + 80 + 21 * i, Left + 450, this->Top + 96 + 21 * i) && Top + i < static_cast<int>(Offers.size())) {
      Selected = Top + i;
      return;
    }
  }
}

void Tsov_MonthCard_info_type::Paint() {
  UiDrawPicture(Picture, Left, this->Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("cser_3"), Left + 24, this->Top + 40, true);
}

void Tsov_MonthCard_info_type::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int l = Left, t = this->Top;
    const auto text = [&](int x, int y, const std::string& s, uint16_t fore, uint16_t back = 0) {
      UiText().DrawText(view, 0, x, y, back == 0, s, 16, 200, back, fore, 0);
    };
    text(l + 200, t + 15, "储值交易", 2047);
    if (Offers.empty()) {
      text(l + 180, t + 130, "尚未有储值卡交易", 63519);
    } else {
      text(l + 84, t + 55, "卖家名称", 65028);
      text(l + 210, t + 55, "点数", 65028);
      text(l + 270, t + 55, "天数", 65028);
      text(l + 330, t + 55, "所需价格", 65028);
      text(l + 410, t + 55, "+物品", 65028);
    }
    const char* const labels[] = {"贩卖储值卡", "取消贩卖", "购买储值卡", "点数兑换宝物"};
    for (int i = 0; i < 4; ++i) text(332 + 104 * i, 456, labels[i], 2016);
    for (int i = 0; i < RowsShown && Top + i < static_cast<int>(Offers.size()); ++i) {
      const TCardOffer& o = Offers[static_cast<size_t>(Top + i)];
      const int y = t + 80 + 21 * i;
      const bool over = manager.MouseX >= l + 45 && manager.MouseX < l + 450 && manager.MouseY >= y && manager.MouseY < y + 16;
      const bool chosen = Top + i == Selected;
      const uint16_t fore = over || chosen ? 0xFFE0 : 0xFFFF, back = over ? 0xF800 : 0;
      text(l + 40, y, std::to_string(i + 1) + "." + Trim(o.name), fore, back);
      const auto right = [&](int end, const std::string& number, const std::string& unit) {
        text(l + end - 8 * static_cast<int>(number.size()), y, number + " " + unit, fore, back);
      };
      right(224, std::to_string(o.points), "点");
      right(284, std::to_string(o.days), "天");
      right(374, std::to_string(o.money), "两");
      if (o.itemCode < 1) {
        text(l + 424, y, "无", fore, back);
      } else {
        std::string name = ItemIndexOfCode(o.itemCode) ? ItemRecordOfCode(o.itemCode).Name : std::string();
        text(l + 416, y, over ? name + "x" + std::to_string(o.itemCount) + "个" : std::string("需要"), fore, back);
      }
    }
  }
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// The sale input

Tsov_InputPriceForm::Tsov_InputPriceForm() {
  SetBounds(350, 80, 300, 400);
  Picture = UiPictures().IndexOfPicture("ash004");
  const auto editor = [](Tqe_Editor* e, int x, int y, int w, const char* picture, int max) {
    e->SetBounds(x, y, w, 32);
    e->Picture = UiPictures().IndexOfPicture(picture);
    e->SetMaxLength(max);
    e->FontColor = 0xFFE0;
    e->Visible = 1;
    e->Enabled = 1;
    return e;
  };
  NumberEditor = editor(new Tqe_Editor(this), 130, 45, 140, "yes003", 16);
  PasswordEditor = static_cast<Tqe_PasswdEditor*>(editor(new Tqe_PasswdEditor(this), 130, 80, 140, "yes003", 16));
  ItemEditor = editor(new Tqe_Editor(this), 60, 196, 198, "cwugon26", 20);
  CountEditor = editor(new Tqe_Editor(this), 100, 254, 140, "yes003", 5);
  MoneyEditor = editor(new Tqe_Editor(this), 100, 310, 140, "yes003", 7);
  const auto button = [this](int x, int y, const std::string& picture) {
    auto* b = new Tqe_Button(this);
    b->SetBounds(x, y, 48, 20);
    b->Picture = UiPictures().IndexOfPicture(picture);
    b->Visible = 1;
    b->Enabled = 1;
    return b;
  };
  button(56, 358, EditionPicture("flw002"))->OnClick = [this] { Confirm(); };
  // The staff's re-send button keeps "flw002" in both text modes.
  if (qe_StaffFlag != 0) {
    ResendButton = button(0, 0, "flw002");
    ResendButton->OnClick = [this] { Resend(); };
  }
  button(178, 358, EditionPicture("flw003"))->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

Tsov_InputPriceForm::~Tsov_InputPriceForm() {
  std::fill(LastRequest.begin(), LastRequest.end(), '\0');
  if (qe_InputPriceForm == this) qe_InputPriceForm = nullptr;
}

void Tsov_InputPriceForm::Focus(int editor) {
  Tqe_Editor* const editors[] = {NumberEditor, PasswordEditor, ItemEditor, CountEditor, MoneyEditor};
  if (editor < 0 || editor > 4 || !qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(editors[editor]);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_InputPriceForm::Confirm() {
  TCardSale sale{NumberEditor->RawText, PasswordEditor->RawText, ItemEditor->RawText, CountEditor->RawText,
                 MoneyEditor->RawText};
  const TCardSaleCheck check = CheckCardSale(sale, OwnId());
  // The copies of the card data are wiped as soon as they are no longer needed.
  const auto wipe = [](std::string& s) { std::fill(s.begin(), s.end(), '\0'); s.clear(); };
  wipe(sale.password);
  if (!check.ok) {
    wipe(sale.number);
    if (!check.notice.empty()) GameNotice(check.notice, check.colour);
    Tqe_Editor* const editors[] = {NumberEditor, PasswordEditor, ItemEditor, CountEditor, MoneyEditor};
    if (check.clear && check.focus >= 0) editors[check.focus]->Clear();
    Focus(check.focus);
    return;
  }
  NumberEditor->SetText(sale.number);
  wipe(sale.number);
  std::string request = check.request;
  if (qe_StaffFlag != 0) {
    wipe(LastRequest);
    LastRequest = request;
  }
  SendCardRequest(request);
  wipe(request);
  if (qe_CardMarketForm) qe_CardMarketForm->Close();
  Close();
}

void Tsov_InputPriceForm::Resend() {
  if (qe_StaffFlag == 0 || LastRequest.empty()) return;
  SendCardRequest(LastRequest);
}

void Tsov_InputPriceForm::Close() {
  NumberEditor->Clear();
  PasswordEditor->Clear();
  std::fill(LastRequest.begin(), LastRequest.end(), '\0');
  LastRequest.clear();
  if (qe_InputPriceForm == this) qe_InputPriceForm = nullptr;
  DropWindowLater(this);
}

void Tsov_InputPriceForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tsov_InputPriceForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const auto text = [&](int x, int y, const char* s, uint16_t fore) {
      UiText().DrawText(view, 0, Left + x, Top + y, true, s, 16, 260, 0, fore, 0);
    };
    text(30, 20, "请确定身上或钱庄尚有足够空间", 31);
    text(30, 56, "储值卡卡号", 31);
    text(30, 90, "储值卡密码", 31);
    text(30, 140, "《请输入购买此储值卡所需价格》", 2113);
    text(116, 170, "物品名称", 2113);
    text(140, 234, "X", 2113);
    text(52, 264, "数量", 2113);
    text(140, 290, "+", 2113);
    text(52, 320, "金额", 2113);
  }
  UpdateChildren(manager);
}

bool HandleCardMarket(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 105) return false;
  if (!qe_CardMarketForm) {
    qe_CardMarketForm = new Tsov_MonthCard_info_type();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CardMarketForm);
  }
  qe_CardMarketForm->Fill(body.substr(1));
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(qe_CardMarketForm, true);
    qe_MenuHandler->SetFocus(qe_CardMarketForm);
  }
  return true;
}
