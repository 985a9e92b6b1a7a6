#include "ui/qe_bix.h"

#include <algorithm>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TBix_ShowHint* qe_BixShowHint = nullptr;

namespace {
bool BixInRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
int BixLen(const std::string& s) { return static_cast<int>(s.size()); }
}  // namespace

// ---- buttons ----

void TBix_AddButton::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Button::MouseDown(shift, x, y);
  if (OnPress) OnPress(Id);
}

void TBix_AddButton::RightMouseDown(uint8_t shift, int x, int y) {
  Tqe_Button::RightMouseDown(shift, x, y);
  if (OnRightPress) OnRightPress(Id);
}

void TBix_TabButton::MouseDown(uint8_t shift, int x, int y) {
  Tqe_TabButton::MouseDown(shift, x, y);
  if (OnPress) OnPress(Id);
}

// ---- scroll controller ----

TBix_Scroll::TBix_Scroll(Tqe_GrBasic* form, int axis) : Form(form) {
  UpButton = new Tqe_Button(form);
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Tqe_Button(form);
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tqe_ScrollButton(form);
  Thumb->Axis = static_cast<uint8_t>(axis);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PositionChanged(); };
}

void TBix_Scroll::LineUp() {
  if (Position > 0) {
    SetPosition(Position - 1);
    PositionChanged();
  }
}

void TBix_Scroll::LineDown() {
  if (Position < MaxPosition) {
    SetPosition(Position + 1);
    PositionChanged();
  }
}

void TBix_Scroll::SetPosition(int32_t p) {
  if (p < 0 || p > MaxPosition || p == Position) return;
  FirstIndex = p * PageSize;
  LastIndex = FirstIndex + PageSize - 1;
  Position = p;
}

void TBix_Scroll::SetPageSize(int32_t n) {
  PageSize = n;
  FirstIndex = 0;
  LastIndex = n - 1;
}

void TBix_Scroll::SetMax(int32_t n) {
  MaxPosition = n;
  // A shorter range keeps the shown page inside it.
  if (Position > n) {
    Position = std::max<int32_t>(n, 0);
    FirstIndex = Position * PageSize;
    LastIndex = FirstIndex + PageSize - 1;
  }
  PositionChanged();
}

void TBix_Scroll::SetTrack(int x, int y, int width, int height) {
  if (!Form) return;
  TrackX = static_cast<uint16_t>(Form->Left + x);
  TrackY = static_cast<uint16_t>(Form->Top + y);
  TrackWidth = static_cast<uint16_t>(width);
  TrackHeight = static_cast<uint16_t>(height);
}

void TBix_Scroll::SetupVertical(int x, int y, int width, int height) {
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  SetTrack(x + 1, y + 16, width, height - 31);
  UpButton->SetBounds(x, y + 1, 12, 12);
  UpButton->Picture = UiPictures().IndexOfPicture("scr007");
  DownButton->SetBounds(x, y + height - 12, 12, 12);
  DownButton->Picture = UiPictures().IndexOfPicture("scr008");
  Thumb->SetBounds(x + 1, y + 15, 10, 10);
  Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Thumb->MinPos = y + 15;
  Thumb->MaxPos = y + height - 22;
  Capped = 1;
}

void TBix_Scroll::DrawTrack() {
  if (TrackPicture == -1) return;
  UiDrawPicturePart(TrackPicture, TrackX, TrackY, plat::Rect{0, 0, TrackWidth, TrackHeight}, true);
  if (!Capped) return;
  if (TrackHeight < 286) {
    UiDrawPicturePart(TrackPicture, TrackX, TrackY + TrackHeight - 10, plat::Rect{0, 286, 10, 296}, true);
  } else {
    UiDrawPicturePart(TrackPicture, TrackX, TrackY + TrackHeight - 286, plat::Rect{0, 10, 10, 296}, true);
  }
}

void TBix_Scroll::ThumbMoved() {
  int old = Position;
  int range = Thumb->MaxPos - Thumb->MinPos;
  if (range != 0) SetPosition((ThumbPos() - Thumb->MinPos) * (MaxPosition + 1) / range);
  if (Position > MaxPosition) SetPosition(MaxPosition);
  if (Position != old && OnChange) OnChange();
}

