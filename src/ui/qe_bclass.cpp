#include "ui/qe_bclass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "net/qe_comm.h"
#include "platform/clock.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TB_ChooseForm* qe_BChooseForm = nullptr;

namespace {
bool BclassInRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
int BclassLen(const std::string& s) { return static_cast<int>(s.size()); }
int MouseX() { return qe_MenuHandler ? qe_MenuHandler->MouseX : 0; }
int MouseY() { return qe_MenuHandler ? qe_MenuHandler->MouseY : 0; }
// Rounded to the nearest integer, halves to even.
long RoundEven(double v) { return std::lrint(std::nearbyint(v)); }
}  // namespace

// ---- TB_Image ----

TB_Image::TB_Image(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Enabled = 1;
  BackColor = 0;
  FontColor = 0x0841;
  Picture = -1;
}

void TB_Image::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  SourceRect = {0, 0, width, height};
}

void TB_Image::SetCaption(const std::string& text) {
  CaptionText = text;
  CaptionWidth = BclassLen(text) * 8;
  TPoint p = Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{};
  CaptionYPos = p.y + Top + (Height - CaptionLineHeight) / 2;
  if (Alignment == 0) {
    CaptionXPos = p.x + Left;
  } else if (Alignment == 2) {
    CaptionXPos = p.x + Left + Width - CaptionWidth;
  } else {
    CaptionXPos = p.x + Left + (Width - CaptionWidth) / 2;
  }
}

