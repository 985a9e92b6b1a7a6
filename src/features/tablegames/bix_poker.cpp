// The card table's model: its life, the rules of the own play, the player's actions and the server's
// messages 199..206 and 198 (game type 6).
#include "features/tablegames/bix_poker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/minigames/qe_minigames.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "ui/qe_bix.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TBix_Poker* qe_BixPoker = nullptr;

namespace {

int32_t PokerOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

const Tqe_Player* PokerPlayerOf(int32_t id) {
  if (!qe_PlayerManager) return nullptr;
  const int32_t index = qe_PlayerManager->IndexOfId(id);
  return index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index);
}

// The avatar number of a body look code: 1..4 stay, 11..14 give 10..13, 128..132 give 5..9, 138..142 give
// 14..18; other codes stand as they are, and what falls outside 1..18 shows no avatar.
int32_t PokerAvatarOf(int code) {
  int32_t n = code;
  if (code >= 11 && code <= 14) n = code - 1;
  else if (code >= 128 && code <= 132) n = code - 123;
  else if (code >= 138 && code <= 142) n = code - 124;
  return n >= 1 && n <= 18 ? n : 0;
}

void PokerWarn(const std::string& what) { WriteWarningLog("card table: " + what); }

}  // namespace

int TBix_Poker::SeatOfId(int32_t id) const {
  for (int s = 1; s <= 4; ++s)
    if (Seats[s].PlayerId == id) return s;
  return -1;
}

bool TBix_Poker::HoldsCard(uint8_t value) const {
  const auto& own = Seats[1].Cards;
  return std::find(own.begin() + 1, own.end(), value) != own.end();
}

void TBix_Poker::Send(int subCode, std::initializer_list<uint8_t> body, std::string_view tail) {
  if (!qe_MsgSender) return;
  std::string b;
  b.push_back(static_cast<char>(TableNumber));
  for (uint8_t v : body) b.push_back(static_cast<char>(v));
  b.append(tail);
  qe_MsgSender->SendKind98(subCode, b);
}

bool TBix_Poker::CheckAndPlay(std::span<const uint8_t> cards) {
  const TPokerCombo combo = PokerCombination(cards);
  if (combo.Type == 0 || !PokerBeats(combo, LastType, LastStrength, LastSuit)) return false;
  Send(190, {1, combo.Type}, std::string_view(reinterpret_cast<const char*>(cards.data()), cards.size()));
  return true;
}

void TBix_Poker::Reset() {
  DeckCount = 52;
  State = 0;
  DealReportPending = true;
  LastType = 0;
  StopTurnArrow();
  TurnSeat = 0;
  if (win_) win_->Running = 0;
  LastStrength = LastSuit = 0;
  LeadPlayer = 0;
  MyTurn = false;
  for (int s = 1; s <= 4; ++s) {
    TBix_PokerMan& m = Seats[s];
    m.Cards = {};
    m.Selected = {};
    m.Played = {};
    m.PlayedCount = 0;
    m.CardsLeft = 13;
  }
}

void TBix_Poker::ClearSelection() { Seats[1].Selected = {}; }

void TBix_Poker::Play() {
  if (!MyTurn) return;
  std::vector<uint8_t> chosen;
  for (int j = 1; j <= 13; ++j) {
    if (!Seats[1].Selected[j] || Seats[1].Cards[j] == 0) continue;
    if (chosen.size() == 5) {
      GameNotice("错误牌组", 0);
      return ClearSelection();
    }
    chosen.push_back(Seats[1].Cards[j]);
  }
  if (chosen.empty()) return;
  if (HoldsCard(kPokerClubThree) && std::find(chosen.begin(), chosen.end(), kPokerClubThree) == chosen.end()) {
    GameNotice("要先出梅花3", 0);
    return ClearSelection();
  }
  if (chosen.size() == 3 || chosen.size() == 4) {
    GameNotice("错误牌组", 0);
    return ClearSelection();
  }
  if (CheckAndPlay(chosen)) ClearSelection();
}

