// The flash effects of men: seven slots per man, each bound to one of the man manager's flash sheets.
#pragma once

#include <cstdint>

class Tqe_Man;

// Frame step of the man's active slots (once per frame for every man).
void AdvanceManFlashSlots(Tqe_Man& man);
// Draws the active slots into the scene picture; (x0, y0) is the view origin on the map, or the combatant's
// screen point on the fight screen. While slot 1 shows, the first active slot among 2..6 ends the drawing.
void DrawManFlashSlots(Tqe_Man& man, int32_t x0, int32_t y0);
