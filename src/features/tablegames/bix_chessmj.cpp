// The chess-tile mahjong: its rules, its life, the player's actions and both message directions.
#include "features/tablegames/bix_chessmj.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_kit.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TBix_ChessMJ* qe_BixChessMJ = nullptr;

namespace {

constexpr int kChessMjMode = 55;
constexpr uint8_t kChessMjType = 5;

void MjWarn(int subCode, const std::string& what) {
  WriteWarningLog("chess-tile mahjong: kind 184 sub-code " + std::to_string(subCode) + ": " + what);
}

// A body of whole records: the bytes after the last whole record are dropped with a warning.
size_t MjRecords(std::string_view body, size_t size, int subCode) {
  if (body.size() % size != 0) MjWarn(subCode, "a cut record of " + std::to_string(body.size() % size) + " bytes dropped");
  return body.size() / size;
}

void MjSend(int subCode, std::string body) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(subCode, body);
}

const Tqe_Player* MjPlayer(int64_t id) {
  if (!qe_PlayerManager || id < 0 || id > INT32_MAX) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(static_cast<int32_t>(id)));
}

// The four groups that form a set, in the order of testing.
constexpr int kGroups[4][3] = {{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}};

}  // namespace

const char* ChessMjCurrencyName(int currency) {
  return currency == 1 ? "Qarvel币" : currency == 2 ? "娱乐币" : "";
}

int32_t ChessMjAvatarOfLook(int32_t c) {
  int32_t n = c;
  if (c >= 11 && c <= 14) n = c - 1;
  else if (c >= 128 && c <= 132) n = c - 123;
  else if (c >= 138 && c <= 142) n = c - 124;
  return n >= 1 && n <= 18 ? n : 0;
}

// ---- the rules

int TBix_ChessMJ::SeatOfId(int64_t id) const {
  if (id == 0) return -1;
  for (int s = 1; s <= 4; ++s)
    if (Seats[static_cast<size_t>(s)].PlayerId == id) return s;
  return -1;
}

bool TBix_ChessMJ::CanWin(int candidate) const {
  std::array<int, 5> tiles{};
  for (int i = 0; i < 4; ++i) tiles[static_cast<size_t>(i)] = Seats[1].Hand[static_cast<size_t>(i)].Kind;
  tiles[4] = candidate;
  std::array<bool, 16> present{};
  for (int t : tiles)
    if (t >= 0 && t <= 15) present[static_cast<size_t>(t)] = true;
  int kinds = 0;
  for (int k = 1; k <= 14; ++k) kinds += present[static_cast<size_t>(k)] ? 1 : 0;
  // Group pass: a complete group stops it; a group with two kinds is remembered (a later one may replace it).
  const int* group = nullptr;
  bool complete = false, soldierSet = false, soldierPair = false;
  for (const auto& g : kGroups) {
    int in = 0;
    for (int k : g) in += present[static_cast<size_t>(k)] ? 1 : 0;
    if (in == 3) {
      group = g;
      complete = true;
      break;
    }
    if (in == 2) group = g;
  }
  // Soldier pass.
  for (int soldier : {7, 14}) {
    const auto n = std::count(tiles.begin(), tiles.end(), soldier);
    if (n == 2) {
      if (complete) return true;
      soldierPair = true;
    } else if (n == 3) {
      complete = true;
      soldierSet = true;
    } else if (n == 4) {
      return false;
    } else if (n == 5) {
      return true;
    }
  }
  if (soldierPair && complete) return true;
  if (!complete) return false;
  const auto inGroup = [&](int k) { return group && (group[0] == k || group[1] == k || group[2] == k); };
  if (present[1] && present[8]) return soldierSet || (!inGroup(1) && !inGroup(8));
  if (kinds == 4) {
    int doubled = 0;
    for (int i = 0; i < 4 && doubled == 0; ++i)
      if (tiles[static_cast<size_t>(i)] == candidate) doubled = candidate;
    for (int i = 0; i < 4 && doubled == 0; ++i)
      for (int j = i + 1; j < 4 && doubled == 0; ++j)
        if (tiles[static_cast<size_t>(i)] == tiles[static_cast<size_t>(j)]) doubled = tiles[static_cast<size_t>(i)];
    return doubled != 0 && group && !inGroup(doubled);
  }
  return kinds == 2;
}

