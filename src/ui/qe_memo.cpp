#include "ui/qe_memo.h"

#include <algorithm>

#include "platform/clock.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace {
constexpr char kLineEnd = '\r';
std::string WithoutEnd(const std::string& line) { return line.empty() ? line : line.substr(0, line.size() - 1); }
}  // namespace

TDorn_Memo::TDorn_Memo(Tqe_GrBasic* parent) : TMemoKit(parent, {18, 22, 27}) {
  Lines.assign(1, std::string(1, kLineEnd));
}

void TDorn_Memo::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  Reset();
  LineWidth = (width - 8) / CellWidth;
  VisibleRows = (height - 8) / (CellHeight + 2);
  WrapOn = 1;
}

void TDorn_Memo::Reset() {
  TopLine = 0;
  TextX = Left + 4;
  TextY = Top + 8;
  CaretColumn = 0;
  CaretRow = 0;
  Lines.assign(1, std::string(1, kLineEnd));
  TotalLength = 1;
  LineCount = 1;
}

void TDorn_Memo::Clear() {
  LineText.clear();
  LineLength = 0;
  Reset();
}

void TDorn_Memo::FinishSetText() {
  if (Lines.empty()) Lines.assign(1, std::string(1, kLineEnd));
  LineText = WithoutEnd(Lines[0]);
  LineLength = static_cast<int>(LineText.size());
  TotalLength = ComputeTotalLength();
  LineCount = static_cast<int>(Lines.size());
}

void TDorn_Memo::SetText(const std::string& text) {
  Clear();
  if (text.empty()) return;
  Lines.clear();
  std::string rest = text;
  while (true) {
    int i = 0;
    while (i < 24 && i < static_cast<int>(rest.size())) i += gbkwalk::CharSizeAt(rest, i);
    if (i >= static_cast<int>(rest.size())) break;  // the walk passed the end: the rest is the last line
    Lines.push_back(rest.substr(0, static_cast<size_t>(i)) + ' ');
    rest.erase(0, static_cast<size_t>(i));
  }
  if (!rest.empty()) Lines.push_back(rest);  // its last byte serves as its line end
  FinishSetText();
}

void Tzu_GeneralMemo::SetText(const std::string& text) {
  Clear();
  if (text.empty()) return;
  Lines.clear();
  std::string rest = text;
  while (!rest.empty()) {
    size_t p = rest.find(kLineEnd);
    if (p == std::string::npos) break;
    size_t n = std::min(p + 1, static_cast<size_t>(std::max(LineWidth, 0)) + 1);
    Lines.push_back(rest.substr(0, n));
    rest.erase(0, n);
  }
  if (!rest.empty()) Lines.push_back(rest);
  FinishSetText();
}

std::string& TDorn_Memo::CurrentLine() {
  int i = std::clamp(CurrentIndex(), 0, static_cast<int>(Lines.size()) - 1);
  return Lines[static_cast<size_t>(i)];
}

int TDorn_Memo::AlignCaret(int column, const std::string& text) {
  // The caret never stands inside a two-byte character: the nearest character end at or before the column.
  if (column <= 0) return 0;
  return gbkwalk::AlignDown(text, column);
}

int TDorn_Memo::ComputeTotalLength() const {
  int n = 0;
  for (const std::string& l : Lines) n += static_cast<int>(l.size());
  return n;
}

bool TDorn_Memo::IsCaretAtLineEnd() const {
  int i = CurrentIndex();
  if (i < 0 || i >= static_cast<int>(Lines.size())) return true;
  return static_cast<int>(Lines[static_cast<size_t>(i)].size()) == CaretColumn + 1;
}

void TDorn_Memo::SplitHead(std::string& line, std::string& head) const {
  int w = LineWidth;
  if (static_cast<int>(line.size()) > w && w > 0) {
    int n = gbkwalk::EndsOnBoundary(line, w) ? w : w - 1;
    if (n < 1) n = std::min<int>(gbkwalk::CharSizeAt(line, 0), static_cast<int>(line.size()));
    head = line.substr(0, static_cast<size_t>(n));
    line.erase(0, static_cast<size_t>(n));
  } else {
    head = line;
    line.clear();
  }
}

