#include "ui/qe_vorscroll.h"

#include <algorithm>

#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace {
int PictureOrNone(const std::string& name) { return name.empty() ? -1 : UiPictures().IndexOfPicture(name); }
bool VorscrollInRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
}  // namespace

// ---- TVor_ScrollBar ----

TVor_ScrollBar::TVor_ScrollBar(Tqe_GrBasic* parentWindow) : Tqe_GrBasic(nullptr) {
  TrackPicture = UiPictures().IndexOfPicture("cwugon21");
  BackPicture = UiPictures().IndexOfPicture("vscrBG");
  UpButton = new Tqe_Button(parentWindow);
  UpButton->SetBounds(230, 60, 15, 15);
  UpButton->Picture = UiPictures().IndexOfPicture("cwugon22");
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Tqe_Button(parentWindow);
  DownButton->SetBounds(230, Height - 32, 15, 15);
  DownButton->Picture = UiPictures().IndexOfPicture("cwugon23");
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tqe_ScrollButton(parentWindow);
  Thumb->SetBounds(231, 78, 13, 13);
  Thumb->Picture = UiPictures().IndexOfPicture("cwugon24");
  Thumb->Axis = 1;
  Thumb->MinPos = 78;
  Thumb->MaxPos = Height - 50;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->SetVisible(true);
  // The bar follows its parts in the window's child list.
  if (parentWindow) parentWindow->AddChild(this);
}

void TVor_ScrollBar::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  UpButton->SetLeft(left);
  DownButton->SetLeft(left);
  UpButton->SetTop(top);
  DownButton->SetTop(top + height - DownButton->Height);
  Relayout();
}

void TVor_ScrollBar::SetUpButtonBounds(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  UpButton->SetBounds(left, top, width, height);
  Relayout();
}

void TVor_ScrollBar::SetDownButtonBounds(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  DownButton->SetBounds(left, top, width, height);
  Relayout();
}

void TVor_ScrollBar::SetThumbBounds(int left, int top, int width, int height) {
  Thumb->SetLeft(static_cast<uint16_t>(std::max(0, left)));
  Thumb->SetTop(static_cast<uint16_t>(std::max(0, top)));
  Thumb->SetWidth(static_cast<uint16_t>(std::max(0, width)));
  Thumb->SetHeight(static_cast<uint16_t>(std::max(0, height)));
}

void TVor_ScrollBar::SetUpButtonPicture(const std::string& name) {
  UpButton->Picture = UiPictures().IndexOfPicture(name);
}
void TVor_ScrollBar::SetDownButtonPicture(const std::string& name) {
  DownButton->Picture = UiPictures().IndexOfPicture(name);
}
void TVor_ScrollBar::SetThumbPicture(const std::string& name) { Thumb->Picture = UiPictures().IndexOfPicture(name); }
void TVor_ScrollBar::SetTrackPicture(const std::string& name) { TrackPicture = PictureOrNone(name); }
void TVor_ScrollBar::SetBackPicture(const std::string& name) { BackPicture = PictureOrNone(name); }

void TVor_ScrollBar::SetLineCount(int32_t n) {
  LineCount = n;
  ShownLines = PageLines;
  if (n < TopLine + PageLines && PageLines >= n) ShownLines = n;
  if (n >= 0 && n <= 10) {
    RepeatInterval = 200;
  } else if (n >= 11 && n <= 20) {
    RepeatInterval = 150;
  } else if (n >= 21 && n <= 30) {
    RepeatInterval = 100;
  } else {
    RepeatInterval = 60;
  }
}

void TVor_ScrollBar::ResetPosition() {
  TopLine = 0;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
}

void TVor_ScrollBar::ScrollToEnd() {
  if (PageLines >= LineCount) return;
  TopLine = 0;
  Thumb->Top = Thumb->MinPos;
  // One line step at a time until the thumb reaches the end of its range; a range the thumb can never
  // reach ends the walk after the last line.
  for (int32_t steps = 0; steps <= LineCount; ++steps) {
    LineDown();
    PlaceThumb();
    if (Thumb->Top >= Thumb->MaxPos) break;
  }
}

void TVor_ScrollBar::LineUp() {
  if (TopLine >= 1) {
    --TopLine;
    PlaceThumb();
  }
}

void TVor_ScrollBar::LineDown() {
  if (TopLine < LineCount - PageLines) {
    ++TopLine;
    PlaceThumb();
  }
}

void TVor_ScrollBar::ThumbMoved() {
  if (PageLines >= LineCount) return;
  int range = Thumb->MaxPos - Thumb->MinPos;
  if (range == 0) return;  // a thumb without travel has no position to map
  TopLine = static_cast<int32_t>(static_cast<int64_t>(LineCount - PageLines) * (Thumb->Top - Thumb->MinPos) / range);
}

