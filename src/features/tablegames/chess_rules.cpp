// The Chinese chess board: the placement of a new game and the move rules of the own pieces. Every rule
// sees the board from the own side: the own pieces start on rows 5..9, the own palace is rows 7..9 and
// columns 3..5, and forward is towards row 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "features/tablegames/chess_man.h"
#include "platform/clock.h"

namespace {

constexpr int kColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int kRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

// The point of every piece 1..32 at the start, with the own set first or second.
constexpr uint8_t kPlaceOwnFirst[32] = {86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                        5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};
constexpr uint8_t kPlaceOwnSecond[32] = {5,  6,  4,  7,  3,  9,  1,  8,  2,  26, 20, 36, 34, 32, 30, 28,
                                         86, 87, 85, 88, 84, 90, 82, 89, 83, 71, 65, 63, 61, 59, 57, 55};

int Row(int p) { return (p - 1) / 9; }
int Col(int p) { return (p - 1) % 9; }
int PointOf(int row, int col) { return row * 9 + col + 1; }
bool OnBoard(int p) { return p >= 1 && p <= 90; }
bool InPalace(int p) {
  return p == 67 || p == 68 || p == 69 || p == 76 || p == 77 || p == 78 || p == 85 || p == 86 || p == 87;
}

}  // namespace

void TChessWatch::Start() {
  if (!Idle) return;
  Idle = false;
  Mark = CurrentTimeMs;
}

bool TChessWatch::Expired(uint32_t interval) {
  if (CurrentTimeMs - Mark < interval) return false;
  Idle = true;
  return true;
}

ChessKind ChessKindOf(int id) {
  const int k = id > 16 ? id - 16 : id;
  if (k == 1) return ChessKind::King;
  if (k <= 3) return ChessKind::Advisor;
  if (k <= 5) return ChessKind::Elephant;
  if (k <= 7) return ChessKind::Chariot;
  if (k <= 9) return ChessKind::Horse;
  if (k <= 11) return ChessKind::Cannon;
  return ChessKind::Soldier;
}

int ChessPictureNumber(int id) { return static_cast<int>(ChessKindOf(id)) + 1 + (id > 16 ? 7 : 0); }

std::string ChessPortrait(uint8_t kind) {
  char text[16] = {};
  if (kind >= 1 && kind <= 4) std::snprintf(text, sizeof text, "man%.2d", kind);
  else if (kind >= 11 && kind <= 14) std::snprintf(text, sizeof text, "bman%.2d", kind - 10);
  else if (kind >= 128 && kind <= 132) std::snprintf(text, sizeof text, "woman%.2d", kind - 127);
  else if (kind >= 138 && kind <= 142) std::snprintf(text, sizeof text, "bwoman%.2d", kind - 137);
  return text;
}

void Tmef_ChessMan::PlacePiece(int id, int point) {
  ChessPiece& piece = Pieces[static_cast<size_t>(id)];
  const ChessPoint& at = Points[static_cast<size_t>(point)];
  piece.Point = static_cast<uint8_t>(point);
  piece.X = at.X;
  piece.Y = at.Y;
  piece.Left = at.X;
  piece.Top = at.Y;
  piece.Right = at.X + 43;
  piece.Bottom = at.Y + 47;
}

void Tmef_ChessMan::Capture(int id) {
  if (id < 1 || id > 32) return;
  ChessPiece& piece = Pieces[static_cast<size_t>(id)];
  piece.Captured = 1;
  piece.Picked = piece.Marked = 0;
  piece.Point = 0;
  piece.Left = piece.Top = piece.Right = piece.Bottom = 0;
  piece.X = piece.Y = -100;
}

