#include "windows/chat/qe_noteform.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "role/Mef_HighLevelSkill.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/chat/Vor_NotePop.h"
#include "windows/chat/qe_chathooks.h"
#include "core/qe_gameset.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

Tqe_NoteForm* qe_NoteForm = nullptr;
Tqe_NoteForm2* qe_NoteForm2 = nullptr;

namespace {

constexpr int kOptShowNotices = 83;
// The narrowest open part of the notice strip beside windows that holds the notices (a few words).
constexpr int kHoldColumnsMin = 8;
// A page of a notice shown there is in view for its length in bytes and this many more, shared out of the time
// the strip gives the notice, so that a short page is not gone before it is read.
constexpr int64_t kPageSettleBytes = 6;

// Row colours of the fixed table (channels 0..14) and the back colours that differ from it.
constexpr std::array<uint16_t, 15> kChannelText{0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                0xF816, 0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0};
// The second row: the text colours of the highlighted row of the framed mode.
constexpr std::array<uint16_t, 15> kChannelBack{0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                0xF816, 0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F};

bool ShowNotices() { return !qe_GameSet || qe_GameSet->Options[kOptShowNotices] != 0; }

// The shown name of a linked item; false when the code is not an item of the table.
bool LinkName(const uint8_t* item, std::string& shown) {
  const uint16_t code = static_cast<uint16_t>(item[0] | (item[1] << 8));
  std::string name;
  if (!UiItems().ItemNameOfCode(code, name)) return false;
  shown = "【" + name + "】";
  return true;
}

}  // namespace

Tqe_NoteForm::Tqe_NoteForm() {
  SetNoticeSink(this);
  SetBounds(0, 64, 280, 368);
  SetBorderWidth(8);
  LoadFrameSet2();
  FontColor = 31;
  BackgroundPicture = UiPictures().IndexOfPicture("add015");
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  auto button = [this](int y, const char* picture, TNotifyEvent click) {
    auto* b = new Tqe_Button(this);
    b->SetBounds(0, y, 12, 12);
    b->Picture = UiPictures().IndexOfPicture(picture);
    b->OnClick = std::move(click);
    return b;
  };
  ModeButton = button(4, "scr009", [this] { CycleMode(qe_SceneCtrl && qe_SceneCtrl->SceneKind == 2); });
  ClearChatButton = button(-23, "scr009", [this] { ClearButton(); });
  LineUpButton = button(20, "scr007", [this] { LineUp(); });
  LineDownButton = button(Height - 32, "scr008", [this] { LineDown(); });
  Thumb = new Tqe_ScrollButton(this);
  Thumb->SetBounds(1, 36, 10, 10);
  Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Thumb->Axis = 1;
  Thumb->MinPos = 36;
  Thumb->MaxPos = Height - 46;
  Thumb->OnMove = [this] { ScrollByThumb(); };
  NotePop = new TVor_NotePop();
  NotePop->Note = this;
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(NotePop);
    qe_MenuHandler->SetWindowVisible(NotePop, false);
  } else {
    NotePop->SetVisible(false);
  }
}

Tqe_NoteForm::~Tqe_NoteForm() {
  DropNoticeSink(this);
  if (!NotePop) return;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(NotePop);
  delete NotePop;
  NotePop = nullptr;
}

void Tqe_NoteForm::HeightChanged() {
  if (LineDownButton) LineDownButton->SetTop(Height - 32);
  if (Thumb) Thumb->MaxPos = Height - 46;
  UpdateThumb();
}

int Tqe_NoteForm::GetTag() {
  if (qe_MenuHandler) {
    const int y = qe_MenuHandler->MouseY;
    if ((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height)) return -7;
  }
  return Tag;
}

bool Tqe_NoteForm::LetsPressThrough(int, int y) const {
  if (Framed || LinkHovered) return false;
  return !((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height));
}

void Tqe_NoteForm::MouseDown(uint8_t, int, int y) {
  if (y >= Top && y < Top + 10) {
    ResizeEdge = 1;
    Resizing = true;
  } else if (y >= Top + Height - 10 && y < Top + Height) {
    ResizeEdge = 2;
    Resizing = true;
  }
}

void Tqe_NoteForm::MouseDrag(uint8_t, int, int y) {
  if (!Resizing) return;
  if (ResizeEdge == 1) {
    if (y < 74 || y > 342) return;
    Top = y;
    Height = 442 - y;
    KeptDistance = y - 64;
  } else {
    if (y < Top + 100 || y > Top + 358) return;
    KeptDistance = Top + 368 - y;
    Height = y - Top + 10;
  }
  HeightChanged();
}

void Tqe_NoteForm::MouseUp(uint8_t, int, int) {
  Resizing = false;
  if (UiHooks().setCursorDragging) UiHooks().setCursorDragging(false, false);
}

void Tqe_NoteForm::LoadFromStream(plat::ByteReader& stream) {
  const int32_t height = stream.I32();
  if (stream.Failed() || height < 44 || height > 368) return;  // a broken record keeps the window as it is
  Height = height;
  HeightChanged();
}

void Tqe_NoteForm::SaveToStream(plat::ByteWriter& stream) { stream.I32(Height); }

void Tqe_NoteForm::SaveLayout(plat::ByteWriter& stream) {
  stream.I32(Top).U8(static_cast<uint8_t>(ResizeEdge));
  SaveToStream(stream);
}

