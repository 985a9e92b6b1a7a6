// The contest prize choice: a player of the first three places orders three prizes from the pool of his place.
// The pool is a grid of item pictures, the order three slots below it; pictures are dragged between them
// (a drop exchanges the two pictures) and OK sends the three codes. The two picture widgets show an item icon
// with a tooltip after 400 ms of hovering; the order slot is always draggable while it holds an item.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_orderimage.h"
#include "ui/qe_widget.h"

// The pools of places 1..3, 30 codes each (0 = none); the window uses the first 15. The prizes are the
// equipment that glows on a man's figure: one table serves both.
extern const std::array<std::array<uint16_t, 30>, 3>& ContestPrizeTable;
// True when the code is one of the 90 entries of the pools (0 never is): the contest prize items, which the
// role's equipment rules count among the headquarters equipment.
bool IsContestPrizeItem(uint16_t code);

class Tqe_PrizeForm : public Tqe_Form {
 public:
  Tqe_PrizeForm();
  ~Tqe_PrizeForm() override;

  std::array<Tqe_PrizeImage*, 18> Pool{};  // row-major, 6 columns
  std::array<Tqe_OrderImage*, 3> Order{};
  Tqe_Button* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  void Clear();
  // Place 1..3; count 0 fills the order with entries 1..3 and the pool with 4..15; otherwise the codes found
  // in the row go to the order slots (a repeated or unknown code is skipped, at most three) and the rest of
  // the row to the pool in reading order. A place outside 1..3 is ignored.
  void Fill(int count, const std::vector<uint16_t>& codes, int place);
  void Confirm();
  static void SwapPictures(Tqe_GrBasic* source, Tqe_GrBasic* target);
  void Update(Tqe_MenuHandler& manager) override;
  void Paint() override;
};

extern Tqe_PrizeForm* qe_PrizeForm;

// The events message's sub-code 7 (taken off): [place][status] then at most 8 item codes.
void HandlePrizeOffer(std::string_view data);
void FreePrizeForm();