void TB_Image::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Picture < 0) return;
  TPoint o = Origin();
  UiDrawPicturePart(Picture, o.x + Left, o.y + Top, SourceRect, true);
  if (!CaptionText.empty()) {
    UiText().DrawText(UiBackSurface(), 0, CaptionXPos, CaptionYPos, true, CaptionText, CaptionLineHeight, CaptionWidth,
                      BackColor, FontColor, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
}

void TB_Image::MouseDown(uint8_t, int x, int) {
  if (Enabled && OnPress) OnPress(Id, x);
}

void TB_Image::MouseUp(uint8_t, int x, int) {
  if (Enabled && OnRelease) OnRelease(Id, x);
}

// ---- Tmef_FloatForm ----

Tmef_FloatForm::Tmef_FloatForm(int movable) { Movable = movable == 1 ? 1 : 0; }

void Tmef_FloatForm::MouseDown(uint8_t, int x, int y) {
  if (Movable && GetBounds().Contains(x, y)) {
    Dragging = 1;
    GrabX = x - Left;
    GrabY = y - Top;
  }
}

void Tmef_FloatForm::MouseUp(uint8_t, int, int) { Dragging = 0; }

void Tmef_FloatForm::MouseDrag(uint8_t, int x, int y) {
  if (!Dragging) return;
  SetLeft(x - GrabX);
  SetTop(y - GrabY);
}

// ---- window manager routines ----

void SelectFormClick(Tqe_MenuHandler& manager, int button, uint8_t shift, int x, int y) {
  Tqe_GrBasic* popup = manager.Popup;
  Tqe_GrBasic* hover = manager.HoverWidget();
  auto close = [&] {
    if (popup) {
      popup->SetVisible(false);
      manager.UnqueueShow(popup);
    }
    manager.Popup = nullptr;
  };
  if (popup && hover == popup) {
    if (button == 0) popup->MouseDown(shift, x, y);
    close();
  } else if (hover && (dynamic_cast<Tqe_Button*>(hover) || dynamic_cast<TB_Image*>(hover))) {
    if (button == 0) hover->MouseDown(shift, x, y);
  } else {
    close();
  }
}

void ContestNpcClick(int npcCode) {
  Tqe_WidgetHooks& h = WidgetHooks();
  if (InputHooks().OwnMap() == 15049) {
    QueueWidgetMessage("1a");
    return;
  }
  if (h.wcgWindowsExist && h.wcgWindowsExist()) return;
  if (npcCode == 41246) {
    if (h.openWcgForm) h.openWcgForm();
  } else if (npcCode == 41247) {
    if (h.openQueryPop) h.openQueryPop();
  }
}

// ---- TB_ListBox ----

void TB_ListEntry::SetText(std::string_view text) {
  const auto n = static_cast<size_t>(gbkwalk::AlignDown(text, 30));
  Length = static_cast<uint8_t>(n);
  // At most 30 bytes, the rest zero: two copies of a fixed width that may overlap, which need no library
  // call (lists of thousands of lines are filled at once).
  std::memset(Text.data(), 0, Text.size());
  char* to = Text.data();
  const char* from = text.data();
  const auto copy = [&](auto width) {
    std::memcpy(to, from, width);
    std::memcpy(to + n - width, from + n - width, width);
  };
  if (n >= 16) copy(std::integral_constant<size_t, 16>{});
  else if (n >= 8) copy(std::integral_constant<size_t, 8>{});
  else if (n >= 4) copy(std::integral_constant<size_t, 4>{});
  else if (n >= 2) copy(std::integral_constant<size_t, 2>{});
  else if (n == 1) to[0] = from[0];
}

TB_ListBox::TB_ListBox(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Enabled = 1;
  ShowHintOn = 0;
  UpButton = new Tqe_Button(parent);
  DownButton = new Tqe_Button(parent);
  Track = new TB_Image(parent);
  Thumb = new TB_Image(parent);
  SetBackground("lote02", {0, 0, 263, 312});
  SetUpButton("ash013", {245, 7, 12, 12});
  SetTrack("ash011", {246, 7, 10, 296});
  SetThumb("tel006", {246, 19, 10, 10});
  SetDownButton("ash014", {245, 293, 12, 12});
  UpButton->OnClick = [this] { LineUp(); };
  DownButton->OnClick = [this] { LineDown(); };
  Track->OnPress = [this](int, int) { TrackClicked(); };
  Thumb->OnPress = [this](int, int) { ThumbPressed(); };
  Thumb->OnRelease = [this](int, int) { ThumbReleased(); };
}

void TB_ListBox::SetBackground(const std::string& pictureName, const plat::Rect& rect) {
  Picture = pictureName.empty() ? -1 : UiPictures().IndexOfPicture(pictureName);
  Left = rect.left;
  Top = rect.top;
  Width = rect.right;
  Height = rect.bottom;
  LayoutRows();
}

void TB_ListBox::PlacePart(Tqe_GrBasic* part, const std::string& pictureName, const plat::Rect& rect) {
  part->Picture = UiPictures().IndexOfPicture(pictureName);
  part->SetBounds(Left + rect.left, Top + rect.top, rect.right, rect.bottom);
}

void TB_ListBox::SetUpButton(const std::string& pictureName, const plat::Rect& rect) {
  PlacePart(UpButton, pictureName, rect);
}
void TB_ListBox::SetDownButton(const std::string& pictureName, const plat::Rect& rect) {
  PlacePart(DownButton, pictureName, rect);
}
void TB_ListBox::SetThumb(const std::string& pictureName, const plat::Rect& rect) {
  PlacePart(Thumb, pictureName, rect);
}
void TB_ListBox::SetTrack(const std::string& pictureName, const plat::Rect& rect) {
  PlacePart(Track, pictureName, rect);
  LayoutRows();
}

void TB_ListBox::MoveTo(int x, int y) {
  SetLeft(x);
  SetTop(y);
  for (Tqe_GrBasic* part : {static_cast<Tqe_GrBasic*>(UpButton), static_cast<Tqe_GrBasic*>(DownButton),
                            static_cast<Tqe_GrBasic*>(Track), static_cast<Tqe_GrBasic*>(Thumb)}) {
    part->SetBounds(part->Left + Left, part->Top + Top, part->Width, part->Height);
  }
}

void TB_ListBox::LayoutRows() {
  if (!Track) return;
  auto rows = static_cast<uint8_t>(std::max(0, (Height - 2 * Margin) / 16));
  Rows.clear();
  for (int i = 0; i < rows; ++i) {
    Rows.push_back({Margin, Margin + 16 * i, Track->Left - Left - Margin, Margin + 16 * i + 16});
  }
}

TB_ListEntry* TB_ListBox::AppendEntries(size_t n) {
  const auto at = static_cast<size_t>(Count);
  Count += static_cast<int64_t>(n);
  if (Items.size() < at + n) Items.resize(at + n);
  return Items.data() + at;
}

int TB_ListBox::AppendItem(std::string_view text) {
  TB_ListEntry& e = *AppendEntries(1);
  e.Selected = 0;
  e.Colour = 0;
  e.SetText(text);
  return static_cast<int>(Count - 1);
}

int TB_ListBox::AddItem(std::string_view text) {
  const int index = AppendItem(text);
  SetTopIndex(TopIndex);
  return index;
}

void TB_ListBox::DeleteItem(int index) {
  if (index < 0 || index >= Count) return;
  Items.erase(Items.begin() + index);
  --Count;
  Items.resize(static_cast<size_t>(Count));
}

void TB_ListBox::Clear() {
  Count = 0;
  TopIndex = 0;
  Items.clear();
  Thumb->Top = UpButton->Top + UpButton->Height;
}

void TB_ListBox::SetCapacity(int n) {
  Count = 0;
  Items.assign(static_cast<size_t>(std::max(0, n)), TB_ListEntry{});
}

void TB_ListBox::SetItemText(int index, const std::string& text) {
  if (index >= 0 && index < static_cast<int>(Items.size())) Items[static_cast<size_t>(index)].SetText(text);
}

void TB_ListBox::SetItemColor(int index, uint16_t colour) {
  if (index >= 0 && index < static_cast<int>(Items.size())) Items[static_cast<size_t>(index)].Colour = colour;
}

TB_ListEntry TB_ListBox::GetEntry(int index) const {
  if (index >= 0 && index < static_cast<int>(Items.size())) return Items[static_cast<size_t>(index)];
  return {};
}

void TB_ListBox::SetEntry(int index, const TB_ListEntry& entry) {
  if (index >= 0 && index < static_cast<int>(Items.size())) Items[static_cast<size_t>(index)] = entry;
}

void TB_ListBox::SetTopIndex(uint32_t i) {
  TopIndex = i;
  PlaceThumb();
}

void TB_ListBox::LineUp() {
  if (TopIndex > 0) SetTopIndex(TopIndex - 1);
}

void TB_ListBox::LineDown() {
  if (static_cast<int64_t>(TopIndex) < Count - static_cast<int64_t>(Rows.size())) SetTopIndex(TopIndex + 1);
}

void TB_ListBox::PlaceThumb() {
  auto rows = static_cast<int64_t>(Rows.size());
  if (Count < 2 || Count <= rows) return;
  int base = UpButton->Top + UpButton->Height;
  double range = DownButton->Top - base - Thumb->Height;
  Thumb->Top = base + static_cast<int>(RoundEven(TopIndex * (range / static_cast<double>(Count - rows))));
}

void TB_ListBox::TopFromThumb() {
  int base = UpButton->Top + UpButton->Height;
  int range = DownButton->Top - base - Thumb->Height;
  if (Count < 2 || range <= 0 || Thumb->Top < base) return;
  auto rows = static_cast<int64_t>(Rows.size());
  long t = RoundEven(static_cast<double>(Count - rows) * (Thumb->Top - base) / range);
  TopIndex = static_cast<uint32_t>(std::max(0L, t));
}

void TB_ListBox::ThumbPressed() {
  Dragging = 1;
  TPoint p = ParentPos();
  DragOffset = static_cast<int8_t>(MouseY() - p.y - Top - Thumb->Top);
}

void TB_ListBox::TrackClicked() {
  if (Count < 2) return;
  auto rows = static_cast<int64_t>(Rows.size());
  if (MouseY() - ParentPos().y < Thumb->Top) {
    SetTopIndex(static_cast<uint32_t>(std::max<int64_t>(0, static_cast<int64_t>(TopIndex) - rows)));
  } else if (static_cast<int64_t>(TopIndex) + 2 * rows < Count) {
    SetTopIndex(static_cast<uint32_t>(TopIndex + 2 * rows));
  } else {
    SetTopIndex(static_cast<uint32_t>(std::max<int64_t>(0, Count - rows)));
  }
}

std::string TB_ListBox::FitText(const std::string& text, int rowWidth) {
  int budget = rowWidth / 8;
  if (BclassLen(text) <= budget) return text;
  int i = 0;
  while (i < budget - 1 && i < BclassLen(text)) i += static_cast<uint8_t>(text[static_cast<size_t>(i)]) >= 127 ? 2 : 1;
  return text.substr(0, static_cast<size_t>(std::min(i, BclassLen(text))));
}

void TB_ListBox::DrawRows(Tqe_MenuHandler* manager) {
  RowHovered = 0;
  if (Rows.empty() || Count == 0) return;
  int w = Rows[0].right - Rows[0].left;
  TPoint p = ParentPos();
  for (size_t i = 0; i < Rows.size() && TopIndex + i < static_cast<uint64_t>(Count); ++i) {
    size_t index = TopIndex + i;
    if (index >= Items.size()) break;
    const TB_ListEntry& e = Items[index];
    uint16_t fore = e.Colour ? e.Colour : 0x0841;
    uint16_t back = e.Selected ? 0x07FF : 0;
    std::string text = FitText(e.GetText(), w);
    int X = p.x + Left + Rows[i].left, Y = p.y + Top + Rows[i].top;
    if (manager && HoverHighlight && BclassInRect(manager->MouseX, manager->MouseY, X, Y, X + w, Y + 16)) {
      back = HoverColor;
      Dragging = 0;
      if (OnItemHover) OnItemHover(static_cast<int>(index));
      RowHovered = 1;
    }
    UiText().DrawText(UiBackSurface(), 0, X, Y, true, text, 16, w, back, fore, 0);
  }
}

void TB_ListBox::Paint() {
  TPoint o = Origin();
  UiDrawPicturePart(Picture, o.x + Left, o.y + Top, plat::Rect{0, 0, Width, Height}, true);
  DrawRows(qe_MenuHandler);
}

void TB_ListBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!RowHovered && OnItemHover) OnItemHover(-1);
  if (MouseInside(manager)) manager.SetHover(this);
  Track->Update(manager);
  UpButton->Update(manager);
  DownButton->Update(manager);
  Thumb->Update(manager);
  if (Dragging) {
    TPoint p = ParentPos();
    int B = manager.MouseY - DragOffset;
    if (p.y + Top + UpButton->Top + UpButton->Height <= B && B <= p.y + Top + DownButton->Top - Thumb->Height) {
      Thumb->Top = B - p.y - Top;
    }
    TopFromThumb();
  }
}

