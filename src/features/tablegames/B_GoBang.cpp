#include "features/tablegames/B_GoBang.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"

TB_GoBang* qe_GoBang = nullptr;

TB_GoBang::TB_GoBang() : TB_BoardKit(true) {
  qe_GoBang = this;
  for (int s = 0; s < 2; ++s) {
    MoveTimers[s].Tag = s;
    MoveTimers[s].OnExpire = [this](int32_t tag) { OnTimeUp(tag); };
  }
  AddButton("chess3", 705, 186, [this] { ResignClick(); });
  AddButton("chess2", 705, 250, [this] { DrawClick(); });
  ClearBoard();
  Running = 0;
}

TB_GoBang::~TB_GoBang() {
  if (qe_GoBang == this) qe_GoBang = nullptr;
}

std::string TB_GoBang::ClockText(const TB_Timer& t) {
  // Whole seconds left, so a full minute shows 60.
  return "剩余" + std::to_string(std::max(0, t.Remaining) / 100) + "秒";
}

void TB_GoBang::StopTimers() {
  for (TB_Timer& t : MoveTimers) t.SetRunning(false);
}

void TB_GoBang::StartRound(int colourCode, int32_t firstAmount, int32_t secondAmount) {
  OpenRound();
  ResultDelay = 0;
  DrawOffers = 0;
  Placed = {};
  Result = {};
  BlinkTimers.clear();
  DecidingStones.clear();
  ClearBoard();
  for (TB_Timer& t : MoveTimers) {
    t.SetRunning(false);
    t.SetInitial(Reload());
  }
  InitPanels();
  SeatPlayers(colourCode, firstAmount, secondAmount);
}

void TB_GoBang::SetSideToMove(int seat) {
  if (seat < 0 || seat > 1) return;
  if (seat == OwnSeat) TurnLabel.SetVisible(true);
  for (TB_Timer& t : MoveTimers) t.SetInitial(Reload());
  MoveTimers[seat].SetRunning(true);
  MoveTimers[1 - seat].SetRunning(false);
}

void TB_GoBang::BoardClick(int x, int y) {
  if (!MoveTimers[OwnSeat].Running || BoxShown()) return;
  if (!OnBoard(x, y) || Board[x][y].Value != 0) return;
  Board[x][y].Value = OwnColour;
  MoveTimers[OwnSeat].SetRunning(false);
  TurnLabel.SetVisible(false);
  ++Placed[OwnSeat];
  Counters[OwnSeat].Text = "材" + std::to_string(Placed[OwnSeat]) + "手";
  if (qe_MsgSender) qe_MsgSender->SendGobangMove(BoardTable(), OwnSeat + 1, OwnColour, x, y);
  const int direction = FindFive(x, y, OwnColour);
  if (direction >= 0) {
    if (qe_MsgSender) qe_MsgSender->SendGobangFive(BoardTable(), OwnSeat + 1, OwnColour, x, y, direction);
    return;
  }
  SetSideToMove(1 - OwnSeat);
}

int TB_GoBang::FindFive(int x, int y, int colour) {
  for (int d = 0; d < 4; ++d) {
    std::array<int, 9> px{}, py{};
    for (int j = 0; j < 9; ++j) {
      switch (d) {
        case 0: px[j] = x, py[j] = y - 4 + j; break;
        case 1: px[j] = x + 4 - j, py[j] = y - 4 + j; break;
        case 2: px[j] = x - 4 + j, py[j] = y; break;
        default: px[j] = x - 4 + j, py[j] = y - 4 + j; break;
      }
    }
    for (int e = 0; e <= 4; ++e) {
      bool five = true;
      for (int j = e; j < e + 5 && five; ++j) five = OnBoard(px[j], py[j]) && Board[px[j]][py[j]].Value == colour;
      if (!five) continue;
      DecidingStones.clear();
      for (int j = e; j < e + 5; ++j) {
        StartBlink(px[j], py[j]);
        DecidingStones.emplace_back(px[j], py[j]);
      }
      return d;
    }
  }
  return -1;
}

