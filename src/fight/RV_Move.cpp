#include "fight/RV_Move.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "fight/RV_Actions.h"
#include "fight/RV_Commands.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Click.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Pick.h"
#include "platform/clock.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_comm.h"
#include "net/qe_netcommon.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"

namespace {

Human* Record(TRV_Fight& f, int table, int index) {
  if (index < 0 || index >= 250) return nullptr;
  if (table == 1) return &f.Players[index];
  if (table == 2) return &f.Npcs[index];
  return nullptr;
}

bool IsTigerToken(int code) { return In(code, 40421, 40425) || In(code, 33731, 33733); }

bool IsLargeBattleKind(const TRV_Fight& f) {
  return f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 ||
         (f.FightKind == 12 && In(f.SceneId, 9601, 9603));
}

bool Arrived(const Human& h) {
  return std::abs(h.PixelOffsetX - h.TargetPixelX) <= 10 && std::abs(h.PixelOffsetY - h.TargetPixelY) <= 10;
}

// The common part of an arrival: standing on the cell.
void SettleOnCell(TRV_Fight& f, Human& h) {
  h.MoveKind = 0;
  if (h.ActionState == 1) h.ActionState = 0;
  CellFigurePoint(f, h.CellY, h.CellX, h.PixelOffsetX, h.PixelOffsetY);
  h.TargetPixelX = h.PixelOffsetX;
  h.TargetPixelY = h.PixelOffsetY;
  h.StepOriginX = h.PixelOffsetX;
  h.StepOriginY = h.PixelOffsetY;
  TriggerTrapsAt(f, static_cast<int>(h.CellY), static_cast<int>(h.CellX),
                static_cast<int>(h.Side));
}

void Walk(TRV_Fight& f, int table, int index) {
  StepAlongPath(f, table, index);
  StepTowardsPixelTarget(f, table, index);
  UpdateLeapHeight(f, table, index);
}

// Repeats the last action or the continuous action once the gauge is full and the panel is open.
void ReplayActions(TRV_Fight& f) {
  if (f.RepeatPending) {
    f.PanelStage = f.RepeatStage;
    if (f.PanelStage == 1) {
      f.PressedCommand = f.RepeatCommand;
      ExecuteFightCommand(f, 1);
    } else {
      f.PendingCommand = f.RepeatCommand;
      f.ListChoice = f.RepeatChoice;
      ChooseFightCommandEntry(f);
    }
    MarkReachForMode(f, 0);
  }
  if (f.ContinuousAction) {
    f.PanelStage = f.ContinuousStage;
    if (f.PanelStage == 1) {
      f.PressedCommand = f.ContinuousCommand;
    } else {
      f.PendingCommand = f.ContinuousCommand;
      f.ListChoice = f.ContinuousChoice;
    }
    f.CursorCellY = f.ContinuousCellY;
    f.CursorCellX = f.ContinuousCellX;
    if (f.PanelStage == 1) ExecuteFightCommand(f, 1);
    else ChooseFightCommandEntry(f);
    MarkReachForMode(f, 3);
    ActOnCursorCell(f);
  }
}

// True when the timer ran out now (and was freed).
bool EndPillTimer(TGTime*& timer, uint32_t limit, const char* pill) {
  if (!timer || timer->ElapsedMs() < limit) return false;
  GameNotice(timer->Caption + "使用" + pill + "结束", 0);
  delete timer;
  timer = nullptr;
  return true;
}

}  // namespace

void RunPickUpStep(TRV_Fight& f) { StepOwnCombatant(f); }

void CellFigurePoint(const TRV_Fight& f, int y, int x, int32_t& px, int32_t& py) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  const BattleCell& c = f.Cell(y, x);
  px = c.BaseX - 81;
  py = c.BaseY - 91;
}

void StepTowardsPixelTarget(TRV_Fight& f, int table, int index) {
  Human* h = Record(f, table, index);
  if (!h) return;
  const int32_t tx = h->WaypointPixelX, ty = h->WaypointPixelY;
  const int64_t dx = std::llabs(int64_t{tx} - h->PixelOffsetX), dy = std::llabs(int64_t{ty} - h->PixelOffsetY);
  const auto sx = static_cast<int32_t>(8 / (dy + 1) + 1), sy = static_cast<int32_t>(8 / (dx + 1) + 1);
  if (h->PixelOffsetX < tx) h->PixelOffsetX += sx;
  else if (h->PixelOffsetX > tx) h->PixelOffsetX -= sx;
  if (h->PixelOffsetY < ty) h->PixelOffsetY += sy;
  else if (h->PixelOffsetY > ty) h->PixelOffsetY -= sy;
}

