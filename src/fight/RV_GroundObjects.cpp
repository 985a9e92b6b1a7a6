#include "fight/RV_GroundObjects.h"

#include <algorithm>

#include "map/Dorn_KBuilding.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "core/qe_notice.h"

namespace {

int Count(const TRV_Fight& f) { return std::clamp<int>(f.GroundItemCount, 0, 1500); }

uint8_t TerrainByte(int32_t npcRecordIndex) {
  if (npcRecordIndex < 0 || npcRecordIndex >= static_cast<int32_t>(kNpcSlots)) return 0;
  return NpcTable[static_cast<size_t>(npcRecordIndex)].Bytes47[4];
}

// Calls fn(y, x, r, c) for every covered cell inside the grid.
template <typename Fn>
void ForCoveredCells(const GroundItem& g, Fn fn) {
  for (int r = 0; r < g.Rows && r < 251; ++r)
    for (int c = 0; c < g.Cols && c < 251; ++c) {
      const int y = g.Row - r, x = g.Col - c;
      if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) continue;
      fn(y, x, r, c);
    }
}

int SafeThreshold(const TRV_Fight& f) {
  switch (f.SceneId) {
    case 9606: return f.FightKind == 5 ? 148 : -1;
    case 9607: return f.FightKind == 5 ? 152 : -1;
    case 9608: case 9612: return f.FightKind == 5 ? 150 : -1;
    case 9609: case 9613: return f.FightKind == 5 ? 151 : -1;
    case 9610: case 9611: return f.FightKind == 5 ? 146 : -1;
    default: break;
  }
  const int k = f.FightKind;
  return k == 5 || k == 11 || k == 13 || k == 15 ? 89 : -1;
}

bool IsMainStructure(int code) {
  return code == 45006 || code == 45007 || In(code, 45023, 45027);
}

}  // namespace

bool HasGroundObjects(const TRV_Fight& f) {
  const int k = f.FightKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && In(f.SceneId, 9601, 9603));
}

bool IsGuardedBuildingCode(int code) { return In(code, 41391, 41399) || (In(code, 44003, 44999) && code != 44008); }
bool IsTowerCode(int code) { return IsMainStructure(code); }
bool IsTrapCode(int code) { return In(code, 46001, 46999); }

bool IsInSafeZone(const TRV_Fight& f, int y) {
  const int t = SafeThreshold(f);
  return t >= 0 && y > t;
}

bool IsInBufferZone(const TRV_Fight& f, int y) {
  const int t = SafeThreshold(f);
  return t >= 0 && y > t - 2;
}

uint8_t ObjectReachRadius(const TRV_Fight& f, int index) {
  if (index < 0 || index > 1500) return 4;
  switch (f.GroundItems[index].ObjectCode) {
    case 45001: return 6;
    case 45002: return 4;
    case 45006: return 8;
    case 45007: return 9;
    case 45010: return 7;
    case 45019: return 10;
    case 45020: return 14;
    case 45023: return 14;
    case 45024: return 13;
    case 45025: case 45026: case 45027: return 19;
    case 45028: return 9;
    case 45029: return 6;
    default: return 4;
  }
}

void LayOutGroundItems(TRV_Fight& f) {
  if (!HasGroundObjects(f)) return;
  if (RV) RV->KeyObjectScanDone = 0;  // a new fight scans for its key object again
  f.StructuresLeft = 0;
  const bool watching = f.ParticipantMode == 5 || f.ParticipantMode == 6;
  if (!watching) f.GroundItemCount = std::clamp<int32_t>(qe_HqLayout.ObjectCount, 0, 1500);
  const int n = Count(f);
  for (int i = 0; i < n; ++i) {
    const TDornPlacedObject& e = qe_HqLayout.Objects[static_cast<size_t>(i)];
    if (e.Serial == 0) continue;
    GroundItem& g = f.GroundItems[i];
    if (!watching) {
      g.InUse = 1;
      g.ObjectCode = e.Code;
      g.Serial = e.Serial;
      g.Id = 200000000 + i * 100000 + g.Serial;
      g.NpcRecordIndex = NpcRecordIndexOfCode(g.ObjectCode);
      g.State = e.State;
      g.Life = 35;
      g.SetByte = 1;
      if (IsGuardedBuildingCode(g.ObjectCode)) BindGuardNpc(f, i);
    }
    if (IsMainStructure(g.ObjectCode) && g.State != 2) ++f.StructuresLeft;
    g.Row = e.AnchorRow;
    g.Col = e.AnchorCol;
    g.Rows = e.Rows;
    g.Cols = e.Cols;
    if ((f.FightKind == 5 || f.FightKind == 15) &&
        ((g.ObjectCode == 44005 && StageBuildingFlag(1)) || (g.ObjectCode == 44007 && StageBuildingFlag(2)))) {
      ++g.Rows;
      ++g.Cols;
      ++g.Row;
      ++g.Col;
    }
    g.ReachRadius = ObjectReachRadius(f, i);
    g.PictureVariant = FightRandomDraw(f, static_cast<uint8_t>(g.Serial + g.Row + 2 * g.Col), 3);
    const uint8_t byte51 = TerrainByte(g.NpcRecordIndex);
    const int code = g.ObjectCode;
    const bool own = g.SetByte == f.Players[0].Side;
    const bool safe = IsInSafeZone(f, g.Row);
    ForCoveredCells(g, [&](int y, int x, int, int c) {
      uint8_t t = byte51;
      if (IsGuardedBuildingCode(code) || In(code, 45023, 45029) || In(code, 45001, 45020)) t = 30;
      if (code == 45010 && safe) t = 1;
      if ((code == 45019 || code == 45020) && own && (c == 1 || c == 2)) t = 1;
      if (byte51 == 0) t = 99;
      if (g.State == 2) t = 1;
      f.StartZones[y][x].Terrain = t;
    });
  }
}

