#include "features/minigames/Tzu_MagicBall.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "features/minigames/qe_gamepics.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

uint8_t RandomBallColour() { return static_cast<uint8_t>(FeatureRandom().Below(7) + 1); }
uint8_t BoomColour(uint8_t c) { return c <= 2 ? c : static_cast<uint8_t>(c % 4 + 1); }

// Colour, occupation, visibility and mark move between cells; the cell's place stays.
void TakeContents(Tzu_MagicBall::TBall& to, const Tzu_MagicBall::TBall& from) {
  to.colour = from.colour;
  to.occupied = from.occupied;
  to.shown = from.shown;
  to.mark = from.mark;
}

void MakeStone(Tzu_MagicBall::TBall& b) {
  b.colour = Tzu_MagicBall::kStone;
  b.occupied = b.shown = true;
  b.mark = 1;
}

}  // namespace

Tzu_MagicBall::Tzu_MagicBall(uint8_t playerBoard, bool loadPictures) : PlayerBoard(playerBoard) {
  const uint32_t now = CurrentTimeMs;
  if (loadPictures) {
    LoadJpegPicture("Pic\\VorGB3.mrg", "MB000", 640, 480, background_);
    Tqe_MrgFile game3("Pic\\VorGame3.mrg", MrgMissing::Empty);
    for (uint8_t c = 1; c <= 7; ++c)
      LoadGameSprite(game3, "MB00" + std::to_string(c < 3 ? c : c + 1), ballPictures_[c]);
    for (uint8_t c = 1; c <= 4; ++c) LoadGameSprite(game3, "MB01" + std::to_string(c), boomPictures_[c]);
    Tqe_MrgFile game4("Pic\\VorGame4.mrg", MrgMissing::Empty);
    LoadGameSprite(game4, "MB0" + std::to_string(kStone), ballPictures_[kStone]);
  }
  LastDrop = {now, now};
  ClearMark = {now, now};
  StartTime = ThinkMark = AiDropMark = RiseMark = now;
  for (int p = 0; p < 2; ++p)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        TBall& b = Boards[p][r][c];
        b.x = OriginX + BoardX[p] + 25 * c;
        b.y = OriginY + BoardTop + 25 * r;
        b.animMark = now;
      }
  for (int p = 0; p < 2; ++p) {
    Falling[p].colour = RandomBallColour();
    Falling[p].occupied = Falling[p].shown = true;
    Next[p].colour = RandomBallColour();
    Next[p].occupied = Next[p].shown = true;
  }
  Next[0].x = OriginX + 12;
  Next[0].y = OriginY + 67;
  Next[1].x = OriginX + 601;
  Next[1].y = OriginY + 67;
  qe_SceneHosting.MiniGameResult = -1;  // left before the end: a loss
  PlayMusic("Fight");
}

Tzu_MagicBall::~Tzu_MagicBall() {
  StopMusic("Fight");
  if (!qe_SceneCtrl) return;
  if (qe_SceneCtrl->GetMusicKind() == 2) {
    PlayMusic("SCENE1");
    qe_SceneCtrl->MusicKind = 2;
  } else {
    PlayMusic("BAK001");
    qe_SceneCtrl->MusicKind = 1;
  }
}

int32_t Tzu_MagicBall::Outcome() const {
  if (GameState == 4) return -1;
  if (Winner == 0) return 1;
  if (Winner == 1) return 0;
  return Score[1] > Score[0] ? 1 : 0;
}

void Tzu_MagicBall::Step() {
  const uint32_t now = CurrentTimeMs;
  for (int p = 0; p < 2; ++p) {
    Falling[p].x = OriginX + BoardX[p] + 25 * Column[p];
    Falling[p].y = OriginY + BoardTop + Offset[p];
  }
  if (ComputerOn) ComputerTurn();
  SetSpeed(now);
  RaiseFloor(now);
  for (int p = 0; p < 2; ++p)
    if (now - LastDrop[p] > DropInterval[p]) {
      if (Offset[p] < MaxOffset) Offset[p] += DropStep[p];
      LastDrop[p] = now;
    }
  for (int p = 0; p < 2; ++p) {
    if (PlayerState[p] == 1) Land(p);
    else if (PlayerState[p] == 2) {
      if (now - ClearMark[p] > static_cast<uint32_t>(ClearPause)) ChainCheck(p);
    } else if (PlayerState[p] == 3) {
      NextBall(p);
    }
  }
  for (; SoundPlays > 0; --SoundPlays)
    if (!SoundName.empty()) PlaySoundEffect(SoundName, true);
  if (GameState == 5) {
    EndSoundPending = false;
    qe_SceneHosting.MiniGameResult = Outcome();
    // The end picture stands long enough to read its text (32 steps alone would be 0.64 s).
    if (EndSteps > 30 && now - EndMark >= kEndHoldMs) {
      if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
      return;
    }
    ++EndSteps;
  }
}

