#include <algorithm>

#include "platform/clock.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace {
constexpr int kLeft = 548, kBaseTop = 492, kBaseHeight = 108, kTrackX = 779;
constexpr int kThumbMin = 36;

Tqe_Button* PaneButton(Tqe_GrBasic* parent, int left, int top, const char* picture, std::function<void()> onClick) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(left, top, 12, 12);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->OnClick = std::move(onClick);
  return b;
}
}  // namespace

Tqe_NoteForm2::Tqe_NoteForm2() {
  SetBounds(kLeft, kBaseTop, 252, kBaseHeight);
  SetBorderWidth(8);
  LoadFrameSet2();
  FontColor = 0x001F;
  Picture = UiPictures().IndexOfPicture("yu005");
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  ClearButton = PaneButton(this, 230, 6, "scr009", [this] {
    ClearRows();
    QueueNotice("荧幕对话清除", 0);
  });
  UpButton = PaneButton(this, 230, 20, "scr007", [this] { LineUp(); });
  DownButton = PaneButton(this, 230, Height - 32, "scr008", [this] { LineDown(); });
  Thumb = new Tqe_ScrollButton(this);
  Thumb->SetBounds(230, kThumbMin, 10, 10);
  Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Thumb->Visible = 1;
  Thumb->Axis = 1;
  Thumb->MinPos = kThumbMin;
  Thumb->MaxPos = Height - 46;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void Tqe_NoteForm2::KindColours(uint8_t kind, uint16_t& text, uint16_t& back, int& style) {
  static constexpr uint16_t kText[8] = {0x07E0, 0xFFE0, 0xFFFF, 0xF800, 0x0418, 0x07E0, 0xFC00, 0x87FF};
  back = kind == 21 ? 0x001F : 0;
  style = kind == 21 ? 1 : 0;
  text = kind >= 21 && kind <= 28 ? kText[kind - 21] : 0xFFFF;
}

void Tqe_NoteForm2::AddLine(const std::string& text, uint8_t kind, int32_t id) {
  const int before = static_cast<int>(Rows.size());
  if (kind == 9) id = -1;
  const size_t width = static_cast<size_t>(std::max(2, kind > 9 ? Columns() - 4 : Columns()));
  std::string rest = text;
  while (true) {
    std::string row = Tqe_NoteForm::CutToBytes(rest, static_cast<int>(width));
    if (row.empty() && !rest.empty()) row = rest.substr(0, 1);  // never stuck on a broken lead byte
    if (static_cast<int>(Rows.size()) >= kCapacity) Rows.erase(Rows.begin());
    Rows.push_back({row, kind, id});
    if (row.size() >= rest.size()) break;
    rest = "    " + rest.substr(row.size());
    id = -1;
  }
  if (TopRow + VisibleRows() >= before) {
    TopRow = std::max(0, static_cast<int>(Rows.size()) - VisibleRows());
    PlaceThumb();
  }
  TopRow = std::min(TopRow, std::max(0, static_cast<int>(Rows.size()) - 1));
}

void Tqe_NoteForm2::ClearRows() {
  Rows.clear();
  TopRow = 0;
  PlaceThumb();
}

void Tqe_NoteForm2::LineUp() {
  if (TopRow >= 1) --TopRow;
  PlaceThumb();
}

void Tqe_NoteForm2::LineDown() {
  if (TopRow < static_cast<int>(Rows.size()) - VisibleRows()) ++TopRow;
  PlaceThumb();
}

void Tqe_NoteForm2::PlaceThumb() {
  if (!Thumb) return;
  const int over = static_cast<int>(Rows.size()) - VisibleRows();
  if (over <= 0) {
    TopRow = 0;
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopRow / over;
}

void Tqe_NoteForm2::ThumbMoved() {
  if (!Thumb) return;
  const int over = static_cast<int>(Rows.size()) - VisibleRows(), range = Thumb->MaxPos - Thumb->MinPos;
  TopRow = over > 0 && range > 0 ? over * (Thumb->Top - Thumb->MinPos) / range : 0;
}

void Tqe_NoteForm2::QueueNotice(const std::string& text, int colour) {
  int total = 0;
  for (const auto& e : Strip) total += static_cast<int>(e.Text.size()) + e.Gap;
  if (Strip.empty()) {
    StripPosition = 0;
    StripTime = CurrentTimeMs;
  }
  const int free = Columns() - (total - StripPosition);
  Strip.push_back({text, colour, free < Columns() && free > 5 ? free : 6});
}

void Tqe_NoteForm2::StepStrip() {
  if (Strip.empty()) return;
  const TStripEntry& first = Strip.front();
  const std::string shown = std::string(static_cast<size_t>(first.Gap), ' ') + first.Text;
  const uint32_t elapsed = CurrentTimeMs - StripTime;
  if (StripPosition < static_cast<int>(shown.size())) {
    const bool lead = static_cast<uint8_t>(shown[static_cast<size_t>(StripPosition)]) >= 0x80;
    if (!lead && elapsed > StripDelay) {
      ++StripPosition;
      StripTime = CurrentTimeMs;
    } else if (lead && elapsed > 2 * StripDelay) {
      StripPosition += 2;
      StripTime = CurrentTimeMs;
    }
  }
  if (StripPosition >= static_cast<int>(shown.size())) {
    Strip.erase(Strip.begin());
    StripPosition = 0;
    const size_t n = Strip.size();
    StripDelay = n < 5 ? 100 : n < 10 ? 50 : n < 15 ? 20 : n < 21 ? 10 : 0;
  }
}

void Tqe_NoteForm2::DrawStrip() {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || Strip.empty()) return;
  static constexpr uint16_t kText[3] = {0xFFFF, 0xFFE0, 0x0841}, kBack[3] = {0, 0xF800, 0x07FF};
  int x = Left + 20;
  int room = Columns();
  int skip = StripPosition;
  for (const auto& e : Strip) {
    if (room <= 0) break;
    std::string shown = std::string(static_cast<size_t>(e.Gap), ' ') + e.Text;
    if (skip > 0) {
      shown = shown.substr(std::min(shown.size(), static_cast<size_t>(skip)));
      skip = 0;
    }
    const std::string part = Tqe_NoteForm::CutToBytes(shown, room);
    const int c = std::clamp(e.Colour, 0, 2);
    UiText().DrawText(view, 0, x, Top + 10, true, part, 15, Width, kBack[c], kText[c], 0);
    x += static_cast<int>(part.size()) * kCellWidth;
    room -= static_cast<int>(part.size());
  }
}

bool Tqe_NoteForm2::ResizeTo(int y) {
  if (y <= 401 || y > kBaseTop) return false;
  Top = y;
  Height = 600 - y;
  DownButton->SetBounds(230, Height - 32, 12, 12);
  TopRow = std::min(TopRow, std::max(0, static_cast<int>(Rows.size()) - VisibleRows()));
  Thumb->SetMaxPos(Height - 46);
  PlaceThumb();
  if (qe_ControlForm) qe_ControlForm->PlaceChatButtons(y);
  return true;
}

int Tqe_NoteForm2::GetTag() {
  if (!qe_MenuHandler) return Tag;
  const int y = qe_MenuHandler->MouseY;
  return y - Top < 10 || Top + Height - y <= 10 ? -7 : Tag;
}

void Tqe_NoteForm2::MouseDown(uint8_t, int, int y) {
  if (y - Top >= 0 && y - Top < 10) Resizing = true;
}

void Tqe_NoteForm2::MouseDrag(uint8_t, int, int y) {
  if (Resizing) ResizeTo(y);
}

void Tqe_NoteForm2::MouseUp(uint8_t, int, int) {
  Resizing = false;
  if (qe_Cursor) qe_Cursor->SetDragging(false);
}

void Tqe_NoteForm2::LoadFromStream(plat::ByteReader& stream) {
  const int32_t h = stream.I32();
  if (!stream.Failed() && h >= kBaseHeight && h <= 198) {
    Height = h;
    Top = 600 - h;
    DownButton->SetBounds(230, Height - 32, 12, 12);
    Thumb->SetMaxPos(Height - 46);
    PlaceThumb();
  }
}

void Tqe_NoteForm2::SaveToStream(plat::ByteWriter& stream) { stream.I32(Height); }

void Tqe_NoteForm2::Paint() {
  UiDrawPicture(Picture, Left, kBaseTop, false);
  // The picture's head over a pane dragged taller; at the pane's own height it lies where the whole picture
  // was just put down, and drawing it again would change no pixel.
  if (Top != kBaseTop) UiDrawPicturePart(Picture, Left, Top, {0, 0, Width, 98}, false);
  UiDrawPicturePart(TrackPicture, kTrackX, Top + 44, {0, 0, 10, std::max(0, Height - 81)}, true);
  UiDrawPicturePart(TrackPicture, kTrackX, Top + Height - 36, {0, 288, 10, 296}, true);
  StepStrip();
  DrawStrip();
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  for (int i = 0; i < VisibleRows() && TopRow + i < static_cast<int>(Rows.size()); ++i) {
    const TPaneRow& row = Rows[static_cast<size_t>(TopRow + i)];
    uint16_t text = 0, back = 0;
    int style = 0;
    KindColours(row.Kind, text, back, style);
    UiText().DrawText(view, 0, Left + 20, Top + 32 + kRowStep * i, false, row.Text, kRowStep, Width, back, text, style);
  }
}

void Tqe_NoteForm2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, kTrackX, Top + 11, true, "c", 16, 16, 0, 0x528A, 0);
}
