// The outgoing fight messages.
#include "fight/RV_Actions.h"

#include <cmath>
#include <initializer_list>

#include "martial/qe_kf_rules.h"
#include "fight/RV_Areas.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_ObjectActions.h"
#include "fight/RV_Path.h"
#include "fight/RV_Reach.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Step.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_protocol.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"

TFightActionState qe_FightActionState;

namespace {

std::string Byte(int v) { return std::string(1, static_cast<char>(v & 0xFF)); }

uint32_t Stamp() { return qe_MsgSender ? qe_MsgSender->NextStamp() : 0; }
int32_t Tick() { return static_cast<int32_t>(static_cast<uint32_t>(plat::MonotonicMs())); }

void SendRaw(uint8_t kind, const std::string& body) {
  if (qe_Commute) qe_Commute->QueueMessage(Byte(kind) + body);
}

void QueueScene(const std::string& message) {
  if (qe_Commute) qe_Commute->QueueMessage(message);
}

int32_t OwnId() { return OwnManIdForFight(); }
int32_t Cursor(const TRV_Fight& f) { return f.RandomCursor; }

// The gauge the server's turn grant gave goes back to the saved speed.
void RestoreGauge(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (IsRealTimeBattle() && own.GaugeSpeed == 1) own.GaugeSpeed = own.SavedGaugeSpeed;
}

bool PermitAllows(const TRV_Fight& f) { return !IsRealTimeBattle() || f.Players[0].ActionPermit != 0; }

bool IsOwnFirearmMan(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  return own.Id == OwnId() && own.Id < 100000000 && own.FirearmTimer != nullptr;
}

bool NpcIndexOk(int v) { return v >= 0 && v < 250; }

int32_t VehicleOwnerId(const TRV_Fight& f, const Human& npc) {
  return npc.OwnerIndex >= 0 && npc.OwnerIndex < 250 ? f.Players[npc.OwnerIndex].Id : 0;
}

void SendMove211(TRV_Fight& f, int variant, int value) {
  Human& own = f.Players[0];
  if (f.FightKind == 6 || f.FightKind == 10) return;
  RestoreGauge(f);
  if (f.FightKind == 19) {
    if (IsRealTimeBattle() && own.ActionPermit == 1)
      QueueScene(Byte(209) + Byte(9) + LongToText(own.Code) + WordToText(own.CellY) + WordToText(own.CellX) +
                 Byte(own.Facing));
    own.ActionPermit = 0;
    return;
  }
  const bool confused = own.StatusValues[Confusion] != 0;
  const int y = confused ? own.CellY : variant, x = confused ? own.CellX : value;
  std::string body = Byte(y) + Byte(x);
  body += Byte(FightActionCheck(211, static_cast<uint32_t>((y & 0xFF) + (x & 0xFF))));
  body += EncodeLong(Tick());
  if (f.OwnMoveKind != 0) body += Byte(f.OwnMoveKind);
  if (PermitAllows(f)) SendRaw(211, body);
  own.ActionPermit = 0;
}

void SendMove212(TRV_Fight& f, int value) {
  if (!NpcIndexOk(value)) return;
  const Human& n = f.Npcs[value];
  if (f.FightKind == 19) {
    QueueScene(Byte(209) + Byte(9) + LongToText(n.Id) + WordToText(n.CellY) + WordToText(n.CellX) + Byte(n.Facing));
    return;
  }
  std::string body = LongToText(n.Id) + Byte(n.MaskedCellY) + Byte(n.MaskedCellX);
  body += Byte(FightActionCheck(212, static_cast<uint32_t>(n.CellY + n.CellX + n.Id)));
  body += EncodeLong(Tick());
  if (n.MoveKind != 0) body += Byte(n.MoveKind);
  SendRaw(212, body);
}

void SendSide214(TRV_Fight& f, int variant, int value) {
  const Human* h = variant == 1 ? (NpcIndexOk(value) ? &f.Npcs[value] : nullptr) : &f.Players[0];
  if (!h) return;
  SendRaw(214, LongToText(h->Id) + Byte(h->Side) +
                   Byte(FightActionCheck(214, static_cast<uint32_t>(h->Id) - h->Side)));
}

std::string AttackBody(const Human& h, int32_t attacker, uint8_t maskedY, uint8_t maskedX) {
  std::string body = LongToText(attacker) + Byte(h.ActionState) + Byte(h.ActionStep) + LongToText(h.ActionId);
  body += Byte(h.AreaShape & 0xFF) + Byte(h.TargetCellY) + Byte(h.TargetCellX) + Byte(maskedY) + Byte(maskedX);
  body += Byte(h.Facing) + WordToText(h.PendingItemCode) + WordToText(h.PendingItemAmount) + Byte(h.PendingItemVariant);
  body += LongToText(static_cast<int32_t>(Stamp())) + WordToText(h.ActionLevel);
  const uint32_t sum = static_cast<uint32_t>(h.ActionState + h.ActionStep) + static_cast<uint32_t>(h.ActionId) +
                       maskedY + maskedX;
  body += Byte(FightActionCheck(215, sum));
  return body;
}

void StartPill(uint16_t code) {
  // The pill timers belong to the character; their notices are the fight's.
  static const char* const kNotices[3] = {"「杀气不减丹」药效开始", "「练功丹」药效开始", "「内力练功丹」药效开始"};
  GameNotice(kNotices[code - 28202], 0);
}

void SendOwnAttack(TRV_Fight& f) {
  Human& own = f.Players[0];
  TFightActionState& st = qe_FightActionState;
  if (f.FightKind == 19) {
    if (own.ActionId == 0) {
      own.ActionId = 801201;
      own.AreaShape = 8;
      if (f.ContinuousAction == 0) {
        HandleFightCellClick(f, 0, 0, 1);
        SetWarHudMode(0);
        return;
      }
      SetWarHudMode(1);
    }
    if (own.ActionState == 3 && own.ActionId == 801201) {
      if (IsRealTimeBattle() && own.ActionPermit == 1)
        QueueScene(Byte(209) + Byte(10) + LongToText(own.Id) + WordToText(own.AimCellY) + WordToText(own.AimCellX) +
                   Byte(own.Facing));
      return;
    }
    if (own.ActionId == 801201) {
      HandleFightCellClick(f, 0, 0, 1);
      SetWarHudMode(0);
      return;
    }
    QueueScene(Byte(209) + Byte(7) + LongToText(own.Id) + WordToText(static_cast<uint16_t>(own.ActionId / 100)) +
               WordToText(own.TargetCellY) + WordToText(own.TargetCellX) + WordToText(own.AimCellY) +
               WordToText(own.AimCellX));
    return;
  }
  // Every exit restores the saved action state.
  const uint8_t saved = own.ActionState;
  struct TRestore {
    Human& h;
    uint8_t s;
    ~TRestore() { h.ActionState = s; }
  } restore{own, saved};
  if (OneOf(own.ActionId, {101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301})) own.ActionState = 16;
  if (saved == 27) own.ActionState = 3;
  if (own.ActionId % 100 == 0) own.ActionId = OrdinaryAttackActionId(f, OwnFightWeaponWord());
  if (own.ActionId == 1) {
    own.ActionId = 390201;
    return;
  }
  if (IsOwnFirearmMan(f) && own.FirearmTimer->Active == 1 && In(own.WeaponCode, 14901, 14911)) {
    FinishOwnAction(f, true);
    KTime& t = *own.FirearmTimer;
    if (In(own.WeaponCode, 14901, 14908)) {
      const int loaded = (OwnAmmoWord() & 0xFF) / 4;
      if (loaded == 0) GameNotice("已无弹药,请装填..", 0);
      t.Active = 0;
      t.StartedAt = FightNowDays();
      st.FirearmShotCount = 0;
      const int ammoByte = OwnAmmoByte();
      if ((own.WeaponCode == 14905 && loaded >= 2 && ammoByte <= 2) || ammoByte <= 1) {
        f.PendingCommand = 0;
        RecountFightCommandSkills(f);
        MarkReachForMode(f, 3, 0);
        ++st.FirearmShotCount;
      }
    } else {
      t.Active = 0;
      t.StartedAt = FightNowDays();
      st.FirearmShotCount = 0;
    }
    if (own.ActionId == 398001) {
      own.AreaShape = 4;
      own.ActionLevel = 1;
    }
  }
  const int32_t limit = OwnAttackInterval(f);
  const double now = FightNowDays();
  st.AttackAttemptTime = now;
  // A clock set back (the last attack seems to lie ahead) counts the way a first attack does: the pace starts
  // again from now rather than refusing every attack until the clock has caught up.
  if (st.LastAttackTime == 0 || now < st.LastAttackTime) {
    st.LastAttackTime = now;
  } else if (std::nearbyint((now - st.LastAttackTime) * 86400000.0) < limit) {
    st.AttackTooFast = 1;
    return;
  } else {
    st.LastAttackTime = now;
  }
  st.AttackTooFast = 0;
  RestoreGauge(f);
  const uint16_t item = own.PendingItemCode;
  if (((item == 58179 || item == 58031) && own.ActionId != 800901) ||
      (item == 16020 && !OneOf(own.ActionId / 100, {3607, 3613, 3616}))) {
    own.PendingItemCode = own.PendingItemIndex = own.PendingItemAmount = 0;
    own.PendingItemVariant = own.PendingItemKind = own.PendingItemCount = 0;
    f.PlacedItemCode = 0;
  } else if (In(item, 28202, 28204)) {
    StartPill(item);
  }
  if (f.FightKind == 14 && OneOf(f.SceneId / 100, {3802, 3803, 3809})) ++own.AttackCount;
  if (PermitAllows(f)) {
    if (f.FightKind == 5 && (own.HqWarRole == 1 || own.HqWarRole == 2) && own.ActionState == 3) {
      own.ActionState = 2;
      own.ActionId = 801201;
      own.AreaShape = 0;
      own.ActionLevel = 0;
    }
    if (OneOf(own.PendingItemCode, {28267, 28268, 28271, 28272, 28331, 30004})) {
      own.ActionId = 801001;
      own.ActionState = 6;
      f.PendingCommand = 12;
    }
    SendRaw(215, AttackBody(own, own.Id, own.MaskedTargetY, own.MaskedTargetX));
  }
  own.ActionPermit = 0;
}

void SendNpcAttack(TRV_Fight& f, int value) {
  if (!NpcIndexOk(value)) return;
  Human& n = f.Npcs[value];
  if (n.ActionId % 100 == 0) ++n.ActionId;
  if (n.ActionId == 1) n.ActionId = 390201;
  if (In(n.Code, 44003, 44007) || In(n.Code, 44016, 44018) || In(n.Code, 41391, 41399)) return;
  if (f.FightKind == 19) {
    QueueScene(Byte(209) + Byte(10) + LongToText(n.Id) + WordToText(n.AimCellY) + WordToText(n.AimCellX) +
               Byte(n.Facing));
    return;
  }
  const bool vehicle = n.Code == 38179;
  Human& own = f.Players[0];
  if (vehicle) {
    if (!IsRealTimeBattle() || own.ActionPermit == 0 || VehicleOwnerId(f, n) != own.Code) return;
    own.ActionPermit = 0;
  }
  const int32_t id = vehicle ? VehicleOwnerId(f, n) : n.Id;
  const uint8_t my = vehicle ? static_cast<uint8_t>(n.AimCellY ^ FightTargetMaskY(OwnId(), Cursor(f))) : n.AimCellY;
  const uint8_t mx = vehicle ? static_cast<uint8_t>(n.AimCellX ^ FightTargetMaskX(OwnId(), Cursor(f))) : n.AimCellX;
  SendRaw(215, AttackBody(n, id, my, mx));
}

bool Hostile(const TRV_Fight& f, const Human& own, const Human& e) {
  if (f.FightKind == 5 && (own.TigerToken || e.TigerToken)) return e.OrganizationId != own.OrganizationId;
  return e.Side != own.Side;
}

void SendHitList(TRV_Fight& f, uint8_t kind, int variant, int value) {
  if (f.FightKind == 15 || f.FightKind == 19) return;
  TFightActionState& st = qe_FightActionState;
  Human& own = f.Players[0];
  const bool large = OneOf(f.FightKind, {5, 11, 13, 15});
  std::string hits;
  int count = 0;
  int32_t actorId = 0, checkId = 0;
  if (variant == 0) {
    if (st.AttackTooFast) return;
    if (kind == 216) {
      const double since = (FightNowDays() - st.AttackAttemptTime) * 86400.0;
      if (since < (st.AttackIntervalMs / 1000.0 - 0.3) * 0.75) return;
    }
    if (IsOwnFirearmMan(f) && own.WeaponCode == 14907) {
      own.Reach = 2;
      own.ActionState = 6;
    }
    actorId = checkId = own.Id;
    const int s = own.ActionState;
    const bool attack = In(s, 2, 5) || s == 19 || s == 20 || s == 27 || In(s, 174, 176);
    const bool support = s == 6 || In(s, 171, 173);
    if (own.InUse && !own.Down && (attack || support)) {
      for (int i = 0; i < f.ScanCount && i < 500; ++i) {
        const Human& e = f.MergedCombatants[i];
        bool candidate;
        if (attack) {
          if (IsOwnFirearmMan(f) && In(own.WeaponCode, 14901, 14911)) {
            static constexpr uint8_t kReach[11] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
            own.Reach = kReach[own.WeaponCode - 14901];
          }
          candidate = i != 0 && e.Code != own.Id && e.InUse && !e.Down && !e.Hidden;
          if (f.FightKind == 26) {
            if (e.Code == 38179 && e.Side == own.Side) candidate = false;
          } else {
            candidate = candidate && Hostile(f, own, e);
          }
        } else {
          candidate = e.InUse && !e.Down && !e.Hidden && e.Side == own.Side;
        }
        if (!candidate) continue;
        const bool hit = e.FootprintShape == 0
                             ? e.CellY <= kGridMax && e.CellX <= kGridMax && f.Cell(e.CellY, e.CellX).AttackMark &&
                                   IsCellInAttackArea(f, e.CellY, e.CellX, own.TargetCellY, own.TargetCellX,
                                                      own.SpreadCellY, own.SpreadCellX, own.ActionState, 1, 0)
                             : e.InAttackArea != 0;
        if (!hit) continue;
        if (e.Id > 100000000) {
          const int code = e.Id % 100000;
          if (attack && (In(code, 44003, 44007) || In(code, 44014, 44999) || In(code, 41391, 41399) ||
                         ((code == 44001 || code == 44002) && own.ActionState == 5)))
            continue;
          if (support && (In(code, 41391, 41399) || In(code, 44001, 44999))) continue;
        }
        if (attack && large && (IsInSafeZone(f, e.CellY) || IsInSafeZone(f, own.CellY))) continue;
        const int32_t id = (e.Code == 38179 ? e.OwnerId : e.Id);
        if (support && own.AttackItemCode == 28055) {
          hits = LongToText(static_cast<int32_t>(static_cast<uint32_t>(id) ^ FightIdMask(OwnId(), Cursor(f))));
          if (i == 0) break;
          continue;
        }
        hits += LongToText(static_cast<int32_t>(static_cast<uint32_t>(id) ^ FightIdMask(OwnId(), Cursor(f))));
        ++count;
      }
    }
    if (kind == 216 && f.ActiveFigureCode != 0 && In(own.ActionId, 550001, 552210)) {
      f.ActiveFigureCode = 0;
      own.ActionId = f.SavedActionId;
      own.ActionLevel = static_cast<uint16_t>(f.SavedActionLevel);
      own.AreaShape = f.SavedWeaponKind;
    }
  } else {
    if (!NpcIndexOk(value)) return;
    const Human& n = f.Npcs[value];
    const bool vehicle = n.Code == 38179;
    actorId = vehicle ? VehicleOwnerId(f, n) : n.Id;
    checkId = vehicle ? own.Id : n.Id;
    if (n.InUse && !n.Down && In(n.ActionState, 2, 6)) {
      for (int i = 0; i < f.ScanCount && i < 500; ++i) {
        const Human& e = f.MergedCombatants[i];
        const int code = e.Id > 100000000 ? e.Id % 100000 : 0;
        bool hit = false;
        if (n.ActionState == 6) {
          if (!e.InUse || e.Down || e.Side != n.Side || e.Hidden) continue;
          hit = IsCellInAttackArea(f, e.CellY, e.CellX, n.TargetCellY, n.TargetCellX, n.SpreadCellY, n.SpreadCellX,
                                   n.ActionState, 2, value);
          if (code && (In(code, 41391, 41399) || In(code, 44001, 44999))) hit = false;
        } else {
          if (e.Id == n.Id || !e.InUse || e.Down || e.Side == n.Side || e.Hidden) continue;
          const int strike = n.AiBlockCopy.Bytes[2];  // StrikeRange
          hit = strike >= 3 ? GridDistance(f, e.CellY, e.CellX, n.CellY, n.CellX) <= strike
                            : IsCellInAttackArea(f, e.CellY, e.CellX, n.TargetCellY, n.TargetCellX, n.SpreadCellY,
                                                 n.SpreadCellX, n.ActionState, 2, value);
          if (code && (((code == 44001 || code == 44002) && n.ActionState == 5) || In(code, 44003, 44007) ||
                       In(code, 44009, 44999) || In(code, 41391, 41399)))
            hit = false;
          if (large && (IsInSafeZone(f, e.CellY) || IsInSafeZone(f, n.CellY))) hit = false;
        }
        if (!hit) continue;
        const int32_t id = e.Code == 38179 ? e.OwnerId : e.Id;
        hits += LongToText(static_cast<int32_t>(static_cast<uint32_t>(id) ^ FightIdMask(OwnId(), Cursor(f))));
        ++count;
      }
    }
  }
  if (IsOwnFirearmMan(f) && In(own.WeaponCode, 14901, 14911) && st.FirearmShotCount != 0) {
    if (++st.FirearmShotCount >= 3) {
      for (int y = 0; y <= f.GridExtent; ++y)
        for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).AttackMark = f.Cell(y, x).AreaMark = 0;
      st.FirearmShotCount = 0;
    }
  }
  if (variant == 1 && count == 0) return;
  if (variant == 0 && own.ActionState == 6 && own.AttackItemCode == 28055) {
    count = 1;
    own.AttackItemCode = 0;
  }
  const uint32_t stamp = Stamp();
  std::string body = LongToText(static_cast<int32_t>(static_cast<uint32_t>(actorId) ^ FightIdMask(OwnId(), Cursor(f))));
  body += Byte(count ^ FightCountMask(OwnId(), Cursor(f)));
  body += hits;
  body += LongToText(static_cast<int32_t>(stamp));
  body += Byte(FightActionCheck(kind, static_cast<uint32_t>(checkId) + static_cast<uint32_t>(count) + stamp));
  SendRaw(kind, body);
}