void TB_GoBang::StartBlink(int x, int y) {
  const int tag = x * 100 + y;
  for (const auto& t : BlinkTimers)
    if (t && t->Tag == tag) return;
  auto timer = std::make_unique<TB_Timer>();
  timer->Tag = tag;
  timer->SetInitial(500);
  timer->SetRunning(true);
  TB_Timer* raw = timer.get();
  timer->OnExpire = [raw](int32_t) { raw->SetRunning(false); };
  auto slot = std::find(BlinkTimers.begin(), BlinkTimers.end(), nullptr);
  if (slot != BlinkTimers.end()) *slot = std::move(timer);
  else BlinkTimers.push_back(std::move(timer));
}

void TB_GoBang::PlaceStone(int seat, int x, int colour, int y) {
  if (seat < 0 || seat > 1 || !OnBoard(x, y) || Board[x][y].Value != 0) return;
  MarkLastMove(x, y);
  Board[x][y].Value = static_cast<uint8_t>(colour);
  ++Placed[seat];
  Counters[seat].Text = "材" + std::to_string(Placed[seat]) + "手";
  SetSideToMove(1 - seat);
  if (FindFive(x, y, colour) >= 0) {
    Running = 0;
    TurnLabel.SetVisible(false);
    StopTimers();
  }
}

void TB_GoBang::SetUsedTime(int seat, int seconds) {
  if (seat < 0 || seat > 1) return;
  MoveTimers[seat].SetRemaining(std::max(0, Reload() - 100 * seconds));
}

void TB_GoBang::WinnerReported(int seat) {
  Running = 0;
  TurnLabel.SetVisible(false);
  StopTimers();
  Result = {};
  ResultDelay = 1;
  ResultMark = CurrentTimeMs;
  Winner = static_cast<uint8_t>(seat);
}

void TB_GoBang::EventReported(std::string_view body) {
  TMsgBody in(body);
  const int k = in.U8() - 1;
  const int event = in.U8();
  const int answer = event == 5 && in.AtEnd() ? 0 : in.U8();  // leaving the table needs no answer
  if (k < 0 || k > 1) return WriteWarningLog("Gobang: event of seat " + std::to_string(k + 1) + " dropped");
  switch (event) {
    case 1:
      Result[k] = 1;
      Running = 0;
      TurnLabel.SetVisible(false);
      StopTimers();
      break;
    case 2:
      if (k == OwnSeat) break;
      if (Result[OwnSeat] == 2) {
        if (answer == 1) Running = 0;
        else if (answer == 2) ShowBox("对方不答应，游戏继续。", 2, 0);
      } else {
        Result = {};
        Result[k] = 2;
        ShowBox("要求和局...，同意吗？", 1, 12);
      }
      break;
    case 3:
      Result = {};
      Result[k] = 4;
      Running = 0;
      break;
    case 4: LeaveTable(); return;
    case 5:
      Running = 0;
      ShowBox("对方已离开此局", 2, 4);
      break;
    default: break;
  }
}

void TB_GoBang::GameOver() {
  Running = 0;
  // The game is over: no seat's seconds count on under the question (a timer left running would time the
  // player out of a game already ended).
  TurnLabel.SetVisible(false);
  StopTimers();
  std::string q;
  switch (Result[OwnSeat]) {
    case 1: q = "你输了！是否再玩一局？"; break;
    case 2: q = "对方愿意和局 是否愿意继续下一局"; break;
    case 4: q = "时间到！你输了！是否再玩一局？"; break;
    default: break;
  }
  switch (Result[1 - OwnSeat]) {
    case 1: q = "对方认输了 是否愿意继续下一局"; break;
    case 2: q = "是否再玩一局？"; break;
    case 4: q = "对方时间到！你赢了！是否再玩一局？"; break;
    default: break;
  }
  ShowBox(q, 1, 3);
}

