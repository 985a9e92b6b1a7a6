#include "ui/qe_vormemo.h"

#include <algorithm>
#include <cctype>

#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_Memo::TVor_Memo(Tqe_GrBasic* parent) : TMemoKit(parent, {15, 19, 24}) { Lines.assign(1, std::string()); }

void TVor_Memo::Relayout() {
  TopLine = 0;
  CaptionX = Left + 2;
  TextX = Left + static_cast<int>(Caption.size()) * CellWidth + 4;
  CaretColumn = 0;
  CaptionY = TextY = Top + 2;
}

void TVor_Memo::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  Relayout();
  LineLimit = width / CellWidth;
  MaxRow = height / (CellHeight + 2) - 1;
  LimitOn = 1;
}

void TVor_Memo::SetMaxLength(int n) {
  LineLimit = n;
  if (n > 0) LimitOn = 1;
  if (n == 0) LimitOn = 0;
}

void TVor_Memo::SetLineText(const std::string& text) {
  LineText = text;
  LineLength = static_cast<int>(text.size());
  uint16_t end = 35;
  KeyDown(end, 0);
}

void TVor_Memo::LoadCurrentLine() {
  if (Lines.empty()) Lines.assign(1, std::string());
  CurrentLine = std::clamp(CurrentLine, 0, static_cast<int>(Lines.size()) - 1);
  LineText = Lines[static_cast<size_t>(CurrentLine)];
  LineLength = static_cast<int>(LineText.size());
  // The caret never stands inside a two-byte character.
  CaretColumn = gbkwalk::AlignDown(LineText, std::min(CaretColumn, LineLength));
}

void TVor_Memo::RemoveCurrentLine() {
  if (CurrentLine == 0 && Lines.size() <= 1) {
    Lines.assign(1, std::string());
  } else if (CurrentLine < static_cast<int>(Lines.size())) {
    Lines.erase(Lines.begin() + CurrentLine);
  }
}

namespace {
bool IsBlank(const std::string& s) {
  for (char c : s) {
    if (static_cast<uint8_t>(c) > 0x20) return false;
  }
  return true;
}
}  // namespace

void TVor_Memo::Rewrap(int line) {
  int wrap = std::max<int>(WrapColumn, 1);
  if (line < 0) {
    std::string all;
    for (const std::string& l : Lines) all += l;
    Lines.clear();
    while (static_cast<int>(all.size()) > wrap) {
      int n = gbkwalk::CutBefore(all, wrap);
      Lines.push_back(all.substr(0, static_cast<size_t>(n)));
      all.erase(0, static_cast<size_t>(n));
    }
    if (!all.empty() || Lines.empty()) Lines.push_back(all);
    return;
  }
  if (line + 1 >= static_cast<int>(Lines.size())) return;
  std::string joined = Lines[static_cast<size_t>(line)] + Lines[static_cast<size_t>(line) + 1];
  bool cut = false;
  int last = line;  // index of the last piece written
  while (static_cast<int>(joined.size()) > wrap) {
    int n = gbkwalk::CutBefore(joined, wrap);
    std::string piece = joined.substr(0, static_cast<size_t>(n));
    joined.erase(0, static_cast<size_t>(n));
    if (!cut) {
      Lines[static_cast<size_t>(line)] = piece;
      cut = true;
    } else {
      // A second piece goes onto a line of its own, so no text is lost.
      ++last;
      Lines.insert(Lines.begin() + last, piece);
    }
  }
  size_t next = static_cast<size_t>(last) + 1;  // the second of the joined lines
  bool blank = IsBlank(joined);
  if (!cut) {
    if (!blank) {
      Lines[static_cast<size_t>(line)] = joined;
      Lines.erase(Lines.begin() + static_cast<long>(next));
    } else {
      Lines.erase(Lines.begin() + line, Lines.begin() + line + 2);
    }
  } else if (!blank) {
    Lines[next] = joined;
  } else {
    Lines.erase(Lines.begin() + static_cast<long>(next));
  }
  if (Lines.empty()) Lines.assign(1, std::string());
}

