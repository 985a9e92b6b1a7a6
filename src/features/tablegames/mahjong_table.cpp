// The mahjong table's life (creation, the resets of a table and of a hand, the seats' records), its
// requests (kind 0x98) and the server's events (kind 184, sub-codes 51..65), with the chain link and the
// game of scene mode 38.
#include <algorithm>
#include <climits>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "features/minigames/qe_minigames.h"
#include "core/qe_msgbody.h"
#include "features/tablegames/mahjong_mj.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TSOV_Mj* qe_Mj = nullptr;

namespace {

constexpr int32_t kMahjongMode = 38;
constexpr int32_t kScoreOffset = 60000;

int32_t MjOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

// The position 1..4 of an id in the table's seats (0 when not seated).
uint8_t MjSeatOf(int32_t id) {
  const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == id) return static_cast<uint8_t>(i + 1);
  return 0;
}

int32_t MjScore(int32_t received) {
  return static_cast<int32_t>(std::max<int64_t>(int64_t{received} - kScoreOffset, INT32_MIN));
}

bool MjCut(uint8_t sub, const char* what) {
  WriteWarningLog("mahjong: kind 184 sub-code " + std::to_string(sub) + ": " + what + "; the rest is dropped");
  return false;
}

}  // namespace

void TMjWatch::Start() {
  if (!Idle) return;
  Idle = false;
  Mark = CurrentTimeMs;
}

bool TMjWatch::Expired(uint32_t interval) {
  if (Idle || CurrentTimeMs - Mark < interval) return false;
  Idle = true;
  return true;
}

uint8_t TSOV_Mj::SeatToView(uint8_t seat) const {
  return static_cast<uint8_t>(((seat - OwnSeat + 4) % 4 + 4) % 4 + 1);
}

uint8_t TSOV_Mj::ViewToSeat(uint8_t view) const {
  const int own = OwnSeat == 0 ? 1 : OwnSeat;
  return static_cast<uint8_t>((own - 1 + view - 1) % 4 + 1);
}

bool TSOV_Mj::OwnIsDealer() const { return DealerId != 0 && DealerId == MjOwnId(); }

void TSOV_Mj::ResetHand() {
  ClearAllButtons();
  AddedKong = false;
  AddedKongTile = 0;
  WinReady = false;
  for (size_t v = 0; v < 5; ++v) {
    Hands[v].clear();
    Rows[v].clear();
    Kongs[v].clear();
  }
  Fans.clear();
  Tai = 0;
  ChowSelection.clear();
  Raised = {};
  Sets = {};
  SetCount = 0;
  Pile = {};
  Draws = Pungs = 0;
  Work = {};
  Drawn = 0;
  LastDiscard = ClaimedDiscard = OwnLastDiscard = 0;
  WinOnDiscard = false;
  LastDiscarder = 0;
  Banner = 255;
  ResultPage = 0;
  for (MjPlayers& p : Players) p.BlinkTime = CurrentTimeMs;
  TableNumber = static_cast<uint8_t>(qe_SceneHosting.TableNumber);
  MoveSeconds = static_cast<uint8_t>(std::clamp(qe_SceneHosting.MoveSeconds, 0, 255));
  SecondsLeft = MoveSeconds;
  TilesLeft = 70;
  Dice = {};
  Rolling = true;
  DiceSent = false;
  CountdownSteps = 0;
  FillPlayers();
}

void TSOV_Mj::ResetTable() {
  ResetHand();
  NextHandRequested = false;
  DiceWatch = TMjWatch{};
  DiceWatchMade = true;
  Phase = 1;
  DealerId = 0;
  Wind = 0;
  DealValue = 0;
}

uint8_t TSOV_Mj::PortraitOfKind(uint8_t kind) {
  switch (kind) {
    case 2: case 3: case 12: return 3;
    case 4: return 4;
    case 128: case 138: return 5;
    case 129: case 139: return 6;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    default: return 1;
  }
}

void TSOV_Mj::FillPlayers() {
  OwnSeat = MjSeatOf(MjOwnId());
  const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
  for (uint8_t v = 1; v <= 4; ++v) {
    const uint8_t seat = ViewToSeat(v);
    if (seat > seats.size()) continue;
    const int32_t id = seats[seat - 1u];
    const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
    if (!p || id == 0) continue;
    MjPlayers& rec = Players[v];
    rec.Id = id;
    rec.Name = p->GetName();
    rec.DealScore = DealScores[seat - 1u];
    rec.HandScore = HandScores[seat - 1u];
    rec.Portrait = PortraitOfKind(p->bodyLook);
  }
}