void SendEscapePoints(TRV_Fight& f) {
  if (f.FightKind == 14 && f.SceneId == 1739700) return;
  const uint16_t number = RV ? RV->FightNumber : 0;
  std::string body = WordToText(number) + Byte(FightActionCheck(217, 2u * number));
  for (int x = 0; x <= f.GridExtent; ++x)
    for (int y = 0; y <= f.GridExtent; ++y) {
      const StartZoneCell& z = f.StartZones[y][x];
      if (z.InField && z.EscapePoint == 1 && IsStartCellAllowed(f, y, x)) body += Byte(y) + Byte(x);
    }
  SendRaw(217, body);
}

void SendStance222(TRV_Fight& f, int variant, int value) {
  if (variant == 0) {
    Human& own = f.Players[0];
    RestoreGauge(f);
    const uint32_t stamp = Stamp();
    if (PermitAllows(f))
      SendRaw(222, LongToText(own.Id) + Byte(own.StanceCommand) + LongToText(static_cast<int32_t>(stamp)) +
                       Byte(FightActionCheck(222, stamp - own.StanceCommand)));
    own.ActionPermit = 0;
    return;
  }
  if (!NpcIndexOk(value)) return;
  const Human& n = f.Npcs[value];
  const int code = n.Id % 100000;
  if (f.FightKind == 14 && n.StanceCommand == 9 && code == 58120) return;
  if (In(code, 60882, 60891)) return;
  const uint32_t stamp = Stamp();
  SendRaw(222, LongToText(n.Id) + Byte(n.StanceCommand) + LongToText(static_cast<int32_t>(stamp)) +
                   Byte(FightActionCheck(222, stamp - n.StanceCommand)));
}

