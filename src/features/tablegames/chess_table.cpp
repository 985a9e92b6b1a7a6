// The Chinese chess table around the board: its life, each frame, the clocks, the buttons and dialogs, and
// the server's events 70..78 and the player-gone forward.
#include <string>

#include "features/minigames/TVor_Number.h"
#include "core/qe_msgbody.h"
#include "features/tablegames/chess_man.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "core/qe_notice.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

Tmef_ChessMan* qe_ChessMan = nullptr;

namespace {

constexpr plat::Rect kOwnPortrait{716, 389, 781, 453}, kOpponentPortrait{716, 49, 781, 113};
constexpr plat::Rect kOwnChips{709, 361, 784, 381}, kOpponentChips{709, 29, 784, 49};
constexpr plat::Rect kDrawButton{702, 186, 788, 234}, kResignButton{702, 250, 788, 298};
constexpr plat::Rect kYes{480, 300, 528, 320}, kNo{563, 300, 611, 320};

int32_t ChessOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

const Tqe_Player* ChessPlayerOf(int32_t id) {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
}

std::string ChessNameOf(int32_t id) {
  const Tqe_Player* p = ChessPlayerOf(id);
  return p ? p->GetName() : std::string();
}

// The other seat of the table (0 when the table has no second player).
int32_t ChessOpponentId() {
  const int32_t own = ChessOwnId();
  for (int32_t id : qe_SceneHosting.TableSeats)
    if (id != own) return id;
  return 0;
}

void ChessText(int x, int y, int colour, const std::string& text, bool large = false, int wrap = 300) {
  if (!qe_Chinese || !qe_ScreenPic.Loaded()) return;
  if (large) qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, wrap, 30, text, qe_ScreenPic, true);
  else qe_Chinese->DrawTextToPic(x, y, 0, colour, 0, wrap, 20, text, qe_ScreenPic, true);
}

void ChessWindowPicture(const char* name, int x, int y, const plat::Rect* part = nullptr) {
  if (!qe_CachePicDB || !qe_ScreenPic.Loaded()) return;
  const int32_t index = qe_CachePicDB->IndexOfPicture(name);
  if (index < 0) return;
  if (part) qe_CachePicDB->DrawPicturePartToPic(index, qe_ScreenPic, x, y, *part, true);
  else qe_CachePicDB->DrawPictureToPic(index, qe_ScreenPic, x, y, true);
}

void ChessWhole(int x, int y, const Tqe_Mem8bit& pic) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

// The clock's chips kind name (the lobby's stake kind; 0 counts as 1).
const char* ChessChipsKindName() { return qe_SceneHosting.TableChipsKind == 2 ? "娱乐币" : "Qarvel币"; }

}  // namespace

Tmef_ChessMan::Tmef_ChessMan(bool withScreen) : screen_(withScreen) {
  qe_ChessMan = this;
  if (screen_) msgForm_ = std::make_unique<TB_SGameMsgForm>();
  const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
  OwnFirst = !seats.empty() && seats[0] == ChessOwnId();
  OwnTurn = OwnFirst;
  OwnName = ChessNameOf(ChessOwnId());
  OpponentName = ChessNameOf(ChessOpponentId());
  TableNumber = static_cast<uint8_t>(qe_SceneHosting.TableNumber);
  Minutes = static_cast<uint8_t>(qe_SceneHosting.MoveSeconds);
  OwnStart = OpponentStart = CurrentTimeMs;
  SetUpBoard();
  if (screen_) LoadPictures();
  // Both players sit at the table already: their portraits show from the first game on, not only from the
  // first new-game message (which a table's first game may come without).
  LoadPortraits();
}

Tmef_ChessMan::~Tmef_ChessMan() {
  if (qe_ChessMan == this) qe_ChessMan = nullptr;
}

void Tmef_ChessMan::LoadPictures() {
  Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
  LoadGameSprite(mrg, "ChessBg", board_);
  for (int n = 1; n <= 14; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    LoadGameSprite(mrg, name, pieces_[static_cast<size_t>(n)]);
  }
  LoadGameSprite(mrg, "chess015", frame_);
  const bool simplified = IsSimplifiedMode(false);
  if (simplified) LoadGameSprite(mrg, "chess1", simplified_);
  LoadGameSprite(mrg, simplified ? "chess2s" : "chess2", drawButton_);
  LoadGameSprite(mrg, simplified ? "chess3s" : "chess3", resignButton_);
}

