#include "ui/qe_editor.h"

#include <algorithm>

#include "platform/clock.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace {
constexpr uint16_t kKeyBack = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeyPageUp = 33, kKeyPageDown = 34,
                   kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyRight = 39, kKeyInsert = 45, kKeyDelete = 46;

// "【" + name + "】"
std::string LinkShownText(const std::string& name) {
  std::string s = "【";
  for (char c : name) {
    if (c != '\0') s += c;  // a name never carries a NUL into the shown text
  }
  s += "】";
  return s;
}
}  // namespace

Tqe_Editor::Tqe_Editor(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 0x07E0;
  Picture = -1;
  CaretPicture = UiPictures().IndexOfPicture("crt003");
}

void Tqe_Editor::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  GetFontCellSize(t, CellWidth, CellHeight);
}

void Tqe_Editor::SetMaxLength(int n) {
  MaxLength = n;
  if (n >= 0) LimitOn = n > 0 ? 1 : 0;
}

void Tqe_Editor::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  Relayout();
}
void Tqe_Editor::SetLeft(int x) {
  Tqe_GrBasic::SetLeft(x);
  Relayout();
}
void Tqe_Editor::SetTop(int y) {
  Tqe_GrBasic::SetTop(y);
  Relayout();
}

void Tqe_Editor::Relayout() {
  int w = static_cast<int>(Caption.size()) * CellWidth;
  CaptionX = Left + 2;
  int area = Width - w - 6;
  VisibleChars = area > 0 ? area / CellWidth : 0;
  int r = area > 0 ? area % CellWidth : 0;
  if (Alignment == 2) {
    TextX = Left + Width - r - 2;
    Caret = DisplayLength;
    RawCaret = RawLength;
    Column = VisibleChars;
  } else {
    TextX = Left + w + 4;
    Caret = 0;
    RawCaret = 0;
    Column = 0;
  }
  TextY = Top + (Height - CellHeight) / 2;
  CaptionY = TextY;
}

std::string Tqe_Editor::ExpandItemLinks(const std::string& raw) {
  LinkCount = 0;
  std::string shown = raw;
  size_t from = 0;
  while (true) {
    size_t p = shown.find('\0', from);
    if (p == std::string::npos) break;
    // A sixth link or a short link stops the expansion; the rest keeps its raw bytes.
    if (LinkCount >= kMaxItemLinks || p + kItemLinkRawSize > shown.size()) break;
    uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(shown[p + 1]) |
                                          (static_cast<uint8_t>(shown[p + 2]) << 8));
    std::string name;
    // A code that is not in the item table stops the expansion too.
    if (!UiItems().ItemNameOfCode(code, name)) break;
    rItemFocus& link = Links[LinkCount];
    link.Shown = LinkShownText(name);
    for (size_t i = 0; i < 5; ++i) link.Raw[i] = static_cast<uint8_t>(shown[p + 1 + i]);
    link.Pos = static_cast<uint16_t>(p);
    shown.replace(p, kItemLinkRawSize, link.Shown);
    from = p + link.Shown.size();
    ++LinkCount;
  }
  for (int i = LinkCount; i < kMaxItemLinks; ++i) Links[static_cast<size_t>(i)] = rItemFocus{};
  LinksAllowed = LinkCount < kMaxItemLinks ? 1 : 0;
  HasLinks = LinkCount > 0 ? 1 : 0;
  return shown;
}

void Tqe_Editor::Rebuild() {
  if (expandLinks_) {
    DisplayText = ExpandItemLinks(RawText);
  } else {
    DisplayText = RawText;
  }
  DisplayLength = static_cast<int>(DisplayText.size());
  RawLength = static_cast<int>(RawText.size());
  Caret = std::clamp(Caret, 0, DisplayLength);
  RawCaret = RawPosOf(Caret);
}