void TVor_ScrollBar::PlaceThumb() {
  if (PageLines >= LineCount) {
    Thumb->Top = Thumb->MinPos;
  } else {
    Thumb->Top = Thumb->MinPos + static_cast<int>(static_cast<int64_t>(Thumb->MaxPos - Thumb->MinPos) * TopLine /
                                                  (LineCount - PageLines));
  }
}

void TVor_ScrollBar::SetAllVisible(bool on) {
  UpButton->SetVisible(on);
  DownButton->SetVisible(on);
  Thumb->SetVisible(on);
  SetVisible(on);
}

void TVor_ScrollBar::Relayout() {
  int upTop = UpButton->Top, upBottom = UpButton->Top + UpButton->Height;
  Thumb->Left = UpButton->Left;
  Thumb->Top = upBottom + 3;
  Thumb->MinPos = Thumb->Top;
  TrackLength = static_cast<uint16_t>(DownButton->Top - upTop - UpButton->Height - 4);
  Thumb->MaxPos = upBottom + 2 + TrackLength - Thumb->Height;
  int h = TrackPictureHeight;
  if (TrackLength > 20 && TrackLength < h) {
    TopPiece = static_cast<uint16_t>(TrackLength - 20);
    BottomFrom = static_cast<uint16_t>(h - 20);
  } else {
    TopPiece = static_cast<uint16_t>(h - 20);
    BottomFrom = static_cast<uint16_t>(h + (h - 20) - TrackLength);
  }
  TrackTop = upBottom + 2;
  TrackLeft = UpButton->Left;
  PageLines = PixelsPerLine ? (DownButton->Top - upTop - UpButton->Height - 4) / PixelsPerLine : 0;
  SetLineCount(0);
}

void TVor_ScrollBar::Paint() {
  if (!Visible || TrackPicture <= 0) return;
  TPoint o = Origin();
  UiDrawPicturePart(TrackPicture, o.x + TrackLeft, o.y + TrackTop, plat::Rect{0, 0, TrackWidth, TopPiece}, true);
  UiDrawPicturePart(TrackPicture, o.x + TrackLeft, o.y + TrackTop + TopPiece,
                    plat::Rect{0, BottomFrom, TrackWidth, TrackPictureHeight}, true);
}

void TVor_ScrollBar::MouseDown(uint8_t, int x, int y) {
  TPoint p = ParentPos();
  int l = p.x + TrackLeft, r = l + TrackWidth;
  if (VorscrollInRect(x, y, l, p.y + TrackTop, r, p.y + Thumb->Top)) {
    LineUp();
    HoldUp = 1;
  } else if (VorscrollInRect(x, y, l, p.y + Thumb->Top + Thumb->Height, r, p.y + TrackTop + TrackLength)) {
    LineDown();
    HoldDown = 1;
  } else {
    HoldUp = 0;
    HoldDown = 0;
  }
  LastStep = qe_CurrentTime;
}

void TVor_ScrollBar::MouseUp(uint8_t, int, int) {
  HoldUp = 0;
  HoldDown = 0;
}

void TVor_ScrollBar::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TPoint p = ParentPos();
  uint32_t now = qe_CurrentTime;
  if (HoldUp) {
    if (now - LastStep > RepeatInterval) {
      LineUp();
      LastStep = now;
    }
    if (BackPicture > 0 && PageLines < LineCount) {
      UiDrawPicturePart(BackPicture, p.x + Left, p.y + TrackTop,
                        plat::Rect{0, 0, TrackWidth, Thumb->Top - (UpButton->Top + UpButton->Height)}, true);
    }
  }
  if (HoldDown) {
    if (now - LastStep > RepeatInterval) {
      LineDown();
      LastStep = now;
    }
    if (BackPicture > 0 && PageLines < LineCount) {
      int from = Thumb->Top + BackPictureHeight - TrackLength - UpButton->Top - 4;
      UiDrawPicturePart(BackPicture, p.x + Left, p.y + Thumb->Top + Thumb->Height - 1,
                        plat::Rect{0, from, TrackWidth, BackPictureHeight}, true);
    }
  }
  int mx = manager.MouseX, my = manager.MouseY;
  int l = p.x + TrackLeft, r = l + TrackWidth;
  if (VorscrollInRect(mx, my, l, p.y + TrackTop, r, p.y + Thumb->Top - 2) ||
      VorscrollInRect(mx, my, l, p.y + Thumb->Top + Thumb->Height + 2, r, p.y + TrackTop + TrackLength)) {
    manager.SetHover(this);
  }
}

// ---- TScrollListBox ----

TScrollListBox::TScrollListBox(Tqe_GrBasic* parent) : Tqe_ListBox(parent) {
  ScrollBar = new TVor_ScrollBar(parent);
  // The list box's own set-up ran before the bar existed: place the bar now.
  SetFontType(FontType);
  SetBounds(Left, Top, Width, Height);
}

