#include "ui/qe_dialogs.h"

#include <charconv>

#include "platform/clock.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

Tqe_MessageForm* qe_MessageForm = nullptr;
Tqe_TextInputForm* qe_TextInputForm = nullptr;
Tqe_OKCancelForm* qe_OKCancelForm = nullptr;
TVor_OKCancelForm* qe_VorOKCancelForm = nullptr;

namespace {
template <class B>
B* MakeButton(Tqe_GrBasic* parent, int left, int top, const char* picture) {
  auto* b = new B(parent);
  b->SetBounds(left, top, 48, 20);
  b->Picture = UiPictures().IndexOfPicture(picture);
  return b;
}

bool RefusedInMiniGame() {
  if (UiHooks().isMiniGameScene && UiHooks().isMiniGameScene()) {
    if (UiHooks().addNotice) UiHooks().addNotice("请先离开小游戏", 0);
    return true;
  }
  return false;
}

void EndModal() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
}
}  // namespace

int DialogPromptX(const std::string& prompt) {
  int n = static_cast<int>(prompt.size());
  return n < 20 ? 18 + (20 - n) * 4 : 18;
}

// ---- common ----

void Tqe_DialogForm::PlacePrompt(const std::string& prompt) {
  Prompt = prompt;
  PromptX = DialogPromptX(prompt);
}

void Tqe_DialogForm::Paint() {
  plat::SurfaceView back = UiBackSurface();
  UiDrawPicture(Picture, Left, Top, true);
  if (!Prompt.empty()) UiText().DrawText(back, 0, Left + PromptX, Top + 24, true, Prompt, 18, 160, 0, 0x0841, 0);
}

void Tqe_DialogForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_DialogForm::BeginQuestion() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetModal(true, this);
  // Cancelling this dialog's own open question queued it for hiding; the new question keeps it open.
  qe_MenuHandler->UnqueueHide(this);
}

// ---- Tqe_TextInputForm ----

Tqe_TextInputForm::Tqe_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add001");
  OkButton = MakeButton<Tqe_ModalButton>(this, 30, 149, "yes001");
  OkButton->SetFontColor(0xFFE0);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tqe_ModalButton>(this, 112, 149, "yes002");
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->OnClick = [this] { Cancel(); };
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->SetFontColor(0xFFE0);
  Editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetMaxLength(16);
  PasswdEditor = new Tqe_PasswdEditor(this);
  PasswdEditor->SetFontType(2);
  PasswdEditor->SetBounds(20, 107, 140, 26);
  PasswdEditor->SetMaxLength(10);
  PasswdEditor->SetFontColor(0xFFE0);
  PasswdEditor->SetBackColor(0);
  PasswdEditor->CaretPicture = Editor->CaretPicture;
  PasswdEditor->Picture = Editor->Picture;
  auto enter = [this](uint16_t&, uint8_t) { PressOK(); };
  Editor->OnEnter = enter;
  PasswdEditor->OnEnter = enter;
}

void Tqe_TextInputForm::PressOK() { OkButton->MouseDown(0, 0, 0); }

void Tqe_TextInputForm::ShowDialog(const std::string& prompt) {
  // The asking half has already cancelled an open question of this dialog and made it modal.
  if (qe_MenuHandler && (!qe_MenuHandler->Modal || qe_MenuHandler->ModalWindow != this)) BeginQuestion();
  Editor->SetAlignment(0);
  Editor->Clear();
  PasswdEditor->Clear();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editor);
  PasswdEditor->SetVisible(false);
  PlacePrompt(prompt);
  OkButton->State = 0;
  CancelButton->State = 0;
}

void Tqe_TextInputForm::AskNumber(const std::string& prompt, int maximum, TNumberHandler handler,
                                  const Tqe_GrBasic* asker) {
  BeginQuestion();
  Asker = asker;
  Editor->SetNumbersOnly(true);
  Editor->MaxValue = maximum;
  NumberHandler = std::move(handler);
  TaggedNumberHandler = nullptr;
  ShowDialog(prompt);
  // Right-aligned, and cleared again so that the empty text is laid out from the box's right end.
  Editor->SetAlignment(2);
  Editor->Clear();
}

void Tqe_TextInputForm::AskText(const std::string& prompt, TTextHandler handler) {
  BeginQuestion();
  Asker = nullptr;
  Editor->SetNumbersOnly(false);
  Editor->MaxValue = 0;
  TextHandler = std::move(handler);
  TaggedTextHandler = nullptr;
  ShowDialog(prompt);
}

void Tqe_TextInputForm::AskTextValued(int32_t value, const std::string& prompt, TTaggedTextHandler handler) {
  AskText(prompt, [value, handler = std::move(handler)](bool ok, const std::string& text) {
    if (handler) handler(ok, text, value);
  });
}

void Tqe_TextInputForm::AskNumberValued(int32_t value, const std::string& prompt, int minValue, int maxValue,
                                        TTaggedNumberHandler handler) {
  AskNumber(prompt, maxValue, [value, handler = std::move(handler)](bool ok, int number) {
    if (handler) handler(ok, number, value);
  });
  Editor->SetAlignment(0);
  Editor->Clear();
  Editor->MinValue = minValue;
}

