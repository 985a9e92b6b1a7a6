#include "fight/RV_Step.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_Reach.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace {

bool DialogueShown() { return RV && RV->DialogueShown; }

// One counter of the counter family: while running it counts up and, reaching its end, becomes 0 and runs
// the end action.
template <typename AtEnd>
void StepCount(uint8_t& counter, int end, AtEnd atEnd) {
  if (counter == 0) return;
  if (++counter >= end) {
    counter = 0;
    atEnd();
  }
}

void LabelMotion(int f, int32_t& y) {
  if (f <= 12) y -= (13 - f) / 3;
  else if (f <= 22) y += f / 7;
  else if (f <= 30) y -= (31 - f) / 3;
  else if (f <= 35) y += 1;
}

void RunCounters(TRV_Fight& fight, Human& h, bool player) {
  if (h.DamageShowCounter) {
    for (int k = 29; k >= 0; --k) h.DamageHistory[k + 1] = h.DamageHistory[k];
    h.DamageHistory[0] = h.Down ? 0 : h.LifeLoss;
    h.LifeLoss = 0;
  }
  StepCount(h.DamageShowCounter, 30, [&] { h.StateCodes[3] = 0; });
  if (player) {
    StepCount(h.StateCodes[1], 30, [] {});
    StepCount(h.StateCodes[6], 30, [] {});
    StepCount(h.StateCodes[9], 30, [] {});
    if (h.ActivityMark != 0 && h.ActivityAmount > 0 && h.ActivityCounter == 0) h.ActivityCounter = 1;
    else StepCount(h.ActivityCounter, 30, [&] { h.ActivityValue = 0; });
    StepCount(h.ActivityCounter2, 30, [&] { h.ActivityValue2 = 0; });
    StepCount(h.StateCodes[13], 30, [] {});
    if (h.EventCounter != 0) {
      if (h.EventMark != 6) ++h.EventCounter;
      if (h.EventCounter >= 30) h.EventCounter = 0;
    }
    AdvanceRisingFigureSteps(h);  // the fight screen's rising figures
  }
  StepCount(h.LabelCounter, 30, [&] { h.ActionLabel.Clear(); });
  if (h.MissLabelShown) LabelMotion(h.MissLabelShown, h.MissLabel.Y);
  StepCount(h.MissLabelShown, 36, [&] { h.MissLabel.Text.Clear(); });
  if (!player) return;
  if (h.PowerLabelShown) LabelMotion(h.PowerLabelShown, h.PowerLabel.Y);
  StepCount(h.PowerLabelShown, 55, [&] { h.PowerLabel.Text.Clear(); });
  if (h.DualHandLabelShown) LabelMotion(h.DualHandLabelShown, h.DualHandLabel.Y);
  StepCount(h.DualHandLabelShown, 36, [&] { h.DualHandLabel.Text.Clear(); });
  StepCount(h.ArtLabelShown, 36, [&] { h.ArtLabel.Text.Clear(); });
  if (h.HitLabelShown) LabelMotion(h.HitLabelShown, h.HitLabel.Y);
  StepCount(h.HitLabelShown, 36, [&] { h.HitLabel.Text.Clear(); });
  (void)fight;
}

// Grows one gauge by the time since its last growth; players keep a carry of milliseconds, NPCs none.
void GrowGauge(Human& h, int32_t delay, bool keepCarry) {
  if (!h.GaugeTimer) return;
  const int64_t m = static_cast<int64_t>(h.GaugeTimer->ElapsedMs()) + (keepCarry ? h.GaugeRemainder : 0);
  if (int64_t{h.GaugeSpeed} + delay >= m) return;
  if (!h.Down && h.GaugeSpeed != 0) {
    const int64_t g = m / (int64_t{h.GaugeSpeed} + delay);
    if (h.Gauge + g >= 255) {
      // The hold applies on this branch too: an acting combatant never passes 42.
      h.Gauge = h.ActionState != 0 ? 42 : 255;
    } else {
      h.Gauge = static_cast<uint8_t>(h.Gauge + g);
      if (keepCarry) h.GaugeRemainder = static_cast<int32_t>(m % h.GaugeSpeed);
      if (h.ActionState != 0 && h.Gauge >= 43) h.Gauge = 42;
    }
  }
  h.GaugeTimer->Tick();
}

