// The four shared modal dialogs: a number or text question, a yes/no question that hands a value back,
// a yes/no question with a countdown that ends in "no", and a message box with one OK button. Each exists
// once, created by CreateSharedWindows; callers ask with a prompt and a handler and get the answer there.
#pragma once

#include <functional>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_PasswdEditor;
class Tqe_ModalButton;
class Tqe_DoCloseButton;

using TNumberHandler = std::function<void(bool ok, int number)>;
using TTextHandler = std::function<void(bool ok, const std::string& text)>;
using TTaggedNumberHandler = std::function<void(bool ok, int number, int32_t tag)>;
using TTaggedTextHandler = std::function<void(bool ok, const std::string& text, int32_t tag)>;

// The prompt is centred in 20 columns of 8 pixels: x = 18 + (20 - length) x 4 for shorter prompts.
int DialogPromptX(const std::string& prompt);

// Common drawing of the dialogs: background picture, prompt, hover, children.
class Tqe_DialogForm : public Tqe_Form {
 public:
  std::string Prompt;
  int PromptX = 18;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void PlacePrompt(const std::string& prompt);

 protected:
  // Makes this dialog the modal window; a question of this dialog still open is cancelled first and
  // answered with its own value, and the dialog is not hidden again by that cancel.
  void BeginQuestion();
};

class Tqe_TextInputForm : public Tqe_DialogForm {
 public:
  Tqe_TextInputForm();

  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  Tqe_Editor* Editor = nullptr;
  Tqe_PasswdEditor* PasswdEditor = nullptr;
  TNumberHandler NumberHandler;
  TTextHandler TextHandler;
  TTaggedNumberHandler TaggedNumberHandler;
  TTaggedTextHandler TaggedTextHandler;
  int32_t HandlerTag = 0;
  // The window whose number question is open, where the asker named one: the question goes with that window.
  const Tqe_GrBasic* Asker = nullptr;

  void AskNumber(const std::string& prompt, int maximum, TNumberHandler handler, const Tqe_GrBasic* asker = nullptr);
  void AskText(const std::string& prompt, TTextHandler handler);
  // The same questions handing the caller's value back to its handler, on OK and on cancel alike; the
  // number's editor takes only minValue..maxValue.
  void AskTextValued(int32_t value, const std::string& prompt, TTaggedTextHandler handler);
  void AskNumberValued(int32_t value, const std::string& prompt, int minValue, int maxValue,
                       TTaggedNumberHandler handler);
  // The common second half of every question: left-aligned, both editors empty, the text editor focused, the
  // dialog modal, the password editor hidden, the prompt placed, the buttons unpressed.
  void ShowDialog(const std::string& prompt);
  void Confirm();
  void Cancel();
  void PressOK();
  // Cancels and hides the open question when the window asked it (the window is closing).
  void CancelQuestionOf(const Tqe_GrBasic* window);
};

class Tqe_OKCancelForm : public Tqe_DialogForm {
 public:
  Tqe_OKCancelForm();

  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  uint8_t ValueKind = 1;  // 1 integer value, 0 text value
  int IntValue = 0;
  std::string TextValue;
  TNumberHandler IntHandler;
  TTextHandler TextHandler;

  void Ask(int value, const std::string& prompt, TNumberHandler handler);
  void AskStr(const std::string& value, const std::string& prompt, TTextHandler handler);
  void SetValue(int value) {
    ValueKind = 1;
    IntValue = value;
  }
  void SetValueText(const std::string& value) {
    ValueKind = 0;
    TextValue = value;
  }
  void Confirm();
  void Cancel();
  // A question is open (asked and not yet answered).
  bool Waiting() const { return WaitingAnswer != 0; }
  uint8_t WaitingAnswer = 0;
};

class TVor_OKCancelForm : public Tqe_DialogForm {
 public:
  TVor_OKCancelForm();

  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  uint8_t ValueKind = 1;
  int IntValue = 0;
  TNumberHandler IntHandler;
  int SecondsLeft = 0;
  int SecondsTotal = 0;
  uint32_t StartTime = 0;
  int SecondsCounted = 0;
  uint8_t ShowSeconds = 0;

  void AskTimed(int value, const std::string& prompt, TNumberHandler handler, int seconds);
  void Confirm();
  void Cancel();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_MessageForm : public Tqe_DialogForm {
 public:
  Tqe_MessageForm();

  Tqe_DoCloseButton* OkButton = nullptr;
  std::function<void()> CloseHandler;
  uint8_t FontType = 0;

  void ShowText(const std::string& text);
  void ShowTextThen(const std::string& text, std::function<void()> handler);
  void Close();
};

extern Tqe_MessageForm* qe_MessageForm;
extern Tqe_TextInputForm* qe_TextInputForm;
extern Tqe_OKCancelForm* qe_OKCancelForm;
extern TVor_OKCancelForm* qe_VorOKCancelForm;
