// The demo's "mga2" (the jigsaw) over real TCP on the sample data, played as a player does, at a person's pace
// (each piece dragged by a hand gliding at most 1,250 px/s): the grid lines show
// the board (green) and the tray (red), the thumbnail beside the tray shows the whole picture; each tray piece is
// matched by its pixels to the part of the thumbnail it belongs to and dragged onto that board cell. Two pieces
// are first dropped on each other's cells: the full board is not solved until a board piece is dragged onto the
// other one's cell, which swaps them; "Winner!" shows and the game leaves with the win reported. A round left
// alone ends with "Loser!" when its countdown runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "e2e_large_text_probe.h"
#include "e2e_person_hand.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"

namespace {

constexpr uint16_t kJigsawBoardLine = 0x0400, kJigsawTrayLine = 0xF800;
// The board's and the tray's foot: the control panel's rows give way to the game, so every row is read whole.
constexpr int kJigsawSeenBottom = 484;

class E2eJigsawTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // The lines of one colour: columns and rows that carry a long run of it.
  struct JigsawLines {
    std::vector<int> xs, ys;
  };
  JigsawLines LinesOf(uint16_t colour) const {
    JigsawLines l;
    for (int x = 0; x < 800; ++x) {
      int n = 0;
      for (int y = 0; y < kJigsawSeenBottom; ++y) n += FramePixel(x, y) == colour;
      if (n >= 300) l.xs.push_back(x);
    }
    for (int y = 0; y < kJigsawSeenBottom; ++y) {
      int n = 0;
      for (int x = 0; x < 800; ++x) n += FramePixel(x, y) == colour;
      if (n >= 200) l.ys.push_back(y);
    }
    return l;
  }
  static void JigsawRgb(uint16_t p, int& r, int& g, int& b) {
    r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  }
  // How far the screen's piece at (x, y) is from the part of the thumbnail that shows the picture's cell at
  // (px, py): summed channel differences over the thumbnail's points inside that cell (off its grid lines, above
  // the HUD), each against the piece's point it shrinks.
  long JigsawDistance(int x, int y, int px, int py) const {
    long d = 0;
    for (int ty = py * thumbH_ / boardH_; ty <= (py + pieceH_) * thumbH_ / boardH_; ++ty)
      for (int tx = px * thumbW_ / boardW_; tx <= (px + pieceW_) * thumbW_ / boardW_; ++tx) {
        const int u = tx * boardW_ / thumbW_ - px, v = ty * boardH_ / thumbH_ - py;
        if (u < 1 || u >= pieceW_ - 1 || v < 1 || v >= pieceH_ - 1 || y + v >= kJigsawSeenBottom) continue;
        int r1, g1, b1, r2, g2, b2;
        JigsawRgb(FramePixel(x + u, y + v), r1, g1, b1);
        JigsawRgb(FramePixel(thumbLeft_ + tx, thumbTop_ + ty), r2, g2, b2);
        d += std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
      }
    return d;
  }
  bool JigsawWinnerShown() const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), "Winner!", 0xFFE0, x, y);
  }
  // A few points inside a cell, in its rows above `rows` (the rows of the two cells compared that show above
  // the HUD).
  std::vector<uint16_t> JigsawFace(int x, int y, int rows) const {
    std::vector<uint16_t> face;
    for (int v = 5; v < std::min(pieceH_ - 4, rows); v += 7)
      for (int u = 5; u < pieceW_ - 4; u += 7) face.push_back(FramePixel(x + u, y + v));
    return face;
  }
  // Whether most points of two faces agree (windows over the game, such as the chat window's lines, hide a few).
  static bool JigsawSameFace(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.size() != b.size() || a.empty()) return false;
    size_t same = 0;
    for (size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
    return same * 5 >= a.size() * 4;
  }
  // Drags as a hand does (e2e_person_hand.h): glides to the piece, presses, glides with the button held and lets
  // go; then rests the pointer on the plain spot found beside the thumbnail (off the board and the tray) and
  // looks a moment.
  void Drag(int fromX, int fromY, int toX, int toY) {
    hand_.Drag(fromX, fromY, toX, toY);
    hand_.GlideTo(parkX_, parkY_);
    hand_.Wait(6);
  }
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); }};

  // Matches every tray piece to its board cell by the thumbnail and drags it there (see the file's head). With
  // `focusElsewhereAfter` at 0 or above, the desktop gives the keyboard focus to another window once that many
  // pieces lie on the board, and the player goes on dragging over the client's window.
  void SolveJigsaw(bool swap, int focusElsewhereAfter = -1) {
    thumbH_ = 0;
    JigsawLines board, tray;
    ASSERT_TRUE(RunUntil([&] {
      board = LinesOf(kJigsawBoardLine);
      tray = LinesOf(kJigsawTrayLine);
      return board.xs.size() >= 3 && tray.xs.size() >= 2 && tray.ys.size() >= 3;
    }, 200)) << "the grid lines of the board and the tray";
    // The board's columns by its green lines (its right line is the tray's left one), the rows' height by the
    // tray's red lines.
    pieceW_ = board.xs[1] - board.xs[0];
    pieceH_ = tray.ys[1] - tray.ys[0];
    ASSERT_GT(pieceW_, 8);
    ASSERT_GT(pieceH_, 8);
    const int columns = static_cast<int>(board.xs.size()) - 1, top = tray.ys.front(), trayLeft = board.xs.back();
    // The rows: as far down as the tray shows pieces (the lowest lie partly under the HUD).
    int rows = 0;
    while (top + rows * pieceH_ + 5 < kJigsawSeenBottom && FramePixel(trayLeft + pieceW_ / 2, top + rows * pieceH_ + 5) != 0) ++rows;
    ASSERT_GT(rows, 1);
    // The lowest row shows down to its foot: the panel's coordinate box and date line do not lie over it, so the
    // grid lines of the tray and of the board run on to the last row above the grid's foot (save the board's
    // first two, under the panel's status block at the screen's left).
    for (size_t i = 2; i < board.xs.size(); ++i)
      EXPECT_EQ(FramePixel(board.xs[i], kJigsawSeenBottom - 2), kJigsawBoardLine) << "the board's line at x " << board.xs[i];
    for (const int x : tray.xs)
      if (x > board.xs.back()) EXPECT_EQ(FramePixel(x, kJigsawSeenBottom - 2), kJigsawTrayLine) << "the tray's line at x " << x;
    boardW_ = columns * pieceW_;
    boardH_ = rows * pieceH_;
    // The thumbnail: the picture right of the tray, the longest block of rows showing a long run of colour there.
    const int trayRight = tray.xs.back();
    int runTop = -1;
    for (int y = 0; y <= kJigsawSeenBottom; ++y) {
      int n = 0;
      for (int x = trayRight; x < 800 && y < kJigsawSeenBottom; ++x) n += FramePixel(x, y) != 0;
      if (n >= 60 && runTop < 0) runTop = y;
      if (n < 60 && runTop >= 0) {
        if (y - runTop > thumbH_) thumbTop_ = runTop, thumbH_ = y - runTop;
        runTop = -1;
      }
    }
    ASSERT_GE(thumbH_, 40) << "the thumbnail right of the tray";
    int thumbRight = trayRight + 1;
    while (thumbRight + 1 < 800 && FramePixel(thumbRight + 1, thumbTop_ + thumbH_ / 2) != 0) ++thumbRight;
    // The thumbnail is the picture shrunk evenly.
    thumbW_ = (boardW_ * thumbH_ + boardH_ / 2) / boardH_;
    thumbLeft_ = thumbRight + 1 - thumbW_;
    // Where the pointer rests between drags: a plain square right of the tray, above the thumbnail.
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 799, thumbTop_ - 1, parkX_, parkY_)) << "a plain spot";
    ASSERT_GT(parkX_ - 12, trayRight) << "the plain spot lies right of the tray";
    hand_.GlideTo(parkX_, parkY_);

    // Each tray piece's board cell: the thumbnail's part nearest its pixels, the nearest pairs first.
    const int count = columns * rows;
    struct Pair {
      long d;
      int piece, cell;
    };
    std::vector<Pair> pairs;
    for (int p = 0; p < count; ++p) {
      const int x = trayLeft + (p % columns) * pieceW_, y = top + (p / columns) * pieceH_;
      for (int c = 0; c < count; ++c) pairs.push_back({JigsawDistance(x, y, (c % columns) * pieceW_, (c / columns) * pieceH_), p, c});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.d < b.d; });
    std::vector<int> cellOf(static_cast<size_t>(count), -1);
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (const Pair& pr : pairs)
      if (cellOf[static_cast<size_t>(pr.piece)] < 0 && !taken[static_cast<size_t>(pr.cell)]) {
        cellOf[static_cast<size_t>(pr.piece)] = pr.cell;
        taken[static_cast<size_t>(pr.cell)] = true;
      }
    const auto trayCorner = [&](int p, int& x, int& y) { x = trayLeft + (p % columns) * pieceW_, y = top + (p / columns) * pieceH_; };
    const auto cellCorner = [&](int c, int& x, int& y) { x = board.xs[0] + (c % columns) * pieceW_, y = top + (c / columns) * pieceH_; };
    const auto middleY = [&](int y) { return std::min(y + pieceH_ / 2, kJigsawSeenBottom - 4); };

    // With `swap`, the pieces of the two top cells of the board's right column (clear of the chat window's lines
    // over the board's left part) go onto each other's cells; every other piece goes onto its own.
    std::vector<int> pieceOf(static_cast<size_t>(count), -1);
    for (int p = 0; p < count; ++p) pieceOf[static_cast<size_t>(cellOf[static_cast<size_t>(p)])] = p;
    const int swapA = pieceOf[static_cast<size_t>(columns - 1)], swapB = pieceOf[static_cast<size_t>(2 * columns - 1)];
    for (int p = 0; p < count; ++p) {
      if (p == focusElsewhereAfter) FocusElsewhere();
      const int target = swap && p == swapA ? 2 * columns - 1 : swap && p == swapB ? columns - 1 : cellOf[static_cast<size_t>(p)];
      int fx, fy, tx, ty;
      trayCorner(p, fx, fy);
      cellCorner(target, tx, ty);
      const int seen = kJigsawSeenBottom - std::max(fy, ty);
      const std::vector<uint16_t> face = JigsawFace(fx, fy, seen);
      // Where the empty cell shows black, no window lay over it: there the piece must show, save where the
      // notice strip has scrolled over it since.
      const std::vector<uint16_t> empty = JigsawFace(tx, ty, seen);
      const auto placed = [&] {
        const std::vector<uint16_t> now = JigsawFace(tx, ty, seen);
        size_t open = 0, same = 0;
        for (size_t i = 0; i < now.size(); ++i)
          if (empty[i] == 0) ++open, same += now[i] == face[i];
        return open > 0 && same * 2 >= open;
      };
      Drag(fx + pieceW_ / 2, middleY(fy), tx + pieceW_ / 2, middleY(ty));
      ASSERT_TRUE(RunUntil(placed, 20)) << "tray piece " << p << " on board cell " << target;
      EXPECT_FALSE(JigsawSameFace(JigsawFace(fx, fy, seen), face)) << "tray piece " << p << " left the tray";
    }
    if (!swap) return;
    Ticks(10);
    EXPECT_FALSE(JigsawWinnerShown()) << "two pieces lie on each other's cells";
    EXPECT_FALSE(JigsawEnded()) << "the game goes on";
    // A board piece dragged onto another cell swaps the two.
    int ax, ay, bx, by;
    cellCorner(columns - 1, ax, ay);
    cellCorner(2 * columns - 1, bx, by);
    const std::vector<uint16_t> first = JigsawFace(ax, ay, pieceH_), second = JigsawFace(bx, by, pieceH_);
    Drag(ax + pieceW_ / 2, middleY(ay), bx + pieceW_ / 2, middleY(by));
    EXPECT_TRUE(RunUntil([&] { return JigsawSameFace(JigsawFace(bx, by, pieceH_), first) && JigsawSameFace(JigsawFace(ax, ay, pieceH_), second); }, 20))
        << "the swap";
  }
  // The rounds the server has seen begin (24 05 02) and end (24 05 01).
  size_t JigsawSeen(const std::string& message) const {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == message;
    return n;
  }
  // Lets the round's countdown run out: "Loser!" shows beside the tray and the loss (mode 33, value 0) is reported.
  void LoseJigsaw() {
    int x = 0, y = 0;
    bool lost = false;
    for (int i = 0; i < 400 && !lost; ++i) {
      client_.clock.Advance(1000);
      Tick();
      lost = e2e::LargeScreenText::Find(Frame(), "Loser!", 0xFFE0, x, y);
    }
    ASSERT_TRUE(lost) << "Loser!";
    EXPECT_GT(x, 660) << "beside the tray, right of it";
    ASSERT_TRUE(RunUntil([&] {
      size_t n = 0;
      for (const std::string& m : Seen(0x6E)) n += m.size() >= 7 && static_cast<uint8_t>(m[5]) == 33 && static_cast<uint8_t>(m[6]) == 0;
      return n > lossesBefore_;
    }, 400)) << "the loss's report";
    ++lossesBefore_;
  }
  size_t lossesBefore_ = 0;
  bool JigsawEnded() const { return JigsawSeen(std::string("\x24\x05\x01", 3)) > endsBefore_; }
  // The win's report: the proficiency request of mode 33 with the value 1.
  bool JigsawWinReported() const {
    size_t n = 0;
    for (const std::string& m : Seen(0x6E)) n += m.size() >= 7 && static_cast<uint8_t>(m[5]) == 33 && static_cast<uint8_t>(m[6]) == 1;
    return n > winsBefore_;
  }
  size_t endsBefore_ = 0, winsBefore_ = 0;

  int pieceW_ = 0, pieceH_ = 0, boardW_ = 0, boardH_ = 0;
  int thumbLeft_ = 0, thumbTop_ = 0, thumbW_ = 0, thumbH_ = 0;
  int parkX_ = 0, parkY_ = 0;
};