void TScrollListBox::PlaceBar() {
  if (!ScrollBar) return;
  ScrollBar->SetBounds(Left + Width - ScrollBar->TrackWidth, Top, ScrollBar->TrackWidth, Height);
}

void TScrollListBox::SetVisible(bool on) {
  Tqe_GrBasic::SetVisible(on);
  if (ScrollBar) ScrollBar->SetAllVisible(on);
}

void TScrollListBox::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  PlaceBar();
}

void TScrollListBox::SetFontType(int t) {
  Tqe_ListBox::SetFontType(t);
  if (!ScrollBar) return;
  ScrollBar->PixelsPerLine = static_cast<uint8_t>(LinePitch());
  PlaceBar();
}

void TScrollListBox::SetLineSpacing(int32_t n) {
  LineSpacing = n;
  if (!ScrollBar) return;
  ScrollBar->PixelsPerLine = static_cast<uint8_t>(LinePitch());
  PlaceBar();
}

void TScrollListBox::Clear() {
  Tqe_ListBox::Clear();
  if (ScrollBar) ScrollBar->ResetPosition();
}

void TScrollListBox::AddItem(const std::string& text) {
  Tqe_ListBox::AddItem(text);
  if (ScrollBar) ScrollBar->SetLineCount(static_cast<int32_t>(Lines.size()) - 1);
}

void TScrollListBox::SetTrack(const std::string& picture, uint16_t width, uint16_t pictureHeight) {
  ScrollBar->SetTrackPicture(picture);
  ScrollBar->TrackWidth = width;
  ScrollBar->TrackPictureHeight = pictureHeight;
  PlaceBar();
}

void TScrollListBox::SetUpButton(const std::string& picture, int width, int height) {
  ScrollBar->SetUpButtonPicture(picture);
  ScrollBar->UpButton->SetWidth(width);
  ScrollBar->UpButton->SetHeight(height);
}

void TScrollListBox::SetDownButton(const std::string& picture, int width, int height) {
  ScrollBar->SetDownButtonPicture(picture);
  ScrollBar->DownButton->SetWidth(width);
  ScrollBar->DownButton->SetHeight(height);
}

void TScrollListBox::SetThumb(const std::string& picture, int width, int height) {
  ScrollBar->SetThumbPicture(picture);
  ScrollBar->Thumb->SetWidth(width);
  ScrollBar->Thumb->SetHeight(height);
}

void TScrollListBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  int pitch = LinePitch();
  int top = TopLine();
  int pages = ScrollBar ? ScrollBar->PageLines : 0;
  int count = static_cast<int>(Lines.size());
  for (int p = 0; p <= pages; ++p) {
    int row = top + p;
    if (row < 0) continue;
    if (row >= count) break;
    if (row == Selected) continue;
    const std::string& s = Lines[static_cast<size_t>(row)];
    int x = o.x + Left + 20, y = o.y + Top + 10 + p * pitch;
    DrawTaggedText(x, y, Width, StateColours[0], 0, FontType, s);
    if (Flag1) {
      std::string plain = StripTextTags(s);
      if (VorscrollInRect(manager.MouseX, manager.MouseY, x, y, x + static_cast<int>(plain.size()) * CellWidth, y + pitch)) {
        UiText().DrawText(back, FontType, x, y, true, plain, CellHeight, Width, StateColours[2], StateColours[1], 0);
      }
    }
  }
  int place = Selected - top;
  if (Selected >= 0 && Selected < count && place >= 0 && place <= pages) {
    std::string plain = StripTextTags(Lines[static_cast<size_t>(Selected)]);
    UiText().DrawText(back, FontType, o.x + Left + 20, o.y + Top + 10 + place * pitch, false, plain, CellHeight, Width,
                      StateColours[4], StateColours[3], 0);
  }
  int barWidth = ScrollBar ? ScrollBar->Width : 0;
  if (VorscrollInRect(manager.MouseX, manager.MouseY, o.x + Left, o.y + Top, o.x + Left + Width - barWidth,
             o.y + Top + Height)) {
    manager.SetHover(this);
  }
}

void TScrollListBox::MouseDown(uint8_t, int x, int y) {
  if (!Flag2) return;
  TPoint o = Origin();
  int pitch = LinePitch();
  int top = TopLine();
  int pages = ScrollBar ? ScrollBar->PageLines : 0;
  int count = static_cast<int>(Lines.size());
  for (int p = 0; p <= pages; ++p) {
    int row = top + p;
    if (row < 0) continue;
    if (row >= count) break;
    int lx = o.x + Left + 20, ly = o.y + Top + 10 + p * pitch;
    int len = static_cast<int>(Lines[static_cast<size_t>(row)].size());
    if (VorscrollInRect(x, y, lx, ly, lx + len * CellWidth, ly + pitch)) {
      Selected = row;
      break;
    }
  }
  if (OnSelect) OnSelect(Selected);
}