int TB_ListBox::HitRow(int x, int y) const {
  TPoint p = ParentPos();
  int rx = x - (p.x + Left), ry = y - (p.y + Top);
  for (size_t i = 0; i < Rows.size() && TopIndex + i < static_cast<uint64_t>(Count); ++i) {
    if (Rows[i].Contains(rx, ry)) return static_cast<int>(i);
  }
  return -1;
}

void TB_ListBox::MouseDown(uint8_t, int x, int y) {
  if (!Enabled || Count <= 0) return;
  LastClickHit = 0;
  int row = HitRow(x, y);
  if (row >= 0) {
    LastClickHit = 1;
    int index = static_cast<int>(TopIndex) + row;
    if (OnItemClick) OnItemClick(index);
    if (index < static_cast<int>(Items.size())) {
      if (SelectMode == 0) {
        uint8_t now = Items[static_cast<size_t>(index)].Selected ? 0 : 1;
        for (TB_ListEntry& e : Items) e.Selected = 0;
        Items[static_cast<size_t>(index)].Selected = now;
      } else if (SelectMode == 1) {
        Items[static_cast<size_t>(index)].Selected ^= 1;
      }
    }
    LastClicked = index;
  }
  if (OnClicked) OnClicked();
}

void TB_ListBox::RightMouseDown(uint8_t, int x, int y) {
  if (!Enabled || Count <= 0) return;
  int row = HitRow(x, y);
  if (row >= 0 && OnItemRightClick) OnItemRightClick(static_cast<int>(TopIndex) + row);
  if (OnRightClicked) OnRightClicked();
}

