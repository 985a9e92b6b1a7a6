#include "fight/RV_Messages.h"

#include <stdexcept>

#include "fight/RV_BuildingEvents.h"
#include "fight/RV_Fight.h"
#include "fight/RV_FormationEvents.h"
#include "fight/RV_EventReader.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcEvents.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "core/qe_mannames.h"
#include "net/qe_comm.h"
#include "net/qe_protocol.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"
#include "world/qe_world.h"

// ---------------------------------------------------------------------------------------------------------
// Field functions

std::string BoolToText(bool flag) { return std::string(1, flag ? '\x01' : '\x00'); }

bool TextIsTrue(std::string_view text) { return !text.empty() && static_cast<uint8_t>(text[0]) == 1; }

std::string WordToText(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string LongToText(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}

std::string EncodeLong(int32_t value) { return LongToText(value); }

bool HasStatusBit(int status, uint32_t word) {
  static constexpr int8_t kBit[28] = {-1, 4, 7, 9, 3, 0, 8, 2, 5, 1, 10, 11, 12, 13, 15,
                                      -1, 14, -1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6};
  if (status < 0 || status > 27 || kBit[status] < 0) return false;
  return (word >> kBit[status]) & 1u;
}

uint8_t FightDeriveCheckByte(int selector) {
  if (selector < 1 || selector > 12 || !qe_Commute) return 0;
  return qe_Commute->DeriveCheckByte(selector);
}

int FightCheckSelector(uint32_t sum) {
  const int32_t count = qe_Commute ? qe_Commute->CheckDerivationCount : 0;
  if (count <= 0) return 0;
  return static_cast<int>(sum % static_cast<uint32_t>(count)) + 1;
}

// ---------------------------------------------------------------------------------------------------------
// Reading a body

namespace {

// A message that cannot be handled further ends with its kind and length in the warning log.
using TFightBodyError = TFightEventEnd;
using TFightBody = TFightEventReader;

constexpr int32_t kNpcIdBase = 100000000;

bool IsNpcId(int32_t id) { return id >= kNpcIdBase; }

// The slot of an NPC id; an id naming a slot of 250 or more ends the message.
int NpcSlotOfId(int32_t id) {
  const int slot = (id % kNpcIdBase) / 100000;
  if (slot < 0 || slot >= 250) throw TFightBodyError("NPC slot out of range");
  return slot;
}

void CheckCell(int y, int x) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) throw TFightBodyError("cell out of range");
}

int32_t OwnManId() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }

std::string MapObjectName(int32_t index) {
  if (index < 0 || index > 3199 || !qe_FightServices.MapObjectName) return {};
  return qe_FightServices.MapObjectName(index);
}

}  // namespace

// Name, looks and man slot of a player from the man on the map; a missing man leaves an empty name and
// looks 0 and answers false.
bool FillFromMan(Human& h, int32_t id) {
  const int32_t slot = qe_ManManager ? qe_ManManager->IndexOfId(id) : -1;
  Tqe_Man* man = slot >= 0 && qe_ManManager ? qe_ManManager->GetMan(slot) : nullptr;
  h.NpcRecordIndex = slot;
  if (!man) {
    h.BodyLook = 0;
    h.HeadLook = 0;
    h.Name.Clear();
    return false;
  }
  h.BodyLook = man->GetBodyKind();
  h.HeadLook = man->GetHeadKind();
  if (qe_Commute && qe_Commute->UsingAlternateSocket()) {
    const std::string server = qe_FightServices.ManServerName ? qe_FightServices.ManServerName(slot) : std::string();
    h.Name.Set(ShortenManName(server) + " " + man->GetName());
  } else {
    h.Name.Set(man->GetName());
  }
  return true;
}

int32_t ManMaxLife(int32_t slot) {
  if (slot == 0 && qe_Role) return qe_Role->qiMax;
  return qe_FightServices.ManMaxLife ? qe_FightServices.ManMaxLife(slot) : 0;
}

