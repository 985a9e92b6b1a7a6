// The light-foot leap of the own man on tile maps: the leap range of the equipped light-foot art, the
// reachable cells drawn around the own man while leap mode is on, and the leap request on a ground click.
#pragma once

#include <cstdint>

// The range in 16-pixel cells of light-foot type 0..5 at level 1..600; 0 outside.
uint8_t LeapRangeOf(int32_t type, int32_t level);
// The timed-state items that widen the leap radius (the role's timed states of kinds 3 and 9); a hook of
// the role's timed states, absent by default (no item).
extern int32_t (*LeapTimedStateItemHook)(int kind);
