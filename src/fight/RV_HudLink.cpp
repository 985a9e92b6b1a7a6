#include "fight/RV_HudLink.h"

TRV_HudLink* qe_RVHudLink = nullptr;
