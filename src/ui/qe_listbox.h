// The plain text list: a column of lines on a filled box, one selectable line, the line under the mouse
// highlighted.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_ListBox : public Tqe_GrBasic {
 public:
  explicit Tqe_ListBox(Tqe_GrBasic* parent);

  int Selected = -1;
  uint8_t AutoSize = 1;
  uint8_t Flag1 = 1, Flag2 = 1;
  uint8_t FontType = 0;
  std::vector<std::string> Lines;
  TIdEvent OnSelect;
  // highlight background, highlight text, normal text, selected text, selected background
  std::array<uint16_t, 5> StateColours{0xF800, 0x07E0, 0xF800, 0xFFE0, 0x001F};
  int CellWidth = 8, CellHeight = 15;

  virtual void SetFontType(int t);
  virtual void Clear();
  virtual void AddItem(const std::string& text);

  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  // Screen rectangle of line i.
  plat::Rect LineRect(int i) const;
};