void Tmef_ChessMan::LoadPortraits() {
  if (!screen_) return;
  Tqe_MrgFile mrg("pic\\BixGame.mrg", MrgMissing::Empty);
  LoadGameSprite(mrg, "F_status", status_);
  const auto portrait = [&](int32_t id, Tqe_Mem8bit& pic) {
    const Tqe_Player* p = ChessPlayerOf(id);
    const std::string name = p ? ChessPortrait(p->bodyLook) : std::string();
    if (!name.empty()) LoadGameSprite(mrg, name, pic);
  };
  portrait(ChessOwnId(), ownPortrait_);
  portrait(ChessOpponentId(), opponentPortrait_);
  PortraitsLoaded = true;
}

void Tmef_ChessMan::NewGame(int32_t firstMoverId, int32_t opponentChips, int32_t ownChips) {
  OwnFirst = firstMoverId == ChessOwnId();
  OwnTurn = OwnFirst;
  OwnName = ChessNameOf(ChessOwnId());
  OpponentName = ChessNameOf(ChessOpponentId());
  OwnChips = ownChips;
  OpponentChips = opponentChips;
  OwnStart = OpponentStart = CurrentTimeMs;
  OwnMoves = OpponentMoves = 0;
  TimeOver = false;
  CapturedId = 0;
  GameOver = false;
  DrawRequest = NextGameQuestion = Check = Lost = false;
  Results = {};
  DrawAnswers = {};
  WaitingClock.clear();
  LastMoved = 1;
  Selected = 0;
  SetUpBoard();
  LoadPortraits();
}

void Tmef_ChessMan::Send(int subCode, const std::string& body) {
  if (!qe_MsgSender) return;
  switch (subCode) {
    case 60: qe_MsgSender->SendKind983C(body); break;
    case 61: qe_MsgSender->SendKind983D(body); break;
    case 62: qe_MsgSender->SendKind983E(body); break;
    case 63: qe_MsgSender->SendKind983F(body); break;
    case 65: qe_MsgSender->SendKind9841(body); break;
    case 66: qe_MsgSender->SendKind9842(body); break;
    default: break;
  }
}

