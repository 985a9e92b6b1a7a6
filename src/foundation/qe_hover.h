// The object under the mouse in the frame being drawn. Picking draws of the pictures and of the frame
// expander make their owner the hover target when the mouse point lies on what they drew; the window
// manager reads it, keeps it as the previous frame's target and clears it at the start of every frame, so
// the object drawn last under the mouse in a frame wins. Absent (nullptr) when nothing is under the mouse.
#pragma once

#include <cstdint>

extern const void* qe_HoverTarget;

inline void SetHoverTarget(const void* owner) { qe_HoverTarget = owner; }
inline void ClearHoverTarget() { qe_HoverTarget = nullptr; }

// The mouse point that figure draws test against, copied from the window manager's mouse position at the
// start of every frame (and again by the code that draws men or a fight, before it draws them).
extern int32_t HoverProbeX;
extern int32_t HoverProbeY;

// The top of what the figure draws put down for one owner: while qe_DrawnTopOwner is set, every figure frame
// drawn for that owner lowers qe_DrawnTop to the frame's top row if it lies higher (the fight reads it to stand
// a short figure's name plate over its head). The caller sets both before the draws and clears the owner after.
extern const void* qe_DrawnTopOwner;
extern int32_t qe_DrawnTop;
inline void NoteDrawnTop(const void* owner, int32_t top) {
  if (owner && owner == qe_DrawnTopOwner && top < qe_DrawnTop) qe_DrawnTop = top;
}
