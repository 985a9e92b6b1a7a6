#include "windows/account/qe_form4.h"

#include <cstdio>

#include "foundation/qe_textnum.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/system.h"
#include "windows/account/qe_accountforms.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"

TForm4* Form4 = nullptr;

namespace {
constexpr uint16_t kFace = 0xC618, kInk = 0x0841, kPaper = 0xFFFF, kShade = 0x8410;
constexpr uint16_t kKeyBack = 8, kKeyReturn = 13, kKeyV = 'V';

constexpr uint16_t kTitleBack = 0x001F, kTitleInk = 0xFFFF;
// The desktop window's title bar: its caption and its close box.
constexpr int kTitleHeight = 22;

void Text(int x, int y, const std::string& t, int width, uint16_t back = 0, bool transparent = true,
          uint16_t ink = kInk) {
  UiText().DrawText(UiBackSurface(), 0, x, y, transparent, t, 15, width, back, ink, 0);
}

// Drops the last character of a line (a double-byte character as a whole).
void DropLastChar(std::string& line) {
  if (line.empty()) return;
  size_t i = 0, last = 0;
  while (i < line.size()) {
    last = i;
    i += static_cast<uint8_t>(line[i]) >= 0x81 && i + 1 < line.size() ? 2 : 1;
  }
  line.erase(last);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Memo

TForm4Memo::TForm4Memo(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { Enabled = 1; }

TForm4Memo::~TForm4Memo() { Wipe(); }

size_t TForm4Memo::TotalBytes() const {
  size_t n = 0;
  for (const auto& l : Lines) n += l.size() + 1;
  return n;
}

bool TForm4Memo::IsEmpty() const {
  for (const auto& l : Lines)
    if (!l.empty()) return false;
  return true;
}

void TForm4Memo::Wipe() {
  for (auto& l : Lines) WipeSecret(l);
  Lines.assign(1, std::string());
}

void TForm4Memo::AddLine(const std::string& line) {
  if (Lines.size() == 1 && Lines[0].empty()) Lines[0] = line;
  else Lines.push_back(line);
}

void TForm4Memo::Paste(std::string_view text) {
  if (ReadOnly) return;
  size_t budget = TotalBytes() < kMaxBytes ? kMaxBytes - TotalBytes() : 0;
  for (size_t i = 0; i < text.size() && budget > 0; ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b == '\r' || b == '\n') {
      if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      Lines.emplace_back();
      --budget;
    } else if (b >= 0x20) {
      Lines.back() += static_cast<char>(b);
      --budget;
    }
  }
}

void TForm4Memo::CharInput(uint8_t ch) {
  if (ReadOnly || ch < 0x20 || TotalBytes() >= kMaxBytes) return;
  Lines.back() += static_cast<char>(ch);
}

void TForm4Memo::KeyDown(uint16_t& key, uint8_t shift) {
  if (ReadOnly) return;
  if (key == kKeyV && (shift & kCtrlKey)) {
    std::string clip = plat::GetClipboardText();
    Paste(clip);
    WipeSecret(clip);
  } else if (key == kKeyReturn) {
    if (TotalBytes() < kMaxBytes) Lines.emplace_back();
  } else if (key == kKeyBack) {
    if (!Lines.back().empty()) DropLastChar(Lines.back());
    else if (Lines.size() > 1) Lines.pop_back();
  } else {
    return;
  }
  key = 0;
}

void TForm4Memo::RightMouseDown(uint8_t, int, int) {
  if (ReadOnly) return;
  std::string clip = plat::GetClipboardText();
  Paste(clip);
  WipeSecret(clip);
}

void TForm4Memo::Paint() {
  const TPoint o = Origin();
  const plat::Rect r{o.x + Left, o.y + Top, o.x + Left + Width, o.y + Top + Height};
  // White paper sunk into the window's grey, its edge just outside the lines.
  DrawWidgetWell(*this, kWellEdge, kPaper);
  const int rows = Height / 15;
  const int total = static_cast<int>(Lines.size());
  const int first = total > rows ? total - rows : 0;  // the last lines stay in view
  for (int i = first; i < total; ++i) Text(r.left + 2, r.top + (i - first) * 15, Lines[static_cast<size_t>(i)], Width - 4);
}

void TForm4Memo::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}

// ---------------------------------------------------------------------------------------------------------
// Button

void TForm4Button::Paint() {
  ReleaseDue();
  const TPoint o = Origin();
  const plat::Rect r{o.x + Left, o.y + Top, o.x + Left + Width, o.y + Top + Height};
  plat::SurfaceView back = UiBackSurface();
  plat::FillRect(back, r, Enabled ? (State == 1 ? kShade : kPaper) : kFace);
  const int w = static_cast<int>(Caption.size()) * 8;
  Text(r.left + (Width - w) / 2, r.top + (Height - 15) / 2, Caption, Width);
}

void TForm4Button::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}

