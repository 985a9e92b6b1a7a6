// The behaviour blocks of NPC combatants and the vehicle NPCs that players own.
#include "fight/RV_NpcAi.h"

#include "fight/RV_Use.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "net/qe_protocol.h"

namespace {

const NpcRecord* RecordOf(const Human& h) {
  if (h.NpcRecordIndex < 0 || h.NpcRecordIndex >= static_cast<int32_t>(kNpcSlots) || h.NpcRecordIndex > 10000)
    return nullptr;
  return &NpcTable[static_cast<size_t>(h.NpcRecordIndex)];
}

void SetBytes(std::array<uint8_t, 32>& b, std::initializer_list<int> values) {
  int i = 0;
  for (int v : values) b[static_cast<size_t>(i++)] = static_cast<uint8_t>(v);
}

// Strike, sight, wanders and leash ranges together.
void Ranges(std::array<uint8_t, 32>& b, int strike, int sight, int wanders, int leash) {
  b[kAiStrikeRange] = static_cast<uint8_t>(strike);
  b[kAiSightRange] = static_cast<uint8_t>(sight);
  b[kAiWanders] = static_cast<uint8_t>(wanders);
  b[kAiLeashRange] = static_cast<uint8_t>(leash);
}

void Inert(std::array<uint8_t, 32>& b) {
  b[kAiSightRange] = 1;
  b[kAiWanders] = 0;
  b[kAiStrikeRange] = 0;
  b[kAiPassive] = 1;
  b[kAiMayTarget] = 0;
  b[kAiHoldsPosition] = 1;
  b[kAiLeashRange] = 1;
}

// The line of the by-code table that applies (the first match).
void ApplyCodeRules(TRV_Fight& f, Human& h, std::array<uint8_t, 32>& b) {
  const int c = h.Code;
  const bool scene200 = f.SceneId == 990200, scene300 = f.SceneId == 990300;
  if (In(c, 39035, 39037)) {
    b[kAiMayTarget] = 0;
    b[kAiRetaliatesOnly] = 1;
    h.MoveRange = 2;
  } else if (c == 42102 || c == 60882) {
    b[kAiHoldsPosition] = 1;
    b[kAiPassive] = 1;
  } else if ((In(c, 44003, 44999) && c != 44008) || In(c, 41391, 41399)) {
    b[kAiHoldsPosition] = 1;
    b[kAiStrikeRange] = 17;
  } else if (c == 60272 || c == 60318 || c == 60319 || c == 60324 || c == 60325 || c == 60326) {
    Ranges(b, 5, 60, 1, 30);
    b[kAiByte12] = 100;
  } else if (In(c, 60450, 60455)) {
    b[kAiStrikeRange] = 5;
  } else if (In(c, 60328, 60332) || c == 60445 || In(c, 60677, 60680)) {
    Inert(b);
  } else if (In(c, 40117, 40122)) {
    if (h.OwnerId != 0) {
      b[kAiHoldsPosition] = 1;
      b[kAiStrikeRange] = 2;
      b[kAiRetaliatesOnly] = 1;
    }
  } else if (c == 38520) {
    const TableStructure& button = f.CommandButtons[3];
    const int pos = button.SkillCount;
    const int32_t art = pos >= 1 && pos <= 16 ? button.Skills[pos].SkillId : 0;
    b[kAiStrikeRange] = static_cast<uint8_t>(GradeOfLevel(art ? OwnSkillLevel(art) : 0, 0));
  } else if (c == 38179 || c == 38286) {
    b[kAiStrikeRange] = c == 38179 ? 1 : 2;
    b[kAiSightRange] = 30;
  } else if (c == 39783) {
    b[kAiStrikeRange] = 6;
    b[kAiSightRange] = 30;
    b[kAiHoldsPosition] = 1;
  } else if ((c == 60236 || c == 60237) && h.FacingAdopted == 0) {
    b[kAiStrikeRange] = 1;
    b[kAiSightRange] = 30;
    b[kAiPassive] = 1;
  } else if (c == 60236 || c == 60237) {
    // a figure that took its owner's facing keeps the block as it is
  } else if (c == 60444) {
    b[kAiStrikeRange] = 1;
    b[kAiSightRange] = 30;
    b[kAiPassive] = 1;
  } else if (c == 60442 || c == 60443) {
    b[kAiStrikeRange] = 8;
    b[kAiSightRange] = 10;
  } else if (c == 44001 || c == 44002 || c == 44008) {
    b[kAiStrikeRange] = c == 44008 ? 6 : 3;
    b[kAiSightRange] = 60;
    b[kAiLeashRange] = 10;
  } else if (In(c, 47001, 49999)) {
    b[kAiStrikeRange] = 1;
    b[kAiSightRange] = 40;
    b[kAiLeashRange] = 10;
  } else if (c == 22074) {
    Ranges(b, 12, 13, 0, 30);
  } else if (In(c, 22075, 22076)) {
    Ranges(b, 12, 15, 0, 30);
  } else if (In(c, 22082, 22085)) {
    Ranges(b, 12, 14, 0, 30);
  } else if (In(c, 22077, 22081) || In(c, 22086, 22090)) {
    Ranges(b, 10, 15, 0, 30);
  } else if (In(c, 22091, 22108)) {
    b[kAiSightRange] = 40;
    b[kAiLeashRange] = 20;
  } else if (c == 50001 || c == 50003) {
    if (scene200) Ranges(b, 25, 25, 1, 25);
    if (scene300) Ranges(b, 20, 22, 1, 22);
  } else if (c == 50002) {
    if (scene200) Ranges(b, 23, 23, 1, 23);
    if (scene300) Ranges(b, 20, 20, 1, 20);
  }
}

}  // namespace

