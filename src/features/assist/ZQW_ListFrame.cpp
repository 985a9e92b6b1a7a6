#include "features/assist/ZQW_ListFrame.h"

#include <algorithm>

#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

namespace {
constexpr int kTrackTop = 78;
}

ZQW_ListFrame::ZQW_ListFrame(int closeX, int thumbSpan) : thumbSpan_(thumbSpan) {
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add015");
  PlacePictured(new Tqe_CloseButton(this), closeX, 5, 16, 16, "cls002");
  PlacePictured(new Tqe_Button(this), 230, 60, 12, 12, "scr007")->OnClick = [this] { ScrollUp(); };
  PlacePictured(new Tqe_Button(this), 230, Height - 32, 12, 12, "scr008")->OnClick = [this] { ScrollDown(); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 231, kTrackTop, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  SetVisible(false);
}

void ZQW_ListFrame::ShowList() {
  ThumbStep = LineCount > kVisibleRows ? thumbSpan_ / (LineCount - kVisibleRows) : thumbSpan_;
  TopLine = std::clamp(TopLine, 0, std::max(0, LineCount - kVisibleRows));
  VisibleRows = LineCount < TopLine + kVisibleRows ? LineCount : kVisibleRows;
  PlaceThumb();
  ShowModalWindow(this);
}

void ZQW_ListFrame::ScrollUp() {
  if (TopLine > 0) --TopLine;
  PlaceThumb();
}

void ZQW_ListFrame::ScrollDown() {
  if (TopLine < LineCount - kVisibleRows) ++TopLine;
  PlaceThumb();
}

void ZQW_ListFrame::PlaceThumb() {
  if (!Thumb) return;
  if (LineCount <= kVisibleRows) Thumb->Top = Thumb->MinPos;
  else Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopLine / (LineCount - kVisibleRows);
}

void ZQW_ListFrame::ThumbMoved() {
  if (LineCount <= kVisibleRows || Thumb->MaxPos <= Thumb->MinPos) return;
  TopLine = (LineCount - kVisibleRows) * (Thumb->Top - Thumb->MinPos) / (Thumb->MaxPos - Thumb->MinPos);
}

int ZQW_ListFrame::RowAt(int x, int y) const {
  const int rows = std::min<int>(VisibleRows, static_cast<int>(Lines.size()) - TopLine);
  for (int i = 0; i < rows; ++i)
    if (x >= Left + 10 && x < Left + 224 && y >= Top + 80 + 21 * i && y < Top + 96 + 21 * i) return i;
  return -1;
}

void ZQW_ListFrame::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 239, Top + 85, plat::Rect{0, 0, 10, 40}, false);
  UiDrawPicturePart(track, Left + 239, Top + 125, plat::Rect{0, 100, 10, 296}, false);
  PaintTitle();
}

void ZQW_ListFrame::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  const int rows = std::min<int>(VisibleRows, static_cast<int>(Lines.size()) - TopLine);
  auto row = [&](int i, uint16_t colour, uint16_t back, bool transparent) {
    if (qe_Chinese)
      qe_Chinese->DrawText(Left + 10, Top + 80 + 21 * i, 0, colour, back, 300, 20,
                           Lines[static_cast<size_t>(TopLine + i)], UiBackSurface(), transparent);
  };
  for (int i = 0; i < rows; ++i) {
    if (i == hover) row(i, 0xFFE0, 0xF800, false);
    else row(i, 0xFFFF, 0, true);
  }
  if (Selected >= TopLine && Selected < TopLine + rows) row(Selected - TopLine, 0xFFE0, 0, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ZQW_ListFrame::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const int row = RowAt(px, py);
  if (row < 0) return;
  Selected = TopLine + row;
  Choose(Selected);
}

void HideGmWindow(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, window);
    qe_MenuHandler->QueueHide(window);
  } else {
    window->SetVisible(false);
  }
}