void Tzu_MagicBall::SetSpeed(uint32_t now) {
  const uint32_t elapsed = now - StartTime;
  uint8_t step;
  uint16_t drop, think;
  if (elapsed <= 60000) return;
  if (elapsed <= 120000) step = 5, drop = 100, think = 300;
  else if (elapsed <= 180000) step = 10, drop = 70, think = 200;
  else step = 12, drop = 50, think = 190;
  DropStep = {step, step};
  DropInterval = {drop, drop};
  ThinkInterval = think;
}

void Tzu_MagicBall::PushUp(int board, int32_t column) {
  for (int r = 0; r < kRows - 1; ++r) TakeContents(Boards[board][r][column], Boards[board][r + 1][column]);
  MakeStone(Boards[board][kRows - 1][column]);
}

void Tzu_MagicBall::RaiseFloor(uint32_t now) {
  if (GameState != 4 || ElapsedSeconds <= RiseAfterSeconds || now - RiseMark <= static_cast<uint32_t>(RiseInterval)) return;
  for (int p = 0; p < 2; ++p)
    for (int c = 0; c < kColumns; ++c) PushUp(p, c);
  RiseMark = now;
}

void Tzu_MagicBall::Land(int p) {
  if (GameState == 5) {
    Falling[p].occupied = Falling[p].shown = false;
    if (EndSoundPending) {
      SoundName = Winner == 1 ? "sg17" : "800901";
      SoundPlays = 1;
    }
    return;
  }
  for (int c = 0; c < kColumns; ++c) {
    const bool top0 = Boards[0][0][c].occupied && Boards[0][0][c].shown;
    const bool top1 = Boards[1][0][c].occupied && Boards[1][0][c].shown;
    if (!top0 && !top1) continue;
    Winner = top0 ? (top1 ? 2 : 0) : 1;
    GameState = 5;
    EndMark = CurrentTimeMs;
    qe_SceneHosting.MiniGameResult = Outcome();
    return;
  }
  int32_t limit = MaxOffset, landing = kRows - 1;
  for (int r = 1; r < kRows; ++r) {
    const TBall& b = Boards[p][r][Column[p]];
    if (b.occupied && b.shown) {
      limit = (r - 1) * 25;
      landing = r - 1;
      break;
    }
  }
  if (Offset[p] < limit) return;
  Falling[p].occupied = Falling[p].shown = false;
  TBall& cell = Boards[p][landing][Column[p]];
  cell.colour = Falling[p].colour;
  cell.occupied = cell.shown = true;
  cell.mark = 1;
  SoundName = "sg19";
  SoundPlays = 1;
  if (Match(landing, Column[p], p)) {
    PlayerState[p] = 2;
    ClearMark[p] = CurrentTimeMs;
  } else {
    PlayerState[p] = 3;
  }
}

void Tzu_MagicBall::NextBall(int p) {
  Column[p] = static_cast<uint8_t>(FeatureRandom().Below(8));
  Offset[p] = 0;
  Falling[p].colour = Next[p].colour;
  Falling[p].occupied = Falling[p].shown = true;
  Next[p].colour = RandomBallColour();
  PlayerState[p] = 1;
}

void Tzu_MagicBall::ChainCheck(int p) {
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      const TBall& b = Boards[p][r][c];
      if (!b.occupied || !b.shown || b.colour == kStone) continue;
      if (Match(r, c, p)) {
        PlayerState[p] = 2;
        ClearMark[p] = CurrentTimeMs;
        return;
      }
    }
  PlayerState[p] = 3;
}

bool Tzu_MagicBall::MoveFree(int b, int32_t column) const {
  for (int k = 1; k < kRows; ++k) {
    const TBall& ball = Boards[b][k][column];
    if (ball.occupied && ball.shown && (k - 1) * 25 < Offset[b]) return false;
  }
  return true;
}

void Tzu_MagicBall::KeyDown(uint16_t& key, uint8_t) {
  const int b = PlayerBoard;
  if (key == 37) {
    if (Column[b] > MinColumn && MoveFree(b, Column[b] - 1)) --Column[b];
  } else if (key == 39) {
    if (Column[b] < MaxColumn && MoveFree(b, Column[b] + 1)) ++Column[b];
  } else if (key == 40) {
    if (Offset[b] < MaxOffset) {
      Offset[b] += 10;
      ++Score[b];
    }
  }
}