void TBix_ChessMJ::SortHand() {
  auto& h = Seats[1].Hand;
  std::array<uint8_t, 4> kinds{};
  for (size_t i = 0; i < 4; ++i) kinds[i] = h[i].Kind;
  std::sort(kinds.begin(), kinds.end());
  for (size_t i = 0; i < 4; ++i) h[i].Kind = kinds[i];
}

void TBix_ChessMJ::Reset() {
  Raised = false;
  RaisedSlot = 0;
  SelectedSlot = 0;
  MyTurn = false;
  Flash = false;
  State = 0;
  Answered = false;
  if (WinMark) WinMark->Running = 0;
  if (DealtInMark) DealtInMark->Running = 0;
  Pile.fill(0);
  PileCount = 0;
  WallCount = 16;
  if (TurnSeat >= 1 && TurnSeat <= 4 && Arrows[TurnSeat]) Arrows[TurnSeat]->Running = 0;
  TurnSeat = 0;
  LastDiscard = 0;
  LayoutTiles();
  for (int s = 1; s <= 4; ++s) {
    Seats[static_cast<size_t>(s)].AvatarHovered = 0;
    Seats[static_cast<size_t>(s)].PlateHovered = 0;
  }
  if (qe_BixConfirmForm) qe_BixConfirmForm->Hide();
}

// ---- life

TBix_ChessMJ::TBix_ChessMJ(bool withScreen) : screen_(withScreen) {
  qe_BixChessMJ = this;
  std::unique_ptr<Tqe_MrgFile> mrg = std::make_unique<Tqe_MrgFile>(kBixGameArchive, MrgMissing::Empty);
  Tqe_MrgFile* archive = mrg.get();
  if (screen_) LoadPictures(*archive);
  // Animations: the shuffle, the turn arrows, the win and dealt-in marks.
  Shuffle = std::make_unique<TBix_Ani>(*archive, "A_wash", 6, 1);
  Shuffle->Mode = 2;
  Shuffle->OnEnd = [this] {
    State = 2;
    WallCount = 32;
    StepTime = CurrentTimeMs;
  };
  for (int s = 1; s <= 4; ++s) Arrows[static_cast<size_t>(s)] = std::make_unique<TBix_Ani>(*archive, "A_Arr" + std::to_string(s), 8, 1);
  WinMark = std::make_unique<TBix_Ani>(*archive, "A_fu", 4, 1);
  DealtInMark = std::make_unique<TBix_Ani>(*archive, "A_Gun", 4, 1);
  // Buttons.
  const bool simplified = screen_ && IsSimplifiedMode(false);
  const auto button = [&](const char* entry, int x, std::function<void()> click) {
    return TBix_MsgForm::MakeButton(archive, std::string(entry) + (simplified ? "s" : ""), kX0 + x, kY0 + 438, 70, 34, 2,
                                    std::move(click));
  };
  EatButton = button("Btn_Eat", 162, [this] { Eat(); });
  DrawButton = button("Btn_Get", 247, [this] { DrawFromWall(); });
  LeaveButton = button("Btn_Leave", 332, [this] { AskLeave(); });
  // The countdown, the shared confirmation box and result window, a new feeling panel.
  Countdown = std::make_unique<TBix_Num>(0, archive);
  Countdown->SetRect(kX0 + 267, kY0 + 243, 55, 55);
  Countdown->OnTimeout = [this] { OnTurnTimeout(); };
  if (!qe_BixConfirmForm) {
    qe_BixConfirmForm = new TBix_MsgForm();
    qe_BixConfirmForm->Picture = LoadArchivePicture(*archive, "F_Confirm");
    qe_BixConfirmForm->SetRect(kX0 + 174, kY0 + 198, 186, 90);
    qe_BixConfirmForm->FirstButton =
        TBix_MsgForm::MakeButton(archive, "Btn_LYes", kX0 + 189, kY0 + 230, 70, 34, 2, [] {
          if (qe_BixChessMJ) qe_BixChessMJ->ConfirmLeave();
        });
    qe_BixConfirmForm->SecondButton =
        TBix_MsgForm::MakeButton(archive, "Btn_LNO", kX0 + 275, kY0 + 230, 70, 34, 2, [] {
          if (qe_BixChessMJ) qe_BixChessMJ->CancelLeave();
        });
  }
  if (!qe_BixScoreForm) {
    qe_BixScoreForm = new TBix_ScoreForm();
    qe_BixScoreForm->SetRect(kX0 + 82, kY0 + 108, 370, 270);
    qe_BixScoreForm->CreateButtons();
  }
  qe_BixScoreForm->OnAgain = [] {
    if (qe_BixChessMJ) qe_BixChessMJ->State = 5;
  };
  delete qe_BixFeeling;
  qe_BixFeeling = new TBix_Feeling(1, archive);
  qe_BixFeeling->Place(kX0 + 416, kY0 + 419);
  qe_BixFeeling->OnFeeling = [](int f) {
    if (qe_BixChessMJ) qe_BixChessMJ->OnFeeling(f);
  };
  DealerSeat = 0;
  TurnSeat = 0;
  Reset();
}

