#include "role/qe_role.h"

Tqe_Role* qe_Role = nullptr;
