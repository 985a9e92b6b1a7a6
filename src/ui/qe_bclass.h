// The b-class widget set, for windows drawn wholly from pictures (the number lottery, the lottery gift and
// word windows, the portable stall): a picture button with a caption, a picture list box with its own scroll
// parts, a label that reports clicks, an item grid whose cells the window lays out, a drop-down list, a combo
// box and a one-entry choice window, and a frame and path animation. Also here: a window the player drags by
// pressing anywhere in it, and the window manager's routines for a click while a drop-down list is open and
// for a click on the NPCs of the two table-battle maps.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_widget.h"

using TIdXEvent2 = std::function<void(int id, int x)>;

// ---- picture button
class TB_Image : public Tqe_GrBasic {
 public:
  explicit TB_Image(Tqe_GrBasic* parent);

  uint8_t Alignment = 1;
  std::string CaptionText;
  int32_t CaptionXPos = 0, CaptionYPos = 0;
  int32_t CaptionWidth = 0;
  int32_t CaptionLineHeight = 16;
  TIdXEvent2 OnPress;
  TIdXEvent2 OnRelease;
  plat::Rect SourceRect{};

  void SetAlignment(int a) { Alignment = static_cast<uint8_t>(a); }
  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const std::string& text) override;
  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
};

// ---- floating window
class Tmef_FloatForm : public Tqe_Form {
 public:
  explicit Tmef_FloatForm(int movable);

  uint8_t Movable = 0;
  uint8_t Dragging = 0;
  int32_t GrabX = 0, GrabY = 0;

  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
};

// The window manager's handling of a press while a TB_SelectForm is its popup (button 0 left).
void SelectFormClick(Tqe_MenuHandler& manager, int button, uint8_t shift, int x, int y);
// A left click on an NPC while the own figure stands on map 15044 or 15049.
void ContestNpcClick(int npcCode);

// ---- picture list box
#pragma pack(push, 1)
struct TB_ListEntry {
  uint8_t Length = 0;
  std::array<char, 30> Text{};
  uint8_t Selected = 0;
  uint16_t Colour = 0;  // 0 draws in 0x0841

  std::string GetText() const { return std::string(Text.data(), std::min<size_t>(Length, Text.size())); }
  void SetText(std::string_view text);
};
#pragma pack(pop)
static_assert(sizeof(TB_ListEntry) == 34);

class TB_ListBox : public Tqe_GrBasic {
 public:
  explicit TB_ListBox(Tqe_GrBasic* parent);

  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint8_t Margin = 10;
  std::vector<plat::Rect> Rows;  // relative to the list's Left and Top
  std::vector<TB_ListEntry> Items;
  int64_t Count = 0;
  uint8_t Dragging = 0;
  uint32_t TopIndex = 0;
  int8_t DragOffset = 0;
  uint8_t LastClickHit = 0;
  uint8_t SelectMode = 0;
  int32_t LastClicked = -1;
  TIdEvent OnItemClick;
  TIdEvent OnItemRightClick;
  TIdEvent OnItemHover;
  TNotifyEvent OnClicked, OnRightClicked;
  TNotifyEvent OnDblClick;
  uint8_t HoverHighlight = 0;
  uint16_t HoverColor = 0xFD55;
  uint8_t RowHovered = 0;

  void SetBackground(const std::string& pictureName, const plat::Rect& rect);  // rect = (x, y, width, height)
  void SetUpButton(const std::string& pictureName, const plat::Rect& rect);
  void SetDownButton(const std::string& pictureName, const plat::Rect& rect);
  void SetThumb(const std::string& pictureName, const plat::Rect& rect);
  void SetTrack(const std::string& pictureName, const plat::Rect& rect);
  void MoveTo(int x, int y);
  int AddItem(std::string_view text);
  // Adds an entry without placing the thumb: for a batch of lines, followed by one PlaceThumb.
  int AppendItem(std::string_view text);
  // Adds n entries and returns the first for the caller to write all n whole, in place: for lines made
  // straight into the entries (no text buffer in between), in a batch followed by one PlaceThumb.
  TB_ListEntry* AppendEntries(size_t n);
  void DeleteItem(int index);
  void Clear();
  void SetCapacity(int n);
  void SetItemText(int index, const std::string& text);
  void SetItemColor(int index, uint16_t colour);
  TB_ListEntry GetEntry(int index) const;
  void SetEntry(int index, const TB_ListEntry& entry);
  void SetTopIndex(uint32_t i);
  void LineUp();
  void LineDown();
  void LayoutRows();
  void PlaceThumb();
  void TopFromThumb();
  void TrackClicked();
  void ThumbPressed();
  void ThumbReleased() { Dragging = 0; }
  // The text of an entry as DrawRows shows it in a row of the given width.
  static std::string FitText(const std::string& text, int rowWidth);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void DblClick() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  void DrawRows(Tqe_MenuHandler* manager);
  TPoint ParentPos() const { return Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{}; }
  int HitRow(int x, int y) const;
  void PlacePart(Tqe_GrBasic* part, const std::string& pictureName, const plat::Rect& rect);
};

class TB_Label : public Tqe_Label {
 public:
  explicit TB_Label(Tqe_GrBasic* parent);
  TIdXEvent2 OnClick;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// ---- item grid
#pragma pack(push, 1)
struct TB_GridEntry {
  int16_t ItemCode = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
};
#pragma pack(pop)
static_assert(sizeof(TB_GridEntry) == 5);

class TB_ItemGrid : public Tqe_GrBasic {
 public:
  explicit TB_ItemGrid(Tqe_GrBasic* parent);