int Tqe_Editor::RawPosOf(int displayPos) const {
  int raw = displayPos;
  for (int i = 0; i < LinkCount; ++i) {
    const rItemFocus& l = Links[static_cast<size_t>(i)];
    int len = static_cast<int>(l.Shown.size());
    if (l.Pos + len <= displayPos) {
      raw -= len - kItemLinkRawSize;
    } else if (l.Pos < displayPos) {
      raw -= displayPos - l.Pos;  // inside a link: its raw start
    }
  }
  return std::clamp(raw, 0, static_cast<int>(RawText.size()));
}

int Tqe_Editor::LinkIndexAt(int pos, bool includeEnd) const {
  for (int i = 0; i < LinkCount; ++i) {
    const rItemFocus& l = Links[static_cast<size_t>(i)];
    int end = l.Pos + static_cast<int>(l.Shown.size());
    if (includeEnd ? (pos > l.Pos && pos <= end) : (pos >= l.Pos && pos < end)) return i;
  }
  return -1;
}

bool Tqe_Editor::IsCharBoundary(int n) const {
  if (n < 1 || n > DisplayLength) return true;
  int i = 0;
  while (i < n) {
    int s = gbkwalk::CharSizeAt(DisplayText, i);
    if (i + s == n) return true;
    if (i + s > n) return false;
    i += s;
  }
  return true;
}

int Tqe_Editor::UnitBefore(int caret) {
  CaretInLink = 0;
  if (caret <= 0) return 0;
  int li = LinkIndexAt(caret, true);
  if (li >= 0) {
    CaretInLink = 1;
    return caret - Links[static_cast<size_t>(li)].Pos;
  }
  int i = 0;
  while (i < caret) {
    int s = std::max(1, gbkwalk::CharSizeAt(DisplayText, i));
    if (i + s >= caret) return caret - i;
    i += s;
  }
  return 0;
}

int Tqe_Editor::UnitAfter(int caret) {
  CaretInLink = 0;
  if (caret < 0 || caret >= DisplayLength) return 0;
  int li = LinkIndexAt(caret, false);
  if (li >= 0) {
    CaretInLink = 1;
    const rItemFocus& l = Links[static_cast<size_t>(li)];
    return l.Pos + static_cast<int>(l.Shown.size()) - caret;
  }
  int i = 0;
  while (true) {
    int s = std::max(1, gbkwalk::CharSizeAt(DisplayText, i));
    if (i + s > caret) return std::min(i + s, DisplayLength) - caret;
    i += s;
  }
}

int Tqe_Editor::ColumnAfterLeftScroll() const {
  int c = Caret, v = VisibleChars;
  if (Alignment == 2) return IsCharBoundary(c + v - 5) ? 5 : 4;
  if (c <= 4) return c;
  return IsCharBoundary(c - 4) ? 4 : 3;
}

int Tqe_Editor::ColumnAfterRightScroll() const {
  int c = Caret, v = VisibleChars, d = DisplayLength;
  if (Alignment == 2) {
    if (c >= d - 4) return v - d + c;
    return IsCharBoundary(c + 4) ? v - 4 : v - 5;
  }
  return IsCharBoundary(c + 4 - v) ? v - 4 : v - 3;
}

int Tqe_Editor::ColumnAtEnd() const {
  int v = VisibleChars, d = DisplayLength;
  if (v >= d) return d;
  return IsCharBoundary(d - v) ? v : v - 1;
}

int Tqe_Editor::ColumnAtHome() const { return IsCharBoundary(VisibleChars) ? 0 : 1; }

void Tqe_Editor::SetText(const std::string& text) {
  RawText = text;
  if (!expandLinks_) LinkCount = 0;
  Rebuild();
  SendKey(kKeyEnd);
}

void Tqe_Editor::Clear() {
  RawText.clear();
  DisplayText.clear();
  DisplayLength = RawLength = 0;
  Caret = RawCaret = 0;
  LinkCount = 0;
  Links.fill(rItemFocus{});
  HasLinks = 0;
  LinksAllowed = 1;
  CaretInLink = 0;
  LeadPending = 0;
  Pending.clear();
  Relayout();
}

void Tqe_Editor::SendKey(uint16_t key) {
  uint16_t k = key;
  KeyDown(k, 0);
}

