// The light-foot leap of the own man on tile maps: the leap range of the equipped light-foot art, the
// reachable cells drawn around the own man while leap mode is on, and the leap request on a ground click.
#pragma once

#include <cstdint>

class Tqe_ManManager;

// The range in 16-pixel cells of light-foot type 0..5 at level 1..600; 0 outside.
uint8_t LeapRangeOf(int32_t type, int32_t level);
// The timed-state items that widen the leap radius (the role's timed states of kinds 3 and 9); a hook of
// the role's timed states, absent by default (no item).
extern int32_t (*LeapTimedStateItemHook)(int kind);
// The range of the equipped light-foot art; 0 posts "轻功等级不足".
uint8_t LeapRange();
// Computes the men's LeapRadius when needed and adds the leap tile onto every reachable free cell.
void DrawLeapRange(Tqe_ManManager& men, int32_t vx, int32_t vy);
// Ends leap mode; sends the leap request when the clicked cell is free, not the own one and in range.
void LeapTo(Tqe_ManManager& men, int32_t x, int32_t y);