const BattleCell& GridCellClamped(const TRV_Fight& f, int y, int x) {
  return f.Cell(y < 0 ? 0 : y > kGridMax ? kGridMax : y, x < 0 ? 0 : x > kGridMax ? kGridMax : x);
}

void KeepMaskedCell(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  const int32_t ownId = OwnManIdForFight();
  h.MaskedCellY = static_cast<uint8_t>(h.CellY ^ FightNpcCellMask(ownId, f.RandomCursor, npc, false));
  h.MaskedCellX = static_cast<uint8_t>(h.CellX ^ FightNpcCellMask(ownId, f.RandomCursor, npc, true));
}

void InitCombatantAi(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  auto& b = f.AiBlocks[npc].Bytes;
  SetBytes(b, {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100});
  const NpcRecord* r = RecordOf(h);
  b[kAiStrikeRange] = r && r->Longs57[4] >= 10000 ? 2 : 1;
  if (r) {
    int sumA = 0, sumS = 0;
    for (uint16_t v : r->Words93) sumA += v;
    for (int j = 0; j < 3; ++j) sumS += r->Arts[static_cast<size_t>(j)].Level;
    const int a = sumA / 15, s = sumS / 3;
    if (a >= 30 && s >= 130) b[kAiStrikeRange] = static_cast<uint8_t>(GradeOfLevel(s, 1));
  }
  const int c = h.Code;
  if (f.FightKind == 14 && c == 58120) h.Behaviour = 8;
  if (f.FightKind == 13) {
    if (In(c, 58058, 58059) || In(c, 58066, 58072) || In(c, 58088, 58097)) {
      SetBytes(b, {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100});
      h.Behaviour = 1;
    } else if (c == 57015 || c == 57017 || c == 57020) {
      SetBytes(b, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100});
    }
  }
  if (f.FightKind == 14) {
    if (c == 60701 && f.SceneId == 211600) {
      b[kAiHoldsPosition] = 1;
      b[kAiPassive] = 1;
    }
    if (f.SceneId == 1713400) {
      if (In(c, 60725, 60734)) b[kAiPassive] = 1;
      if (In(c, 60735, 60738)) {
        b[kAiStrikeRange] = 5;
        b[kAiSightRange] = 40;
        b[kAiLeashRange] = 30;
      }
    }
    if (In(c, 58136, 58143)) {
      h.Behaviour = 0;
      b[kAiHoldsPosition] = 1;
      b[kAiSightRange] = 20;
      b[kAiStrikeRange] = 8;
    }
  }
  if (f.FightKind == 19) {
    if (In(c, 60852, 60853)) {
      b[kAiHoldsPosition] = 1;
      b[kAiPassive] = 1;
    }
    if (In(c, 60880, 60881)) Inert(b);
  }
  ApplyCodeRules(f, h, b);
  switch (h.Behaviour) {
    case 2: SetBytes(b, {30, 1, 2}), b[kAiMayTarget] = 1, b[kAiLeashRange] = 30; break;
    case 3: SetBytes(b, {5, 1, 1}), b[kAiMayTarget] = 1, b[kAiLeashRange] = 8; break;
    case 4: b[kAiStrikeRange] = 0, b[kAiPassive] = 1; break;
    case 5: b[kAiSightRange] = 4, b[kAiStrikeRange] = 1, b[kAiLeashRange] = 4; break;
    case 6:
      SetBytes(b, {2, 1, 1});
      b[kAiHoldsPosition] = 0, b[kAiRetaliatesOnly] = 1, b[kAiLeashRange] = 2;
      break;
    case 7:
      SetBytes(b, {20, 1, 0});
      b[kAiPassive] = 1, b[kAiMayTarget] = 0, b[kAiLeashRange] = 20;
      break;
    case 8:
      SetBytes(b, {20, 0, 0});
      b[kAiPassive] = 1, b[kAiMayTarget] = 0, b[kAiLeashRange] = 1;
      break;
    default: break;
  }
  if (f.FightKind == 29) {
    b[kAiSightRange] = 40;
    b[kAiLeashRange] = 40;
  }
}