void Tmef_ChessMan::SetUpBoard() {
  for (int p = 1; p <= 90; ++p) {
    ChessPoint& at = Points[static_cast<size_t>(p)];
    at.Number = static_cast<uint8_t>(p);
    at.X = kColumnX[Col(p)];
    at.Y = kRowY[Row(p)];
    at.Left = at.X + 7;
    at.Top = at.Y + 8;
    at.Right = at.X + 36;
    at.Bottom = at.Y + 39;
    at.Side = 0;
    at.King = 0;
  }
  const uint8_t* place = OwnFirst ? kPlaceOwnFirst : kPlaceOwnSecond;
  for (int id = 1; id <= 32; ++id) {
    ChessPiece& piece = Pieces[static_cast<size_t>(id)];
    piece = ChessPiece{};
    piece.Id = static_cast<uint8_t>(id);
    PlacePiece(id, place[id - 1]);
    Points[place[id - 1]].Side = id <= 16 ? 1 : 2;
  }
  Points[Pieces[1].Point].King = 1;
  Points[Pieces[17].Point].King = 1;
}

int Tmef_ChessMan::PieceAt(int point) const {
  if (!OnBoard(point)) return 0;
  for (int id = 1; id <= 32; ++id)
    if (!Pieces[static_cast<size_t>(id)].Captured && Pieces[static_cast<size_t>(id)].Point == point) return id;
  return 0;
}

// Applies a legal move: the target takes the mover's side and king flag and the source is emptied; a move
// that would leave the two kings facing each other is undone (unless it takes a king). The piece on the
// target is captured.
bool Tmef_ChessMan::ApplyMove(int from, int to) {
  ChessPoint& src = Points[static_cast<size_t>(from)];
  ChessPoint& dst = Points[static_cast<size_t>(to)];
  const ChessPoint savedSrc = src, savedDst = dst;
  const int taken = PieceAt(to);
  dst.Side = src.Side;
  dst.King = src.King;
  src.Side = 0;
  src.King = 0;
  if (!savedSrc.King && !savedDst.King && KingsFacing()) {
    src = savedSrc;
    dst = savedDst;
    return false;
  }
  // The facing test reads the kings' pieces: the mover's record follows the board only now.
  if (taken) Capture(taken);
  CapturedId = static_cast<uint8_t>(taken);
  return true;
}

bool Tmef_ChessMan::KingsFacing() const {
  const int own = OwnFirst ? Pieces[1].Point : Pieces[17].Point;
  const int other = OwnFirst ? Pieces[17].Point : Pieces[1].Point;
  if (!OnBoard(own) || !OnBoard(other)) return false;
  if (Col(own) < 3 || Col(own) > 5 || Col(other) != Col(own) || Row(other) > 2) return false;
  for (int r = Row(other) + 1; r < Row(own); ++r)
    if (Points[static_cast<size_t>(PointOf(r, Col(own)))].Side != 0) return false;
  return true;
}

bool Tmef_ChessMan::MoveKing(int from, int to) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  if (!InPalace(to) || std::abs(Row(to) - Row(from)) + std::abs(Col(to) - Col(from)) != 1) return false;
  const int other = OwnFirst ? Pieces[17].Point : Pieces[1].Point;
  if (OnBoard(other) && Col(to) >= 3 && Col(to) <= 5 && Col(other) == Col(to) && Row(other) <= 2) {
    bool screened = false;
    for (int r = Row(other) + 1; r < Row(to); ++r)
      if (Points[static_cast<size_t>(PointOf(r, Col(to)))].Side != 0) screened = true;
    if (!screened) return false;
  }
  return ApplyMove(from, to);
}

bool Tmef_ChessMan::MoveAdvisor(int from, int to) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  const auto corner = [](int p) { return p == 67 || p == 69 || p == 85 || p == 87; };
  if (!((corner(from) && to == 77) || (from == 77 && corner(to)))) return false;
  return ApplyMove(from, to);
}

bool Tmef_ChessMan::MoveElephant(int from, int to) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  static constexpr int kSteps[8][3] = {{84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80},
                                       {64, 48, 56}, {72, 52, 62}, {48, 68, 58}, {52, 68, 60}};
  for (const auto& s : kSteps) {
    if ((from == s[0] && to == s[1]) || (from == s[1] && to == s[0])) {
      if (Points[static_cast<size_t>(s[2])].Side != 0) return false;
      return ApplyMove(from, to);
    }
  }
  return false;
}