void TBix_Poker::Pass() { Send(190, {2}); }

void TBix_Poker::OnTurnTimeout() {
  if (!MyTurn) return;
  // The turn's time is up: the table moves for the player and says so.
  if (LeadPlayer != 0 && LeadPlayer != PokerOwnId()) {
    Pass();
    GameNotice("时间到，已替你过牌", 0);
    return;
  }
  // Leading: the weakest own card goes as a single (among equal strengths the lowest suit).
  uint8_t best = 0;
  for (int j = 1; j <= 13; ++j) {
    const uint8_t v = Seats[1].Cards[j];
    if (PokerRank(v) == 0) continue;
    const int order = PokerStrength(PokerRank(v)) * 10 + PokerSuit(v);
    if (best == 0 || order < PokerStrength(PokerRank(best)) * 10 + PokerSuit(best)) best = v;
  }
  if (best == 0) return;
  Send(190, {1, kPokerSingle, best});
  GameNotice("时间到，已替你出最小的牌", 0);
}

void TBix_Poker::ConfirmLeave() {
  Send(190, {3});
  if (qe_MsgSender) qe_MsgSender->SendKind98(22, std::string("\x05\x00", 2));
  if (qe_SceneCtrl && qe_SceneHosting.MiniGame == this) qe_SceneCtrl->LeaveMiniGame();  // may free this
}

void TBix_Poker::OnFeeling(int feeling) {
  if (PassMarkShowing(2)) return;
  if (feeling < 1 || feeling > 8) return;
  Send(192, {static_cast<uint8_t>(feeling)});
  ShowFeeling(1, feeling);
}

void TBix_Poker::OnWashEnd() {
  if (washSent_) return;
  washSent_ = true;
  Send(189, {1});
}

// ---- server messages

void TBix_Poker::ReadTable(std::string_view body) {
  constexpr size_t kBlock = 26;
  if (body.size() % kBlock != 0) PokerWarn("sub-code 199: " + std::to_string(body.size() % kBlock) + " trailing bytes dropped");
  FirstDealSeat = 1;
  const int32_t own = PokerOwnId();
  for (size_t at = 0; at + kBlock <= body.size(); at += kBlock) {
    TMsgBody in(body, at);
    std::array<int32_t, 4> ids{};
    for (int32_t& id : ids) id = in.I32();
    const auto it = std::find(ids.begin(), ids.end(), own);
    const int32_t seconds = in.I32();
    const uint8_t currency = in.U8();
    const int32_t stake = in.I32();
    const uint8_t table = in.U8();
    if (it == ids.end()) {
      PokerWarn("sub-code 199: a table block without the own id; ignored");
      continue;
    }
    const size_t first = static_cast<size_t>(it - ids.begin());
    for (size_t k = 0; k < 4; ++k) Seats[k + 1].PlayerId = ids[(first + k) % 4];
    TurnSeconds = seconds;
    Currency = currency;
    StakePerCard = stake;
    TableNumber = table;
  }
  for (int s = 1; s <= 4; ++s) {
    const Tqe_Player* p = PokerPlayerOf(Seats[s].PlayerId);
    if (!p) break;
    Seats[s].Name = p->GetName();
    Seats[s].Avatar = PokerAvatarOf(p->bodyLook);
  }
  LoadAvatars();
}

void TBix_Poker::ReadPhase(std::string_view body) {
  switch (TMsgBody(body).U8()) {
    case 1:
      Reset();
      State = 1;
      if (wash_ && !wash_->Running) {
        washSent_ = false;
        wash_->Start(X0 + 82, Y0 + 108, 150, 0);
      }
      return;
    case 2: State = 3; return;
    case 3:
      if (qe_SceneCtrl && qe_SceneHosting.MiniGame == this) qe_SceneCtrl->LeaveMiniGame();  // frees this
      if (qe_MsgSender) qe_MsgSender->SendKind98(22, std::string("\x05\x00", 2));
      return;
    default: return PokerWarn("sub-code 200: unknown phase; ignored");
  }
}