void SendPosition227(TRV_Fight& f, int variant, int value) {
  if (f.ParticipantMode == 6 || OneOf(f.FightKind, {19, 23, 24, 25, 26, 28, 31})) return;
  const Human* h = variant == 1 ? (NpcIndexOk(value) ? &f.Npcs[value] : nullptr) : &f.Players[0];
  if (!h) return;
  const uint32_t sum = static_cast<uint32_t>(h->Id) + h->CellY + h->CellX - 2u * h->Facing;
  const uint8_t y = variant == 1 ? h->MaskedCellY : h->CellY, x = variant == 1 ? h->MaskedCellX : h->CellX;
  SendRaw(227, LongToText(h->Id) + Byte(y) + Byte(x) + Byte(h->Facing) + Byte(FightActionCheck(227, sum)));
}

void SendResult(TRV_Fight& f, uint8_t kind) {
  const int digit = f.ResultCode % 10;
  int r;
  if (kind == 229) {
    r = digit == 1 ? 0 : digit == 2 ? 1 : digit == 6 ? 0 : 4 + RandInt(4);
    if (r == 0 && f.StartMode != 1) ClearFightEventWait();
  } else {
    r = digit == 1 ? 2 : digit == 2 || digit == 3 ? 0 : digit == 6 ? 1 : 3 + RandInt(4);
    if (r == 1 && f.StartMode != 1) ClearFightEventWait();
    if (f.StartMode == 1 && r == 2) r = 0;
  }
  const uint32_t stamp = Stamp();
  SendRaw(kind, Byte(r ^ FightResultMask(OwnId(), Cursor(f))) + LongToText(static_cast<int32_t>(stamp)) +
                    Byte(FightActionCheck(kind, stamp)));
}

