// The martial-arts window lives with the character windows.
#pragma once

#include "charwin/qe_wugonform.h"