void UpdateLeapHeight(TRV_Fight& f, int table, int index) {
  Human* h = Record(f, table, index);
  if (!h || (h->MoveKind != 1 && h->MoveKind != 2)) return;
  const double ddx = static_cast<double>(h->TargetPixelX) - h->PixelOffsetX;
  const double ddy = static_cast<double>(h->TargetPixelY) - h->PixelOffsetY;
  const double d = std::nearbyint(std::sqrt(ddx * ddx + ddy * ddy));
  const double len = h->MoveDistance;
  double v = std::nearbyint(1.7 * len * (0.5 - std::fabs(d / (len + 0.001) - 0.5)));
  if (v < 0 || v > 255) v = 0;
  v = h->MoveKind == 1 ? std::nearbyint(std::pow(v, 1.8) * 0.007 - v) + 130
                       : std::nearbyint(std::pow(v, 2.3) * 0.003 - v) + 150;
  if (v < -10) v = -10;
  h->LeapHeight = static_cast<int32_t>(v);
}

void PickUpOnOwnCell(TRV_Fight& f) {
  const Human& own = f.Players[0];
  if (own.CellY > kGridMax || own.CellX > kGridMax) return;
  const BattleCell& cell = f.Cell(own.CellY, own.CellX);
  const uint16_t code = cell.GroundItemCode;
  if (code == 0) return;
  const uint8_t k = f.FightKind;
  if (k == 23 || k == 28 || k == 31) {
    SendFightAction(f, 228, 0, 0);
    return;
  }
  if (k == 11 || k == 13 || k == 15) {
    if (IsTigerToken(code)) SendFightAction(f, 228, 0, 0);
    return;
  }
  if (k == 19) {
    WarModePickUp(f, code);
    return;
  }
  if (k == 5 && IsTigerToken(code)) {
    if (f.HqBattleOver) GameNotice("胜败已定,无法捡拾虎符", 0);
    else if (qe_Role && qe_Role->CountOccupiedEntries(false) >= 300) GameNotice("空间不足", 0);
    else SendFightAction(f, 228, 0, 0);
    return;
  }
  const bool placed = In(code, 58027, 58030);
  const int load = qe_Role ? qe_Role->GetCurrentLoad() : 0;
  const int maxLoad = qe_Role ? qe_Role->GetMaxLoad() : 0;
  if (!placed && load + ItemRecordOfCode(code).Weight <= maxLoad) {
    SendFightAction(f, 228, 0, 0);
  } else if (!placed || (k == 12 && In(f.SceneId, 9601, 9603))) {
    GameNotice("负重不足,无法捡拾", 0);
  }
}

void SyncOwnFromCharacter(TRV_Fight& f) {
  if (f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 || f.FightKind == 19 || !qe_Role) return;
  Human& own = f.Players[0];
  if (own.Life != qe_Role->qi) own.Life = qe_Role->qi;
  const int32_t inner = OwnInnerForce();
  if (inner < own.InnerForce) {
    own.InnerForce = inner;
  } else if (inner > own.InnerForce && !f.OwnInnerRaised) {
    own.InnerForce = inner;
    f.OwnInnerRaised = 1;
  }
}

void SyncOwnItemsFromCharacter(TRV_Fight& f) {
  if (!qe_Role) return;
  Human& own = f.Players[0];
  for (int k = 1; k <= 27; ++k)
    if (own.StatusValues[k] != qe_Role->status[k]) own.StatusValues[k] = qe_Role->status[k];
  if (qe_Role->status[Confusion] == 0 || f.AutoMode) return;
  if (!IsOwnGaugeFull(f)) {
    // The confused combatant goes over to automatic play once its gauge is full: the next step retries.
    f.CharacterChanged = 1;
    return;
  }
  own.SavedSide = own.Side;
  own.Side = 3;
  SendFightAction(f, 214, 0, 0);
  own.StanceCommand = 11;
  f.AutoMode = 1;
  SendFightAction(f, 222, 0, 0);
  if (f.PendingCommand != 0) CancelFightAction(f);
  FinishOwnAction(f, false);
}