namespace {

void StatusesFromMask(Human& h, uint32_t mask) {
  for (int k = 1; k <= 27; ++k) h.StatusValues[k] = HasStatusBit(k, mask) ? 1 : 0;
}

// An arriving NPC's life against its record's maximum, its size and footprint, and its map object.
void SetNpcBody(TRV_Fight& f, int slot, const NpcRecord& rec, int32_t life, uint16_t objectIndex) {
  Human& h = f.Npcs[slot];
  h.Life = life;
  h.MaxLife = rec.Long37;
  SetNpcSize(h, rec);
  SetNpcFootprint(f, slot);
  h.MapObjectIndex = objectIndex;
}

void ApplyOwnerValues(Human& h) {
  if ((h.Code != 60236 && h.Code != 60237) || h.OwnerId == 0 || !qe_FightServices.OwnerValues) return;
  for (const auto& [owner, value] : qe_FightServices.OwnerValues())
    if (owner != 0 && owner == h.OwnerId) h.MaxLife = value;
}

// The slot of a player who joins: the own record, or the first slot 1..249 that is free or already holds
// the id (a player listed again keeps one record); -1 when every slot is taken.
int PlayerSlotFor(TRV_Fight& f, int32_t id) {
  if (id == OwnManId()) return 0;
  for (int j = 1; j < 250; ++j)
    if (!f.Players[j].InUse || f.Players[j].Id == id) return j;
  return -1;
}

// A combatant by id for the update messages: players among 0..ScanCount - 1, NPCs by their slot.
Human* FindUpdateTarget(TRV_Fight& f, int32_t id, bool& isNpc) {
  isNpc = false;
  if (f.ScanCount == 0) return nullptr;
  if (IsNpcId(id)) {
    isNpc = true;
    Human& n = f.Npcs[NpcSlotOfId(id)];
    return n.InUse && n.Id == id ? &n : nullptr;
  }
  for (int j = 0; j < f.ScanCount && j < 250; ++j)
    if (f.Players[j].InUse && f.Players[j].Id == id) return &f.Players[j];
  return nullptr;
}

bool HeroLifeOf(int role, int32_t& life) { return HeroRoleLife(role, life); }

// ---- kind 198
void HandleOwnPermit(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (own.Id != OwnManId()) return;
  if (IsRealTimeBattle()) own.ActionPermit = 1;
  own.GaugeSpeed = 1;
  if (f.FightKind == 15 && own.ActionState != 0) {
    own.ActionState = 0;
    // The grant ends the own action: as at an action's own end, the marks follow what is pending now (nothing
    // once the action went), so the last command's marks do not stay under the command bar that comes back.
    MarkReachForMode(f, 3);
  }
}

// ---- kind 220
void HandleCombatantList(TRV_Fight& f, const TFightBody& b) {
  SaveControlCaption(f);
  const uint16_t n = b.Word(0);
  if (n == 0 || b.Size() < 2) throw TFightBodyError("empty combatant list");
  const size_t r = (b.Size() - 2) / n;
  if (r != 20 && r < 26) throw TFightBodyError("combatant record size");
  const bool narrow = r == 20;
  const int32_t ownId = OwnManId();
  for (size_t i = 0; i < n; ++i) {
    const size_t o = 2 + i * r;
    const int32_t id = b.Long(o);
    const uint8_t side = b.Byte(o + 4), cy = b.Byte(o + 5), cx = b.Byte(o + 6), facing = b.Byte(o + 7);
    const int32_t life = b.Long(o + 8);
    const uint16_t objectIndex = b.Word(o + 12);
    const uint32_t mask = narrow ? b.Byte(o + 14) : b.Word(o + 14);
    const size_t k = narrow ? 15 : 16;
    const uint8_t hidden = b.Byte(o + k);
    const int32_t owner = b.Long(o + k + 1);
    const bool lifeLimit = !narrow && b.Byte(o + 21) == 1;
    const int32_t maxLife = narrow ? 0 : b.Long(o + 22);
    CheckCell(cy, cx);
    if (IsNpcId(id)) {
      const int slot = NpcSlotOfId(id);
      Human& h = f.Npcs[slot];
      if (h.InUse) continue;
      const NpcRecord& rec = TakeNpcIdentity(h, id);
      const int32_t code = h.Code;
      SeatArrivingCombatant(f, h, side, cy, cx, facing);
      if ((code == 60236 || code == 60237) && facing == 0xFF) {
        h.FacingAdopted = 1;
        h.Facing = f.Players[0].Facing;
      }
      if (f.FightKind == 7 && code >= 22074 && code <= 22108 && facing == 0) h.Facing = 3;
      PlaceFigureOnCell(f, h);
      SetNpcBody(f, slot, rec, life, objectIndex);
      StatusesFromMask(h, mask);
      h.Hidden = hidden;
      h.OwnerId = owner;
      if (lifeLimit) h.MaxLife = maxLife;
      if (owner > 0 && owner < 200000000)
        for (int j = 0; j < 250; ++j)
          if (f.Players[j].Id == owner) {
            h.OwnerIndex = j;
            break;
          }
      if (code == 38179) h.Hidden = owner != f.Players[0].Id ? 1 : 0;
      if (code == 38520 && h.OwnerIndex >= 0 && h.OwnerIndex < 250) h.MaxLife = f.Players[h.OwnerIndex].MaxLife;
      ApplyOwnerValues(h);
      h.Down = 0;
      h.Name.Set(objectIndex == 0 ? rec.Name : MapObjectName(objectIndex));
      h.MaskedCellY = static_cast<uint8_t>(cy ^ FightNpcCellMask(ownId, f.RandomCursor, slot, false));
      h.MaskedCellX = static_cast<uint8_t>(cx ^ FightNpcCellMask(ownId, f.RandomCursor, slot, true));
      KnockOutCombatant(f, slot, 2);
      if (!f.PresetNpcs[slot].Name.Empty()) h.Name = f.PresetNpcs[slot].Name;
      if (h.Life > 0) LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, h.FootprintShape);
      else LiftCombatantFootprint(f, h);
      InitCombatantAi(f, slot);
      h.AiBlockCopy = f.AiBlocks[slot];
      continue;
    }
    const int j = PlayerSlotFor(f, id);
    if (j < 0) continue;
    Human& h = f.Players[j];
    h.Id = id;
    h.Code = id;
    if (j == 0) {
      h.ArrivalOrder = static_cast<uint8_t>(RandInt(250));
      FillFromMan(h, id);
      SeatArrivingCombatant(f, h, side, cy, cx, facing);
      h.Life = life;
      h.MapObjectIndex = objectIndex;
      h.Hidden = hidden;
      if (hidden) h.CellY = h.CellX = 0;
      if (h.LinkedNpcIndex >= 0 && h.LinkedNpcIndex < 250 && f.Npcs[h.LinkedNpcIndex].Code == 38179) h.Hidden = 1;
      h.OwnerId = owner;
      PlaceFigureOnCell(f, h);
      if (f.FightKind == 28) {
        if (qe_FightServices.TeamMemberIds)
          for (int32_t member : qe_FightServices.TeamMemberIds())
            if (member == h.Id) h.TeamMember = 1;
        if (RV) {
          h.EffectMark = RV->SavedOwnRecord.EffectMark;
          h.EffectMark2 = RV->SavedOwnRecord.EffectMark2;
        }
      }
      h.Down = 0;
      KnockOutCombatant(f, 0, 1);
      continue;
    }
    h.ArrivalOrder = static_cast<uint8_t>(i);
    const bool manFound = FillFromMan(h, id);
    SeatArrivingCombatant(f, h, side, cy, cx, facing);
    h.Life = life;
    if (f.FightKind != 12 && !manFound) h.Life = 0;
    h.MaxLife = manFound ? ManMaxLife(h.NpcRecordIndex) : 0;
    if (h.MaxLife < h.Life) h.MaxLife = h.Life;
    h.MapObjectIndex = objectIndex;
    if (f.FightKind == 13 && qe_FightServices.LargeBattleEntry) {
      int32_t role = 0;
      uint8_t mark = 0;
      if (qe_FightServices.LargeBattleEntry(h.Id, role, mark)) {
        h.HeroRole = static_cast<uint8_t>(role);
        int32_t roleLife = 0, roleMax = 0, roleInner = 0;
        if (qe_FightServices.ContestRole && qe_FightServices.ContestRole(h.HeroRole, roleLife, roleMax, roleInner))
          h.MaxLife = roleMax;
        h.LargeBattleMark = mark;
      }
    }
    if (f.FightKind == 11) {
      int32_t hero = 0;
      if (qe_FightServices.HeroPair && qe_FightServices.HeroPair(h.Id, hero)) h.HeroRole = static_cast<uint8_t>(hero);
      h.InnerForce = 1000;
      int32_t heroLife = 0;
      if (HeroLifeOf(h.HeroRole, heroLife)) h.Life = h.MaxLife = heroLife;
    }
    StatusesFromMask(h, mask);
    CopyManStatuses(f, j);
    h.Hidden = hidden;
    if (hidden) h.CellY = h.CellX = 0;
    if (h.LinkedNpcIndex >= 0 && h.LinkedNpcIndex < 250 && f.Npcs[h.LinkedNpcIndex].Code == 38179) h.Hidden = 0;
    h.OwnerId = owner;
    h.Down = 0;
    PlaceFigureOnCell(f, h);
    if (lifeLimit) h.MaxLife = maxLife;
    KnockOutCombatant(f, j, 1);
    if (h.Life > 0) LayCombatantFootprint(f, h, 1, h.CellY, h.CellX, h.Side, 0);
    else LiftCombatantFootprint(f, h);
  }
  if (RV) RV->FightDataArrived = 1;
  CountCombatants(f);
  CountCombatantsBySide(f);
  f.PlayersChanged = 1;
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

// ---- kind 221
void HandleJoiners(TRV_Fight& f, const TFightBody& b) {
  if (b.Size() < 2) throw TFightBodyError("short joiner list");
  const uint8_t n = b.Byte(0);
  const uint8_t side = b.Byte(1);
  if (n == 0) throw TFightBodyError("empty joiner list");
  const size_t r = (b.Size() - 2) / n;
  if (r < 11) throw TFightBodyError("joiner record size");
  const bool narrow = r == 11;
  for (size_t i = 0; i < n; ++i) {
    const size_t o = 2 + i * r;
    const int32_t id = b.Long(o);
    const int32_t life = b.Long(o + 4);
    const uint16_t objectIndex = b.Word(o + 8);
    const uint32_t mask = narrow ? b.Byte(o + 10) : b.Word(o + 10);
    if (IsNpcId(id)) {
      const int slot = NpcSlotOfId(id);
      Human& h = f.Npcs[slot];
      if (h.InUse) continue;
      h.InUse = 1;
      h.ArrivalOrder = static_cast<uint8_t>(i);
      const NpcRecord& rec = TakeNpcIdentity(h, id);
      SetNpcBody(f, slot, rec, life, objectIndex);
      h.Name.Set(MapObjectName(objectIndex));
      StatusesFromMask(h, mask);
      ApplyOwnerValues(h);
      h.Down = 0;
      h.Side = side;
      NoteHighestSide(f, side);
      continue;
    }
    const int j = PlayerSlotFor(f, id);
    if (j < 0) continue;
    Human& h = f.Players[j];
    h.InUse = 1;
    h.ArrivalOrder = static_cast<uint8_t>(i);
    h.Id = id;
    const bool manFound = FillFromMan(h, id);
    h.Life = life;
    h.MapObjectIndex = objectIndex;
    h.Down = 0;
    h.Side = side;
    NoteHighestSide(f, side);
    if (j == 0) continue;
    h.Code = id;
    if (!manFound) h.Life = 0;
    h.MaxLife = manFound ? ManMaxLife(h.NpcRecordIndex) : 0;
    if (h.MaxLife < h.Life) h.MaxLife = h.Life;
    StatusesFromMask(h, mask);
    CopyManStatuses(f, j);
  }
  if (RV) RV->FightDataArrived = 1;
  CountCombatants(f);
  CountCombatantsBySide(f);
  f.OutcomeDirty = 1;
  f.GridDirty = 1;
}

// ---- kinds 222..225, 231
void HandleStance(TRV_Fight& f, const TFightBody& b) {
  const int32_t id = b.Long(0);
  const uint8_t stance = b.Byte(4);
  bool isNpc = false;
  if (Human* h = FindUpdateTarget(f, id, isNpc)) h->StanceCommand = stance;
}

void HandleScores(TRV_Fight& f, const TFightBody& b) {
  for (size_t g = 0; g < b.Size() / 8; ++g) {
    bool isNpc = false;
    if (Human* h = FindUpdateTarget(f, b.Long(g * 8), isNpc)) h->ContestScore = b.Long(g * 8 + 4);
  }
}

void HandleStatusValues(TRV_Fight& f, const TFightBody& b) {
  for (size_t g = 0; g < b.Size() / 7; ++g) {
    const size_t o = g * 7;
    const int32_t id = b.Long(o);
    const uint8_t k = b.Byte(o + 4);
    if (k > 27) throw TFightBodyError("status number out of range");
    const int32_t value = static_cast<int32_t>(b.Word(o + 5)) - 30000;
    if (value < -32768 || value > 32767) throw TFightBodyError("status value out of range");
    bool isNpc = false;
    Human* h = FindUpdateTarget(f, id, isNpc);
    if (!h) continue;
    if (!isNpc) {
      h->StatusValues[k] = static_cast<int16_t>(value);
      Human& own = f.Players[0];
      if (k == 10 && value == 0 && f.AutoMode && own.LinkedNpcIndex >= 0 && own.LinkedNpcIndex < 250 &&
          f.Npcs[own.LinkedNpcIndex].Code == 38179) {
        own.Side = own.SavedSide;
        SendFightAction(f, 214, 0, 0);
        f.AutoMode = 0;
      }
      if (id == own.Id && qe_Role) qe_Role->status[k] = static_cast<int16_t>(value);
      f.StatusChanged = 1;
    } else if (f.FightKind != 9 && !(h->Code >= 57000 && h->Code <= 57038)) {
      h->StatusValues[k] = static_cast<int16_t>(value);
    }
  }
}

void HandleFacings(TRV_Fight& f, const TFightBody& b) {
  for (size_t g = 0; g < b.Size() / 5; ++g) {
    const int32_t id = b.Long(g * 5);
    const uint8_t facing = b.Byte(g * 5 + 4);
    bool isNpc = false;
    if (Human* h = FindUpdateTarget(f, id, isNpc)) h->Facing = facing;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The entry

void HandleFightMessage(uint8_t kind, const std::string& payload) {
  TRV_Fight* f = ActiveFight;
  if (!f) return;
  // Messages only raise the step's flags; the timed step clears them once it has acted on them (clearing
  // them per message would lose an earlier message's call for a decision, such as a knock-out's).
  f->MessageArrived = 1;
  if (kind < 198 || kind > 251) return;
  const TFightBody b(payload);
  try {
    switch (kind) {
      case 198: HandleOwnPermit(*f); break;
      case 210: RunFightEvent(*f, kind, payload, HandleCellMarkEvent); break;
      case 211: RunFightEvent(*f, kind, payload, HandlePlayerMoveEvent); break;
      case 212: RunFightEvent(*f, kind, payload, HandleNpcMoveEvent); break;
      case 213: RunFightEvent(*f, kind, payload, HandleSpeedEvent); break;
      case 214: RunFightEvent(*f, kind, payload, HandleSideEvent); break;
      case 215: RunFightEvent(*f, kind, payload, HandleActionEvent); break;
      case 216: RunFightEvent(*f, kind, payload, HandleLifeEvent); break;
      case 217: RunFightEvent(*f, kind, payload, HandleLifeEchoEvent); break;
      case 219: RunFightEvent(*f, kind, payload, HandleJoinEvent); break;
      case 227: RunFightEvent(*f, kind, payload, HandlePlaceEvent); break;
      case 228: RunFightEvent(*f, kind, payload, HandleGroundItemEvent); break;
      case 230: RunFightEvent(*f, kind, payload, HandleLeaveEvent); break;
      case 232: RunFightEvent(*f, kind, payload, HandlePickedUpEvent); break;
      case 239: RunFightEvent(*f, kind, payload, HandleStatusMarkEvent); break;
      case 244: RunFightEvent(*f, kind, payload, HandleEndAnnounceEvent); break;
      case 246: RunFightEvent(*f, kind, payload, HandleUseFailedEvent); break;
      case 249: RunFightEvent(*f, kind, payload, HandleEscapeEvent); break;
      case 220: HandleCombatantList(*f, b); break;
      case 221: HandleJoiners(*f, b); break;
      case 222: HandleStance(*f, b); break;
      case 223: f->Players[0].Gauge = 43; break;
      case 224: HandleScores(*f, b); break;
      case 225: HandleStatusValues(*f, b); break;
      case 231: HandleFacings(*f, b); break;
      case 226: HandleFormationAnnouncements(*f, payload); break;
      case 229: HandleCooperation(*f, payload); break;
      case 233: HandleNpcJoin(*f, payload); break;
      case 234: HandleOwnedNpcJoin(*f, payload); break;
      case 235: HandleWarPhase(*f, payload); break;
      case 236: HandleFormationHolds(*f, payload); break;
      case 237: HandleLagQuery(*f); break;
      case 238: HandleFormationData(*f, payload); break;
      case 240: HandleBuildingLayout(*f, payload); break;
      case 241: HandleBuildingOwner(*f, payload); break;
      case 242: HandleBuildingLife(*f, payload); break;
      case 243: HandleBuildingMarks(*f, payload); break;
      case 245: HandleTigerToken(*f, payload); break;
      case 247: HandleNpcBehaviour(*f, payload); break;
      case 248: HandleOwnedNpcLevels(*f, payload); break;
      case 250: HandleSceneObjectSetUp(*f, payload); break;
      case 251: HandleSceneObjectLife(*f, payload); break;
      default: break;
    }
  } catch (const TFightBodyError& e) {
    WriteWarningLog("fight message " + std::to_string(kind) + " of " + std::to_string(payload.size()) +
                    " bytes dropped: " + e.what());
  }
}

void CopyManStatuses(TRV_Fight& f, int player) {
  if (player < 0 || player >= 250 || !qe_ManManager || !qe_FightServices.ManStatusBytes) return;
  const int32_t slot = qe_ManManager->IndexOfId(f.Players[player].Id);
  if (slot < 0) return;
  uint8_t statuses[7] = {};
  if (!qe_FightServices.ManStatusBytes(slot, statuses)) return;
  for (int k = 21; k <= 27; ++k) {
    const uint8_t v = statuses[k - 21];
    if (v == 0 || v == 1) f.Players[player].StatusValues[k] = v;
  }
}

void FaceEntryTarget(TRV_Fight& f, int table, uint8_t status, int index, const std::string& payload) {
  if (status != 11 || index < 0 || index >= 250) return;
  const int32_t id = ReadLongFromText(payload.size() > 5 ? std::string_view(payload).substr(5) : std::string_view());
  Human* records = table == 0 ? f.Players : f.Npcs;
  const int count = table == 0 ? f.PlayerCount : f.NpcCount;
  for (int j = 0; j < count && j < 250; ++j) {
    if (!records[j].InUse || records[j].Id != id) continue;
    Human& me = records[index];
    me.Facing = DirectionBetweenPoints(f, me.PixelOffsetX, me.PixelOffsetY, records[j].PixelOffsetX,
                                       records[j].PixelOffsetY, me.Facing);
    break;
  }
  if (table == 0 && index == 0) SendFightAction(f, 231, 0, 0);
  else if (table == 1 && f.WarFlag) SendFightAction(f, 231, 0, 1);
}

void ApplyCaptureStatus(TRV_Fight& f, uint8_t status, int npc) {
  if (npc < 0 || npc >= 250) return;
  Human& h = f.Npcs[npc];
  if (h.Code < 40116 || h.Code > 40122) return;
  if (status == 14) {
    GameNotice("拥有马的数量己达上限,无法再捕捉", 0);
    return;
  }
  if (status != 13) return;
  h.Captured = 1;
  h.CaptureStage = 0;
  int best = 99;
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      const StartZoneCell& z = f.StartZones[y][x];
      if (!z.InField || z.EscapePoint != 1) continue;
      const int d = GridDistance(f, y, x, h.CellY, h.CellX);
      if (d < best) {
        best = d;
        h.ExitCellY = y;
        h.ExitCellX = x;
      }
    }
}

void SaveControlCaption(TRV_Fight& f) {
  if (f.FightKind != 14 || (f.SceneId != 645500 && f.SceneId != 645600 && f.SceneId != 819100)) return;
  if (!qe_FightServices.GetPlaceCaption || !qe_FightServices.SetPlaceCaption) return;
  f.SavedControlCaption = qe_FightServices.GetPlaceCaption();
  qe_FightServices.SetPlaceCaption(qe_FightServices.SceneName ? qe_FightServices.SceneName(3337) : std::string());
}
