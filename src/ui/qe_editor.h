// The single-line text input (chat line, names, numbers, passwords, card numbers). It edits GBK text byte-
// wise but never splits a double-byte character, shows item links (a NUL byte and five record bytes in the
// raw text) as the item's name in brackets, can be limited to a byte count and to digits with bounds, and
// scrolls its text inside a window of visible cells, left- or right-aligned.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

// One item link of an editor: its shown text, its five raw bytes and its byte position in the shown text.
struct rItemFocus {
  std::string Shown;
  std::array<uint8_t, 5> Raw{};
  uint16_t Pos = 0;
};

constexpr int kMaxItemLinks = 5;
constexpr int kItemLinkRawSize = 6;  // the NUL byte and the five record bytes

class Tqe_Editor : public Tqe_GrBasic {
 public:
  explicit Tqe_Editor(Tqe_GrBasic* parent);

  uint8_t LinkCount = 0;
  uint32_t BlinkTime = 0;
  int DisplayLength = 0;
  int RawLength = 0;
  int Caret = 0;
  int RawCaret = 0;
  int Column = 0;
  int TextX = 0, TextY = 0;
  int MaxLength = 0;
  int VisibleChars = 0;
  int CaretPicture = -1;
  int MinValue = 0, MaxValue = 0;
  uint8_t CaretOn = 0;
  uint8_t InsertMode = 1;
  uint8_t LimitOn = 0;
  uint8_t LeadPending = 0;
  uint8_t Editable = 1;
  uint8_t HasLinks = 0;
  uint8_t CaretInLink = 0;
  uint8_t LinksAllowed = 1;
  std::string RawText;
  std::string Pending;
  std::string DisplayText;
  uint8_t Alignment = 0;  // 0 left, 2 right
  uint8_t FontType = 0;
  uint8_t NumbersOnly = 0;
  TKeyEvent OnEnter, OnTab, OnPageUp, OnPageDown;
  std::array<rItemFocus, kMaxItemLinks> Links{};
  int CellWidth = 8, CellHeight = 15;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetLeft(int x) override;
  void SetTop(int y) override;
  void CharInput(uint8_t ch) override;

  void SetText(const std::string& text);
  void Clear();
  void SetMaxLength(int n);
  void SetNumbersOnly(bool on) { NumbersOnly = on ? 1 : 0; }
  void SetAlignment(int a) { Alignment = static_cast<uint8_t>(a); }
  void SetFontType(int t);
  void Relayout();
  std::string ExpandItemLinks(const std::string& raw);

  int UnitBefore(int caret);
  int UnitAfter(int caret);
  bool IsCharBoundary(int n) const;  // byte n (1-based) ends a character; true outside 1..DisplayLength
  bool IsSingleByteAt(int n) const { return IsCharBoundary(n); }
  int ColumnAfterLeftScroll() const;
  int ColumnAfterRightScroll() const;
  int ColumnAtEnd() const;
  int ColumnAtHome() const;

  // Inserts an item link (a NUL byte, u16 item code, u16 value, attribute byte) at the raw caret.
  static void InsertItemLink(Tqe_Editor* editor, std::string_view link);

 protected:
  bool expandLinks_ = true;
  int RawPosOf(int displayPos) const;
  int LinkIndexAt(int displayPos, bool includeEnd) const;
  void Rebuild();
  void SendKey(uint16_t key);
  void AfterLeftMove(int unit);
  void DrawCaret(int x, int y);
  void DrawBackPicture();
};

// One '*' per byte of the raw text.
class Tqe_PasswdEditor : public Tqe_Editor {
 public:
  using Tqe_Editor::Tqe_Editor;
  void Paint() override;
};

// An editor for plain text: no item links, and only the plain editing keys.
class TDorn_Editor : public Tqe_Editor {
 public:
  explicit TDorn_Editor(Tqe_GrBasic* parent);
  void KeyDown(uint16_t& key, uint8_t shift) override;
};

// A count byte (0..5) and the five record bytes of each link, in order; appended after a chat text.
void AppendItemLinkData(const Tqe_Editor& editor, std::string& data);