bool Tqe_NoteForm::LoadLayout(plat::ByteReader& stream) {
  const int32_t top = stream.I32();
  const uint8_t edge = stream.U8();
  const size_t at = stream.Pos();
  const int32_t height = stream.I32();
  if (stream.Failed()) return false;
  // The top edge drags between 74 and 342 with the bottom kept at 442; the bottom edge drags the height from
  // 110 to 368 below whatever top the window has.
  const bool byTop = edge == 1 && top >= 74 && top <= 342 && height == 442 - top;
  const bool byBottom = edge == 2 && top >= 64 && top <= 342 && height >= 110 && height <= 368;
  if (!byTop && !byBottom) return false;
  Top = top;
  ResizeEdge = edge;
  KeptDistance = edge == 1 ? top - 64 : 378 - height;
  stream.Seek(at);
  LoadFromStream(stream);
  return true;
}

void Tqe_NoteForm::UpdateThumb() {
  if (!Thumb) return;
  const int n = static_cast<int>(Rows.size()), v = VisibleRows();
  const int top = Thumb->MinPos, bottom = Thumb->MaxPos;
  if (v < n) {
    Thumb->Top = std::min(bottom, top + (bottom - top) * FirstRow / (n - v));
  } else {
    Thumb->Top = top;
    FirstRow = 0;
  }
}

void Tqe_NoteForm::ScrollByThumb() {
  if (!Thumb) return;
  const int n = static_cast<int>(Rows.size()), v = VisibleRows();
  const int range = Thumb->MaxPos - Thumb->MinPos;
  FirstRow = v < n && range > 0 ? (n - v) * (Thumb->Top - Thumb->MinPos) / range : 0;
}

void Tqe_NoteForm::SetFontType(int type) {
  static constexpr int kCells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  if (type < 0 || type > 2) return;
  FontType = type;
  CellWidth = kCells[type][0];
  LineHeight = kCells[type][1];
}

// ---- the notice strip ----

std::string Tqe_NoteForm::CutToBytes(std::string_view text, int n) {
  if (n <= 0) return {};
  if (static_cast<int>(text.size()) <= n) return std::string(text);
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > static_cast<size_t>(n)) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

size_t Tqe_NoteForm::NoticesInView() const {
  if (Notices.empty()) return 0;
  // Where each notice starts, in columns from the strip's left edge, as the strip's pace puts it.
  const int64_t columns = Columns();
  int64_t end = static_cast<int64_t>(Notices.front().Gap()) + static_cast<int64_t>(Notices.front().Text.size()) -
                NoticeScroll;
  size_t n = 1;
  for (; n < Notices.size(); ++n) {
    const int64_t start = end + Notices[n].Gap();
    if (start >= columns) break;
    end = start + static_cast<int64_t>(Notices[n].Text.size());
  }
  return n;
}

void Tqe_NoteForm::AddNotice(const std::string& text, int colour) {
  if (Notices.size() >= kNoticeQueueMax) {
    const size_t from = NoticesInView();
    const size_t drop = std::min(Notices.size() - kNoticeQueueKept, Notices.size() - from);
    if (drop > 0) {
      Notices.erase(Notices.begin() + static_cast<std::ptrdiff_t>(from),
                    Notices.begin() + static_cast<std::ptrdiff_t>(from + drop));
      WriteWarningLog("notice strip: " + std::to_string(drop) + " waiting notices dropped to make way (at most " +
                      std::to_string(kNoticeQueueMax) + " queued)");
    }
  }
  int64_t sum = 0;
  for (const auto& e : Notices) sum += static_cast<int64_t>(e.Text.size()) + e.Gap();
  if (Notices.empty()) {
    NoticeScroll = 0;
    NoticeLastStep = CurrentTimeMs;
  }
  const int64_t remaining = sum - NoticeScroll;
  const int columns = Columns();
  int gap = remaining >= columns ? kNoticeGapMin : static_cast<int>(columns - remaining);
  gap = std::clamp(gap, kNoticeGapMin, 255);
  Notices.push_back({text, static_cast<uint16_t>(gap * 256 + (colour & 0xFF))});
}

std::vector<plat::Rect> Tqe_NoteForm::StripOpenParts(const plat::Rect& band) const {
  std::vector<plat::Rect> parts{band};
  if (!qe_MenuHandler) return parts;
  for (const Tqe_GrBasic* w : qe_MenuHandler->Windows.Items()) {
    if (w == this || !w->Visible) continue;
    const plat::Rect cover = w->GetBounds();
    std::vector<plat::Rect> rest;
    for (const plat::Rect& p : parts) {
      const plat::Rect c = plat::Intersect(p, cover);
      if (c.Empty()) {
        rest.push_back(p);
        continue;
      }
      // A window that reaches into the strip's row takes the row's whole height over its columns: glyphs
      // are never cut at its edge (their tops over the window's border, their feet hidden), only what lies
      // left and right of it shows.
      if (c.left > p.left) rest.push_back({p.left, p.top, c.left, p.bottom});
      if (c.right < p.right) rest.push_back({c.right, p.top, p.right, p.bottom});
    }
    parts.swap(rest);
  }
  return parts;
}