void TB_ListBox::DblClick() {
  if (Enabled && LastClickHit && OnDblClick) OnDblClick();
}

// ---- TB_Label ----

TB_Label::TB_Label(Tqe_GrBasic* parent) : Tqe_Label(parent) { SetEnabled(true); }

void TB_Label::MouseDown(uint8_t, int x, int) {
  if (Enabled && OnClick) OnClick(Id, x);
}

// ---- TB_ItemGrid ----

TB_ItemGrid::TB_ItemGrid(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  SetVisible(true);
  Enabled = 1;
}

void TB_ItemGrid::SetGrid(int columns, int rows) {
  Columns = static_cast<uint8_t>(columns);
  RowCount = static_cast<uint8_t>(rows);
  Cells.assign(static_cast<size_t>(Columns) * RowCount, plat::Rect{});
  GridDefined = 1;
  FirstRow = 1;
}

void TB_ItemGrid::Clear() {
  Entries.clear();
  HoverStart = 0;
}

void TB_ItemGrid::DeleteEntry(int index) {
  if (index >= 0 && index < static_cast<int>(Entries.size())) Entries.erase(Entries.begin() + index);
}

TB_GridEntry TB_ItemGrid::GetEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  return Entries[static_cast<size_t>(index)];
}

int TB_ItemGrid::HitTest() const {
  if (Entries.empty() || FirstRow == 0 || !qe_MenuHandler) return -1;
  TPoint o = Origin();
  int base = (FirstRow - 1) * Columns;
  for (int i = 0; i < RowCount; ++i) {
    for (int j = 0; j < Columns; ++j) {
      int e = base + i * Columns + j;
      if (e >= static_cast<int>(Entries.size())) return -1;
      const plat::Rect& c = Cells[static_cast<size_t>(i * Columns + j)];
      if (plat::MakeRect(o.x + c.left, o.y + c.top, c.right, c.bottom)
              .Contains(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY)) {
        return e;
      }
    }
  }
  return -1;
}

