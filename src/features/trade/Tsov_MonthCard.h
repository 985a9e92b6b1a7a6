// The prepaid-card market: the server's list of card offers (kind 169, sub-code 105: 37-byte offers), the
// market window that lists them and buys, withdraws or sells, and the sale input (card number, masked card
// password, price item and money). Card data never goes to a log; both card editors are wiped after sending
// and on closing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/qe_editor.h"
#include "ui/qe_widget.h"

struct TCardOffer {
  uint32_t sellerId = 0;
  uint16_t points = 0, days = 0;
  uint32_t money = 0;
  uint16_t itemCount = 0, itemCode = 0, itemAmount = 0;
  uint8_t itemVariant = 0;
  std::string name;
  uint8_t kind = 0;
};

// The card number of a kind-0 card: 2 to 10 characters become the first two followed by the rest as a
// number of 8 digits with leading zeros ("AB7" -> "AB00000007"); nothing when the rest is no number of at
// most 8 digits or the number has another length.
std::optional<std::string> NormalizeCardNumber(const std::string& number);

// What the sale input holds.
struct TCardSale {
  std::string number, password, itemName, count, money;
};
// The checks of a sale in their order: the refusal notice (with its colour) and the editor to focus (0 card
// number, 1 password, 2 item name, 3 count, 4 money); the editor to clear when `clear` is set. On success
// `request` holds the body after the kind (the sub-code first) and `number` the rewritten card number.
struct TCardSaleCheck {
  bool ok = false;
  std::string notice;
  int colour = 2;
  int focus = -1;
  bool clear = false;
  std::string request;
};
TCardSaleCheck CheckCardSale(TCardSale& sale, uint32_t ownId);

class Tqe_Button;

class Tsov_MonthCard_info_type : public Tqe_Form {
 public:
  Tsov_MonthCard_info_type();
  ~Tsov_MonthCard_info_type() override;
  static constexpr int kRows = 14;
  std::vector<TCardOffer> Offers;
  int Top = 0;
  int Selected = -1;
  int RowsShown = 0;

  void Fill(const std::string& body);
  void UpdateRows();
  void OpenSellInput();
  void WithdrawOffer();
  void BuySelected();
  void ScrollUp();
  void ScrollDown();
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tsov_InputPriceForm : public Tqe_Form {
 public:
  Tsov_InputPriceForm();
  ~Tsov_InputPriceForm() override;
  Tqe_Editor* NumberEditor = nullptr;
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_Editor* ItemEditor = nullptr;
  Tqe_Editor* CountEditor = nullptr;
  Tqe_Editor* MoneyEditor = nullptr;
  // A staff member's form (the role's staff flag set when the form was built) carries the re-send button;
  // OK keeps its request in LastRequest while the flag is set. The request dies wiped with its form, and OK
  // closes the form, so the button finds nothing to send.
  Tqe_Button* ResendButton = nullptr;
  std::string LastRequest;

  void Focus(int editor);
  // The re-send button: queues LastRequest again while the staff flag is set and the request is not empty.
  void Resend();
  void Confirm();
  // Wipes both card editors, takes the input off modal and frees it.
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tsov_MonthCard_info_type* qe_CardMarketForm;
extern Tsov_InputPriceForm* qe_InputPriceForm;

// Kind 169 sub-code 105: the market list (the window made and registered when absent, then filled).
bool HandleCardMarket(const std::string& body);