bool Any(const Human& h, std::initializer_list<int> statuses) {
  for (int s : statuses)
    if (h.StatusValues[s]) return true;
  return false;
}

}  // namespace

int32_t FightPacingDelay(uint32_t tickStart, uint32_t now) {
  const uint32_t elapsed = now - tickStart;
  return elapsed < 25 ? static_cast<int32_t>(25 - elapsed) : 0;
}

uint8_t RunFightFrame(TRV_Fight& f) {
  if (f.Halted) return f.Halted;
  // The first two timed steps run without pacing (OpeningSteps counts them and holds at 2).
  if (f.StepTimer->ElapsedMs() > 40 || f.OpeningSteps < 2) {
    RunTimedFightStep(f);
    GrowActionGauges(f);
    f.StepTimer->Tick();
    if (RV && !RV->KeyObjectScanDone) FlagObjectsNearKeyObject(f);
  }
  AnimateCombatants(f, false);
  RunFightDialogue(f);
  ScrollFightView(f);
  FollowRestingPointer(f);
  ResnapFigures(f);
  return 0;
}

void RunTimedFightStep(TRV_Fight& f) {
  if (f.MessageArrived) BuildMergedCombatantList(f);
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse) RunCounters(f, f.Players[i], true);
  for (int i = 0; i < f.NpcCount && i < 250; ++i)
    if (f.Npcs[i].InUse) RunCounters(f, f.Npcs[i], false);
  RunPickUpStep(f);
  RunNpcTurns(f);
  if (f.PlayersChanged || f.NpcsChanged) MarkOwnMoveField(f);
  FireTowers(f);
  CheckEscapeSmoke(f);
  if (f.FormationCheckFlag && (f.PlayersChanged || f.FormationChanged)) CountFormationMembers(f);
  if (f.GridDirty || f.PlayersChanged || f.NpcsChanged) UpdateTargetHighlights(f);
  if (f.OutcomeDirty || f.DecideRequested || (f.EndCode != 0 && f.EndTimer->ElapsedMs() > 15000))
    DecideFightOutcome(f);
  BuildMergedCombatantList(f);
  f.MessageArrived = f.GridDirty = f.OutcomeDirty = f.FormationChanged = f.PlayersChanged = f.NpcsChanged = 0;
}

int32_t OwnGaugeDelay(const TRV_Fight& f) {
  const Human& h = f.Players[0];
  int32_t d;
  const int s21 = h.StatusValues[21];
  if (KindIn(f.FightKind, {11, 13, 15})) {
    d = h.EventSlowness != 0 ? 40 : 0;
  } else if (f.FightKind == 19) {
    d = 0;
  } else if (h.StatusValues[6]) {
    d = 1400;
  } else if (h.StatusValues[9]) {
    d = 800;
  } else if (s21 >= 51) {
    d = s21 <= 100 ? 210 : s21 <= 150 ? 300 : 450;
  } else if (h.StatusValues[3] || h.StatusValues[19]) {
    d = 200;
  } else if (h.StatusValues[5]) {
    const int v = std::abs(h.StatusValues[5] / 10);
    d = v <= 100 ? v + 100 : 200;
  } else if (h.StatusValues[23] > 150) {
    d = 150;
  } else if (s21 >= 1 && s21 <= 25) {
    d = 90;
  } else if (s21 >= 26 && s21 <= 50) {
    d = 150;
  } else if (Any(h, {11, 12, 13, 16, 17, 18, 20, 26})) {
    d = 90;
  } else if (h.StanceCommand == 9) {
    d = 40;
  } else {
    d = h.ActionState >= 2 && h.ActionState <= 6 ? 20 : 10;
  }
  if (qe_Role && qe_Role->SpeedBoost) d = 1;
  return d;
}