void TBix_Poker::ReadChips(std::string_view body) {
  if (body.size() % 8 != 0) PokerWarn("sub-code 201: trailing bytes dropped");
  for (size_t at = 0; at + 8 <= body.size(); at += 8) {
    TMsgBody in(body, at);
    const int32_t id = in.I32();
    const uint32_t chips = in.U32();
    const int seat = SeatOfId(id);
    if (seat < 0) {
      PokerWarn("sub-code 201: a player at no seat; record ignored");
      continue;
    }
    Seats[seat].Chips = std::to_string(chips);
  }
}

void TBix_Poker::ReadDeal(std::string_view body) {
  const uint8_t turned = TMsgBody(body).U8();
  if (wash_) wash_->Running = 0;
  TurnedCard = turned;
  // The turned card's rank counts on from the previous first-deal seat; a value outside 1..52 moves nothing.
  if (PokerRank(turned) != 0) FirstDealSeat = (FirstDealSeat - 1 + (PokerRank(turned) - 1) % 4) % 4 + 1;
  else PokerWarn("sub-code 202: turned card outside 1..52; the first-deal seat stays");
  std::string_view cards = body.substr(1);
  if (cards.size() > 13) {
    PokerWarn("sub-code 202: more than 13 cards dealt; the rest ignored");
    cards = cards.substr(0, 13);
  }
  TBix_PokerMan& own = Seats[1];
  own.Cards = {};
  own.Selected = {};
  int j = 1;
  for (char c : cards) {
    const uint8_t v = static_cast<uint8_t>(c);
    if (PokerRank(v) == 0 || HoldsCard(v)) {
      PokerWarn("sub-code 202: a card value outside 1..52 or dealt twice; skipped");
      continue;
    }
    own.Cards[static_cast<size_t>(j++)] = v;
  }
  SortHand(std::span<uint8_t>(own.Cards.data() + 1, 13));
  own.CardsLeft = 13;
  State = 5;
  EventTime = CurrentTimeMs;
}

void TBix_Poker::ReadTurn(std::string_view body) {
  if (body.size() % 4 != 0) PokerWarn("sub-code 203: trailing bytes dropped");
  for (size_t at = 0; at + 4 <= body.size(); at += 4) {
    TMsgBody in(body, at);
    const int seat = SeatOfId(in.I32());
    if (seat < 0) {
      PokerWarn("sub-code 203: a player at no seat; record ignored");
      continue;
    }
    StartTurnArrow(seat);
    MyTurn = seat == 1;
    if (MyTurn) {
      if (LeadPlayer == PokerOwnId()) LastType = kPokerFree;
      StartCountdown();
    }
  }
}

void TBix_Poker::ReadResult(std::string_view body) {
  TMsgBody in(body);
  const int seat = SeatOfId(in.I32());
  if (seat > 0) {
    FirstDealSeat = seat;
    if (win_) {
      const TPokerPoint p = MarkPlace(seat);
      win_->Start(p.x, p.y, 200, 0);
    }
  }
  State = 4;
  ShowResult(body);
  MyTurn = false;
  StopCountdown();
}

