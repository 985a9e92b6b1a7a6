// Multi-line text editors of the mail, flower, sky-lantern and notice windows: a list of stored lines each
// ending with one line-end byte, a caret, double-byte character input, wrapping at the memo's width, a
// byte limit for the whole text and vertical scrolling.
#pragma once

#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TDorn_Memo : public Tqe_GrBasic {
 public:
  explicit TDorn_Memo(Tqe_GrBasic* parent);

  uint32_t BlinkTime = 0;
  uint8_t CaretOn = 0;
  uint8_t InsertMode = 1;
  uint8_t FontType = 0;
  std::string LineText;
  int LineLength = 0;
  int TotalLength = 1;
  int LineCount = 1;
  int CaretColumn = 0;
  int CaretRow = 0;
  int VisibleRows = 0;
  int TextX = 0, TextY = 0;
  int LineWidth = 0;
  int MaxLength = 225;
  uint8_t WrapOn = 0;
  uint8_t LeadPending = 0;
  std::string Pending;
  uint8_t NumbersOnly = 0;
  int CaretPicture = -1;
  int CellWidth = 8, CellHeight = 18;
  std::vector<std::string> Lines;
  uint8_t ReadOnly = 0;
  int TopLine = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void SetBounds(int left, int top, int width, int height) override;
  void CharInput(uint8_t ch) override;

  void SetFontType(int t);
  void Reset();
  void Clear();
  virtual void SetText(const std::string& text);

  bool IsCharBoundary(int n) const;
  bool IsCharStart(int n) const;
  int NextCharSize(int column) const;
  int PrevCharSize(int column) const;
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
