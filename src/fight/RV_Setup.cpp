#include "fight/RV_Setup.h"

#include <algorithm>
#include <initializer_list>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Step.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "core/qe_mannames.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace {

bool OnScenes9601To9603(const TRV_Fight& f) { return f.SceneId >= 9601 && f.SceneId <= 9603; }

bool LargeStartKinds(const TRV_Fight& f) {
  return KindIn(f.FightKind, {5, 11, 13, 15}) || (f.FightKind == 12 && OnScenes9601To9603(f));
}

std::string SetupMapObjectName(int32_t index) {
  if (index <= 0 || index > 3199 || !qe_FightServices.MapObjectName) return {};
  return qe_FightServices.MapObjectName(index);
}

void PixelsFromCell(TRV_Fight& f, Human& h) {
  if (h.CellY > kGridMax || h.CellX > kGridMax) return;
  const BattleCell& c = f.Cell(h.CellY, h.CellX);
  h.TargetPixelX = h.PixelOffsetX = c.PixelX - 81;
  h.TargetPixelY = h.PixelOffsetY = c.PixelY - 91;
}

struct TRefPoints {
  int p1x = -100, p1y = -100, p2x = -100, p2y = -100;
};

uint8_t FaceBySide(const TRV_Fight& f, const TRefPoints& p, int side, uint8_t current) {
  if (side == 1) return DirectionBetweenPoints(f, p.p2x, p.p2y, p.p1x, p.p1y, current);
  return DirectionBetweenPoints(f, p.p1x, p.p1y, p.p2x, p.p2y, current);
}

bool ExcludedFromZones(int32_t code) {
  return (code >= 44003 && code <= 44007) || (code >= 44009 && code <= 44999) || (code >= 41391 && code <= 41399);
}

}  // namespace

const NpcRecord& NpcRecordAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kNpcSlots)) index = 0;
  return NpcTable[static_cast<size_t>(index)];
}

const NpcRecord& TakeNpcIdentity(Human& h, int32_t id) {
  h.Id = id;
  h.Code = id % 100000;
  h.NpcRecordIndex = NpcRecordIndexOfCode(h.Code);
  const NpcRecord& rec = NpcRecordAt(h.NpcRecordIndex);
  h.BodyLook = static_cast<int16_t>(rec.Figure);
  h.HeadLook = static_cast<int16_t>(rec.Portrait);
  return rec;
}

void SetNpcSize(Human& h, const NpcRecord& rec) {
  h.NpcSizeCode = rec.Bytes47[7];
  h.NpcSizeUnits = h.NpcSizeCode % 10;
  h.FootprintShape = h.NpcSizeCode / 10;
}

void SeatArrivingCombatant(TRV_Fight& fight, Human& h, uint8_t side, uint8_t cellY, uint8_t cellX, uint8_t facing) {
  h.InUse = 1;
  h.Side = side;
  NoteHighestSide(fight, side);
  h.CellY = cellY;
  h.CellX = cellX;
  h.Facing = facing;
}

uint8_t FightGridSize(int32_t mapHeight) {
  const int32_t size = mapHeight / 16;
  return static_cast<uint8_t>(std::clamp<int32_t>(size, 0, kGridMax));
}

int32_t NpcRecordIndexOfCode(int32_t code) {
  if (code < 0 || code > 65535) return 0;
  const int32_t index = NpcIdIndex[static_cast<size_t>(code)];
  return index < static_cast<int32_t>(kNpcSlots) ? index : 0;
}

bool HeroRoleLife(int role, int32_t& life) {
  if (role >= 1 && role <= 12) life = 40000;
  else if (role >= 13 && role <= 24) life = 30000;
  else if (role == 25 || role == 26 || role == 27 || role == 30 || role == 33) life = 20000;
  else if (role == 28) life = 12000;
  else if (role == 29) life = 15000;
  else if (role == 31) life = 18000;
  else if (role == 32) life = 21000;
  else if (role >= 34 && role <= 36) life = 50000;
  else return false;
  return true;
}

