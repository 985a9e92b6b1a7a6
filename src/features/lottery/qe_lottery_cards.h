// The lottery word balls: the 22 words, the 19 gift rules and what each gift consumes, the gift window
// (owned and allocated balls, the exchange), the wild-ball word choice and the word trade between two
// players. The windows are fed by kind 151 sub-codes 11..22.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Label;
class TB_ComboBox;
class TB_Image;
class TB_ListBox;

constexpr size_t kLottoWords = 22, kLottoGifts = 19;
// The word of number w (1..22); empty outside.
std::string LottoWord(int w);
std::string LottoGiftName(int gift);
std::string LottoGiftHint(int gift);

using TWordCounts = std::array<uint16_t, kLottoWords + 1>;  // index = word number; [0] unused
using TWordEntry = std::pair<uint8_t, uint16_t>;           // word number, count

bool GiftRuleHolds(int gift, const TWordCounts& allocated);
// The balls a gift takes (in request order); empty when its rule does not hold.
std::vector<TWordEntry> GiftConsumption(int gift, const TWordCounts& allocated);
uint8_t GiftCode(int gift, int tool);
// Word entries [u8 word][u16 count] while 3 bytes are left; words outside 1..22 skipped.
TWordCounts ReadWordEntries(std::string_view body);

class TB_ChangeGiftForm : public Tqe_Form {
 public:
  TB_ChangeGiftForm();
  ~TB_ChangeGiftForm() override;
  TWordCounts Owned{}, Allocated{};
  int Page = 0;
  std::array<Tqe_Label*, kLottoWords + 1> OwnedLabels{}, AllocatedLabels{};
  std::array<std::vector<Tqe_GrBasic*>, kLottoWords + 1> Rows{};

  static void EnsureCreated();
  void Feed(std::string_view entries);
  void Show();
  void Hide();
  void SetPage(int p);
  void Allocate(int word);
  void Deallocate(int word);
  void ResetAllocation();
  void AddOwned(int word);
  void RemoveOwned(int word);
  void ExchangeClick(int gift);
  // The golden tool's answer: a tool name asks to confirm the exchange for that tool; other text does nothing.
  void OnToolChosen(bool ok, const std::string& text);
  void OnExchangeConfirmed(int value);
  int GiftAt(int x, int y) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void ShowCounts(int word);
};

class TB_ChooseWordForm : public Tqe_Form {
 public:
  TB_ChooseWordForm();
  ~TB_ChooseWordForm() override;
  TB_ComboBox* Words = nullptr;
  static void Open();
  static void Close();
  void OkClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TB_ChangeWordForm : public Tqe_Form {
 public:
  TB_ChangeWordForm();
  ~TB_ChangeWordForm() override;
  TWordCounts Owned{}, Offered{};
  std::array<TB_ListBox*, 2> Lists{};
  std::array<Tqe_Label*, 2> Names{}, Money{};
  std::array<TB_Image*, 2> ConfirmButtons{}, TradeButtons{};
  std::array<Tqe_Label*, 2> MoneyButtons{};
  int AskedWord = 0;

  static void EnsureCreated();
  void Show();
  static void Close();
  void FeedOwn(std::string_view entries);
  void SetPartnerName(int32_t id);
  void SetPartnerLine(int word, uint16_t count);
  void ResetList(int side);
  void SetMoney(int side, int64_t value);
  void ShowConfirmed(int side);
  void ShowTradeConfirmed(int side);
  void AskWord(int word);
  void OnWordCountEntered(bool ok, int n);
  void AskMoney();
  void OnMoneyEntered(bool ok, int n);
  void ConfirmOffer();
  void ConfirmTrade();
  void CancelTrade();
  void SendOffer() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TB_ChangeGiftForm* qe_ChangeGiftForm;
extern TB_ChooseWordForm* qe_ChooseWordForm;
extern TB_ChangeWordForm* qe_ChangeWordForm;

void DropLotteryCardWindows();
