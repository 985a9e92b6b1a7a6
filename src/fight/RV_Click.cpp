#include "fight/RV_Click.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Commands.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_Formation.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Reach.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Move.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_WarMode.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_netcommon.h"
#include "net/qe_protocol.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "core/qe_notice.h"
#include "platform/clock.h"

namespace {

void ClearAttackAndAreaMarks(TRV_Fight& f) {
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      BattleCell& c = f.Cell(y, x);
      c.AttackMark = 0;
      c.AreaMark = 0;
    }
}

bool OwnFirearmAimed(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  return own.Id == OwnManIdForFight() && In(own.WeaponCode, 14901, 14911) && own.Id < 100000000 &&
         own.FirearmTimer != nullptr && f.PendingCommand == 3;
}

bool FirearmReadyNow(const Human& own) {
  return own.FirearmTimer && own.FirearmTimer->Expired(own.FirearmTimer->Seconds * 1000);
}

// The cells that a map keeps clicks off, and the activity cells of fight kind 26; true: the click stops.
bool MapBoundCell(TRV_Fight& f, int y, int x) {
  const int map = OwnMapNumber();
  if (f.FightKind == 19) {
    if (map == 17128 && y == 27 && In(x, 59, 63)) return true;
    if (map == 17129 && y == 88 && In(x, 54, 58)) return true;
    if (map == 17339 && y > 97 && f.Players[0].CellY < 98) return true;
  } else if (f.FightKind == 26) {
    auto request = [] {
      if (qe_Commute) qe_Commute->QueueMessage(std::string("\x31\x98", 2) + "1");
    };
    if (map == 17334) {
      if (y == 81 && In(x, 36, 86)) return request(), true;
      if ((y == 80 || y == 79) && In(x, 36, 87)) return true;
    } else if (map == 17336) {
      if (y == 20 && In(x, 38, 69)) return request(), true;
      if ((y == 22 && In(x, 36, 71)) || (y == 21 && In(x, 37, 70))) return true;
    }
  }
  return false;
}

// The siege object whose block holds (y, x): its rows above its anchor and its columns to the anchor's left;
// -1 when none.
int WallAt(const TRV_Fight& f, int y, int x) {
  const int n = std::min<int>(std::max(f.GroundItemCount, 0), 1501);
  for (int i = 0; i < n; ++i) {
    const GroundItem& g = f.GroundItems[i];
    if (g.ObjectCode == 0) continue;
    const int depth = g.Rows > 0 ? g.Rows : 1, width = g.Cols > 0 ? g.Cols : 1;
    if (In(y, g.Row - depth + 1, g.Row) && In(x, g.Col - width + 1, g.Col)) return i;
  }
  return -1;
}

// Kind 15, the wall ram (pending command 2): whether (y, x) is a cell it strikes, the scene's gate or a siege
// object next to the own man.
bool IsSiegeTarget(const TRV_Fight& f, int y, int x) {
  return (In(y, 30, 32) && In(x, 63, 64)) || (IsNextToOwn(f, y, x) && WallAt(f, y, x) >= 0);
}

// Kind 15, ramming the wall: the siege target of the pending command 2; false when the cell holds none.
bool SetSiegeTarget(TRV_Fight& f, int y, int x) {
  Human& own = f.Players[0];
  if (In(y, 30, 32) && In(x, 63, 64)) {
    own.TargetCellY = 32;
    own.TargetCellX = 64;
    own.ActionId = 800901;
    f.Cell(y, x).AttackMark = 1;
    return true;
  }
  if (IsNextToOwn(f, y, x) && FindWallTarget(f, y, x)) {
    own.ActionId = 800901;
    f.Cell(y, x).AttackMark = 1;
    return true;
  }
  return false;
}