void SetUpFightFromData(TRV_Fight& f) {
  ApplyFightCommandAvailability(f);
  SetUpOwnCombatant(f);
  SetUpPresetNpcs(f);
  CountCombatants(f);
  LayOutCellPixels(f);
  PlaceOnStartZones(f);
  CountCombatantsBySide(f);
  BuildMergedCombatantList(f);
  if (!f.IsSpectatorMode()) CountCombatants(f);
  FinishOwnAction(f, true);
  f.PresetNpcTotal = f.PresetNpcSlots;
  f.SetUpDone = 1;
}

void CopyStartNpcPlacements(TRV_Fight& f) {
  for (const StartNpcPlacement& p : f.StartNpcPlacements) {
    if (p.NpcCode == 0) break;
    if (p.Row >= 151 || p.Col >= 151) continue;
    BattleCell& c = f.Cell(p.Row, p.Col);
    c.StartNpcCode = p.NpcCode;
    c.StartNpcSide = p.Side;
  }
}

void SetUpOwnCombatant(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (f.FightKind == 19) {
    own.InUse = 1;
    if (own.GaugeTimer) own.GaugeTimer->Restart();
    for (int k = 1; k <= 27; ++k) own.StatusValues[k] = 0;
    own.Code = own.Id;
    RecountFightCommandSkills(f);
    return;
  }
  own.InUse = 1;
  if (own.GaugeTimer) own.GaugeTimer->Restart();
  const int32_t ownId = qe_ManManager ? qe_ManManager->OwnId() : 0;
  own.Code = own.Id = ownId;
  const std::string name = qe_Role ? qe_Role->GetName() : std::string();
  own.Name.Set(name);
  own.OrganizationId = qe_Role ? qe_Role->GetOrganizationId() : 0;
  if (qe_Commute && qe_Commute->UsingAlternateSocket()) {
    const std::string server = qe_FightServices.ManServerName ? qe_FightServices.ManServerName(0) : std::string();
    own.Name.Set(ShortenManName(server) + " " + own.Name.Str());
  }
  if (qe_Role) {
    own.Life = qe_Role->qi;
    own.MaxLife = qe_Role->qiMax;
    own.BodyLook = qe_Role->bodyLook;
    own.HeadLook = qe_Role->headLook;
    own.MoneySeen = qe_Role->money;
    own.InnerForce = qe_Role->innerPower;
  }
  own.NpcSizeCode = 0;
  if (f.FightKind == 15) {
    own.InnerForce = own.Life = own.MaxLife = 1000;
  } else if (f.FightKind == 13) {
    int32_t life = 0, maxLife = 0, inner = 0;
    if (own.HeroRole >= 1 && own.HeroRole <= 23 && qe_FightServices.ContestRole &&
        qe_FightServices.ContestRole(own.HeroRole, life, maxLife, inner)) {
      own.InnerForce = inner;
      own.Life = own.MaxLife = maxLife;
    }
  } else if (f.FightKind == 11) {
    own.InnerForce = 1000;
    int32_t life = 0;
    if (HeroRoleLife(own.HeroRole, life)) own.Life = own.MaxLife = life;
  }
  if (f.ParticipantMode == 6) own.Hidden = 1;
  if (qe_Role)
    for (int k = 1; k <= 27; ++k) own.StatusValues[k] = qe_Role->status[static_cast<size_t>(k)];
  RecountFightCommandSkills(f);
}

