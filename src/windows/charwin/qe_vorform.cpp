#include "windows/charwin/qe_vorform.h"

#include <algorithm>

#include "windows/charwin/qe_itemform.h"
#include "platform/clock.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_popform.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"

TVor_Form* Vor_Form = nullptr;
void (*FillPrizeTab)(TVor_Form& window, int tab) = nullptr;

namespace {

uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

const char* const kTabCaptions[4] = {"武器", "防具", "其他", "原料"};

}  // namespace

TVor_Form::TVor_Form() {
  Picture = UiPictures().IndexOfPicture("cwugon2");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->SetBounds(100, 8, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  OkButton = new Tqe_Button(this);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->SetBounds(50, 170, 48, 20);
  OkButton->OnClick = [] {};
  OkButton->SetVisible(false);
  CancelButton = new Tqe_Button(this);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->SetBounds(140, 170, 48, 20);
  CancelButton->OnClick = [] {};
  CancelButton->SetVisible(false);
  ScrollBar = new TVor_ScrollBar(this);  // adds its parts and itself to the window
  NotePop = new TVor_PopForm();
  NotePop->CreateParts();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(NotePop);
  SetVisible(false);
}

TVor_Form::~TVor_Form() {
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(NotePop);
  delete NotePop;
  if (Vor_Form == this) Vor_Form = nullptr;
}

void TVor_Form::SetBounds(int left, int top, int width, int height) {
  if (IsOpen) return;
  Tqe_Form::SetBounds(left, top, width, height);
  Reset();
}

void TVor_Form::Reset() {
  if (CloseButton) CloseButton->SetBounds(Width - 23, 8, 16, 16);
  if (ScrollBar) {
    ScrollBar->SetBounds(Width - 23, 70, 15, std::max(0, Height - 87));
    ScrollBar->SetUpButtonPicture("cwugon22");
    ScrollBar->SetDownButtonPicture("cwugon23");
    ScrollBar->SetThumbPicture("cwugon24");
    ScrollBar->TopLine = 0;
  }
  BigTitle = false;
  TitleColour = LineColour = 31;
  TextTop = 0;
  TextLeft = 0;
  Title.clear();
  Subtitle.clear();
  Footnote.clear();
  TitleY = 30;
  SubtitleY = 65;
  FootnoteY = 65;
  HoverHighlight = true;
  OnChoose = OnRightChoose = OnHover = {};
  CloseOnChoose = CloseOnRightChoose = true;
  HoverLine = -1;
  Context = 0;
  ClearLists();
}

void TVor_Form::AddLine(const std::string& text) { AddLineWithObject(text, nullptr); }

void TVor_Form::AddLineWithObject(const std::string& text, const void* object) {
  if (static_cast<int>(Lines.size()) >= kMaxLines) return;
  Lines.push_back(text);
  LineX.push_back(static_cast<int32_t>(text.size()));
  LineObjects.push_back(object);
}

void TVor_Form::ClearLists() {
  Lines.clear();
  LineX.clear();
  LineObjects.clear();
  RowValues.clear();
  RowValues2.clear();
  RowValues3.clear();
  RowTexts.clear();
}

void TVor_Form::Open(uint8_t mode) {
  if (IsOpen) return;
  SetVisible(true);
  for (Tqe_GrBasic* child : Children.Items()) child->SetVisible(true);
  IsOpen = true;
  Mode = mode;
  ListStyle = 0;
  if (!PictureName.empty()) Picture = UiPictures().IndexOfPicture(PictureName);
  Layout();
  if (mode == 2) ScrollBar->SetLineCount(static_cast<int32_t>(Lines.size()));
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  if (mode != 2) ScrollBar->SetAllVisible(false);
  OkButton->SetVisible(false);
  CancelButton->SetVisible(false);
}

void TVor_Form::Close() {
  RowLock = false;
  LockedRows.fill(false);
  IsOpen = false;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  TooltipMode = false;
  SetVisible(false);
}

void TVor_Form::Layout() {
  // From the lines' byte lengths, so that a window closed and opened again keeps its offsets.
  for (size_t i = 0; i < LineX.size() && i < Lines.size(); ++i)
    LineX[i] = (Width - 8 * static_cast<int>(Lines[i].size())) / 2;
  const int t = static_cast<int>(Title.size());
  TitleX = Clamp8((Width - (BigTitle ? 12 : 8) * t) / 2);
  if (Mode == 2) {
    TextTop = static_cast<int16_t>(TextTop + 90);
    SetRowHeight(20);
  } else {
    TextTop = 80;
    RowHeight = Lines.empty() ? 0 : Clamp8((Height - 110) / static_cast<int>(Lines.size()));
  }
}

void TVor_Form::SetRowHeight(uint8_t n) {
  RowHeight = n;
  if (Mode == 2 && n > 0) {
    const int track = ScrollBar->DownButton->Top - ScrollBar->UpButton->Top - ScrollBar->UpButton->Height - 4;
    ScrollBar->PageLines = std::max(0, track / n);
  }
}

void TVor_Form::SetTextTop(int16_t y) {
  if (Mode != 2) TextTop = y;
}

namespace {
void ApplyBounds(Tqe_GrBasic& w, uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  if (left) w.SetLeft(left);
  if (top) w.SetTop(top);
  if (width) w.SetWidth(width);
  if (height) w.SetHeight(height);
}
}  // namespace

void TVor_Form::SetUpButtonPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                    const std::string& name) {
  ApplyBounds(*ScrollBar->UpButton, left, top, width, height);
  if (!name.empty()) ScrollBar->SetUpButtonPicture(name);
}

