// The storage bag "百纳袋" (item 58276): a container of at most 100 items the player carries. The server sends
// its content (kind 184 sub-code 177) after the player chose to store or to take out in the shared list
// window; the window then only selects: mode 1 moves items from the player's bag into the right grid, mode 2
// moves items of the storage bag into it, and OK sends the right grid's items (0x98 173 or 174). The server
// moves the items and reports them (178 stored, 179 taken out); the role's bag follows those reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;

class TVor_SuperPiLi : public Tqe_Form {
 public:
  explicit TVor_SuperPiLi(uint8_t mode);
  ~TVor_SuperPiLi() override;
  static constexpr int kLeft = 170, kTop = 80, kWidth = 520, kHeight = 361;
  static constexpr int kCapacity = 100;

  uint8_t Mode = 1;                  // 1 store, 2 take out
  std::vector<std::string> Content;  // "%.5d%.5d%.3d" of code, amount and variant per stored item
  TVor_Grid* LeftGrid = nullptr;
  TVor_Grid* RightGrid = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  int Remaining = kCapacity;
  int CurrentLoad = 0;  // the role's load when the window was made

  // Reads the 5-byte entries (u16 code, u16 amount, u8 variant) of the storage bag's content.
  void Fill(const std::string& entries);
  // The items chosen in the right grid and their total weight.
  int ChosenCount() const;
  int ChosenWeight() const;
  // The player's moves; each refusal is a notice and leaves both grids as they were.
  bool AcceptIntoRight(int code, int amount, int variant, bool byRightClick);
  void RightClickLeft(int code, int amount, int variant, int index);
  void RightClickRight(int code, int amount, int variant, int index);
  void Confirm();
  void CancelChoice();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_SuperPiLi* qe_SuperPiLi;

// True when the storage bag may keep an item of this code.
bool StorageBagTakes(uint16_t code);
// The kind 184 storage-bag link: sub-codes 177..180 (false for any other sub-code).
bool HandleStorageBagMessage(const std::string& body);
void CloseSuperPiLi();
// The shared list window's choice of the storage bag: "1.存放物品" or "2.取出物品", which asks the server for
// the content (0x98 175); the row is kept in the list window's Context for the content's handler.
void OpenStorageBagChoice();