TBix_ChessMJ::~TBix_ChessMJ() {
  if (qe_BixChessMJ == this) qe_BixChessMJ = nullptr;
  delete qe_BixFeeling;
  qe_BixFeeling = nullptr;
  delete qe_BixConfirmForm;
  qe_BixConfirmForm = nullptr;
  delete qe_BixScoreForm;
  qe_BixScoreForm = nullptr;
}

void TBix_ChessMJ::SyncScoreForm() {
  if (!qe_BixScoreForm) return;
  qe_BixScoreForm->TableNumber = TableNumber;
  qe_BixScoreForm->BaseChips = BaseChips;
  qe_BixScoreForm->ChipsPerTai = ChipsPerTai;
}

void TBix_ChessMJ::StartCountdownUnlessRunning() {
  if (Countdown && !Countdown->Running) Countdown->Start(TurnSeconds);
}

void TBix_ChessMJ::SendAction(int action) {
  MjSend(184, std::string{static_cast<char>(TableNumber), static_cast<char>(action)});
}

// ---- the player's actions

void TBix_ChessMJ::Eat() {
  if (!MyTurn || Seats[1].Fifth.Kind != 0) return;
  SendAction(1);
  if (Countdown) Countdown->Stop();
}

void TBix_ChessMJ::DrawFromWall() {
  if (!MyTurn || Seats[1].Fifth.Kind != 0) return;
  SendAction(2);
  if (Countdown) Countdown->Stop();
}

void TBix_ChessMJ::Discard(int slot) {
  if (!MyTurn || slot < 1 || slot > 5) return;
  SelectedSlot = static_cast<uint8_t>(slot);
  const uint8_t fifth = Seats[1].Fifth.Kind;
  if (fifth == 0) return;
  const uint8_t kind = slot == 5 ? fifth : Seats[1].Hand[static_cast<size_t>(slot - 1)].Kind;
  MjSend(185, std::string{static_cast<char>(TableNumber), static_cast<char>(kind)});
  MyTurn = false;
  if (Countdown) Countdown->Stop();
}

void TBix_ChessMJ::OnTurnTimeout() {
  if (!MyTurn) return;
  // The turn's time is up: the table moves for the player and says so.
  if (Seats[1].Fifth.Kind != 0) {
    Discard(5);
    GameNotice("时间到，已替你打出摸到的牌", 0);
  } else {
    DrawFromWall();
    GameNotice("时间到，已替你摸牌", 0);
  }
}

void TBix_ChessMJ::AskLeave() {
  if (qe_BixConfirmForm) qe_BixConfirmForm->Show();
  GameNotice("现在离开会损失一底筹码，选择离开则扣除一底筹码", 0);
}