// The guard NPC of a guarded building: the first NPC of a guarded code (record 0 for codes 41391..41399);
// it takes the building's id and the owner number.
void BindGuardNpc(TRV_Fight& f, int index) {
  GroundItem& g = f.GroundItems[index];
  int guard = -1;
  if (In(g.ObjectCode, 41391, 41399)) {
    if (f.NpcCount >= 1) guard = 0;
  } else {
    for (int n = 0; n < f.NpcCount && n < 250; ++n)
      if (In(f.Npcs[n].Code, 44003, 44999) && f.Npcs[n].Code != 44008) {
        guard = n;
        break;
      }
  }
  if (guard < 0) return;
  Human& h = f.Npcs[guard];
  f.GuardNpcCode = static_cast<uint16_t>(h.Code);
  g.Id = 200000000 + f.BuildingOwnerNumber * 100000 + g.Serial;
  h.OwnerId = g.Id;
  h.OwnerIndex = f.BuildingOwnerNumber;
}

void OpenGroundItemCells(TRV_Fight& f, int index) {
  if (index < 0 || index > 1500) return;
  ForCoveredCells(f.GroundItems[index], [&](int y, int x, int, int) { f.StartZones[y][x].Terrain = 1; });
}

void SyncStructureLife(TRV_Fight& f, int npc, int32_t life) {
  if (npc < 0 || npc >= 250) return;
  const Human& h = f.Npcs[npc];
  if (!IsGuardedBuildingCode(h.Code) || h.OwnerIndex == -1) return;
  const int b = h.OwnerIndex;
  if (b < 0 || b >= Count(f)) return;
  GroundItem& g = f.GroundItems[b];
  int32_t per = h.MaxLife / 35;
  if (per <= 0) per = 1;
  g.Life = life / per;
  if (g.Life == 0 && life >= 1) g.Life = 1;
  if (life == h.MaxLife) g.Life = 35;
  if (g.Life < 1) {
    g.State = 2;
    f.HqBattleOver = 1;
    OpenGroundItemCells(f, b);
    qe_HqLayout.SetObjectState(b, 2);
    f.GridDirty = 1;
    f.OutcomeDirty = 1;
  }
}

void SwitchBehaviourAtLowLife(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (h.Code != 60393) return;
  if (h.Life <= h.MaxLife / 5 && h.Behaviour != 7) {
    h.Behaviour = 7;
    InitCombatantAi(f, npc);
    h.AiBlockCopy = f.AiBlocks[npc];
  }
}

bool IsCellOnObjectAnchor(const TRV_Fight& f, int index, int y, int x) {
  if (index < 0 || index > 1500 || y < 0 || x < 0 || y > kGridMax || x > kGridMax) return false;
  const GroundItem& g = f.GroundItems[index];
  const StartZoneCell& z = f.StartZones[y][x];
  return z.InField && z.Terrain <= 98 && y == g.Row && x == g.Col;
}

void TriggerTrapsAt(TRV_Fight& f, int y, int x, int side) {
  if (!f.WarFlag || !HasGroundObjects(f)) return;
  qe_HqDraw.ListObjectsAtCell(y, x);
  for (int i : qe_HqDraw.ObjectList) {
    if (i < 0 || i > 1500) continue;
    GroundItem& g = f.GroundItems[i];
    if (!IsTrapCode(g.ObjectCode) || g.SetByte == side || g.State != 0) continue;
    g.AnimPhase = 0;
    qe_HqDraw.AnimCounter = 0;
    g.Mark1 = 2;
    SendFightAction(f, 241, 3, i);
  }
}