int32_t NpcGaugeDelay(const TRV_Fight& f, int npc) {
  const Human& h = f.Npcs[npc];
  const bool acting = h.ActionState >= 2 && h.ActionState <= 6;
  if (h.Code == 38179 && !h.Hidden && h.OwnerIndex >= 0 && h.OwnerIndex < 250) {
    const Human& o = f.Players[h.OwnerIndex];
    if (o.StatusValues[6]) return 1400;
    if (o.StatusValues[9]) return 800;
    if (o.StatusValues[3]) return 200;
    if (o.StatusValues[5]) {
      const int v = std::abs(o.StatusValues[5] / 10);
      return v <= 100 ? v + 100 : 200;
    }
    if (Any(h, {11, 12, 13, 16, 17, 18, 20})) return 90;
    if (o.StanceCommand == 9) return 40;
    return acting ? 20 : 0;
  }
  // Any other NPC, and a shown carrier without an owner among the players, takes the ordinary delay.
  if (h.StatusValues[6]) return 1000;
  if (h.StatusValues[9]) return 400;
  if (h.StatusValues[3]) return 600;
  if (h.StatusValues[5]) {
    const int v = std::abs(h.StatusValues[5] / 10);
    return v + 90 <= 110 ? v + 90 : 200;
  }
  if (h.StanceCommand == 9) return 40;
  return acting ? 20 : 0;
}

void GrowActionGauges(TRV_Fight& f) {
  if (!(qe_Commute && qe_Commute->Connected) || DialogueShown()) return;
  Human& own = f.Players[0];
  if (own.InUse) {
    if (KindIn(f.FightKind, {11, 13, 15})) own.StatusValues[5] = static_cast<int16_t>(own.EventSlowness);
    GrowGauge(own, OwnGaugeDelay(f), true);
  }
  for (int i = 0; i < f.NpcCount && i < 250; ++i)
    if (f.Npcs[i].InUse) GrowGauge(f.Npcs[i], NpcGaugeDelay(f, i), false);
}

void AnimateCombatants(TRV_Fight& f, bool force) {
  const uint32_t elapsed = f.AnimTimer->ElapsedMs();
  if (!(elapsed > 75 || force)) return;
  const uint32_t p = elapsed / 75;
  f.MaxStepLag = static_cast<uint8_t>(std::min<uint32_t>(std::max<uint32_t>(f.MaxStepLag, p), 255));
  auto step = [&](Human& h, bool player, bool own, int index) {
    h.FrameTime += static_cast<int32_t>(std::min<uint32_t>(p, 1000000));
    if (h.FrameTime > 7) {
      h.FrameTime = 0;
      if (h.ActionStep == 1 && h.LabelCounter == 0) {
        h.LabelCounter = 1;
        h.LabelActionId = h.ActionId;
        h.ActionLabel.Clear();
        const bool unnamed = !player && (h.ActionId == 385901 || h.ActionId == 385801);
        if (!unnamed && qe_FightServices.SkillName) h.ActionLabel.Set(qe_FightServices.SkillName(h.ActionId));
        if (player && h.ActionState == 4 && (h.ActionId / 100 == 3607 || h.ActionId / 100 == 3616))
          h.ActionLabel.Set("生死符");
        if (player && f.FightKind == 15) h.ActionLabel.Set("丢置炸弹");
        const int len = h.ActionLabel.Length;
        h.LabelX = h.PixelOffsetX + (own ? 152 - 7 * len : player ? 153 - 7 * len : 153 - (15 * len) / 2);
        h.LabelY = h.PixelOffsetY + 32;
      }
      if (h.ActionStep == 1 || h.ActionStep == 3) {
        ++h.ActionStep;
        if (own) {
          if (KindIn(f.FightKind, {11, 13, 15}) || (f.FightKind == 12 && f.SceneId >= 9601 && f.SceneId <= 9603)) {
            if (h.ActionState >= 2 && h.ActionState <= 6 && !f.AttackReportLock) SendFightAction(f, 223, 0, 0);
          } else if (h.ActionState == 3 && h.ActionStep == 2) {
            SendFightAction(f, 223, 0, 0);
          }
        } else if (!player && f.WarFlag && h.ActionState == 3 && h.ActionStep == 2 &&
                   !((h.Code >= 44003 && h.Code <= 44007) || (h.Code >= 44009 && h.Code <= 44999) ||
                     (h.Code >= 41391 && h.Code <= 41399))) {
          SendFightAction(f, 223, 1, index);
        }
      }
      if (h.ActionStep == 4) {
        h.ActionStep = 0;
        h.ActionState = 0;
        h.TargetCellX = h.TargetCellY = h.AimCellX = h.AimCellY = h.SpreadCellX = h.SpreadCellY = 0;
        h.ActionId = 0;
        h.ActionLevel = 0;
        if (own) {
          MarkReachForMode(f, 3);
          h.Reach = 0;
          h.Spread = 0;
          // In the war battle the finished blow leaves no command pending: the next one (a continuous attack's
          // next blow) is taken once the server grants the turn again.
          if (f.FightKind == 19) FinishOwnAction(f, false);
        }
      }
    }
    h.DrawFrame = static_cast<uint8_t>(h.FrameTime);
    if (h.WasHit && ++h.WasHit > 12) h.WasHit = 0;
    if (h.WasHealed && ++h.WasHealed > 12) h.WasHealed = 0;
  };
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse) step(f.Players[i], true, i == 0, i);
  for (int i = 0; i < f.NpcCount && i < 250; ++i)
    if (f.Npcs[i].InUse) step(f.Npcs[i], false, false, i);
  f.AnimFrameCounter += static_cast<int32_t>(std::min<uint32_t>(p, 1000000));
  if (f.MoveRequested && ++f.MoveRequested > 3) f.MoveRequested = 0;
  f.AnimTimer->Tick();
}

