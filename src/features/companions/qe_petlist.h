// The kept-pet list (`Tzu_PetListForm`): the pets the player left in keeping, one at a time with figure,
// name, attributes as they will be when collected, keeping date and fee; the arrows step through them and OK
// collects the shown pet (0x97 0x0B slot). The companion message's pet list (kind 183 sub-code 12) fills
// the role's slots and opens it.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tzu_PetListForm : public Tqe_Form {
 public:
  Tzu_PetListForm();
  ~Tzu_PetListForm() override;

  uint8_t Shown = 1;    // the shown slot 1..5
  uint8_t Present = 0;  // the listed slots
  int32_t FigurePicture = 0;
  uint16_t FrameInterval = 150;
  uint32_t LastFrameTime = 0;
  uint8_t Frame = 0, Direction = 5;
  int32_t Fee = 0;

  void Open();
  void Previous();
  void Next();
  void Collect();
  void CloseList();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // Whole days in keeping by the game calendar (30-day months, 12-month years), -1 when the keeping date
  // lies after now.
  static int32_t KeepingDays(int32_t kept, int32_t now);
  // The fee in taels (-1 when the days are -1).
  static int32_t KeepingFee(int32_t kept, int32_t now);
  // A value as it will be on collection: the gain of the days added, at most the cap (kept when above it).
  static int32_t GainedValue(int32_t stored, int32_t days, int32_t cap);
};

extern Tzu_PetListForm* qe_PetListForm;

void FreePetListWindow();
