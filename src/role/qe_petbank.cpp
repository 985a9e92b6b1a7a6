#include "role/qe_petbank.h"

Tsov_PetBankForm* qe_PetBankForm = nullptr;
