#include "fight/qe_fightrecords.h"

Tqe_FightRecords* qe_FightRecords = nullptr;