void RunFightDialogue(TRV_Fight& f) {
  if (!KindIn(f.FightKind, {3, 6, 9, 18, 32})) return;
  if (f.ParticipantMode == 6) {
    if (RV) RV->DialogueShown = 0;
    return;
  }
  f.DialogueIndex = static_cast<uint8_t>(f.DialogueTimer->Counter + f.DialogueOffset);
  if (f.DialogueDelay == 0) f.DialogueDelay = 2000;
  if (f.DialogueTimer->ElapsedMs() <= static_cast<uint32_t>(std::max(f.DialogueDelay, 0)) && f.DialogueIndex != 0)
    return;
  if (f.DialogueIndex < 63 && f.Dialogue[f.DialogueIndex].SpeakerCode != 0) {
    if (RV) RV->DialogueShown = 1;
    f.DialogueEntry = f.DialogueIndex;
    const ::DialogueEntry& e = f.Dialogue[f.DialogueIndex];
    const std::string text = qe_FightServices.EventText ? qe_FightServices.EventText(e.TextId) : std::string();
    f.DialogueDelay = static_cast<int32_t>(text.size()) * 38 + 800;
    for (int i = 0; i < f.ScanCount; ++i) {
      const Human& m = f.MergedCombatants[i];
      if (!m.InUse) continue;
      if (e.SpeakerCode == 65535 || m.Code == e.SpeakerCode) {
        CenterFightView(f, m.PixelOffsetX, m.PixelOffsetY);
        break;
      }
    }
    f.DialogueTimer->Tick();
    return;
  }
  if (f.DialogueIndex < 63 && f.Dialogue[f.DialogueIndex].SpeakerCode == 0 && DialogueShown()) {
    CenterFightView(f, f.Players[0].PixelOffsetX, f.Players[0].PixelOffsetY);
    RV->DialogueShown = 0;
  }
}