void FireTowers(TRV_Fight& f) {
  if (!f.WarFlag || (f.FightKind != 5 && f.FightKind != 15)) return;
  const int n = Count(f);
  for (int i = 0; i < n; ++i) {
    GroundItem& g = f.GroundItems[i];
    if (!IsMainStructure(g.ObjectCode) || g.Mark1 != 0) continue;
    if (RandInt(f.StructuresLeft / 10 + 8) != 0) continue;
    const int t = ChooseTowerTarget(f, i);
    if (t < 0 || t > 255) continue;
    g.Mark2 = f.MergedCombatants[t].CellY;
    g.Mark3 = f.MergedCombatants[t].CellX;
    g.Mark1 = 2;
    SendFightAction(f, 243, 3, i);
  }
}

int ChooseTowerTarget(TRV_Fight& f, int index) {
  if (index < 0 || index > 1500) return -1;
  const GroundItem& g = f.GroundItems[index];
  int range = 10;
  switch (g.ObjectCode) {
    case 45023: case 45024: range = 6; break;
    case 45025: range = 8; break;
    case 45026: case 45027: range = 7; break;
    default: break;
  }
  int best = -1;
  for (int i = 0; i < f.ScanCount && i < 500; ++i) {
    const Human& h = f.MergedCombatants[i];
    const int d = GridDistance(f, g.Row - 1, g.Col - 1, h.CellY, h.CellX);
    if (!h.InUse || h.Down || IsInBufferZone(f, h.CellY) || h.Side == g.SetByte || d > range) continue;
    if (best != -1) {
      const Human& b = f.MergedCombatants[best];
      if (d >= GridDistance(f, g.Row, g.Col, b.CellY, b.CellX)) continue;
    }
    best = i;
    if (RandInt(3) == 0) return i;
    const int o = std::max(d - 3, 3);
    if (RandInt(o) < 2) best = -1;
    if (o <= 4 && RandInt(4) < 2) best = -1;
    if (o <= 6 && RandInt(5) < 2) best = -1;
  }
  return best;
}

int ChooseNpcStructureTarget(TRV_Fight& f, int npc, int& distance) {
  if (npc < 0 || npc >= 250) return -1;
  Human& h = f.Npcs[npc];
  const auto& ai = h.AiBlockCopy.Bytes;
  int best = ai[kAiSightRange];
  int t = -1;
  const int n = Count(f);
  for (int i = 0; i < n; ++i) {
    const GroundItem& g = f.GroundItems[i];
    if (!g.InUse || g.State == 2 || IsInSafeZone(f, g.Row) || g.SetByte == h.Side || IsTrapCode(g.ObjectCode))
      continue;
    const int d = GridDistance(f, h.CellY, h.CellX, g.Row, g.Col);
    if (d <= best) {
      best = d;
      t = i;
    }
  }
  distance = best;
  const bool stored = h.TargetIndex >= 0 && h.TargetIndex < n && h.AiIntent == 3;
  if (t == -1 && stored && f.GroundItems[h.TargetIndex].InUse && f.GroundItems[h.TargetIndex].State != 2)
    t = h.TargetIndex;
  if (stored && f.GroundItems[h.TargetIndex].State == 2) {
    h.TargetIndex = -1;
    t = -1;
  }
  if (!(ai[kAiMayTarget] != 0 && ai[kAiLeashRange] >= distance)) return -1;
  if (t != -1) h.AiIntent = 3;
  return t;
}

bool HasOwnStructureAt(TRV_Fight& f, int y, int x, int side) {
  qe_HqDraw.ListObjectsAtCell(y, x);
  for (int i : qe_HqDraw.ObjectList) {
    if (i < 0 || i > 1500) continue;
    const GroundItem& g = f.GroundItems[i];
    if (g.State != 2 && g.SetByte == side && !IsTrapCode(g.ObjectCode)) return true;
  }
  return false;
}

