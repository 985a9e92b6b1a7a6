// The movement step of an NPC the client moves: a reachable cell toward the goal within its move range,
// the scene rules that keep it out of forbidden cells, the start of the walk and its report.
#include <algorithm>

#include "fight/RV_Fight.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_Grid.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_SceneObjects.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "core/qe_notice.h"

namespace {

// Far from the goal, weak and without owner: such an NPC loses tries and its turn.
bool FarAndWeak(const Human& h, int d) {
  if (d <= 5 || h.OwnerId != 0 || h.Code == 50001 || h.Code == 38179) return false;
  if (h.NpcRecordIndex < 0 || h.NpcRecordIndex >= static_cast<int32_t>(kNpcSlots)) return false;
  const NpcRecord& r = NpcTable[static_cast<size_t>(h.NpcRecordIndex)];
  return r.Longs57[4] < 1000000 && r.Arts[0].Level < 100;
}

bool OnGrid(int y, int x) { return y >= 0 && x >= 0 && y <= kGridMax && x <= kGridMax; }

bool StaysPut(TRV_Fight& f, const Human& h, int gy, int gx) {
  const int k = f.FightKind, c = h.Code;
  if ((h.AiIntent == 1 || h.AiIntent == 2) && h.TargetIndex >= 0 && h.TargetIndex < std::min<int>(f.ScanCount, 500)) {
    const Human& t = f.MergedCombatants[h.TargetIndex];
    if (t.CellY == gy && t.CellX == gx) return true;
  }
  if (k == 14) {
    const int32_t s = f.SceneId;
    if ((s == 430200 || s == 460000 || s == 480200) && c != 58120 && IsEscortBarredCell(f, gy, gx)) return true;
    if ((s == 645500 || s == 645600 || s == 819100) && IsGuardBarredCell(f, gy, gx)) return true;
  }
  if (k == 19) {
    if (IsWarBarredCell(f, gy, gx)) return true;
    const uint16_t map = OwnMapNumber();
    if (map == 17128 && c == 60850 && gy > 52) return true;
    if (map == 17129 && c == 60851 && gy < 68) return true;
  }
  if (k == 26 && IsInPeaceZone(f, gy, gx)) return true;
  if (k == 5 && In(f.SceneId, 9606, 9613) && IsHqBarredCell(f, gy, gx)) return true;
  if (k == 5 && h.Side == 3 && c == 38179 && h.OwnerId > 0 && h.OwnerId < 100000000 && IsInBufferZone(f, gy) &&
      gy > h.CellY)
    return true;
  if (k == 5 || k == 11 || k == 13 || k == 15 || In(f.SceneId, 9601, 9603)) {
    if (IsInSafeZone(f, gy) && gy > h.CellY) return true;
    if (c == 44001 || c == 44002 || c == 44008 || In(c, 47001, 49999)) {
      if (h.Side == 1 && h.CellY < 85 && gy < h.CellY && RandInt(5) != 0) return true;
      if (h.Side != 1 && h.CellY > 35 && gy > h.CellY && RandInt(5) != 0) return true;
    }
    if ((c == 44001 || c == 44002 || c == 44008) && h.AiIntent == 3 &&
        GridDistance(f, h.CellY, h.CellX, gy, gx) <= 1)
      return true;
    if (h.Side == 1 && h.OwnerIndex != -1 && IsInBufferZone(f, gy)) return true;
  }
  return false;
}

}  // namespace