void TB_ItemGrid::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int hit = HitTest();
  if (Entries.empty() || Columns == 0 || RowCount == 0 || FirstRow == 0) return;
  if (hit >= 0) manager.SetHover(this);
  TPoint o = Origin();
  uint32_t now = qe_CurrentTime;
  if (hit < 0 && Hovered >= 0) {
    Hovered = -1;
    HideItemTooltip();
    InfoShown = 0;
  } else if (hit >= 0 && hit != Hovered) {
    Hovered = hit;
    HoverStart = now;
    InfoShown = 0;
    HideItemTooltip();
  } else if (hit >= 0 && hit == Hovered && !InfoShown && now - HoverStart > 2000) {
    const TB_GridEntry& e = Entries[static_cast<size_t>(Hovered)];
    int cell = Hovered - (FirstRow - 1) * Columns;
    const plat::Rect& c = Cells[static_cast<size_t>(cell)];
    ShowItemTooltip(static_cast<uint16_t>(e.ItemCode), e.Amount, e.Variant, o.x + c.left, o.y + c.top, -1);
    InfoShown = 1;
  }
  int base = (FirstRow - 1) * Columns;
  for (int i = 0; i < RowCount; ++i) {
    for (int j = 0; j < Columns; ++j) {
      int e = base + i * Columns + j;
      if (e >= static_cast<int>(Entries.size())) return;
      const plat::Rect& c = Cells[static_cast<size_t>(i * Columns + j)];
      const TB_GridEntry& entry = Entries[static_cast<size_t>(e)];
      UiItems().DrawIcon(UiBackSurface(), o.x + c.left, o.y + c.top, static_cast<uint16_t>(entry.ItemCode),
                         entry.Amount, true);
    }
  }
}

void TB_ItemGrid::DblClick() {
  if (Ready() && OnCellDblClick) OnCellDblClick(Hovered);
}
void TB_ItemGrid::MouseDown(uint8_t, int, int) {
  if (Ready() && OnCellPress) OnCellPress(Hovered);
}
void TB_ItemGrid::MouseUp(uint8_t, int, int) {
  if (Ready() && OnCellRelease) OnCellRelease(Hovered);
}
void TB_ItemGrid::RightMouseDown(uint8_t, int, int) {
  if (Ready() && OnCellRightPress) OnCellRightPress(Hovered);
}

// ---- TB_SelectForm ----

TB_SelectForm::TB_SelectForm() {
  SetBounds(0, 32, 140, 199);
  Picture = UiPictures().IndexOfPicture("mef001");
  for (int i = 0; i < 9; ++i) Rows[static_cast<size_t>(i)] = {8, 8 + 20 * i, 138, 28 + 20 * i};
  BackColor = 0;
  Thumb = new TB_Image(this);
  Thumb->Picture = UiPictures().IndexOfPicture("cwugon24");
  Thumb->SetBounds(140, 15, 13, 13);
  Thumb->OnPress = [this](int, int) { ThumbPressed(); };
  Thumb->OnRelease = [this](int, int) { ThumbReleased(); };
  UpButton = new Tqe_Button(this);
  UpButton->Picture = UiPictures().IndexOfPicture("cwugon22");
  UpButton->SetBounds(140, 0, 15, 15);
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Tqe_Button(this);
  DownButton->Picture = UiPictures().IndexOfPicture("cwugon23");
  DownButton->SetBounds(140, 185, 15, 15);
  DownButton->OnClick = [this] { LineDown(); };
  Track = new TB_Image(this);
  Track->Picture = UiPictures().IndexOfPicture("cwugon21");
  Track->SetBounds(140, 0, 15, 200);
}

void TB_SelectForm::Clear() {
  Items.clear();
  TopIndex = 0;
  SelectedText.clear();
  SelectedIndex = -1;
}

std::string TB_SelectForm::GetItem(int index) const {
  return index >= 0 && index < static_cast<int>(Items.size()) ? Items[static_cast<size_t>(index)] : std::string();
}

int TB_SelectForm::IndexOf(const std::string& text) const {
  auto it = std::find(Items.begin(), Items.end(), text);
  return it == Items.end() ? -1 : static_cast<int>(it - Items.begin());
}

void TB_SelectForm::SelectIndex(int index) {
  if (index < TopIndex || index > TopIndex + 8 || index >= static_cast<int>(Items.size())) return;
  SelectedIndex = index;
  SelectedText = Items[static_cast<size_t>(index)];
  if (OnSelect) OnSelect();
}

void TB_SelectForm::SetListHeight(int h) {
  ThumbMax = h - 15;
  DownButton->SetBounds(140, h, DownButton->Width, DownButton->Height);
  Track->SetBounds(Track->Left, Track->Top, 15, h);
}

void TB_SelectForm::LineUp() {
  if (TopIndex > 0) {
    --TopIndex;
    PlaceThumb();
  }
}

void TB_SelectForm::LineDown() {
  if (TopIndex + 9 < static_cast<int>(Items.size())) {
    ++TopIndex;
    PlaceThumb();
  }
}

void TB_SelectForm::ThumbPressed() {
  Dragging = 1;
  DragOffset = MouseY() - Top - Thumb->Top;
}

void TB_SelectForm::TopFromThumb() {
  int n = static_cast<int>(Items.size());
  if (n < 9 || ThumbMax == ThumbMin) return;
  double f = static_cast<double>(Thumb->Top - ThumbMin) / (ThumbMax - ThumbMin);
  TopIndex = static_cast<uint16_t>(std::max(0L, RoundEven(f * (n - 9))));
}