void TBix_Scroll::PositionChanged() {
  if (MaxPosition == 0) {
    ThumbPos() = Thumb->MinPos;
    return;
  }
  ThumbPos() = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * Position / MaxPosition;
  if (OnChange) OnChange();
}

void TBix_Scroll2::PositionChanged() {
  TBix_Scroll::PositionChanged();
  FirstIndex = Position;
  LastIndex = std::min(Position + PageSize - 1, MaxPosition + PageSize - 1);
}

// ---- item image ----

TBix_ItemImage::TBix_ItemImage(Tqe_GrBasic* parent) : Tqe_Image(parent) {
  Picture = 0;
  SetDragLocked(true);
}

void TBix_ItemImage::SetItem(int itemCode, int amount, int variant, int price, int mode) {
  Picture = itemCode;
  Amount = static_cast<int16_t>(amount);
  Variant = static_cast<uint8_t>(variant);
  Price = price;
  Mode = static_cast<uint8_t>(mode);
  SetDragLocked(itemCode == 0);
}

void TBix_ItemImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = qe_CurrentTime;
    Hovering = 1;
  }
}

void TBix_ItemImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void TBix_ItemImage::MouseDown(uint8_t, int x, int) {
  if (OnPress) OnPress(Id, x);
}

void TBix_ItemImage::RightMouseDown(uint8_t, int x, int) {
  if (OnRightPress) OnRightPress(Id, x);
}

void TBix_ItemImage::Paint() {
  if (Mode != 23) Tqe_Image::Paint();
  if (Blank || !Hovering || qe_CurrentTime - HoverStart <= 400) return;
  Hovering = 0;
  if (Mode == 0) {
    ShowItemTooltip(Picture, Amount, Variant, Left, Top, -1);
  } else if (Mode == 2) {
    ShowItemTooltip(Picture, Amount, Variant, Left, Top, Price);
  }
}

// ---- text button and bar ----

TBix_StrBtn::TBix_StrBtn(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { FontColor = 0xFFFF; }

void TBix_StrBtn::SetText(const std::string& text, int fontKind, int style) {
  Text = text;
  FontKind = static_cast<uint8_t>(fontKind);
  Style = static_cast<uint8_t>(style);
  Offset = std::max(0, (Width - BixLen(text) * (fontKind == 1 ? 12 : 8)) / 2);
}

void TBix_StrBtn::MouseDown(uint8_t, int x, int y) {
  if (GetBounds().Contains(x, y)) Pressed = 1;
  if (OnPress) OnPress(Number);
}

void TBix_StrBtn::Paint() {
  uint16_t colour = Pressed ? 0xFFE0 : TextColor;
  bool large = FontKind == 1;
  UiText().DrawText(UiBackSurface(), large ? 2 : 0, Left + Offset, Top, true, Text, Height, Width, 0, colour,
                    large ? Style : 0);
}

void TBix_StrBtn::Update(Tqe_MenuHandler& manager) {
  if (!Shown) return;
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) {
    manager.SetHover(this);
    TextColor = 0xFFE0;
  } else {
    TextColor = FontColor;
  }
  Paint();
}

TBix_ShowBar::TBix_ShowBar(Tqe_GrBasic* parent, int picture) : Tqe_GrBasic(parent) { Picture = picture; }

void TBix_ShowBar::MouseDown(uint8_t, int x, int y) {
  if (GetBounds().Contains(x, y)) Pressed = 1;
  if (OnPress) OnPress(Number);
}

void TBix_ShowBar::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  bool hovered = qe_MenuHandler && qe_MenuHandler->HoverWidget() == this;
  UiText().DrawText(UiBackSurface(), 0, Left + 20, Top + 15, true, Text, Height, Width, 0, hovered ? 0xFFE0 : 0xFFFF,
                    0);
}

void TBix_ShowBar::Update(Tqe_MenuHandler& manager) {
  if (!Shown) return;
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  Paint();
}

// ---- hint window ----

