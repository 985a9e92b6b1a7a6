#include "charwin/qe_effectmanager.h"

TEffectManager* EffectManager = nullptr;
