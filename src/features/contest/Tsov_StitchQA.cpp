#include "features/contest/Tsov_StitchQA.h"

#include "core/qe_notice.h"
#include "features/contest/qe_contestdraw.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tsov_StitchQA* qe_StitchQA = nullptr;
Tsov_Inquire_QA* qe_InquireQA = nullptr;
Tsov_QA_Exchange* qe_QAExchange = nullptr;

const std::array<TQuizPrizeTier, 15> QuizPrizeTable = {{{100, {48015, 48014}},
                                                        {300, {58518}},
                                                        {400, {58519}},
                                                        {500, {28055, 28056}},
                                                        {600, {31122}},
                                                        {700, {58399}},
                                                        {800, {44001, 44023, 44169}},
                                                        {900, {28176}},
                                                        {1000, {58182, 63555}},
                                                        {1100, {28168, 28173}},
                                                        {1200, {28345}},
                                                        {1300, {40270}},
                                                        {1500, {63023}},
                                                        {1600, {63024}},
                                                        {2000, {28311}}}};

namespace {

void Ask(uint8_t sub, const std::string& fields = std::string()) {
  if (qe_MsgSender) qe_MsgSender->SendRaw('1', std::string(1, static_cast<char>(sub)) + fields);
}

void Text(int x, int y, const std::string& s, uint16_t fore, int back = -1, int wrap = 600, int lineHeight = 16) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, back < 0, s, lineHeight, wrap, static_cast<uint16_t>(back < 0 ? 0 : back), fore, 0);
}

void LargeText(int x, int y, const std::string& s, uint16_t fore, int wrap, int lineHeight, int style = 0) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, x, y, true, s, lineHeight, wrap, 0, fore, style);
}

bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Clears the global, gives up the modal state and leaves the window manager; freed at the manager's next step
// (the window may be closing from its own click).
template <class W>
void CloseGlobal(W*& global, W* self) {
  if (global == self) global = nullptr;
  DropWindowLater(self);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The question window

Tsov_StitchQA::Tsov_StitchQA() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("ash006");
  OkButton = PlacePictured(new Tqe_Button(this), 110, 315, 56, 30, "Buy002");
  OkButton->OnClick = [this] { ConfirmClick(); };
  InfoButton = PlacePictured(new Tqe_Button(this), 300, 315, 56, 30, "Buy003");
  InfoButton->OnClick = [this] { NotOverClick(); };
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 460, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { QuitClick(); };
  ChosenPicture = UiPictures().IndexOfPicture("ash010");
  OtherPicture = UiPictures().IndexOfPicture("ash009");
  Visible = 0;
  Enabled = 1;
}

Tsov_StitchQA::~Tsov_StitchQA() {
  if (qe_StitchQA == this) qe_StitchQA = nullptr;
}

void Tsov_StitchQA::SetQuestion(const std::string& text) { Question = CutGbkText(text, kQuestionBytes); }

void Tsov_StitchQA::SetAnswer(int line, const std::string& text) {
  if (line >= 1 && line <= 4) Answers[static_cast<size_t>(line - 1)] = CutGbkText(text, kAnswerBytes);
}

void Tsov_StitchQA::TakeFocus() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(OkButton);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_StitchQA::ConfirmClick() {
  if (Finished) return Close();
  Ask(9, std::string(1, static_cast<char>(Selected + 1)));
  // Hidden by itself: it stays listed (and modal) until the next question shows it again.
  SetVisible(false);
}

void Tsov_StitchQA::NotOverClick() { GameNotice("「智力大挑战活动尚未结束」", 0); }

void Tsov_StitchQA::QuitClick() {
  Ask(32);
  GameNotice("结束「智力大挑战活动」", 0);
  if (qe_Role) qe_Role->quizFlag = 0;
  Close();
}

void Tsov_StitchQA::Close() { CloseGlobal(qe_StitchQA, this); }

void Tsov_StitchQA::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  LargeText(Left + 25, Top + 40, Question, 0x0841, 476, 32);
  static constexpr int kAnswerY[4] = {150, 185, 220, 258};
  for (int i = 0; i < 4; ++i) LargeText(Left + 76, Top + kAnswerY[i], Answers[static_cast<size_t>(i)], 0x0841, 476, 18);
  if (qe_MenuHandler && Inside(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY, Left + 370, Top - 30, Left + 570, Top + 80))
    Text(Left + 360, Top + 33, "若点选 「 X 」,即视同放弃比赛！", 0xFFFF, 0xF800);
  if (!Finished)
    for (int i = 0; i < 4; ++i) UiDrawPicture(i == Selected ? ChosenPicture : OtherPicture, Left + 38, Top + 155 + 35 * i, true);
}