void TB_SelectForm::PlaceThumb() {
  int n = static_cast<int>(Items.size());
  if (n < 9 || TopIndex > n - 9) return;
  if (n == 9) {  // nothing to scroll: the thumb rests at the top of its range
    Thumb->Top = ThumbMin;
    return;
  }
  Thumb->Top = std::min<int>(ThumbMax, ThumbMin + static_cast<int>(RoundEven(static_cast<double>(TopIndex) *
                                                                             (ThumbMax - ThumbMin) / (n - 9))));
}

void TB_SelectForm::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width, Height}, true);
  if (Height <= 198) UiDrawPicturePart(Picture, Left, Top + 20, plat::Rect{0, 219 - Height, Width, 199}, true);
  int mx = MouseX(), my = MouseY();
  for (int r = 0; r < 9 && TopIndex + r < static_cast<int>(Items.size()); ++r) {
    plat::Rect rect = Rows[static_cast<size_t>(r)];
    rect = {rect.left + Left, rect.top + Top, rect.right + Left, rect.bottom + Top};
    uint16_t back = rect.Contains(mx, my) ? HoverBackColor : BackColor;
    UiText().DrawText(UiBackSurface(), 0, rect.left, rect.top, true, Items[static_cast<size_t>(TopIndex + r)], 20, 130,
                      back, TextColor, 0);
  }
  if (Dragging) {
    Thumb->Top = std::clamp(my - DragOffset - Top, ThumbMin, std::max(ThumbMin, ThumbMax));
    TopFromThumb();
  }
}

void TB_SelectForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TB_SelectForm::MouseDown(uint8_t, int x, int y) {
  int n = static_cast<int>(Items.size());
  for (int r = 0; r < 9 && TopIndex + r < n; ++r) {
    plat::Rect rect = Rows[static_cast<size_t>(r)];
    if (BclassInRect(x, y, rect.left + Left, rect.top + Top, rect.right + Left, rect.bottom + Top)) {
      SelectedIndex = TopIndex + r;
      SelectedText = Items[static_cast<size_t>(SelectedIndex)];
      if (OnSelect) OnSelect();
      return;
    }
  }
}

// ---- TB_ComboBox ----

TB_ComboBox::TB_ComboBox(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Editor = new Tqe_Editor(parent);
  Editor->SetBounds(5, 0, 150, 32);
  Editor->SetFontColor(0xFFE0);
  Editor->SetMaxLength(16);
  Editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  DropButton = new Tqe_Button(parent);
  DropButton->SetBounds(136, 6, 17, 20);
  DropButton->Picture = UiPictures().IndexOfPicture("ivt005");
  DropButton->OnClick = [this] { ToggleList(); };
  List = new TB_SelectForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(List);
  List->SetLeft(0);
  List->SetTop(32);
  List->OnSelect = [this] { ListSelected(); };
  TextColor = List->TextColor;
  BackColor = List->BackColor;
  HoverColor = List->HoverBackColor;
}

TB_ComboBox::~TB_ComboBox() {
  if (!List) return;
  if (List->Visible) List->SetVisible(false);
  // The list is a window of its own: it goes with the combo box.
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(List);
  delete List;
  List = nullptr;
}

void TB_ComboBox::ToggleList() {
  if (List->Visible) {
    if (qe_MenuHandler) qe_MenuHandler->QueueHide(List);
  } else {
    List->ShowAt(Left, Top);
  }
}

void TB_ComboBox::ListSelected() { Editor->SetText(List->SelectedText); }

void TB_ComboBox::MoveBy(int dx, int dy) {
  DropButton->SetBounds(DropButton->Left + dx, DropButton->Top + dy, DropButton->Width, DropButton->Height);
  Editor->SetBounds(Editor->Left + dx, Editor->Top + dy, Editor->Width, Editor->Height);
  TPoint p = Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{};
  List->SetLeft(List->Left + dx + p.x);
  List->SetTop(List->Top + dy + p.y);
}

void TB_ComboBox::SetShown(bool on) {
  Shown = on ? 1 : 0;
  DropButton->SetVisible(on);
  Editor->SetVisible(on);
  if (!on && List->Visible && qe_MenuHandler) qe_MenuHandler->QueueHide(List);
}

void TB_ComboBox::Update(Tqe_MenuHandler& manager) {
  if (List->Visible) List->Update(manager);
}

// ---- TB_ChooseForm ----