// A left click on the field while a command waits for its target, on a cell out of its reach (the enemy has
// walked on, or stands too far): nothing is sent and the command stays armed, its reach marks showing; the
// player is told why. Cells with a rule and a notice of their own (the safe zone, the war maps' closed
// cells, the headquarters' barred cells, the firearm's reload) are left to it; repeated clicks say it once
// in two seconds.
void ExplainMissedTarget(TRV_Fight& f) {
  const Human& own = f.Players[0];
  const int y = f.CursorCellY, x = f.CursorCellX;
  if (own.ActionState != 0 || own.Down || own.AtRest == 0 || !IsAimedFightCommand(f.PendingCommand) ||
      own.StatusValues[Confusion] != 0 || OwnFirearmAimed(f))
    return;
  if (y > f.GridExtent || x > f.GridExtent || !f.StartZones[y][x].InField) return;
  // The wall ram strikes walls only: a cell within its reach that holds none is refused too.
  const bool ram = f.FightKind == 15 && f.PendingCommand == 2;
  if (ram ? IsSiegeTarget(f, y, x) : f.Cell(y, x).AttackMark || f.Cell(y, x).MoveMark) return;
  if (f.FightKind == 26 || (f.FightKind == 19 && (WarHudModeNow() != 1 || MapBoundCell(f, y, x)))) return;
  if (f.FightKind == 5 && In(f.SceneId, 9606, 9613) && IsHqBarredCell(f, y, x)) return;
  if ((f.FightKind == 5 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15) && IsInSafeZone(f, y) &&
      !IsInSafeZone(f, own.CellY))
    return;
  if (f.MissNoticeAt != 0 && CurrentTimeMs >= f.MissNoticeAt && CurrentTimeMs - f.MissNoticeAt < 2000) return;
  f.MissNoticeAt = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  GameNotice(ram ? "只能撞击城墙" : "目标不在攻击范围内", 0);
}

void StartOwnAction(TRV_Fight& f, int y, int x) {
  Human& own = f.Players[0];
  if (own.CellY > kGridMax || own.CellX > kGridMax) return;
  if (!OwnFirearmAimed(f) && f.ContinuousArmed && !f.ContinuousAction) {
    f.ContinuousArmed = 0;
    f.ContinuousStage = f.PanelStage;
    f.ContinuousCommand = f.PendingCommand;
    f.ContinuousChoice = f.CommandChoice;
    f.ContinuousCellY = static_cast<uint8_t>(y);
    f.ContinuousCellX = static_cast<uint8_t>(x);
    f.ContinuousAction = 1;
    GameNotice("连续动作开启", 0);
  }
  const int cmd = f.PendingCommand;
  own.ActionState = static_cast<uint8_t>(cmd == 27 ? 3 : cmd == 17 ? f.CommandChoice + 170 : cmd);
  own.TargetCellY = own.AimCellY = own.SpreadCellY = static_cast<uint8_t>(y);
  own.TargetCellX = own.AimCellX = own.SpreadCellX = static_cast<uint8_t>(x);
  // The copy the fight message carries is masked for the connection.
  own.MaskedTargetY = static_cast<uint8_t>(y ^ FightTargetMaskY(OwnManIdForFight(), f.RandomCursor));
  own.MaskedTargetX = static_cast<uint8_t>(x ^ FightTargetMaskX(OwnManIdForFight(), f.RandomCursor));
  if (cmd == 2) {
    own.StanceCommand = 0;
    if (f.FightKind == 15) SetSiegeTarget(f, y, x);
  } else if (cmd == 3 || cmd == 27) {
    own.AimCellY = own.CellY;
    own.AimCellX = own.CellX;
    own.StanceCommand = 0;
  } else if (cmd == 4 || cmd == 5 || cmd == 6 || cmd == 17 || cmd == 19 || cmd == 20) {
    own.StanceCommand = 0;
  }
  own.FrameTime = 0;
  FinishOwnAction(f, false);
  const BattleCell& from = f.Cell(own.CellY, own.CellX);
  const BattleCell& to = f.Cell(y, x);
  own.Facing = DirectionBetweenPoints(f, from.BaseX, from.BaseY, to.BaseX, to.BaseY, own.Facing);
  own.AttackItemCode = own.PendingItemCode;
  const uint16_t item = own.PendingItemCode;
  // The shortcut slot the cursor holds the placed item from (0..7), if any.
  const int slot = qe_Cursor && qe_Cursor->ShortcutSlot <= 7 ? qe_Cursor->ShortcutSlot : -1;
  if (In(item, 58027, 58030)) {
    f.ItemPlaced = 1;
    // Whether or not the bag still holds the item, the slot it was used from is emptied.
    if (slot >= 0 && qe_Role) qe_Role->RemoveShortcut(slot);
    f.PlacedItemCode = 0;
    if (qe_MsgSender)
      qe_MsgSender->SendKind97Item(45,
                                   WordToLEString2(item) + WordToLEString2(own.PendingItemAmount) +
                                       std::string(1, static_cast<char>(own.PendingItemVariant)),
                                   x, y);
  } else if (item == 58031 || item == 58179) {
    f.PlacedItemCode = 0;
    SendFightAction(f, 215, 0, 0);
    if (slot >= 0 && qe_Role) qe_Role->RemoveShortcut(slot);
    if (qe_Role) qe_Role->RemoveBagItem(item, 0, 0, 200);
    RunTimedFightStep(f);
  } else {
    SendFightAction(f, 215, 0, 0);
    RunTimedFightStep(f);
    // The martial-arts database counts effects afresh from this attack on.
    if (KFManager) {
      KFManager->RunningEffectCount = 0;
      KFManager->EffectKeyFill = 0;
    }
  }
  if (f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 || (f.FightKind == 12 && In(f.SceneId, 9601, 9603)))
    f.AttackReportLock = 0;
  own.PendingItemCode = 0;
  own.PendingItemAmount = 0;
  own.PendingItemVariant = 0;
  own.PendingItemCount = 0;
}

}  // namespace