void SetUpPresetNpcs(TRV_Fight& f) {
  int n = 0;
  const int extent = std::min<int>(f.GridExtent, kGridMax);
  if (f.FightKind == 3) {
    for (int y = 0; y <= extent && n < 250; ++y)
      for (int x = 0; x <= extent && n < 250; ++x) {
        const BattleCell& c = f.Cell(y, x);
        if (c.StartNpcCode == 0) continue;
        Human& h = f.Npcs[n];
        h.Code = c.StartNpcCode;
        h.Id = 100000000 + n * 100000 + c.StartNpcCode;
        h.NpcRecordIndex = NpcRecordIndexOfCode(c.StartNpcCode);
        h.Side = c.StartNpcSide;
        NoteHighestSide(f, c.StartNpcSide);
        ++n;
      }
    f.PresetNpcSlots = static_cast<uint8_t>(n);
  }
  if (f.FightKind == 8 && f.SceneId == 990300) f.StartZones[27][34].StartSide = 0;
  if (KindIn(f.FightKind, {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                           29, 31, 32})) {
    int s = 0;
    if (f.StartSubMode == 0 || f.StartSubMode == 2) {
      const bool countAll = KindIn(f.FightKind, {4, 8, 9});
      const bool firstCell = KindIn(f.FightKind, {1, 7, 10, 12, 14, 17, 19, 20, 21, 22, 27, 29});
      bool done = false;
      for (int y = 1; y <= std::min(extent, 149) && !done; ++y)
        for (int x = 1; x <= std::min(extent, 149) && !done; ++x) {
          const StartZoneCell& z = f.StartZones[y][x];
          if (!z.InField || z.StartSide != 2) continue;
          if (countAll) {
            ++s;
          } else if (firstCell && y < f.GridExtent && x < f.GridExtent) {
            s = 1;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx)
                if ((dy || dx) && f.StartZones[y + dy][x + dx].InField) ++s;
            done = true;
          }
        }
    }
    f.PresetNpcSlots = static_cast<uint8_t>(std::min<int>(f.PresetNpcSlots, s));
    for (int e = 0; e < f.PresetNpcEntries && e < 250; ++e) {
      const PresetNpcEntry& entry = f.PresetNpcs[e];
      for (int c = 0; c < entry.Count && entry.NpcCode != 0 && n < 250; ++c) {
        Human& h = f.Npcs[n];
        h.Id = 100000000 + n * 100000 + entry.NpcCode;
        h.Code = entry.NpcCode;
        h.MapObjectIndex = entry.MapObjectIndex;
        h.NpcRecordIndex = NpcRecordIndexOfCode(entry.NpcCode);
        h.Name.Set(entry.MapObjectIndex ? SetupMapObjectName(entry.MapObjectIndex) : NpcRecordAt(h.NpcRecordIndex).Name);
        if (!entry.Name.Empty()) h.Name = entry.Name;
        ++n;
      }
    }
  }
  for (int j = 0; j < f.PresetNpcSlots && j < 250; ++j) {
    Human& h = f.Npcs[j];
    if (f.FightKind == 3) {
      h.NpcRecordIndex = NpcRecordIndexOfCode(h.Code);
      h.Name.Set(NpcRecordAt(h.NpcRecordIndex).Name);
    }
    if (f.FightKind != 9 && !f.IsSpectatorMode()) {
      const NpcRecord& rec = NpcRecordAt(h.NpcRecordIndex);
      h.InUse = 1;
      h.Life = rec.Long29;
      h.MaxLife = rec.Long37;
      SetNpcSize(h, rec);
      if (h.GaugeTimer) h.GaugeTimer->Restart();
    }
    if ((h.Code == 60236 || h.Code == 60237) && qe_FightServices.OwnerValues)
      for (const auto& [owner, value] : qe_FightServices.OwnerValues())
        if (owner != 0 && owner == h.OwnerId) h.MaxLife = value;
    if (KindIn(f.FightKind, {1, 4, 8, 9, 10, 12, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31})) {
      h.Side = 2;
      NoteHighestSide(f, 2);
      InitCombatantAi(f, j);
    }
    h.AiBlockCopy = f.AiBlocks[j];
    if (h.InUse && !h.Down) SetNpcFootprint(f, j);
  }
}

void SetNpcFootprint(TRV_Fight& f, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (h.Code >= 50001 && h.Code <= 50005) {
    h.BossBodyCols = h.BossBodyRows = 21;
    h.FootprintShape = 4;
    h.NpcSizeUnits = 2;
    return;
  }
  switch (h.FootprintShape) {
    case 3: h.BossBodyCols = 2, h.BossBodyRows = 2; break;
    case 4: h.BossBodyCols = 1, h.BossBodyRows = 1; break;
    case 5: h.BossBodyCols = 1, h.BossBodyRows = 2; break;
    case 8: h.BossBodyCols = 7, h.BossBodyRows = 0; break;
    case 9: h.BossBodyCols = 2, h.BossBodyRows = 0; break;
    default: h.BossBodyCols = h.BossBodyRows = 0, h.FootprintShape = 0; break;
  }
}