namespace {

// The occupied points strictly between two points of one row or column; -1 when they share neither.
int Between(const std::array<ChessPoint, 91>& points, int from, int to) {
  int n = 0;
  if (Row(from) == Row(to)) {
    const int lo = std::min(Col(from), Col(to)), hi = std::max(Col(from), Col(to));
    for (int c = lo + 1; c < hi; ++c) n += points[static_cast<size_t>(PointOf(Row(from), c))].Side != 0;
    return n;
  }
  if (Col(from) == Col(to)) {
    const int lo = std::min(Row(from), Row(to)), hi = std::max(Row(from), Row(to));
    for (int r = lo + 1; r < hi; ++r) n += points[static_cast<size_t>(PointOf(r, Col(from)))].Side != 0;
    return n;
  }
  return -1;
}

}  // namespace

bool Tmef_ChessMan::MoveChariot(int from, int to, bool checkOnly) {
  if (!OnBoard(from) || !OnBoard(to) || from == to) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  if (Between(Points, from, to) != 0) return false;
  return checkOnly || ApplyMove(from, to);
}

bool Tmef_ChessMan::MoveHorse(int from, int to, bool checkOnly) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  const int dr = Row(to) - Row(from), dc = Col(to) - Col(from);
  int leg = 0;
  if (std::abs(dr) == 2 && std::abs(dc) == 1) leg = PointOf(Row(from) + dr / 2, Col(from));
  else if (std::abs(dr) == 1 && std::abs(dc) == 2) leg = PointOf(Row(from), Col(from) + dc / 2);
  else return false;
  if (Points[static_cast<size_t>(leg)].Side != 0) return false;
  return checkOnly || ApplyMove(from, to);
}

bool Tmef_ChessMan::MoveCannon(int from, int to, bool checkOnly) {
  if (!OnBoard(from) || !OnBoard(to) || from == to) return false;
  const uint8_t mover = Points[static_cast<size_t>(from)].Side, target = Points[static_cast<size_t>(to)].Side;
  if (target == mover) return false;
  const int screens = Between(Points, from, to);
  if (screens == 0) {
    if (target != 0) return false;
  } else if (screens == 1) {
    if (target == 0) return false;
  } else {
    return false;
  }
  return checkOnly || ApplyMove(from, to);
}

bool Tmef_ChessMan::MoveSoldier(int from, int to, bool checkOnly) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (Points[static_cast<size_t>(to)].Side == Points[static_cast<size_t>(from)].Side) return false;
  bool ok = to == from - 9;
  if (from <= 45 && Row(to) == Row(from) && std::abs(Col(to) - Col(from)) == 1) ok = true;
  if (!ok) return false;
  return checkOnly || ApplyMove(from, to);
}

bool Tmef_ChessMan::MovePiece(int id, int from, int to, bool checkOnly) {
  switch (ChessKindOf(id)) {
    case ChessKind::King: return !checkOnly && MoveKing(from, to);
    case ChessKind::Advisor: return !checkOnly && MoveAdvisor(from, to);
    case ChessKind::Elephant: return !checkOnly && MoveElephant(from, to);
    case ChessKind::Chariot: return MoveChariot(from, to, checkOnly);
    case ChessKind::Horse: return MoveHorse(from, to, checkOnly);
    case ChessKind::Cannon: return MoveCannon(from, to, checkOnly);
    case ChessKind::Soldier: return MoveSoldier(from, to, checkOnly);
  }
  return false;
}

int Tmef_ChessMan::CheckingPiece() {
  const uint8_t own = OwnFirst ? 1 : 2;
  const int king = OwnFirst ? SecondSetKingPoint() : FirstSetKingPoint();
  if (!OnBoard(king)) return 0;
  for (int p = 1; p <= 90; ++p) {
    if (Points[static_cast<size_t>(p)].Side != own) continue;
    const int id = PieceAt(p);
    if (id == 0) continue;
    const ChessKind k = ChessKindOf(id);
    if (k == ChessKind::King || k == ChessKind::Advisor || k == ChessKind::Elephant) continue;
    if (MovePiece(id, p, king, true)) return id;
  }
  return 0;
}