bool IsNextToOwn(const TRV_Fight& f, int y, int x) {
  if (y < 0 || x < 0 || y > f.GridExtent || x > f.GridExtent) return false;
  const Human& own = f.Players[0];
  return std::abs(y - own.CellY) <= 1 && std::abs(x - own.CellX) <= 1;
}

bool FindWallTarget(TRV_Fight& f, int y, int x) {
  const int i = WallAt(f, y, x);
  if (i < 0) return false;
  f.Players[0].TargetCellY = f.GroundItems[i].Row;
  f.Players[0].TargetCellX = f.GroundItems[i].Col;
  return true;
}

void ResultBannerClick(TRV_Fight& f, int x, int y) {
  if (f.IsSpectatorMode() && In(f.MouseX, 316, 452) && In(f.MouseY, 6, 21)) {
    f.EndCode = f.ResultCode = 33;
    f.DecideRequested = 1;
    DecideFightOutcome(f);
  }
  if (f.EndCode != 0 && In(x, 301, 499) && In(y, 6, 21) && (f.PressedCommand == 0 || f.Players[0].Down)) {
    f.LeaveRequested = 1;
    // Decided at once, as the any-key does: a fight ended within its first 5 s would otherwise wait out the
    // 15 s countdown.
    f.DecideRequested = 1;
    DecideFightOutcome(f);
  }
}

void HandleFightCellClick(TRV_Fight& f, int x, int y, int button) {
  f.MouseHeld = 1;
  f.ClickButton = static_cast<uint8_t>(button);
  Human& own = f.Players[0];
  if (button == 0) {
    MarkReachForMode(f, 0);
    ResultBannerClick(f, x, y);
    // A decided fight takes no more commands: its bar and marks are no longer drawn.
    if (IsOwnGaugeFull(f) && f.EndCode == 0) {
      if (f.PanelOpen && f.PanelStage == 2 && FindChoiceEntryUnderMouse(f) != 0)
        ChooseFightCommandEntry(f);
      else if (f.PanelOpen && f.PanelStage == 1 && f.PressedCommand != 0)
        ExecuteFightCommand(f, 1);
      else if (!f.PanelOpen) {
        ActOnCursorCell(f);
        ExplainMissedTarget(f);
      }
    }
    WarModeLeftClick(f, x, y);
    return;
  }
  if (button != 1) return;
  CenterFightView(f, own.PixelOffsetX, own.PixelOffsetY);
  if (f.AutoMode && own.StatusValues[Confusion] == 0 && own.LinkedNpcIndex >= 0 && own.LinkedNpcIndex < 250 &&
      f.Npcs[own.LinkedNpcIndex].Code == 38179) {
    f.AutoMode = 0;
    GameNotice("自动功能取消", 0);
  }
  CancelContinuousAction(f);
  StartButtonDrag(f, x, y);
  ReturnPendingItem(f);
  UpdateTargetHighlights(f);
  RefreshObjectReachFlags(f);
  f.RepeatPending = 0;
  if (OwnFirearmAimed(f) && !own.FirearmReady) {
    ClearAttackAndAreaMarks(f);
    SetUpOwnAction(f);
    MarkReachForMode(f, 2);
    MarkReachForMode(f, 5);
    own.FirearmReady = 0;
  }
  WarModeRightClick(f);
}

