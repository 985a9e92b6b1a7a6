// The repair box: a modal window that lists the bag's equipment matching a repair item ten to a page, lets
// the player mark as many pieces as the item has uses left and sends one repair request for them. It exists
// only while open (global Sov_RepairBox).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;

struct RepairEntry {
  uint16_t code = 0, amount = 0;
  uint8_t durability = 0;
  std::string name, quality;
  uint8_t marked = 0;
  int percent = 0;  // durability x 100 div the item's maximum (0 for a maximum of 0)
};

class Tsov_RepairBox : public Tqe_Form {
 public:
  Tsov_RepairBox();

  uint16_t ItemCode = 0;
  uint8_t UsesLeft = 0;
  int32_t RepairKind = 0;
  std::string Title;
  uint16_t TitleColour = 0xFFFF;
  std::vector<RepairEntry> Entries;  // 0-based here; Count = size + 1
  int Page = 1, PageCount = 1;
  std::array<int, 10> Rows{};  // entry index per display row, -1 empty
  int MarkedCount = 0;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* PrevButton = nullptr;
  Tqe_Button* NextButton = nullptr;
  Tqe_Button* RepairButton = nullptr;

  int Count() const { return static_cast<int>(Entries.size()) + 1; }
  void Open(uint16_t itemCode, uint8_t usesLeft);
  void FillList();
  void ShowPage();
  void PrevPage();
  void NextPage();
  // A click at window-relative (x, y) on the list.
  void OnRowClick(int x, int y);
  void SendRepair();
  // Ends the modal state, leaves the window manager and frees the box.
  void Close();
  // The condition word and its colour of a durability against a maximum.
  static std::pair<const char*, uint16_t> ConditionWord(int durability, int maximum);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tsov_RepairBox* Sov_RepairBox;

// Creates the box, adds it to the window manager, opens it for the item and fills it.
void OpenRepairBox(uint16_t itemCode, uint8_t usesLeft);