void Tsov_StitchQA::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TakeFocus();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_StitchQA::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < 4; ++i)
    if (Inside(x, y, Left + 38, Top + 150 + 35 * i, Left + 550, Top + 182 + 35 * i)) {
      Selected = static_cast<uint8_t>(i);
      return;
    }
}

Tsov_StitchQA& EnsureQuizWindow() {
  if (!qe_StitchQA) {
    qe_StitchQA = new Tsov_StitchQA();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StitchQA);
  }
  return *qe_StitchQA;
}

// ---------------------------------------------------------------------------------------------------------
// The score window

const char* const Tsov_Inquire_QA::kOptions[2] = {"1.「 查询答对题数与积分 」", "2.「 积分兑换奖品 」"};

Tsov_Inquire_QA::Tsov_Inquire_QA() {
  contestdraw::DressNoticeWindow(*this, kLeft, kTop, kWidth, kHeight);
  Ask(10);
}

Tsov_Inquire_QA::~Tsov_Inquire_QA() {
  if (qe_InquireQA == this) qe_InquireQA = nullptr;
}

int Tsov_Inquire_QA::OptionAt(int x, int y, bool forClick) const {
  int hit = -1;
  for (int i = 0; i < 2; ++i) {
    const int len = static_cast<int>(std::string(kOptions[i]).size());
    if (Inside(x, y, Left + 18, Top + (forClick ? 42 : 45) + 25 * i, Left + 12 * len, Top + 61 + 25 * i)) hit = i;
  }
  return hit;
}

void Tsov_Inquire_QA::TakeFocus() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_Inquire_QA::Close() { CloseGlobal(qe_InquireQA, this); }

void Tsov_Inquire_QA::Paint() {
  // The picture's rows 0..99, then its last ten rows below them.
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width, 100}, true);
  UiDrawPicturePart(Picture, Left, Top + 100, plat::Rect{0, Height - 10, Width, Height}, true);
}

void Tsov_Inquire_QA::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TakeFocus();
  if (ShowScore) {
    Text(Left + 18, Top + 45, "目前累计答对题数：" + std::to_string(AnsweredCount) + "题", 0x001F, 0x07E0);
    Text(Left + 18, Top + 70, "目前累计积分：" + std::to_string(Points) + "分", 0x001F, 0x07E0);
  } else {
    Text(Left + 55, Top + 20, "积分查询及奖品兑换", 0x001F);
    const int over = OptionAt(manager.MouseX, manager.MouseY, false);
    for (int i = 0; i < 2; ++i) {
      const std::string s = kOptions[i];
      if (over == i) {
        Text(Left + 18, Top + 45 + 25 * i, s, 0x001F, 0x07E0, 12 * static_cast<int>(s.size()));
      } else {
        Text(Left + 18, Top + 45 + 25 * i, s, 0x0841, -1, 12 * static_cast<int>(s.size()));
      }
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_Inquire_QA::MouseDown(uint8_t, int x, int y) {
  if (ShowScore) return;
  const int line = OptionAt(x, y, true);
  if (line == 0) {
    ShowScore = true;
  } else if (line == 1 && !qe_QAExchange) {
    qe_QAExchange = new Tsov_QA_Exchange();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_QAExchange);
    qe_QAExchange->SetScore(AnsweredCount, Points);
    Close();
  }
}

void OpenQuizScore() {
  if (qe_InquireQA) return;
  qe_InquireQA = new Tsov_Inquire_QA();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_InquireQA);
}

// ---------------------------------------------------------------------------------------------------------
// The prize exchange

Tsov_QA_Exchange::Tsov_QA_Exchange() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("clrball3");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 470, 0, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ExchangeButton = PlacePictured(new Tqe_Button(this), 400, 345, 70, 30, "famark24");
  ExchangeButton->OnClick = [this] { ExchangeClick(); };
  AmountEditor = new Tqe_Editor(this);
  AmountEditor->SetBounds(82, 345, 80, 32);
  AmountEditor->SetMaxLength(4);
  AmountEditor->SetFontColor(0xFFE0);
  AmountEditor->SetBackColor(0);
  AmountEditor->SetText("0");
  Visible = 1;
  Enabled = 1;
}

Tsov_QA_Exchange::~Tsov_QA_Exchange() {
  if (qe_QAExchange == this) qe_QAExchange = nullptr;
}

bool Tsov_QA_Exchange::IsAllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void Tsov_QA_Exchange::SetScore(uint32_t answered, uint32_t points) {
  AnsweredCount = answered;
  Points = points;
}

int Tsov_QA_Exchange::TierAt(int x, int y) const {
  int hit = -1;
  for (int i = 0; i < 15; ++i) {
    const int r = i < 6 ? 0 : (i < 12 ? 1 : 2), c = i - 6 * r;
    if (Inside(x, y, Left + 30 + 75 * c, Top + 40 + 20 * r, Left + 41 + 75 * c, Top + 49 + 20 * r)) hit = i;
  }
  return hit;
}

