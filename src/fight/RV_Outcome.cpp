#include "fight/RV_Outcome.h"

#include <algorithm>
#include <initializer_list>

#include "fight/RV_Actions.h"
#include "fight/RV_Formation.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"

namespace {

void SetCode(TRV_Fight& f, uint16_t code) {
  f.EndCode = code;
  f.ResultCode = code;
}

// Fight kind 19 on the war maps: the war mode reports the result itself.
bool WarModeReports(const TRV_Fight& f) {
  if (f.FightKind != 19) return false;
  const int m = OwnMapNumber();
  return m == 17128 || m == 17129 || In(m, 17164, 17172) || m == 17174 || m == 17175 || In(m, 17316, 17333) ||
         In(m, 17339, 17341);
}

bool OwnAtRestOn(const TRV_Fight& f, int y, int x) {
  const Human& own = f.Players[0];
  return own.AtRest && own.CellY == y && own.CellX == x;
}

// The four goal rules shared by both goal modes: target NPC, time limit, goal cell and low life.
void RunGoalRules(TRV_Fight& f) {
  const FightSideGoal& g0 = f.SideGoals[0];
  const FightSideGoal& g1 = f.SideGoals[1];
  if (g0.TargetNpcCode || g1.TargetNpcCode)
    for (int i = 0; i < f.NpcCount && i < 250; ++i) {
      const Human& n = f.Npcs[i];
      if (!n.InUse || !n.Down) continue;
      if (g0.TargetNpcCode && n.Code == g0.TargetNpcCode) SetCode(f, 11);
      else if (g1.TargetNpcCode && n.Code == g1.TargetNpcCode) SetCode(f, 22);
    }
  const uint32_t ms = f.FightClock ? f.FightClock->ElapsedMs() : 0;
  if (g0.TimeLimit) {
    if (ms > uint32_t{g0.TimeLimit} * 1000u) SetCode(f, 11);
  } else if (g1.TimeLimit && ms > uint32_t{g1.TimeLimit} * 1000u) {
    SetCode(f, 22);
  }
  if ((g0.GoalCellX || g0.GoalCellY) && OwnAtRestOn(f, g0.GoalCellY, g0.GoalCellX)) SetCode(f, 11);
  if ((g1.GoalCellX || g1.GoalCellY) && OwnAtRestOn(f, g1.GoalCellY, g1.GoalCellX)) SetCode(f, 22);
  if (g0.LowLifeNpcCode || g1.LowLifeNpcCode)
    for (int i = 0; i < f.NpcCount && i < 250; ++i) {
      const Human& n = f.Npcs[i];
      if (!n.InUse || !n.WasHit) continue;
      if (g0.LowLifeNpcCode && n.Code == g0.LowLifeNpcCode && n.Life <= g0.LowLifeLimit) SetCode(f, 11);
      else if (g1.LowLifeNpcCode && n.Code == g1.LowLifeNpcCode && n.Life <= g1.LowLifeLimit) SetCode(f, 22);
    }
}

void WipeOutRule(TRV_Fight& f, const TStandingCounts& s, int ownSide) {
  if ((s.S4 == 0 && s.S1 == 0 && ownSide == 2) || (s.S4 == 0 && s.S2 == 0 && ownSide == 1) ||
      (s.S1 == 0 && s.S2 == 0 && s.S4 == 0 && s.S3 > 0))
    SetCode(f, 22);
}

void OwnSideWipedRule(TRV_Fight& f, TStandingCounts s, int ownSide) {
  const Human& own = f.Players[0];
  if (f.SceneId == 16013 || f.SceneId == 16014) {
    if (ownSide == 1 && !own.Down && s.S1 == 0) s.S1 = 1;
    if (ownSide == 2 && !own.Down && s.S2 == 0) s.S2 = 1;
  }
  if ((s.S1 == 0 && ownSide == 1) || (s.S2 == 0 && ownSide == 2) || (own.Down && ownSide >= 3)) SetCode(f, 11);
}

// The derived codes under a leave request (and fight kind 29's 33) keep ResultCode as it was.
void DeriveLeaveCodes(TRV_Fight& f, bool kind29) {
  if (f.EndCode == 22 && f.LeaveRequested) f.EndCode = 222;
  if (kind29 && (f.EndCode == 1 || f.EndCode == 11)) f.EndCode = 33;
  if ((f.EndCode == 1 || f.EndCode == 11) && f.LeaveRequested) f.EndCode = static_cast<uint16_t>(f.EndCode + 100);
}

}  // namespace