void Tqe_TextInputForm::Confirm() {
  EndModal();
  Asker = nullptr;
  Tqe_Editor* source = Editor->Visible ? Editor : static_cast<Tqe_Editor*>(PasswdEditor);
  std::string text = source->RawText;
  int32_t tag = HandlerTag;
  if (source->NumbersOnly) {
    int number = -1;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || p != end) number = -1;
    TNumberHandler h = NumberHandler;
    TTaggedNumberHandler th = TaggedNumberHandler;
    if (h) h(true, number);
    if (th) th(true, number, tag);
  } else {
    TTextHandler h = TextHandler;
    TTaggedTextHandler th = TaggedTextHandler;
    if (h) h(true, text);
    if (th) th(true, text, tag);
  }
}

void Tqe_TextInputForm::Cancel() {
  EndModal();
  Asker = nullptr;
  if (Editor->NumbersOnly) {
    TNumberHandler h = NumberHandler;
    if (h) h(false, -1);
  } else {
    TTextHandler h = TextHandler;
    if (h) h(false, std::string());
  }
}

void Tqe_TextInputForm::CancelQuestionOf(const Tqe_GrBasic* window) {
  if (!window || Asker != window) return;
  Cancel();
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
}

// ---- Tqe_OKCancelForm ----

Tqe_OKCancelForm::Tqe_OKCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add009");
  OkButton = MakeButton<Tqe_ModalButton>(this, 30, 89, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tqe_ModalButton>(this, 112, 89, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

void Tqe_OKCancelForm::Ask(int value, const std::string& prompt, TNumberHandler handler) {
  OkButton->State = 0;
  CancelButton->State = 0;
  BeginQuestion();
  SetValue(value);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(OkButton);
  IntHandler = std::move(handler);
  PlacePrompt(prompt);
  WaitingAnswer = 1;
}

void Tqe_OKCancelForm::AskStr(const std::string& value, const std::string& prompt, TTextHandler handler) {
  OkButton->State = 0;
  CancelButton->State = 0;
  BeginQuestion();
  SetValueText(value);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(OkButton);
  TextHandler = std::move(handler);
  PlacePrompt(prompt);
  WaitingAnswer = 1;
}

void Tqe_OKCancelForm::Confirm() {
  WaitingAnswer = 0;
  EndModal();
  bool ok = !RefusedInMiniGame();
  if (ValueKind == 1) {
    TNumberHandler h = IntHandler;
    if (h) h(ok, IntValue);
  } else {
    TTextHandler h = TextHandler;
    if (h) h(ok, TextValue);
  }
}

void Tqe_OKCancelForm::Cancel() {
  WaitingAnswer = 0;
  EndModal();
  if (ValueKind == 1) {
    TNumberHandler h = IntHandler;
    if (h) h(false, IntValue);
  } else {
    TTextHandler h = TextHandler;
    if (h) h(false, std::string());
  }
}

// ---- TVor_OKCancelForm ----

TVor_OKCancelForm::TVor_OKCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add009");
  OkButton = MakeButton<Tqe_ModalButton>(this, 25, 85, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tqe_ModalButton>(this, 107, 85, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

void TVor_OKCancelForm::AskTimed(int value, const std::string& prompt, TNumberHandler handler, int seconds) {
  OkButton->State = 0;
  CancelButton->State = 0;
  BeginQuestion();
  ValueKind = 1;
  IntValue = value;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(OkButton);
  IntHandler = std::move(handler);
  SecondsLeft = SecondsTotal = seconds < 0 ? 0 : seconds;
  StartTime = qe_CurrentTime;
  SecondsCounted = 0;
  PlacePrompt(prompt);
}

void TVor_OKCancelForm::Confirm() {
  EndModal();
  bool ok = !RefusedInMiniGame();
  TNumberHandler h = IntHandler;
  if (h) h(ok, IntValue);
}

void TVor_OKCancelForm::Cancel() {
  EndModal();
  TNumberHandler h = IntHandler;
  if (h) h(false, IntValue);
}

void TVor_OKCancelForm::Paint() {
  Tqe_DialogForm::Paint();
  if (ShowSeconds) {
    UiText().DrawText(UiBackSurface(), 0, Left + 166, Top + 10, true, std::to_string(SecondsLeft), 18, 40, 0,
                      0xF800, 0);
  }
}

void TVor_OKCancelForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (SecondsLeft != 0) {
    uint32_t elapsed = qe_CurrentTime - StartTime;
    if (elapsed > static_cast<uint32_t>(SecondsCounted) * 1000u && SecondsLeft > 0) {
      int left = SecondsTotal - static_cast<int>(elapsed / 1000u);
      SecondsLeft = left < 0 ? 0 : left;
      ++SecondsCounted;
    }
    if (SecondsLeft == 0) {
      ShowSeconds = 0;
      CancelButton->MouseDown(0, 0, 0);
    }
  }
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- Tqe_MessageForm ----

Tqe_MessageForm::Tqe_MessageForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add004");
  OkButton = MakeButton<Tqe_DoCloseButton>(this, 64, 98, "yes001");
  OkButton->OnClick = [this] { Close(); };
}

void Tqe_MessageForm::ShowText(const std::string& text) {
  Caption = text;
  PlacePrompt(text);
  CloseHandler = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(true, this);
    qe_MenuHandler->QueueShow(this);
  }
}

void Tqe_MessageForm::ShowTextThen(const std::string& text, std::function<void()> handler) {
  ShowText(text);
  CloseHandler = std::move(handler);
}

void Tqe_MessageForm::Close() {
  SetVisible(false);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->SetFocus(nullptr);
  }
  std::function<void()> h = std::move(CloseHandler);
  CloseHandler = nullptr;
  if (h) h();
}
