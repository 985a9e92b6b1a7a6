// The own man's timed pills, checked every time his figure is drawn: the role's event timer, the
// killing-spirit pill and the two training pills of the training caves (maps 13000..13185) with their
// automatic use from the shortcut pages.
#pragma once

#include <cstdint>

// One check of the pills on the own man's map.
void StepOwnTimedPills(int32_t map);
// The automatic use of a training pill (28203 or 28204): the shortcut pages are turned forward from the page
// shown until one of its eight slots holds the pill, which is used and taken off the bar; false when no page
// holds it (the bar is back on its page).
bool AutoUseTrainingPill(uint16_t code);
// The same for the inner-power training pill (28204).
inline bool AutoUseInnerTrainingPill() { return AutoUseTrainingPill(28204); }