void ScrollFightView(TRV_Fight& f) {
  const int l = f.FightKind == 4 || f.FightKind == 9 ? 200 : 0;
  const int w = f.MapPixelWidth, h = f.MapPixelHeight;
  if (!DialogueShown()) {
    if (f.ScrollUpHeld || f.ScrollDownHeld || f.ScrollLeftHeld || f.ScrollRightHeld) {
      if (f.ScrollLeftHeld && f.MapOriginX <= l) f.MapOriginX += 60;
      if (f.ScrollRightHeld && f.MapOriginX + w >= 800) f.MapOriginX -= 60;
      if (f.ScrollUpHeld && f.MapOriginY <= 0) f.MapOriginY += 60;
      if (f.ScrollDownHeld && f.MapOriginY + h >= 565) f.MapOriginY -= 60;
    } else {
      if (f.MouseX <= 1 && f.MapOriginX <= l) f.MapOriginX += 30;
      if (f.MouseX > 796 && f.MapOriginX + w >= 800) f.MapOriginX -= 30;
      if (f.MouseY <= 1 && f.MapOriginY <= 0) f.MapOriginY += 30;
      if (f.MouseY > 596 && f.MapOriginY + h >= 565) f.MapOriginY -= 30;
    }
  }
  if ((f.MapOriginX + w >= 800 && f.ScrollStepX < 0) || (f.MapOriginX <= 0 && f.ScrollStepX > 0))
    f.MapOriginX += f.ScrollStepX;
  if ((f.MapOriginY + h >= 600 && f.ScrollStepY < 0) || (f.MapOriginY <= 0 && f.ScrollStepY > 0))
    f.MapOriginY += f.ScrollStepY;
  if ((f.MapOriginX + w >= 800 && f.ViewShiftX > 0) || (f.MapOriginX <= 0 && f.ViewShiftX < 0))
    f.MapOriginX -= f.ViewShiftX;
  if ((f.MapOriginY + h >= 600 && f.ViewShiftY > 0) || (f.MapOriginY <= 0 && f.ViewShiftY < 0))
    f.MapOriginY -= f.ViewShiftY;
  f.MapOriginX = std::min(f.MapOriginX, l);
  f.MapOriginY = std::min(f.MapOriginY, 0);
  if (f.MapOriginX + w < 800) f.MapOriginX = 800 - w;
  if (f.MapOriginY + h < 565) f.MapOriginY = 565 - h;
  f.ScrollStepX = f.ScrollStepY = f.ViewShiftX = f.ViewShiftY = 0;
  if (f.ScreenShake) {
    f.MapOriginX += RandInt(20) - 10;
    f.MapOriginY += RandInt(20) - 10;
    MarkReachForMode(f, 0);
    if (f.CursorCellY != f.PreviousCursorY || f.CursorCellX != f.PreviousCursorX) {
      if (KindIn(f.PendingCommand, {2, 3, 4, 5, 6, 17, 19, 20, 22, 23, 24, 25, 27})) MarkReachForMode(f, 5);
      UpdateTargetHighlights(f);
      FlagObjectUnderCursor(f);
      MarkSceneObjectUnderCursor(f);
    }
  }
}

void FollowRestingPointer(TRV_Fight& f) {
  const bool viewMoved = f.MapOriginX != f.CursorViewX || f.MapOriginY != f.CursorViewY;
  const bool probed = f.FigureProbeX == f.MouseX && f.FigureProbeY == f.MouseY;
  const bool figureChanged = probed && (!f.CursorFigureKnown || f.FigureUnderPointer != f.CursorFigure);
  const bool aimChanged = (f.FightKind == 19 || IsAimedFightCommand(f.PendingCommand)) != (f.CursorAimed != 0);
  if (!viewMoved && !figureChanged && !aimChanged) return;
  MarkReachForMode(f, 0);
  if (f.CursorCellY == f.PreviousCursorY && f.CursorCellX == f.PreviousCursorX) return;
  if (f.CursorCellY <= kGridMax && f.CursorCellX <= kGridMax) {
    const BattleCell& c = f.Cell(f.CursorCellY, f.CursorCellX);
    f.CursorAnchorX = c.BaseX + f.MapOriginX + 48;
    f.CursorAnchorY = c.BaseY + f.MapOriginY + 16;
  }
  if (KindIn(f.PendingCommand, {2, 3, 4, 5, 6, 17, 19, 20, 22, 23, 24, 25, 27})) MarkReachForMode(f, 5);
  UpdateTargetHighlights(f);
  FlagObjectUnderCursor(f);
  MarkSceneObjectUnderCursor(f);
}