TEST_F(E2eJigsawTest, EveryPieceMatchedToTheThumbnailAndTwoSwappedOnTheBoardWinsThePuzzle) {
  ASSERT_TRUE(EnterGame("mga2"));
  const std::string started("\x24\x05\x02", 3);
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(started) == 1; }));
  endsBefore_ = JigsawSeen(std::string("\x24\x05\x01", 3));
  ASSERT_NO_FATAL_FAILURE(SolveJigsaw(true));
  // "Winner!" shows beside the tray (the money buttons give way to the game) and stands until the game leaves,
  // 4 s after the last countdown tick, reporting the win and ending the busy state.
  EXPECT_TRUE(RunUntil([&] { return JigsawWinnerShown(); }, 20)) << "Winner!";
  Ticks(100);
  EXPECT_TRUE(JigsawWinnerShown()) << "Winner! still stands 2 s later";
  ASSERT_TRUE(RunUntil([&] { return JigsawWinReported(); }, 400)) << "the win's report";
  EXPECT_TRUE(RunUntil([&] { return JigsawEnded(); }, 50));
  // Offered again 8 s later, the next round is solved the same way.
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(started) == 2; }, 600)) << "offered again";
  endsBefore_ = JigsawSeen(std::string("\x24\x05\x01", 3));
  winsBefore_ = 1;
  ASSERT_NO_FATAL_FAILURE(SolveJigsaw(false));
  EXPECT_TRUE(RunUntil([&] { return JigsawWinnerShown(); }, 20)) << "Winner! in the second round";
  ASSERT_TRUE(RunUntil([&] { return JigsawWinReported(); }, 400)) << "the second round's win";
}

