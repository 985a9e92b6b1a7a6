// The game-time top-up windows: the point-card window, the game-time window with its points, refresh and
// card-shop rows, the expired-account window shown at login, and the recipient window of a transfer card.
// Card numbers and card passwords are typed here and sent to the server, which checks them; no copy is
// logged or kept once the request is built.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_PasswdEditor;
class Tqe_Button;
class Tqe_ModalButton;
class Tqe_ModalButton2;

// The web hosts of the card shops and the payment pages (settings of ours: the real hosts are the
// operator's; the defaults lie under the reserved example domain), and the game's code at the card service.
struct TTopUpSettings {
  std::string ShopHost = "https://shop.example.com";        // the ATM shop pages (rows 1 to 3)
  std::string MyCardHost = "https://mycard.example.com";    // the MyCard card service (row 4)
  std::string HomeHost = "https://www.example.com";         // the maker's home page (row 5)
  std::string PayHost = "https://pay.example.com";          // the Alipay and WeChat payment pages
  std::string GameId = "QEGAME";                            // the "gameid" of row 4
};
TTopUpSettings& TopUpSettings();

// The top-up switches of the role data.
inline constexpr uint16_t kSwitchAlipay = 2, kSwitchWeChat = 4, kSwitchAtm = 16, kSwitchMyCard = 32;
// The role's switches word (0 without a role).
uint16_t CurrentTopUpSwitches();
// The account's points (0 without a role).
uint32_t CurrentPoints();

// A text with every byte but the unreserved ones (letters, digits, "-._~") written as %XX.
std::string PercentEncode(const std::string& text);

// A millisecond stopwatch on the game clock; wrap-safe (unsigned differences).
struct TRefreshWatch {
  uint32_t Mark = 0;
  bool Armed = true;  // the first press is always accepted
  // True (and restarted) when armed or at least interval ms have passed since the last accepted press.
  bool Accept(uint32_t interval) {
    if (!Armed && static_cast<uint32_t>(qe_CurrentTime - Mark) < interval) return false;
    Armed = false;
    Mark = qe_CurrentTime;
    return true;
  }
};

// ---- point-card window ----
class Tqe_UsePointCardForm : public Tqe_Form {
 public:
  Tqe_UsePointCardForm();
  Tqe_Editor* CardEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  void Show();
  void OkClick();
  void Hide();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// ---- game-time window ----
class Tqe_MonthCardForm : public Tqe_Form {
 public:
  Tqe_MonthCardForm();
  Tqe_Editor* CardEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* RefreshButton = nullptr;
  Tqe_ModalButton* CloseButton = nullptr;
  Tqe_ModalButton2* AtmButton = nullptr;
  Tqe_ModalButton2* MyCardButton = nullptr;
  TRefreshWatch RefreshWatch;

  struct ShopRow {
    const char* text;
    int left, top, height;
    uint16_t needs;
    const char* path;
  };
  static const std::array<ShopRow, 5> kShopRows;
  // The page address of a row (1..5).
  static std::string PageAddress(int row);

  void Show();
  void OkClick();
  void RefreshClick();
  void AtmClick();
  void MyCardClick();
  // Opens a row's page in the system browser (the ATM switch is needed for every row).
  void OpenPage(int row);
  void Hide();
  // The row (1..5) under a screen point, 0 for none.
  int RowAt(int x, int y) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  bool NeedSwitch(uint16_t bits);
  int hoverRow_ = 0;
};

// ---- expired-account window (login stage) ----
class Tqe_SaveMonthCardForm : public Tqe_Form {
 public:
  Tqe_SaveMonthCardForm();
  Tqe_Editor* CardEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  void Show();
  void OkClick();
  // True when the first two characters, upper-cased, equal the prefix and the rest, blanks trimmed, is a
  // decimal integer (its value in number).
  static bool IsPrefixNumber(const std::string& text, const std::string& prefix, int32_t* number = nullptr);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// ---- recipient window of a transfer card ----
class Tqe_MonthCardForm2 : public Tqe_Form {
 public:
  Tqe_MonthCardForm2();
  ~Tqe_MonthCardForm2() override;
  Tqe_Editor* AccountEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  std::string CardText;      // the card that the expired-account window handed on
  std::string CardPassword;

  void Show();
  void OkClick();
  void CancelClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void WipeCopies();
};

extern Tqe_UsePointCardForm* qe_UsePointCardForm;
extern Tqe_MonthCardForm* qe_MonthCardForm;
extern Tqe_SaveMonthCardForm* qe_SaveMonthCardForm;
extern Tqe_MonthCardForm2* qe_MonthCardForm2;

// Openers: create the window when missing, register it and show it.
void ShowUsePointCardForm();
void ShowMonthCardForm();
void ShowSaveMonthCardForm();
// The money buttons' click: button 0 the shop window, button 1 the game-time window.
void MoneyButtonClick(int button);
// Frees every window of this unit (leaving the game or the program).
void FreeTopUpWindows();
