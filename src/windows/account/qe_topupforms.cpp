#include "windows/account/qe_topupforms.h"

#include <cstdio>

#include "net/qe_msgsend.h"
#include "platform/system.h"
#include "role/qe_role.h"
#include "windows/account/qe_accountforms.h"
#include "windows/account/qe_form4.h"
#include "windows/charwin/qe_giftchoice.h"
#include "ui/qe_shellwin.h"
#include "core/qe_session.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"

Tqe_UsePointCardForm* qe_UsePointCardForm = nullptr;
Tqe_MonthCardForm* qe_MonthCardForm = nullptr;
Tqe_SaveMonthCardForm* qe_SaveMonthCardForm = nullptr;
Tqe_MonthCardForm2* qe_MonthCardForm2 = nullptr;

TTopUpSettings& TopUpSettings() {
  static TTopUpSettings settings;
  return settings;
}

uint16_t CurrentTopUpSwitches() { return qe_Role ? qe_Role->paymentQrSwitch : 0; }
uint32_t CurrentPoints() { return qe_Role ? qe_Role->Points : 0; }

std::string PercentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    const bool plain = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' ||
                       b == '.' || b == '_' || b == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

namespace {

constexpr uint32_t kRefreshMs = 5000;

bool CardLengthsFit(const std::string& a, const std::string& b) {
  return a.size() >= 10 && a.size() <= 20 && b.size() >= 10 && b.size() <= 20;
}

Tqe_Editor* MakeCardEditor(Tqe_GrBasic* parent, int left, int top, int width, int maxLength, const char* picture) {
  auto* e = new Tqe_Editor(parent);
  SetupShellEditor(e, left, top, width, 32, maxLength, 0);
  e->Picture = ShellPicture(picture);
  e->LinksAllowed = 0;
  e->SetVisible(true);
  return e;
}

// The card and password fields' wells, under the editors: the window's picture is shared with other windows and
// shows no field of its own; an editor's own picture, where there is one, covers its well.
void DrawCardFieldWells(const Tqe_GrBasic& card, const Tqe_GrBasic& password) {
  DrawWidgetWell(card);
  DrawWidgetWell(password);
}

// The labels over the two fields of a window whose left edge is x and top edge top.
void FieldLabels(int x, int top, const char* first, const char* second) {
  AccountText(0, x, top + 70, first, 0x0841, 200);
  AccountText(0, x, top + 124, second, 0x0841, 200);
}

template <class W>
void UpdateWindow(W& w, Tqe_MenuHandler& manager) {
  w.Paint();
  if (w.MouseInside(manager)) manager.SetHover(&w);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Point-card window

Tqe_UsePointCardForm::Tqe_UsePointCardForm() {
  SetupFormFrame(this, 242, 188, 150, 240, "add002");
  CardEditor = MakeCardEditor(this, 58, 80, 152, 18, "cwugon26");
  PasswordEditor = MakeSecretEditor(this, 58, 134, 152, 18, "cwugon26");
  OkButton = MakeFormButton<Tqe_ModalButton>(this, 65, 186, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_Button>(this, 178, 186, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Hide(); };
  LinkFieldPair(CardEditor, PasswordEditor);
}

void Tqe_UsePointCardForm::Show() {
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  OpenFocused(this, CardEditor, true);
}

void Tqe_UsePointCardForm::Hide() {
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == this) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->QueueHide(this);
  }
  SetVisible(false);
}

void Tqe_UsePointCardForm::OkClick() {
  if (Form4 && (Form4->Visible || Form4->IsWaiting())) {
    ShowShellMessage("内挂正在进行充值操作");
    return;
  }
  if (!CardLengthsFit(CardEditor->RawText, PasswordEditor->RawText)) {
    WipeEditor(CardEditor);
    WipeEditor(PasswordEditor);
    ShowShellMessage("卡片资料错误，请重新输入");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendCardTopUpRequest(CardEditor->RawText, PasswordEditor->RawText, 0);
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  if (qe_UsePointCardForm == this) qe_UsePointCardForm = nullptr;
  FreeAccountWindow(this);
}

void Tqe_UsePointCardForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, 480, Top, {180, 0, 260, 240}, true);
  DrawCardFieldWells(*CardEditor, *PasswordEditor);
  AccountText(2, Left + 90, Top + 18, "设定储值点数", 0x0841, 280);
  FieldLabels(Left + 44, Top, "请输入储值卡卡号", "请输入储值卡密码");
}

void Tqe_UsePointCardForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UpdateWindow(*this, manager);
  UpdateChildren(manager);
}

void ShowUsePointCardForm() {
  AccountWindow(qe_UsePointCardForm);
  qe_UsePointCardForm->Show();
}