void TBix_ChessMJ::ConfirmLeave() {
  SendAction(3);
  MjSend(22, std::string("\x05\x00", 2));
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

void TBix_ChessMJ::CancelLeave() {
  if (qe_BixConfirmForm) qe_BixConfirmForm->Hide();
}

void TBix_ChessMJ::OnFeeling(int feeling) {
  if (feeling < 1 || feeling > 8) return;
  MjSend(187, std::string{static_cast<char>(TableNumber), static_cast<char>(feeling)});
  if (qe_BixFeeling) qe_BixFeeling->Show(1, feeling);
}

// ---- the server's messages

void TBix_ChessMJ::ReadTable(std::string_view body) {
  const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
  const size_t n = MjRecords(body, 30, 186);
  for (size_t r = 0; r < n; ++r) {
    const std::string_view b = body.substr(30 * r, 30);
    std::array<uint32_t, 4> ids{};
    int pos = -1;
    for (size_t i = 0; i < 4; ++i) {
      ids[i] = TMsgBody(b, 4 * i).U32();
      if (pos < 0 && own != 0 && ids[i] == static_cast<uint32_t>(own)) pos = static_cast<int>(i);
    }
    if (pos < 0) {
      MjWarn(186, "a table without the own player ignored");
      continue;
    }
    OwnPosition = static_cast<uint8_t>(pos);
    for (int s = 1; s <= 4; ++s) {
      TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
      m.PlayerId = static_cast<int32_t>(ids[static_cast<size_t>((pos + s - 1) % 4)]);
      m.Name.clear();
      m.Avatar = 0;
    }
    TurnSeconds = static_cast<int32_t>(std::min<uint32_t>(TMsgBody(b, 16).U32(), INT32_MAX));
    Currency = TMsgBody(b, 20).U8();
    BaseChips = static_cast<int32_t>(std::min<uint32_t>(TMsgBody(b, 21).U32(), INT32_MAX));
    ChipsPerTai = static_cast<int32_t>(std::min<uint32_t>(TMsgBody(b, 25).U32(), INT32_MAX));
    TableNumber = TMsgBody(b, 29).U8();
    for (int s = 1; s <= 4; ++s) {
      TBix_ChessMjMan& m = Seats[static_cast<size_t>(s)];
      const Tqe_Player* p = MjPlayer(static_cast<uint32_t>(m.PlayerId));
      if (!p) break;
      m.Name = p->GetName();
      m.Avatar = ChessMjAvatarOfLook(p->bodyLook);
    }
  }
  SyncScoreForm();
}

void TBix_ChessMJ::StartDeal() {
  Reset();
  State = 1;
  if (Shuffle && !Shuffle->Running) Shuffle->Start(kX0 + 82, kY0 + 108, 150, 0);
}

void TBix_ChessMJ::ReadDealer(std::string_view body) {
  const size_t n = MjRecords(body, 4, 188);
  if (n == 0) return;
  const int seat = SeatOfId(TMsgBody(body, 4 * (n - 1)).U32());
  if (seat < 0) return MjWarn(188, "a dealer at no seat ignored");
  DealerSeat = static_cast<uint32_t>(seat);
}

void TBix_ChessMJ::ReadChips(std::string_view body) {
  const size_t n = MjRecords(body, 8, 189);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 8 * r).U32());
    if (seat < 0) {
      MjWarn(189, "chips of a player at no seat ignored");
      continue;
    }
    Seats[static_cast<size_t>(seat)].Chips = std::to_string(TMsgBody(body, 8 * r + 4).U32());
  }
}

void TBix_ChessMJ::ReadOwnHand(std::string_view body) {
  State = 3;
  if (Shuffle) Shuffle->Running = 0;
  WallCount = 16;
  if (body.size() > 4) MjWarn(190, "more than four tiles: the rest dropped");
  for (size_t i = 0; i < 4 && i < body.size(); ++i) {
    const uint8_t k = TMsgBody(body, i).U8();
    Seats[1].Hand[i].Kind = k <= 14 ? k : 0;
  }
  SortHand();
}

void TBix_ChessMJ::ReadTurn(std::string_view body) {
  const size_t n = MjRecords(body, 4, 191);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 4 * r).U32());
    if (seat < 0) {
      MjWarn(191, "the turn of a player at no seat ignored");
      continue;
    }
    if (TurnSeat >= 1 && TurnSeat <= 4 && Arrows[TurnSeat]) Arrows[TurnSeat]->Running = 0;
    TurnSeat = static_cast<uint8_t>(seat);
    if (Arrows[TurnSeat]) {
      const auto [x, y] = ArrowPlace(seat);
      Arrows[TurnSeat]->Start(x, y, 100, 0);
    }
    MyTurn = seat == 1;
    if (MyTurn) StartCountdownUnlessRunning();
  }
}

