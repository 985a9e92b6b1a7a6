// The number lottery's purchase window: five purchase systems on tabs (own pick, computer pick, full,
// smart and combination wheel), the number cells and their pop-up, the group list with its totals, and the
// requests of a purchase. One window, made on first use and kept (closing hides it).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/lottery/qe_lottery_wheel.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Label;
class TB_Image;
class TB_ListBox;
class TB_ComboBox;

class TB_SelectNumPop : public Tqe_Form {
 public:
  TB_SelectNumPop();
  static void EnsureCreated();
  void NumberClick(int tile);
  void Show();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TB_SelectNumForm : public Tqe_Form {
 public:
  TB_SelectNumForm();
  ~TB_SelectNumForm() override;
  static constexpr int kLeft = 150, kTop = 50, kWidth = 570, kHeight = 449;
  static constexpr int64_t kTicketPrice = 2000;

  uint8_t System = 0;
  std::vector<uint8_t> MainNumbers, SideNumbers;
  int32_t PickedCell = -1;
  std::unique_ptr<TB_AddComposeNums> Worker;
  uint32_t WorkerGeneration = 0;
  uint16_t OwnPickCount = 0, ComputerPickCount = 0, Period = 0;
  bool SalesClosed = false;
  // A map-event effect waits for this window (set by the effect that showed it, cleared by Hide).
  bool EffectHeld = false;

  Tqe_Button *CloseButton = nullptr, *ComputeButton = nullptr, *StopButton = nullptr, *ResetButton = nullptr,
             *BuyButton = nullptr;
  std::array<TB_Image*, 5> Tabs{};  // by system
  Tqe_Label *SelectAll = nullptr, *CountValue = nullptr, *AmountValue = nullptr, *PreferredCaption = nullptr,
            *ExcludedCaption = nullptr, *FirstCaption = nullptr, *SecondCaption = nullptr, *TakeCaption = nullptr;
  TB_ComboBox* TakeBox = nullptr;
  TB_ListBox* Groups = nullptr;
  std::array<TB_Image*, 49> MainCells{}, SecondCells{};
  std::array<TB_Image*, 5> PreferredCells{};

  // Creates the window hidden and registers it (nothing when it exists).
  static void Open();
  // The effect's showing: visible, focused, modal, own pick.
  void ShowOwnPick();
  // Releases the waiting effect (once), drops the modal state and queues the hiding.
  void Hide();
  void SetMode(uint8_t system);
  void AddGroup(const TLottoGroup& group);
  void PickCell(int tag);
  void SetCellNumber(int tag, uint8_t n);
  void TabClick(uint8_t system);
  void OnTicketCount(bool ok, int n);
  void SelectAllClick();
  void ComputeClick();
  void BuyClick();
  void ResetClick();
  void StopClick();
  void CloseClick();
  void ListFullWheel(std::vector<uint8_t> numbers);
  void ListSmartWheel(const std::vector<uint8_t>& preferred, const std::vector<uint8_t>& excluded);
  void ListCombinationWheel(const std::vector<uint8_t>& first, uint8_t k, const std::vector<uint8_t>& second);
  void StopWorker();
  // The stage tick's share: hands the worker's queued groups to AddGroup within about 2 ms; at the end
  // marker the stop button gives way to the compute button.
  void DrainWorker(uint32_t budgetUs = 2000);
  // The group list's entry count (the totals).
  int64_t GroupCount() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  TB_Image* CellOf(int tag) const;
  void ShowCell(TB_Image* cell, uint8_t n, bool shown);
  void SetTotals(int64_t count);
  void RemoveEntry(std::vector<uint8_t>& list, size_t j, int tagBase, size_t limit);
  void PlaceSecondCells();
  bool TakeChecks(uint8_t& k);
  std::vector<uint8_t> UsableNumbers() const;
  void StartWorker(TLottoWheel wheel, uint32_t count);
};

extern TB_SelectNumForm* qe_SelectNumForm;
extern TB_SelectNumPop* qe_SelectNumPop;

// Frees both windows (the game is left).
void FreeSelectNumForm();
