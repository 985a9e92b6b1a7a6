// The chess-tile mahjong table on the screen: its pictures and places, each frame's drawing, the hints and
// the player's mouse.
#include <cstdio>

#include "features/tablegames/bix_chessmj.h"
#include "features/tablegames/bix_kit.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"

namespace {

constexpr int kSeatX[5] = {0, 83, 453, 381, 9};
constexpr int kSeatY[5] = {0, 383, 320, 11, 39};
constexpr int X0 = TBix_ChessMJ::kX0, Y0 = TBix_ChessMJ::kY0;

void MjDraw(int x, int y, const std::unique_ptr<Tqe_Mem8bit>& pic) {
  if (pic && pic->Loaded() && ScenePicture().Loaded()) ScenePicture().DrawFrom(x, y, *pic, true);
}

void MjDrawPart(int x, int y, const std::unique_ptr<Tqe_Mem8bit>& pic, const plat::Rect& cell) {
  if (pic && pic->Loaded() && ScenePicture().Loaded()) ScenePicture().DrawPartFrom(x, y, *pic, cell, true);
}

plat::Rect SmallCell(int k) {
  const int c = (k - 1) % 7, r = (k - 1) / 7;
  return plat::Rect{43 * c, 47 * r, 43 * c + 43, 47 * r + 47};
}

plat::Rect BigCell(int k) {
  const int c = (k - 1) % 7, r = (k - 1) / 7;
  return plat::Rect{86 * c, r == 0 ? 0 : 94, 86 * c + 86, r == 0 ? 94 : 187};
}

bool MjIn(const plat::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void MjHint(int x, int y, const std::string& text) {
  const int w = 8 * static_cast<int>(text.size()) + 4;
  if (x + w > 800) x = 800 - w;
  if (!qe_Chinese || !ScenePicture().Loaded()) return;
  qe_Chinese->DrawTextToPic(x + 2, y + 2, 0, 0x0841, 0xFFE0, w, 19, text, ScenePicture(), false);
}

}  // namespace

std::pair<int, int> TBix_ChessMJ::SeatPlace(int seat) {
  if (seat < 1 || seat > 4) return {0, 0};
  return {kSeatX[seat], kSeatY[seat]};
}

std::pair<int, int> TBix_ChessMJ::MarkPlace(int seat) {
  const auto [sx, sy] = SeatPlace(seat);
  return BixSeatMarkPlace(X0 + sx, Y0 + sy);
}

std::pair<int, int> TBix_ChessMJ::ArrowPlace(int seat) {
  const auto [sx, sy] = SeatPlace(seat);
  switch (seat) {
    case 1: return {X0 + sx + 15, Y0 + sy - 40};
    case 2: return {X0 + sx - 40, Y0 + sy + 40};
    case 3: return {X0 + sx + 15, Y0 + sy + 90};
    case 4: return {X0 + sx + 71, Y0 + sy + 40};
    default: return {0, 0};
  }
}

int TBix_ChessMJ::DealtSeat(int n) const {
  const int serverSeat = n % 4;
  return (serverSeat - OwnPosition + 4) % 4 + 1;
}

void TBix_ChessMJ::LoadPictures(Tqe_MrgFile& mrg) {
  const bool simplified = IsSimplifiedMode(false);
  back_ = LoadArchivePicture(mrg, "F_back");
  centre_ = LoadArchivePicture(mrg, "F_back2");
  head_ = LoadArchivePicture(mrg, "F_Head");
  master_ = LoadArchivePicture(mrg, simplified ? "F_masters" : "F_master");
  tiles_ = LoadArchivePicture(mrg, "F_Chess");
  bigTiles_ = LoadArchivePicture(mrg, "F_ChessB");
  faceDown_ = LoadArchivePicture(mrg, "F_ChessC");
  backs_[2] = LoadArchivePicture(mrg, "F_ChessR");
  backs_[3] = LoadArchivePicture(mrg, "F_ChessU");
  backs_[4] = LoadArchivePicture(mrg, "F_ChessL");
  for (int n = 1; n <= 18; ++n) {
    const char* stem = n <= 4 ? "man" : n <= 9 ? "woman" : n <= 13 ? "bman" : "bwoman";
    const int k = n <= 4 ? n : n <= 9 ? n - 4 : n <= 13 ? n - 9 : n - 13;
    char name[16];
    std::snprintf(name, sizeof name, "%s%.2d", stem, k);
    avatars_[static_cast<size_t>(n)] = LoadArchivePicture(mrg, name);
  }
}

void TBix_ChessMJ::LayoutTiles() {
  for (int s = 1; s <= 4; ++s) {
    TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
    const int sx = X0 + kSeatX[s], sy = Y0 + kSeatY[s];
    m.AvatarRect = plat::Rect{sx + 5, sy + 26, sx + 65, sy + 86};
    m.PlateRect = plat::Rect{sx, sy, sx + 40, sy + 25};
    for (int j = 0; j < 4; ++j) {
      int x = 0, y = 0;
      switch (s) {
        case 1: x = sx + 80 + 45 * j, y = sy + 3; break;
        case 2: x = sx, y = sy - 56 - 47 * j; break;
        case 3: x = sx - 71 - 45 * j, y = sy + 27; break;
        default: x = sx + 28, y = sy + 108 + 47 * j; break;
      }
      m.Hand[static_cast<size_t>(j)] = TBix_ChessMjSlot{0, plat::Rect{x, y, x + 45, y + 47}};
    }
    int fx = 0, fy = 0;
    switch (s) {
      case 1: fx = sx + 278, fy = sy + 3; break;
      case 2: fx = sx, fy = sy - 262; break;
      case 3: fx = sx - 269, fy = sy + 27; break;
      default: fx = sx + 28, fy = sy + 314; break;
    }
    m.Fifth = TBix_ChessMjSlot{0, plat::Rect{fx, fy, fx + 45, fy + 47}};
  }
}

// ---- drawing

void TBix_ChessMJ::Frame() {
  Step();
  DrawTable();
  Tqe_MenuHandler* menu = qe_MenuHandler;
  if (Shuffle) Shuffle->Update();
  if (menu) {
    for (TB_SGameBtn* b : {EatButton.get(), DrawButton.get(), LeaveButton.get()})
      if (b) b->Update(*menu);
  }
  for (int s = 1; s <= 4; ++s)
    if (Arrows[static_cast<size_t>(s)]) Arrows[static_cast<size_t>(s)]->Update();
  if (Countdown) Countdown->Update(menu);
  if (qe_BixScoreForm) qe_BixScoreForm->Update(menu);
  if (WinMark) WinMark->Update();
  if (DealtInMark) DealtInMark->Update();
  if (qe_BixFeeling) qe_BixFeeling->Update(menu);
  if (qe_BixConfirmForm) qe_BixConfirmForm->Update(menu);
  for (int s = 1; s <= 4; ++s) {
    TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
    m.AvatarHovered = menu && MjIn(m.AvatarRect, menu->MouseX, menu->MouseY) ? 1 : 0;
    m.PlateHovered = menu && MjIn(m.PlateRect, menu->MouseX, menu->MouseY) ? 1 : 0;
  }
}

void TBix_ChessMJ::DrawTable() {
  MjDraw(X0, Y0, back_);
  MjDraw(X0 + 82, Y0 + 108, centre_);
  for (int s = 1; s <= 4; ++s) {
    const TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
    MjDraw(X0 + kSeatX[s], Y0 + kSeatY[s], head_);
    if (m.Avatar >= 1 && m.Avatar <= 18) MjDraw(m.AvatarRect.left, m.AvatarRect.top, avatars_[static_cast<size_t>(m.Avatar)]);
  }
  if (DealerSeat >= 1 && DealerSeat <= 4) MjDraw(X0 + kSeatX[DealerSeat] + 42, Y0 + kSeatY[DealerSeat] - 2, master_);
  switch (State) {
    case 2: DrawDealing(); break;
    case 3:
    case 4:
    case 5:
      DrawHands();
      DrawWall();
      DrawDiscards();
      if (State == 3 && Flash) DrawLastDiscard();
      break;
    default: break;
  }
  if (qe_MenuHandler && CurrentTimeMs - qe_MenuHandler->RestStart > 400) {
    for (int s = 1; s <= 4; ++s) {
      if (Seats[static_cast<size_t>(s)].AvatarHovered) DrawNameHint(s);
      if (Seats[static_cast<size_t>(s)].PlateHovered) DrawChipsHint(s);
    }
  }
}

// The wall shrinks from 32 to 16 while the backs appear at the seats' hand places in the server's seat order,
// four at most per seat.
void TBix_ChessMJ::DrawDealing() {
  DrawWall();
  const int dealt = WallCount >= 32 ? 0 : WallCount <= 16 ? 16 : 32 - WallCount;
  std::array<int, 5> count{};
  for (int n = 0; n < dealt; ++n) ++count[static_cast<size_t>(DealtSeat(n))];
  for (int s = 1; s <= 4; ++s) {
    const auto& back = s == 1 ? faceDown_ : backs_[static_cast<size_t>(s)];
    for (int j = 0; j < count[static_cast<size_t>(s)] && j < 4; ++j) {
      const plat::Rect& p = Seats[static_cast<size_t>(s)].Hand[static_cast<size_t>(j)].Place;
      MjDraw(p.left, p.top, back);
    }
  }
}

void TBix_ChessMJ::DrawWall() {
  for (int i = 1; i <= WallCount && i <= 32; ++i) {
    if (i <= 16) MjDraw(X0 + 94 + 43 * ((i - 1) / 2), Y0 + (i % 2 == 1 ? 162 : 152), faceDown_);
    else MjDraw(X0 + 94 + 43 * ((i - 17) / 2), Y0 + (i % 2 == 1 ? 273 : 263), faceDown_);
  }
}

void TBix_ChessMJ::DrawDiscards() {
  const int shown = PileCount - (Flash && State == 3 ? 1 : 0);
  for (int i = 1; i <= shown && i <= kPile; ++i) {
    const int k = Pile[static_cast<size_t>(i)];
    if (k < 1 || k > 14) continue;
    MjDrawPart(X0 + 94 + 43 * ((i - 1) % 8), Y0 + (i <= 8 ? 220 : 286), tiles_, SmallCell(k));
  }
}

void TBix_ChessMJ::DrawLastDiscard() {
  if (PileCount <= kPile && LastDiscard >= 1 && LastDiscard <= 14) {
    static constexpr int kFx[5] = {0, 224, 366, 224, 82}, kFy[5] = {0, 284, 196, 108, 196};
    if (LastDiscarder >= 1 && LastDiscarder <= 4)
      MjDrawPart(X0 + kFx[LastDiscarder], Y0 + kFy[LastDiscarder], bigTiles_, BigCell(LastDiscard));
  }
  if (CurrentTimeMs - StepTime > 1000) Flash = false;
}

void TBix_ChessMJ::DrawHands() {
  const TBix_ChessMjMan& own = Seats[1];
  for (const TBix_ChessMjSlot& h : own.Hand) {
    if (h.Kind >= 1 && h.Kind <= 14) MjDrawPart(h.Place.left, h.Place.top, tiles_, SmallCell(h.Kind));
    else MjDraw(h.Place.left, h.Place.top, faceDown_);
  }
  if (own.Fifth.Kind >= 1 && own.Fifth.Kind <= 14)
    MjDrawPart(own.Fifth.Place.left, own.Fifth.Place.top, tiles_, SmallCell(own.Fifth.Kind));
  for (int s = 2; s <= 4; ++s) {
    const TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
    if (State == 4) {
      for (const TBix_ChessMjSlot& h : m.Hand)
        if (h.Kind >= 1 && h.Kind <= 14) MjDrawPart(h.Place.left, h.Place.top, tiles_, SmallCell(h.Kind));
      if (m.Fifth.Kind >= 1 && m.Fifth.Kind <= 14)
        MjDrawPart(m.Fifth.Place.left, m.Fifth.Place.top, tiles_, SmallCell(m.Fifth.Kind));
    } else {
      for (const TBix_ChessMjSlot& h : m.Hand) MjDraw(h.Place.left, h.Place.top, backs_[static_cast<size_t>(s)]);
      if (m.Fifth.Kind != 0) MjDraw(m.Fifth.Place.left, m.Fifth.Place.top, backs_[static_cast<size_t>(s)]);
    }
  }
}

void TBix_ChessMJ::DrawNameHint(int seat) {
  const TBix_ChessMjMan& m = Seats[static_cast<size_t>(seat)];
  MjHint(m.AvatarRect.left, m.AvatarRect.top, m.Name);
}

void TBix_ChessMJ::DrawChipsHint(int seat) {
  if (Currency != 1 && Currency != 2) return;
  const TBix_ChessMjMan& m = Seats[static_cast<size_t>(seat)];
  MjHint(m.PlateRect.left, m.PlateRect.top, std::string(ChessMjCurrencyName(Currency)) + ":" + m.Chips);
}

// ---- input

void TBix_ChessMJ::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  if (const void* hover = BixHoverTarget()) {
    bool taken = false;
    for (TB_SGameBtn* b : {EatButton.get(), DrawButton.get(), LeaveButton.get()}) {
      if (b && hover == b) {
        b->MouseDown(x, y);
        taken = true;
      }
    }
    if (!taken && qe_BixFeeling) taken = qe_BixFeeling->MouseDown(button, x, y);
    if (!taken && qe_BixScoreForm) taken = qe_BixScoreForm->MouseDown(button, x, y);
    if (!taken && qe_BixConfirmForm) qe_BixConfirmForm->MouseDown(button, x, y);
  }
  if (!MyTurn) return;
  for (int j = 0; j < 4; ++j) {
    if (MjIn(Seats[1].Hand[static_cast<size_t>(j)].Place, x, y)) {
      Discard(j + 1);
      break;
    }
  }
  if (MyTurn && MjIn(Seats[1].Fifth.Place, x, y)) Discard(5);
}

void TBix_ChessMJ::MouseMove(uint8_t, int x, int y) {
  auto place = [&](int slot) -> plat::Rect& {
    return slot == 5 ? Seats[1].Fifth.Place : Seats[1].Hand[static_cast<size_t>(slot - 1)].Place;
  };
  if (Raised && RaisedSlot >= 1 && RaisedSlot <= 5) {
    if (MjIn(place(RaisedSlot), x, y)) return;
    place(RaisedSlot).top += 10;
    Raised = false;
    RaisedSlot = 0;
    return;
  }
  for (int j = 1; j <= 4; ++j) {
    if (MjIn(place(j), x, y)) {
      place(j).top -= 10;
      Raised = true;
      RaisedSlot = static_cast<uint8_t>(j);
      break;
    }
  }
  if (!Raised && MjIn(place(5), x, y)) {
    place(5).top -= 10;
    Raised = true;
    RaisedSlot = 5;
  }
}
