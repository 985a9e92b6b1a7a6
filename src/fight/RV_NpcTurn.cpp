// The turn of an NPC the client moves: whether it acts, rests, attacks or approaches its target, or
// wanders; and the NPC turn driver of the timed step.
#include <algorithm>

#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_Fight.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Main.h"
#include "fight/RV_Move.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Use.h"
#include "fight/RV_Rules.h"
#include "fight/RV_SceneObjects.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "net/qe_comm.h"

namespace {

const NpcRecord* TurnRecordOf(const Human& h) {
  if (h.NpcRecordIndex < 0 || h.NpcRecordIndex >= static_cast<int32_t>(kNpcSlots)) return nullptr;
  return &NpcTable[static_cast<size_t>(h.NpcRecordIndex)];
}

bool IsOwnVehicle(const TRV_Fight& f, const Human& h) {
  return (h.Code == 38179 || h.Code == 38520) && h.OwnerId == f.Players[0].Id;
}

bool Standing(const Human& h) { return h.InUse && !h.Down; }
bool Shown(const Human& h) { return Standing(h) && !h.Hidden; }

int MergedCount(const TRV_Fight& f) { return std::min<int>(f.ScanCount, 500); }

// The cell of a target by intent: 3 a ground object's anchor, 4 a scene object, else a merged entry.
bool TargetCell(const TRV_Fight& f, int index, int intent, int& y, int& x) {
  if (index < 0) return false;
  if (intent == 3) {
    if (index > 1500) return false;
    y = f.GroundItems[index].Row;
    x = f.GroundItems[index].Col;
    return true;
  }
  if (intent == 4) {
    if (index > 255) return false;
    y = f.SceneObjects[index].Row;
    x = f.SceneObjects[index].Col;
    return true;
  }
  if (index >= MergedCount(f)) return false;  // (ScanCount itself names nobody)
  y = f.MergedCombatants[index].CellY;
  x = f.MergedCombatants[index].CellX;
  return true;
}

int FirstMerged(const TRV_Fight& f, bool (*test)(const TRV_Fight&, const Human&, const Human&), const Human& npc) {
  for (int i = 0; i < MergedCount(f); ++i)
    if (test(f, f.MergedCombatants[i], npc)) return i;
  return -1;
}

bool OwnerEntry(const TRV_Fight&, const Human& e, const Human& npc) { return !e.Down && e.Id == npc.OwnerId; }
bool OtherSidePlayer(const TRV_Fight&, const Human& e, const Human& npc) {
  return Standing(e) && e.Side != npc.Side && e.Id < 100000000;
}
bool OtherSidePlayerShown(const TRV_Fight&, const Human& e, const Human& npc) {
  return Shown(e) && e.Side != npc.Side && e.Id < 100000000;
}
bool TokenHolder(const TRV_Fight&, const Human& e, const Human&) { return Standing(e) && e.TigerToken; }

// Fight kind 14: who an NPC of a scene hunts by code.
int SceneHuntTarget(const TRV_Fight& f, int code) {
  struct TPair { int32_t Scene; int Lo, Hi; int Target; };
  static constexpr TPair kPairs[] = {
      {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192}, {127501, 58192, 58192, 58190},
      {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197}, {127502, 58203, 58203, 58198},
      {127505, 58189, 58189, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
      {211600, 60712, 60716, 60701}, {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038}};
  for (const TPair& p : kPairs)
    if (p.Scene == f.SceneId && In(code, p.Lo, p.Hi)) return p.Target;
  return 0;
}

}  // namespace

bool MayNpcActNow(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return false;
  const int c = f.Npcs[npc].Code;
  int n = f.NpcCount / 10 + 5;
  switch (f.FightKind) {
    case 14:
      if (c == 38779 && f.SceneId == 1739900) return false;
      if (f.SceneId == 1713400 && In(c, 60735, 60738)) n = 8;
      if (f.SceneId == 1713400 && In(c, 60725, 60734)) n = 3;
      break;
    case 19:
      if (c == 60266 || c == 60268 || c == 60272) n = 8;
      if (In(c, 60318, 60326)) n = 20;
      break;
    case 20:
    case 27:
      if (In(c, 60393, 60399) || c == 60979) n = 8;
      break;
    case 21:
      if (In(c, 60450, 60455)) n = 8;
      break;
    case 29: return c == 60991;
    default: break;
  }
  return RandInt(n) < 2;
}

bool ShouldVehicleRest(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return false;
  const Human& h = f.Npcs[npc];
  const Human& own = f.Players[0];
  if (h.Code != 38179) return false;
  const bool confused = own.StatusValues[Confusion] != 0;
  if (h.OwnerId == own.Id && h.OwnerIndex != -1 && !confused) return true;
  if (!confused) return false;
  if (RandInt(10) != 0) return false;
  const auto ratio = [](int32_t v, int32_t m) { return m > 0 ? static_cast<double>(v) / m : 0.0; };
  if (ratio(OwnJing(), OwnMaxJing()) < 0.2 || ratio(OwnShen(), OwnMaxShen()) < 0.2) return false;
  if (RandInt(2) != 0) return false;
  const int fdraw = RandInt(5) + 1;
  // A vehicle without a linked player never rests here.
  if (h.OwnerIndex < 0 || h.OwnerIndex >= MergedCount(f)) return false;
  const Human& p = f.MergedCombatants[h.OwnerIndex];
  if (p.Life + 1 <= 0) return false;
  return fdraw < p.MaxLife / (p.Life + 1);
}

bool ShouldNpcRest(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return false;
  const Human& h = f.Npcs[npc];
  const int c = h.Code;
  if (c == 38179 || c == 48004 || In(c, 44003, 44007) || In(c, 44009, 44999) || In(c, 41391, 41399) ||
      c / 1000 == 40)
    return false;
  if (h.StatusValues[InternalInjury] != 0 || h.StatusValues[Bleeding] != 0) return false;
  if (h.Behaviour != 3 && RandInt(6) != 0) return false;
  const int fdraw = RandInt(9) + 1;
  if (h.Life + 1 <= 0) return false;
  return fdraw < h.MaxLife / (h.Life + 1);
}

void SendNpcRest(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  Human& own = f.Players[0];
  if (h.Code == 38179) {
    own.StanceCommand = 9;
    SendFightAction(f, 222, 0, 0);
    own.StanceCommand = 0;
    h.Gauge = 0;
    own.Gauge = 0;
    return;
  }
  if (h.Code == 44001 || h.Code == 44002 || h.Code == 44008 || f.FightKind == 19) return;
  h.StanceCommand = 9;
  SendFightAction(f, 222, 1, npc);
  h.StanceCommand = 0;
  h.Gauge = 0;
}

int ChooseNpcTarget(TRV_Fight& f, int npc, int& d) {
  if (npc < 0 || npc >= 250) return -1;
  Human& h = f.Npcs[npc];
  auto& ai = h.AiBlockCopy.Bytes;
  const int n = MergedCount(f);
  const auto candidate = [&](const Human& e) {
    if (!Shown(e) || e.Side == h.Side || e.Side == 0 || h.Side == 0) return false;
    return f.StartMode == 0 || (f.StartMode == 1 && e.Life > 1);
  };
  const auto dist = [&](const Human& e) { return GridDistance(f, h.CellY, h.CellX, e.CellY, e.CellX); };
  int b = ai[kAiSightRange];
  int t = -1;
  const int c = h.Code;
  if (c == 44001 || c == 44002 || c == 44008) {
    for (int i = n - 1; i >= 0; --i) {
      const Human& e = f.MergedCombatants[i];
      if (!candidate(e) || IsInSafeZone(f, e.CellY)) continue;
      const int ec = e.Code;
      const bool kind = e.Id <= 100000000 || !(ec == 38179 || ec == 38286 || In(ec, 44003, 44007) ||
                                                 In(ec, 44009, 44999) || In(ec, 41391, 41399));
      if (!kind) continue;
      if (dist(e) <= b) {
        b = dist(e);
        t = i;
      }
      if (i <= f.PlayerCount && t != -1) break;
    }
  } else if (h.Behaviour != 1 && h.Behaviour != 2) {
    for (int i = 0; i < n; ++i) {
      const Human& e = f.MergedCombatants[i];
      if (!candidate(e) || IsInSafeZone(f, e.CellY) || IsInPeaceZone(f, e.CellY, e.CellX)) continue;
      int de = dist(e);
      if (e.Code == 50001 || e.Code == 50002) de -= 8;
      if (e.Code == 50003) de -= 3;
      if (de <= b) {
        b = de;
        t = i;
      }
    }
  } else {
    int32_t lifeBound = h.Behaviour == 1 ? 999999999 : 0;
    for (int i = 0; i < n; ++i) {
      const Human& e = f.MergedCombatants[i];
      if (!candidate(e) || IsInSafeZone(f, e.CellY)) continue;
      const bool lifeOk = h.Behaviour == 1 ? e.Life <= lifeBound : e.Life >= lifeBound;
      if (dist(e) <= b && lifeOk) {
        b = dist(e);
        t = i;
        lifeBound = e.Life;
      }
    }
  }
  const Human& own = f.Players[0];
  auto replace = [&](int i) {
    if (i < 0) return;
    t = i;
    b = dist(f.MergedCombatants[i]);
  };
  if (f.FightKind == 13 && f.SceneId == 136 && h.Side != 1 && c != 58130)
    for (int i = 0; i < n; ++i)
      if (Shown(f.MergedCombatants[i]) && f.MergedCombatants[i].Code == own.Code) {
        replace(i);
        break;
      }
  if ((c == 60236 || c == 60237) && h.FacingAdopted == 0) replace(FirstMerged(f, OwnerEntry, h));
  if (f.FightKind == 23 || f.FightKind == 27 || f.FightKind == 28 || f.FightKind == 29 || f.FightKind == 31)
    replace(FirstMerged(f, OtherSidePlayer, h));
  if (c == 60442 || c == 60443) {
    const int g = FindCombatantByCode(f, 60445);
    if (g >= 0) {
      const bool near = dist(f.MergedCombatants[g]) <= 8;
      f.AiBlocks[npc].Bytes[kAiPassive] = near ? 0 : 1;
      ai[kAiPassive] = near ? 0 : 1;
      if (!near) replace(g);
    }
  }
  if (c == 60444) replace(FindCombatantByCode(f, 60442));
  if (f.FightKind == 14) {
    if (const int code = SceneHuntTarget(f, c)) replace(FindCombatantByCode(f, code));
    if ((f.SceneId == 380200 || f.SceneId == 380300 || f.SceneId == 380900) && h.Side != 1)
      for (int i = 0; i < f.PlayerCount && i < n; ++i)
        if (Shown(f.MergedCombatants[i]) && f.MergedCombatants[i].AttackCount > 0) replace(i);
    if ((f.SceneId == 645500 || f.SceneId == 645600 || f.SceneId == 819100) &&
        (c == 58153 || c == 58158 || c == 58161) && h.Side != 1)
      for (int i = 0; i < n; ++i)
        if (candidate(f.MergedCombatants[i]) && f.MergedCombatants[i].Code == 58143) {
          replace(i);
          break;
        }
    if (f.SceneId == 1713400 && In(c, 60725, 60734)) t = -1;
  }
  if (f.FightKind == 3 && (f.SceneId == 19002 || f.SceneId == 19003) && h.Side != 1)
    replace(FirstMerged(f, TokenHolder, h));
  d = b;
  const bool storedPerson = h.TargetIndex >= 0 && h.TargetIndex < n && (h.AiIntent == 1 || h.AiIntent == 2);
  if (t == -1 && storedPerson && Standing(f.MergedCombatants[h.TargetIndex])) t = h.TargetIndex;
  if (storedPerson && f.MergedCombatants[h.TargetIndex].Down) {
    h.TargetIndex = -1;
    t = -1;
  }
  if (t != -1 && (ai[kAiMayTarget] == 0 || dist(f.MergedCombatants[t]) > ai[kAiLeashRange])) t = -1;
  if (t != -1) h.AiIntent = t < f.PlayerCount ? 1 : 2;
  return t;
}

namespace {

// The scene rules that replace the stored target before an attack or approach.
void ApplyStoredTargetRules(TRV_Fight& f, int npc) {
  Human& h = f.Npcs[npc];
  const int n = MergedCount(f);
  const int c = h.Code;
  auto store = [&](int i, int intent) {
    if (i < 0) return;
    h.AiIntent = static_cast<uint8_t>(intent);
    h.TargetIndex = i;
  };
  if (f.FightKind == 13 && f.SceneId == 136 && h.Side != 1 && c != 58130) store(0, 1);
  if ((c == 60236 || c == 60237) && h.FacingAdopted == 0) store(FirstMerged(f, OwnerEntry, h), 1);
  if ((c == 60442 || c == 60443) && h.TargetIndex >= 0 && h.TargetIndex < n &&
      f.MergedCombatants[h.TargetIndex].Code == 60445)
    h.TargetIndex = -1;
  if (f.FightKind == 23 || f.FightKind == 31) store(FirstMerged(f, OtherSidePlayerShown, h), 1);
  if (f.FightKind == 14 && h.Side != 1) {
    if (f.SceneId == 380200 || f.SceneId == 380300 || f.SceneId == 380900) {
      int best = 0;
      for (int i = 0; i < n; ++i) {
        const Human& e = f.MergedCombatants[i];
        if (!Shown(e) || e.Side != 1) continue;
        if (e.AttackCount > best) {
          best = e.AttackCount;
          store(i, 1);
        } else if (best == 0 && In(e.Code, 56963, 56968)) {
          store(i, 2);
        }
      }
    } else if (f.SceneId == 1713400) {
      int found = -1;
      for (int i = 0; i < n && found < 0; ++i) {
        const Human& e = f.MergedCombatants[i];
        if (e.Side == 1 && In(e.Code, 60725, 60734)) found = i;
      }
      if (found >= 0) store(found, 2);
      else store(f.ScanCount, 1);  // names nobody: the NPC then approaches no one
    }
  }
  if (f.FightKind == 3 && (f.SceneId == 19002 || f.SceneId == 19003) && h.Side != 1)
    store(FirstMerged(f, TokenHolder, h), 1);
  if (f.FightKind == 14)
    if (const int code = SceneHuntTarget(f, c)) store(FindCombatantByCode(f, code), 2);
}

bool ButtonThreeHasArt(const TRV_Fight& f) { return f.CommandButtons[3].SkillCount > 0; }

// Fills ActionId for an art attack; true when an art that ends the attempts was found.
bool TryArtAttack(TRV_Fight& f, int npc) {
  Human& h = f.Npcs[npc];
  const NpcRecord* r = TurnRecordOf(h);
  const bool own = IsOwnVehicle(f, h);
  const bool guard = (In(h.Code, 44003, 44999) && h.Code != 44008) || In(h.Code, 41391, 41399);
  for (int s = 0; s < 3; ++s) {
    h.ArtSlotTried = static_cast<uint8_t>(s);
    if (own) {
      const TableStructure& b = f.CommandButtons[3];
      const int pos = b.SkillCount > 0 ? RandInt(b.SkillCount) + 1 : 0;
      const int32_t art = pos >= 1 && pos <= 16 ? b.Skills[pos].SkillId : 0;
      const int32_t grade = KFManager ? KFManager->ArtGrade(art) : 1;
      h.ActionId = art * 100 + grade;
      h.ActionLevel = OwnSkillLevel(art);
    } else {
      int slot = guard ? 0 : s;
      if (r && r->Arts[static_cast<size_t>(slot)].Art == 0) {
        slot = 0;
        h.ArtSlotTried = 0;
      }
      const int32_t art = r ? r->Arts[static_cast<size_t>(slot)].Art : 0;
      const int32_t level = r ? r->Arts[static_cast<size_t>(slot)].Level : 0;
      int32_t grade = KFManager ? KFManager->GradeOfArtLevel(art, level) : 1;
      if (!guard && (OwnMapNumber() == 1750 || OwnMapNumber() == 1751)) grade = 1;
      h.ActionId = art * 100 + grade;
      h.ActionLevel = static_cast<uint16_t>(level);
    }
    if (h.ActionId > 999999) {
      h.ArtClass = 1;
      h.ArtVariant = KFManager ? KFManager->GetSelfArtSlot(h.ActionId) : 0;
    } else {
      h.ArtClass = h.ArtVariant = 0;
      if (KFManager) {
        const int32_t idx = KFManager->IndexOfSkill(h.ActionId);
        if (idx >= 0 && static_cast<size_t>(idx) < KFManager->Attributes.size()) {
          h.ArtClass = KFManager->Attributes[static_cast<size_t>(idx)].FightByte;
          h.ArtVariant = KFManager->Attributes[static_cast<size_t>(idx)].BasicKinds[0];
        }
      }
    }
    if (h.ActionId == 301001 || h.ArtClass == 1) return true;
  }
  return false;
}

void StartNpcAttack(TRV_Fight& f, int npc, int t, int d) {
  Human& h = f.Npcs[npc];
  const Human& own = f.Players[0];
  const NpcRecord* r = TurnRecordOf(h);
  h.FrameTime = 0;
  h.ActionState = h.AiBlockCopy.Bytes[kAiPreferredAction];
  if (h.ActionState == 0) h.ActionState = static_cast<uint8_t>(RandInt(2) + 2);
  if (f.AiBlocks[npc].Bytes[kAiStrikeRange] > 2 && d > 2 && h.AiIntent != 3) h.ActionState = 3;
  const int c = h.Code;
  const bool ownVehicle = c == 38179 && h.OwnerId == own.Id;
  if (c == 44001 || c == 44002) h.ActionState = 2;
  if (ownVehicle) {
    const int32_t inner = h.OwnerIndex >= 0 && h.OwnerIndex < 250 ? f.Players[h.OwnerIndex].InnerForce : 0;
    if (!ButtonThreeHasArt(f) || inner < 1) h.ActionState = 2;
    if (own.StatusValues[Confusion] != 0 && RandInt(4) <= 2) h.ActionState = 2;
  }
  if ((In(c, 44003, 44999) && c != 44008) || In(c, 41391, 41399) || c == 44008) h.ActionState = 3;
  if (h.StatusValues[InternalInjury] != 0) h.ActionState = 2;
  if (ownVehicle && !ButtonThreeHasArt(f)) h.ActionState = 2;
  if (!r || r->Arts[0].Art == 0) h.ActionState = 2;
  const bool art = h.ActionState == 3 && TryArtAttack(f, npc);
  if (!art && r) {
    const int v109 = r->Words93[8], v119 = r->Words93[13], v121 = r->Words93[14];
    if (v109 >= v119 && v109 >= v121) h.ActionState = 5;
    if (v121 >= v119 && v121 >= v109) h.ActionState = 4;
    if (c <= 56000 && v119 >= v109 && v119 >= v121) h.ActionState = 2;
  }
  if (!art) {
    switch (h.ActionState) {
      case 2:
        h.ActionId = IsOwnVehicle(f, h) ? OrdinaryAttackActionId(f, OwnFightWeaponWord())
                                        : OrdinaryAttackActionIdOf(1, r ? r->Bytes79[2] : 0);  // the table's weapon class byte
        break;
      case 4: h.ActionId = 801401; break;
      case 5: h.ActionId = 800901; break;
      case 6: h.ActionId = 801001; break;
      default: break;
    }
  }
  SetUpNpcAction(f, npc);
  h.Gauge = 0;
  h.ActionStep = 1;
  int y = h.CellY, x = h.CellX;
  TargetCell(f, t, h.AiIntent, y, x);
  h.AimCellY = h.SpreadCellY = static_cast<uint8_t>(y);
  h.AimCellX = h.SpreadCellX = static_cast<uint8_t>(x);
  h.TargetCellY = h.ActionState == 3 ? h.CellY : static_cast<uint8_t>(y);
  h.TargetCellX = h.ActionState == 3 ? h.CellX : static_cast<uint8_t>(x);
}

}  // namespace

void NpcAttackOrApproach(TRV_Fight& f, int npc, int t, int& d) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  ApplyStoredTargetRules(f, npc);
  int sy = 0, sx = 0;
  const bool stored = TargetCell(f, h.TargetIndex, h.AiIntent, sy, sx);
  if (stored) d = GridDistance(f, h.CellY, h.CellX, sy, sx);
  const auto& ai = h.AiBlockCopy.Bytes;
  const int k = f.FightKind;
  const bool zoneKind = k == 5 || k == 11 || k == 13 || k == 15 || k == 19 || In(k, 22, 26) || k == 31;
  bool zoneBlocked = false;
  if (zoneKind) {
    zoneBlocked = IsInSafeZone(f, h.CellY);
    if (t >= 0 && t < MergedCount(f) && (h.AiIntent == 1 || h.AiIntent == 2))
      zoneBlocked = zoneBlocked || IsInSafeZone(f, f.MergedCombatants[t].CellY);
  }
  const bool around = h.AreaShape == 0 || h.AreaShape == 5;
  bool attack = false;
  if (d <= ai[kAiStrikeRange] && d > 0 && h.Captured == 0 && !zoneBlocked && around) attack = true;
  else if (d <= ai[kAiStrikeRange] && !around && h.TargetIndex != -1 && stored && (sx == h.CellX || sy == h.CellY))
    attack = true;
  if (attack) {
    const bool mayStart = ai[kAiPassive] == 0 && (ai[kAiRetaliatesOnly] == 0 || h.WasHit) && h.ActionState == 0;
    if (mayStart) StartNpcAttack(f, npc, t, d);
    int ty = 0, tx = 0;
    if (TargetCell(f, t, h.AiIntent, ty, tx)) {
      if (h.AiIntent == 3 || h.AiIntent == 4) {
        const BattleCell& c = GridCellClamped(f, ty, tx);
        h.Facing = DirectionBetweenPoints(f, h.PixelOffsetX + 81, h.PixelOffsetY + 91, c.BaseX,
                                          c.BaseY, h.Facing);
      } else {
        const Human& e = f.MergedCombatants[t];
        h.Facing = DirectionBetweenPoints(f, h.PixelOffsetX, h.PixelOffsetY, e.PixelOffsetX, e.PixelOffsetY, h.Facing);
      }
    }
    if (In(h.ActionState, 2, 6)) SendFightAction(f, 215, 1, npc);
    return;
  }
  if (ai[kAiHoldsPosition] || ai[kAiAnchored]) return;
  int ty = 0, tx = 0;
  if (!TargetCell(f, t, h.AiIntent, ty, tx)) return;
  const int gy = ty + RandInt(3) - 1;
  const int gx = tx + RandInt(3) - 1;
  StepNpcToward(f, npc, gy, gx);
}