// ---------------------------------------------------------------------------------------------------------
// The window

// A desktop window of its own, as the assist panel it is opened from: drawn over the game's picture.
TForm4::TForm4() {
  DrawnOverFrame = true;
  FormCreate();
}

TForm4::~TForm4() { WipeCards(); }

void TForm4::FormCreate() {
  // Centred on the 800 x 600 screen, hidden until shown.
  // The outer size holds the title bar above the client area.
  SetBounds((800 - 467) / 2, (600 - 352) / 2, 467, kTitleHeight + 352 - 22);
  Enabled = 1;
  Visible = 0;
  State = 3;
  WatchMark = qe_CurrentTime;
  Memo1 = new TForm4Memo(this);
  Memo1->SetBounds(7, kTitleHeight + 23, 249, 281);
  Memo1->SetVisible(true);
  Memo2 = new TForm4Memo(this);
  Memo2->SetBounds(262, kTitleHeight + 118, 179, 186);
  Memo2->ReadOnly = 1;
  Memo2->SetVisible(true);
  Button1 = new TForm4Button(this);
  Button1->SetBounds(301, kTitleHeight + 24, 100, 25);
  Button1->SetVisible(true);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = new TForm4Button(this);
  Button2->SetBounds(301, kTitleHeight + 64, 100, 25);
  Button2->SetVisible(true);
  Button2->OnClick = [this] { Button2Click(); };
  SetCaptions();
}

// The window is drawn with the game's font, which shows GBK texts in the edition's characters itself.
void TForm4::SetCaptions() {
  FormCaption = "批量冲";
  Button1->SetCaption("冲卡");
  Button2->SetCaption("中断");
  Label1 = "成功";
  Label2 = "每行一个，卡号与密码之间请保留空格";
  Memo1->Wipe();
  Memo2->Wipe();
}

void TForm4::FormShow() {
  if (qe_MenuHandler) {
    if (!Visible) {
      FocusBefore = qe_MenuHandler->Focus;
      while (FocusBefore && FocusBefore->Parent) FocusBefore = FocusBefore->Parent;
      if (FocusBefore == this) FocusBefore = nullptr;
    }
    qe_MenuHandler->AddWindow(this);
    qe_MenuHandler->UnqueueHide(this);
    qe_MenuHandler->SetFocus(nullptr);
    qe_MenuHandler->SetFocus(Memo1);
  }
  SetVisible(true);
}

std::vector<std::string> TForm4::SplitPasted(std::string_view text) {
  TForm4Memo memo(nullptr);
  memo.Paste(text);
  std::vector<std::string> out = std::move(memo.Lines);
  memo.Lines.assign(1, std::string());
  return out;
}

bool TForm4::HasCard(const std::string& cardNumber) const {
  for (int i = 0; i < CardCount; ++i)
    if (Cards[static_cast<size_t>(i)].CardNumber == cardNumber) return true;
  return false;
}

void TForm4::WipeCards() {
  for (auto& c : Cards) {
    WipeSecret(c.CardNumber);
    WipeSecret(c.CardPassword);
  }
  CardCount = 0;
  CurrentCard = 0;
}

int TForm4::ParseCards(const std::vector<std::string>& lines) {
  WipeCards();
  SkippedPastLimit = 0;
  for (const std::string& line : lines) {
    std::string number = ExtractField(line, 1, ' ');
    std::string password = ExtractField(line, 2, ' ');
    const bool fits = number.size() >= 10 && number.size() <= 20 && password.size() >= 10 && password.size() <= 20;
    if (fits && !HasCard(number)) {
      if (CardCount < kMaxCards) {
        TRecharge_CardInfo& c = Cards[static_cast<size_t>(CardCount++)];
        c.CardNumber = number;
        c.CardPassword = password;
      } else {
        ++SkippedPastLimit;
      }
    }
    WipeSecret(number);
    WipeSecret(password);
  }
  return CardCount;
}

void TForm4::Button1Click() {
  if (Memo1->IsEmpty()) return;
  if (State == 2) return;  // a card is outstanding: the running batch goes on
  ParseCards(Memo1->Lines);
  Memo1->Wipe();  // the pasted passwords are in the records now
  WatchMark = qe_CurrentTime;
  Memo2->Wipe();
  if (CardCount == 0) {
    Memo2->AddLine(kNoCardLine);
    State = 3;
    return;
  }
  Button1->SetCaption("正在冲卡");
  Button1->SetEnabled(false);
  Memo2->AddLine("冲卡开始");
  if (SkippedPastLimit > 0) Memo2->AddLine(kTooManyCardsLine);
  State = 1;
}