void SendFormation232(TRV_Fight& f, int variant, int value) {
  std::string body = Byte(variant) + Byte(FightActionCheck(232, static_cast<uint32_t>(variant & 0xFF)));
  if (variant == 1 && value >= 0 && value < 250) {
    const Human& lead = f.Players[value];
    for (int p = 0; p < f.PlayerCount && p < 250; ++p) {
      const Human& h = f.Players[p];
      if (p == value || h.Side != lead.Side || h.FormationArt != lead.FormationArt) continue;
      if (h.CellY <= kGridMax && h.CellX <= kGridMax && f.Cell(h.CellY, h.CellX).FormationCell) body += LongToText(h.Id);
    }
  }
  SendRaw(232, body);
}

void SendEscape249(TRV_Fight& f) {
  Human& own = f.Players[0];
  RestoreGauge(f);
  const int map = OwnMapNumber();
  if (map == 1750 || map == 1751) {
    f.EscapeSucceeded = 0;
    return;
  }
  if (f.FightKind == 15 && own.CellY != 93) {
    f.EscapeSucceeded = 0;
    GameNotice("此处非逃离点", 0);
    return;
  }
  if (PermitAllows(f)) SendRaw(249, std::string());
  own.ActionPermit = 0;
  f.EscapeSucceeded = 0;
}

}  // namespace