// Flood fill from the cell over touching balls of its colour. A ball reached twice before it is taken from
// the queue counts twice (so a 2 x 2 block counts five); the queue holds at most 120 entries.
bool Tzu_MagicBall::Match(int32_t row, int32_t column, int p) {
  auto& board = Boards[p];
  auto& queue = Queue[p];
  queue[0] = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
  Pending[p] = 1;
  Head[p] = 0;
  Tail[p] = 0;
  int32_t count = 1;
  while (Pending[p] > 0 && Head[p] < kQueue) {
    const int32_t r = queue[Head[p]][0], c = queue[Head[p]][1];
    TBall& self = board[r][c];
    const uint8_t k = self.colour;
    if (k != kStone) {
      auto visit = [&](int32_t nr, int32_t nc) {
        TBall& n = board[nr][nc];
        if (!n.occupied || !n.shown || !n.untaken || n.colour != k) return;
        if (Tail[p] + 1 >= kQueue) return;
        ++Tail[p];
        queue[Tail[p]] = {static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)};
        ++Pending[p];
        ++count;
        n.mark = 3;
        self.mark = 3;
      };
      if (c > MinColumn) visit(r, c - 1);
      if (c < MaxColumn) visit(r, c + 1);
      if (r > 1) visit(r - 1, c);
      if (r < kRows - 1) visit(r + 1, c);
    }
    self.untaken = false;
    --Pending[p];
    ++Head[p];
  }
  for (int32_t i = 0; i <= Tail[p]; ++i) board[queue[i][0]][queue[i][1]].untaken = true;
  LastMatchCount = count;
  bool burst = false;
  if (count > ClearAbove) {
    burst = true;
    SoundName = "sg16";
    SoundPlays = 2;
    ColumnHit[p].fill(false);
    BoomCount[p] = 0;
    for (int32_t i = 0; i <= Tail[p]; ++i) {
      TBall& b = board[queue[i][0]][queue[i][1]];
      if (!b.occupied || !b.shown || b.mark != 3) continue;
      b.occupied = b.shown = false;
      TBoom& boom = Booms[p][BoomCount[p]];
      boom.x = b.x - 58;
      boom.y = b.y - 76;
      boom.colour = BoomColour(b.colour);
      boom.live = boom.shown = true;
      boom.frame = 1;
      boom.animMark = CurrentTimeMs;
      if (BoomCount[p] < kBooms - 1) ++BoomCount[p];
      ColumnHit[p][queue[i][1]] = true;
    }
    for (int c = 0; c < kColumns; ++c)
      if (ColumnHit[p][c]) Collapse(p, c);
  }
  if (count > AttackAbove) {
    SoundName = "390903b";
    SoundPlays = 2;
    for (int32_t i = 0; i < count; ++i) PushUp(1 - p, i % kColumns);
  }
  if (count == 4) Score[p] += 300;
  else if (count == 5) Score[p] += 500;
  else if (count >= 6) Score[p] += static_cast<int32_t>(1.5 * count);
  return burst;
}

// The balls above the burst cells drop into them. Each row is tested again after a drop, so the drops are
// bounded by the column's height (a burst cell in the top row would otherwise be copied down for ever).
void Tzu_MagicBall::Collapse(int p, int32_t column) {
  auto& board = Boards[p];
  int32_t row = kRows - 1;
  int guard = kRows * kRows;
  while (row >= 1 && guard-- > 0) {
    TBall& cell = board[row][column];
    if (!cell.occupied && cell.mark == 3) {
      for (int32_t v = row; v >= 1; --v) TakeContents(board[v][column], board[v - 1][column]);
      board[0][column].occupied = board[0][column].shown = false;
      board[0][column].mark = 2;
      continue;
    }
    --row;
  }
  board[0][column].occupied = board[0][column].shown = false;
  board[0][column].mark = 2;
}

void Tzu_MagicBall::ComputerTurn() {
  if (GameState != 4) return;
  const uint32_t now = CurrentTimeMs;
  auto& board = Boards[1];
  if (now - ThinkMark > ThinkInterval) {
    int32_t target = Column[1];
    const uint8_t k = Falling[1].colour;
    auto holds = [&](int32_t r, int32_t c) {
      const TBall& b = board[r][c];
      return b.occupied && b.shown && b.colour == k;
    };
    auto empty = [&](int32_t r, int32_t c) { return !board[r][c].occupied; };
    bool found = false;
    for (int32_t i = 0; i < kColumns && !found; ++i)
      for (int32_t f = kRows - 1; f >= 0 && !found; --f) {
        if (!holds(f, i)) continue;
        found = true;
        if (i >= 2 && holds(f, i - 2) && empty(f, i - 1)) target = i - 1;
        else if (i <= 5 && holds(f, i + 2) && empty(f, i + 1)) target = i + 1;
        else if (i >= 1 && empty(f, i - 1)) target = i - 1;
        else if (i <= 6 && empty(f, i + 1)) target = i + 1;
        else {
          bool clear = true;
          for (int32_t r = 0; r < f; ++r)
            if (board[r][i].occupied) clear = false;
          if (clear) target = i;
          else found = false;
        }
      }
    if (!found) {
      bool got = false;
      for (int32_t r = kRows - 1; r >= 0 && !got; --r)
        for (int32_t c = 0; c < kColumns && !got; ++c)
          if (!board[r][c].occupied && !board[r][c].shown) {
            target = c;
            got = true;
          }
    }
    if (Column[1] < target && MoveFree(1, Column[1] + 1)) ++Column[1];
    else if (Column[1] > target && MoveFree(1, Column[1] - 1)) --Column[1];
    ThinkMark = now;
    AiTarget = static_cast<uint8_t>(target);
  }
  if (now - AiDropMark > AiDropInterval && AiTarget == Column[1]) {
    Offset[1] += 9;
    ++Score[1];
    AiDropMark = now;
  }
}