TStandingCounts CountStandingBySide(const TRV_Fight& f) {
  TStandingCounts s;
  if (KindIn(f.FightKind, {5, 7, 11, 13, 15})) return s;
  const int mode = f.SideGoals[0].GoalMode;
  const int ownSide = f.Players[0].Side;
  const int n = std::min(f.PlayerCount + f.NpcCount, 500);
  for (int i = 0; i < n; ++i) {
    const Human& h = f.MergedCombatants[i];
    if (!h.InUse || (h.Hidden != 0 && h.Hidden != 2)) continue;
    if (mode == 0 ? h.Down != 0 : h.Life <= 1) continue;
    if (h.Side == 1) ++s.S1;
    else if (h.Side == 2) ++s.S2;
    else if (h.Side > 2 && h.Side == ownSide) ++s.S3;
    else if (h.Side > 2) ++s.S4;
  }
  return s;
}

bool IsSoloFight(const TRV_Fight& f) {
  const int side = f.Players[0].Side;
  const int a = f.PlayersOnSide1, b = f.PlayersOnSide2, c = f.PlayersOnOtherSides;
  if (side == 1) return a == 1 && b == 0 && c == 0;
  if (side == 2) return b == 1 && a == 0 && c == 0;
  if (side > 2) return c == 1 && a == 0 && b == 0;
  return false;
}

void CancelPendingOutcome(TRV_Fight& f, int side) {
  if (f.EndCode == 0 || side == f.Players[0].Side) return;
  f.PreviousEndCode = 0;
  f.ResultCode = 0;
  f.EndCode = 0;
  if (f.EndTimer) f.EndTimer->Restart();
}

