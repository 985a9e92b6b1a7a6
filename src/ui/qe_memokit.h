// What the two multi-line editors share: the line being edited with its caret, typed double-byte input into
// it, the stored lines with the first one shown, the font cell (8, 10 or 12 pixels wide, each editor with its
// own heights), the caret picture and the hover test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TMemoKit : public Tqe_GrBasic {
 public:
  // The cell heights of font types 0, 1 and 2.
  using TCellHeights = std::array<int, 3>;

  TMemoKit(Tqe_GrBasic* parent, const TCellHeights& heights);

  uint8_t CaretOn = 0;
  uint8_t InsertMode = 1;
  uint8_t FontType = 0;
  std::string LineText;
  int LineLength = 0;
  int CaretColumn = 0;
  int TextX = 0, TextY = 0;
  uint8_t LeadPending = 0;
  std::string Pending;
  uint8_t NumbersOnly = 0;
  int CaretPicture = -1;
  int CellWidth = 8, CellHeight = 0;
  std::vector<std::string> Lines;
  uint8_t ReadOnly = 0;
  int TopLine = 0;

  void Update(Tqe_MenuHandler& manager) override;

  void SetFontType(int t);

  // The double-byte walk over the edited line.
  bool IsCharBoundary(int n) const;
  bool IsCharStart(int n) const;
  int NextCharSize(int column) const;
  int PrevCharSize(int column) const;

 private:
  TCellHeights heights_;
};
