// The shared list window: the one choice and text window that features of many subsystems borrow. A
// feature resets it with SetBounds, fills title, picture, lines and row data, binds its row handlers and
// opens it as a page (mode 1) or a scrolling list (mode 2); its handler is told the 1-based row chosen.
// One instance lives for the whole run (made by the toolkit's bootstrap through its hook).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class TVor_ScrollBar;
class TVor_PopForm;

// One 5-byte item row: item code, value word (bits 2..3 hold an equipment's hole count; the tooltip shows it
// as the amount), quality byte.
#pragma pack(push, 1)
struct ListItemRow {
  int16_t ItemCode = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
};
#pragma pack(pop)
static_assert(sizeof(ListItemRow) == 5);

// A row handler: a function and the data it is bound to, called with the row (1-based for the choices,
// 0-based line for the hover). The window never frees the data.
struct TVorRowHandler {
  void (*Code)(void* data, int row) = nullptr;
  void* Data = nullptr;
  explicit operator bool() const { return Code != nullptr; }
  void operator()(int row) const {
    if (Code) Code(Data, row);
  }
};

class TVor_Form : public Tqe_Form {
 public:
  static constexpr int kMaxLines = 800;
  static constexpr int kItemCodeRows = 500;
  static constexpr int kEquipRows = 500;
  static constexpr int kItemRows = 800;
  static constexpr int kTooltipRowBase = 500;
  static constexpr int kTooltipRows = 300;

  TVor_Form();
  ~TVor_Form() override;

  uint8_t Mode = 1;
  uint8_t RowHeight = 0;
  uint8_t TitleY = 30, SubtitleY = 65, TitleX = 0, SubtitleX = 0, TextLeft = 0;
  uint8_t FootnoteX = 0;  // one byte: an offset set above 255 keeps its low byte
  uint16_t LineColour = 31, TitleColour = 31, SubtitleColour = 0, FootnoteColour = 0;
  uint16_t FootnoteY = 65;
  int16_t TextTop = 0;
  int16_t HoverLine = -1;
  int32_t ChosenRow = -1;
  bool BigTitle = false;
  bool HoverHighlight = true;
  bool IsOpen = false;
  bool CloseOnChoose = true;
  bool CloseOnRightChoose = true;
  std::string Title, Subtitle, Footnote;
  std::string PictureName;
  std::vector<int32_t> LineX;
  TVorRowHandler OnChoose, OnRightChoose, OnHover;
  std::vector<int32_t> RowValues, RowValues2, RowValues3;
  std::vector<std::string> RowTexts;
  std::vector<std::string> Lines;
  std::vector<const void*> LineObjects;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  TVor_ScrollBar* ScrollBar = nullptr;
  int32_t Context = 0, Context2 = 0, Context3 = 0, Context4 = 0;
  std::array<uint16_t, kItemCodeRows> ItemCodes{};
  std::array<ListItemRow, kEquipRows> EquipRows{};
  std::array<ListItemRow, kItemRows> ItemRows{};
  bool RowLock = false;
  std::array<bool, 10> LockedRows{};
  uint8_t ListStyle = 0;
  uint8_t SelectedTab = 0;
  std::string TabData;
  TVor_PopForm* NotePop = nullptr;
  bool TooltipArmed = false;
  uint32_t TooltipTime = 0;
  int32_t TooltipLine = -1;
  bool TooltipMode = false;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  // Ignored while open; otherwise the bounds and Reset.
  void SetBounds(int left, int top, int width, int height) override;

  void Reset();
  // Lines past kMaxLines are not added.
  void AddLine(const std::string& text);
  void AddLineWithObject(const std::string& text, const void* object);
  void ClearLists();
  void Open(uint8_t mode);
  void Close();
  void Layout();
  void SetRowHeight(uint8_t n);
  void SetTextTop(int16_t y);
  void SetUpButtonPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& name);
  void SetDownButtonPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& name);
  void SetThumbPictures(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& name);
  void MoveScrollBar(int16_t dx, int16_t dy);
  // Arms the hovered line's item tooltip (the hover handler of features that list items).
  void ArmTooltip(int line);
  // The tooltip row of a line (0..299), nullptr outside.
  const ListItemRow* TooltipRow(int line) const;

  // Row geometry on the screen: rows shown, and for row i its line, hit rectangle and place.
  int VisibleRows() const;
  // The scroll bar's top line, kept inside the lines.
  int TopLine() const;
  int LineOfRow(int i) const;
  plat::Rect RowRect(int i) const;
  // The 1-based row under a point (the row test of the clicks), -1 when none.
  int RowAt(int x, int y) const;

 private:
  int tooltipCandidate_ = -1;
  void DrawLine(int i, uint16_t fore, uint16_t back);
};

extern TVor_Form* Vor_Form;
// Refills the window with the prize rows of a category tab (1..4) from TabData; absent until the prize
// choices exist (a tab click then only selects the tab).
extern void (*FillPrizeTab)(TVor_Form& window, int tab);