void LinkNpcToOwner(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& n = f.Npcs[npc];
  if (n.Code != 38179) return;
  for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
    Human& p = f.Players[i];
    if (p.Code != n.OwnerId) continue;
    n.OwnerIndex = i;
    p.LinkedNpcIndex = npc;
    n.CellY = p.CellY;
    n.CellX = p.CellX;
    KeepMaskedCell(f, npc);
    break;
  }
  Human& own = f.Players[0];
  if (n.OwnerId == own.Id) {
    n.GaugeSpeed = own.GaugeSpeed;
    n.MoveRange = own.MoveRange;
    own.Hidden = 1;
  } else {
    n.Hidden = 1;
  }
}

void TakeOverOwnedNpc(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& n = f.Npcs[npc];
  Human& own = f.Players[0];
  if (n.OwnerId == own.Id) {
    n.Hidden = 1;
    own.Hidden = 0;
    own.Gauge = n.Gauge;
    own.CellY = n.CellY;
    own.CellX = n.CellX;
    own.Facing = n.Facing;
    own.PixelOffsetX = n.PixelOffsetX;
    own.PixelOffsetY = n.PixelOffsetY;
    const BattleCell& c = GridCellClamped(f, own.CellY, own.CellX);
    own.TargetPixelX = c.BaseX - 81;
    own.TargetPixelY = c.BaseY - 91;
    LayCombatantFootprint(f, own, 1, own.CellY, own.CellX, own.Side, 0);
  }
  if (n.OwnerIndex >= 0 && n.OwnerIndex < 250) f.Players[n.OwnerIndex].LinkedNpcIndex = -1;
  n.OwnerIndex = -1;
  n.OwnerId = 0;
}

void SyncLinkedNpcPosition(TRV_Fight& f, int player) {
  if (player < 0 || player >= 250) return;
  const Human& p = f.Players[player];
  if (p.LinkedNpcIndex < 0 || p.LinkedNpcIndex >= 250) return;
  Human& n = f.Npcs[p.LinkedNpcIndex];
  if (n.Code != 38179) return;
  n.CellY = p.CellY;
  n.CellX = p.CellX;
  n.Facing = p.Facing;
  KeepMaskedCell(f, p.LinkedNpcIndex);
  const BattleCell& c = GridCellClamped(f, n.CellY, n.CellX);
  n.TargetPixelX = c.BaseX - 81;
  n.TargetPixelY = c.BaseY - 91;
  n.ActionState = 1;
  n.AtRest = 0;
}

void CopyOwnVehiclePosition(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  const Human& n = f.Npcs[npc];
  Human& own = f.Players[0];
  const BattleCell& c = GridCellClamped(f, n.CellY, n.CellX);
  own.PixelOffsetX = own.TargetPixelX = c.BaseX - 81;
  own.PixelOffsetY = own.TargetPixelY = c.BaseY - 91;
  own.CellY = n.CellY;
  own.CellX = n.CellX;
  own.Facing = n.Facing;
}