TBix_ShowHint::TBix_ShowHint() {
  SetBounds(242, 112, 316, 288);
  Picture = UiPictures().IndexOfPicture("add014");
  CloseButton = new Tqe_Button(this);
  CloseButton->SetBounds(290, 12, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->Tag = 9;
  CloseButton->OnClick = [this] {
    Shown = 0;
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  };
}

TBix_ShowHint::~TBix_ShowHint() {
  if (qe_BixShowHint == this) qe_BixShowHint = nullptr;
}

void TBix_ShowHint::Open(const std::vector<std::string>& lines, int last) {
  if (!qe_BixShowHint) {
    qe_BixShowHint = new TBix_ShowHint();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixShowHint);
  }
  TBix_ShowHint& w = *qe_BixShowHint;
  w.SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(&w);
    qe_MenuHandler->SetModal(true, &w);
  }
  // At most ten lines of at most 128 bytes are kept, whatever the caller passes.
  last = std::min({last, kMaxLines - 1, static_cast<int>(lines.size()) - 1});
  w.FirstLine = 0;
  w.LastLine = static_cast<uint8_t>(std::max(0, last));
  for (auto& l : w.Lines) l.clear();
  for (int i = 0; i <= last; ++i)
    w.Lines[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)].substr(0, kMaxLineBytes);
  if (last < 0) w.LastLine = 0;
  int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : 0, my = qe_MenuHandler ? qe_MenuHandler->MouseY : 0;
  w.Left = std::clamp(mx - w.Width / 2, 0, 800 - w.Width);
  w.Top = std::clamp(my - w.Height / 2, 0, 600 - w.Height);
  w.Shown = 1;
}

void TBix_ShowHint::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (int i = FirstLine; i <= LastLine && i < kMaxLines; ++i) {
    UiText().DrawText(UiBackSurface(), 0, Left + 20, Top + 30 + 25 * i, true, Lines[static_cast<size_t>(i)], 20, 360, 0,
                      0xFFE0, 0);
  }
}

void TBix_ShowHint::Update(Tqe_MenuHandler& manager) {
  if (!Shown) return;
  Paint();
  Tqe_Form::Update(manager);
}

// ---- animation ----

TBix_Ani::TBix_Ani(Tqe_MrgFile& archive, const std::string& entryName, int columns, int rows)
    : Columns(columns), Rows(rows) {
  Picture = LoadArchivePicture(archive, entryName);
  if (Picture && columns > 0 && rows > 0) {
    FrameWidth = Picture->Width() / columns;
    FrameHeight = Picture->Height() / rows;
  }
  SourceRect = {0, 0, FrameWidth, FrameHeight};
  Mode = 1;
  Source = 1;
}

TBix_Ani::TBix_Ani(int uiPicture, int frameWidth, int frameHeight, int columns, int rows)
    : UiPicture(uiPicture), Columns(columns), Rows(rows), FrameWidth(frameWidth), FrameHeight(frameHeight) {
  SourceRect = {0, 0, FrameWidth, FrameHeight};
  Source = 2;
}

void TBix_Ani::Start(int x, int y, uint32_t frameInterval, uint32_t duration) {
  Running = 1;
  FrameInterval = frameInterval;
  Duration = duration;
  StartTime = qe_CurrentTime;
  LastFrameTime = 0;
  X = x;
  Y = y;
  FrameNumber = 0;
}

void TBix_Ani::Update() {
  if (!Running) return;
  Step();
  Draw();
}

void TBix_Ani::Step() {
  if (!Running) return;
  uint32_t now = qe_CurrentTime;
  if (now - LastFrameTime > FrameInterval && Columns > 0 && Rows > 0) {
    LastFrameTime = now;
    int frames = Columns * Rows;
    if (FrameNumber >= frames) FrameNumber %= frames;
    int fx = (FrameNumber % Columns) * FrameWidth, fy = (FrameNumber / Columns) * FrameHeight;
    SourceRect = {fx, fy, fx + FrameWidth, fy + FrameHeight};
    ++FrameNumber;
  }
  switch (Mode) {
    case 2:
      if (FrameNumber == Columns - 1) {
        Running = 0;
        if (OnEnd) OnEnd();
      }
      break;
    case 3:
      if (Duration != 0 && now - StartTime > Duration) {
        Running = 0;
        if (OnEnd) OnEnd();
      }
      break;
    case 4:
      X -= 3;
      if (X < TargetX) Running = 0;
      if (OnEnd) OnEnd();
      break;
    default:
      break;
  }
}