// ---------------------------------------------------------------------------------------------------------
// Game-time window

const std::array<Tqe_MonthCardForm::ShopRow, 5> Tqe_MonthCardForm::kShopRows = {{
    {"·ATM购点", 170, 76, 16, kSwitchAtm, "/atm/tolvfree/"},
    {"·新手看这边", 170, 92, 16, kSwitchAtm, "/atm/tolvfree/index-06.htm"},
    {"·ATM订单查询", 170, 108, 16, kSwitchAtm, "/atm/tolvfree/esun_atm4.asp"},
    {"·MyCard线上购卡        (市话、手机、ADSL等)", 170, 166, 32, kSwitchMyCard,
     "/MyCardMicropayment/MyCardAgreement.aspx"},
    {"·海外地区购卡", 170, 200, 16, kSwitchMyCard, "/"},
}};

std::string Tqe_MonthCardForm::PageAddress(int row) {
  if (row < 1 || row > 5) return {};
  const TTopUpSettings& s = TopUpSettings();
  const ShopRow& r = kShopRows[static_cast<size_t>(row - 1)];
  if (row <= 3) return s.ShopHost + r.path;
  if (row == 4) return s.MyCardHost + r.path + "?gameid=" + PercentEncode(s.GameId);
  return s.HomeHost + r.path;
}

Tqe_MonthCardForm::Tqe_MonthCardForm() {
  SetupFormFrame(this, 115, 76, 570, 449, "lote06");
  CardEditor = MakeCardEditor(this, 340, 90, 152, 18, "cwugon26");
  PasswordEditor = MakeSecretEditor(this, 340, 160, 152, 18, "cwugon26");
  OkButton = MakeFormButton<Tqe_ModalButton>(this, 360, 206, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_Button>(this, 420, 206, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Hide(); };
  RefreshButton = MakeFormButton<Tqe_Button>(this, 310, 245, 66, 28, "mcdfresh");
  RefreshButton->OnClick = [this] { RefreshClick(); };
  CloseButton = MakeFormButton<Tqe_ModalButton>(this, 534, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] {
    WipeEditor(CardEditor);
    WipeEditor(PasswordEditor);
  };
  AtmButton = MakeFormButton<Tqe_ModalButton2>(this, 30, 70, 128, 64, "Mcd001");
  AtmButton->Tag = 1;
  AtmButton->OnClick = [this] { AtmClick(); };
  MyCardButton = MakeFormButton<Tqe_ModalButton2>(this, 30, 160, 128, 64, "Mcd003");
  MyCardButton->Tag = 4;
  MyCardButton->OnClick = [this] { MyCardClick(); };
}

void Tqe_MonthCardForm::Show() { OpenFocused(this, AtmButton, false); }

void Tqe_MonthCardForm::Hide() {
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  SetVisible(false);
}

void Tqe_MonthCardForm::OkClick() {
  if (CardLengthsFit(CardEditor->RawText, PasswordEditor->RawText)) {
    if (qe_MsgSender) qe_MsgSender->SendTimeCardRequest(CardEditor->RawText, PasswordEditor->RawText, 0);
  } else {
    ShowShellMessage("卡片资料错误，请重新输入");
  }
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
}

void Tqe_MonthCardForm::RefreshClick() {
  if (!RefreshWatch.Accept(kRefreshMs)) {
    AccountNotice("还未到刷新时间");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendPointsQuery();
}

bool Tqe_MonthCardForm::NeedSwitch(uint16_t bits) {
  if ((CurrentTopUpSwitches() & bits) == bits) return true;
  AccountNotice(bits == kSwitchAtm ? "ATM 充值功能暂时未开放" : "Mycard 充值功能暂时未开放");
  return false;
}

void Tqe_MonthCardForm::AtmClick() {
  if (NeedSwitch(kSwitchAtm)) OpenPage(AtmButton->Tag);
}

void Tqe_MonthCardForm::MyCardClick() {
  if (NeedSwitch(kSwitchMyCard)) OpenPage(MyCardButton->Tag);
}

void Tqe_MonthCardForm::OpenPage(int row) {
  if (row < 1 || row > 5 || !NeedSwitch(kSwitchAtm)) return;
  plat::OpenWebAddress(PageAddress(row));
}

int Tqe_MonthCardForm::RowAt(int x, int y) const {
  for (size_t i = 0; i < kShopRows.size(); ++i) {
    const ShopRow& r = kShopRows[i];
    const int wx = x - Left, wy = y - Top;
    if (wx >= r.left && wx < r.left + 180 && wy >= r.top && wy < r.top + r.height) return static_cast<int>(i) + 1;
  }
  return 0;
}

void Tqe_MonthCardForm::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x, y);
  if (row == 0) return;
  if (NeedSwitch(kShopRows[static_cast<size_t>(row - 1)].needs)) OpenPage(row);
}

