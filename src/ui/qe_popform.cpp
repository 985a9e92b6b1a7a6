#include "ui/qe_popform.h"

#include <algorithm>
#include <cmath>

#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"

void TVor_PopForm::CreateParts() {
  ClearedValue = 0;
  VisibleLines = 0;
  TopLine = 0;
  Selected = -1;
  TrackPicture = UiPictures().IndexOfPicture("ash011");
  if (!UpButton) UpButton = new Tqe_Button(this);
  UpButton->SetBounds(Width - 18, 4, 15, 15);
  UpButton->Picture = UiPictures().IndexOfPicture("npg001");
  UpButton->OnClick = [this] { ScrollUp(); };
  if (!DownButton) DownButton = new Tqe_Button(this);
  DownButton->SetBounds(Width - 18, Height - 19, 15, 15);
  DownButton->Picture = UiPictures().IndexOfPicture("npg002");
  DownButton->OnClick = [this] { ScrollDown(); };
  if (!Thumb) Thumb = new Tqe_ScrollButton(this);
  Thumb->SetBounds(Width - 15, 20, 10, 10);
  Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Thumb->Axis = 1;
  Thumb->MinPos = 20;
  Thumb->MaxPos = Height - 31;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // Rounded to the nearest integer, halves to even.
  long rows = std::lrint(std::nearbyint(static_cast<double>(Height) / 20.0)) - 2;
  RowCapacity = static_cast<uint8_t>(std::clamp<long>(rows, 0, 255));
  Id = 0;
}

void TVor_PopForm::UseSlimScrollParts() {
  TrackPicture = UiPictures().IndexOfPicture("cwugon21");
  UpButton->SetBounds(Width - 16, 2, 15, 15);
  UpButton->Picture = UiPictures().IndexOfPicture("cwugon22");
  DownButton->SetBounds(Width - 16, Height - 17, 15, 15);
  DownButton->Picture = UiPictures().IndexOfPicture("cwugon23");
  Thumb->SetBounds(Width - 15, 20, 13, 13);
  Thumb->Picture = UiPictures().IndexOfPicture("cwugon24");
}

void TVor_PopForm::ShowAt(int x, int y) {
  if (x != 0 && y != 0) {
    SetLeft(x);
    SetTop(y);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetPopForm(this);
}

void TVor_PopForm::SetItemCount(int n) {
  TopLine = 0;
  ItemCount = n;
  VisibleLines = std::min<int>(n, RowCapacity);
}

void TVor_PopForm::ScrollUp() {
  if (TopLine > 0) {
    --TopLine;
    PlaceThumb();
  }
}

void TVor_PopForm::ScrollDown() {
  if (TopLine < ItemCount - RowCapacity) {
    ++TopLine;
    PlaceThumb();
  }
}

void TVor_PopForm::ThumbMoved() {
  if (!Thumb || RowCapacity >= ItemCount) return;
  int range = Thumb->MaxPos - Thumb->MinPos;
  if (range <= 0) return;
  TopLine = (Thumb->Top - Thumb->MinPos) * (ItemCount - RowCapacity) / range;
}

void TVor_PopForm::PlaceThumb() {
  if (!Thumb) return;
  if (RowCapacity >= ItemCount) {
    Thumb->Top = Thumb->MinPos;
  } else {
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopLine / (ItemCount - RowCapacity);
  }
}