void Tqe_Editor::CharInput(uint8_t ch) {
  if (!Editable) return;
  // NUL and control bytes are never text: item links enter only through InsertItemLink, and the editing
  // keys (8, 9, 13, 27) through KeyDown. A control byte also drops a waiting lead byte.
  if (ch < 0x20) {
    LeadPending = 0;
    return;
  }
  if (NumbersOnly && (ch < '0' || ch > '9')) return;
  if (!TakeTypedByte(ch, LeadPending, Pending)) return;
  int n = static_cast<int>(Pending.size());
  bool overwrite = !InsertMode && Caret < DisplayLength;
  int replaced = 0;  // columns of what was overwritten (1 single byte, 2 a pair or a link)
  if (!overwrite) {
    if (LimitOn && DisplayLength + n > MaxLength) return;
    RawText.insert(static_cast<size_t>(RawCaret), Pending);
    Caret += n;
    Rebuild();
  } else {
    int u = UnitAfter(Caret);
    bool inLink = CaretInLink != 0;
    if (!inLink && u == 1) {
      if (LimitOn && DisplayLength + n - 1 > MaxLength) return;
      RawText.replace(static_cast<size_t>(RawCaret), 1, Pending);
      replaced = 1;
    } else {
      int li = inLink ? LinkIndexAt(Caret, false) : -1;
      int rawStart = li >= 0 ? RawPosOf(Links[static_cast<size_t>(li)].Pos) : RawCaret;
      int rawSize = li >= 0 ? kItemLinkRawSize : u;
      RawText.replace(static_cast<size_t>(rawStart), static_cast<size_t>(rawSize), Pending);
      replaced = 2;
    }
    Caret += n;
    Rebuild();
    if (replaced == 2 && LimitOn && MaxLength - 6 >= DisplayLength && LinkCount < kMaxItemLinks) LinksAllowed = 1;
  }
  int v = VisibleChars;
  if (Alignment != 2) {
    Column = Column + n > v ? ColumnAfterRightScroll() : Column + n;
  } else if (!overwrite) {
    if (Column < n) Column = ColumnAfterLeftScroll();
  } else {
    int d = Column + replaced;
    if (d < n) {
      Column = ColumnAfterLeftScroll();
    } else if (d > v) {
      Column = ColumnAfterRightScroll();
    } else {
      Column = d;
    }
  }
  if (NumbersOnly) {
    long long value = 0;
    for (char c : DisplayText) {
      if (c < '0' || c > '9') break;
      value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
    }
    if (MinValue != 0 && value < MinValue) {
      SetText(std::to_string(MinValue));
    } else if (MaxValue != 0 && value > MaxValue) {
      SetText(std::to_string(MaxValue));
    }
  }
}

void Tqe_Editor::AfterLeftMove(int unit) {
  if (Alignment != 2) {
    Column = Column - unit < 1 ? ColumnAfterLeftScroll() : Column - unit;
  } else {
    Column = Column < unit ? ColumnAfterLeftScroll() : Column - unit;
  }
}

