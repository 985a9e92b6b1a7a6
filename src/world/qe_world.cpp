#include "world/qe_world.h"

Tqe_GdItemManager* qe_GdItemManager = nullptr;
