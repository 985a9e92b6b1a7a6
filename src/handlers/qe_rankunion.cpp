#include "handlers/qe_rankunion.h"

Tqe_RankUnion* qe_RankUnion = nullptr;