void Tqe_Editor::KeyDown(uint16_t& key, uint8_t shift) {
  if (!Editable) return;
  if (gbkwalk::KeyDropsWaitingLead(key)) LeadPending = 0;
  int v = VisibleChars;
  switch (key) {
    case kKeyBack: {
      if (DisplayLength == 0) break;
      int u = UnitBefore(Caret);
      if (u == 0) break;
      int li = CaretInLink ? LinkIndexAt(Caret, true) : -1;
      if (li >= 0) {
        RawText.erase(static_cast<size_t>(RawPosOf(Links[static_cast<size_t>(li)].Pos)), kItemLinkRawSize);
      } else {
        RawText.erase(static_cast<size_t>(RawCaret - u), static_cast<size_t>(u));
      }
      Caret -= u;
      Rebuild();
      AfterLeftMove(u);
      break;
    }
    case kKeyTab:
      if (OnTab) OnTab(key, shift);
      break;
    case kKeyEnter:
      if (OnEnter) OnEnter(key, shift);
      break;
    case kKeyEsc:
      Clear();
      break;
    case kKeyPageUp:
      if (OnPageUp) OnPageUp(key, shift);
      break;
    case kKeyPageDown:
      if (OnPageDown) OnPageDown(key, shift);
      break;
    case kKeyEnd:
      Caret = DisplayLength;
      RawCaret = RawLength;
      if (Alignment != 2) {
        Column = Caret <= v ? Caret : ColumnAtEnd();
      } else {
        Column = v;
      }
      break;
    case kKeyHome:
      Caret = 0;
      RawCaret = 0;
      if (Alignment != 2) {
        Column = 0;
      } else {
        Column = DisplayLength <= v ? v - DisplayLength : ColumnAtHome();
      }
      break;
    case kKeyLeft: {
      int u = UnitBefore(Caret);
      if (u == 0) break;
      Caret -= u;
      RawCaret = RawPosOf(Caret);
      AfterLeftMove(u);
      break;
    }
    case kKeyRight: {
      int u = UnitAfter(Caret);
      if (u == 0) break;
      Caret += u;
      RawCaret = RawPosOf(Caret);
      if (Alignment != 2) {
        Column = Column + u > v ? ColumnAfterRightScroll() : Column + u;
      } else {
        Column = Column < v ? Column + u : ColumnAfterRightScroll();
      }
      break;
    }
    case kKeyInsert:
      InsertMode = InsertMode ? 0 : 1;
      break;
    case kKeyDelete: {
      if (DisplayLength == 0) break;
      int u = UnitAfter(Caret);
      if (u == 0) break;
      int li = CaretInLink ? LinkIndexAt(Caret, false) : -1;
      if (li >= 0) {
        RawText.erase(static_cast<size_t>(RawPosOf(Links[static_cast<size_t>(li)].Pos)), kItemLinkRawSize);
      } else {
        RawText.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(u));
      }
      Rebuild();
      if (Alignment == 2) Column = Column < v ? Column + u : ColumnAfterRightScroll();
      break;
    }
    default:
      break;
  }
}

void Tqe_Editor::DrawBackPicture() {
  if (Picture < 0) return;
  TPoint o = Origin();
  UiDrawPicture(Picture, o.x + Left - 10, o.y + Top, true);
}

void Tqe_Editor::DrawCaret(int x, int y) {
  UiDrawPicturePart(CaretPicture, x, y, plat::Rect{0, 0, 1, CellHeight}, false);
}

void Tqe_Editor::Paint() {
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  Tqe_UiText& text = UiText();
  // The visible part of the shown text, cut only between characters.
  int s = std::clamp(Caret - Column, 0, DisplayLength);
  int e = std::clamp(Caret - Column + VisibleChars, 0, DisplayLength);
  if (s > 0 && s < DisplayLength && !IsCharBoundary(s)) ++s;
  if (e > 0 && e < DisplayLength && !IsCharBoundary(e)) --e;
  if (e < s) e = s;
  DrawBackPicture();
  if (!Caption.empty()) {
    text.DrawText(back, FontType, o.x + CaptionX, o.y + CaptionY, true, Caption, CellHeight, Width, 0, CaptionColor,
                  0);
  }
  int x = o.x + TextX;
  if (Alignment == 2) x -= (e - s) * CellWidth;
  int y = o.y + TextY;
  int wrap = (VisibleChars + 2) * CellWidth;
  if (e > s) {
    text.DrawText(back, FontType, x, y, true, std::string_view(DisplayText).substr(static_cast<size_t>(s),
                                                                                   static_cast<size_t>(e - s)),
                  CellHeight, wrap, BackColor, FontColor, 0);
  }
  for (int i = 0; i < LinkCount; ++i) {
    const rItemFocus& l = Links[static_cast<size_t>(i)];
    int a = std::max<int>(l.Pos, s), b = std::min<int>(l.Pos + static_cast<int>(l.Shown.size()), e);
    if (a >= b) continue;
    text.DrawText(back, FontType, x + (a - s) * CellWidth, y, true,
                  std::string_view(DisplayText).substr(static_cast<size_t>(a), static_cast<size_t>(b - a)),
                  CellHeight, wrap, BackColor, 0xFFE0, 0);
  }
  if (Focused) {
    if (MsPassedMoreThan(qe_CurrentTime, BlinkTime, 250)) {
      CaretOn = CaretOn ? 0 : 1;
      BlinkTime = qe_CurrentTime;
    }
    if (CaretOn) {
      int cx = Alignment == 2 ? o.x + TextX - (VisibleChars - Column) * CellWidth : o.x + TextX + Column * CellWidth;
      DrawCaret(cx, y);
    }
  }
}