std::vector<plat::Rect> Tqe_NoteForm::GameMarginParts(const std::vector<plat::Rect>& parts) const {
  std::vector<plat::Rect> margins;
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return margins;
  const int stripLeft = Left + 20;
  // A column of the strip's row is margin when the game drew nothing there: every pixel of it is still black.
  const auto blank = [&](int x, const plat::Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      if (x < view.clip.left || x >= view.clip.right || y < view.clip.top || y >= view.clip.bottom) return false;
      if (*view.At(x, y) != 0) return false;
    }
    return true;
  };
  for (const plat::Rect& part : parts) {
    // Whole 8-pixel cells from the strip's left edge, so that a glyph's cell is either all margin or none.
    int cell = stripLeft + (std::max(part.left - stripLeft, 0) + 7) / 8 * 8;
    int runStart = -1;
    const auto close = [&](int end) {
      if (runStart >= 0 && end - runStart >= kHoldColumnsMin * 8) margins.push_back({runStart, part.top, end, part.bottom});
      runStart = -1;
    };
    for (; cell + 8 <= part.right; cell += 8) {
      bool free = true;
      for (int x = cell; x < cell + 8 && free; ++x) free = blank(x, part);
      if (free && runStart < 0) runStart = cell;
      if (!free) close(cell);
    }
    close(cell);
  }
  return margins;
}

// The text drawn from `x` with only the glyphs that lie wholly inside the part's columns: a glyph that a window's
// left or right edge would cut in two is left blank, so no half glyph stands at the window's side.
std::string Tqe_NoteForm::WholeGlyphsIn(std::string_view text, int x, const plat::Rect& part) {
  std::string kept(text);
  for (size_t i = 0; i < kept.size();) {
    const size_t bytes = static_cast<uint8_t>(kept[i]) >= 0x80 && i + 1 < kept.size() ? 2 : 1;
    const int right = x + static_cast<int>(bytes) * 8;
    if (x < part.left || right > part.right) kept.replace(i, bytes, bytes, ' ');
    x = right;
    i += bytes;
  }
  return kept;
}

void Tqe_NoteForm::ScrollNotices() { ScrollNotices(false); }

void Tqe_NoteForm::ScrollNotices(bool overWindows) {
  if (Notices.empty()) return;
  const int columns = Columns();
  const int stripLeft = Left + 20, stripTop = Top + 10;
  // Drawn over the windows, the strip shows only where no window is, so a window's own rows stay whole; while
  // windows cover all of it, it waits for them, so no notice passes unseen.
  std::vector<plat::Rect> parts{plat::MakeRect(stripLeft, stripTop, Width, LineHeight)};
  if (overWindows) parts = StripOpenParts(parts.front());
  // While a game's screen is up the strip keeps to the screen's empty margin beside the game's picture, where a
  // part of a few words is free, from the game's first frame until it has left, whether or not the player has
  // cleared the chat; with none it waits, neither moving nor drawn: nothing the player must click or read in the
  // game lies under it, and no notice passes unseen. Those that waited so come in at a quicker pace once the game
  // has left, so that the game's result behind them is not long in coming.
  const bool gameUp = qe_SceneCtrl && qe_SceneCtrl->isMiniGameScene();
  if (overWindows && gameUp) parts = GameMarginParts(parts);
  if (parts.empty()) {
    if (overWindows && gameUp) NoticesHeldBack = Notices.size();
    return;
  }
  NoticesHeldBack = std::min(NoticesHeldBack, Notices.size());
  if (NoticesHeldBack > 0 && !gameUp) NoticeInterval = std::min(NoticeInterval, kNoticeCatchUpInterval);
  const NoticeEntry& first = Notices.front();
  const std::string line = std::string(first.Gap(), ' ') + first.Text;
  const uint32_t elapsed = CurrentTimeMs - NoticeLastStep;
  const bool wide = NoticeScroll < static_cast<int>(line.size()) && static_cast<uint8_t>(line[NoticeScroll]) >= 0x80;
  if (!wide && elapsed > NoticeInterval) {
    NoticeScroll += 1;
    NoticeLastStep = CurrentTimeMs;
  } else if (wide && elapsed > 2u * NoticeInterval) {
    NoticeScroll += 2;
    NoticeLastStep = CurrentTimeMs;
  }
  if (NoticeScroll >= static_cast<int>(line.size())) {
    Notices.erase(Notices.begin());
    NoticeScroll = 0;
    const size_t n = Notices.size();
    NoticeInterval = n <= 4 ? 100 : n <= 9 ? 50 : n <= 14 ? 20 : n <= 20 ? 10 : 0;
    if (NoticesHeldBack > 0) --NoticesHeldBack;
  }
  if (!ShowNotices()) return;
  // Where windows cover the strip's right part, the widest open part left of them shows the notices whole: a
  // notice that comes in under the windows stands at that part's right end until the strip's pace brings it
  // there, and stays at its left end until the strip lets it go, so that it is in view, whole, for as long as
  // the strip holds it. One longer than the part is shown there in pages that each fit it whole, one after the
  // other, each standing still for its share of that time. A later notice shows there only once it fits whole
  // beside the one before. The pace and the order of the notices stay the same.
  int holdLeft = 0, holdRight = -1;  // columns from the strip's left edge; none while holdRight < 0
  const plat::Rect* holdPart = nullptr;
  if (overWindows) {
    const int stripRight = stripLeft + columns * 8;
    for (const plat::Rect& part : parts) {
      if (part.right >= stripRight) continue;
      const int left = (std::max(part.left, stripLeft) - stripLeft + 7) / 8;
      const int right = (std::min(part.right, stripRight) - stripLeft) / 8;
      if (right - left >= kHoldColumnsMin && right - left > holdRight - holdLeft) {
        holdLeft = left, holdRight = right;
        holdPart = &part;
      }
    }
  }
  // The part of a notice's text shown from x (pixels from the strip's left edge; below 0 its head has left).
  auto shownFrom = [columns](const std::string& text, int x) {
    if (x >= 0) return CutToBytes(text, columns - x / 8);
    const size_t skip = static_cast<size_t>(-x / 8);
    std::string shown = CutToBytes(text, columns + static_cast<int>(skip));
    return skip < shown.size() ? shown.substr(skip) : std::string();
  };
  // Each notice's place as the strip's pace puts it (`paced`) and where it is drawn.
  int pacedEnd = 0, drawnEnd = 0;
  for (size_t k = 0; k < Notices.size(); ++k) {
    const NoticeEntry& e = Notices[k];
    const int gap = e.Gap();
    const int paced = k == 0 ? (gap - NoticeScroll) * 8 : pacedEnd + gap * 8;
    pacedEnd = std::max(paced, 0) + static_cast<int>(shownFrom(e.Text, paced).size()) * 8;
    int x = paced;
    std::string shown;
    bool held = false;
    if (holdRight >= 0 && paced < columns * 8) {
      held = true;
      const int width = holdRight - holdLeft;
      if (static_cast<int>(e.Text.size()) <= width) {
        x = std::clamp(paced, holdLeft * 8, (holdRight - static_cast<int>(e.Text.size())) * 8);
        shown = e.Text;
      } else {
        // The bytes of its line (gap and text) the strip has let go so far pick the page: each page is in view
        // for a share of the notice's time that grows with its length, a short page's a little more.
        const int line = gap + static_cast<int>(e.Text.size());
        const int gone = std::clamp(gap - paced / 8, 0, line - 1);
        const auto pages = NoticePages(e.Text, width);
        int64_t total = 0;
        for (const auto& [from, to] : pages) total += static_cast<int64_t>(to - from) + kPageSettleBytes;
        int64_t before = 0;
        for (const auto& [from, to] : pages) {
          shown = e.Text.substr(from, to - from);
          before += static_cast<int64_t>(to - from) + kPageSettleBytes;
          if (static_cast<int64_t>(gone) * total < before * line) break;
        }
        x = holdLeft * 8;
      }
      if (k > 0) x = std::max(x, drawnEnd + gap * 8);
    } else {
      shown = shownFrom(e.Text, paced);
    }
    const bool wholeInHold = held && x + static_cast<int>(shown.size()) * 8 <= holdRight * 8;
    x = std::max(x, 0);
    const int c = e.Colour() <= 4 ? e.Colour() : 0;
    for (const plat::Rect& part : parts) {
      if (&part == holdPart && !wholeInHold) continue;  // no notice stands cut in the part that holds them
      plat::SurfaceView view = UiBackSurface();
      view.clip = plat::Intersect(view.clip, part);
      if (view.clip.Empty()) continue;
      UiText().DrawText(view, FontType, stripLeft + x, stripTop, true, WholeGlyphsIn(shown, stripLeft + x, part),
                        LineHeight, Width, NoticeBackColours[c], NoticeTextColours[c], 0);
    }
    drawnEnd = x + static_cast<int>(shown.size()) * 8;
    if (held && !wholeInHold) drawnEnd = std::max(drawnEnd, holdRight * 8);
    if (pacedEnd >= columns * 8 && drawnEnd >= columns * 8) break;
  }
}

