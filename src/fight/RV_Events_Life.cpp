// Fight events: gauge speeds and move ranges (213), sides (214), started actions (215), life updates (216),
// the accepted echo of lives (217) and players joining a running fight (219).
#include <algorithm>
#include <string>

#include "fight/RV_GroundObjects.h"
#include "fight/RV_EventReader.h"
#include "fight/RV_Actions.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Outcome.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Time.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "core/qe_notice.h"

namespace {

Human* FindPlayer(TRV_Fight& f, int32_t id, int& index) {
  for (int j = 0; j < f.ScanCount && j < 250; ++j)
    if (f.Players[j].InUse && f.Players[j].Id == id) {
      index = j;
      return &f.Players[j];
    }
  return nullptr;
}

// Move ranges and lives of the hero tables of fight kinds 11 (36 heroes) and 13 (23 heroes).
int Kind11MoveRange(int hero) { return hero <= 12 ? 4 : hero <= 24 ? 6 : hero <= 33 ? 8 : 2; }
int Kind13MoveRange(int hero) { return Kind13HeroMoveRange(hero); }
int32_t Kind13Life(int hero) { return hero <= 21 ? 2000 : 1500; }

void ClearStatusImage(Human& h) {
  if (!h.StatusImage) h.StatusImage = new TKImage("014");
  std::fill(std::begin(h.StatusImage->State), std::end(h.StatusImage->State), uint8_t{0});
}

// The player part of one kind-213 record (i: the player's slot).
void ApplyPlayerSpeed(TRV_Fight& f, Human& h, int i, const TFightEventReader& b, size_t o) {
  if (qe_FightServices.HeroPair) {
    int32_t hero = 0;
    if (qe_FightServices.HeroPair(h.Id, hero)) {
      if (hero < 0 || hero > 255) throw TFightEventEnd("hero number out of range");
      h.HeroRole = static_cast<uint8_t>(hero);
    }
  }
  h.GaugeSpeed = b.Byte(o + 4);
  h.GaugeRemainder = 0;
  h.SavedGaugeSpeed = h.GaugeSpeed;
  if (h.Code == OwnManIdForFight() && qe_Role && qe_Role->SpeedBoost == 1) {
    SetOwnSpeedBoostSavedSpeed(f.Players[0].GaugeSpeed);
    f.Players[0].GaugeSpeed = 1;
  }
  ClearStatusImage(h);
  // A record that already had its timers gets fresh ones; the old ones are freed.
  delete h.SectSkillTimer;
  h.SectSkillTimer = new KTime();
  delete h.FirearmTimer;
  h.FirearmTimer = new KTime();
  h.FirearmTimer->Start();
  h.FirearmTimer->Seconds = 5;
  const uint8_t range = b.Byte(o + 5);
  if (f.FightKind == 5 && h.HqWarRole < 2) {
    h.GaugeSpeed = 45;
    h.MoveRange = 6;
  } else if (f.FightKind == 11) {
    h.GaugeSpeed = 20;
    if (h.HeroRole < 1 || h.HeroRole > 36) throw TFightEventEnd("hero out of range");
    h.MoveRange = static_cast<uint8_t>(Kind11MoveRange(h.HeroRole));
  } else if (f.FightKind == 15) {
    h.MaxLife = 1000;
    h.GaugeSpeed = 20;
    h.MoveRange = 4;
  } else if (f.FightKind == 13) {
    int32_t role = 0;
    uint8_t mark = 0;
    if (qe_FightServices.LargeBattleEntry && qe_FightServices.LargeBattleEntry(h.Id, role, mark)) {
      if (role < 0 || role > 255) throw TFightEventEnd("hero number out of range");
      h.HeroRole = static_cast<uint8_t>(role);
      h.LargeBattleMark = mark;
      if (h.HeroRole < 1 || h.HeroRole > 23) throw TFightEventEnd("hero out of range");
      h.MaxLife = Kind13Life(h.HeroRole);
      h.GaugeSpeed = 20;
      h.MoveRange = static_cast<uint8_t>(Kind13MoveRange(h.HeroRole));
    }
  } else {
    h.MoveRange = range;
    if (OwnHeavyLoad() && i == 0 && f.Players[0].Id == OwnManIdForFight() &&
        OwnTimedStateCode() == 27173) {
      SetOwnFullMoveRange(h.MoveRange);
      if (h.MoveRange > 1) h.MoveRange = static_cast<uint8_t>(h.MoveRange / 2);
    }
  }
  if (i == 0 && h.GaugeTimer) h.GaugeTimer->Restart();
}

void ApplyNpcSpeed(TRV_Fight& f, Human& h, int slot, const TFightEventReader& b, size_t o) {
  h.GaugeSpeed = b.Byte(o + 4);
  h.MoveRange = b.Byte(o + 5);
  const int32_t c = h.Code;
  auto in = [c](int lo, int hi) { return c >= lo && c <= hi; };
  const uint8_t k = f.FightKind;
  if (k == 14 && in(60718, 60723)) h.GaugeSpeed = 1;
  if (k == 24 && in(60681, 60695)) h.GaugeSpeed = 1;
  if (k == 15 && (in(41391, 41393) || in(44003, 44007) || in(44016, 44018))) h.MaxLife = 100000;
  if (k == 29 && c == 60991) h.GaugeSpeed = 24;
  if ((c == 60236 || c == 60237) && h.OwnerId != 0 && qe_FightServices.OwnerValues)
    for (const auto& [owner, value] : qe_FightServices.OwnerValues())
      if (owner == h.OwnerId) h.MaxLife = value;
  if (k == 13 && (in(58058, 58059) || in(58128, 58135))) h.MoveRange = 6, h.Reach = 6;
  if (k == 13 && in(58066, 58072)) h.MoveRange = 5, h.Reach = 6;
  if (k == 13 && in(58088, 58097)) h.MoveRange = 5, h.Reach = 5;
  if (k == 3 && RV && !RV->NpcAiOff && (f.SceneId == 19002 || f.SceneId == 19003)) {
    InitCombatantAi(f, slot);
    h.AiBlockCopy = f.AiBlocks[slot];
  }
  if (h.GaugeTimer) h.GaugeTimer->Restart();
}

// The state-slot-4 toggle of a hit: a second hit while slot 4 holds 20 clears it.
void ToggleStateSlot4(TRV_Fight& f, Human& h) {
  if (h.StateCodes[3] != 20) return;
  h.StateToggle = h.StateToggle ? 0 : 1;
  if (h.StateToggle != 0) return;
  h.StateCodes[3] = 0;
  const int m = FindMergedCombatant(f, h.Id);
  if (m >= 0 && m < 500) f.MergedCombatants[m].StateCodes[3] = 0;
}

void ApplyLifeChange(Human& h, int32_t v) {
  if (h.Life > v) h.WasHit = 1;
  if (h.Life < v) h.WasHealed = 1;
  h.LifeLoss = static_cast<int32_t>(static_cast<int64_t>(h.Life) - v);
}

}  // namespace

