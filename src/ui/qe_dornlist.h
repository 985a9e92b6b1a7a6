// The mailbox list with its mark column, the image that shows a window picture, and the small list boxes
// bound to one feature window each (the crafting chooser's recipe and material lists, the decoration tools'
// object lists, the store tables and the headquarters store menu). The bound lists read their window's page
// through the window hooks and call back into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_listbox.h"
#include "ui/qe_widget.h"

struct TPagedWindowHooks;

class TDorn_ListBox : public Tqe_GrBasic {
 public:
  explicit TDorn_ListBox(Tqe_GrBasic* parent);

  uint8_t AutoSize = 1;
  int32_t Selected = -1;
  uint8_t FontType = 0;
  std::vector<std::string> Lines;
  int32_t CellWidth = 8;
  int32_t CellHeight = 15;
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  std::vector<std::string> Marks;  // "0" unmarked, "1" marked; the owner adds one with each row

  void SetFontType(int t);
  void SetAutoSize(bool on) { AutoSize = on ? 1 : 0; }
  void AddItem(const std::string& text);
  void Clear();

  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TDorn_Image : public Tqe_Image {
 public:
  using Tqe_Image::Tqe_Image;
  void Paint() override;
};

// The recipe list of the crafting chooser, with the item tooltip of the row under the mouse.
class TDorn_ListBox3 : public Tqe_ListBox {
 public:
  explicit TDorn_ListBox3(Tqe_GrBasic* parent);

  int16_t HoverRow = -1;

  void SetAutoSize(bool on) { AutoSize = on ? 1 : 0; }
  void SetLineHeight(int pixels) { CellHeight = pixels; }
  void SetBounds(int left, int top, int width, int height) override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  // Draws `count` rows from `first` at dx; returns the absolute index of the hovered row, -1 for none.
  int DrawRows(Tqe_MenuHandler& manager, int first, int count, int dx, uint16_t plain, bool hoverColour, int skip,
               int wrapWidth, uint16_t hoverBack = 0);
  void DrawSelected(int place, const std::string& text, int dx);
  bool InHoverArea(const Tqe_MenuHandler& manager, int dx, int dy) const;
  // Selected := the row place whose area (dx, right edge = dx + length x CellWidth + extra) holds (x, y).
  bool HitRow(int x, int y, int first, int count, int dx, int extra);
  int ChooserPage() const;
  // The chosen row of the page: its recipe shown, the row drawn chosen with the item's big picture beside the
  // list; the list takes the hover while the mouse is over it.
  void ShowChosenRecipe(Tqe_MenuHandler& manager, int page);
};

// The material list of the crafting chooser (display only).
class TDorn_ListBox4 : public Tqe_ListBox {
 public:
  using Tqe_ListBox::Tqe_ListBox;
  void SetAutoSize(bool on) { AutoSize = on ? 1 : 0; }
  void SetLineHeight(int pixels) { CellHeight = pixels; }
  void Update(Tqe_MenuHandler& manager) override;
};

// The object list of the headquarters decoration tool.
class TDorn_ListBox5 : public TDorn_ListBox3 {
 public:
  using TDorn_ListBox3::TDorn_ListBox3;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  virtual TPagedWindowHooks& Window() const;
  virtual bool HomeSlots() const { return false; }
};

// The store table of the headquarters (display only; drawn even while hidden).
class TDorn_ListBox6 : public TDorn_ListBox3 {
 public:
  using TDorn_ListBox3::TDorn_ListBox3;
  void Update(Tqe_MenuHandler& manager) override;

 protected:
  virtual TPagedWindowHooks& Window() const;
};

// The headquarters store menu: a click takes a row and closes the menu.
class TDorn_ListBox7 : public TDorn_ListBox3 {
 public:
  using TDorn_ListBox3::TDorn_ListBox3;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// The recipe list without tooltip.
class TSOV_ListBox3 : public TDorn_ListBox3 {
 public:
  using TDorn_ListBox3::TDorn_ListBox3;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// The object list of the home decoration tool.
class TSOV_ListBox5 : public TDorn_ListBox5 {
 public:
  using TDorn_ListBox5::TDorn_ListBox5;

 protected:
  TPagedWindowHooks& Window() const override;
  bool HomeSlots() const override { return true; }
};

// The store table of the home.
class TSOV_ListBox6 : public TDorn_ListBox6 {
 public:
  using TDorn_ListBox6::TDorn_ListBox6;

 protected:
  TPagedWindowHooks& Window() const override;
};