std::vector<std::pair<size_t, size_t>> Tqe_NoteForm::NoticePages(std::string_view text, int width) {
  const auto step = [&](size_t i) { return static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2u : 1u; };
  // A page ends after a blank or a stop, comma or mark when one stands in its second half, and no page begins
  // with a stop, comma or mark.
  const auto mark = [&](size_t i, size_t n) {
    if (n == 1) return std::string_view(",.!?;:").find(text[i]) != std::string_view::npos;
    const std::string_view g = text.substr(i, 2);
    return g == "，" || g == "。" || g == "！" || g == "？" || g == "、" || g == "：" || g == "；";
  };
  const auto breaksAfter = [&](size_t i, size_t n) { return (n == 1 && text[i] == ' ') || mark(i, n); };
  const auto cut = [&](size_t w) {
    std::vector<std::pair<size_t, size_t>> pages;
    size_t from = 0;
    while (from < text.size()) {
      while (from < text.size() && text[from] == ' ') ++from;  // a page does not begin with blanks
      if (from >= text.size()) break;
      size_t to = from, lastBreak = 0;
      while (to < text.size() && to + step(to) - from <= w) {
        const size_t n = step(to);
        if (breaksAfter(to, n) && (to + n - from) * 2 >= w) lastBreak = to + n;
        to += n;
      }
      if (to == from) to += step(to);  // a part narrower than one glyph still shows it
      if (to < text.size() && lastBreak > from) {
        to = lastBreak;
      } else if (to < text.size() && mark(to, step(to))) {
        // The mark goes onto the next page with the glyph before it.
        size_t back = from;
        for (size_t i = from; i < to; i += step(i)) back = i;
        if (back > from) to = back;
      }
      size_t end = to;
      while (end > from && text[end - 1] == ' ') --end;  // nor ends with them
      pages.emplace_back(from, end);
      from = to;
    }
    return pages;
  };
  // As many pages as the part needs, of lengths as even as the text allows.
  const size_t w = static_cast<size_t>(std::max(width, 1));
  std::vector<std::pair<size_t, size_t>> pages = cut(w);
  if (pages.size() > 1)
    for (size_t even = (text.size() + pages.size() - 1) / pages.size(); even < w; ++even) {
      std::vector<std::pair<size_t, size_t>> tried = cut(even);
      if (tried.size() == pages.size()) return tried;
    }
  return pages;
}

void Tqe_NoteForm::TickNotices() {
  if (!Framed) ScrollNotices(true);
}