void Tqe_MonthCardForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  DrawCardFieldWells(*CardEditor, *PasswordEditor);
  AccountText(2, Left + 213, Top + 20, "设定储值点数", 0xFFFF, 280);
  AccountText(0, Left + 340, Top + 70, "请输入储值卡卡号", 0xFFFF, 200);
  AccountText(0, Left + 340, Top + 150, "请输入储值卡密码", 0xFFFF, 200);
  AccountText(0, Left + 190, Top + 260, "点数:" + std::to_string(CurrentPoints()), 0x07FF, 280);
  for (size_t i = 0; i < kShopRows.size(); ++i) {
    const ShopRow& r = kShopRows[i];
    AccountText(0, Left + r.left, Top + r.top, r.text, hoverRow_ == static_cast<int>(i) + 1 ? 0xF800 : 0x07FF, 180);
  }
  AccountText(0, Left + 190, Top + 315, "本游戏支持：【Tirsa】", 0xFFE0, 300);
  static const char* const kNotes[4] = {"注意事项：", "1.使用ATM机制储值，最多可享8折优惠。",
                                        "2.My Card每周一上午8点至9点30分为例行维护时间，将无法进行储值。",
                                        "3.点选购点时，网页视窗可能会盖过游戏画面。"};
  for (int j = 1; j <= 4; ++j) AccountText(0, Left + 34, Top + 340 + 20 * j, kNotes[j - 1], 0xFFE0, 540);
}

void Tqe_MonthCardForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  hoverRow_ = MouseInside(manager) ? RowAt(manager.MouseX, manager.MouseY) : 0;
  UpdateWindow(*this, manager);
  UpdateChildren(manager);
}

void ShowMonthCardForm() {
  AccountWindow(qe_MonthCardForm);
  qe_MonthCardForm->Show();
}

void MoneyButtonClick(int button) {
  if (button == 1) {
    ShowMonthCardForm();
  } else if (button == 0 && AccountHooks().openShop) {
    AccountHooks().openShop();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Expired-account window

Tqe_SaveMonthCardForm::Tqe_SaveMonthCardForm() {
  SetupFormFrame(this, 250, 150, 254, 240, "add002");
  CardEditor = MakeCardEditor(this, 48, 80, 132, 16, "yes003");
  PasswordEditor = MakeSecretEditor(this, 48, 134, 132, 16, "yes003");
  OkButton = MakeFormButton<Tqe_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_ModalButton>(this, 148, 186, 48, 20, "yes002");
  CancelButton->OnClick = [this] {
    WipeEditor(CardEditor);
    WipeEditor(PasswordEditor);
    if (qe_Session) qe_Session->EndGame();
  };
  LinkFieldPair(CardEditor, PasswordEditor);
  PasswordEditor->OnEnter = [this](uint16_t&, uint8_t) { OkButton->MouseDown(0, 0, 0); };
}

bool Tqe_SaveMonthCardForm::IsPrefixNumber(const std::string& text, const std::string& prefix, int32_t* number) {
  if (text.size() < 2 || prefix.size() != 2) return false;
  if (UpperCaseText(text.substr(0, 2)) != prefix) return false;
  std::string rest = text.substr(2);
  const size_t a = rest.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  rest = rest.substr(a, rest.find_last_not_of(' ') - a + 1);
  size_t i = 0;
  if (rest[0] == '+' || rest[0] == '-') i = 1;
  if (i >= rest.size()) return false;
  int64_t v = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    v = v * 10 + (rest[i] - '0');
    if (v > 0x7FFFFFFFLL) return false;
  }
  if (rest[0] == '-') v = -v;
  if (number) *number = static_cast<int32_t>(v);
  return true;
}

void Tqe_SaveMonthCardForm::Show() {
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  if (qe_Session) qe_Session->WaitingForLoginReply = false;
  OpenFocused(this, CardEditor, false);
}

namespace {
// The top-up that this window would hand on is not offered: the player is told so and may try again.
void TopUpNotOffered() {
  ShowShellMessage("此储值方式暂不开放，请改用其他储值卡", [] { ShowSaveMonthCardForm(); });
}

std::string PadTo10(const std::string& s) {
  std::string t = s.substr(0, 10);
  t.resize(10, ' ');
  return t;
}
}  // namespace

void Tqe_SaveMonthCardForm::OkClick() {
  std::string card = PadTo10(CardEditor->RawText);
  std::string password = PadTo10(PasswordEditor->RawText);
  const bool tooLong = CardEditor->RawText.size() > 10 || PasswordEditor->RawText.size() > 10;
  TAccountHooks& h = AccountHooks();
  bool notOffered = false;
  int32_t n = 0;
  const auto digits = [&n] {
    char d[16];
    std::snprintf(d, sizeof d, "%.8d", n);
    return std::string(d);
  };
  if (tooLong) {
    if (qe_MsgSender) qe_MsgSender->SendCardTopUpDisabled(CardEditor->RawText, PasswordEditor->RawText, 0);
    notOffered = true;
  } else if (IsPrefixNumber(card, "GF", &n)) {
    std::string data = "GF" + digits() + "@#@" + password;
    if (h.fillListForm) h.fillListForm(255, 135, data);
    WipeSecret(data);
  } else if (IsPrefixNumber(card, "GD", &n) && n > 253100) {
    if (qe_MsgSender) qe_MsgSender->SendCardTopUpDisabled(card, password, 0);
    notOffered = true;
  } else if (IsPrefixNumber(card, "GD", &n)) {
    std::string data = "GD" + digits() + "@#@" + password;
    if (h.fillListForm) h.fillListForm(255, 134, data);
    WipeSecret(data);
  } else if (IsPrefixNumber(card, "GH", &n) && n > 426199 && n < 475596) {
    AccountWindow(qe_ShoesOrDrug)->Open(card, password, 2);
  } else if (IsPrefixNumber(card, "TD", &n) || IsPrefixNumber(card, "JF", &n) || IsPrefixNumber(card, "TE", &n)) {
    AccountWindow(qe_MonthCardForm2);
    qe_MonthCardForm2->CardText = UpperCaseText(card.substr(0, 2)) + digits();
    qe_MonthCardForm2->CardPassword = password;
    qe_MonthCardForm2->Show();
  } else {
    // Any other card: its request is switched off, so no answer will come and the login wait stays off.
    if (qe_MsgSender) qe_MsgSender->SendCardTopUpDisabled(card, password, 0);
    notOffered = true;
  }
  WipeSecret(card);
  WipeSecret(password);
  WipeEditor(CardEditor);
  WipeEditor(PasswordEditor);
  if (qe_SaveMonthCardForm == this) qe_SaveMonthCardForm = nullptr;
  FreeAccountWindow(this);
  if (notOffered) TopUpNotOffered();
}

void Tqe_SaveMonthCardForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  DrawCardFieldWells(*CardEditor, *PasswordEditor);
  AccountText(0, Left + 34, Top + 20, "帐号已到期，请重新储值", 0x0841, 200);
  FieldLabels(Left + 34, Top, "请输入储值卡卡号", "请输入储值卡密码");
}

