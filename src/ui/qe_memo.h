// Multi-line text editors of the mail, flower, sky-lantern and notice windows: a list of stored lines each
// ending with one line-end byte, a caret, double-byte character input, wrapping at the memo's width, a
// byte limit for the whole text and vertical scrolling.
#pragma once

#include <string>

#include "ui/qe_memokit.h"

class TDorn_Memo : public TMemoKit {
 public:
  explicit TDorn_Memo(Tqe_GrBasic* parent);

  uint32_t BlinkTime = 0;
  int TotalLength = 1;
  int LineCount = 1;
  int CaretRow = 0;
  int VisibleRows = 0;
  int LineWidth = 0;
  int MaxLength = 225;
  uint8_t WrapOn = 0;

  void Paint() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void SetBounds(int left, int top, int width, int height) override;
  void CharInput(uint8_t ch) override;

  void Reset();
  void Clear();
  virtual void SetText(const std::string& text);

  static int AlignCaret(int column, const std::string& text);
  int ComputeTotalLength() const;
  bool IsCaretAtLineEnd() const;
  void SplitHead(std::string& line, std::string& head) const;
  static int DropLastChar(std::string& line);

 protected:
  int CurrentIndex() const { return TopLine + CaretRow; }
  std::string& CurrentLine();
  void BringCaretIntoView();
  void Scrolled();
  void FinishSetText();
};

// The same memo with a SetText that cuts at the text's own line ends.
class Tzu_GeneralMemo : public TDorn_Memo {
 public:
  using TDorn_Memo::TDorn_Memo;
  void SetText(const std::string& text) override;
  void CaretToLineEnd() { CaretColumn = LineLength; }
};

class Tzu_Memo : public TDorn_Memo {
 public:
  using TDorn_Memo::TDorn_Memo;
};

class Tzu_AirLightMemo : public Tzu_GeneralMemo {
 public:
  using Tzu_GeneralMemo::Tzu_GeneralMemo;
};