// ---- the chat pane ----

bool Tqe_NoteForm::HasAttachedItem(const std::array<uint8_t, 5>& item) const {
  return std::find(AttachedItems.begin(), AttachedItems.end(), item) != AttachedItems.end();
}

void Tqe_NoteForm::SetAttachedItems(std::string& body) {
  AttachedItems.clear();
  if (body.empty()) return;
  TMsgBody in(body);
  const size_t count = in.U8();
  // The count is clamped by the whole entries that follow.
  for (size_t i = 0; i < count && in.Remaining() >= 5; ++i) {
    std::array<uint8_t, 5> item{};
    in.Bytes(item.data(), item.size());
    if (AttachedItems.size() < static_cast<size_t>(kAttachedMax)) AttachedItems.push_back(item);
  }
  body.erase(0, std::min(body.size(), 1 + count * 5));
}

std::string Tqe_NoteForm::ConvertLineLinks(const std::string& text, bool checkAttached) {
  std::string out;
  LineSpanCount = 0;
  int lengthExtra = 0;  // sum over earlier links of their display length minus 6
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\0' || i + 6 > text.size() || LineSpanCount >= kLineLinks) {
      out += text[i++];
      continue;
    }
    std::array<uint8_t, 5> item{};
    for (int b = 0; b < 5; ++b) item[b] = static_cast<uint8_t>(text[i + 1 + b]);
    if (checkAttached && !HasAttachedItem(item)) {
      i += 6;  // a link that is not attached disappears
      continue;
    }
    std::string shown;
    if (!LinkName(item.data(), shown)) {  // unknown item: the rest keeps its raw bytes
      out.append(text, i, std::string::npos);
      break;
    }
    TNote_ItemFocus& span = LineSpans[LineSpanCount++];
    span.Text = shown;
    span.ItemCode = static_cast<uint16_t>(item[0] | (item[1] << 8));
    span.DisplayOffset = static_cast<uint16_t>(out.size());
    span.RawOffset = static_cast<uint16_t>(out.size() - lengthExtra);
    lengthExtra += static_cast<int>(shown.size()) - 6;
    out += shown;
    i += 6;
  }
  return out;
}

std::string Tqe_NoteForm::ConvertRowLinks(const std::string& text, bool checkAttached,
                                          std::array<rItemFocus, kRowLinks>& slots) {
  std::string out;
  int n = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\0' || i + 6 > text.size() || n >= kRowLinks) {
      out += text[i++];
      continue;
    }
    std::array<uint8_t, 5> item{};
    for (int b = 0; b < 5; ++b) item[b] = static_cast<uint8_t>(text[i + 1 + b]);
    if (checkAttached && !HasAttachedItem(item)) {
      i += 6;
      continue;
    }
    std::string shown;
    if (!LinkName(item.data(), shown) || shown == "【】") {  // no name: the rest keeps its raw bytes
      slots[n] = {};
      out.append(text, i, std::string::npos);
      break;
    }
    slots[n].Text = shown;
    slots[n].Item = item;
    slots[n].X = static_cast<int>(out.size()) * 8;
    ++n;
    out += shown;
    i += 6;
  }
  return out;
}

int Tqe_NoteForm::WrapLengthPlain(const std::string& text) const {
  const int limit = Columns() - 4;
  if (static_cast<int>(text.size()) <= limit) return 0;
  return static_cast<int>(CutToBytes(text, limit).size());
}

int Tqe_NoteForm::WrapLength(const std::string& converted) const {
  const int columns = Columns();
  if (static_cast<int>(converted.size()) <= columns) return 0;
  const int c = static_cast<int>(CutToBytes(converted, columns).size());
  int last = -1;  // the last link that starts before the cut
  for (int k = 0; k < LineSpanCount; ++k) {
    const TNote_ItemFocus& s = LineSpans[k];
    const int start = s.DisplayOffset, end = start + static_cast<int>(s.Text.size());
    if (c > start && c < end) return s.RawOffset;  // links are never split
    if (start < c) last = k;
  }
  if (last < 0) return c;
  const TNote_ItemFocus& s = LineSpans[last];
  return s.RawOffset + 6 + c - s.DisplayOffset - static_cast<int>(s.Text.size());
}

void Tqe_NoteForm::AddRow(const std::string& rowText, uint8_t channel, bool checkAttached, int32_t sender) {
  if (static_cast<int>(Rows.size()) >= kStoreCapacity) {
    Rows.erase(Rows.begin());
    ChatRowAttributes.erase(ChatRowAttributes.begin());
    RowLinks.erase(RowLinks.begin());
  }
  std::array<rItemFocus, kRowLinks> slots{};
  Rows.push_back(ConvertRowLinks(rowText, checkAttached, slots));
  RowLinks.push_back(slots);
  ChatRowAttributes.push_back({channel, sender, static_cast<int32_t>(Lines.size()) - 1});
}