void TBix_ChessMJ::ReadWin(std::string_view body) {
  const size_t n = MjRecords(body, 10, 192);
  if (n == 0) return;
  for (size_t r = 0; r < n; ++r) {
    const int winner = SeatOfId(TMsgBody(body, 10 * r).U32());
    const int dealtIn = SeatOfId(TMsgBody(body, 10 * r + 4).U32());
    if (winner > 0 && WinMark) {
      const auto [x, y] = MarkPlace(winner);
      WinMark->Start(x, y, 200, 0);
    }
    if (dealtIn > 0 && DealtInMark) {
      const auto [x, y] = MarkPlace(dealtIn);
      DealtInMark->Start(x, y, 200, 0);
    }
  }
  const std::string_view last = body.substr(10 * (n - 1), 10);
  const int winner = SeatOfId(TMsgBody(last, 0).U32());
  const int dealtIn = SeatOfId(TMsgBody(last, 4).U32());
  if (qe_BixScoreForm) {
    SyncScoreForm();
    qe_BixScoreForm->ClearLines();
    if (winner > 0) qe_BixScoreForm->AddLine(Seats[static_cast<size_t>(winner)].Name, "", 1);
    if (dealtIn > 0) qe_BixScoreForm->AddLine(Seats[static_cast<size_t>(dealtIn)].Name, "", 1);
    qe_BixScoreForm->Show(dealtIn > 0 ? 2 : 1, TMsgBody(last, 9).U8(), TMsgBody(last, 8).U8());
  }
  MyTurn = false;
  if (Countdown) Countdown->Stop();
}

void TBix_ChessMJ::ReadTileMoves(std::string_view body) {
  SelfDrawn = false;
  const size_t n = MjRecords(body, 5, 193);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 5 * r).U32());
    const uint8_t action = TMsgBody(body, 5 * r + 4).U8();
    if (seat < 0) {
      MjWarn(193, "a tile move of a player at no seat ignored");
      continue;
    }
    TBix_ChessMjMan& m = Seats[static_cast<size_t>(seat)];
    switch (action) {
      case 1:
        LastDiscard = 0;
        if (PileCount > 0) {
          Pile[PileCount] = 0;
          --PileCount;
        }
        if (seat != 1) m.Fifth.Kind = 1;
        break;
      case 2:
        if (WallCount > 0) --WallCount;
        if (seat == 1) SelfDrawn = true;
        else m.Fifth.Kind = 1;
        break;
      case 3:
        if (qe_BixScoreForm) {
          SyncScoreForm();
          qe_BixScoreForm->Show(3, 0, 0);
        }
        return;
      case 4:
        if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
        MjSend(22, std::string("\x05\x00", 2));
        return;
      default: break;
    }
  }
}

void TBix_ChessMJ::ReadOwnFifth(std::string_view body) {
  const uint8_t tile = TMsgBody(body).U8();
  if (tile > 14) return MjWarn(194, "a tile kind outside 0..14 dropped");
  Seats[1].Fifth.Kind = tile;
  if (Answered) return;
  if (CanWin(tile)) {
    SendAction(SelfDrawn ? 5 : 4);
    Answered = true;
    return;
  }
  StartCountdownUnlessRunning();
}

void TBix_ChessMJ::ReadDiscard(std::string_view body) {
  SelfDrawn = false;
  const size_t n = MjRecords(body, 5, 195);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 5 * r).U32());
    const uint8_t tile = TMsgBody(body, 5 * r + 4).U8();
    if (seat < 0) return MjWarn(195, "a discard of a player at no seat ends the message");
    LastDiscard = tile <= 14 ? tile : 0;
    LastDiscarder = static_cast<uint8_t>(seat);
    if (seat == 1) {
      if (SelectedSlot >= 1 && SelectedSlot <= 4) Seats[1].Hand[SelectedSlot - 1].Kind = Seats[1].Fifth.Kind;
      Seats[1].Fifth.Kind = 0;
      SortHand();
      if (Countdown) Countdown->Stop();
    }
    SelectedSlot = 0;
    Flash = true;
    if (PileCount < kPile) {
      ++PileCount;
      Pile[PileCount] = LastDiscard;
    } else {
      MjWarn(195, "a discard beyond the 16th pile place is not piled");
    }
    StepTime = CurrentTimeMs;
    if (seat != 1) {
      Seats[static_cast<size_t>(seat)].Fifth.Kind = 0;
      if (CanWin(LastDiscard)) {
        SendAction(4);
        Answered = true;
        return;
      }
    }
    SendAction(6);
  }
}

