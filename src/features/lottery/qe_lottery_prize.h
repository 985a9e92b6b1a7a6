// The number lottery's prize window: the periods in a box, one scrolling list of a period's draw result,
// all players' prize totals and top winners, the player's own purchases with their prizes, and the prize
// pool with the player's share; the claim starts here. Made on first use, freed when it closes. Also the
// reading of the server's purchase lists, shared with the draw's data window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class TB_ListBox;
class TB_ComboBox;
class TMsgBody;

// Winning groups by rank.
struct TPrizeCountRecord {
  std::array<uint32_t, 3> Hidden{};
  uint32_t Common = 0, Fourth = 0, Third = 0, First = 0, Second = 0;  // 普奖 四奖 三奖 头奖 二奖
  static TPrizeCountRecord Read(TMsgBody& in);  // 32 bytes
  void Add(const TPrizeCountRecord& o);
};

struct TTopWinnerRecord {
  std::string Name;  // at most 16 bytes
  uint16_t Count = 0;
};

// The lines of a purchase list of type 1..5 (count n, records then the prize record in `data`). With
// `prizes` the prize part follows (and its counts are added to *prizes); without it the data window's
// layout. A record cut short ends the listing there, without a prize part.
std::vector<std::string> PurchaseLines(uint8_t type, uint16_t n, std::string_view data, TPrizeCountRecord* prizes);

class TB_Num_Gift_Form : public Tqe_Form {
 public:
  TB_Num_Gift_Form();
  ~TB_Num_Gift_Form() override;
  static constexpr int kLeft = 300, kTop = 50, kWidth = 317, kHeight = 449;

  int32_t SelectedIndex = -1;
  std::vector<std::array<uint8_t, 7>> DrawResults;
  std::vector<TPrizeCountRecord> PeriodTotals;
  TPrizeCountRecord MyPrizes;
  std::array<TTopWinnerRecord, 10> TopWinners;
  uint8_t ClaimOption = 0;
  bool EffectHeld = false;  // a map-event effect waits for this window

  TB_ComboBox* PeriodBox = nullptr;
  TB_ListBox* List = nullptr;

  static void Open();
  void Show();
  static void Close();
  void SetDrawResults(uint16_t firstPeriod, uint16_t n, std::string_view data);
  void ShowPurchases(uint16_t period, uint8_t type, uint16_t n, std::string_view data);
  void ShowPeriodResult();
  void ShowPrizePool(uint16_t period, std::string_view data);
  void QueryClick();
  void ClaimClick();
  void OnClaimChoice(bool ok, int32_t index);
  // The list's lines (tests and the fuzz target read them back).
  std::vector<std::string> Lines() const;
  // The period box's text as a period, -1 when it is no item of the box.
  int PeriodIndex() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Line(const std::string& text);
};

extern TB_Num_Gift_Form* qe_NumGiftForm;
// The period whose prize set is the first one (the stage's; 0 until the server names one).
inline uint16_t LotteryPrizeSetPeriod = 0;