// Leaves the table: the result report, the game's end and the scene back. The object is freed.
void Tmef_ChessMan::LeaveTable() {
  if (leaving_) return;
  leaving_ = true;
  if (qe_MsgSender) {
    qe_MsgSender->SendKind98(190, std::string{static_cast<char>(TableNumber), 3});
    qe_MsgSender->SendKind98(22, std::string("\x05\x00", 2));
  }
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

void Tmef_ChessMan::PlayerGone(const std::string& body) {
  TMsgBody in(body);
  in.U8();
  const int32_t id = in.I32();
  const uint8_t reason = in.U8();
  std::string name = id == ChessOwnId() ? OwnName : id == ChessOpponentId() ? OpponentName : ChessNameOf(id);
  if (reason == 1) GameNotice(name + "筹码不足，无法进行游戏...", 0);
  else if (reason == 2) GameNotice(name + "离开游戏", 0);
  LeaveTable();
}

std::string Tmef_ChessMan::ClockText(int64_t usedMs, int minutes) {
  const int64_t limit = static_cast<int64_t>(minutes) * 60000;
  const int64_t remaining = usedMs > limit ? 0 : limit - usedMs;
  return std::to_string(remaining / 60000) + "分" + std::to_string((remaining / 1000) % 60) + "秒";
}

std::string Tmef_ChessMan::RunningClockText(uint32_t start, bool own) {
  // Once the game is over the clock of the player on the move stands where the end found it.
  const uint32_t now = GameOver ? GameOverTime : CurrentTimeMs;
  const int64_t elapsed = static_cast<int32_t>(now - start);
  const int64_t limit = static_cast<int64_t>(Minutes) * 60000;
  if (limit < elapsed) {
    TimeOver = true;
    // The own clock ran out on the own turn: the time-out goes once and the turn ends.
    if (own && OwnTurn && !GameOver) {
      SendTimeOut();
      OwnTurn = false;
    }
    return std::string("0") + "分" + "0" + "秒";
  }
  return ClockText(elapsed < 0 ? 0 : elapsed, Minutes);
}

void Tmef_ChessMan::SendTimeOut() {
  if (DrawRequest || NextGameQuestion) return;
  Send(63, std::string{static_cast<char>(TableNumber), 2});
}

void Tmef_ChessMan::ApplyEvent(uint8_t subCode, const std::string& body) {
  TMsgBody in(body);
  switch (subCode) {
    case 70: {
      const uint8_t id = in.U8();
      int from = in.U8(), to = in.U8();
      const uint8_t taken = in.Remaining() > 0 ? in.U8() : 0;
      if (id < 1 || id > 32 || from < 1 || from > 90 || to < 1 || to > 90 || taken > 32) {
        WriteWarningLog("chess: move with a piece or point out of range; ignored");
        return;
      }
      if (!OwnFirst) {
        from = FlipPoint(from);
        to = FlipPoint(to);
      }
      ChessPoint& src = Points[static_cast<size_t>(from)];
      ChessPoint& dst = Points[static_cast<size_t>(to)];
      dst.Side = src.Side;
      dst.King = src.King;
      src.Side = 0;
      src.King = 0;
      Pieces[LastMoved].Marked = 0;
      ChessPiece& piece = Pieces[id];
      piece.Marked = 1;
      piece.Captured = 0;
      PlacePiece(id, to);
      LastMoved = id;
      if (taken != 0 && taken != id) Capture(taken);
      OwnTurn = true;
      return;
    }
    case 71: Lost = true; return;
    case 72: DrawRequest = true; return;
    case 77: NextGameQuestion = true; return;
    case 78: Check = true; return;
    case 73: {
      const uint8_t k = in.U8();
      if (k == 1 || k == 2) DrawAnswers[k] = true;
      DrawAnswerTime = CurrentTimeMs;
      return;
    }
    case 74: {
      const int32_t id = in.I32();
      const uint8_t reason = in.U8();
      GameOver = true;
      GameOverTime = CurrentTimeMs;
      GameOverReason = reason;
      GameOverId = id;
      Results = {};
      DrawAnswers[1] = false;
      if (reason >= 1 && reason <= 4) Results[static_cast<size_t>(reason - 1 + (id == ChessOwnId() ? 0 : 4))] = true;
      else WriteWarningLog("chess: game-over reason out of range");
      if (reason == 2) NextGameQuestion = false;
      return;
    }
    case 75: {
      const uint16_t firstSeconds = in.U16();
      const uint8_t firstMoves = in.U8();
      const uint16_t secondSeconds = in.U16();
      const uint8_t secondMoves = in.U8();
      const uint16_t ownSeconds = OwnFirst ? firstSeconds : secondSeconds;
      const uint16_t otherSeconds = OwnFirst ? secondSeconds : firstSeconds;
      OwnStart = CurrentTimeMs - ownSeconds * 1000u;
      OpponentStart = CurrentTimeMs - otherSeconds * 1000u;
      OwnMoves = OwnFirst ? firstMoves : secondMoves;
      OpponentMoves = OwnFirst ? secondMoves : firstMoves;
      WaitingClock = ClockText((OwnTurn ? otherSeconds : ownSeconds) * 1000LL, Minutes);
      return;
    }
    case 76: {
      const int32_t first = in.I32(), x = in.I32(), y = in.I32();
      const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
      if (!seats.empty() && seats[0] == ChessOwnId()) NewGame(first, y, x);
      else NewGame(first, x, y);
      return;
    }
    default: return;
  }
}

// ---- frame

void Tmef_ChessMan::DrawHoverText(int left, int top, const std::string& text) {
  if (!qe_Chinese || !qe_ScreenPic.Loaded()) return;
  const int width = 8 * static_cast<int>(text.size()) + 4;
  int x = left + 2;
  if (x + width > 800) x = 800 - width;
  qe_Chinese->DrawTextToPic(x, top + 2, 0, 0x0841, 0xFFE0, width, 19, text, qe_ScreenPic, false);
}

void Tmef_ChessMan::Frame() {
  const int32_t own = ChessOwnId();
  ChessWhole(260, 0, board_);
  if (PortraitsLoaded) {
    ChessWhole(707, 362, status_);
    ChessWhole(707, 23, status_);
    ChessWhole(716, 389, ownPortrait_);
    ChessWhole(716, 49, opponentPortrait_);
  }
  ChessText(702, 302, 0xFFFF, "第" + std::to_string(OwnMoves) + "手");
  ChessText(702, 319, 0xFFFF, "剩余时间");
  ChessText(702, 336, 0xFFFF, OwnTurn ? RunningClockText(OwnStart, true) : WaitingClock);
  ChessText(702, 128, 0xFFFF, "第" + std::to_string(OpponentMoves) + "手");
  ChessText(702, 145, 0xFFFF, "剩余时间");
  ChessText(702, 162, 0xFFFF, OwnTurn ? WaitingClock : RunningClockText(OpponentStart, false));
  if (OwnTurn) {
    blink_.Start();
    if (!blink_.Expired(500)) {
      ChessText(719, 235, 0x07FF, "该你啦");
      if (Check) ChessText(729, 448, 0x07E0, "将军");
    }
  }
  if (simplified_.Loaded()) ChessWhole(292, 220, simplified_);
  const auto button = [](const Tqe_Mem8bit& sheet, const plat::Rect& at, bool pressed, bool hover) {
    if (!sheet.Loaded()) return;
    const int left = pressed ? 173 : hover ? 0 : 87;
    DrawGamePart(at.left, at.top, sheet, plat::Rect{left, 0, left + 86, 48});
  };
  button(drawButton_, kDrawButton, DrawPressed, DrawHover);
  button(resignButton_, kResignButton, ResignPressed, ResignHover);
  for (int id = 1; id <= 32; ++id) {
    const ChessPiece& p = Pieces[static_cast<size_t>(id)];
    if (p.Captured || p.Picked) continue;
    ChessWhole(p.X, p.Y, pieces_[static_cast<size_t>(ChessPictureNumber(id))]);
    if (p.Marked) ChessWhole(p.X - 2, p.Y - 4, frame_);
  }
  if (Selected && Pieces[Selected].Picked) {
    const int mx = qe_SceneHosting.MouseX, my = qe_SceneHosting.MouseY;
    ChessWhole(mx - 22, my - 24, pieces_[static_cast<size_t>(ChessPictureNumber(Selected))]);
    ChessWhole(mx - 24, my - 28, frame_);
  }
  if (DrawRequest || NextGameQuestion) {
    const plat::Rect cell{0, 0, 48, 20};
    ChessWindowPicture("add004", 450, 200);
    ChessWindowPicture("yes001", 480, 300, &cell);
    ChessWindowPicture("yes002", 563, 300, &cell);
    if (DrawRequest) {
      ChessText(467, 230, 0x0841, OpponentName);
      ChessText(467, 260, 0x0540, "要求和局...", true);
    } else {
      ChessText(467, 245, 0x0841, "是否愿意继续下一盘");
    }
  }
  if (Lost) ChessText(313, 56, 0x07FF, "这盘棋你输了喔! 下一盘加油", true, 480);
  for (int i = 0; i < 8; ++i) {
    if (!Results[static_cast<size_t>(i)]) continue;
    const std::string t = kChessVerdicts[i];
    ChessText(482 - 13 * static_cast<int>(t.size()) / 2, 56, 0x07FF, t, true, 480);
  }
  if (DrawAnswers[2] && CurrentTimeMs - DrawAnswerTime >= 5000) DrawAnswers[2] = false;
  for (int k = 1; k <= 2; ++k) {
    if (!DrawAnswers[static_cast<size_t>(k)]) continue;
    const std::string t = k == 1 ? "对方愿意和局 是否愿意继续下一局" : "对方拒绝和局";
    ChessText(482 - 13 * static_cast<int>(t.size()) / 2, 56, 0x07FF, t, true, 480);
  }
  if (msgForm_ && qe_MenuHandler) msgForm_->Update(*qe_MenuHandler);
  if (GameOver && GameOverReason == 2 && CurrentTimeMs - GameOverTime >= 5000) {
    LeaveTable();
    return;
  }
  if (qe_MenuHandler && CurrentTimeMs - qe_MenuHandler->RestStart > 400) {
    const std::string chips = std::string(ChessChipsKindName()) + ":";
    if (OwnPortraitHover) DrawHoverText(kOwnPortrait.left, kOwnPortrait.top, OwnName);
    if (OpponentPortraitHover) DrawHoverText(kOpponentPortrait.left, kOpponentPortrait.top, OpponentName);
    if (OwnChipsHover) DrawHoverText(kOwnChips.left, kOwnChips.top, chips + std::to_string(OwnChips));
    if (OpponentChipsHover) DrawHoverText(kOpponentChips.left, kOpponentChips.top, chips + std::to_string(OpponentChips));
  }
  (void)own;
}

// ---- mouse

void Tmef_ChessMan::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  if (msgForm_ && qe_MenuHandler && qe_MenuHandler->Hover && !qe_MenuHandler->HoverIsWidget) {
    const void* hover = qe_MenuHandler->Hover;
    if (hover == msgForm_->YesButton.get()) return msgForm_->YesButton->MouseDown(x, y);
    if (hover == msgForm_->NoButton.get()) return msgForm_->NoButton->MouseDown(x, y);
    if (hover == msgForm_.get()) return msgForm_->CloseOk();
  }
  Selected = 0;
  const std::string table(1, static_cast<char>(TableNumber));
  if (DrawRequest || NextGameQuestion) {
    const bool yes = kYes.Contains(x, y), no = kNo.Contains(x, y);
    if (!yes && !no) return;
    const bool draw = DrawRequest;
    DrawRequest = NextGameQuestion = false;
    Send(draw ? 62 : 65, table + static_cast<char>(yes ? 1 : 2));
    if (!draw && no && qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kMiniGame) LeaveTable();
    return;
  }
  if (GameOver || (msgForm_ && msgForm_->Shown)) return;
  if (kResignButton.Contains(x, y)) {
    ResignPressed = true;
    AskResign();
  } else if (kDrawButton.Contains(x, y)) {
    DrawPressed = true;
    Send(61, table);
  }
  if (!OwnTurn) return;
  const int first = OwnFirst ? 1 : 17;
  for (int id = 1; id <= 32; ++id) {
    ChessPiece& p = Pieces[static_cast<size_t>(id)];
    p.Picked = p.Marked = 0;
  }
  for (int id = first; id < first + 16; ++id) {
    const ChessPiece& p = Pieces[static_cast<size_t>(id)];
    if (!p.Captured && x >= p.Left && x < p.Right && y >= p.Top && y < p.Bottom) Selected = static_cast<uint8_t>(id);
  }
  if (Selected) Pieces[Selected].Picked = Pieces[Selected].Marked = 1;
}