void TB_GoBang::OnTimeUp(int seat) {
  if (seat < 0 || seat > 1) return;
  // A timer that ran out stays at 0 until the server reports.
  MoveTimers[seat].SetRunning(false);
  MoveTimers[seat].SetRemaining(0);
  if (seat != OwnSeat) return;
  SendEvent(3, 0);
  ShowBox("时间到！是否再玩一局？", 1, 3);
  Running = 0;
}

void TB_GoBang::Timing() {
  for (TB_Timer& t : MoveTimers) t.Tick();
  for (auto& t : BlinkTimers) {
    if (!t) continue;
    const int x = t->Tag / 100, y = t->Tag % 100;
    t->Tick();
    if (!t->Running) {
      // Expired: the stone stays visible for good.
      if (OnBoard(x, y)) Board[x][y].Visible = 1;
      t.reset();
      continue;
    }
    if (OnBoard(x, y)) Board[x][y].Visible = t->Remaining % 100 >= 50 ? 1 : 0;
  }
  if (ResultDelay && CurrentTimeMs - ResultMark > ResultDelayMs) {
    ResultDelay = 0;
    ShowBox(Winner == OwnSeat ? "你赢了！是否再玩一局？" : "你输了！是否再玩一局？", 1, 3);
  }
  for (int s = 0; s < 2; ++s)
    if (Clocks[s].W != 0) Clocks[s].Text = ClockText(MoveTimers[s]);
}

void TB_GoBang::OnMessage(int subCode, std::string_view body) {
  switch (subCode) {
    case 110: return RoundStartReport(body);
    case 111: return MoveReport(body, "Gobang");
    case 112: {
      const int seat = TMsgBody(body).U8();
      if (seat < 1 || seat > 2) return WriteWarningLog("Gobang: winner report dropped");
      return WinnerReported(seat - 1);
    }
    case 113: return EventReported(body);
    case 114: return GameOver();
    default: return;  // 115..119 are not used
  }
}

void TB_GoBang::SendEvent(int event, int answer) {
  if (qe_MsgSender) qe_MsgSender->SendGobangEvent(BoardTable(), OwnSeat + 1, event, answer);
}

void TB_GoBang::ResignClick() {
  if (!Running) return;
  Result = {};
  ShowBox("确定要认输？", 1, 1);
}

void TB_GoBang::DrawClick() {
  if (!Running) return;
  if (DrawOffers < 3) {
    Result = {};
    ShowBox("确定要求和？", 1, 2);
  } else {
    ShowBox("求和的次数已超过三次，无法再使用", 0, 0);
  }
}

void TB_GoBang::OnBoxAnswer(bool ok, int mode) {
  const int table = BoardTable(), seat = OwnSeat + 1;
  switch (mode) {
    case 3:
      if (!ok) {
        if (qe_MsgSender) qe_MsgSender->SendGobangReplay(table, 2);
        LeaveTable();
        return;
      }
      if (qe_MsgSender) qe_MsgSender->SendGobangReplay(table, 1);
      Result[OwnSeat] = 3;
      Running = 0;
      return;
    case 1:
      if (!ok) return;
      Result[OwnSeat] = 1;
      Running = 0;
      StopTimers();
      return SendEvent(1, 0);
    case 2:
      if (!ok) return;
      Result[OwnSeat] = 2;
      ++DrawOffers;
      return SendEvent(2, 0);
    case 4:
      if (!ok) return;
      Result[OwnSeat] = 4;
      LeaveTable();  // this object is gone after the leave
      if (qe_MsgSender) qe_MsgSender->SendGobangEvent(table, seat, 0, 0);
      return;
    case 11:
    case 12: return SendEvent(mode == 11 ? 1 : 2, ok ? 1 : 2);
    default: return;
  }
}
