#include "features/contest/qe_warmode_events.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/qe_msgbody.h"
#include "features/contest/qe_warmode_field.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"
#include "fight/RV_WarMode.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Move.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Path.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/sov_Warkind19Form.h"
#include "foundation/qe_log.h"

namespace {

constexpr int32_t kNpcIds = 100000000;

// A combatant by id: players among the scanned slots from `first`, an NPC by the slot its id names.
Human* Combatant(TRV_Fight& f, int32_t id, int& slot, bool& npc, int first = 0) {
  slot = -1;
  npc = id >= kNpcIds;
  if (id <= 0) return nullptr;
  if (npc) {
    const int s = (id % kNpcIds) / 100000;
    if (s >= 250 || !f.Npcs[s].InUse || f.Npcs[s].Id != id) return nullptr;
    slot = s;
    return &f.Npcs[s];
  }
  const int limit = std::min(250, f.PlayerCount + f.NpcCount);
  for (int i = first; i < limit; ++i)
    if (f.Players[i].InUse && f.Players[i].Id == id) {
      slot = i;
      return &f.Players[i];
    }
  return nullptr;
}

bool OnGrid(int x, int y) { return x >= 0 && y >= 0 && x <= kGridMax && y <= kGridMax; }


// A move of the own hero that ends on a shop cell of a war map opens the shop.
void OwnMoveEnded(int x, int y) {
  const int map = qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0;
  const int kind = WarShopKindAt(map, x, y);
  if (kind < 0) return;
  if (qe_WarHud && qe_WarHud->State.WarHudMode != 2) {
    if (ActiveFight) HandleFightCellClick(*ActiveFight, 0, 0, 1);
    SetWarHudMode(2);
  }
  OpenWarShop(static_cast<uint8_t>(kind));
}

void NoteSkillUsed(uint16_t code) {
  if (qe_WarHud) qe_WarHud->SkillUsed(code);
}

}  // namespace

void WarLifeChanges(TRV_Fight& f, TMsgBody& r) {
  while (r.Remaining() >= 8) {
    const int32_t id = r.I32(), life = r.I32();
    int slot = -1;
    bool npc = false;
    Human* h = Combatant(f, id, slot, npc);
    if (!h) continue;
    if (!npc) f.StatusChanged = 1;
    if (h->Life <= 0) continue;
    const int32_t oldLife = h->Life;
    if (life < h->Life) h->WasHit = 1;
    if (life > h->Life) h->WasHealed = 1;
    h->LifeLoss = static_cast<int32_t>(static_cast<int64_t>(h->Life) - life);
    h->Life = life;
    h->DamageShowCounter = 1;
    if (!npc) {
      if (h->WarTeam >= 1 && h->WarTeam <= 14) std::memcpy(WarSeats[h->WarTeam].StatBlock.data(), &life, 4);
      if (h->Life > h->MaxLife) h->MaxLife = h->Life;
      KnockOutCombatant(f, slot, 1);
    } else {
      WarStructureLifeChanged(slot, h->Code, oldLife, h->Life);
      KnockOutCombatant(f, slot, 2);
      if (h->Life <= 0) {
        std::fill(std::begin(h->WarStates), std::end(h->WarStates), uint8_t{0});
        LiftCombatantFootprint(f, *h);
      }
    }
  }
  if (!r.AtEnd()) r.Need(8);  // a cut-off last entry
}

void WarMoves(TRV_Fight& f, TMsgBody& r) {
  while (r.Remaining() >= 12) {
    const int32_t id = r.I32();
    const int fromX = r.U16(), fromY = r.U16(), toX = r.U16(), toY = r.U16();
    int slot = -1;
    bool npc = false;
    if (id > 0 && id == OwnManIdForFight()) OwnMoveEnded(toX, toY);
    const int map = qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0;
    if (id > 0 && id < kNpcIds && !(map >= 17011 && map <= 17090)) WarMarkerMoved(id, toX, toY, map);
    // The own hero (slot 0) never moves by this message.
    Human* h = Combatant(f, id, slot, npc, 1);
    if (!h || !OnGrid(toX, toY)) continue;
    int startX = fromX, startY = fromY;
    if (npc) {
      startX = h->CellX;
      startY = h->CellY;
    }
    if (!OnGrid(startX, startY)) continue;
    MarkGridAreaAround(f, startY, startX, h->Side, h->MoveRange, 0);
    LiftCombatantFootprint(f, *h);
    if (startX != toX || startY != toY) h->Gauge = 0;
    h->CellY = static_cast<uint8_t>(startY);
    h->CellX = static_cast<uint8_t>(startX);
    SearchGridPath(f, 0, toY, toX, startY, startX, npc ? 2 : 1, slot);
    const BattleCell& from = f.Cell(startY, startX);
    const BattleCell& to = f.Cell(toY, toX);
    h->Facing = DirectionBetweenPoints(f, from.BaseX, from.BaseY, to.BaseX, to.BaseY, h->Facing);
    h->CellY = static_cast<uint8_t>(toY);
    h->CellX = static_cast<uint8_t>(toX);
    CellFigurePoint(f, toY, toX, h->TargetPixelX, h->TargetPixelY);
    h->StanceCommand = 0;
    h->ActionState = 1;
    h->AtRest = 0;
    if (!npc) SyncLinkedNpcPosition(f, slot);
    if (!h->Hidden && !h->Down) LayCombatantFootprint(f, *h, 1, toY, toX, h->Side, npc ? h->FootprintShape : 0);
    if (npc) f.NpcsChanged = 1;
    else f.PlayersChanged = 1;
  }
  if (!r.AtEnd()) r.Need(12);  // a cut-off last entry
}