void TBix_ChessMJ::ReadHands(std::string_view body) {
  const size_t n = MjRecords(body, 9, 196);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 9 * r).U32());
    if (seat < 0) return MjWarn(196, "the hand of a player at no seat ends the message");
    TBix_ChessMjMan& m = Seats[static_cast<size_t>(seat)];
    for (size_t i = 0; i < 4; ++i) {
      const uint8_t k = TMsgBody(body, 9 * r + 4 + i).U8();
      m.Hand[i].Kind = k <= 14 ? k : 0;
    }
    const uint8_t f = TMsgBody(body, 9 * r + 8).U8();
    m.Fifth.Kind = f <= 14 ? f : 0;
  }
  State = 4;
}

void TBix_ChessMJ::ReadFeelings(std::string_view body) {
  const size_t n = MjRecords(body, 5, 197);
  for (size_t r = 0; r < n; ++r) {
    const int seat = SeatOfId(TMsgBody(body, 5 * r).U32());
    if (seat < 0) {
      MjWarn(197, "a feeling of a player at no seat ignored");
      continue;
    }
    if (seat == 1) return;
    if (qe_BixFeeling) qe_BixFeeling->Show(seat, TMsgBody(body, 5 * r + 4).U8());
  }
}

void TBix_ChessMJ::ReadLeaveNotice(std::string_view body) {
  TMsgBody in(body);
  const uint8_t game = in.U8();
  const uint32_t id = in.U32();
  const uint8_t reason = in.U8();
  if (game != kChessMjType) return MjWarn(198, "a player-gone body of another game dropped");
  std::string text;
  const int seat = SeatOfId(id);
  if (seat > 0) text = Seats[static_cast<size_t>(seat)].Name;
  if (text.empty())
    if (const Tqe_Player* p = MjPlayer(id)) text = p->GetName();
  if (reason == 1) text += "筹码不足，无法进行游戏...";
  else if (reason == 2) text += "离开游戏";
  GameNotice(text, 0);
}

bool TBix_ChessMJ::OnMessage(int subCode, std::string_view body) {
  switch (subCode) {
    case 186: ReadTable(body); return true;
    case 187: StartDeal(); return true;
    case 188: ReadDealer(body); return true;
    case 189: ReadChips(body); return true;
    case 190: ReadOwnHand(body); return true;
    case 191: ReadTurn(body); return true;
    case 192: ReadWin(body); return true;
    case 193: ReadTileMoves(body); return true;
    case 194: ReadOwnFifth(body); return true;
    case 195: ReadDiscard(body); return true;
    case 196: ReadHands(body); return true;
    case 197: ReadFeelings(body); return true;
    default: return false;
  }
}

void TBix_ChessMJ::Step() {
  switch (State) {
    case 2:
      if (CurrentTimeMs - StepTime > 150) {
        StepTime = CurrentTimeMs;
        if (WallCount <= 16) {
          MjSend(183, std::string(1, static_cast<char>(TableNumber)));
          State = 3;
        } else {
          --WallCount;
        }
      }
      break;
    case 3:
      if (Countdown) Countdown->Tick();
      break;
    default: break;
  }
  // The result window counts down whenever it is shown (a drawn game shows it while the table still plays).
  if (qe_BixScoreForm) qe_BixScoreForm->Tick();
}

// ---- registration

bool HandleChessMjMessage(const std::string& body) {
  if (body.empty()) return false;
  const int sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  if (sub == 198) {
    if (rest.empty() || static_cast<uint8_t>(rest[0]) != kChessMjType) return false;
    if (qe_BixChessMJ) qe_BixChessMJ->ReadLeaveNotice(rest);
    return true;
  }
  if (sub < 186 || sub > 197) return false;
  if (qe_BixChessMJ) qe_BixChessMJ->OnMessage(sub, rest);
  return true;
}

void RegisterBixTables() {
  ChainSubcodeHandler(184, "chess-tile-mahjong", HandleChessMjMessage);
  MiniGameRegistry().SetGame({kChessMjMode}, [](int32_t) -> TSceneGame* { return new TBix_ChessMJ(); });
}

void UninstallBixTables() { ResetBixKit(); }
