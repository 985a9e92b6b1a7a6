#include "role/qe_petbank.h"

Tsov_PetBankForm* qe_PetBankForm = nullptr;

bool PetBankHasBackpack() {
  if (!qe_PetBankForm) return false;
  for (int i = 0; i < Tsov_PetBankForm::kPages * Tsov_PetBankForm::kSlotsPerPage; ++i)
    if (qe_PetBankForm->SlotItemCode(i) == 58205) return true;
  return false;
}
