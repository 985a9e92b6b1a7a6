// Windows that stand for desktop windows of their own beside the game's picture (the assist panel): a topmost
// desktop window lies over everything the game draws, so the window manager draws them after all its other
// windows and after the notice strip.
#pragma once

class Tqe_GrBasic;

void SetDrawnOverFrame(Tqe_GrBasic* window, bool on);
bool DrawnOverFrame(const Tqe_GrBasic* window);