void NoteGroundItemPlaced(TRV_Fight& f, int y, int x) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  const int c = f.Cell(y, x).GroundItemCode;
  if (f.FightKind == 5) {
    if (In(c, 40421, 40425) || In(c, 33731, 33733)) {
      f.TrackedCellY = static_cast<uint8_t>(y);
      f.TrackedCellX = static_cast<uint8_t>(x);
      RefreshObjectReachFlags(f);
    }
  } else if (f.FightKind == 7) {
    if (c == 24025) {
      f.TrackedCellY = static_cast<uint8_t>(y);
      f.TrackedCellX = static_cast<uint8_t>(x);
    }
  } else if (f.FightKind == 11 || f.FightKind == 13) {
    if (c == 40421) {
      f.Flag1CellY = static_cast<uint8_t>(y);
      f.Flag1CellX = static_cast<uint8_t>(x);
    } else if (c == 40422) {
      f.Flag2CellY = static_cast<uint8_t>(y);
      f.Flag2CellX = static_cast<uint8_t>(x);
    }
    RefreshObjectReachFlags(f);
  }
}

void NoteGroundItemRemoved(TRV_Fight& f, int y, int x) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  BattleCell& cell = f.Cell(y, x);
  const int c = cell.GroundItemCode;
  if (f.FightKind == 5) {
    if (In(c, 40421, 40425) || In(c, 33731, 33733)) {
      f.TrackedCellY = 0;
      f.TrackedCellX = 0;
      cell.GroundItemCode = 0;
      RefreshObjectReachFlags(f);
    }
  } else if (f.FightKind == 7) {
    if (c == 24025) {
      f.TrackedCellY = static_cast<uint8_t>(y);
      f.TrackedCellX = static_cast<uint8_t>(x);
    }
  } else if (f.FightKind == 11 || f.FightKind == 13) {
    if (c == 40421 || c == 40422) cell.GroundItemCode = 0;
    RefreshObjectReachFlags(f);
  }
}

void FlagObjectUnderCursor(TRV_Fight& f) {
  if (!HasGroundObjects(f)) return;
  const int n = Count(f);
  for (int i = 0; i < n; ++i) {
    GroundItem& g = f.GroundItems[i];
    g.UnderCursor = g.Serial != 0 && g.Row - g.Rows + 1 <= f.CursorCellY && f.CursorCellY <= g.Row &&
                    g.Col - g.Cols + 1 <= f.CursorCellX && f.CursorCellX <= g.Col;
  }
}

void FlagObjectsNearKeyObject(TRV_Fight& f) {
  if (f.FightKind != 5 && f.FightKind != 15) return;
  const int n = Count(f);
  for (int i = 0; i < n && !f.HqBattleOver; ++i) {
    GroundItem& g = f.GroundItems[i];
    if (g.Serial == 0) continue;
    if (IsGuardedBuildingCode(g.ObjectCode) && g.Row != 0 && g.Col != 0) {
      f.KeyObjectCol = g.Col;
      f.KeyObjectRow = g.Row;
      if (f.KeyObjectSeen < 2) ++f.KeyObjectSeen;
    }
    if (f.KeyObjectCol != 0 && f.KeyObjectRow != 0 && In(g.Col - f.KeyObjectCol, 0, 5) &&
        In(g.Row - f.KeyObjectRow, 0, 5))
      g.NearKeyObject = 1;
  }
  if (f.KeyObjectSeen == 2 && RV) RV->KeyObjectScanDone = 1;
}

void RefreshObjectReachFlags(TRV_Fight& f) {
  const int k = f.FightKind;
  if (!(k == 5 || k == 11 || k == 13 || k == 15 || In(f.SceneId, 9601, 9603))) return;
  static constexpr int kCodes[] = {45001, 45002, 45006, 45007, 45010, 45011, 45019, 45020,
                                   45023, 45024, 45025, 45026, 45027, 45028, 45029};
  const Human& own = f.Players[0];
  const int n = Count(f);
  for (int i = 0; i < n; ++i) {
    GroundItem& g = f.GroundItems[i];
    g.InReach = 0;
    if (g.Serial == 0 || std::find(std::begin(kCodes), std::end(kCodes), g.ObjectCode) == std::end(kCodes)) continue;
    for (int r = 0; r <= g.ReachRadius; ++r) {
      const int y0 = g.Row - r, x0 = g.Col - r;
      bool hit = In(own.CellY, y0 - g.Rows, y0) && In(own.CellX, x0 - g.Cols, x0);
      if (!hit && y0 >= 0 && x0 >= 0 && y0 <= kGridMax && x0 <= kGridMax) {
        const BattleCell& c = f.Cell(y0, x0);
        hit = c.MoveMark || c.GroundItemCode != 0 || (f.TargetableInReach && (c.AttackMark || c.AreaMark));
      }
      if (hit) {
        g.InReach = 1;
        break;
      }
    }
  }
}