void DecideFightOutcome(TRV_Fight& f) {
  if (f.EndCode >= 1000) return;
  if (!f.DecideRequested) {
    if (f.FightClock && f.FightClock->ElapsedMs() <= 5000) return;
  }
  f.DecideRequested = 0;
  const TStandingCounts s = CountStandingBySide(f);
  f.PreviousEndCode = static_cast<uint8_t>(f.EndCode & 0xFF);
  const uint8_t kind = f.FightKind;
  const Human& own = f.Players[0];
  const int ownSide = own.Side;
  if (!KindIn(kind, {5, 7, 11, 13, 15}) && f.ParticipantMode == 6 && s.S4 == 0 && (s.S1 == 0 || s.S2 == 0))
    SetCode(f, 3);
  const uint8_t goalMode = f.SideGoals[0].GoalMode;
  if (goalMode == 0) {
    if (!KindIn(kind, {5, 7, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 31}) && f.SideGoals[1].WipeOutCheck)
      WipeOutRule(f, s, ownSide);
    if (kind == 11 && own.Id == f.Flag2Holder &&
        ((ownSide == 1 && OwnAtRestOn(f, 26, 66)) || (ownSide == 2 && OwnAtRestOn(f, 83, 66)))) {
      if (qe_Commute) qe_Commute->QueueMessage(std::string("\x9B\x11", 2));
      SetCode(f, 11);
    }
    if (!KindIn(kind, {5, 7, 11, 13, 15, 28, 29})) RunGoalRules(f);
    if (f.SideGoals[0].LoseOnOwnDown && own.Down) SetCode(f, 1);
    if (kind == 25 && (f.EndCode == 1 || f.EndCode == 11)) f.LeaveRequested = 1;
    if (!KindIn(kind, {5, 7, 28, 29})) OwnSideWipedRule(f, s, ownSide);
    DeriveLeaveCodes(f, kind == 29);
  } else if (goalMode == 1 && !KindIn(kind, {5, 7, 11, 13, 15, 19, 22, 23, 24, 25, 26, 31})) {
    WipeOutRule(f, s, ownSide);
    RunGoalRules(f);
    if (own.Life <= 1) SetCode(f, 1);
    OwnSideWipedRule(f, s, ownSide);
    DeriveLeaveCodes(f, false);
  }
  // The report.
  if (f.PreviousEndCode == 0 && f.EndCode != 0 && f.EndTimer) f.EndTimer->Restart();
  const uint32_t t = f.EndTimer ? f.EndTimer->ElapsedMs() : 0;
  const uint16_t code = f.EndCode;
  if (code == 0) return;
  if (t <= 15000 && !((f.LeaveRequested && t > 1000) || code == 6 || code == 33)) return;
  auto oneOf = [code](std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  if (!KindIn(kind, {5, 7, 11, 13, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31}) && IsSoloFight(f) &&
      oneOf({6, 11, 22, 101, 111, 222})) {
    if (!WarModeReports(f)) {
      SendFightAction(f, 229, 0, 0);
      f.EndCode = static_cast<uint16_t>(f.EndCode + 1000);
    }
    return;
  }
  if (oneOf({3, 6, 22, 33, 101, 111, 222})) {
    f.LeaveRequested = 0;
    if ((kind == 13 && code == 222) || (KindIn(kind, {14, 20, 27}) && (code == 22 || code == 222)) ||
        WarModeReports(f))
      return;
    SendFightAction(f, 230, 0, 0);
    f.EndCode = static_cast<uint16_t>(f.EndCode + 1000);
  }
}

void KnockOutCombatant(TRV_Fight& f, int index, int table) {
  if (index < 0 || index >= 250) return;
  if (table == 1) {
    Human& h = f.Players[index];
    if (!h.InUse || h.Life > 0 || h.Down) return;
    if (h.FormationHold != 0) ReleaseFormationHold(f, index);
    if (h.Side == f.Players[0].Side) RemoveFormationMarks(f, index);
    h.Life = 0;
    h.Down = 1;
    h.ActionState = 0;
    h.Gauge = 0;
    h.TargetCellX = h.TargetCellY = 0;
    h.WasHit = h.WasHealed = 0;
    h.ActionStep = 0;
    h.TigerToken = 0;
    h.TeamMember = 0;
    h.ActivityCounter = 0;
    h.ActivityValue = 0;
    h.ActivityValue2 = 0;
    h.ActivityCounter2 = 0;
    h.HqWarRole = 0;
    if (index == 0) {
      f.PendingCommand = 0;
      f.PanelStage = 0;
      f.PanelOpen = 0;
    }
    LiftCombatantFootprint(f, h);
    if (h.LinkedNpcIndex >= 0 && h.LinkedNpcIndex < 250 && f.Npcs[h.LinkedNpcIndex].Code == 38179)
      f.Npcs[h.LinkedNpcIndex].Life = 0;
    f.DecideRequested = f.PlayersChanged = f.GridDirty = f.OutcomeDirty = 1;
    return;
  }
  if (table != 2) return;
  Human& h = f.Npcs[index];
  if (!h.InUse || h.Life > 0 || h.Down) return;
  h.Down = 1;
  h.Life = 0;
  h.ActionState = 0;
  h.Gauge = 0;
  h.TargetCellX = h.TargetCellY = 0;
  h.WasHit = h.WasHealed = 0;
  h.ActionStep = 0;
  h.TargetIndex = -1;
  if ((f.FightKind == 14 && f.SceneId == 1736603) || f.FightKind == 29) h.NpcSizeUnits = 2;
  if (f.FightKind == 29 && RV && RV->NpcsLeft > 0) --RV->NpcsLeft;
  if (In(h.Code, 50001, 50005)) f.ScreenShake = 0;
  for (auto& v : h.StatusValues) v = 0;
  LiftCombatantFootprint(f, h);
  if (h.Side != f.Players[0].Side && h.OwnerId == 0 && qe_Role && qe_Role->combatExperience > 500) {
    f.CapturedNpcCode = h.Code;
    f.CapturedNpcName = h.Name.Str();
  }
  if (!KindIn(f.FightKind, {5, 7, 11, 13, 15}) && (In(h.Code, 39035, 39037) || h.Code == 42102) &&
      h.OwnerId == f.Players[0].Id) {
    SetCode(f, 11);
    if (f.EndTimer) f.EndTimer->Restart();
  }
  f.DecideRequested = f.NpcsChanged = f.GridDirty = f.OutcomeDirty = 1;
}

void RecordCombatantTrail(TRV_Fight& f, int table, int index) {
  if (index < 0 || index >= 250 || (table != 1 && table != 2)) return;
  const Human& h = table == 1 ? f.Players[index] : f.Npcs[index];
  if (!h.Down) return;
  if (f.FallTrailPos > 30) f.FallTrailPos = 0;
  TrailEntry& e = f.FallTrail[f.FallTrailPos];
  e.CellX = h.CellX;
  e.CellY = h.CellY;
  e.SizeUnits = h.NpcSizeUnits;
  e.Variation = static_cast<uint8_t>((h.CellX + h.CellY + h.Facing) & 0xFF);
  f.FallTrailPos = f.FallTrailPos >= 30 ? 0 : static_cast<uint8_t>(f.FallTrailPos + 1);
}
