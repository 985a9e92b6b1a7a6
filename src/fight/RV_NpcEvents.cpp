#include "fight/RV_NpcEvents.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "fight/RV_Outcome.h"
#include "fight/RV_Actions.h"
#include "fight/RV_EventBody.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_Time.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_npcdb.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "core/qe_notice.h"
#include "world/qe_escort.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mount.h"

std::vector<int32_t> qe_NpcTraceGmIds;

void LoadNpcTraceSettings(const std::string& programFolder) {
  qe_NpcTraceGmIds.clear();
  auto path = plat::ResolveExisting(programFolder.empty() ? std::string(".") : programFolder, "setting\\Setting.ini");
  if (!path) return;
  std::stringstream ids(plat::IniFile(*path).ReadString("FightTest", "TraceGmIds"));
  for (std::string item; std::getline(ids, item, ',');) {
    char* end = nullptr;
    const long id = std::strtol(item.c_str(), &end, 10);
    if (end != item.c_str() && id > 0 && id < 100000000) qe_NpcTraceGmIds.push_back(static_cast<int32_t>(id));
  }
}

namespace {

int SlotOfNpcId(int32_t id) {
  const int slot = (id % 100000000) / 100000;
  if (slot < 0 || slot >= 250) throw TEventBodyError("NPC slot out of range");
  return slot;
}

Tqe_Man* ManOf(int32_t id) {
  if (!qe_ManManager) return nullptr;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  return slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
}

std::string SecondVehicleName(int32_t ownerId, const NpcRecord& r) {
  Tqe_Man* man = ManOf(ownerId);
  if (man && man->Cart2) return man->Cart2->Name;
  return r.Name;
}

// Step 1 of both joins: the record's identity and looks, and its size and footprint.
void FillIdentity(TRV_Fight& f, Human& h, int u, int32_t id) {
  h.InUse = 1;
  SetNpcSize(h, TakeNpcIdentity(h, id));
  SetNpcFootprint(f, u);
}

// A slot in use takes its old footprint off before it holds a new NPC.
void ClearOldFootprint(TRV_Fight& f, Human& h) { LiftCombatantFootprint(f, h); }

void SlowInKinds(const TRV_Fight& f, Human& h) {
  if ((f.FightKind == 14 && In(h.Code, 60718, 60723)) || (f.FightKind == 24 && In(h.Code, 60681, 60695)))
    h.GaugeSpeed = 1;
}

// The first start cell of a side in row order that takes a joining combatant.
bool PickStartCell(TRV_Fight& f, int side, int& y, int& x) {
  for (int cy = 0; cy <= f.GridExtent; ++cy)
    for (int cx = 0; cx <= f.GridExtent; ++cx) {
      const StartZoneCell& z = f.StartZones[cy][cx];
      if (z.InField && z.StartSide == side && IsStartCellAllowed(f, cy, cx)) {
        y = cy;
        x = cx;
        return true;
      }
    }
  return false;
}

void PlaceOnItsCell(TRV_Fight& f, Human& h) {
  const BattleCell& c = GridCellClamped(f, h.CellY, h.CellX);
  h.PixelOffsetX = h.TargetPixelX = c.BaseX - 81;
  h.PixelOffsetY = h.TargetPixelY = c.BaseY - 91;
}

void Finish(TRV_Fight& f, Human& h, int u, bool cancel) {
  KeepMaskedCell(f, u);
  if (cancel) CancelPendingOutcome(f, h.Side);
  InitCombatantAi(f, u);
  h.AiBlockCopy = f.AiBlocks[u];
  // The new NPC stands on the grid once it has life and a cell.
  if (h.Life > 0 && (h.CellY != 0 || h.CellX != 0))
    LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, h.FootprintShape);
  CountCombatants(f);
  f.PlayersChanged = 1;
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

}  // namespace