const Tqe_Mem8bit* Tzu_MagicBall::BallPicture(uint8_t colour) const {
  const auto it = ballPictures_.find(colour);
  return it == ballPictures_.end() ? nullptr : &it->second;
}

void Tzu_MagicBall::DrawBall(TBall& ball, uint32_t now) {
  if (!ball.occupied || !ball.shown) return;
  const Tqe_Mem8bit* pic = BallPicture(ball.colour);
  if (!pic || !pic->Loaded()) return;
  const int32_t w = pic->Width(), h = pic->Height() / 2;
  bool top = ball.mark == 1;
  if (ball.mark == 3) {
    if (now - ball.animMark > ball.animInterval) {
      ball.frame = ball.frame == 1 ? 2 : 1;
      ball.animMark = now;
    }
    top = ball.frame == 1;
  }
  DrawGamePart(ball.x, ball.y, *pic, top ? plat::Rect{0, 0, w, h} : plat::Rect{0, h, w, 2 * h});
}

void Tzu_MagicBall::Text(int32_t x, int32_t y, const std::string& text, uint16_t colour, int32_t wrap) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, wrap, 14, text, qe_ScreenPic, true);
}

void Tzu_MagicBall::Frame() {
  const uint32_t now = CurrentTimeMs;
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(OriginX, OriginY, background_, false);
  for (auto& board : Boards)
    for (auto& row : board)
      for (TBall& b : row) DrawBall(b, now);
  DrawBall(Falling[0], now);
  DrawBall(Falling[1], now);
  DrawBall(Next[0], now);
  DrawBall(Next[1], now);
  for (int p = 0; p < 2; ++p)
    for (int32_t i = 0; i <= BoomCount[p] && i < kBooms; ++i) {
      TBoom& boom = Booms[p][i];
      if (!boom.live || !boom.shown) continue;
      if (now - boom.animMark > boom.animInterval) {
        boom.animMark = now;
        if (++boom.frame > 6) {
          boom.frame = 1;
          boom.shown = false;
          continue;
        }
      }
      const Tqe_Mem8bit& pic = boomPictures_[boom.colour <= 4 ? boom.colour : 1];
      const int32_t fh = pic.Height() / 6;
      if (qe_ScreenPic.Loaded() && pic.Loaded() && fh > 0)
        qe_ScreenPic.DrawPartAdditive(boom.x, boom.y, pic, plat::Rect{0, (boom.frame - 1) * fh, pic.Width(), boom.frame * fh}, true);
    }
  if (GameState == 4) ElapsedSeconds = static_cast<int32_t>((now - StartTime) / 1000);
  const std::string seconds = std::to_string(ElapsedSeconds);
  Text(OriginX + 275 + (101 - 12 * static_cast<int32_t>(seconds.size())) / 2, OriginY + 443, seconds, 0xFFE0, 14 * 8);
  for (int p = 0; p < 2; ++p) {
    const std::string s = std::to_string(Score[p]);
    const int32_t right = OriginX + (p == 0 ? 235 : 536);
    Text(right - 12 * static_cast<int32_t>(s.size()), OriginY + 450, s, 0x07FF, 14 * 12);
  }
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextToPic(OriginX + 100, OriginY, 0, 0xFFE0, 0, 648, 12,
                              "请使用键盘的左右键控制球的方向，向下键加速球的落下速度", qe_ScreenPic, true);
  if (GameState == 5) {
    const bool lose = Winner == 0 || (Winner == 2 && Score[0] < Score[1]);
    const bool win = Winner == 1 || (Winner == 2 && Score[1] < Score[0]);
    if (lose) Text(OriginX + 263, OriginY + 120, "You Lose!", 0xF800, 126);
    else if (win) Text(OriginX + 270, OriginY + 113, "You Win!", 0xFFE0, 112);
    else Text(OriginX + 270, OriginY + 113, "不分胜负", 0xFFE0, 112);
  }
}
