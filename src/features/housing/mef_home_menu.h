// The house command menu: one small modal list of numbered commands for the menu mode of the house handler
// (0 authorise players, 1 cancel authorisations, 2 choose a signboard, 3 who may use a cabinet, 4 pay the
// house tax of an own house, 5 handle an own empty lot). A click on a line sends the request or opens the
// input dialog or a question first; every command closes the menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tmef_PickUpForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 254, kHeight = 240;
  explicit Tmef_PickUpForm(uint8_t mode);
  ~Tmef_PickUpForm() override;
  uint8_t Mode = 0;
  uint8_t KeyFlag = 0;
  uint8_t OwnLotCount = 0, OwnHouseCount = 0;
  // The lines of the mode (mode 4: one per own-lot slot, empty for a slot without a house).
  std::vector<std::string> Lines() const;
  // The 1-based line under a screen point; 0 none.
  int LineAt(int x, int y) const;
  void Command(int line);
  // Key flag := 1 when bag list 3 holds the house key (40840) of that lot.
  void MarkHouseKey(int32_t areaId, int32_t lotNo);
  static int FindBagEntry(uint16_t itemCode);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tmef_PickUpForm* qe_HomePickUpForm;

// The house class of the house tax request by house kind.
uint8_t HouseClassOfKind(int32_t kind);
void OpenHomePickUpForm();
void CloseHomePickUpForm();
void FreeHomePickUpForm();
// The tax voucher's flag (item 63063 used): the tax menu takes a year's tax with the voucher.
uint8_t& HomeTaxVoucherFlag();