void ActOnCursorCell(TRV_Fight& f) {
  Human& own = f.Players[0];
  const int y = f.CursorCellY, x = f.CursorCellX;
  if (!((f.MouseHeld && f.ClickButton == 0) || f.ContinuousAction)) return;
  if (own.StatusValues[Confusion] != 0) return;
  if (f.FightKind == 5 && In(f.SceneId, 9606, 9613) && IsHqBarredCell(f, y, x))
    return;
  if (y > f.GridExtent || x > f.GridExtent) return;
  if (MapBoundCell(f, y, x)) return;
  if (own.ActionState == 0) {
    SafeZoneAttackNotice(f, y);
    if (OwnFirearmAimed(f)) {
      if (!FirearmReadyNow(own)) {
        ClearAttackAndAreaMarks(f);
        own.FirearmReady = 0;
        return;
      }
      own.FirearmReady = 1;
      SetUpOwnAction(f);
      MarkReachForMode(f, 2);
      MarkReachForMode(f, 5);
      if (std::abs(y - own.CellY) == 1 && std::abs(x - own.CellX) == 1) {
        f.Cell(y, x).AttackMark = 1;
        f.Cell(y, x).AreaMark = 1;
      }
    }
    // The wall ram strikes walls only: a cell within its reach that holds none (a fighter's) is not rammed;
    // the ram stays armed.
    if (f.FightKind == 15 && f.PendingCommand == 2 && !SetSiegeTarget(f, y, x)) return;
    if (f.Cell(y, x).AttackMark) {
      if (f.FightKind == 19 && WarHudModeNow() == 3 && OwnWarSeat() != 0 && !CheckWarModeTarget(f, y, x)) return;
      StartOwnAction(f, y, x);
      return;
    }
  }
  if (!f.Cell(y, x).MoveMark) return;
  if (f.FightKind == 19 && (IsClosedWarCell(f, y, x) || WarHudModeNow() != 0)) return;
  if (f.FightKind == 15 && qe_FightServices.SiegeMapMarked && qe_FightServices.SiegeMapMarked(y, x)) return;
  if (!(y == own.CellY && x == own.CellX)) SendOwnMove(f, y, x);
}

int ChooseMoveKind(TRV_Fight& f) {
  if (f.PendingCommand != 18 && f.Players[0].MoveKind == 0) return 0;
  return OwnFightArtSlot(7) == 1005 ? 2 : 1;
}

void SendOwnMove(TRV_Fight& f, int y, int x) {
  f.MoveRequested = 1;
  const int kind = ChooseMoveKind(f);
  f.OwnMoveKind = static_cast<uint8_t>(kind);
  StartOwnMove(f, y, x, kind);
  SendFightAction(f, 211, y, x);
}