void Tqe_SaveMonthCardForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UpdateWindow(*this, manager);
  UpdateChildren(manager);
}

void ShowSaveMonthCardForm() {
  AccountWindow(qe_SaveMonthCardForm);
  qe_SaveMonthCardForm->Show();
}

// ---------------------------------------------------------------------------------------------------------
// Recipient window

Tqe_MonthCardForm2::Tqe_MonthCardForm2() {
  SetupFormFrame(this, 250, 150, 254, 240, "add002");
  AccountEditor = MakeCardEditor(this, 48, 80, 132, 10, "yes003");
  PasswordEditor = MakeSecretEditor(this, 48, 134, 132, 10, "yes003");
  OkButton = MakeFormButton<Tqe_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_ModalButton>(this, 148, 186, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  LinkFieldPair(AccountEditor, PasswordEditor);
}

Tqe_MonthCardForm2::~Tqe_MonthCardForm2() { WipeCopies(); }

void Tqe_MonthCardForm2::WipeCopies() {
  WipeSecret(CardText);
  WipeSecret(CardPassword);
  WipeEditor(AccountEditor);
  WipeEditor(PasswordEditor);
}

void Tqe_MonthCardForm2::Show() { OpenFocused(this, AccountEditor, false); }

// The transfer is not sent from here: OK only closes the window (its copies are wiped).
void Tqe_MonthCardForm2::OkClick() { WipeCopies(); }

void Tqe_MonthCardForm2::CancelClick() {
  WipeCopies();
  ShowSaveMonthCardForm();
}

void Tqe_MonthCardForm2::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  AccountText(0, Left + 34, Top + 20, "设定受储值玩家资料", 0x0841, 200);
  FieldLabels(Left + 34, Top, "请输入受储值人帐号", "请输入受储值人密码");
}

void Tqe_MonthCardForm2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UpdateWindow(*this, manager);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------

void FreeTopUpWindows() {
  DropAccountWindow(qe_UsePointCardForm);
  DropAccountWindow(qe_MonthCardForm);
  DropAccountWindow(qe_SaveMonthCardForm);
  DropAccountWindow(qe_MonthCardForm2);
  DropAccountWindow(qe_ShoesOrDrug);
}