// The countdown beside the tray runs out with the board empty: "Loser!" shows there, and the game leaves with
// the loss reported (mode 33, value 0); the next offer is played to its win.
TEST_F(E2eJigsawTest, TheCountdownRunningOutLosesThePuzzle) {
  ASSERT_TRUE(EnterGame("mga2"));
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(std::string("\x24\x05\x02", 3)) == 1; }));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "180", 0xFFE0, x, y) || e2e::LargeScreenText::Find(Frame(), "179", 0xFFE0, x, y); }, 100))
      << "the countdown beside the tray";
  ASSERT_NO_FATAL_FAILURE(LoseJigsaw());
  // Offered again 8 s after the loss, the next round is played to its win: every piece dragged from the tray
  // onto an empty cell of the board stays there.
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(std::string("\x24\x05\x02", 3)) == 2; }, 600)) << "offered again";
  endsBefore_ = JigsawSeen(std::string("\x24\x05\x01", 3));
  ASSERT_NO_FATAL_FAILURE(SolveJigsaw(false));
  EXPECT_TRUE(RunUntil([&] { return JigsawWinnerShown(); }, 20)) << "Winner! in the second round";
  Ticks(100);
  EXPECT_TRUE(JigsawWinnerShown()) << "Winner! still stands 2 s later";
  ASSERT_TRUE(RunUntil([&] { return JigsawWinReported(); }, 400)) << "the second round's win";
}

