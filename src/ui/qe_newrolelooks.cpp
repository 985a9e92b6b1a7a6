#include "ui/qe_newrolelooks.h"

Tqe_NewRoleLooks* qe_NewRoleLooks = nullptr;