void Tqe_NoteForm::AddChatLine(const std::string& text, uint8_t channel, bool checkAttached, int32_t senderId) {
  const int oldRows = static_cast<int>(Rows.size());
  std::string converted = ConvertLineLinks(text, checkAttached);
  if (static_cast<int>(Lines.size()) >= kStoreCapacity) {
    Lines.erase(Lines.begin());
    for (auto& a : ChatRowAttributes)
      if (a.LineIndex != 0) --a.LineIndex;
  }
  Lines.push_back(CutToBytes(converted, kLineBytes));
  int32_t sender = channel == 9 ? -1 : senderId;
  std::string rest = text;
  int indent = 0;  // a continuation row starts with four blanks: a cut inside them would never end the line
  while (!rest.empty()) {
    const bool linked = channel <= 9 || channel == 13;
    const int length = linked ? WrapLength(converted) : WrapLengthPlain(rest);
    if (length <= indent || length >= static_cast<int>(rest.size())) {
      AddRow(rest, channel, checkAttached, sender);
      break;
    }
    AddRow(rest.substr(0, static_cast<size_t>(length)), channel, checkAttached, sender);
    rest = "    " + rest.substr(static_cast<size_t>(length));
    indent = 4;
    converted = ConvertLineLinks(rest, checkAttached);
    sender = -1;
  }
  if (FirstRow + VisibleRows() >= oldRows) ScrollToEnd();
}

void Tqe_NoteForm::ClearChat() {
  Rows.clear();
  ChatRowAttributes.clear();
  RowLinks.clear();
  Lines.clear();
  LineSpanCount = 0;
  FirstRow = 0;
  UpdateThumb();
}

void Tqe_NoteForm::LineUp() {
  if (FirstRow >= 1) --FirstRow;
  UpdateThumb();
}

void Tqe_NoteForm::LineDown() {
  if (FirstRow < static_cast<int>(Rows.size()) - VisibleRows()) ++FirstRow;
  UpdateThumb();
}

void Tqe_NoteForm::ScrollToEnd() {
  FirstRow = std::max(0, static_cast<int>(Rows.size()) - VisibleRows());
  UpdateThumb();
}

void Tqe_NoteForm::CycleMode(bool fightScene) {
  int next = Mode % 3 + 1;
  if (fightScene && next == 2) next = 3;
  Mode = next;
  if (!fightScene) Framed = Mode == 2;
}

int Tqe_NoteForm::RowAtMouse(int x, int y) const {
  const int left = Left + 20, top = Top + 32;
  if (x < left || x >= left + Columns() * CellWidth || y < top || y >= top + VisibleRows() * (LineHeight + 1))
    return -1;
  return (y - top) / (LineHeight + 1);
}

int Tqe_NoteForm::LineColourRow(uint8_t channel) {
  switch (channel) {
    case 1: return 0;
    case 3: return 1;
    case 7: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 9:
    case 13: return 6;
    case 15: return 7;
    default: return -1;
  }
}

uint16_t Tqe_NoteForm::LineColour(uint8_t channel) {
  const int row = LineColourRow(channel);
  if (row < 0 || !qe_GameSet) return 0;
  return qe_GameSet->ChatColours[static_cast<size_t>(row)];
}

Tqe_NoteForm::TRowStyle Tqe_NoteForm::RowStyle(uint8_t channel) {
  if (LineColourRow(channel) >= 0) return {LineColour(channel), 0, false, 0};
  switch (channel) {
    case 10: return {0xFFE0, 0xF800, true, 1};
    case 11: return {0x07E0, 0x001F, true, 1};
    case 12: return {0x07FF, 0xF800, true, 1};
    case 14: return {0xFFE0, 0x001F, true, 1};
    case 16: return {0x07E0, 0x001F, true, 0};
    case 2: return {0xFFE0, 0, false, 0};
    case 8: return {0xF816, 0, false, 0};
    default: return {kChannelText[0], 0, false, 0};  // channel 0 and channels of neither table
  }
}

int Tqe_NoteForm::RowOfLine(int line) const {
  return line >= 0 && line < static_cast<int>(lineRows_.size()) ? lineRows_[static_cast<size_t>(line)] : -1;
}

void Tqe_NoteForm::DrawRows() {
  const bool notices = ShowNotices();
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : -1, my = qe_MenuHandler ? qe_MenuHandler->MouseY : -1;
  const int mouseLine = RowAtMouse(mx, my);
  lineRows_.assign(static_cast<size_t>(std::max(0, VisibleRows())), -1);
  RowTextHovered = false;
  bool linkFound = false;
  int line = 0;
  for (int r = FirstRow; r < static_cast<int>(Rows.size()) && line < VisibleRows(); ++r) {
    const uint8_t ch = ChatRowAttributes[r].Channel;
    if (ch == 12 && !notices) continue;
    const int thisLine = line++;
    const int y = RowTop(thisLine);
    if (Mode == 3 && !Framed && ch != 10 && ch != 11 && ch != 12) continue;
    lineRows_[static_cast<size_t>(thisLine)] = r;
    TRowStyle st = RowStyle(ch);
    const bool underMouse = thisLine == mouseLine;
    if (Framed && underMouse) {
      // The row under the mouse, opaque on the window's back colour.
      if (ch == 14) st = {0x001F, 0xFFE0, true, st.Style};
      else if (ch == 16) st = {0x001F, 0x07E0, true, st.Style};
      else st = {ch < kChannelBack.size() ? kChannelBack[ch] : st.Text, BackColor, true, st.Style};
    }
    UiText().DrawText(UiBackSurface(), FontType, Left + 20, y, !st.Opaque, Rows[r], LineHeight, Width, st.Back,
                      st.Text, st.Style);
    if (underMouse && mx >= Left + 20 &&
        mx < Left + 20 + std::min(Width, UiText().TextWidth(FontType, Rows[r], st.Style)))
      RowTextHovered = true;
    for (int k = 0; k < kRowLinks; ++k) {
      const rItemFocus& link = RowLinks[r][k];
      if (link.Text.empty()) continue;
      const int lx = Left + 20 + link.X;
      const int lw = static_cast<int>(link.Text.size()) * CellWidth;
      bool lit = false;
      if (underMouse && !linkFound && mx >= lx && mx < lx + lw && my >= y && my < y + LineHeight) {
        linkFound = lit = true;
        LinkHovered = true;
        HoverRow = r;
        HoverSlot = k;
        HoverLinkX = lx;
        HoverLinkY = y;
      }
      UiText().DrawText(UiBackSurface(), FontType, lx, y, !lit, link.Text, LineHeight, Width, 0, 0xFFE0, 0);
    }
  }
}