// Round after round every tray piece dropped on an empty board cell shows there: also when the desktop has given
// the keyboard focus to another window as a round begins or in the middle of one (the player turned to another
// program a moment; the window still takes the pointer's presses over it, and a press on it takes it back, as a
// click on a window does on the desktop). A round between them is let run out and lost.
TEST_F(E2eJigsawTest, EveryDropStaysRoundAfterRoundAlsoWhenAnotherWindowTookTheFocus) {
  ASSERT_TRUE(EnterGame("mga2"));
  const std::string started("\x24\x05\x02", 3), ended("\x24\x05\x01", 3);
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(started) == 1; }));
  endsBefore_ = JigsawSeen(ended);
  ASSERT_NO_FATAL_FAILURE(SolveJigsaw(false, 0));
  EXPECT_TRUE(RunUntil([&] { return JigsawWinnerShown(); }, 20)) << "Winner! in the first round";
  ASSERT_TRUE(RunUntil([&] { return JigsawWinReported(); }, 400)) << "the first round's win";
  winsBefore_ = 1;
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(started) == 2; }, 600)) << "offered a second time";
  ASSERT_NO_FATAL_FAILURE(LoseJigsaw());
  ASSERT_TRUE(RunUntil([&] { return JigsawSeen(started) == 3; }, 600)) << "offered a third time";
  endsBefore_ = JigsawSeen(ended);
  hand_.Reseed(7);
  ASSERT_NO_FATAL_FAILURE(SolveJigsaw(false, 12));
  EXPECT_TRUE(RunUntil([&] { return JigsawWinnerShown(); }, 20)) << "Winner! in the third round";
  Ticks(100);
  EXPECT_TRUE(JigsawWinnerShown()) << "Winner! still stands 2 s later";
  ASSERT_TRUE(RunUntil([&] { return JigsawWinReported(); }, 400)) << "the third round's win";
}

}  // namespace