void WarSkillAction(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  const uint16_t code = r.U16();
  const int tx = r.U16(), ty = r.U16(), ax = r.U16(), ay = r.U16();
  int slot = -1;
  bool npc = false;
  Human* h = Combatant(f, id, slot, npc);
  if (!h || !OnGrid(tx, ty) || !OnGrid(ax, ay)) return;
  if (npc || slot != 0) h->StanceCommand = 0;
  h->ActionState = 3;
  h->ActionStep = 1;
  h->ActionId = code * 100 + 1;
  const bool own = !npc && id == OwnManIdForFight();
  if (own) NoteSkillUsed(code);
  if (!npc) WarSkillSceneEffect(code, own);
  h->AreaShape = 4;
  h->TargetCellX = static_cast<uint8_t>(tx);
  h->TargetCellY = static_cast<uint8_t>(ty);
  h->AimCellX = static_cast<uint8_t>(ax);
  h->AimCellY = static_cast<uint8_t>(ay);
  if (npc) h->Gauge = 0;
}

void WarAttack(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  const int tx = r.U16(), ty = r.U16();
  const uint8_t facing = r.U8();
  int slot = -1;
  bool npc = false;
  Human* h = Combatant(f, id, slot, npc);
  if (!h || !OnGrid(tx, ty)) return;
  if (npc || slot != 0) h->StanceCommand = 0;
  h->ActionState = npc ? 2 : 3;
  h->ActionStep = 1;
  h->ActionId = 801201;
  h->AreaShape = npc ? 5 : 8;
  h->TargetCellX = h->AimCellX = static_cast<uint8_t>(tx);
  h->TargetCellY = h->AimCellY = static_cast<uint8_t>(ty);
  h->Facing = facing;
  if (npc) h->Gauge = 0;
}

void WarPlacement(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  const int x = r.U16(), y = r.U16();
  int slot = -1;
  bool npc = false;
  Human* h = Combatant(f, id, slot, npc);
  if (!h || !OnGrid(x, y)) return;
  LiftCombatantFootprint(f, *h);
  h->CellX = static_cast<uint8_t>(x);
  h->CellY = static_cast<uint8_t>(y);
  PlaceFigureOnCell(f, *h);
  if (npc) h->InUse = 1;
  if (!h->Hidden) LayCombatantFootprint(f, *h, 1, y, x, h->Side, npc ? h->FootprintShape : 0);
  if (!npc && id == OwnManIdForFight()) {
    for (int cy = 0; cy <= f.GridExtent && cy <= kGridMax; ++cy)
      for (int cx = 0; cx <= f.GridExtent && cx <= kGridMax; ++cx) f.Cell(cy, cx).MoveMark = 0;
    CenterFightView(f, f.Players[0].PixelOffsetX, f.Players[0].PixelOffsetY);
  }
  f.PlayersChanged = 1;
  f.NpcsChanged = 1;
  f.GridDirty = 1;
}

void WarMiss(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  int slot = -1;
  bool npc = false;
  Human* h = Combatant(f, id, slot, npc);
  if (!h) return;
  h->MissLabel.Text.Set("Miss");
  h->MissLabelShown = 1;
  h->MissLabel.X = h->PixelOffsetX + 110;
  h->MissLabel.Y = h->PixelOffsetY - 12;
}

void WarSkillKey(TMsgBody& r) {
  const uint8_t s = r.U8();
  if (!qe_WarHud || !ActiveFight || s < 1 || s > 4) return;
  if (qe_WarHud->Slots[s].Kind == 1) NoteSkillUsed(static_cast<uint16_t>(qe_WarHud->Slots[s].Code));
}
