#include "world/qe_travelstate.h"

TTravelState qe_TravelState;
