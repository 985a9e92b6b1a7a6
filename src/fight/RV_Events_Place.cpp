// Fight events: a combatant placed on a cell (227), ground items laid on cells (228), a combatant leaving
// the fight or the own player turning spectator (230), and a player picking an item up (232).
#include <string>

#include "fight/RV_Formation.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_EventReader.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Move.h"
#include "fight/RV_Outcome.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Texts.h"
#include "foundation/qe_itemdb.h"
#include "map/qe_scenestate.h"
#include "core/qe_notice.h"

namespace {

// A combatant by id: players among 0..ScanCount - 1, an NPC id by its slot (a slot of 250 or more ends
// the handling); nullptr when none.
Human* FindById(TRV_Fight& f, int32_t id, int& index, bool& npc) {
  npc = IsFightNpcId(id);
  index = -1;
  if (f.ScanCount == 0) return nullptr;
  if (npc) {
    const int slot = FightEventNpcSlot(id);
    Human& h = f.Npcs[slot];
    if (!h.InUse || h.Id != id) return nullptr;
    index = slot;
    return &h;
  }
  for (int j = 0; j < f.ScanCount && j < 250; ++j)
    if (f.Players[j].InUse && f.Players[j].Id == id) {
      index = j;
      return &f.Players[j];
    }
  return nullptr;
}

void RaiseGridFlags(TRV_Fight& f) {
  f.PlayersChanged = 1;
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

std::string PlaceItemName(uint16_t code) { return ItemRecordOfCode(code).Name; }

}  // namespace

void HandlePlaceEvent(TRV_Fight& f, const TFightEventReader& b) {
  int index = -1;
  bool npc = false;
  Human* h = FindById(f, b.Long(0), index, npc);
  if (h) {
    // The whole message is read before the footprint comes off the old cell.
    const uint8_t y = b.CellByte(4), x = b.CellByte(5), facing = b.Byte(6);
    if (!npc) h->Hidden = 0;
    LiftCombatantFootprint(f, *h);
    h->CellY = y;
    h->CellX = x;
    h->Facing = facing;
    CellFigurePoint(f, y, x, h->PixelOffsetX, h->PixelOffsetY);
    h->TargetPixelX = h->PixelOffsetX;
    h->TargetPixelY = h->PixelOffsetY;
    if (!h->Down) LayCombatantFootprint(f, *h, 1, y, x, h->Side, npc ? h->FootprintShape : 0);
    if (!npc && f.FightKind == 20 && h->Id == OwnManIdForFight()) {
      f.ViewShiftX = 3508;
      f.ViewShiftY = 92;
      f.MapOriginX = -1400;
    }
  }
  RaiseGridFlags(f);
}

void HandleGroundItemEvent(TRV_Fight& f, const TFightEventReader& b) {
  for (size_t g = 0; g < b.Size() / 4; ++g) {
    const uint8_t y = b.CellByte(4 * g), x = b.CellByte(4 * g + 1);
    const uint16_t code = b.Word(4 * g + 2);
    BattleCell& c = f.Cell(y, x);
    c.GroundItemCode = code;
    c.GroundItemTag = ItemRecordOfCode(code).FullDurability;
    NoteGroundItemPlaced(f, static_cast<int>(y), static_cast<int>(x));
  }
  f.GroundItemsChanged = 1;
}

void HandleLeaveEvent(TRV_Fight& f, const TFightEventReader& b) {
  const int32_t id = b.Long(0);
  int index = -1;
  bool npc = false;
  Human* h = FindById(f, id, index, npc);
  if (h && !npc) {
    if (id == OwnManIdForFight() && RV) RV->SavedOwnRecord = *h;
    if (h->FormationHold != 0) ReleaseFormationHold(f, index);
    if (h->Side == f.Players[0].Side && !h->Down) RemoveFormationMarks(f, index);
    RecordCombatantTrail(f, 1, index);
    h->InUse = 0;
    if (index == 0) f.Halted = 1;
    LiftCombatantFootprint(f, *h);
    if (b.Size() > 4 && index == 0) {
      h->InUse = 1;
      f.Halted = 0;
      h->Hidden = 1;
      h->Side = 0;
      f.ParticipantMode = 6;
      f.EndCode = 0;
      f.ResultCode = 0;
      f.PreviousEndCode = 0;
      if (f.EndTimer) f.EndTimer->Restart();
    }
    h->TigerToken = h->TeamMember = 0;
    h->TargetPixelX = h->TargetPixelY = 0;
    h->CellY = h->CellX = 0;
    h->PixelOffsetX = h->PixelOffsetY = 0;
    h->HqWarRole = 0;
    f.DecideRequested = 1;
    if (id == OwnManIdForFight() && f.ParticipantMode == 6 &&
        (f.FightKind == 6 || f.FightKind == 10 || f.FightKind == 18 || f.FightKind == 32) && qe_SceneState &&
        qe_FightServices.RestoreMapScene)
      qe_FightServices.RestoreMapScene();
  } else if (h) {
    RecordCombatantTrail(f, 2, index);
    h->InUse = 0;
    LiftCombatantFootprint(f, *h);
    if (h->Code == 38179) TakeOverOwnedNpc(f, index);
    h->TargetPixelX = h->TargetPixelY = 0;
    h->CellY = h->CellX = 0;
    h->PixelOffsetX = h->PixelOffsetY = 0;
  }
  CountCombatants(f);
  CountCombatantsBySide(f);
  RaiseGridFlags(f);
}

void HandlePickedUpEvent(TRV_Fight& f, const TFightEventReader& b) {
  const int32_t id = b.Long(0);
  Human* h = nullptr;
  if (!IsFightNpcId(id))
    for (int j = 0; j < f.PlayerCount && j < 250; ++j)
      if (f.Players[j].InUse && f.Players[j].Id == id) {
        h = &f.Players[j];
        break;
      }
  if (!h) return;
  const uint8_t y = b.CellByte(4), x = b.CellByte(5);
  BattleCell& c = f.Cell(y, x);
  const uint16_t code = c.GroundItemCode;
  if (f.FightKind == 11 || f.FightKind == 13) {
    const bool token = (code >= 40421 && code <= 40425) || (code >= 33731 && code <= 33733);
    GameNotice(CutGbkWithBlank(token ? h->Name.Str() + " 捡到 守护神" : "捡到" + PlaceItemName(code), 68), 0);
  } else if (h->Id == f.Players[0].Id) {
    GameNotice(CutGbkWithBlank("捡到" + PlaceItemName(code), 68), 0);
  }
  NoteGroundItemRemoved(f, static_cast<int>(y), static_cast<int>(x));
  c.GroundItemCode = 0;
  c.GroundItemExtra = 0;
}