void Tqe_Editor::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (Picture < 0) {
    if (MouseInside(manager)) manager.SetHover(this);
  } else {
    TPoint o = Origin();
    if (UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - (o.x + Left) + 10, manager.MouseY - (o.y + Top))) {
      manager.SetHover(this);
    }
  }
}

void Tqe_Editor::InsertItemLink(Tqe_Editor* editor, std::string_view link) {
  if (!editor || link.size() != kItemLinkRawSize || link[0] != '\0') return;
  if ((editor->LimitOn && editor->RawLength + kItemLinkRawSize > editor->MaxLength) ||
      editor->LinkCount >= kMaxItemLinks) {
    editor->LinksAllowed = 0;
    return;
  }
  bool atEnd = editor->RawCaret >= editor->RawLength;
  editor->RawText.insert(static_cast<size_t>(editor->RawCaret), link);
  int caret = editor->Caret;
  editor->Rebuild();
  editor->Caret = caret;
  editor->RawCaret = editor->RawPosOf(caret);
  editor->SendKey(atEnd ? kKeyEnd : kKeyRight);
}

// ---- Tqe_PasswdEditor ----

void Tqe_PasswdEditor::Paint() {
  TPoint o = Origin();
  std::string masked(RawText.size(), '*');
  int x = o.x + TextX;
  if (Alignment == 2) x -= static_cast<int>(masked.size()) * CellWidth;
  int y = o.y + TextY;
  DrawBackPicture();  // under the text, as in the plain editor
  if (!masked.empty()) {
    UiText().DrawText(UiBackSurface(), FontType, x, y, true, masked, CellHeight,
                      static_cast<int>(masked.size() + 2) * CellWidth, BackColor, FontColor, 0);
  }
  if (Focused) {
    if (++BlinkTime >= 6) {  // the password editor counts frames
      BlinkTime = 0;
      CaretOn = CaretOn ? 0 : 1;
    }
    if (CaretOn) {
      int cx = Alignment == 2 ? o.x + TextX - (VisibleChars - Column) * CellWidth : o.x + TextX + Column * CellWidth;
      DrawCaret(cx, y);
    }
  }
}

// ---- TDorn_Editor ----

TDorn_Editor::TDorn_Editor(Tqe_GrBasic* parent) : Tqe_Editor(parent) {
  expandLinks_ = false;
  Alignment = 0;
  SetFontType(0);
  CaretPicture = UiPictures().IndexOfPicture("crt001");
}

void TDorn_Editor::KeyDown(uint16_t& key, uint8_t shift) {
  if (!Editable) return;
  switch (key) {
    case kKeyBack:
    case kKeyEnter:
    case kKeyEsc:
    case kKeyEnd:
    case kKeyHome:
    case kKeyLeft:
    case kKeyRight:
    case kKeyInsert:
    case kKeyDelete:
      Tqe_Editor::KeyDown(key, shift);
      break;
    default:
      break;  // Tab, Page Up, Page Down and every other key do nothing here
  }
}

void AppendItemLinkData(const Tqe_Editor& editor, std::string& data) {
  data.clear();
  data += static_cast<char>(editor.LinkCount);
  for (int i = 0; i < editor.LinkCount && i < kMaxItemLinks; ++i) {
    for (uint8_t b : editor.Links[static_cast<size_t>(i)].Raw) data += static_cast<char>(b);
  }
}