uint8_t FightActionCheck(uint8_t kind, uint32_t sum) {
  return FightDeriveCheckByte(FightCheckSelector(sum + FightCheckAddend(kind)));
}

int32_t OwnAttackInterval(TRV_Fight& f) {
  const Human& own = f.Players[0];
  if (f.LandedActionId != own.ActionId) return 0;
  const bool knows3004 = OwnHasLearnedArt(3004);
  int tier = knows3004 ? LevelSpeedTier(own.ActionLevel) : 10;
  if (IsSpecialSkillId(own.ActionId)) tier = 0;
  const int32_t duration = ActionDurationMs(own.ActionId, tier);
  qe_FightActionState.AttackIntervalMs = duration;
  return knows3004 || tier == 0 ? duration + 500 / (11 - tier) : duration + 500;
}

void SendFightAction(TRV_Fight& f, uint8_t kind, int variant, int value) {
  if (ActiveFight != &f || kind < 210 || kind > 249) return;
  switch (kind) {
    case 210: {
      const uint16_t number = RV ? RV->FightNumber : 0;
      const uint8_t extent = static_cast<uint8_t>(f.GridExtent + 1);
      SendRaw(210, LongToText(number) + Byte(extent));
      break;
    }
    case 211: SendMove211(f, variant, value); break;
    case 212: SendMove212(f, value); break;
    case 214: SendSide214(f, variant, value); break;
    case 215:
      if (f.FightKind == 15) {
        Human& own = f.Players[0];
        if (IsInSafeZone(f, own.CellY)) {
          GameNotice("安全区域范围攻击无效", 0);
        } else if (own.ActionId == 800901 && own.ActionPermit == 1) {
          QueueScene(Byte(155) + Byte(38) + Byte(own.TargetCellY) + Byte(own.TargetCellX));
          own.ActionPermit = 0;
        }
        break;
      }
      if (variant == 1) SendNpcAttack(f, value);
      else SendOwnAttack(f);
      break;
    case 216:
    case 223: SendHitList(f, kind, variant, value); break;
    case 217: SendEscapePoints(f); break;
    case 218:
      if (f.FightKind != 28) SendNpcRoster(f, 218, qe_Commute ? qe_Commute->CheckDerivationCount : 0);
      break;
    case 219:
      if (f.FightKind != 19 && f.FightKind != 28) SendRaw(219, Byte(f.EventFightCode));
      break;
    case 222: SendStance222(f, variant, value); break;
    case 226: SendRaw(226, std::string()); break;
    case 227: SendPosition227(f, variant, value); break;
    case 228: {
      if (f.FightKind == 12 && In(f.SceneId, 9601, 9603)) break;
      if (!PickUpAllowed()) break;
      SendRaw(228, Byte(f.Players[0].CellY) + Byte(f.Players[0].CellX));
      break;
    }
    case 229:
    case 230: SendResult(f, kind); break;
    case 231: {
      const Human* h = variant == 1 ? (NpcIndexOk(value) ? &f.Npcs[value] : nullptr) : &f.Players[0];
      if (h) SendRaw(231, LongToText(h->Id) + Byte(h->Facing));
      break;
    }
    case 232: SendFormation232(f, variant, value); break;
    case 236: {
      const int32_t hold = f.Players[0].FormationHold;
      const uint32_t sum = FightCheckAddend(236) - static_cast<uint32_t>(hold);
      SendRaw(236, LongToText(hold) + Byte(FightDeriveCheckByte(FightCheckSelector(sum))));
      break;
    }
    case 237: SendRaw(237, Byte(f.MaxStepLag)); break;
    case 238: SendRaw(238, Byte(FightActionCheck(238, static_cast<uint32_t>(f.Players[0].Id)))); break;
    case 241: SendGroundObjectStrike(f, variant, value); break;
    case 242: SendGroundObjectsHit(f, variant, value); break;
    case 243: SendGroundObjectMarks(f, variant, value); break;
    case 245: SendRaw(245, Byte(variant)); break;
    case 246: SendSceneObjectsHit(f, variant, value); break;
    case 249: SendEscape249(f); break;
    default:  // 213, 221, 224, 225, 239, 240, 244, 247, 248 send nothing
      break;
  }
}

