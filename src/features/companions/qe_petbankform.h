// The pet bank (`Tsov_PetBankForm`): items move between the bag and the pet that is out with the player, at
// once on the screen and in the role's bag, and go to the server as a take list and a put list on Confirm
// (Cancel moves them back); the money dialog (`Tsov_InputEditForm`) deposits taels with the pet or withdraws
// them at once. Opened from the pet status window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_petlifeskill.h"
#include "role/qe_petbank.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_TabButton;
class Tqe_Editor;
class Tqe_ScrollBar;

class Tsov_PetBankForm : public Tqe_Form, public TPetItemGridOwner, public TPetBankGrid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMostItems = 100;
  struct TEntry {
    Rzu_ItemType Item;
    uint8_t State = 0;
  };

  Tsov_PetBankForm();
  ~Tsov_PetBankForm() override;

  TPetBagPane Bag;  // the bag tabs, cells and bar
  int32_t PetRow = 0;
  std::array<std::array<TEntry, 4>, kRows> Grid{};  // [row][column]
  int32_t PetItemCount = 0, PetLoad = 0, PlayerLoad = 0;
  std::vector<TEntry> PutList, TakeList;
  uint8_t Withdraw = 0;  // the money dialog's mode: 0 deposit, 1 withdraw
  uint8_t Direction = 5, Frame = 0;
  uint32_t LastStep = 0;
  uint16_t Interval = 150;
  int32_t FigureId = 0;
  uint8_t Mood = 0, Health = 0;
  Tqe_ScrollBar* PetBar = nullptr;

  void Open();
  void Close();
  void Cancel();
  void Confirm();
  void Revert();
  void SelectTab(int tab);
  void UpdateBagScroll();
  void ResetPetScroll();
  void LoadPetGrid();
  void PutIntoPet(int tab, int index);
  void AddToPetGrid(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant);
  void TakeFromPet(int column, int row);
  void ReadPetState();
  void DrawPet();
  const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const override;
  void CellPressed(int gridKind, int column, int row) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  // Empties the put and take entries that pair up (same code): they cancel out.
  void PairLists();
  void SyncSlots();
};

class Tsov_InputEditForm : public Tqe_Form {
 public:
  Tsov_InputEditForm();
  ~Tsov_InputEditForm() override;
  Tqe_Editor* Editor = nullptr;
  int32_t OffMark = -1, OnMark = -1;
  int32_t WithdrawX = 330, DepositX = 420;
  static bool IsDigits(const std::string& text);
  void FocusEditor();
  void Close();
  void Submit();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tsov_PetBankForm* qe_PetBankForm;
// The pet bank's money dialog (the name qe_InputEditForm belongs to the general number dialog).
extern Tsov_InputEditForm* qe_PetMoneyForm;
// The status window's bank button: the bank when none is open and the own man has a pet.
bool OpenPetBankForm();
void FreePetBankWindows();