void HandleNpcJoin(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(233, payload, [&](const TEventBody& b) {
    const int32_t id = b.Long(0);
    const int u = SlotOfNpcId(id);
    Human& h = f.Npcs[u];
    ClearOldFootprint(f, h);
    FillIdentity(f, h, u, id);
    const NpcRecord& r = NpcRecordAt(h.NpcRecordIndex);
    if (h.Code == f.CapturedNpcCode && f.CapturedNpcCode != 0) h.Name.Set(f.CapturedNpcName);
    else h.Name.Set(r.Name);
    h.Life = r.Long29;
    h.MaxLife = r.Long37;
    if (h.Code == 40243) {
      GameNotice("「万毒蛇王现身！」", 0);
      if (RV) RV->LoadSnakePictures();
    } else if (h.Code == 60360) {
      GameNotice("「蓝凤凰:那来的中原野蛮人，竟敢伤我门人！」", 0);
    }
    h.Down = 0;
    h.Side = b.Byte(4);
    NoteHighestSide(f, h.Side);
    h.CellY = b.Byte(5);
    h.CellX = b.Byte(6);
    if (h.CellY > kGridMax || h.CellX > kGridMax) throw TEventBodyError("cell out of range");
    const int32_t ownId = f.Players[0].Id;
    if (FightTraceOn && OwnGmFlag() &&
        std::find(qe_NpcTraceGmIds.begin(), qe_NpcTraceGmIds.end(), ownId) != qe_NpcTraceGmIds.end())
      AppendFightDebugLine("npc:" + std::to_string(id) + "  " + std::to_string(h.CellY) + "  " +
                           std::to_string(h.CellX));
    h.Facing = b.Byte(7);
    if ((h.Code == 60236 || h.Code == 60237) && h.Facing == 255) {
      h.FacingAdopted = 1;
      h.Facing = f.Players[0].Facing;
    }
    std::fill(std::begin(h.StatusValues), std::end(h.StatusValues), 0);
    if (f.FightKind == 7 && In(h.Code, 22074, 22108)) h.Facing = 3;
    h.GaugeSpeed = b.Byte(8);
    h.MoveRange = b.Byte(9);
    h.OwnerId = b.Long(10);
    SlowInKinds(f, h);
    if (f.FightKind == 13) {
      if (In(h.Code, 58088, 58097)) {
        h.Life = h.MaxLife = 15000;
        h.MoveRange = 5;
        h.Reach = 5;
      } else if (In(h.Code, 58128, 58135)) {
        h.Life = h.MaxLife = h.Code == 58130 ? 70000 : h.Code <= 58129 ? 90000 : 50000;
        h.MoveRange = 6;
        h.Reach = 7;
      }
    }
    if (In(h.Code, 40117, 40122) || h.Code == 60236 || h.Code == 60237) {
      Tqe_Man* man = ManOf(h.OwnerId);
      if (man && man->Horse) h.Name.Set(man->Horse->Name);
      else h.Name.Set(r.Name);
      h.Life = b.Long(14);
    }
    if ((h.CellY == 0 && h.CellX == 0) || In(h.Code, 39035, 39037) || h.Code == 42102) {
      int y = 0, x = 0;
      if (PickStartCell(f, h.Side, y, x)) {
        h.CellY = static_cast<uint8_t>(y);
        h.CellX = static_cast<uint8_t>(x);
        KeepMaskedCell(f, u);
        SendFightAction(f, 227, 1, u);
      }
    }
    h.OwnerIndex = -1;
    h.TargetIndex = -1;
    h.AiIntent = 0;
    h.Hidden = 0;
    if (h.OwnerId > 0 && h.OwnerId < 200000000)
      for (int i = 0; i < f.PlayerCount && i < 250; ++i)
        if (f.Players[i].Id == h.OwnerId) {
          h.OwnerIndex = i;
          break;
        }
    LinkNpcToOwner(f, u);
    if (h.Code == 38520) {
      if (h.OwnerIndex < 0 || h.OwnerIndex >= 250) throw TEventBodyError("owner not among the players");
      h.Life = h.MaxLife = f.Players[h.OwnerIndex].MaxLife;
    }
    if ((h.Code == 60236 || h.Code == 60237) && h.OwnerId != 0 && qe_FightServices.OwnerValues)
      for (const auto& [owner, value] : qe_FightServices.OwnerValues())
        if (owner == h.OwnerId) h.MaxLife = value;
    PlaceOnItsCell(f, h);
    if (h.Code == 38179 && h.OwnerId == ownId) CenterFightView(f, h.PixelOffsetX, h.PixelOffsetY);
    if (f.FightKind == 14 && f.SceneId == 1736808 && (h.Code == 19076 || h.Code == 19077)) h.StatusValues[8] = 1;
    Finish(f, h, u, true);
  });
}