void StepOwnCombatant(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (own.InUse && !own.Down) {
    const int32_t oldX = own.PixelOffsetX, oldY = own.PixelOffsetY;
    // A centring in this step aims at where the figure stands after its move, so the view must not also
    // follow that move: the first arrival of a figure whose place came before the grid jumps it across the
    // map, and followed and centred both, the view went twice as far and lost it.
    bool centred = false;
    auto centre = [&] {
      CenterFightView(f, own.PixelOffsetX, own.PixelOffsetY);
      centred = true;
    };
    if (!own.AtRest) Walk(f, 1, 0);
    if (!own.AtRest && Arrived(own)) {
      own.AtRest = 1;
      if (f.FightKind == 19 && qe_Commute)
        qe_Commute->QueueMessage(std::string("\xD1\x0C", 2) + WordToLEString2(own.CellY) + WordToLEString2(own.CellX));
      PickUpOnOwnCell(f);
      SettleOnCell(f, own);
      RefreshObjectReachFlags(f);
      f.PlayersChanged = 1;
      if (!(f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 || f.FightKind == 19))
        f.OutcomeDirty = 1;
    }
    if (own.AtRest) {
      if (f.OpeningSteps == 1) {
        MarkReachForMode(f, 0);
        MarkGridAreaAround(f, own.CellY, own.CellX, own.Side, own.MoveRange, 0);
        f.OpeningSteps = 2;
      } else if (f.OpeningSteps == 0) {
        if (!f.IsSpectatorMode()) {
          f.MouseX = 400;
          f.MouseY = 300;
        }
        centre();
        f.OpeningSteps = 1;
      }
      if (IsLargeBattleKind(f) && f.IsSpectatorMode() && !f.SpectatorFollow) {
        if (f.FightClock && f.FightClock->ElapsedMs() <= 2999) centre();
        else f.SpectatorFollow = 1;
      }
      if (f.CharacterChanged) {
        f.CharacterChanged = 0;
        SyncOwnFromCharacter(f);
        SyncOwnItemsFromCharacter(f);
      }
      if (IsOwnGaugeFull(f) && !f.PanelOpen && f.PendingCommand == 0 && !f.IsSpectatorMode() && !f.ScreenBusy)
        f.PanelRequest = 1;
      if (own.LinkedNpcIndex >= 0 && own.LinkedNpcIndex < 250 && f.Npcs[own.LinkedNpcIndex].Code == 38179) {
        f.PanelRequest = 0;
        if (!f.AutoMode && f.Npcs[own.LinkedNpcIndex].ActionState == 0) SendFightAction(f, 226, 0, 0);
      }
      if (IsOwnGaugeFull(f) && f.PanelOpen) ReplayActions(f);
    }
    f.ScrollStepX = centred ? 0 : oldX - own.PixelOffsetX;
    f.ScrollStepY = centred ? 0 : oldY - own.PixelOffsetY;
  } else if (f.OpeningSteps < 2) {
    // Without a standing own combatant the opening steps still end, so the timed step gets paced.
    ++f.OpeningSteps;
  }
  for (int i = 1; i < f.PlayerCount && i < 250; ++i) {
    Human& h = f.Players[i];
    if (!h.InUse || h.Down || h.AtRest) continue;
    h.ActionState = 1;
    Walk(f, 1, i);
    if (!Arrived(h)) continue;
    h.AtRest = 1;
    SettleOnCell(f, h);
    f.PlayersChanged = 1;
  }
  // The siege's slowing state ends after 90 seconds with the move range of 4.
  if (f.FightKind == 15 && qe_Role && qe_Role->SiegeTimedState == 8 &&
      CurrentTimeMs - qe_Role->SiegeTimedStateStart > 89000) {
    own.MoveRange = 4;
    qe_Role->SiegeTimedState = 0;
    qe_Role->SiegeTimedStateStart = 0;
  }
  if (f.FightKind == 11 || f.FightKind == 13) {
    const bool shortLimits = f.FightKind == 11 || In(f.SceneId, 9601, 9603);
    const uint32_t a = shortLimits ? 30000 : 60000, b = shortLimits ? 30000 : 120000;
    EndPillTimer(f.EventTimer1, a, "狂暴丹");
    EndPillTimer(f.EventTimer2, a, "铁甲丸");
    if (EndPillTimer(f.EventTimer3, b, "不平衡慢跑鞋") && f.FightKind == 13) {
      // The own hero's move range of the hero table comes back (the hero from the large-battle list).
      int32_t hero = 0;
      uint8_t mark = 0;
      if (qe_FightServices.LargeBattleEntry && qe_FightServices.LargeBattleEntry(own.Code, hero, mark) &&
          In(hero, 1, 23))
        own.MoveRange = static_cast<uint8_t>(Kind13HeroMoveRange(hero));
    }
  }
}