// A resignation loses the game and cannot be taken back: as at the other board tables, the light box asks
// first, and its yes resigns (63 with 1).
void Tmef_ChessMan::AskResign() {
  const std::string resign{static_cast<char>(TableNumber), '\x01'};
  if (!msgForm_) return Send(63, resign);
  msgForm_->Show("确定要认输？", 1, 1, [this, resign](bool ok, int32_t) {
    if (ok && !GameOver) Send(63, resign);
  });
}

void Tmef_ChessMan::MouseUp(int, uint8_t, int x, int y) {
  DrawPressed = DrawHover = ResignPressed = ResignHover = false;
  if (!Selected || !Pieces[Selected].Picked) return;
  ChessPiece& piece = Pieces[Selected];
  int target = 0;
  for (int p = 1; p <= 90; ++p) {
    const ChessPoint& at = Points[static_cast<size_t>(p)];
    if (x >= at.Left && x < at.Right && y >= at.Top && y < at.Bottom) target = p;
  }
  const int from = piece.Point;
  if (target != 0 && from != 0 && MovePiece(Selected, from, target, false)) {
    const auto wire = [&](int p) { return static_cast<char>(OwnFirst ? p : FlipPoint(p)); };
    Send(60, std::string{static_cast<char>(TableNumber), static_cast<char>(Selected), wire(from), wire(target),
                         static_cast<char>(CapturedId)});
    CapturedId = 0;
    OwnTurn = false;
    Check = false;
    PlacePiece(Selected, target);
  }
  piece.Picked = 0;
  piece.Marked = 1;
  if (const int attacker = CheckingPiece()) {
    const int king = OwnFirst ? SecondSetKingPoint() : FirstSetKingPoint();
    const auto wire = [&](int p) { return static_cast<char>(OwnFirst ? p : FlipPoint(p)); };
    Send(66, std::string{static_cast<char>(TableNumber), static_cast<char>(attacker),
                         wire(Pieces[static_cast<size_t>(attacker)].Point), wire(king)});
  }
}

void Tmef_ChessMan::MouseMove(uint8_t, int x, int y) {
  DrawHover = kDrawButton.Contains(x, y);
  ResignHover = kResignButton.Contains(x, y);
  OwnPortraitHover = kOwnPortrait.Contains(x, y);
  OpponentPortraitHover = kOpponentPortrait.Contains(x, y);
  OwnChipsHover = kOwnChips.Contains(x, y);
  OpponentChipsHover = kOpponentChips.Contains(x, y);
}
