#include "role/Mef_HighLevelSkill.h"

Tmef_HighLevelSkill* qe_HighLevelSkill = nullptr;
