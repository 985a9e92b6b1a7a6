// Fight events: the cell-mark lists (210) and the moves of other players (211) and of NPCs (212), with the
// goal checks that a player move triggers for the own combatant.
#include <cmath>
#include <string>

#include "fight/RV_Formation.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_EventReader.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Move.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Step.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "core/qe_notice.h"


void RunFightEvent(TRV_Fight& f, uint8_t kind, const std::string& payload,
                   void (*handler)(TRV_Fight&, const TFightEventReader&)) {
  try {
    handler(f, TFightEventReader(payload));
  } catch (const TFightEventEnd& e) {
    WriteWarningLog("fight message " + std::to_string(kind) + " of " + std::to_string(payload.size()) +
                    " bytes dropped: " + e.what());
  }
}

namespace {

// The goal-check requests of a player move go out at most once per this many milliseconds each.
constexpr uint32_t kGoalRequestGapMs = 3000;

void QueueGoalRequest(TRV_Fight& f, int which, const std::string& bytes) {
  const uint32_t now = f.FightClock ? f.FightClock->ElapsedMs() : 0;
  uint32_t& last = f.GoalRequestAt[which];
  if (last != 0 && now + 1 - last < kGoalRequestGapMs) return;
  last = now + 1;
  if (qe_Commute) qe_Commute->QueueMessage(bytes);
}

void RunMoveGoalChecks(TRV_Fight& f) {
  Human& own = f.Players[0];
  const bool ownCode = own.Code == OwnManIdForFight();
  const int map = OwnMapNumber();
  if (map == 1750 || map == 1751) {
    const bool onGate = (own.Side == 1 && own.CellY == 117 && own.CellX == 113) ||
                        (own.Side == 2 && own.CellY == 38 && own.CellX == 67) ||
                        (own.Side >= 3 && own.CellY == 70 && own.CellX == 54);
    if (onGate) {
      if (ownCode) QueueGoalRequest(f, 0, std::string("\x31\x1C\x05", 3));
      else GameNotice(own.Name.Str() + "传送至补给场", 0);
    }
  }
  if (f.FightKind == 13 && f.SceneId == 9601) {
    const bool onLine = (own.Side == 1 && own.CellY == 85 && own.CellX >= 61 && own.CellX <= 70) ||
                        (own.Side == 2 && own.CellY == 27 && own.CellX >= 61 && own.CellX <= 70);
    if (onLine) {
      if (ownCode) QueueGoalRequest(f, 1, std::string("\x9B\x1B", 2));
      else GameNotice(own.Name.Str() + "逃离战场", 0);
    }
  }
  if (f.FightKind == 11 && ownCode) {
    const bool capture = (own.Side == 1 && own.CellY == f.Flag1CellY && own.CellX == f.Flag1CellX &&
                          own.Code == f.Flag2Holder) ||
                         (own.Side == 2 && own.CellY == f.Flag2CellY && own.CellX == f.Flag2CellX &&
                          own.Code == f.Flag1Holder);
    if (capture) {
      QueueGoalRequest(f, 2, std::string("\x9B\x11", 2));
      f.EndCode = 11;
      f.ResultCode = 11;
    }
  }
}

// Lays the walk of a combatant from its cell to (y, x); table 1 players, 2 NPCs.
void StartWalk(TRV_Fight& f, Human& h, int table, int index, uint8_t y, uint8_t x, const TFightEventReader& b) {
  if (h.CellY > kGridMax || h.CellX > kGridMax) throw TFightEventEnd("combatant off the grid");
  MarkGridAreaAround(f, h.CellY, h.CellX, h.Side, h.MoveRange, 0);
  LiftCombatantFootprint(f, h);
  if (y != h.CellY || x != h.CellX) h.Gauge = 0;
  SearchGridPath(f, 0, y, x, h.CellY, h.CellX, table, index);
  const BattleCell& from = f.Cell(h.CellY, h.CellX);
  const BattleCell& to = f.Cell(y, x);
  h.Facing = DirectionBetweenPoints(f, from.BaseX, from.BaseY, to.BaseX, to.BaseY, h.Facing);
  h.CellY = y;
  h.CellX = x;
  CellFigurePoint(f, y, x, h.TargetPixelX, h.TargetPixelY);
  if (b.Size() == 7) {
    h.MoveKind = b.Byte(6);
    h.CurrentWaypoint = 0;
    const double dx = static_cast<double>(h.TargetPixelX) - h.StepOriginX;
    const double dy = static_cast<double>(h.TargetPixelY) - h.StepOriginY;
    h.MoveDistance = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
  h.StanceCommand = 0;
  h.ActionState = 1;
  h.AtRest = 0;
}

}  // namespace

void HandleCellMarkEvent(TRV_Fight& f, const TFightEventReader& b) {
  const uint8_t sub = b.Byte(0);
  const size_t rest = b.Size() - 1;
  switch (sub) {
    case 1: {
      const uint8_t y = b.Byte(1), x = b.Byte(2);
      const bool special = (y == 32 && x == 35) || (y == 53 && x == 52);
      UpdateFightCellMarkList(f, x, y, 1, special ? 41131 : 41132, false);
      break;
    }
    case 2:
      for (size_t p = 0; p < rest / 2; ++p) {
        const int y0 = b.Byte(1 + 2 * p), x0 = b.Byte(2 + 2 * p);
        for (int y = y0; y <= y0 + 3; ++y)
          for (int x = x0; x <= x0 + 3; ++x) {
            if (y > 255 || x > 255) throw TFightEventEnd("mark block beyond the grid");
            UpdateFightCellMarkList(f, x, y, 2, 5, false);
          }
      }
      break;
    case 3:
      for (size_t t = 0; t < rest / 3; ++t) {
        const uint8_t y = b.Byte(1 + 3 * t), x = b.Byte(2 + 3 * t), flag = b.Byte(3 + 3 * t);
        UpdateFightCellMarkList(f, x, y, 1, 0, flag != 1);
      }
      break;
    case 4: {
      size_t at = 1;
      for (int e = 0; e < 4; ++e) {
        if (b.Size() >= at + 4) {
          f.CellMarks3[e].Value = b.Long(at);
          at += 4;
        } else {
          f.CellMarks3[e].Value = 0;
        }
      }
      break;
    }
    case 5: {
      const int32_t id = b.Long(1), value = b.Long(5);
      if (IsFightNpcId(id)) break;
      for (int j = 0; j < f.ScanCount && j < 250; ++j)
        if (f.Players[j].InUse && f.Players[j].Id == id) f.Players[j].MaxLife = value;
      break;
    }
    default: break;
  }
}

void HandlePlayerMoveEvent(TRV_Fight& f, const TFightEventReader& b) {
  RunMoveGoalChecks(f);
  // The cells are checked before anyone's footprint comes off the grid.
  const int32_t id = b.Long(0);
  const uint8_t y = b.CellByte(4), x = b.CellByte(5);
  for (int i = 1; i < f.PlayerCount && i < 250; ++i) {
    Human& h = f.Players[i];
    if (!h.InUse || h.Id != id) continue;
    StartWalk(f, h, 1, i, y, x, b);
    SyncLinkedNpcPosition(f, i);
    if (!h.Down) LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, 0);
    f.PlayersChanged = 1;
    break;
  }
  for (int j = 0; j < f.ScanCount && j < 250; ++j) {
    Human& h = f.Players[j];
    if (!h.InUse || h.Id != id || h.FormationSkill == 0 || h.Side != f.Players[0].Side) continue;
    const int k = h.FormationSkill / 100 - 4126;
    if (k < 1 || k > 4) throw TFightEventEnd("formation number out of range");
    for (const FormationCellEntry& c : h.FormationCells) {
      if (c.Y > kGridMax || c.X > kGridMax) continue;
      int32_t& count = f.Cell(c.Y, c.X).FormationMarkCount[k - 1];
      if (count > 0) --count;
    }
    PlaceFormationMarks(f, j, k);
    break;
  }
}

void HandleNpcMoveEvent(TRV_Fight& f, const TFightEventReader& b) {
  const int32_t id = b.Long(0);
  const int slot = FightEventNpcSlot(id);
  Human& h = f.Npcs[slot];
  if (!h.InUse || h.Id != id) return;
  const uint8_t y = b.CellByte(4), x = b.CellByte(5);
  StartWalk(f, h, 2, slot, y, x, b);
  if (!h.Down) LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, h.FootprintShape);
  f.NpcsChanged = 1;
}