TB_ChooseForm::TB_ChooseForm() {
  SetBounds(300, 170, 254, 240);
  Picture = UiPictures().IndexOfPicture("ash002");
  Combo = new TB_ComboBox(this);
  Combo->MoveBy(50, 70);
  Title = new Tqe_Label(this);
  Title->SetAutoSize(false);
  Title->SetBackColor(0);
  Title->SetFontColor(0x001F);
  OkButton = new Tqe_Button(this);
  OkButton->SetBounds(50, 149, 48, 20);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->OnClick = [this] { Ok(); };
  CancelButton = new Tqe_Button(this);
  CancelButton->SetBounds(150, 149, 48, 20);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  NameEditor = new Tqe_Editor(this);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->SetMaxLength(16);
  NameEditor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  NameEditor->Picture = UiPictures().IndexOfPicture("yes003");
  NameEditor->SetVisible(false);
  Note = new Tqe_Label(this);
  Note->SetFontColor(0xF800);
  Note->SetBackColor(0x001F);
  NameLabel = new Tqe_Label(this);
  NameLabel->SetBackColor(0);
  NameLabel->SetFontColor(0x001F);
}

TB_ChooseForm::~TB_ChooseForm() {
  if (qe_BChooseForm == this) qe_BChooseForm = nullptr;
}

void TB_ChooseForm::EnsureCreated() {
  if (qe_BChooseForm) return;
  qe_BChooseForm = new TB_ChooseForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BChooseForm);
}

void TB_ChooseForm::Choose(const std::string& title, TChooseEvent onChoose, void*) {
  Combo->Clear();
  OnChoose = std::move(onChoose);
  Title->SetCaption(title.empty() ? std::string() : "《" + title + "》");
  int w = BclassLen(title) * 8 + 32;
  Title->SetBounds((Width - w) / 2, 25, w, 20);
  SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  NameEditor->SetVisible(false);
  Note->SetVisible(false);
  NameLabel->SetVisible(false);
}

void TB_ChooseForm::Setup(int mode, TIdEvent onPick, void*) {
  OnPick = std::move(onPick);
  Combo->List->OnSelect = [this] { Picked(); };
  for (const char* s : {"材1舱", "材2舱", "材3舱", "材4舱", "材5舱"}) Combo->AddItem(s);
  Title->SetTop(5);
  NameLabel->SetCaption("纪录名称");
  NameLabel->SetVisible(true);
  TB_SelectForm* list = Combo->List;
  if (mode == 1 || mode == 2) {
    Combo->MoveBy(0, mode == 1 ? -10 : 50);
    list->SetLeft(Left + 50);
    list->SetTop(Top + (mode == 1 ? 60 : 120));
    list->SetHeight(120);
    list->SetListHeight(106);
    list->Thumb->OnPress = nullptr;
    list->Thumb->OnRelease = nullptr;
    if (mode == 1) {
      NameLabel->SetBounds(95, 103, 256, 24);
      NameEditor->SetBounds(55, 125, 150, 32);
      NameEditor->SetVisible(true);
    } else {
      NameLabel->SetBounds(95, 63, 256, 24);
      Note->SetBounds(57, 90, 150, 32);
      Note->SetVisible(true);
    }
    list->SelectIndex(0);
  }
  OkButton->SetBounds(50, 179, 48, 20);
  CancelButton->SetBounds(150, 179, 48, 20);
  Title->SetTop(Title->Top + 30);
}

void TB_ChooseForm::Picked() {
  TB_SelectForm* list = Combo->List;
  if (list->SelectedIndex == -1) return;
  std::string text = list->GetItem(list->SelectedIndex);
  if (IsSimplifiedMode(false)) text = Big5ToGb(text);
  Combo->SetText(text);
  if (OnPick) OnPick(list->SelectedIndex);
}

void TB_ChooseForm::Ok() {
  int index = Combo->IndexOf(Combo->GetText());
  ChosenIndex = static_cast<uint32_t>(index);
  TChooseEvent h = OnChoose;
  if (h) h(true, index);
  Close();
}

void TB_ChooseForm::Cancel() {
  int index = Combo->IndexOf(Combo->GetText());
  ChosenIndex = static_cast<uint32_t>(index);
  TChooseEvent h = OnChoose;
  if (h) h(false, index);
  Close();
}

void TB_ChooseForm::Close() {
  if (qe_BChooseForm != this) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  qe_BChooseForm = nullptr;
  FreeWindowLater(this);
}

void TB_ChooseForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TB_ChooseForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- TB_Animation ----

TB_Animation::TB_Animation(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Enabled = 1;
  Visible = 1;
}

void TB_Animation::SetFrames(int kind, int frameCount, uint32_t interval, const std::vector<int32_t>& pictures) {
  Kind = static_cast<uint8_t>(kind);
  FrameOrder.clear();
  for (int i = 0; i < frameCount; ++i) FrameOrder.push_back(static_cast<uint16_t>(i));
  FrameCount = static_cast<int16_t>(std::max(0, frameCount));
  Frame = 0;
  FrameTime = qe_CurrentTime;
  Pictures = pictures;
  FrameInterval = interval;
}