void CountCombatants(TRV_Fight& f) {
  int players = 0, npcs = 0;
  for (int i = 249; i >= 0; --i)
    if (f.Players[i].InUse) {
      players = i + 1;
      break;
    }
  for (int i = 249; i >= 0; --i)
    if (f.Npcs[i].InUse) {
      npcs = i + 1;
      break;
    }
  const int t = players + npcs;
  if (t > 250) {
    f.ScanCount = 250;
  } else if (t > 0) {
    f.ScanCount = static_cast<uint8_t>(t);
  } else {
    f.ScanCount = KindIn(f.FightKind, {5, 11, 13, 15, 28}) || (f.FightKind == 12 && OnScenes9601To9603(f)) ? 250 : 50;
    players = npcs = f.ScanCount;
  }
  f.PlayerCount = static_cast<uint8_t>(std::min(players, 250));
  f.NpcCount = static_cast<uint8_t>(std::min(npcs, 250));
  if (f.FightKind == 29 && RV) {
    int left = 0;
    for (const Human& h : f.Npcs)
      if (h.InUse && h.Life > 0) ++left;
    RV->NpcsLeft = left;
  }
}

void CountCombatantsBySide(TRV_Fight& f) {
  if (KindIn(f.FightKind, {5, 11, 13, 15})) return;
  int s1 = 0, s2 = 0, other = 0;
  for (int k = 0; k < f.PlayerCount && k < 250; ++k) {
    const Human& h = f.Players[k];
    if (!h.InUse) continue;
    if (h.Side == 1) ++s1;
    else if (h.Side == 2) ++s2;
    else if (h.Side > 2) ++other;
  }
  f.PlayersOnSide1 = static_cast<uint8_t>(s1);
  f.PlayersOnSide2 = static_cast<uint8_t>(s2);
  f.PlayersOnOtherSides = static_cast<uint8_t>(other);
}

void LayOutCellPixels(TRV_Fight& f) {
  f.MapOriginX = f.MapOriginY = 0;
  f.GridOriginX = f.MapPixelWidth / 2 - 96;
  f.GridOriginY = -(f.MapPixelHeight / 2);
  f.GridExtent = FightGridSize(f.MapPixelHeight);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      BattleCell& c = f.Cell(y, x);
      c.BaseX = f.GridOriginX + 48 * x - 48 * y;
      c.BaseY = f.GridOriginY + 16 * x + 16 * y;
      c.PixelX = c.BaseX + f.MapOriginX;
      c.PixelY = c.BaseY + f.MapOriginY;
    }
  f.CellLayoutRows = f.GridExtent + 1;
  f.CellLayoutOriginX = f.GridOriginX;
  f.CellLayoutOriginY = f.GridOriginY;
}