int TDorn_Memo::DropLastChar(std::string& line) {
  if (line.size() <= 1) {
    line.clear();
    return -1;
  }
  char end = line.back();
  std::string body = line.substr(0, line.size() - 1);
  int last = 0, i = 0;
  while (i < static_cast<int>(body.size())) {
    last = i;
    i += gbkwalk::CharSizeAt(body, i);
  }
  body.erase(static_cast<size_t>(last));
  line = body + end;
  return static_cast<int>(body.size());
}

void TDorn_Memo::Scrolled() {
  if (Parent) Parent->ContentScrolled();
}

void TDorn_Memo::BringCaretIntoView() {
  if (CaretRow < 0) {
    TopLine = std::max(0, TopLine + CaretRow);
    CaretRow = 0;
    Scrolled();
  } else if (VisibleRows > 0 && CaretRow >= VisibleRows) {
    TopLine += CaretRow - VisibleRows + 1;
    CaretRow = VisibleRows - 1;
    Scrolled();
  }
}

void TDorn_Memo::KeyDown(uint16_t& key, uint8_t) {
  if (gbkwalk::KeyDropsWaitingLead(key)) LeadPending = 0;
  BringCaretIntoView();
  LineLength = static_cast<int>(LineText.size());
  CaretColumn = std::clamp(CaretColumn, 0, LineLength);
  switch (key) {
    case 8: {
      if (ReadOnly) break;
      int cur = CurrentIndex();
      if (CaretColumn == 0 && cur == 0) break;
      if (CaretColumn > 0 && LineLength >= 1) {
        int n = PrevCharSize(CaretColumn);
        LineText.erase(static_cast<size_t>(CaretColumn - n), static_cast<size_t>(n));
        LineLength -= n;
        CaretColumn -= n;
        CurrentLine() = LineText + kLineEnd;
        TotalLength -= n;
      } else if (CaretColumn == 0 && cur > 0 && cur - 1 < static_cast<int>(Lines.size())) {
        std::string& above = Lines[static_cast<size_t>(cur - 1)];
        std::string p = above;
        int column = DropLastChar(p);
        if (!p.empty()) {
          above = p;
          CaretColumn = column;
          LineText = WithoutEnd(p);
        } else {
          Lines.erase(Lines.begin() + (cur - 1));
          LineCount = static_cast<int>(Lines.size());
        }
        if (CaretRow > 0) {
          --CaretRow;
        } else {
          --TopLine;
          Scrolled();
        }
        LineLength = static_cast<int>(LineText.size());
        TotalLength = ComputeTotalLength();
      }
      break;
    }
    case 13: {
      if (ReadOnly || TotalLength >= MaxLength) break;
      int cur = std::clamp(CurrentIndex(), 0, static_cast<int>(Lines.size()) - 1);
      std::string before = LineText.substr(0, static_cast<size_t>(CaretColumn));
      std::string after = LineText.substr(static_cast<size_t>(CaretColumn));
      Lines[static_cast<size_t>(cur)] = before + kLineEnd;
      Lines.insert(Lines.begin() + cur + 1, after + kLineEnd);
      CaretColumn = 0;
      if (CaretRow + 1 >= VisibleRows && VisibleRows > 0) {
        ++TopLine;
        Scrolled();
      } else {
        ++CaretRow;
      }
      ++TotalLength;
      LineCount = static_cast<int>(Lines.size());
      LineText = after;
      LineLength = static_cast<int>(LineText.size());
      break;
    }
    case 35: CaretColumn = LineLength; break;
    case 36: CaretColumn = 0; break;
    case 37: CaretColumn -= PrevCharSize(CaretColumn); break;
    case 39: CaretColumn += NextCharSize(CaretColumn); break;
    case 38:
    case 40: {
      if (key == 38) {
        if (TopLine + CaretRow <= 0) break;
        if (--CaretRow < 0) {
          CaretRow = 0;
          --TopLine;
          Scrolled();
        }
      } else {
        if (TopLine + CaretRow + 1 >= LineCount) break;
        if (++CaretRow >= VisibleRows && VisibleRows > 0) {
          --CaretRow;
          ++TopLine;
          Scrolled();
        }
      }
      LineText = WithoutEnd(CurrentLine());
      CaretColumn = AlignCaret(CaretColumn, LineText);
      LineLength = static_cast<int>(LineText.size());
      break;
    }
    case 45: InsertMode = InsertMode ? 0 : 1; break;
    case 46: {
      if (ReadOnly || IsCaretAtLineEnd() || LineLength == 0) break;
      int n = NextCharSize(CaretColumn);
      LineText.erase(static_cast<size_t>(CaretColumn), static_cast<size_t>(n));
      CurrentLine() = LineText + kLineEnd;
      LineLength -= n;
      TotalLength -= n;
      break;
    }
    default:
      break;
  }
}