void Tqe_NoteForm::DrawBackground() {
  if (BackgroundPicture < 0) return;
  constexpr int kPictureHeight = 368;
  if (ResizeEdge == 1) {
    UiDrawPicturePart(BackgroundPicture, Left, Top, {0, 0, Width, 10}, true);
    UiDrawPicturePart(BackgroundPicture, Left, Top + 10, {0, std::max(0, kPictureHeight - Height + 10), Width,
                                                          kPictureHeight}, true);
  } else {
    const int cut = std::max(0, kPictureHeight - KeptDistance);
    UiDrawPicturePart(BackgroundPicture, Left, Top, {0, 0, Width, cut}, true);
    UiDrawPicturePart(BackgroundPicture, Left, Top + cut, {0, kPictureHeight - 10, Width, kPictureHeight}, true);
  }
}

int Tqe_NoteForm::LifeSkillOfCode(uint16_t code) {
  static constexpr int kBlocks[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  for (int start : {63182, 63292, 63402})
    if (code >= start && code < start + 110) return kBlocks[(code - start) / 10];
  return 0;
}

namespace {

std::string LevelText(unsigned level) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3s", std::to_string(level).c_str());
  return buf;
}

std::string Percent(const Tqe_Role::TSkillEntry& e) {
  const uint64_t base = (static_cast<uint64_t>(e.Level) + 4) * (static_cast<uint64_t>(e.Level) + 4) * 10;
  return std::to_string(static_cast<uint64_t>(e.Experience) * 100 / base) + "%";
}

}  // namespace

bool Tqe_NoteForm::ProgressTexts(std::string& level, std::string& value) {
  bool any = false;
  auto levelValue = [&](const Tqe_Role::TSkillEntry& e) {
    level = LevelText(e.Level);
    value = std::to_string(e.Experience);
    any = true;
  };
  auto lifeLevelValue = [&](const Tqe_LifeSkillEntry& e) {
    level = LevelText(e.lifeLevel);
    value = std::to_string(e.lifePoints);
    any = true;
  };
  auto advanced = [&](int index) {
    if (!qe_Role || index < 0 || index >= Tqe_Role::kAdvancedSkills) return;
    const auto& e = qe_Role->AdvancedSkills[static_cast<size_t>(index)];
    level = LevelText(e.Level);
    value = Percent(e);
    any = true;
  };
  if (qe_Role) {
    const int s = qe_Role->WorkSelector;
    if (s >= 1 && s <= 99 && s - 1 < Tqe_Role::kLifeSkills) lifeLevelValue(qe_Role->lifeSkills[static_cast<size_t>(s - 1)]);
    else if (s >= 100 && s <= 200) advanced(s % 100);
    else if (s >= 201 && s <= 211) levelValue(qe_Role->SecondLifeSkills[static_cast<size_t>(s - 201)]);
  }
  if (Tmef_HighLevelSkill* h = qe_HighLevelSkill) {
    if (h->JustRaised >= 1 && h->JustRaised <= 16) {
      if (CurrentTimeMs - h->RaisedAt < 10000) advanced(h->JustRaised - 1);
      else h->JustRaised = 0;
    }
    if (h->HasJob && qe_Role) {
      if (h->JobMode == 0) {
        if (h->JobSkill >= 1 && h->JobSkill <= 16) advanced(h->JobSkill - 1);
      } else if (h->JobMode == 1) {
        level = LevelText(qe_Role->WorkLevel);
        value = std::to_string(qe_Role->WorkValue);
        any = true;
      } else if (h->JobMode == 2) {
        if (h->JobToolCode == 0) {
          if (h->JobLifeSkill < Tqe_Role::kLifeSkills) lifeLevelValue(qe_Role->lifeSkills[h->JobLifeSkill]);
        } else {
          levelValue(qe_Role->SecondLifeSkills[static_cast<size_t>(LifeSkillOfCode(h->JobToolCode))]);
        }
      }
    }
  }
  return any;
}

void Tqe_NoteForm::DrawProgressLine() {
  std::string level, value;
  if (!ProgressTexts(level, value)) return;
  const int y = qe_ControlForm && qe_ControlForm->LayoutFlag ? 538 : 428;
  UiText().DrawText(UiBackSurface(), FontType, Left + 60, y, true, "Lv   /", 20, Width, 0x001F, 0xFFFF, 0);
  UiText().DrawText(UiBackSurface(), FontType, Left + 76, y, true, level, 20, Width, 0x001F, 0xFFE0, 0);
  UiText().DrawText(UiBackSurface(), FontType, Left + 128, y, true, value, 20, Width, 0x001F, 0x07E0, 0);
}

