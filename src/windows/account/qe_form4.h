// The batch top-up window: the player pastes card lines ("number password", one card a line); the window
// sends one card top-up at a time from the game tick, at least 300 ms apart and never while a result is
// outstanding, and lists each card's result (card numbers only). At most 50 cards a batch.
//
// The card records and the pasted text are wiped when the batch starts (the text), ends or stops (the
// records); nothing of a card password is shown, logged or written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

struct TRecharge_CardInfo {
  std::string CardNumber;
  std::string CardPassword;
};

// A plain multi-line text box of the batch window: typed characters, Enter, Backspace, and pasting the
// clipboard with a right click or Ctrl+V (line breaks split lines, other bytes below 0x20 are dropped).
class TForm4Memo : public Tqe_GrBasic {
 public:
  explicit TForm4Memo(Tqe_GrBasic* parent);
  ~TForm4Memo() override;
  static constexpr size_t kMaxBytes = 16384;
  std::vector<std::string> Lines{std::string()};
  uint8_t ReadOnly = 0;

  void Paste(std::string_view text);
  void AddLine(const std::string& line);
  void Wipe();
  size_t TotalBytes() const;
  // True when no line holds a byte.
  bool IsEmpty() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void CharInput(uint8_t ch) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

// A flat button with a caption (the batch window has no pictures).
class TForm4Button : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TForm4 : public Tqe_Form {
 public:
  static constexpr int kMaxCards = 50;
  static constexpr uint32_t kSendSpacingMs = 300;
  // Our lines: cards past the 50th were left out; a start without an acceptable line.
  static constexpr const char* kTooManyCardsLine = "超过50张，其余卡片未加入";
  static constexpr const char* kNoCardLine = "没有可用的卡片";

  TForm4();
  ~TForm4() override;

  // 1 ready for the next card, 2 waiting for a result, 3 stopped.
  uint8_t State = 3;
  uint32_t WatchMark = 0;
  std::array<TRecharge_CardInfo, kMaxCards> Cards{};
  int32_t CardCount = 0;
  int32_t CurrentCard = 0;  // 1-based
  int32_t SkippedPastLimit = 0;

  TForm4Memo* Memo1 = nullptr;  // the card lines
  TForm4Memo* Memo2 = nullptr;  // the results
  TForm4Button* Button1 = nullptr;  // start
  TForm4Button* Button2 = nullptr;  // stop
  std::string FormCaption, Label1, Label2;
  // The window that had the keys when this one was shown: closing this one gives them back to it, as closing
  // a desktop window activates the one that was active before.
  Tqe_GrBasic* FocusBefore = nullptr;

  void FormCreate();
  void SetCaptions();
  // Shows the window on top (registering it with the window manager first).
  void FormShow();
  void Button1Click();
  void Button2Click();
  void Step();
  void ShowResult(const std::string& cardNumber, int code);
  void RecordResult(const std::string& cardNumber, int code) { ShowResult(cardNumber, code); }
  void SetState(uint8_t state);
  bool IsWaiting() const { return State == 2; }
  bool IsRunning() const { return IsWaiting(); }
  // Splits pasted text into lines: CR, LF and CR LF end a line; other bytes below 0x20 are dropped.
  static std::vector<std::string> SplitPasted(std::string_view text);
  // Fills the card records from the lines; returns the card count.
  int ParseCards(const std::vector<std::string>& lines);
  bool HasCard(const std::string& cardNumber) const;
  void WipeCards();

  // The title bar's close box (screen coordinates).
  plat::Rect CloseRect() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TForm4* Form4;

// The result of a card top-up as the card-result message brings it: while the batch window waits, the
// result is listed there and the batch moves on; otherwise (no batch, or one stopped meanwhile) the
// result's text is shown in a message box. Returns true when the batch window took it.
bool ReportCardTopUpResult(const std::string& cardNumber, int code, uint32_t points);
// The result as the activity message brings it: always a message box (nothing for codes without a text).
void ShowCardTopUpResultBox(const std::string& cardNumber, int code, uint32_t points);
// The message-box text of a result outside the batch (empty for codes without one).
std::string CardTopUpResultText(const std::string& cardNumber, int code, uint32_t points);
// Shows the batch window (the assist panel's menu item "批量冲卡").
void ShowBatchTopUpWindow();