void ResnapFigures(TRV_Fight& f) {
  if (f.ResnapCounter == 0) return;
  if (f.ResnapCounter < 3) {
    ++f.ResnapCounter;
    return;
  }
  auto snap = [&](Human& h) {
    if (!h.InUse || h.CellY > kGridMax || h.CellX > kGridMax) return;
    const BattleCell& c = f.Cell(h.CellY, h.CellX);
    h.PixelOffsetX = h.StepOriginX = h.TargetPixelX = c.BaseX - 81;
    h.PixelOffsetY = h.StepOriginY = h.TargetPixelY = c.BaseY - 91;
  };
  for (Human& h : f.Players) snap(h);
  for (Human& h : f.Npcs) snap(h);
  BuildMergedCombatantList(f);
  if (++f.ResnapCounter > 6) f.ResnapCounter = 0;
}

void CenterFightView(TRV_Fight& f, int x, int y) {
  if (KindIn(f.FightKind, {5, 11, 13, 15})) {
    if (f.ParticipantMode == 6) {
      const BattleCell& c = f.Cell(90, 60);
      x = c.BaseX - 81;
      y = c.BaseY - 91;
      f.MouseX = 400;
      f.MouseY = 300;
    }
  } else {
    if (f.ParticipantMode == 6)
      for (const Human& h : f.Players)
        if (h.InUse && h.Id == f.WatchedPlayerId && h.CellY <= kGridMax && h.CellX <= kGridMax) {
          const BattleCell& c = f.Cell(h.CellY, h.CellX);
          x = c.BaseX - 81;
          y = c.BaseY - 91;
          f.MouseX = h.PixelOffsetX;
          f.MouseY = h.PixelOffsetY;
          break;
        }
    for (const Human& n : f.Npcs)
      if (n.InUse && n.Code == 38179 && n.OwnerId == f.Players[0].Id) {
        x = n.PixelOffsetX;
        y = n.PixelOffsetY;
        break;
      }
  }
  f.ViewShiftX = x + 81 - 400 + f.MapOriginX;
  f.ViewShiftY = y + 91 - 300 + f.MapOriginY;
}

uint8_t DirectionBetweenPoints(const TRV_Fight&, int x1, int y1, int x2, int y2, uint8_t current) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double r = std::abs(dy) / (std::abs(dx) + 0.001);
  const bool between = r > 0.25 && r < 2;
  if (between) {
    if (dx < 0 && dy > 0) return 7;
    if (dx < 0 && dy < 0) return 5;
    if (dx > 0 && dy > 0) return 1;
    if (dx > 0 && dy < 0) return 3;
  }
  if (dx > 0 && r <= 0.25) return 2;
  if (dx < 0 && r <= 0.25) return 6;
  if (dy > 0) return 0;
  if (dy < 0) return 4;
  return current;
}

void FinishOwnAction(TRV_Fight& f, bool resetGauge) {
  Human& own = f.Players[0];
  const int32_t ownId = qe_ManManager ? qe_ManManager->OwnId() : 0;
  if (own.Id == ownId && own.WeaponCode >= 14901 && own.WeaponCode <= 14911 && own.Id < 100000000 &&
      own.FirearmTimer && own.FirearmTimer->Active == 1 && f.PendingCommand == 3)
    return;
  if (resetGauge) {
    if (qe_FightServices.RepeatLastAction && qe_FightServices.RepeatLastAction() &&
        KindIn(f.PendingCommand, {1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 22, 23, 24, 25, 27})) {
      f.RepeatStage = f.PanelStage;
      f.RepeatCommand = f.PendingCommand;
      f.RepeatChoice = f.PanelStage == 1 ? f.PendingCommand : f.PanelStage == 2 ? f.CommandChoice : f.RepeatChoice;
      if (!f.RepeatBlocked) f.RepeatPending = 1;
    }
    own.Gauge = 0;
    f.LastActionTime = static_cast<int32_t>(std::min<uint32_t>(f.FightClock->ElapsedMs(), 0x7FFFFFFF));
  }
  f.PendingCommand = 0;
}