void PlaceOnStartZones(TRV_Fight& f) {
  const int extent = std::min<int>(f.GridExtent, kGridMax);
  const bool watching = f.IsSpectatorMode();
  Human& own = f.Players[0];
  TRefPoints p;
  int n1 = 0, n2 = 0;
  for (int y = 0; y <= extent; ++y)
    for (int x = 0; x <= extent; ++x) {
      const StartZoneCell& z = f.StartZones[y][x];
      if (!z.InField || !IsStartCellAllowed(f, y, x)) continue;
      const BattleCell& c = f.Cell(y, x);
      if (z.StartSide == 1) ++n1, p.p1x = c.PixelX, p.p1y = c.PixelY;
      if (z.StartSide == 2) ++n2, p.p2x = c.PixelX, p.p2y = c.PixelY;
    }
  int q[3];
  q[1] = q[2] = std::min(n1, n2);
  if (LargeStartKinds(f)) q[1] = 10, q[2] = 20;
  q[0] = 0;
  for (int& v : q)
    if (v == 0) v = 1;
  int placed[3] = {0, 0, 0};

  if (f.FightKind == 3) {
    int m = 0;
    for (int y = 0; y <= extent; ++y)
      for (int x = 0; x <= extent; ++x) {
        const StartZoneCell& z = f.StartZones[y][x];
        if (!z.InField) continue;
        const BattleCell& c = f.Cell(y, x);
        if (c.StartNpcCode != 0 && m < 250) {
          Human& h = f.Npcs[m];
          if (!watching) {
            h.CellY = static_cast<uint8_t>(y);
            h.CellX = static_cast<uint8_t>(x);
            LayCombatantFootprint(f, h, 1, y, x, h.Side, h.FootprintShape);
            PixelsFromCell(f, h);
          }
          h.Placed = 1;
          h.Facing = h.Side != own.Side ? DirectionBetweenPoints(f, p.p1x, p.p1y, p.p2x, p.p2y, h.Facing)
                                        : DirectionBetweenPoints(f, p.p2x, p.p2y, p.p1x, p.p1y, h.Facing);
          ++m;
        }
        if (!own.Placed && (z.StartSide == own.Side || (f.SceneId >= 5601 && f.SceneId <= 5603 && z.StartSide == 1))) {
          own.CellY = static_cast<uint8_t>(y);
          own.CellX = static_cast<uint8_t>(x);
          LayCombatantFootprint(f, own, 1, y, x, own.Side, 0);
          PixelsFromCell(f, own);
          own.Placed = 1;
          own.Facing = FaceBySide(f, p, own.Side, own.Facing);
          CenterFightView(f, own.PixelOffsetX, own.PixelOffsetY);
          SendFightAction(f, 227, 0, 0);
        }
      }
  }

  if (KindIn(f.FightKind, {1, 4, 5, 6, 7, 8, 9, 10, 12, 17, 18, 22, 32})) {
    const bool sevenOrEight = f.FightKind == 7 || f.FightKind == 8;
    for (int y = 0; y <= extent; ++y)
      for (int x = 0; x <= extent; ++x) {
        const StartZoneCell& zone = f.StartZones[y][x];
        if (!zone.InField || !IsStartCellAllowed(f, y, x)) continue;
        const int z = zone.StartSide;
        for (int k = 0; k < f.PlayerCount && k < 250; ++k) {
          Human& h = f.Players[k];
          if (!h.InUse || h.Placed) continue;
          int s = h.Side;
          if (s > 2) s = sevenOrEight ? 2 : 1;
          if (!(h.ArrivalOrder % q[s] == placed[s] || placed[s] >= q[s] - 1)) continue;
          if (z != s) continue;
          if (k == 0) {
            h.CellY = static_cast<uint8_t>(y);
            h.CellX = static_cast<uint8_t>(x);
            PixelsFromCell(f, h);
          }
          h.Placed = 1;
          if (!watching) LayCombatantFootprint(f, h, 0, h.CellY, h.CellX, h.Side, 0);
          h.Facing = FaceBySide(f, p, s, h.Facing);
          if (k == 0) SendFightAction(f, 227, 0, 0);
          break;
        }
        for (int k = 0; k < f.NpcCount && k < 250; ++k) {
          Human& h = f.Npcs[k];
          if (!h.InUse || h.Placed || ExcludedFromZones(h.Code)) continue;
          if (y < 1 || y > 149 || x < 1 || x > 149) continue;
          if (z != h.Side) {
            bool serves = false;
            if (f.FightKind == 1)
              for (int dy = -1; dy <= 1 && !serves; ++dy)
                for (int dx = -1; dx <= 1 && !serves; ++dx)
                  if ((dy || dx) && f.StartZones[y + dy][x + dx].StartSide == h.Side) serves = true;
            if (!serves) continue;
          }
          if (h.Side == 255 || f.Cell(y, x).SideOccupancy[h.Side] >= 99) continue;
          if (!watching) {
            h.CellY = static_cast<uint8_t>(y);
            h.CellX = static_cast<uint8_t>(x);
            if (f.FightKind == 8) PlaceBossNpc(f, k);
          }
          if (f.StartSubMode != 1 && KindIn(f.FightKind, {4, 8, 9, 10}) && f.StartLayoutMode != 3 &&
              h.Side != own.Side && !watching) {
            const int r = FightRandomDraw(f, static_cast<uint8_t>((h.Code + y + x) % 256), 4);
            const int d = (7 - f.PresetNpcSlots) / 2;
            int ny = h.CellY, nx = h.CellX;
            if (f.FightKind == 8) {
              const int mode = qe_FightServices.BoatPanelMode ? qe_FightServices.BoatPanelMode() : 0;
              if (mode >= 3 && mode <= 6 && !(h.Code >= 50001 && h.Code <= 50005)) nx -= r + 4;
            } else if (f.StartOrientation == 1) {
              ny += r + 3, nx += d;
            } else if (f.StartOrientation == 0) {
              ny += d, nx += r + 3;
            }
            // A shift off the grid keeps the unshifted cell.
            if (ny >= 0 && nx >= 0 && ny <= extent && nx <= extent) {
              h.CellY = static_cast<uint8_t>(ny);
              h.CellX = static_cast<uint8_t>(nx);
            }
          }
          PixelsFromCell(f, h);
          h.Placed = 1;
          if (h.Life > 0 && !watching) LayCombatantFootprint(f, h, 0, h.CellY, h.CellX, h.Side, 0);
          h.Facing = FaceBySide(f, p, h.Side, h.Facing);
          break;
        }
        if (z >= 1 && z <= 2 && placed[z] < q[z]) ++placed[z];
      }
    if ((KindIn(f.FightKind, {5, 7, 11, 13, 15, 19, 22}) || (f.FightKind == 12 && OnScenes9601To9603(f))) &&
        f.ParticipantMode != 6 && !own.Hidden && own.CellY == 0 && own.CellX == 0)
      PlaceOwnAtFixedStart(f, p.p2x, p.p2y, p.p1x, p.p1y);
    for (int k = 0; k < f.PlayerCount && k < 250; ++k)
      if (f.Players[k].Hidden) f.Players[k].CellY = f.Players[k].CellX = 0;
    if (KindIn(f.FightKind, {1, 6, 7, 12, 17, 18, 22, 32}) && !watching && f.StartSubMode != 1) {
      int inPlace = 0;
      for (Human& h : f.Npcs) {
        if (h.InUse && !h.Placed) {
          LiftCombatantFootprint(f, h);
          h.InUse = 0;
        }
        if (h.InUse && h.Placed) ++inPlace;
      }
      if (f.PresetNpcSlots > inPlace) f.PresetNpcSlots = static_cast<uint8_t>(inPlace);
    }
  }
  if (f.FightKind == 15) own.Facing = 7;
  if (f.FightKind == 13 && !OnScenes9601To9603(f)) {
    own.Facing = 5;
    own.DrawFrame = 0;
    for (Human& h : f.Npcs) {
      if (!h.InUse || h.Placed) continue;
      if (h.Code == 58130) h.Facing = 1, h.DrawFrame = 0;
      if (h.Code == 58128 || h.Code == 58129) h.Facing = 3, h.DrawFrame = 0;
    }
  }
  CountCombatants(f);
  MarkOwnMoveField(f);
}