void TSOV_Mj::Send(int subCode, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind98Game(subCode, TableNumber, body);
}

void TSOV_Mj::RequestNextHand() {
  NextHandRequested = true;
  Send(51, std::string{static_cast<char>(OwnSeat), 1});
}

void TSOV_Mj::SetBannerPos(uint8_t view) {
  static constexpr int kX[5] = {567, 567, 620, 466, 410};
  static constexpr int kY[5] = {295, 295, 130, 105, 96};
  const int v = view <= 4 ? view : 0;
  BannerX = kX[v];
  BannerY = kY[v];
}

std::string TSOV_Mj::WinBody() const {
  std::string b;
  b += static_cast<char>(Tai);
  b += static_cast<char>(Hands[1].size() + (Drawn != 0 ? 1 : 0));
  for (MjTileCode t : Hands[1]) b += static_cast<char>(t);
  if (Drawn != 0) b += static_cast<char>(Drawn);
  b += static_cast<char>(Kongs[1].size());
  for (MjTileCode t : Kongs[1]) b += static_cast<char>(t);
  for (uint8_t f : Fans) b += static_cast<char>(f);
  return b;
}

void TSOV_Mj::RemoveFromHand(MjTileCode tile, int copies) {
  std::vector<MjTileCode>& h = Hands[1];
  for (int i = 0; i < copies; ++i) {
    const auto it = std::find(h.begin(), h.end(), tile);
    if (it == h.end()) return;
    h.erase(it);
  }
}

void TSOV_Mj::JoinHand(MjTileCode tile) {
  if (Hands[1].size() >= Work.size()) {
    WriteWarningLog("mahjong: the own hand is full; a tile is dropped");
    return;
  }
  Work = {};
  Work[0] = tile;
  HandToWork();
  WorkToHand();
}