void StartOwnMove(TRV_Fight& f, int y, int x, int kind) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  Human& own = f.Players[0];
  ZoneMoveNotice(f, y, x);
  SearchGridPath(f, 0, y, x, own.CellY, own.CellX, 1, 0);
  CellFigurePoint(f, y, x, own.TargetPixelX, own.TargetPixelY);
  own.MoveKind = static_cast<uint8_t>(kind);
  if (kind == 1 || kind == 2) {
    own.CurrentWaypoint = 0;
    const double dx = static_cast<double>(own.TargetPixelX) - own.PixelOffsetX;
    const double dy = static_cast<double>(own.TargetPixelY) - own.PixelOffsetY;
    own.MoveDistance = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
  CancelOwnFormationHold(f);
  own.StanceCommand = 0;
  FinishOwnAction(f, false);
  own.ActionState = 1;
  PlaceOwnOnCell(f, y, x);
}

void PlaceOwnOnCell(TRV_Fight& f, int y, int x) {
  Human& own = f.Players[0];
  if (!own.AtRest || own.CellY > kGridMax || own.CellX > kGridMax || y < 0 || x < 0 || y > kGridMax || x > kGridMax)
    return;
  const BattleCell& from = f.Cell(own.CellY, own.CellX);
  const BattleCell& to = f.Cell(y, x);
  own.Facing = DirectionBetweenPoints(f, from.BaseX, from.BaseY, to.BaseX, to.BaseY, own.Facing);
  CellFigurePoint(f, y, x, own.TargetPixelX, own.TargetPixelY);
  LiftCombatantFootprint(f, own);
  MarkReachForMode(f, 1);
  f.PreviousCellY = own.CellY;
  f.PreviousCellX = own.CellX;
  own.CellY = static_cast<uint8_t>(y);
  own.CellX = static_cast<uint8_t>(x);
  LayCombatantFootprint(f, own, 1, y, x, own.Side, 0);
  own.AtRest = 0;
  f.PlayersChanged = 1;
}

void OnFightMouseMove(TRV_Fight& f, int x, int y) {
  if (x != f.MouseX || y != f.MouseY) {
    f.MouseX = x;
    f.MouseY = y;
    if (f.PanelStage == 1) f.PressedCommand = FindCommandButtonUnderMouse(f);
    if (std::abs(x - f.CursorAnchorX) > 15 || std::abs(y - f.CursorAnchorY) > 15) {
      const int oldY = f.CursorCellY, oldX = f.CursorCellX;
      MarkReachForMode(f, 0);
      if ((f.CursorCellY != oldY || f.CursorCellX != oldX) && f.CursorCellY <= kGridMax && f.CursorCellX <= kGridMax) {
        const BattleCell& c = f.Cell(f.CursorCellY, f.CursorCellX);
        f.CursorAnchorX = c.BaseX + f.MapOriginX + 48;
        f.CursorAnchorY = c.BaseY + f.MapOriginY + 16;
      }
      const int cmd = f.PendingCommand;
      if (In(cmd, 2, 6) || cmd == 17 || cmd == 19 || cmd == 20 || In(cmd, 22, 25) || cmd == 27) MarkReachForMode(f, 5);
      UpdateTargetHighlights(f);
      FlagObjectUnderCursor(f);
      MarkSceneObjectUnderCursor(f);
    }
  }
  if (f.Dragging && y < 500 && f.DraggedButton >= 1 && f.DraggedButton <= 34) {
    f.CommandButtons[f.DraggedButton].X = x - 24;
    f.CommandButtons[f.DraggedButton].Y = y - 24;
  }
}

void OnFightMouseUp(TRV_Fight& f) {
  f.MouseHeld = 0;
  if (f.Dragging) {
    f.Dragging = 0;
    SaveFightButtonLayout(f);
  }
  if (!(f.FightKind == 5 || f.FightKind == 7 || f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15))
    f.OutcomeDirty = 1;
}

void StartButtonDrag(TRV_Fight& f, int x, int y) {
  if (!(f.PanelOpen && f.PanelStage == 1 && f.PressedCommand)) return;
  f.DraggedButton = FindCommandButtonUnderMouse(f);
  if (f.DraggedButton == 0) return;
  f.Dragging = 1;
  if (y < 500) {
    f.CommandButtons[f.DraggedButton].X = x - 24;
    f.CommandButtons[f.DraggedButton].Y = y - 24;
  }
}