void TVor_Form::SetDownButtonPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                      const std::string& name) {
  ApplyBounds(*ScrollBar->DownButton, left, top, width, height);
  if (!name.empty()) ScrollBar->SetDownButtonPicture(name);
}

void TVor_Form::SetThumbPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                 const std::string& name) {
  ApplyBounds(*ScrollBar->Thumb, left, top, width, height);
  if (!name.empty()) ScrollBar->SetTrackPicture(name);
}

void TVor_Form::MoveScrollBar(int16_t dx, int16_t dy) {
  if (ScrollBar->UpButton->Left + dx <= 0) return;
  ScrollBar->UpButton->SetLeft(ScrollBar->UpButton->Left + dx);
  ScrollBar->UpButton->SetTop(ScrollBar->UpButton->Top + dy);
  ScrollBar->DownButton->SetLeft(ScrollBar->DownButton->Left + dx);
  TextTop = static_cast<int16_t>(TextTop + dy);
}

// ---- rows

int TVor_Form::TopLine() const { return std::clamp(ScrollBar->TopLine, 0, static_cast<int>(Lines.size())); }

int TVor_Form::VisibleRows() const {
  const int n = static_cast<int>(Lines.size());
  if (Mode != 2) return n;
  return std::clamp(ScrollBar->ShownLines, 0, n - TopLine());
}

int TVor_Form::LineOfRow(int i) const { return Mode == 2 ? TopLine() + i : i; }

plat::Rect TVor_Form::RowRect(int i) const {
  const int line = LineOfRow(i);
  if (line < 0 || line >= static_cast<int>(Lines.size())) return {};
  const int x = Left + (TextLeft != 0 ? TextLeft : LineX[static_cast<size_t>(line)]);
  const int y = Top + TextTop + i * RowHeight;
  return {x, y, x + 8 * static_cast<int>(Lines[static_cast<size_t>(line)].size()), y + 16};
}

int TVor_Form::RowAt(int x, int y) const {
  const int n = VisibleRows();
  for (int i = 0; i < n; ++i) {
    const plat::Rect r = RowRect(i);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return LineOfRow(i) + 1;
  }
  return -1;
}

void TVor_Form::DrawLine(int i, uint16_t fore, uint16_t back) {
  const int line = LineOfRow(i);
  if (line < 0 || line >= static_cast<int>(Lines.size())) return;
  const plat::Rect r = RowRect(i);
  UiText().DrawText(UiBackSurface(), 0, r.left, r.top, back == 0, Lines[static_cast<size_t>(line)], 18, 450, back,
                    fore, 0);
}

void TVor_Form::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  if (Mode == 2) ScrollBar->Paint();
  if (!Title.empty())
    UiText().DrawText(UiBackSurface(), BigTitle ? 2 : 0, Left + TitleX, Top + TitleY, true, Title, 18, 450, 0,
                      TitleColour, 0);
  if (!Subtitle.empty())
    UiText().DrawText(UiBackSurface(), 0, Left + SubtitleX, Top + SubtitleY, true, Subtitle, 18, 450, 0,
                      SubtitleColour, 0);
  if (!Footnote.empty())
    UiText().DrawText(UiBackSurface(), 0, Left + FootnoteX, Top + FootnoteY, true, Footnote, 18, 450, 0,
                      FootnoteColour, 0);
}