void TVor_Memo::KeyDown(uint16_t& key, uint8_t shift) {
  if (gbkwalk::KeyDropsWaitingLead(key)) LeadPending = 0;
  if (Lines.empty()) Lines.assign(1, std::string());
  CurrentLine = std::clamp(CurrentLine, 0, static_cast<int>(Lines.size()) - 1);
  LineLength = static_cast<int>(LineText.size());
  CaretColumn = std::clamp(CaretColumn, 0, LineLength);
  switch (key) {
    case 8: {
      if (LineText.empty()) {
        RemoveCurrentLine();
        CurrentLine = std::max(0, CurrentLine - 1);
        TopLine = std::max(0, TopLine - 1);
        CaretColumn = 1 << 20;
        LoadCurrentLine();
      } else if (CaretColumn > 0) {
        int n = PrevCharSize(CaretColumn);
        LineText.erase(static_cast<size_t>(CaretColumn - n), static_cast<size_t>(n));
        CaretColumn -= n;
        LineLength -= n;
        StoreLine();
      } else if (CurrentLine > 0 &&
                 static_cast<int>(Lines[static_cast<size_t>(CurrentLine) - 1].size()) < WrapColumn) {
        CaretColumn = static_cast<int>(Lines[static_cast<size_t>(CurrentLine) - 1].size());
        Rewrap(CurrentLine - 1);
        --CurrentLine;
        LoadCurrentLine();
      }
      break;
    }
    case 13: {
      if (OnEnter) OnEnter(key, shift);
      if (CurrentLine >= MaxRow - 1) break;
      if (CaretColumn > 0) {
        std::string after = LineText.substr(static_cast<size_t>(CaretColumn));
        LineText.erase(static_cast<size_t>(CaretColumn));
        StoreLine();
        Lines.insert(Lines.begin() + CurrentLine + 1, after);
      } else {
        Lines.insert(Lines.begin() + CurrentLine + 1, std::string());
      }
      CaretColumn = 0;
      ++CurrentLine;
      if (CurrentLine - TopLine > MaxRow) ++TopLine;
      LoadCurrentLine();
      break;
    }
    case 35: CaretColumn = LineLength; break;
    case 36: CaretColumn = 0; break;
    case 37: CaretColumn -= PrevCharSize(CaretColumn); break;
    case 39: CaretColumn += NextCharSize(CaretColumn); break;
    case 38:
      CurrentLine = std::max(0, CurrentLine - 1);
      TopLine = std::max(0, TopLine - 1);
      LoadCurrentLine();
      break;
    case 40:
      if (CurrentLine < MaxRow) {
        CurrentLine = std::min(CurrentLine + 1, static_cast<int>(Lines.size()) - 1);
        LoadCurrentLine();
      }
      break;
    case 45: InsertMode = InsertMode ? 0 : 1; break;
    case 46: {
      LineText = Lines[static_cast<size_t>(CurrentLine)];
      LineLength = static_cast<int>(LineText.size());
      if (LineText.empty()) {
        RemoveCurrentLine();
        if (CurrentLine > static_cast<int>(Lines.size()) - 1) --CurrentLine;
        TopLine = std::max(0, TopLine - 1);
        int keep = CaretColumn;
        CaretColumn = 1 << 20;
        LoadCurrentLine();
        if (CurrentLine == 0) CaretColumn = std::min(keep, LineLength);
      } else {
        int n = NextCharSize(CaretColumn);
        LineText.erase(static_cast<size_t>(CaretColumn), static_cast<size_t>(n));
        LineLength -= n;
        StoreLine();
      }
      break;
    }
    default:
      break;
  }
}

void TVor_Memo::CharInput(uint8_t ch) {
  if (ReadOnly) return;
  if (ch < 0x20) {  // control bytes are never text
    LeadPending = 0;
    return;
  }
  if (NumbersOnly && (ch < '0' || ch > '9')) return;
  if (!TakeTypedByte(ch, LeadPending, Pending)) return;
  if (Lines.empty()) Lines.assign(1, std::string());
  CurrentLine = std::clamp(CurrentLine, 0, static_cast<int>(Lines.size()) - 1);
  int n = static_cast<int>(Pending.size());
  LineLength = static_cast<int>(LineText.size());
  CaretColumn = std::clamp(CaretColumn, 0, LineLength);
  if (InsertMode || CaretColumn >= LineLength) {
    if (LimitOn && LineLength + n > LineLimit) return;
    if (CurrentLine >= MaxRow - 1 && CaretColumn + n > WrapColumn - 2) return;
    LineText.insert(static_cast<size_t>(CaretColumn), Pending);
    CaretColumn += n;
    LineLength += n;
    StoreLine();
    if (CaretColumn > WrapColumn - 2) {
      uint16_t enter = 13;
      KeyDown(enter, 0);
    }
    if (LineLength > WrapColumn) {
      Rewrap(-1);
      LoadCurrentLine();
    }
  } else {
    int size = NextCharSize(CaretColumn);
    if (size == 1 && LimitOn && LineLength + n - 1 > LineLimit) return;
    LineText.replace(static_cast<size_t>(CaretColumn), static_cast<size_t>(size), Pending);
    CaretColumn += n;
    LineLength += n - size;
    StoreLine();
  }
}

void TVor_Memo::Paint() {
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  for (int i = 0; i <= MaxRow && TopLine + i < static_cast<int>(Lines.size()); ++i) {
    const std::string& line = Lines[static_cast<size_t>(TopLine + i)];
    if (line.empty()) continue;
    UiText().DrawText(back, 0, o.x + TextX, o.y + TextY + i * (CellHeight + 2), true, line, CellHeight, Width,
                      BackColor, FontColor, 0);
  }
  if (!Focused) return;
  if (++BlinkCount > 2) {
    BlinkCount = 0;
    CaretOn = CaretOn ? 0 : 1;
  }
  if (CaretOn) {
    UiDrawPicturePart(CaretPicture, o.x + TextX + CaretColumn * CellWidth,
                                 o.y + TextY + (CurrentLine - TopLine) * (CellHeight + 2),
                                 plat::Rect{0, 0, 1, CellHeight}, true);
  }
}