int Kind13HeroMoveRange(int hero) {
  if (hero == 8 || hero == 9 || hero == 18) return 5;
  if (hero == 10 || hero >= 20) return 6;
  if (hero == 11 || hero == 12) return 3;
  return 4;
}

void HandleSpeedEvent(TRV_Fight& f, const TFightEventReader& b) {
  const uint16_t n = b.Word(0);
  for (size_t r = 0; r < n; ++r) {
    const size_t o = 2 + 6 * r;
    const int32_t id = b.Long(o);
    if (IsFightNpcId(id)) {
      const int slot = FightEventNpcSlot(id);
      Human& h = f.Npcs[slot];
      if (h.InUse && h.Id == id) ApplyNpcSpeed(f, h, slot, b, o);
      continue;
    }
    int i = -1;
    if (Human* h = FindPlayer(f, id, i)) ApplyPlayerSpeed(f, *h, i, b, o);
  }
}

void HandleSideEvent(TRV_Fight& f, const TFightEventReader& b) {
  for (size_t r = 0; r < b.Size() / 5; ++r) {
    const int32_t id = b.Long(5 * r);
    const uint8_t side = b.Byte(5 * r + 4);
    Human* h = nullptr;
    if (IsFightNpcId(id)) {
      Human& n = f.Npcs[FightEventNpcSlot(id)];
      if (n.InUse && n.Id == id) h = &n;
    } else {
      int i = -1;
      h = FindPlayer(f, id, i);
    }
    if (!h) continue;
    h->Side = side;
    NoteHighestSide(f, side);
  }
  CountCombatantsBySide(f);
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

void HandleActionEvent(TRV_Fight& f, const TFightEventReader& b) {
  const int32_t id = b.Long(0);
  const bool npc = IsFightNpcId(id);
  Human* h = nullptr;
  int i = -1;
  if (npc) {
    Human& n = f.Npcs[FightEventNpcSlot(id)];
    if (n.InUse && n.Id == id) h = &n;
  } else {
    h = FindPlayer(f, id, i);
  }
  if (!h) return;
  if (!npc) {
    if (f.FightKind == 14 && (f.SceneId / 100 == 3802 || f.SceneId / 100 == 3803 || f.SceneId / 100 == 3809))
      ++h->AttackCount;
    if (h->EffectMark != 0) h->EffectMark2 = 1;
    if (i != 0) h->StanceCommand = 0;
  } else {
    h->StanceCommand = 0;
  }
  const uint8_t state = b.Byte(4);
  h->ActionState = !npc && state == 16 ? 3 : state;
  h->ActionStep = b.Byte(5);
  h->ActionId = b.Long(6);
  h->AreaShape = b.Byte(10);
  h->TargetCellY = b.Byte(11);
  h->TargetCellX = b.Byte(12);
  h->AimCellY = b.Byte(13);
  h->AimCellX = b.Byte(14);
  h->Facing = b.Byte(15);
  if (npc) h->Gauge = 0;
}

void HandleLifeEvent(TRV_Fight& f, const TFightEventReader& b) {
  if (b.Size() == 0) return;
  for (size_t r = 0; r < (b.Size() - 1) / 8; ++r) {
    const int32_t id = b.Long(1 + 8 * r);
    int32_t v = b.Long(5 + 8 * r);
    if (!IsFightNpcId(id)) {
      int i = -1;
      Human* h = FindPlayer(f, id, i);
      if (!h) continue;
      if (v == 0 && f.FightKind == 26) {
        v = h->Life;
        const int n = std::min<int>(f.ScanCount, 500);
        for (int m = 0; m < n; ++m) {
          Human& e = f.MergedCombatants[m];
          if (!e.InUse || e.Down || e.Hidden || !IsFightNpcId(e.Id) || e.TargetIndex <= -1 || e.TargetIndex >= 500)
            continue;
          if (f.MergedCombatants[e.TargetIndex].Code != h->Id) continue;
          e.TargetIndex = -1;
          e.AiIntent = 0;
          break;
        }
      }
      if (v == 0 && f.FightKind == 31) throw TFightEventEnd("life 0 in fight kind 31");
      if (h->Life > 0) {
        ApplyLifeChange(*h, v);
        for (int s = 0; s < 4; ++s)
          if (h->TickEffects[s] != 0) {
            h->LifeLoss -= h->TickEffectLosses[s];
            h->TickEffectLosses[s] = 0;
          }
        h->Life = v;
        if (h->Life > h->MaxLife) h->MaxLife = h->Life;
        h->DamageShowCounter = 1;
        ToggleStateSlot4(f, *h);
        KnockOutCombatant(f, i, 1);
      }
      if (i == 0 && f.FightKind != 11 && f.FightKind != 13 && f.FightKind != 15) {
        if (qe_Role) qe_Role->qi = v;
        if (qe_ManManager && qe_ManManager->MyRole) qe_ManManager->MyRole->Life = v;
      }
      f.StatusChanged = 1;
      continue;
    }
    const int slot = FightEventNpcSlot(id);
    const auto& trace = qe_FightTestSettings.TraceManIds;
    if (FightTraceOn && OwnGmFlag() &&
        std::find(trace.begin(), trace.end(), f.Players[0].Id) != trace.end())
      AppendFightDebugLine(std::to_string(f.Npcs[slot].Id) + " " + std::to_string(v));
    Human& h = f.Npcs[slot];
    if (!h.InUse || h.Id != id || h.Life <= 0) continue;
    ApplyLifeChange(h, v);
    h.Life = v;
    h.DamageShowCounter = 1;
    ToggleStateSlot4(f, h);
    SyncStructureLife(f, slot, v);
    SwitchBehaviourAtLowLife(f, slot);
    KnockOutCombatant(f, slot, 2);
  }
  Human& own = f.Players[0];
  if (qe_Role && own.MoneySeen > 0 && own.MoneySeen < qe_Role->money && !own.Down) {
    GameNotice("得到金钱" + std::to_string(qe_Role->money - own.MoneySeen) + "两", 0);
    own.MoneySeen = qe_Role->money;
  }
  if (f.FightKind != 5 && f.FightKind != 11 && f.FightKind != 13 && f.FightKind != 15 &&
      (f.SceneId < 9601 || f.SceneId > 9603))
    f.OutcomeDirty = 1;
}

void HandleLifeEchoEvent(TRV_Fight&, const TFightEventReader&) {}

void HandleJoinEvent(TRV_Fight& f, const TFightEventReader& b) {
  const uint8_t n = b.Byte(0);
  if (n == 0) throw TFightEventEnd("empty joiner list");
  const size_t len = (b.Size() - 1) / n;
  if (len < 12) throw TFightEventEnd("joiner record under 12 bytes");
  for (size_t r = 0; r < n; ++r) {
    const size_t o = 1 + r * len;
    const int32_t id = b.Long(o);
    if (IsFightNpcId(id)) continue;
    // A player already in the fight keeps its record; anyone else takes the first free one.
    int k = -1;
    for (int j = 0; j < 250 && k < 0; ++j)
      if (f.Players[j].InUse && f.Players[j].Id == id) k = j;
    for (int j = 0; j < 250 && k < 0; ++j)
      if (!f.Players[j].InUse) k = j;
    if (k < 0) continue;
    Human& h = f.Players[k];
    h.Id = id;
    h.Code = id;
    h.ArrivalOrder = static_cast<uint8_t>(r);
    const bool manFound = FillFromMan(h, id);
    h.InUse = 1;
    h.Side = b.Byte(o + 4);
    NoteHighestSide(f, h.Side);
    h.Life = b.Long(o + 5);
    h.TargetPixelX = h.TargetPixelY = 0;
    LiftCombatantFootprint(f, h);
    h.CellY = h.CellX = 0;
    h.PixelOffsetX = h.PixelOffsetY = 0;
    h.Hidden = 2;
    if (!manFound) h.Life = 0;
    h.MaxLife = manFound ? ManMaxLife(h.NpcRecordIndex) : 0;
    if (h.MaxLife < h.Life) h.MaxLife = h.Life;
    h.MapObjectIndex = b.Word(o + 9);
    const uint32_t mask = len == 12 ? b.Byte(o + 11) : b.Word(o + 11);
    if (k != 0)
      for (int s = 1; s <= 27; ++s) h.StatusValues[s] = HasStatusBit(s, mask) ? 1 : 0;
    CopyManStatuses(f, k);
    h.Down = 0;
    if (f.FightKind == 28 && qe_FightServices.TeamMemberIds)
      for (int32_t member : qe_FightServices.TeamMemberIds())
        if (member == h.Id) h.TeamMember = 1;
    KnockOutCombatant(f, k, 1);
    CancelPendingOutcome(f, h.Side);
  }
  CountCombatants(f);
  CountCombatantsBySide(f);
  f.PlayersChanged = 1;
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}
