#include "role/qe_petbank.h"

TPetBankGrid* qe_PetBankGrid = nullptr;

bool PetBankHasBackpack() {
  if (!qe_PetBankGrid) return false;
  for (int i = 0; i < TPetBankGrid::kPages * TPetBankGrid::kSlotsPerPage; ++i)
    if (qe_PetBankGrid->SlotItemCode(i) == 58205) return true;
  return false;
}