void TDorn_Memo::CharInput(uint8_t ch) {
  if (ReadOnly) return;
  // Control bytes (the line end among them) are never text; a control byte drops a waiting lead byte.
  if (ch < 0x20) {
    LeadPending = 0;
    return;
  }
  BringCaretIntoView();
  if (NumbersOnly && (ch < '0' || ch > '9')) return;
  if (!TakeTypedByte(ch, LeadPending, Pending)) return;
  int n = static_cast<int>(Pending.size());
  LineLength = static_cast<int>(LineText.size());
  CaretColumn = std::clamp(CaretColumn, 0, LineLength);
  int m = (InsertMode || CaretColumn >= LineLength) ? 0 : NextCharSize(CaretColumn);
  int newLength = LineLength + n - m;
  int growth = n - m + (newLength > LineWidth ? 1 : 0);
  if (TotalLength + growth > MaxLength) return;
  LineText.erase(static_cast<size_t>(CaretColumn), static_cast<size_t>(m));
  LineText.insert(static_cast<size_t>(CaretColumn), Pending);
  int cur = std::clamp(CurrentIndex(), 0, static_cast<int>(Lines.size()) - 1);
  if (WrapOn && newLength > LineWidth) {
    std::string rest = LineText, head;
    SplitHead(rest, head);
    Lines[static_cast<size_t>(cur)] = head + kLineEnd;
    Lines.insert(Lines.begin() + cur + 1, rest + kLineEnd);
    LineCount = static_cast<int>(Lines.size());
    TotalLength += n - m + 1;
    int caretAfter = CaretColumn + n;
    if (caretAfter > static_cast<int>(head.size())) {
      // The caret follows the typed character onto the new line.
      CaretColumn = caretAfter - static_cast<int>(head.size());
      ++CaretRow;
      LineText = rest;
    } else {
      CaretColumn = caretAfter;
      LineText = head;
    }
    LineLength = static_cast<int>(LineText.size());
    if (VisibleRows > 0 && CaretRow >= VisibleRows) {
      ++TopLine;
      Scrolled();
      --CaretRow;
    }
  } else {
    CaretColumn += n;
    Lines[static_cast<size_t>(cur)] = LineText + kLineEnd;
    LineLength = static_cast<int>(LineText.size());
    TotalLength += n - m;
  }
}

void TDorn_Memo::Paint() {
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  for (int i = 0; i < VisibleRows && TopLine + i < static_cast<int>(Lines.size()); ++i) {
    if (TopLine + i < 0) continue;
    std::string shown = WithoutEnd(Lines[static_cast<size_t>(TopLine + i)]);
    if (shown.empty()) continue;
    UiText().DrawText(back, 0, o.x + TextX, o.y + TextY + i * (CellHeight + 2), true, shown, CellHeight, Width,
                      BackColor, FontColor, 0);
  }
  if (MsPassedMoreThan(qe_CurrentTime, BlinkTime, 250)) {
    BlinkTime = qe_CurrentTime;
    CaretOn = CaretOn ? 0 : 1;
  }
  bool steady = !Focused || ReadOnly;
  if (CaretRow >= 0 && CaretRow < VisibleRows && (steady || CaretOn)) {
    UiDrawPicturePart(CaretPicture, o.x + TextX + CaretColumn * CellWidth,
                                 o.y + TextY + CaretRow * (CellHeight + 2) - 1, plat::Rect{0, 0, 1, CellHeight},
                                 true);
  }
}
