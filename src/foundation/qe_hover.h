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
// a short figure's name plate over its head), and widens the box qe_DrawnLeft..qe_DrawnRight (columns, the
// right one past the frame) down to qe_DrawnBottom (the row past the frame) to hold the frame (the fight keeps a
// name plate off the other figures). The caller sets the top before the draws (the box with it: ResetDrawnBox)
// and clears the owner after.
extern const void* qe_DrawnTopOwner;
extern int32_t qe_DrawnTop;
extern int32_t qe_DrawnLeft, qe_DrawnRight, qe_DrawnBottom;
inline void ResetDrawnBox() {
  qe_DrawnTop = qe_DrawnLeft = INT32_MAX;
  qe_DrawnRight = qe_DrawnBottom = INT32_MIN;
}
inline void NoteDrawnBox(const void* owner, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!owner || owner != qe_DrawnTopOwner) return;
  if (top < qe_DrawnTop) qe_DrawnTop = top;
  if (left < qe_DrawnLeft) qe_DrawnLeft = left;
  if (right > qe_DrawnRight) qe_DrawnRight = right;
  if (bottom > qe_DrawnBottom) qe_DrawnBottom = bottom;
}