void TBix_Poker::ReadPlay(std::string_view body) {
  TMsgBody in(body);
  const int32_t id = in.I32();
  const uint8_t type = in.U8(), banner = in.U8(), strength = in.U8(), suit = in.U8();
  const int seat = SeatOfId(id);
  if (seat < 0) return PokerWarn("sub-code 205: a player at no seat; ignored");
  if (type < kPokerSingle || type > kPokerPass) return PokerWarn("sub-code 205: unknown play type; dropped");
  if (seat == 1) StopCountdown();
  TBix_PokerMan& man = Seats[seat];
  if (type == kPokerPass) {
    man.Played = {};
    man.PlayedCount = 0;
    Send(190, {4});
    ShowFeeling(seat, 9);
    return;
  }
  LeadPlayer = id;
  LastType = type;
  if (type == kPokerFour || type == kPokerStraightFlush) StartBanner(type, banner != 0);
  LastStrength = strength;
  LastSuit = suit;
  std::string_view cards = body.substr(8);
  if (cards.size() > 5) {
    PokerWarn("sub-code 205: more than 5 cards played; the rest ignored");
    cards = cards.substr(0, 5);
  }
  man.Played = {};
  for (size_t k = 0; k < cards.size(); ++k) man.Played[k] = static_cast<uint8_t>(cards[k]);
  man.PlayedCount = static_cast<uint8_t>(cards.size());
  if (seat == 1) {
    for (char c : cards) {
      auto& hand = man.Cards;
      const auto it = std::find(hand.begin() + 1, hand.end(), static_cast<uint8_t>(c));
      if (c == 0 || it == hand.end()) continue;  // a card not in the hand is skipped
      const size_t slot = static_cast<size_t>(it - hand.begin());
      for (size_t j = slot; j < 13; ++j) {
        hand[j] = hand[j + 1];
        man.Selected[j] = man.Selected[j + 1];
      }
      hand[13] = 0;
      man.Selected[13] = 0;
    }
  }
  man.CardsLeft = static_cast<uint8_t>(std::max(0, man.CardsLeft - man.PlayedCount));
  Flash = true;
  LastPlaySeat = seat;
  EventTime = CurrentTimeMs;
  Send(190, {static_cast<uint8_t>(seat == 1 && man.CardsLeft == 0 ? 5 : 4)});
}

void TBix_Poker::ReadFeelings(std::string_view body) {
  if (body.size() % 5 != 0) PokerWarn("sub-code 206: trailing bytes dropped");
  for (size_t at = 0; at + 5 <= body.size(); at += 5) {
    TMsgBody in(body, at);
    const int seat = SeatOfId(in.I32());
    const uint8_t feeling = in.U8();
    if (seat < 0) return PokerWarn("sub-code 206: a player at no seat; the rest dropped");
    if (seat == 1) return;
    ShowFeeling(seat, feeling);
  }
}

void TBix_Poker::ReadLeaveNotice(std::string_view body) {
  TMsgBody in(body);
  in.U8();
  const int32_t id = in.I32();
  const uint8_t reason = in.U8();
  const int seat = SeatOfId(id);
  std::string text;
  if (seat > 0) text = Seats[seat].Name;
  if (text.empty())
    if (const Tqe_Player* p = PokerPlayerOf(id)) text = p->GetName();
  if (reason == 1) text += "筹码不足，无法进行游戏...";
  else if (reason == 2) text += "离开游戏";
  GameNotice(text, 0);
}

// ---- routing

bool HandlePokerMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  if (sub == 198) {
    if (rest.empty() || static_cast<uint8_t>(rest[0]) != TBix_Poker::kGameType) return false;
    if (qe_BixPoker) qe_BixPoker->ReadLeaveNotice(rest);
    return true;
  }
  if (sub < 199 || sub > 206) return false;
  TBix_Poker* game = qe_BixPoker;
  if (!game) return true;
  switch (sub) {
    case 199: game->ReadTable(rest); break;
    case 200: game->ReadPhase(rest); break;
    case 201: game->ReadChips(rest); break;
    case 202: game->ReadDeal(rest); break;
    case 203: game->ReadTurn(rest); break;
    case 204: game->ReadResult(rest); break;
    case 205: game->ReadPlay(rest); break;
    case 206: game->ReadFeelings(rest); break;
    default: break;
  }
  return true;
}

void RegisterPokerFeature() {
  ChainSubcodeHandler(184, "card-table", HandlePokerMessage);
  MiniGameRegistry().SetGame({TBix_Poker::kMode}, [](int32_t) -> TSceneGame* { return new TBix_Poker(); });
}