void RunNpcBehaviour(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  const Human& own = f.Players[0];
  if (h.BehaviourOff || h.Code == 42102 || f.EndCode == 6) return;
  if (!f.WarFlag && h.Code != 38179) return;
  if (h.Code == 38179 && !(h.OwnerId == own.Id && own.Life >= 2)) return;
  if (f.StartMode == 1) {
    const int e = f.EndCode;
    if (h.Life < 2 || e == 11 || e == 22 || e == 111 || e == 222) return;
  } else if (f.StartMode != 0) {
    return;
  }
  if (h.Gauge < 43 || !MayNpcActNow(f, npc)) return;
  if (ShouldVehicleRest(f, npc) || ShouldNpcRest(f, npc)) {
    SendNpcRest(f, npc);
    return;
  }
  int d = 0;
  int t;
  const int c = h.Code;
  if (c == 44001 || c == 44002 || c == 44008) {
    t = ChooseNpcStructureTarget(f, npc, d);
    if (t == -1) t = ChooseNpcTarget(f, npc, d);
  } else if (In(c, 47001, 49999)) {
    t = ChooseNpcTarget(f, npc, d);
    if (t == -1) t = ChooseNpcStructureTarget(f, npc, d);
  } else if (In(c, 50001, 50005)) {
    t = ChooseNpcObjectTarget(f, npc, d);
    if (t == -1) t = ChooseNpcTarget(f, npc, d);
  } else {
    t = ChooseNpcTarget(f, npc, d);
  }
  if (In(c, 60725, 60734)) t = -1;
  if (t != -1) NpcAttackOrApproach(f, npc, t, d);
  else WanderNpc(f, npc);
  h.TargetIndex = t;
}

