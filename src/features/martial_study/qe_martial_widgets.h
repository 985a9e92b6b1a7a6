// What the martial-study windows share: the list bars of the teaching windows.
#pragma once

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

}  // namespace martial_study