void TForm4::Button2Click() {
  Memo2->AddLine("冲卡中断！");
  State = 3;
  WipeCards();
}

void TForm4::Step() {
  if (State == 3 && !Button1->Enabled) {
    Button1->SetEnabled(true);
    Button1->SetCaption("冲卡");
  }
  if (CardCount <= 0 || State != 1) return;
  if (static_cast<uint32_t>(qe_CurrentTime - WatchMark) < kSendSpacingMs) return;
  WatchMark = qe_CurrentTime;
  ++CurrentCard;
  if (CurrentCard > CardCount) {
    Memo2->AddLine("冲卡完毕！");
    State = 3;
    WipeCards();
    return;
  }
  const TRecharge_CardInfo& c = Cards[static_cast<size_t>(CurrentCard - 1)];
  if (qe_MsgSender) qe_MsgSender->SendCardTopUpRequest(c.CardNumber, c.CardPassword, 1);
  State = 2;
}

void TForm4::ShowResult(const std::string& cardNumber, int code) {
  static const char* const kTexts[8] = {"成功",     "卡片资料错误", "卡号或密码错误", "卡已使用过",
                                        "卡片资料错误", "充值失败", "非指定卡号",     "卡号类别错误"};
  if (code == 8) {
    if (CurrentCard > 0) --CurrentCard;  // the same card goes again at the next step
    return;
  }
  const std::string text = code >= 0 && code <= 7 ? kTexts[code] : "";
  if (!cardNumber.empty()) Memo2->AddLine(cardNumber + " " + text);
}

void TForm4::SetState(uint8_t state) { State = state; }

void TForm4::Paint() {
  plat::SurfaceView back = UiBackSurface();
  plat::FillRect(back, {Left, Top, Left + Width, Top + Height}, kFace);
  plat::FillRect(back, {Left, Top, Left + Width, Top + kTitleHeight}, kTitleBack);
  Text(Left + 8, Top + 4, FormCaption, 300, 0, true, kTitleInk);
  const plat::Rect close = CloseRect();
  Text(close.left + 4, close.top, "X", 16, 0, true, kTitleInk);
  Text(Left + 8, Top + kTitleHeight + 7, Label2, 300);
  Text(Left + 264, Top + kTitleHeight + 96, Label1, 100);
}

plat::Rect TForm4::CloseRect() const { return {Left + Width - 22, Top + 3, Left + Width - 6, Top + 19}; }

// The close box hides the window, as closing a desktop window does; it stays for the next opening and the
// cards it holds go on being topped up.
void TForm4::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  if (!CloseRect().Contains(px, py)) return;
  if (!qe_MenuHandler) return SetVisible(false);
  qe_MenuHandler->QueueHide(this);
  // Only a window still open takes the keys back.
  if (FocusBefore && qe_MenuHandler->Windows.IndexOf(FocusBefore) >= 0 && FocusBefore->Visible)
    qe_MenuHandler->SetFocus(FocusBefore);
  FocusBefore = nullptr;
}

void TForm4::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------

std::string CardTopUpResultText(const std::string& cardNumber, int code, uint32_t points) {
  switch (code) {
    case 0: {
      char buf[160];
      std::snprintf(buf, sizeof buf, "卡片<%s>充值完成！共充值了%u点", cardNumber.substr(0, 40).c_str(), points);
      return buf;
    }
    case 1: case 4: return "卡片资料错误，请重新输入";
    case 2: return "卡号或密码错误";
    case 3: return "卡已使用过";
    case 5: return "充值失败";
    case 6: return "非指定卡号";
    case 7: return "卡号类别错误";
    case 8: return "操作太快";
    default: return {};
  }
}

void ShowCardTopUpResultBox(const std::string& cardNumber, int code, uint32_t points) {
  // The text holds the card number: it goes to the message box only, never to a log.
  const std::string text = CardTopUpResultText(cardNumber, code, points);
  if (!text.empty() && qe_MessageForm) qe_MessageForm->ShowText(text);
}

bool ReportCardTopUpResult(const std::string& cardNumber, int code, uint32_t points) {
  if (Form4 && Form4->IsWaiting()) {
    Form4->ShowResult(cardNumber, code);
    Form4->SetState(1);
    return true;
  }
  ShowCardTopUpResultBox(cardNumber, code, points);
  return false;
}

void ShowBatchTopUpWindow() {
  if (!Form4) Form4 = new TForm4();
  Form4->FormShow();
}
