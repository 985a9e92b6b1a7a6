#include "foundation/qe_hover.h"

const void* qe_HoverTarget = nullptr;
int32_t HoverProbeX = 0;
int32_t HoverProbeY = 0;