void Tqe_NoteForm::CheckTooltip() {
  if (LinkHovered && TooltipDue && HoverRow >= 0 && HoverRow < static_cast<int>(RowLinks.size())) {
    const rItemFocus& link = RowLinks[static_cast<size_t>(HoverRow)][static_cast<size_t>(HoverSlot)];
    const int code = link.Item[0] | (link.Item[1] << 8), amount = link.Item[2] | (link.Item[3] << 8);
    // The item tooltip beside the window, level with the mouse, without a price.
    if (WidgetHooks().showItemInfo)
      WidgetHooks().showItemInfo(code, amount, link.Item[4], static_cast<int>(link.Text.size()) + link.X + Width,
                                 qe_MenuHandler ? qe_MenuHandler->MouseY : 0, -1);
    TooltipDue = false;
    NamePopOpened = false;
  }
  if (!TooltipCheck || !LinkHovered || !qe_MenuHandler) return;
  const int mx = qe_MenuHandler->MouseX, my = qe_MenuHandler->MouseY;
  int width = 0;
  if (HoverRow >= 0 && HoverRow < static_cast<int>(RowLinks.size()))
    width = static_cast<int>(RowLinks[static_cast<size_t>(HoverRow)][static_cast<size_t>(HoverSlot)].Text.size()) *
            CellWidth;
  if (mx >= HoverLinkX && mx < HoverLinkX + width && my >= HoverLinkY && my < HoverLinkY + LineHeight) return;
  LinkHovered = false;
  TooltipDue = true;
  if (!NamePopOpened) qe_MenuHandler->SetPopup(nullptr);
}

void Tqe_NoteForm::Paint() {
  if (Framed) DrawBackground();
  if (TrackPicture >= 0) {
    UiDrawPicturePart(TrackPicture, Left + 1, Top + 44, {0, 0, 10, std::max(0, Height - 80)}, true);
    UiDrawPicturePart(TrackPicture, Left + 1, Top + Height - 36, {0, 288, 10, 296}, true);
  }
  if (Framed) ScrollNotices();
  if (RowsShown) DrawRows();
  DrawProgressLine();
  CheckTooltip();
}

void Tqe_NoteForm::PostStateReminders() {
  // The fast spending is on once a pill started it (the role's shortcut effects) until it ends.
  if ((qe_CommandForm && qe_CommandForm->QuickPointState) || qe_ShortcutEffects.fastClear.active) AddNotice("你现在是快速消点状态下.....", 0);
  if (qe_HighLevelSkill && qe_HighLevelSkill->DoubleState >= 1 && qe_HighLevelSkill->DoubleState <= 4)
    AddNotice("你现在是熟练度加倍加成状态下.....", 0);
}

void Tqe_NoteForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  // The framed window, a hovered link or a row's text takes the mouse; elsewhere clicks pass through to the
  // world. Over a dice table (the scene's own full-screen drawing, whose betting areas lie under the rows) a
  // row's text lets the click through to the table, as the plain rows always do.
  const bool overTable = qe_SceneCtrl && qe_SceneCtrl->SceneKind == 4;
  if ((Framed || LinkHovered || (RowTextHovered && !overTable)) && manager.MouseX >= Left &&
      manager.MouseX < Left + Width &&
      manager.MouseY >= Top && manager.MouseY < Top + Height)
    manager.SetHover(this);
  // Over a dice table the clear button above the window gives way to the team table's points, which stand
  // there (Delete clears the chat at the table as the button would).
  if (ClearChatButton && ClearChatButton->Visible == overTable) ClearChatButton->SetVisible(!overTable);
  UpdateChildren(manager);
  if (!overTable) UiText().DrawText(UiBackSurface(), 0, Left + 1, Top - 19, true, "c", 16, Width, 0, 0x528A, 0);
  if (qe_CommandForm &&
      MsPassedMoreThan(CurrentTimeMs, qe_CommandForm->ReminderTimerStart, Tqe_CommandForm::kReminderMs - 1)) {
    qe_CommandForm->ReminderTimerStart = CurrentTimeMs;
    PostStateReminders();
  }
}

void Tqe_NoteForm::MouseEnter(int x, int y) {
  Tqe_Form::MouseEnter(x, y);
  if (TooltipCheck) return;
  TooltipDue = true;
  TooltipCheck = true;
}

void Tqe_NoteForm::MouseLeave(int x, int y) {
  Tqe_Form::MouseLeave(x, y);
  LinkHovered = false;
  TooltipCheck = false;
  if (!NamePopOpened && qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

namespace {
bool ChatRestricted() { return qe_Commute && qe_Commute->AlternateSessionFlag; }
}  // namespace

void Tqe_NoteForm::DblClick() {
  if (ChatRestricted() || !qe_MenuHandler) return;
  const int row = RowOfLine(RowAtMouse(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY));
  if (row < 0) return;
  const int32_t sender = ChatRowAttributes[static_cast<size_t>(row)].Sender;
  if (sender < 1) return;
  if (ChatHooks().shipTalkTarget && ChatHooks().shipTalkTarget(sender)) return;
  if (ChatHooks().warTalkTarget && ChatHooks().warTalkTarget(sender)) return;
  if (qe_ControlForm && qe_ControlForm->Visible) qe_ControlForm->SetTalkTarget(sender);
}

void Tqe_NoteForm::RightMouseDown(uint8_t, int x, int y) {
  if (ChatRestricted()) return;
  PopRow = RowOfLine(RowAtMouse(x, y));
  PopSender = -1;
  PopLine.clear();
  if (PopRow >= 0) {
    const TChatRowAttribute& a = ChatRowAttributes[static_cast<size_t>(PopRow)];
    PopSender = a.Sender;
    if (a.LineIndex >= 0 && a.LineIndex < static_cast<int>(Lines.size())) PopLine = Lines[static_cast<size_t>(a.LineIndex)];
  }
  if (NotePop) NotePop->ShowAt(x, y - 20);
  NamePopOpened = true;
}