void FlagObjectsInAttackArea(TRV_Fight& f, int y, int x) {
  if (!HasGroundObjects(f)) return;
  const Human& own = f.Players[0];
  const int cmd = f.PendingCommand;
  if ((cmd == 2 || cmd == 3 || cmd == 27) && own.ActionState == 0) {
    if (y < 0 || x < 0 || y > kGridMax || x > kGridMax || !f.Cell(y, x).AttackMark) return;
    qe_HqDraw.ListObjectsAtCell(y, x);
    for (int i : qe_HqDraw.ObjectList) {
      if (i < 0 || i > 1500) continue;
      GroundItem& g = f.GroundItems[i];
      if (g.SetByte != own.Side && !IsInSafeZone(f, g.Row)) g.InAttackArea = 1;
    }
    return;
  }
  const int n = Count(f);
  for (int i = 0; i < n; ++i) f.GroundItems[i].InAttackArea = 0;
}

void FlagObjectsInArea(TRV_Fight& f, int y, int x) {
  if (f.FightKind != 5 && f.FightKind != 15) return;
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax || !f.Cell(y, x).AreaMark) return;
  qe_HqDraw.ListObjectsAtCell(y, x);
  for (int i : qe_HqDraw.ObjectList) {
    if (i < 0 || i > 1500) continue;
    GroundItem& g = f.GroundItems[i];
    if (g.SetByte != f.Players[0].Side && !IsInSafeZone(f, g.Row)) g.InAreaFlag = 1;
  }
}

void ClearObjectAreaFlags(TRV_Fight& f) {
  if (f.FightKind != 5 && f.FightKind != 15) return;
  const int n = Count(f);
  for (int i = 0; i < n; ++i) f.GroundItems[i].InAreaFlag = 0;
}

bool IsProtectedGroundCell(const TRV_Fight& f, int y, int x) {
  const int k = f.FightKind;
  if (!(k == 11 || k == 13 || k == 15 || (k == 12 && In(f.SceneId, 9601, 9603)))) return false;
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return false;
  const BattleCell& c = f.Cell(y, x);
  return c.AreaMark && c.GroundItemCode == 40941;
}

void ZoneMoveFilter(TRV_Fight& f, int y, int x) {
  if (f.FightKind != 5 && f.FightKind != 11 && f.FightKind != 13) return;
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  const Human& own = f.Players[0];
  BattleCell& c = f.Cell(y, x);
  if (own.Side == 1 || own.TigerToken) {
    if (!IsInBufferZone(f, own.CellY) && IsInBufferZone(f, y) && c.MoveMark) {
      c.MoveMark = 0;
      f.ZoneNoticeArmed = 1;
    }
  }
  if (own.Side != 1) {
    if (!IsInSafeZone(f, own.CellY) && IsInSafeZone(f, y) && c.MoveMark) {
      c.MoveMark = 0;
      f.ZoneNoticeArmed = 1;
    }
  }
}

void ZoneMoveNotice(TRV_Fight& f, int y, int x) {
  if (f.FightKind != 5 && f.FightKind != 15) return;
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return;
  const Human& own = f.Players[0];
  if ((f.PendingCommand == 1 || f.PendingCommand == 18) && f.Cell(y, x).MoveMark &&
      IsInSafeZone(f, own.CellY) && !IsInSafeZone(f, y))
    GameNotice("你已离开安全区域,将不再受到保护", 0);
  if (f.FightKind == 5 && (own.Side == 1 || own.TigerToken) && IsInBufferZone(f, y) && f.PendingCommand == 1 &&
      f.ZoneNoticeArmed) {
    f.ZoneNoticeArmed = 0;
    if (own.Side != 1 && own.TigerToken && !IsInSafeZone(f, y) && IsInBufferZone(f, y))
      GameNotice("持有虎符者无法进入缓冲区域", 0);
    else
      GameNotice("无法进入安全区域", 0);
  }
  if (own.Side != 1 && IsInSafeZone(f, y) && f.PendingCommand == 1 && f.ZoneNoticeArmed) {
    f.ZoneNoticeArmed = 0;
    GameNotice("无法进入安全区域", 0);
  }
}

void SafeZoneAttackNotice(TRV_Fight& f, int y) {
  const int k = f.FightKind;
  if (k != 5 && k != 11 && k != 13 && k != 15) return;
  const int cmd = f.PendingCommand;
  if (IsInSafeZone(f, y) && (In(cmd, 2, 6) || cmd == 27) && f.SafeZoneCellDropped) {
    f.SafeZoneCellDropped = 0;
    GameNotice("安全区域范围攻击无效", 0);
  }
}