void Tsov_QA_Exchange::CheckAmount() {
  const std::string& text = AmountEditor->RawText;
  if (!text.empty()) {
    if (IsAllDigits(text)) {
      Amount = static_cast<uint16_t>(std::stoul(text));
    } else {
      Amount = 0;
      Cost = 0;
      AmountEditor->SetText("0");
    }
  }
  Cost = static_cast<int32_t>(QuizPrizeTable[Tier].Price) * Amount;
  if (static_cast<int32_t>(Points) < 0 || static_cast<int64_t>(Points) < Cost) {
    Amount = 0;
    Cost = 0;
    AmountEditor->SetText("0");
  }
}

void Tsov_QA_Exchange::StepAmount(int delta) {
  const std::string& text = AmountEditor->RawText;
  uint32_t amount = text.empty() || !IsAllDigits(text) ? 0 : static_cast<uint32_t>(std::stoul(text));
  if (delta > 0 && static_cast<uint64_t>(Points) >= (amount + 1ull) * QuizPrizeTable[Tier].Price) ++amount;
  else if (delta < 0 && amount > 0) --amount;
  else return;
  Amount = static_cast<uint16_t>(amount);
  AmountEditor->SetText(std::to_string(amount));
}

void Tsov_QA_Exchange::ExchangeClick() {
  if (Amount == 0 || AmountEditor->RawText.empty()) return GameNotice("未选择需兑换的数量！", 0);
  Ask(11, plat::ByteWriter().U16(QuizPrizeTable[Tier].Price).U16(Amount).Take());
  Close();
}

void Tsov_QA_Exchange::Close() { CloseGlobal(qe_QAExchange, this); }

void Tsov_QA_Exchange::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  LargeText(Left + 180, Top + 12, "积分兑换选单", 0xFC00, 300, 24, 1);
  const int ball = UiPictures().IndexOfPicture("ash007"), chosen = UiPictures().IndexOfPicture("ash008");
  for (int i = 0; i < 15; ++i) {
    const int r = i < 6 ? 0 : (i < 12 ? 1 : 2), c = i - 6 * r;
    UiDrawPicture(i == Tier ? chosen : ball, Left + 30 + 75 * c, Top + 40 + 20 * r, true);
    Text(Left + 45 + 75 * c, Top + 40 + 20 * r, std::to_string(QuizPrizeTable[static_cast<size_t>(i)].Price), 0x001F, 0x07E0);
  }
  CheckAmount();
  UiDrawPicturePart(UiPictures().IndexOfPicture("Life05"), 240, 420, plat::Rect{50, 5, 100, 21}, true);
  Text(Left + 30, Top + 340,
       "目前累计积分：" + std::to_string(Points) + "  兑换后剩余：" + std::to_string(static_cast<int64_t>(Points) - Cost),
       0x001F, 0x07E0);
  Text(Left + 30, Top + 360, std::to_string(QuizPrizeTable[Tier].Price), 0xFFFF, 0xF800);
  Text(Left + 70, Top + 360, "X", 0x001F);
  Text(Left + 145, Top + 360, "份", 0x001F);
  UiDrawPicturePart(UiPictures().IndexOfPicture("lottery2"), 320, 420, plat::Rect{0, 0, 11, 11}, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("lottery3"), 320, 432, plat::Rect{0, 0, 11, 11}, true);
}

void Tsov_QA_Exchange::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const TQuizPrizeTier& tier = QuizPrizeTable[Tier];
  for (size_t s = 0; s < tier.Items.size(); ++s) {
    const uint16_t code = tier.Items[s];
    if (code == 0) continue;
    const int y = 195 + 36 * static_cast<int>(s);
    if (UiBackSurface().pixels) UiItems().DrawIcon(UiBackSurface(), 180, y, code, 0, true);
    std::string name;
    if (ItemIndexOfCode(code) != 0) name = CutGbkText(ItemRecordOfCode(code).Name, 66);
    Text(217, 205 + 36 * static_cast<int>(s), "<<" + name + ">>", 0xF81F);
  }
  manager.SetFocus(AmountEditor);
  manager.SetModal(true, this);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_QA_Exchange::MouseDown(uint8_t, int x, int y) {
  if (const int t = TierAt(x, y); t >= 0) Tier = static_cast<uint8_t>(t);
  if (Inside(x, y, 320, 420, 331, 431)) StepAmount(1);
  if (Inside(x, y, 320, 432, 331, 443)) StepAmount(-1);
}

void FreeQuizWindows() {
  DropGlobalWindow(qe_StitchQA);
  DropGlobalWindow(qe_InquireQA);
  DropGlobalWindow(qe_QAExchange);
}