void TBix_Ani::Draw() {
  if (Source == 1) {
    if (Picture && ScenePicture().Loaded()) ScenePicture().DrawPartFrom(X, Y, *Picture, SourceRect, true);
  } else if (Source == 2) {
    UiDrawPicturePart(UiPicture, X, Y, SourceRect, true);
  }
}

// ---- selection window ----

TBix_SelectForm::TBix_SelectForm() {
  SetBounds(300, 200, 194, 195);
  Picture = UiPictures().IndexOfPicture("add001");
}

TBix_SelectForm* BixSelectForm() { return dynamic_cast<TBix_SelectForm*>(qe_SelectForm); }

void TBix_SelectForm::Open(const std::vector<std::string>& texts, std::function<void(bool, int32_t)> onSelect) {
  Shown = 1;
  SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  Hovered = 0;
  OnSelect = std::move(onSelect);
  Lines.clear();
  int extra = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    TBix_StrList l;
    l.Text = texts[i];
    l.Y = 40 + 20 * static_cast<int>(i) + extra;
    int w = BixLen(texts[i]) * 8;
    if (w > Width) {
      l.X = 12;
      l.Width = Width - 24;
      l.Height = 40;
      extra += 20;
    } else {
      l.X = (Width - w) / 2;
      l.Width = w;
      l.Height = 20;
    }
    l.Colour = 0x0841;
    Lines.push_back(l);
  }
  if (!Lines.empty()) Lines[0].Colour = 0x001F;
}

void TBix_SelectForm::Select() {
  Shown = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (OnSelect) OnSelect(true, Hovered);
}

void TBix_SelectForm::MouseDown(uint8_t, int, int) {
  if (Hovered != 0) Select();
}

void TBix_SelectForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (size_t i = 0; i < Lines.size(); ++i) {
    const TBix_StrList& l = Lines[i];
    bool hov = Hovered != 0 && static_cast<int>(i) == Hovered;
    UiText().DrawText(UiBackSurface(), 0, Left + l.X, Top + l.Y, !hov, l.Text, 20, l.Width, hov ? 0xF800 : 0,
                      hov ? 0x07E0 : static_cast<uint16_t>(l.Colour), 0);
  }
}

void TBix_SelectForm::Update(Tqe_MenuHandler& manager) {
  if (!Shown) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (size_t i = 1; i < Lines.size(); ++i) {
    const TBix_StrList& l = Lines[i];
    if (BixInRect(manager.MouseX, manager.MouseY, Left + l.X, Top + l.Y, Left + l.X + l.Width, Top + l.Y + l.Height)) {
      Hovered = static_cast<int32_t>(i);
    }
  }
  UpdateChildren(manager);
}

// ---- routines ----

std::unique_ptr<Tqe_Mem8bit> LoadMrgPicture(const std::string& archiveFileName, const std::string& entryName) {
  try {
    Tqe_MrgFile archive(archiveFileName, MrgMissing::Empty);
    return LoadArchivePicture(archive, entryName);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("picture archive ") + archiveFileName + ": " + e.what());
    return nullptr;
  }
}

std::string FormatDuration(int64_t seconds) {
  int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string s;
  if (days) s += std::to_string(days) + "天";
  if (hours) s += std::to_string(hours) + "小时";
  if (minutes) s += std::to_string(minutes) + "分";
  if (secs) s += std::to_string(secs) + "秒";
  return s.empty() ? "无" : s;
}

int IndexOfList3Item(int itemCode) {
  std::vector<TBagSlot> list = RoleBagList(3);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].ItemCode == static_cast<int16_t>(itemCode)) return static_cast<int>(i);
  }
  return -1;
}