void FaceNearestEnemy(TRV_Fight& f, int npc) {
  if (!f.WarFlag || npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  const int c = h.Code;
  if (c == 42102 || c == 38179 || c == 44001 || c == 44002 || c == 44008 || In(c, 47001, 49999)) return;
  if (h.Side == 0 || h.WasHit || h.ActionState == 1 || !MayNpcActNow(f, npc)) return;
  if (h.AiIntent != 1 && h.AiIntent != 2) return;
  const int n = std::min<int>(f.PlayerCount + f.NpcCount, 500);
  int best = h.TargetIndex >= 0 && h.TargetIndex < n ? h.TargetIndex : -1;
  const bool dialogueQuiet = (!f.DialogueTimer || f.DialogueTimer->ElapsedMs() > 1500) &&
                             !(RV && RV->DialogueShown);
  if (dialogueQuiet) {
    auto dist = [&](const Human& e) { return std::abs(e.CellY - h.CellY) + std::abs(e.CellX - h.CellX); };
    for (int i = 0; i < n; ++i) {
      const Human& e = f.MergedCombatants[i];
      if (!Standing(e) || e.Side == h.Side || dist(e) > 10) continue;
      if (best == -1 || dist(e) < dist(f.MergedCombatants[best])) best = i;
    }
  }
  if (best == -1) return;
  const Human& b = f.MergedCombatants[best];
  h.Facing = DirectionBetweenPoints(f, b.PixelOffsetX, b.PixelOffsetY, h.PixelOffsetX, h.PixelOffsetY, h.Facing);
}

namespace {

// Walks a figure along its waypoints with the players' walk and leap steps.
void WalkNpcFigure(TRV_Fight& f, int npc) {
  StepAlongPath(f, 2, npc);
  StepTowardsPixelTarget(f, 2, npc);
  UpdateLeapHeight(f, 2, npc);
}

bool HasGoalCell(const TRV_Fight& f) {
  for (const FightSideGoal& g : f.SideGoals)
    if (g.GoalCellX != 0 && g.GoalCellY != 0) return true;
  return false;
}

}  // namespace

void RunNpcTurns(TRV_Fight& f) {
  if (RV && RV->DialogueShown) return;
  const bool connected = !qe_Commute || qe_Commute->Connected;
  for (int i = 0; i < f.NpcCount && i < 250; ++i) {
    Human& h = f.Npcs[i];
    if (!h.InUse || h.Down) continue;
    if (!h.AtRest) {
      WalkNpcFigure(f, i);
      if (std::abs(h.PixelOffsetX - h.TargetPixelX) <= 10 && std::abs(h.PixelOffsetY - h.TargetPixelY) <= 10) {
        h.AtRest = 1;
        h.MoveKind = 0;
        if (h.ActionState == 1) h.ActionState = 0;
        const BattleCell& c = GridCellClamped(f, h.CellY, h.CellX);
        h.PixelOffsetX = h.StepOriginX = c.BaseX - 81;
        h.PixelOffsetY = h.StepOriginY = c.BaseY - 91;
        TriggerTrapsAt(f, h.CellY, h.CellX, h.Side);
        if (HasGoalCell(f)) DecideFightOutcome(f);
        f.NpcsChanged = 1;
      }
      if (!h.AtRest) continue;
    }
    AnnounceHorseEscape(f, i);
    if (!h.InUse) continue;
    if (!connected || StageTradeResultFlag() || f.TestManFlag || f.EndAnnounced) continue;
    if (RandInt(f.NpcCount) >= 40) continue;
    if (h.StatusValues[3] || h.StatusValues[6] || h.StatusValues[9]) continue;
    if (In(h.Code, 44009, 44013) || In(h.Code, 44019, 44021)) continue;
    if ((h.Code == 60236 || h.Code == 60237) && h.Life <= 1) continue;
    if (f.FightKind == 19 && (h.WarStateA == 1 || h.WarStateB == 1 || h.WarStateC == 1)) return;
    RunNpcBehaviour(f, i);
    FaceNearestEnemy(f, i);
  }
}