bool TSOV_Mj::ApplyEvent(uint8_t sub, std::string_view body) {
  TMsgBody in(body);
  const auto seatView = [&](uint8_t seat, uint8_t& view) {
    if (seat < 1 || seat > 4) return false;
    view = SeatToView(seat);
    return true;
  };
  switch (sub) {
    case 51: {
      uint8_t d[3] = {in.U8(), in.U8(), in.U8()};
      for (uint8_t v : d)
        if (v < 1 || v > 6) return MjCut(sub, "a die outside 1..6");
      Dice = {d[0], d[1], d[2]};
      Rolling = false;
      return true;
    }
    case 52: {
      const int32_t dealer = in.I32();
      const uint8_t wind = in.U8();
      const uint32_t value = in.U32();
      int32_t scores[4];
      for (int32_t& s : scores) s = in.I32();
      if (NextHandRequested) {
        NextHandRequested = false;
        ResetHand();
        Phase = 0;
        MoveWatch = TMjWatch{};
      }
      DealerId = dealer;
      if (const uint8_t seat = MjSeatOf(dealer)) {
        DealerSeat = seat;
        SeatToAct = seat;
      } else {
        SeatToAct = 5;
      }
      Wind = wind;
      DealValue = value;
      for (int i = 0; i < 4; ++i) DealScores[static_cast<size_t>(i)] = MjScore(scores[i]);
      FillPlayers();
      Work = {};
      size_t n = 0;
      while (!in.AtEnd() && n < Work.size()) Work[n++] = in.U8();
      WorkToHand();
      WinOnDiscard = false;
      ClaimedDiscard = 0;
      Draws = Pungs = 0;
      if (OwnIsDealer()) CheckClaims(1);
      CheckWin();
      if (!in.AtEnd()) return MjCut(sub, "over 30 tiles");
      return true;
    }
    case 53: {
      const uint8_t seat = in.U8(), n = in.U8();
      uint8_t v = 0;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      for (int i = 0; i < n; ++i) {
        const uint8_t t = in.U8();
        if (v == 1) JoinHand(t);
      }
      for (int i = 0; i < n; ++i) {
        const uint8_t t = in.U8();
        Rows[v].push_back(t);
      }
      WinOnDiscard = false;
      ClaimedDiscard = 0;
      CheckClaims(3);
      CheckWin();
      return true;
    }
    case 54: {
      const uint8_t winner = in.U8();
      if (winner > 4) return MjCut(sub, "a seat outside 0..4");
      ClearClaimOptions();
      Banner = 255;
      Fans.clear();
      Phase = 2;
      ResultPage = 0;
      if (winner == 0) {
        Fans.push_back(37);
        Tai = 0;
        GameNotice("流  局", 2);
        return true;
      }
      const uint8_t tai = in.U8(), f = in.U8();
      Tai = tai;
      for (int i = 0; i < f; ++i) {
        const uint8_t code = in.U8();
        if (code >= MjFanTable.size()) return MjCut(sub, "a fan code of 39 or more");
        Fans.push_back(code);
      }
      for (uint8_t seat = 1; seat <= 4; ++seat) {
        Work = {};
        size_t slot = 0;
        bool over = false;
        try {
          const uint8_t p = in.U8();
          for (int i = 0; i < p; ++i) {
            const uint8_t t = in.U8();
            for (int k = 0; k < 3; ++k) {
              if (slot < Work.size()) Work[slot++] = t;
              else over = true;
            }
          }
          const uint8_t q = in.U8();
          for (int i = 0; i < q; ++i) {
            const uint8_t t = in.U8();
            if (slot < Work.size()) Work[slot++] = t;
            else over = true;
          }
        } catch (const TNetRangeError&) {
          Work = {};  // no half-read hand stays in the scratch row
          throw;
        }
        if (over) {
          Work = {};
          return MjCut(sub, "over 30 tiles");
        }
        WorkToSeatHand(SeatToView(seat));
      }
      const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
      if (winner <= seats.size() && qe_Mans) {
        const int32_t slot = qe_Mans->IndexOfId(seats[winner - 1u]);
        if (const Tqe_Man* man = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr)
          GameNotice(man->GetName() + "胡牌,合计台数" + std::to_string(tai) + "台", 2);
      }
      return true;
    }
    case 55:
    case 56:
    case 57: {
      const uint8_t status = in.U8(), seat = in.U8(), tile = in.U8();
      uint8_t v = 0;
      if (status != 1) return true;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      uint8_t replacement = 0;
      if (v == 1 && sub != 57) {
        replacement = in.U8();
      }
      const auto addSet = [&](uint8_t kind) {
        if (SetCount < static_cast<int>(Sets.size())) Sets[static_cast<size_t>(SetCount++)] = MjSet{kind, tile};
      };
      const auto claimed = [&] {
        for (int i : {2, 3, 4, 5, 8}) Enabled[static_cast<size_t>(i)] = false;
        ChowSelection.clear();
        Raised = {};
      };
      if (sub == 55) {
        Banner = 2;
        SetBannerPos(v);
        if (v == 1) {
          ClearClaimOptions();
          addSet(4);
          RemoveFromHand(tile, 3);
          JoinHand(replacement);
        }
        Rows[v].insert(Rows[v].end(), {tile, static_cast<uint8_t>(50 + v), tile});
        TakeFromPile(tile);
        claimed();
      } else if (sub == 56) {
        Banner = 2;
        SetBannerPos(v);
        if (v == 1) {
          ClearClaimOptions();
          addSet(5);
          int missing = 0;
          for (int k = 0; k < 4; ++k) {
            const auto it = std::find(Hands[1].begin(), Hands[1].end(), tile);
            if (it != Hands[1].end()) Hands[1].erase(it);
            else ++missing;
          }
          if (missing > 0 && Drawn == tile) Drawn = 0;
          JoinHand(replacement);
        }
        if (Kongs[v].size() < 4) Kongs[v].push_back(tile);
        claimed();
        ClearClaimOptions();
      } else {
        ++Pungs;
        Banner = 1;
        SetBannerPos(v);
        Rows[v].insert(Rows[v].end(), {tile, tile, tile});
        if (v == 1) {
          RemoveFromHand(tile, 2);
          addSet(2);
          ClearClaimOptions();
        }
        TakeFromPile(tile);
        claimed();
      }
      return true;
    }
    case 58: {
      const uint8_t status = in.U8(), seat = in.U8();
      uint8_t v = 0;
      if (status != 1 || Phase == 2) return true;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      ++Draws;
      ClearClaimOptions();
      if (v != 1) {
        Drawn = 0;
        WinReady = false;
      } else {
        const uint8_t t = in.U8();
        if (t >= 41 && t <= 49) Send(43, std::string{static_cast<char>(seat), static_cast<char>(t)});
        else Drawn = t;
        WinOnDiscard = false;
        ClaimedDiscard = 0;
        CheckClaims(3);
        CheckWin();
        GameNotice("已摸牌", 2);
      }
      ChowSelection.clear();
      Raised = {};
      return true;
    }
    case 59: {
      const uint8_t status = in.U8(), seat = in.U8(), tile = in.U8();
      uint8_t v = 0;
      if (status != 1 || Phase == 2) return true;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      SecondsLeft = MoveSeconds;
      MoveWatch = TMjWatch{};
      Banner = 255;
      LastDiscarder = v;
      if (v == 1) {
        OwnLastDiscard = tile;
        if (tile == Drawn) {
          Drawn = 0;
        } else {
          if (Drawn != 0) JoinHand(Drawn);
          Drawn = 0;
          RemoveFromHand(tile, 1);
        }
      }
      ChowSelection.clear();
      Raised = {};
      const auto free = std::find_if(Pile.begin(), Pile.end(), [](const MjPileSlot& s) { return s.Rank == 0; });
      if (free == Pile.end()) return MjCut(sub, "a 71st discard");
      if (tile < 11) *free = MjPileSlot{tile, 0};
      else *free = MjPileSlot{tile % 10, tile / 10};
      if (v == 1) ClearClaimOptions();
      ClaimedDiscard = tile;
      if (v != 1) {
        OwnLastDiscard = 0;
        WinOnDiscard = true;
        CheckClaims(2);
        CheckWin();
        if (!Enabled[1] && !Enabled[2] && !Enabled[3] && !Enabled[4] && !Enabled[8])
          Send(52, std::string(1, static_cast<char>(OwnSeat)));
      }
      return true;
    }
    case 60: {
      const uint8_t status = in.U8(), seat = in.U8(), a = in.U8(), b = in.U8(), c = in.U8();
      uint8_t v = 0;
      if (status != 1) return true;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      Banner = 0;
      SetBannerPos(v);
      if (v == 1) {
        if (SetCount < static_cast<int>(Sets.size())) Sets[static_cast<size_t>(SetCount++)] = MjSet{3, std::min({a, b, c})};
        RemoveFromHand(b, 1);
        RemoveFromHand(c, 1);
      }
      Rows[v].insert(Rows[v].end(), {b, a, c});
      TakeFromPile(a);
      Raised = {};
      ClearClaimOptions();
      ChowSelection.clear();
      return true;
    }
    case 61: {
      const uint8_t seat = in.U8(), left = in.U8();
      if (seat < 1 || seat > 4) return MjCut(sub, "a seat outside 1..4");
      SeatToAct = seat;
      ClearClaimOptions();
      TilesLeft = left;
      return true;
    }
    case 62: {
      const uint8_t action = in.U8();
      if (action == 1) RequestNextHand();
      return true;
    }
    case 63: {
      const uint8_t seat = in.U8(), tile = in.U8();
      uint8_t v = 0;
      if (Phase == 2) return true;
      if (!seatView(seat, v)) return MjCut(sub, "a seat outside 1..4");
      if (v == 1) {
        const uint8_t replacement = in.U8();
        const auto it = std::find(Hands[1].begin(), Hands[1].end(), tile);
        if (it != Hands[1].end()) Hands[1].erase(it);
        else if (Drawn == tile) Drawn = 0;
        JoinHand(replacement);
      }
      std::vector<MjTileCode>& row = Rows[v];
      for (size_t j = 0; j + 1 < row.size(); ++j)
        if (row[j] == tile && row[j + 1] == tile) {
          row.insert(row.begin() + static_cast<std::ptrdiff_t>(j + 1), static_cast<uint8_t>(50 + v));
          break;
        }
      ClearClaimOptions();
      if (v == 1) CheckClaims(3);
      CheckWin();
      return true;
    }
    case 64: {
      int32_t scores[4];
      for (int32_t& s : scores) s = in.I32();
      for (int i = 0; i < 4; ++i) HandScores[static_cast<size_t>(i)] = MjScore(scores[i]);
      FillPlayers();
      return true;
    }
    case 65:
      if (Phase != 2) Send(52, std::string(1, static_cast<char>(OwnSeat)));
      return true;
    default: return true;
  }
}

bool HandleMahjongMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 51 || sub > 65) return false;
  const std::string_view rest = std::string_view(body).substr(1);
  if (sub == 62 && !rest.empty() && (rest[0] == 2 || rest[0] == 3)) {
    // The table is left: only the mahjong scene ends (no game object needed).
    Tqe_SceneCtrl* scene = qe_SceneCtrl;
    if (scene && scene->SceneKind == Tqe_SceneCtrl::kMiniGame && scene->SceneMode == kMahjongMode) {
      qe_SceneHosting.MiniGameResult = 0;
      scene->LeaveMiniGame();
    }
    return true;
  }
  if (qe_Mj) qe_Mj->ApplyEvent(sub, rest);
  return true;
}

void RegisterMahjong() {
  ChainSubcodeHandler(184, "mahjong", HandleMahjongMessage);
  MiniGameRegistry().SetGame({kMahjongMode}, [](int32_t) -> TSceneGame* { return new TSOV_Mj(); });
}
