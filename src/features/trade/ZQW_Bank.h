// The bank ("钱庄"): the handler of one bank action (money deposit and withdrawal, storing bag items for a fee
// per piece, taking stored items back, remittance), the item-deposit window (the bag in four tabs), the
// withdrawal window (one line per stored kind) and the bank's server messages (kinds 38, 39, 40, 136).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/qe_baggrid.h"

struct TBankEntry {
  uint16_t code = 0;
  int32_t count = 0;
  uint16_t amount = 0;
  uint8_t variant = 0;
};

// One stored-item piece gathered for a deposit.
struct TBankPiece {
  uint16_t code = 0;
  int16_t amount = 0;
  uint8_t variant = 0;
};

class ZQW_BankItemForm;
class ZQW_BankReciveObjForm;

class ZQW_BankHandle {
 public:
  static constexpr size_t kEntries = 1001;
  ZQW_BankHandle();
  ~ZQW_BankHandle();
  int32_t Mode = -1;  // -1 none, 0 money withdrawal, 1 item withdrawal
  TBankPiece FeeQuery;
  std::vector<TBankEntry> Entries;  // at most 1001, in list order
  std::string Receiver;
  int32_t SelectedLine = -1;
  std::vector<TBankPiece> Pending;  // the pieces gathered for one deposit
  ZQW_BankItemForm* ItemForm = nullptr;
  ZQW_BankReciveObjForm* ReciveForm = nullptr;

  // The pieces of a list with the code and amount of the clicked entry, the smaller variant first.
  void Gather(int listNo, uint16_t code, int16_t amount, uint8_t variant);
  // Sends the first n gathered pieces in runs of equal variant (item request, sub-code 0).
  void SendDepositRuns(int n);
  void AskWithdrawMoney();
  void ShowWithdrawList();
  // The take request for a line with `count` pieces (sub-code 1); nothing for an empty line. The portable
  // money shop is charged first unless the caller has charged it.
  void TakeLine(int line, int count, bool charge = true);
  void Close();
};

class ZQW_BankItemForm : public TBagGridForm {
 public:
  ZQW_BankItemForm();
  ~ZQW_BankItemForm() override;
  bool IconPressed(TBagGridImage* icon, bool right) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class ZQW_BankReciveObjForm : public Tqe_Form {
 public:
  ZQW_BankReciveObjForm();
  ~ZQW_BankReciveObjForm() override;
  static constexpr int kListX = 38, kListY = 44, kListWidth = 320, kListHeight = 280, kLineHeight = 15, kLines = 18;
  std::vector<std::string> Lines;
  int TopLine = 0;
  // The line a left click chose last (-1 none; a new list clears it): a click on the list below its last
  // line takes another piece of it.
  int Selected = -1;
  uint32_t LastClick = 0;
  bool Clicked = false;
  // The hovered line's tooltip: shown once after 400 ms on one line; off while a quantity is asked.
  int HoverLine = -1;
  uint32_t HoverStart = 0;
  bool TipShown = false;
  bool TipsOn = true;
  int LineAt(int x, int y) const;
  bool InList(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern ZQW_BankHandle* qe_BankHandle;
// The portable money shop that opened the bank (bag list 3, its index): while the flag is set every bank
// request first uses one charge of that item, and the bank's windows close when none is left.
extern bool qe_PortableBank;
extern int32_t qe_PortableBankIndex;
void ChargePortableBank();
// The paint-time check of the bank's windows: true (and the bank closed) when the portable money shop is gone.
bool PortableBankLost();
extern int32_t qe_BankBalance;
extern int32_t qe_BankStorageFee;

// The handler, made on first use.
ZQW_BankHandle& GetBankHandle();
// Asks the deposit amount; a negative amount sends nothing.
void AskBankDeposit();
// Sends the bank-open request for a money (mode 0) or item (mode 1) withdrawal.
void OpenBankWithdrawal(int mode);
// The item-deposit window, registered, shown and modal.
void ShowBankItemForm();
// Asks the receiver's name and the amount of a remittance.
void AskBankRemitName();
void AnswerDeposit(bool ok, int amount);
void AnswerWithdrawMoney(bool ok, int amount);
void AnswerRemitAmount(bool ok, int amount);

// Server messages (bodies without the kind byte); malformed bodies are dropped with a warning line.
void HandleBankResult(const std::string& body);  // 38
void HandleBankStore(const std::string& body);   // 39
void HandleBankList(const std::string& body);    // 40
void HandleStorageFee(const std::string& body);  // 136
// A text cut to at most `bytes` bytes without splitting a double-byte character.
std::string CutOnCharacter(const std::string& text, size_t bytes);