void PlaceOwnAtFixedStart(TRV_Fight& f, int x1, int y1, int x2, int y2) {
  Human& own = f.Players[0];
  const bool side1 = own.Side == 1;
  int x = side1 ? 60 : 60, y = side1 ? 20 : 93;
  const int scene = f.SceneId;
  if (f.FightKind == 13 && !OnScenes9601To9603(f)) {
    x = side1 ? 20 : 32, y = side1 ? 26 : 27;
  } else if (f.FightKind == 5 && scene == 9606) {
    x = side1 ? 101 : 105, y = side1 ? 74 : 162;
  } else if (f.FightKind == 5 && scene == 9607) {
    x = side1 ? 104 : 105, y = side1 ? 75 : 162;
  } else if (f.FightKind == 5 && (scene == 9608 || scene == 9609 || scene == 9612 || scene == 9613)) {
    x = side1 ? 101 : 105, y = side1 ? 77 : 162;
  } else if (f.FightKind == 5 && (scene == 9610 || scene == 9611)) {
    x = side1 ? 102 : 105, y = side1 ? 74 : 162;
  } else if (f.FightKind == 7) {
    x = side1 ? 47 : 48, y = side1 ? 45 : 62;
  } else if (f.FightKind == 19 || f.FightKind == 22) {
    x = side1 ? own.CellX : 0, y = side1 ? own.CellY : 0;
  }
  own.CellX = static_cast<uint8_t>(std::clamp(x, 0, kGridMax));
  own.CellY = static_cast<uint8_t>(std::clamp(y, 0, kGridMax));
  PixelsFromCell(f, own);
  own.Placed = 1;
  if (!f.IsSpectatorMode()) LayCombatantFootprint(f, own, 0, own.CellY, own.CellX, own.Side, 0);
  own.Facing = side1 ? DirectionBetweenPoints(f, x1, y1, x2, y2, own.Facing)
                     : DirectionBetweenPoints(f, x2, y2, x1, y1, own.Facing);
  SendFightAction(f, 227, 0, 0);
}
