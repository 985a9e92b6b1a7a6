// The server clock: the server date-time the events message sets (days since 30 December 1899, 0 = none) and
// the millisecond clock value of its last advance. The game loop moves it forward by whole seconds; features
// compare it with times of day.
#pragma once

#include <cstdint>

extern double ServerDateTime;
extern int32_t ServerDateTimeMark;