void TVor_Form::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  tooltipCandidate_ = -1;
  const bool zones = ListStyle == 1 && Mode != 2 && TextLeft != 0 && HoverHighlight;
  const int n = VisibleRows();
  for (int i = 0; i < n; ++i) {
    const int line = LineOfRow(i);
    const plat::Rect r = RowRect(i);
    const bool hovered = HoverHighlight && manager.MouseX >= r.left && manager.MouseX < r.right &&
                         manager.MouseY >= r.top && manager.MouseY < r.bottom;
    if (hovered) {
      DrawLine(i, 0x07E0, 0xF800);
      const int hoverLine = Mode == 2 ? line : TopLine() + i;
      if (OnHover) {
        OnHover(hoverLine);
        HoverLine = static_cast<int16_t>(hoverLine);
      }
      if (Mode == 2 && TextLeft == 0) tooltipCandidate_ = line;
    } else if (zones && (line == 2 || line == 3)) {
      DrawLine(i, 0xFFFF, 0xF800);
    } else if (zones && line >= 5 && line <= 7) {
      DrawLine(i, 0xFFFF, 0x001F);
    } else {
      DrawLine(i, LineColour, 0);
    }
  }
  if (zones)
    UiText().DrawText(UiBackSurface(), 0, Left, Top + TextTop + 11 * RowHeight + 5, false,
                      "※(红,蓝)两区效用互斥,同区域只能择一", 18, 450, 0xAAA0, 0xFFFF, 0);
  if (ListStyle == 2)
    for (int t = 1; t <= 4; ++t) {
      const bool on = t == SelectedTab;
      UiText().DrawText(UiBackSurface(), 0, 418 + 60 * (t - 1), 147, false, kTabCaptions[t - 1], 18, 450,
                        on ? 0xF800 : 0x07E0, on ? 0xFFFF : 0x001F, 0);
    }
  if (TooltipMode) {
    if (tooltipCandidate_ < 0) {
      TooltipLine = -1;
      TooltipArmed = false;
      manager.SetPopup(nullptr);
    }
    if (TooltipArmed && CurrentTimeMs - TooltipTime > 400) {
      TooltipArmed = false;
      if (const ListItemRow* row = TooltipRow(TooltipLine); row && qe_ItemInfoForm)
        qe_ItemInfoForm->ShowItem(static_cast<uint16_t>(row->ItemCode), row->Value, row->Quality, manager.MouseX,
                                  manager.MouseY, -1);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_Form::ArmTooltip(int line) {
  if (TooltipArmed || line == TooltipLine) return;
  TooltipLine = line;
  TooltipTime = CurrentTimeMs;
  TooltipArmed = true;
}

const ListItemRow* TVor_Form::TooltipRow(int line) const {
  if (line < 0 || line >= kTooltipRows) return nullptr;
  return &ItemRows[static_cast<size_t>(kTooltipRowBase + line)];
}

void TVor_Form::MouseDown(uint8_t, int x, int y) {
  if (qe_MenuHandler) {
    x = qe_MenuHandler->MouseX;
    y = qe_MenuHandler->MouseY;
  }
  ChosenRow = -1;
  if (ListStyle == 2)
    for (int t = 1; t <= 4; ++t) {
      const int left = 358 + 60 * t;
      const int right = left + 8 * static_cast<int>(std::string(kTabCaptions[t - 1]).size());
      if (x >= left && x < right && y >= 147 && y < 163) {
        SelectedTab = static_cast<uint8_t>(t);
        if (FillPrizeTab) FillPrizeTab(*this, t);
        break;
      }
    }
  int row = RowAt(x, y);
  if (row > 0 && Mode != 2 && RowLock && row <= 10 && LockedRows[static_cast<size_t>(row - 1)]) row = -1;
  ChosenRow = row;
  if (row > 0 && OnChoose) {
    if (CloseOnChoose) Close();
    OnChoose(row);
  }
}

void TVor_Form::RightMouseDown(uint8_t, int x, int y) {
  if (qe_MenuHandler) {
    x = qe_MenuHandler->MouseX;
    y = qe_MenuHandler->MouseY;
  }
  ChosenRow = RowAt(x, y);
  if (ChosenRow > 0 && OnRightChoose) {
    if (CloseOnRightChoose) Close();
    OnRightChoose(ChosenRow);
  }
}