void StepNpcToward(TRV_Fight& f, int npc, int gy, int gx) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (!OnGrid(h.CellY, h.CellX)) return;  // a figure off the grid does not move
  MarkGridAreaAround(f, h.CellY, h.CellX, h.Side, h.MoveRange, 0);
  const int d = GridDistance(f, h.CellY, h.CellX, gy, gx);
  const int step = d <= 6 && h.MoveRange > 4 ? 4 : h.MoveRange;
  int w = 0;
  bool escaping = false;
  const bool farWeak = FarAndWeak(h, d);
  const int merged = std::min<int>(f.ScanCount, 500);
  for (;;) {
    int cy = 0, cx = 0;
    for (int draws = 0;;) {
      cx = gx < h.CellX ? h.CellX - RandInt(step) : gx > h.CellX ? h.CellX + RandInt(step) : gx;
      cy = gy < h.CellY ? h.CellY - RandInt(step) : gy > h.CellY ? h.CellY + RandInt(step) : gy;
      ++draws;
      const bool lineShape = h.AreaShape != 0 && h.AreaShape != 5;
      if (!(lineShape && h.AiIntent == 1 && h.TargetIndex >= 0 && h.TargetIndex < merged && draws < 11)) break;
      const Human& t = f.MergedCombatants[h.TargetIndex];
      if (cx == t.CellX || cy == t.CellY) break;
    }
    gy = std::max(cy, 0);
    gx = std::max(cx, 0);
    if (f.FightKind == 5 && (h.Code == 47001 || h.Code == 48001 || h.Code == 49001) &&
        (f.TrackedCellY != 0 || f.TrackedCellX != 0) &&
        GridDistance(f, h.CellY, h.CellX, f.TrackedCellY, f.TrackedCellX) <= step) {
      gy = f.TrackedCellY;
      gx = f.TrackedCellX;
    }
    ApplyCaptureExit(f, npc, escaping, gy, gx);
    if (f.FightKind == 8 && In(h.Code, 50001, 50005)) ChooseBossMove(f, npc, gy, gx);
    if (In(h.Code, 43002, 43999) && h.OwnerId != 0 && h.OwnerIndex >= 0 && h.OwnerIndex < 250) {
      const Human& p = f.Players[h.OwnerIndex];
      if (h.Behaviour == 5) {
        int y = p.CellY, x = p.CellX;
        StepTowardFree(f, p.Facing, y, x);
        if (GridDistance(f, h.CellY, h.CellX, y, x) <= step && y != h.CellY && x != h.CellX) {
          gy = y;
          gx = x;
        }
      } else if (h.Behaviour == 4 || h.Behaviour == 6 || h.Behaviour == 7) {
        int y = 0, x = 0;
        ChooseBossDestination(f, npc, y, x);
        if (GridDistance(f, h.CellY, h.CellX, y, x) <= step) {
          gy = y;
          gx = x;
        }
      }
    }
    if (farWeak) w += RandInt(3);
    ++w;
    // A candidate beyond the grid is never accepted.
    if (gy <= f.GridExtent && gx <= f.GridExtent && OnGrid(gy, gx)) {
      const BattleCell& c = f.Cell(gy, gx);
      if (f.StartZones[gy][gx].InField && c.PathCost <= h.MoveRange && h.Side < 255 &&
          c.SideOccupancy[h.Side] <= h.MoveRange)
        break;
    }
    if (escaping || w > 3) {
      w = std::max(w, 4);
      break;
    }
  }
  if (OnGrid(gy, gx) && StaysPut(f, h, gy, gx)) w = 4;
  if (w > 3 || !OnGrid(gy, gx) || gy > f.GridExtent || gx > f.GridExtent) {
    gy = h.CellY;
    gx = h.CellX;
  }
  const bool stay = gy == h.CellY && gx == h.CellX;
  if (stay) {
    h.Gauge = farWeak ? 0 : 43;
  } else {
    h.Gauge = 0;
    h.ActionState = 1;
  }
  if (!h.AtRest) return;
  const BattleCell& from = f.Cell(h.CellY, h.CellX);
  const BattleCell& to = f.Cell(gy, gx);
  const uint8_t facing = DirectionBetweenPoints(f, from.PixelX, from.PixelY, to.PixelX, to.PixelY, h.Facing);
  h.TargetPixelX = to.BaseX - 81;
  h.TargetPixelY = to.BaseY - 91;
  LiftCombatantFootprint(f, h);
  if (!(stay && facing == h.Facing)) {
    SearchGridPath(f, 0, h.CellY, h.CellX, gy, gx, 2, npc);
    h.CellY = static_cast<uint8_t>(gy);
    h.CellX = static_cast<uint8_t>(gx);
    h.Facing = facing;
  }
  KeepMaskedCell(f, npc);  // the report carries the masked copy of the cell
  if (h.Code == 38179 && h.OwnerId == f.Players[0].Id) {
    CopyOwnVehiclePosition(f, npc);
    SendFightAction(f, 211, 0, 0);
  } else {
    SendFightAction(f, 212, 1, npc);
  }
  LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, h.FootprintShape);
  f.NpcsChanged = 1;
  h.AtRest = 0;
}

void WanderNpc(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  const auto& ai = h.AiBlockCopy.Bytes;
  if (ai[kAiHoldsPosition] || ai[kAiAnchored] || ai[kAiWanders] == 0) return;
  int gy = (h.CellY + RandInt(h.MoveRange) * (RandInt(3) - 1)) & 0xFF;
  const int gx = (h.CellX + RandInt(h.MoveRange) * (RandInt(3) - 1)) & 0xFF;
  if (h.Code == 50001) gy = h.CellY;
  if (In(h.Code, 60725, 60734)) gy = (h.CellY - h.MoveRange) & 0xFF;
  StepNpcToward(f, npc, gy, gx);
}

void ApplyCaptureExit(TRV_Fight& f, int npc, bool& escaping, int& gy, int& gx) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (!In(h.Code, 40116, 40122) || !h.Captured || h.CaptureStage != 0) return;
  gy = h.ExitCellY;
  gx = h.ExitCellX;
  h.Behaviour = 7;
  h.TargetIndex = -1;
  escaping = true;
}

void AnnounceHorseEscape(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (!h.Captured || !In(h.Code, 40116, 40122) || h.OwnerId != 0) return;
  if (h.CellY > kGridMax || h.CellX > kGridMax || f.StartZones[h.CellY][h.CellX].EscapePoint != 1) return;
  TShortText<24> text;
  text.Set(h.Name.Str() + "逃跑");
  GameNotice(text.Str(), 0);
  h.Captured = 0;
  h.CaptureStage = 1;
  h.InUse = 0;
  CountCombatants(f);
  CountCombatantsBySide(f);
  f.PlayersChanged = 1;
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

void CancelAutoMode(TRV_Fight& f) {
  const Human& own = f.Players[0];
  if (own.StatusValues[Confusion] != 0 || !f.AutoMode) return;
  if (own.LinkedNpcIndex < 0 || own.LinkedNpcIndex >= 250 || f.Npcs[own.LinkedNpcIndex].Code != 38179) return;
  f.AutoMode = 0;
  GameNotice("自动功能取消", 0);
}
