#include "role/ZQWTransmigration.h"

ZQWTransmigration* qe_Transmigration = nullptr;
