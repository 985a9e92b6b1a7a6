// What the martial-study windows share: the list bars of the teaching windows.
#pragma once

#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"

namespace martial_study {

// The scroll bar of a seven-row list of the teaching windows: track at x, arrows at upX.
inline TVor_ScrollBar* MakeTeachingListBar(Tqe_GrBasic* owner, int x, int upX, int rows) {
  auto* bar = new TVor_ScrollBar(owner);
  bar->SetBounds(x, 169, 27, 148);
  bar->SetUpButtonPicture("scr001");
  bar->SetUpButtonBounds(static_cast<uint16_t>(upX), 167, 18, 20);
  bar->SetDownButtonPicture("scr002");
  bar->SetDownButtonBounds(static_cast<uint16_t>(upX), 342, 18, 20);
  bar->SetThumbBounds(x + 5, 189, 24, 20);
  bar->SetThumbPicture("scr003");
  bar->SetTrackPicture("");
  bar->Thumb->MaxPos = 314;
  bar->PageLines = rows;
  return bar;
}

// A list's thumb between its minimum and maximum: the first shown row it stands for, and its place for a
// first shown row (at the minimum while every row fits).
inline int ThumbTopRow(const Tqe_ScrollButton& thumb, int count, int rows, int current) {
  const int span = thumb.MaxPos - thumb.MinPos;
  if (count <= rows || span <= 0) return current;
  return (thumb.Top - thumb.MinPos) * (count - rows) / span;
}

inline void PlaceThumb(Tqe_ScrollButton& thumb, int top, int count, int rows) {
  thumb.Top = count <= rows ? thumb.MinPos : thumb.MinPos + (thumb.MaxPos - thumb.MinPos) * top / (count - rows);
}

}  // namespace martial_study