  std::vector<TB_GridEntry> Entries;
  uint32_t HoverStart = 0;
  uint8_t GridDefined = 0;
  uint8_t Columns = 0, RowCount = 0;
  int32_t Hovered = 0;
  TIdEvent OnCellDblClick, OnCellPress, OnCellRelease, OnCellRightPress;
  uint8_t InfoShown = 0;
  std::vector<plat::Rect> Cells;  // (x, y, width, height) in (left, top, right, bottom), row by row
  uint8_t FirstRow = 0;

  void SetGrid(int columns, int rows);
  plat::Rect& CellAt(int row, int column) { return Cells[static_cast<size_t>(row * Columns + column)]; }
  void AddEntry(const TB_GridEntry& entry) { Entries.push_back(entry); }
  void Clear();
  void DeleteEntry(int index);
  TB_GridEntry GetEntry(int index) const;
  uint16_t EntryCount() const { return static_cast<uint16_t>(Entries.size()); }
  int HitTest() const;

  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void DblClick() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  bool Ready() const { return Enabled && !Entries.empty() && Hovered >= 0; }
};

// ---- drop-down list, combo box, choice window
class TB_SelectForm : public Tqe_PopForm {
 public:
  TB_SelectForm();

  std::vector<std::string> Items;
  uint16_t TopIndex = 0;
  uint8_t RowCount = 9;
  std::string SelectedText;
  int32_t SelectedIndex = -1;
  uint8_t Dragging = 0;
  int32_t DragOffset = 0;
  std::array<plat::Rect, 9> Rows{};
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint16_t TextColor = 0x001F, HoverBackColor = 0xFD55;  // the back colour is BackColor (0)
  TNotifyEvent OnSelect;
  int32_t ThumbMin = 15, ThumbMax = 172;

  void AddItem(const std::string& text) { Items.push_back(text); }
  void Clear();
  std::string GetItem(int index) const;
  int IndexOf(const std::string& text) const;
  void SelectIndex(int index);
  void SetListHeight(int h);
  void LineUp();
  void LineDown();
  void ThumbPressed();
  void ThumbReleased() { Dragging = 0; }
  void TopFromThumb();
  void PlaceThumb();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TB_ComboBox : public Tqe_GrBasic {
 public:
  explicit TB_ComboBox(Tqe_GrBasic* parent);
  ~TB_ComboBox() override;

  uint8_t Spare = 0;
  uint16_t TextColor = 0, HoverColor = 0;  // and BackColor, copied from the list
  uint8_t Shown = 1;
  Tqe_Button* DropButton = nullptr;
  Tqe_Editor* Editor = nullptr;
  TB_SelectForm* List = nullptr;

  void ToggleList();
  void ListSelected();
  void MoveBy(int dx, int dy);
  void AddItem(const std::string& text) { List->AddItem(text); }
  void Clear() { List->Clear(); }
  std::string GetItem(int index) const { return List->GetItem(index); }
  int IndexOf(const std::string& text) const { return List->IndexOf(text); }
  std::string GetText() const { return Editor->RawText; }
  void SetText(const std::string& text) { Editor->SetText(text); }
  void SetShown(bool on);

  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
};

using TChooseEvent = std::function<void(bool ok, int32_t index)>;

class TB_ChooseForm : public Tqe_Form {
 public:
  TB_ChooseForm();
  ~TB_ChooseForm() override;

  TB_ComboBox* Combo = nullptr;
  Tqe_Label* Title = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  TChooseEvent OnChoose;
  uint32_t ChosenIndex = 0;
  TIdEvent OnPick;
  Tqe_Label* Note = nullptr;
  Tqe_Editor* NameEditor = nullptr;
  Tqe_Label* NameLabel = nullptr;

  static void EnsureCreated();
  void Choose(const std::string& title, TChooseEvent onChoose, void* data = nullptr);
  void AddItem(const std::string& text) { Combo->AddItem(text); }
  void Setup(int mode, TIdEvent onPick, void* data = nullptr);
  void Picked();
  void Ok();
  void Cancel();
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TB_ChooseForm* qe_BChooseForm;

// ---- frame and path animation
struct TAniPoint {
  int32_t x = 0, y = 0;
};

class TB_Animation : public Tqe_GrBasic {
 public:
  explicit TB_Animation(Tqe_GrBasic* parent);

  std::vector<TAniPoint> Path;
  uint16_t PathIndex = 0;
  uint32_t FrameInterval = 150;
  uint8_t Kind = 1;
  uint32_t FrameTime = 0;
  uint8_t Quadrant = 0;
  uint32_t MoveStart = 0;
  int32_t SegmentLength = 0;
  double StepY = 0, StepX = 0;
  TAniPoint SegmentStart;
  int16_t FrameCount = 0;
  std::vector<int32_t> Pictures;
  uint8_t Playing = 0, Moving = 0;
  std::vector<uint16_t> FrameOrder;
  uint8_t Speed = 10;
  int32_t X = 0, Y = 0;
  uint8_t Looping = 0;
  TIdEvent OnLoop, OnEnd, OnArrive;
  std::function<void(int id, int index)> OnPoint;
  uint8_t Frame = 0;
  uint8_t Backward = 0;

  void SetFrames(int kind, int frameCount, uint32_t interval, const std::vector<int32_t>& pictures);
  void SetFrameOrder(const std::vector<uint16_t>& frames);
  void Play();
  void Stop() { Playing = 0; }
  void Rewind();
  void SetX(int x) { X = x; }
  void SetY(int y) { Y = y; }
  void SetPath(const std::vector<TAniPoint>& points);
  void StartMoving();
  void StopMoving() { Moving = 0; }
  void SetSpeed(uint8_t pixelsPerSecond);
  void Step();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void StartSegment();
};
