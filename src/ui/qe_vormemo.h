// A multi-line editor that keeps each line as a list entry without a line end, limits the lines to what its
// height shows, breaks a line by itself when the caret passes the wrap column, and can re-cut its text.
#pragma once

#include <string>

#include "ui/qe_memokit.h"

class TVor_Memo : public TMemoKit {
 public:
  explicit TVor_Memo(Tqe_GrBasic* parent);

  uint32_t BlinkCount = 0;
  int CurrentLine = 0;
  int LineLimit = 0;
  int MaxRow = 0;
  uint8_t LimitOn = 0;
  TKeyEvent OnEnter;
  uint8_t WrapColumn = 30;

  void Paint() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void SetBounds(int left, int top, int width, int height) override;
  void CharInput(uint8_t ch) override;

  void Relayout();
  void SetMaxLength(int n);
  void SetLineText(const std::string& text);
  void Rewrap(int line);

 private:
  void LoadCurrentLine();
  void RemoveCurrentLine();
  void StoreLine() { Lines[static_cast<size_t>(CurrentLine)] = LineText; }
};
