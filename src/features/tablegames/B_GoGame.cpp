#include "features/tablegames/B_GoGame.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/tablegames/B_GoBang.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TB_GoGame* qe_GoGame = nullptr;

TB_GoGame::TB_GoGame() : TB_BoardKit(false) {
  qe_GoGame = this;
  AddButton("chess3", 705, 147, [this] { ResignClick(); });
  AddButton("chess2", 705, 195, [this] { DrawClick(); });
  AddButton("BWHand", 705, 243, [this] { PassClick(); });
  AddButton("BWStop", 705, 291, [this] { AbortClick(); });
  ClearBoard();
  Running = 1;
  ShowBox("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180", 2, 0);
}

TB_GoGame::~TB_GoGame() {
  if (qe_GoGame == this) qe_GoGame = nullptr;
}

int32_t TB_GoGame::FullTime() const { return qe_SceneHosting.MoveSeconds * 60000; }

std::string TB_GoGame::TimeText(int32_t remainingMs) {
  if (remainingMs < 0) remainingMs = 0;
  const int32_t minutes = remainingMs / 60000, seconds = remainingMs % 60000 / 1000;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void TB_GoGame::StartRound(int colourCode, int32_t firstAmount, int32_t secondAmount) {
  OpenRound();
  DrawOffers = AbortOffers = 0;
  KoFlag = 0;
  KoX = KoY = 0;
  const uint32_t now = CurrentTimeMs;
  for (int s = 0; s < 2; ++s) {
    MovesLeft[s] = 25;
    Captured[s] = 0;
    ClockMark[s] = now;
    Remaining[s] = FullTime();
    Result[s] = 0;
  }
  ClearBoard();
  InitPanels();
  for (int s = 0; s < 2; ++s) Clocks[s].Text = TimeText(Remaining[s]);
  SeatPlayers(colourCode, firstAmount, secondAmount);
}

void TB_GoGame::SetSideToMove(int seat) {
  if (seat < 0 || seat > 1) return;
  if (seat == OwnSeat) TurnLabel.SetVisible(true);
  Turn[seat] = 1;
  Turn[1 - seat] = 0;
  ClockMark[seat] = CurrentTimeMs;
}

void TB_GoGame::BoardClick(int x, int y) {
  if (!Turn[OwnSeat] || !Running || BoxShown()) return;
  if (!OnBoard(x, y) || Board[x][y].Value != 0) return;
  if (KoFlag && x == KoX && y == KoY) return GameNotice("此点为打劫点，下一手才能下", 0);
  Board[x][y].Value = OwnColour;
  if (qe_MsgSender) qe_MsgSender->SendGoMove(BoardTable(), OwnSeat + 1, OwnColour, x, y);
  KoFlag = 0;
  Turn[OwnSeat] = 0;
  TurnLabel.SetVisible(false);
}

void TB_GoGame::PlaceStone(int seat, int x, int colour, int y) {
  if (seat < 0 || seat > 1 || !OnBoard(x, y)) return;
  KoFlag = 0;
  MarkLastMove(x, y);
  Board[x][y].Value = static_cast<uint8_t>(colour);
  if (--MovesLeft[seat] <= 0) MovesLeft[seat] = 25;
  Counters[seat].Text = std::to_string(MovesLeft[seat]) + "手";
  SetSideToMove(1 - seat);
}

void TB_GoGame::SetUsedTime(int seat, int seconds) {
  if (seat < 0 || seat > 1) return;
  Remaining[seat] = FullTime() - seconds * 1000;
  Clocks[seat].Text = TimeText(Remaining[seat]);
}

void TB_GoGame::UpdateClocks() {
  if (!Running) return;
  const uint32_t now = CurrentTimeMs;
  for (int s = 0; s < 2; ++s) {
    if (!Turn[s] || static_cast<int32_t>(now - ClockMark[s]) < 0) continue;
    const int32_t elapsed = static_cast<int32_t>(now - ClockMark[s]);
    if (Remaining[s] < elapsed) {
      Remaining[s] = 0;
      if (s == OwnSeat) {
        Result = {};
        Result[s] = 6;
        if (qe_MsgSender) qe_MsgSender->SendGoEvent(BoardTable(), OwnSeat + 1, 4, 0);
        Running = 0;
        Turn[s] = 0;
      }
    } else {
      Remaining[s] -= elapsed;
    }
    Clocks[s].Text = TimeText(Remaining[s]);
    ClockMark[s] = now;
  }
}

void TB_GoGame::RemoveCaptured(std::string_view body) {
  TMsgBody in(body);
  in.Need(body.size() + body.size() % 2);  // an odd length: a point cut short, nothing is taken
  while (!in.AtEnd()) {
    const int x = in.U8(), y = in.U8();
    if (!OnBoard(x, y)) continue;
    if (Board[x][y].Value == OwnColour) ++Captured[1 - OwnSeat];
    else ++Captured[OwnSeat];
    Board[x][y].Value = 0;
  }
  for (int s = 0; s < 2; ++s) Captures[s].Text = "食子:" + std::to_string(Captured[s]);
}

void TB_GoGame::PassReported(int seatNumber) {
  if (seatNumber < 1 || seatNumber > 2) return;
  KoFlag = 0;
  if (seatNumber != OwnSeat + 1) ShowBox("对方放弃这一手", 2, 0);
  SetSideToMove(seatNumber == 1 ? 1 : 0);
}

void TB_GoGame::EventReported(std::string_view body) {
  TMsgBody in(body);
  const int k = in.U8() - 1;
  const int event = in.U8();
  const int answer = in.AtEnd() ? 0 : in.U8();  // only the answers carry it
  if (k < 0 || k > 1) return WriteWarningLog("Go: event of seat " + std::to_string(k + 1) + " dropped");
  switch (event) {
    case 1:
      Result[k] = 1;
      Running = 0;
      break;
    case 2:
    case 3: {
      if (k == OwnSeat) break;
      const uint8_t code = event == 2 ? 2 : 4;
      if (Result[OwnSeat] == code) {
        if (answer == 1) Running = 0;
        else if (answer == 2) ShowBox("对方不答应，游戏继续。", 2, 0);
      } else {
        Result = {};
        Result[k] = code;
        if (event == 2) ShowBox("要求和局...，同意吗？", 1, 12);
        else ShowBox("对方要求中止，同意吗？", 1, 14);
      }
      break;
    }
    case 4:
      Result = {};
      Result[k] = 6;
      Running = 0;
      break;
    case 5: LeaveTable(); return;
    case 6:
      Running = 0;
      ShowBox("对方已离开此局", 2, 6);
      if (qe_MsgSender) {
        qe_MsgSender->SendKind98(190, std::string{static_cast<char>(BoardTable()), 3});
        qe_MsgSender->SendKind98(22, std::string{5, 0});
      }
      break;
    case 7:
      Result = {};
      Result[k] = 7;
      Running = 0;
      break;
    default: break;
  }
}

void TB_GoGame::GameOver() {
  Running = 0;
  std::string q;
  switch (Result[OwnSeat]) {
    case 1: q = "你输了！是否再玩一局？"; break;
    case 2: q = "对方愿意和局 是否愿意继续下一局"; break;
    case 4: q = "对方答应中止。是否再玩一局？"; break;
    case 6: q = "时间到！你输了！是否再玩一局？"; break;
    case 7: q = "你的子已到181颗，你赢了！是否再玩一局？"; break;
    default: break;
  }
  switch (Result[1 - OwnSeat]) {
    case 1: q = "对方认输了 是否愿意继续下一局"; break;
    case 2:
    case 4: q = "是否再玩一局？"; break;
    case 6: q = "对方时间到！你赢了！是否再玩一局？"; break;
    case 7: q = "对方的子已到181颗，你输了！是否再玩一局？"; break;
    default: break;
  }
  ShowBox(q, 1, 5);
}

void TB_GoGame::SetKoPoint(std::string_view body) {
  TMsgBody in(body);
  const uint8_t x = in.U8(), y = in.U8();
  if (x > 18 || y > 18) return;
  KoFlag = 1;
  KoX = x;
  KoY = y;
}

void TB_GoGame::OnMessage(int subCode, std::string_view body) {
  switch (subCode) {
    case 100: return RoundStartReport(body);
    case 101: return MoveReport(body, "Go");
    case 102: return RemoveCaptured(body);
    case 103: {
      const int seat = TMsgBody(body).U8();
      if (seat < 1 || seat > 2) return WriteWarningLog("Go: pass report dropped");
      return PassReported(seat);
    }
    case 104: return EventReported(body);
    case 105: return GameOver();
    case 106: return SetKoPoint(body);
    default: return;  // 107..109 are not used
  }
}

void TB_GoGame::SendEvent(int event, int answer) {
  if (qe_MsgSender) qe_MsgSender->SendGoEvent(BoardTable(), OwnSeat + 1, event, answer);
}

void TB_GoGame::ResignClick() {
  Result = {};
  if (Running) ShowBox("确定要认输？", 1, 1);
}

void TB_GoGame::DrawClick() {
  Result = {};
  if (!Running) return;
  if (DrawOffers < 3) ShowBox("确定要求和？", 1, 2);
  else ShowBox("求和的次数已超过三次，无法再使用", 0, 0);
}

void TB_GoGame::PassClick() {
  Result = {};
  if (Running && Turn[OwnSeat]) ShowBox("确定要放弃这一手？", 1, 3);
}

void TB_GoGame::AbortClick() {
  Result = {};
  if (!Running) return;
  if (AbortOffers < 3) ShowBox("确定要中止？", 1, 4);
  else ShowBox("中断的次数已超过三次，无法再使用", 0, 0);
}

void TB_GoGame::OnBoxAnswer(bool ok, int mode) {
  const int table = BoardTable(), seat = OwnSeat + 1;
  if (mode == 5) {
    if (!ok) {
      if (qe_MsgSender) qe_MsgSender->SendGoReplay(table, 2);
      LeaveTable();
      return;
    }
    if (qe_MsgSender) qe_MsgSender->SendGoReplay(table, 1);
    Result[OwnSeat] = 5;
    Running = 0;
    return;
  }
  if (mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 6) {
    if (!ok) return;
    Result[OwnSeat] = static_cast<uint8_t>(mode);
    int event = 0;
    switch (mode) {
      case 1:
        event = 1;
        Running = 0;
        break;
      case 2:
        event = 2;
        ++DrawOffers;
        break;
      case 3:
        KoFlag = 0;
        if (qe_MsgSender) qe_MsgSender->SendGoPass(table, seat);
        TurnLabel.SetVisible(false);
        return;
      case 4:
        event = 3;
        ++AbortOffers;
        break;
      case 6:
        LeaveTable();  // this object is gone after the leave
        if (qe_MsgSender) qe_MsgSender->SendGoEvent(table, seat, 0, 0);
        return;
      default: break;
    }
    SendEvent(event, 0);
    return;
  }
  if (mode == 11 || mode == 12 || mode == 14) {
    const int event = mode == 11 ? 1 : mode == 12 ? 2 : 3;
    SendEvent(event, ok ? 1 : 2);
    if (ok) ShowBox("是否再玩一局？", 1, 5);
  }
}

void BoardPlayerGone(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8();
  const int32_t id = in.I32();
  const uint8_t reason = in.U8();
  TB_BoardKit* kit = game == 1 ? static_cast<TB_BoardKit*>(qe_GoGame) : game == 4 ? static_cast<TB_BoardKit*>(qe_GoBang) : nullptr;
  const int32_t own = qe_Role && qe_Role->CharacterId != 0 ? qe_Role->CharacterId : (qe_Mans ? qe_Mans->OwnId() : 0);
  std::string name;
  if (kit) name = id == own ? kit->Names[0].Text : kit->Names[1].Text;
  if (name.empty() && qe_PlayerManager) {
    const int32_t i = qe_PlayerManager->IndexOfId(id);
    if (Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr) name = p->name;
  }
  if (reason == 1) name += "筹码不足，无法进行游戏...";
  else if (reason == 2) name += "离开游戏";
  GameNotice(name, 0);
  if (kit) TB_BoardKit::LeaveTable();
}
