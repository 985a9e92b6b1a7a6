#include "fight/RV_Fight.h"
#include "fight/RV_Setup.h"
#include "world/qe_world.h"

void BuildMergedCombatantList(TRV_Fight& f) {
  const int players = f.PlayerCount > 250 ? 250 : f.PlayerCount;
  const int npcs = f.NpcCount > 250 ? 250 : f.NpcCount;
  for (int i = 0; i < players; ++i) {
    f.MergedCombatants[i] = f.Players[i];
    f.MergedCombatants[i].MergedSourceIndex = static_cast<uint8_t>(i);
    f.MergedCombatants[i].MergedSourceTable = 1;
  }
  for (int j = 0; j < npcs; ++j) {
    Human& m = f.MergedCombatants[players + j];
    m = f.Npcs[j];
    m.MergedSourceIndex = static_cast<uint8_t>(j);
    m.MergedSourceTable = 2;
  }
}

int FindCombatantByCode(const TRV_Fight& f, int32_t code) {
  for (int i = 0; i < f.ScanCount; ++i) {
    const Human& h = f.MergedCombatants[i];
    if (h.InUse && !h.Down && !h.Hidden && h.Code == code) return i;
  }
  return -1;
}

int FindMergedCombatant(const TRV_Fight& f, int32_t id) {
  if (id == 0) return -1;
  for (int i = 0; i < f.ScanCount; ++i)
    if (f.MergedCombatants[i].InUse && f.MergedCombatants[i].Id == id) return i;
  return -1;
}

int FindPlayerById(const TRV_Fight& f, int32_t id) {
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse && f.Players[i].Id == id) return i;
  return -1;
}

bool IsEntryRevealed(const TRV_Fight& f, int mergedIndex) {
  if (mergedIndex < 0 || mergedIndex >= 500) return false;
  const Human& h = f.MergedCombatants[mergedIndex];
  if (h.Down) return false;
  if (qe_ManManager && h.Code == qe_ManManager->OwnId()) return true;
  return h.Hidden != 0 || h.EffectMark != 1;
}

bool IsOwnGaugeFull(const TRV_Fight& f) { return f.Players[0].Gauge >= 43; }

void PlaceFigureOnCell(TRV_Fight& f, Human& h) {
  if (h.CellY > kGridMax || h.CellX > kGridMax) return;
  // The cell's map position: its screen position less the map origin, which goes stale when the view moves.
  const BattleCell& c = f.Cell(h.CellY, h.CellX);
  h.PixelOffsetX = c.BaseX - 81;
  h.PixelOffsetY = c.BaseY - 91;
  h.TargetPixelX = h.PixelOffsetX;
  h.TargetPixelY = h.PixelOffsetY;
}
