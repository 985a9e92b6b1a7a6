#include "foundation/qe_hover.h"

const void* qe_HoverTarget = nullptr;
int32_t HoverProbeX = 0;
int32_t HoverProbeY = 0;
const void* qe_DrawnTopOwner = nullptr;
int32_t qe_DrawnTop = 0;
int32_t qe_DrawnLeft = 0, qe_DrawnRight = 0, qe_DrawnBottom = 0;
