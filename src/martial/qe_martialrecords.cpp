#include "martial/qe_martialrecords.h"

Tqe_MartialRecords* qe_MartialRecords = nullptr;