void HandleOwnedNpcJoin(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(234, payload, [&](const TEventBody& b) {
    const int32_t id = b.Long(0);
    const int u = SlotOfNpcId(id);
    Human& h = f.Npcs[u];
    ClearOldFootprint(f, h);
    FillIdentity(f, h, u, id);
    h.Down = 0;
    h.GaugeSpeed = b.Byte(4);
    h.MoveRange = b.Byte(5);
    h.OwnerId = b.Long(6);
    h.Level = b.Word(10);
    h.Life = b.Long(12);
    h.Behaviour = b.Byte(16);
    h.MaxLife = h.Level * 50 + 100;
    const NpcRecord& r = NpcRecordAt(h.NpcRecordIndex);
    h.Name.Set(SecondVehicleName(h.OwnerId, r));
    SlowInKinds(f, h);
    h.OwnerIndex = -1;
    h.TargetIndex = -1;
    h.AiIntent = 0;
    h.Hidden = 0;
    if (h.OwnerId != 0)
      for (int i = 0; i < f.PlayerCount && i < 250; ++i)
        if (f.Players[i].Id == h.OwnerId) {
          h.OwnerIndex = i;
          if (i == 0) f.Players[0].VehicleNpcIndex = u;
          break;
        }
    if (h.OwnerIndex < 0) throw TEventBodyError("owner not among the players");
    const Human& owner = f.Players[h.OwnerIndex];
    h.Side = owner.Side;
    NoteHighestSide(f, h.Side);
    int y = 0, x = 0;
    if (PickStartCell(f, h.Side > 2 ? 2 : h.Side, y, x)) {
      h.CellY = static_cast<uint8_t>(y);
      h.CellX = static_cast<uint8_t>(x);
      KeepMaskedCell(f, u);
      if (h.OwnerIndex == 0) SendFightAction(f, 227, 1, u);
    }
    const BattleCell& from = GridCellClamped(f, h.CellY, h.CellX);
    const BattleCell& to = GridCellClamped(f, owner.CellY, owner.CellX);
    h.Facing = DirectionBetweenPoints(f, from.PixelX, from.PixelY, to.PixelX, to.PixelY, owner.Facing);
    PlaceOnItsCell(f, h);
    Finish(f, h, u, false);
  });
}

void HandleNpcBehaviour(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(247, payload, [&](const TEventBody& b) {
    const int32_t id = b.Long(0);
    const int u = SlotOfNpcId(id);
    Human& h = f.Npcs[u];
    if (h.InUse && h.Id == id) h.Behaviour = b.Byte(4);
    InitCombatantAi(f, u);
    h.AiBlockCopy = f.AiBlocks[u];
  });
}

void HandleOwnedNpcLevels(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(248, payload, [&](const TEventBody& b) {
    for (size_t g = 0; g < b.Size() / 7; ++g) {
      const size_t o = g * 7;
      const int32_t id = b.Long(o);
      const int u = SlotOfNpcId(id);
      Human& h = f.Npcs[u];
      if (!h.InUse || h.Id != id) continue;
      h.Level = b.Word(o + 4);
      h.Behaviour = b.Byte(o + 6);
      h.Name.Set(SecondVehicleName(h.OwnerId, NpcRecordAt(h.NpcRecordIndex)));
      h.MaxLife = h.Level * 50 + 100;
      InitCombatantAi(f, u);
      h.AiBlockCopy = f.AiBlocks[u];
    }
  });
}
