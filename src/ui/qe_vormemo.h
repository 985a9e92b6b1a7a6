// A multi-line editor that keeps each line as a list entry without a line end, limits the lines to what its
// height shows, breaks a line by itself when the caret passes the wrap column, and can re-cut its text.
#pragma once

#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TVor_Memo : public Tqe_GrBasic {
 public:
  explicit TVor_Memo(Tqe_GrBasic* parent);

  uint32_t BlinkCount = 0;
  uint8_t CaretOn = 0;
  uint8_t InsertMode = 1;
  uint8_t FontType = 0;
  std::string LineText;
  int LineLength = 0;
  int CaretColumn = 0;
  int CurrentLine = 0;
  int TextX = 0, TextY = 0;
  int LineLimit = 0;
  int MaxRow = 0;
  uint8_t LimitOn = 0;
  uint8_t LeadPending = 0;
  std::string Pending;
  uint8_t NumbersOnly = 0;
  int CaretPicture = -1;
  TKeyEvent OnEnter;
  uint8_t WrapColumn = 30;
  int CellWidth = 8, CellHeight = 15;
  std::vector<std::string> Lines;
  uint8_t ReadOnly = 0;
  int TopLine = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void SetBounds(int left, int top, int width, int height) override;
  void CharInput(uint8_t ch) override;

  void SetFontType(int t);
  void Relayout();
  void SetMaxLength(int n);
  void SetLineText(const std::string& text);
  void Rewrap(int line);

  bool IsCharBoundary(int n) const;
  bool IsCharStart(int n) const;
  int NextCharSize(int column) const;
  int PrevCharSize(int column) const;

 private:
  void LoadCurrentLine();
  void RemoveCurrentLine();
  void StoreLine() { Lines[static_cast<size_t>(CurrentLine)] = LineText; }
};
