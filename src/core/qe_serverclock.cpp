#include "core/qe_serverclock.h"

double ServerDateTime = 0;
int32_t ServerDateTimeMark = 0;
