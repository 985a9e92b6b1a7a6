#include "features/martial/qe_wugonform.h"

Tqe_WugonForm* qe_WugonForm = nullptr;