void TB_Animation::SetFrameOrder(const std::vector<uint16_t>& frames) {
  FrameOrder = frames;
  FrameCount = static_cast<int16_t>(frames.size());
}

void TB_Animation::Play() {
  Playing = 1;
  FrameTime = qe_CurrentTime;
}

void TB_Animation::Rewind() {
  Frame = Backward && !FrameOrder.empty() ? static_cast<uint8_t>(FrameOrder.size() - 1) : 0;
  Play();
}

void TB_Animation::SetPath(const std::vector<TAniPoint>& points) {
  Path = points;
  PathIndex = 0;
  if (Path.empty()) {
    Quadrant = 0;
    return;
  }
  StartSegment();
}

void TB_Animation::StartMoving() {
  Moving = 1;
  StartSegment();
}

void TB_Animation::SetSpeed(uint8_t pixelsPerSecond) {
  Speed = pixelsPerSecond;
  if (Moving) StartSegment();
}

void TB_Animation::StartSegment() {
  if (PathIndex >= Path.size()) {
    Moving = 0;
    return;
  }
  MoveStart = qe_CurrentTime;
  SegmentStart = {X, Y};
  StepX = StepY = 0;
  double dx = 0, dy = 0;
  while (true) {
    const TAniPoint& t = Path[PathIndex];
    dx = static_cast<double>(t.x) - X;
    dy = static_cast<double>(t.y) - Y;
    SegmentLength = static_cast<int32_t>(RoundEven(std::sqrt(dx * dx + dy * dy)));
    if (SegmentLength != 0) break;
    ++PathIndex;
    if (PathIndex >= Path.size()) {
      Moving = 0;
      return;
    }
  }
  StepY = dy / SegmentLength;
  StepX = dx / SegmentLength;
  const TAniPoint& t = Path[PathIndex];
  if (t.x == X && t.y == Y) {
    Quadrant = 0;
  } else if (t.x >= X && t.y <= Y) {
    Quadrant = 1;
  } else if (t.x >= X && t.y > Y) {
    Quadrant = 2;
  } else if (t.x < X && t.y >= Y) {
    Quadrant = 3;
  } else {
    Quadrant = 4;
  }
}

void TB_Animation::Step() {
  if (!Enabled) return;
  uint32_t now = qe_CurrentTime;
  int last = static_cast<int>(FrameOrder.size()) - 1;
  if (Playing && now > FrameTime && FrameCount > 0 && !Pictures.empty() && now - FrameTime > FrameInterval &&
      last >= 0) {
    FrameTime = now;
    if (!Backward) {
      if (Frame < last) {
        ++Frame;
      } else if (Looping) {
        if (OnLoop) OnLoop(Id);
        Frame = 0;
      } else {
        Stop();
        if (OnEnd) OnEnd(Id);
      }
    } else {
      if (Frame > 0) {
        --Frame;
      } else if (Looping) {
        if (OnLoop) OnLoop(Id);
        Frame = static_cast<uint8_t>(last);
      } else {
        Stop();
        if (OnEnd) OnEnd(Id);
      }
    }
  }
  if (Moving && now > MoveStart && PathIndex < Path.size()) {
    double d = static_cast<double>(RoundEven((now - MoveStart) / 1000.0 * Speed));
    int x = SegmentStart.x + static_cast<int>(RoundEven(d * StepX));
    int y = SegmentStart.y + static_cast<int>(RoundEven(d * StepY));
    const TAniPoint t = Path[PathIndex];
    bool arrived = false;
    switch (Quadrant) {
      case 0:
        arrived = true;
        break;
      case 1:
        arrived = x >= t.x && y <= t.y;
        break;
      case 2:
        arrived = x >= t.x && y >= t.y;
        break;
      case 3:
        arrived = x <= t.x && y >= t.y;
        break;
      default:
        arrived = x <= t.x && y <= t.y;
        break;
    }
    if (!arrived) {
      X = x;
      Y = y;
    } else {
      X = t.x;
      Y = t.y;
      if (OnPoint) OnPoint(Id, PathIndex);
      if (PathIndex + 1u == Path.size() && OnArrive) OnArrive(Id);
      ++PathIndex;
      StartSegment();
    }
  }
}

void TB_Animation::Paint() {
  if (Frame >= FrameOrder.size() || Kind != 1 || Pictures.empty() || Pictures[0] < 0) return;
  int f = FrameOrder[Frame];
  TPoint o = Origin();
  UiDrawPicturePart(Pictures[0], o.x + X, o.y + Y, plat::Rect{f * Width, 0, (f + 1) * Width, Height}, true);
}

void TB_Animation::Update(Tqe_MenuHandler&) {
  if (!Visible) return;
  Step();
  Paint();
}