void SendNpcRoster(TRV_Fight& f, uint8_t kind, int32_t /*derivationCount*/) {
  int present = 0;
  for (int i = 0; i < f.NpcCount && i < 250; ++i) present += f.Npcs[i].InUse ? 1 : 0;
  const int32_t value = qe_Role ? qe_Role->MarkerValue : 0;
  const uint32_t base = FightRosterMarker(value, f.RandomCursor);
  const int chosen = present > 1 ? 1 + RandInt(present - 1) : 0;
  uint32_t cells = 0;
  for (int i = 0; i < f.NpcCount && i < 250; ++i)
    if (f.Npcs[i].InUse) cells += f.Npcs[i].CellY + f.Npcs[i].CellX;
  std::string entries;
  int k = 0;
  for (int i = 0; i < f.NpcCount && i < 250; ++i) {
    const Human& n = f.Npcs[i];
    if (!n.InUse) continue;
    uint8_t marker = static_cast<uint8_t>(RandInt(128));
    if (k == chosen) marker = static_cast<uint8_t>((base + static_cast<uint32_t>(chosen) + cells) & 0xFF);
    else if (k == 0) marker = static_cast<uint8_t>((base ^ static_cast<uint32_t>(present)) & 0xFF);
    entries += LongToText(n.Id) + Byte(n.Side) + Byte(n.MaskedCellY) + Byte(n.MaskedCellX) + Byte(marker) +
               WordToText(n.MapObjectIndex);
    ++k;
  }
  const std::string rest = Byte(present) + Byte(FightActionCheck(kind, static_cast<uint32_t>(present))) + entries;
  uint32_t sum = 0;
  for (char c : rest) sum += static_cast<uint8_t>(c);
  SendRaw(kind, LongToText(static_cast<int32_t>(sum)) + rest);
}

bool PickUpAllowed() {
  if (!ActiveFight) return false;
  if (ActiveFight->FightKind == 14 && ActiveFight->SceneId == 1739700 && OwnCountBagEntries(58994) > 0) return false;
  return true;
}
