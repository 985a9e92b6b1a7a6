#include "features/contest/qe_warmode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/qe_warmode_events.h"
#include "features/contest/qe_warmode_field.h"
#include "features/contest/qe_warmode_heroes.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Main.h"
#include "fight/RV_Outcome.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Time.h"
#include "fight/RV_WarMode.h"
#include "fight/sov_Warkind19Form.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kWarModeKind = 252;
constexpr int32_t kFirstNpcId = 100000000;
constexpr int kSeats = 14;

bool heroChosen = false;

void Warn(uint8_t sub, const char* what) {
  WriteWarningLog("war mode " + std::to_string(sub) + ": " + what);
}

template <size_t N>
void ReadBlock(TMsgBody& r, std::array<uint8_t, N>& block) {
  r.Bytes(block.data(), N);
}

int32_t Le32(std::span<const uint8_t> b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return static_cast<int32_t>(v);
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
void Put32(std::span<uint8_t> b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(std::span<uint8_t> b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The plain fields the fight rules read follow the seat's blocks.
void SyncSeat(WarSeatRecord& s) {
  s.HeroNumber = s.HeroBlock[1];
  for (int k = 1; k <= 5; ++k) s.SkillLevels[static_cast<size_t>(k)] = s.HeroBlock[41 + static_cast<size_t>(k)];
  for (size_t i = 0; i < 6; ++i) s.ItemCodes[i] = Le16(s.ItemBlock, 3 * i);
}

WarSeatRecord* SeatOfId(int32_t id) {
  const int seat = WarSeatOfId(id);
  return seat ? &WarSeats[static_cast<size_t>(seat)] : nullptr;
}

int32_t OwnId() { return OwnManIdForFight(); }
int NowMap() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0; }

TRV_Fight* Fight() { return ActiveFight; }

// The fight halts while pause is 1; every NPC in use forgets its target, its intent and its action.
void HaltAndResetNpcs(TRV_Fight& f, uint8_t pause) {
  f.Halted = pause == 1 ? 1 : 0;
  for (Human& n : f.Npcs)
    if (n.InUse) {
      n.TargetIndex = -1;
      n.AiIntent = 0;
      n.ActionState = 0;
      n.ActionStep = 0;
    }
}

// The first in-use player combatant among the scanned slots with the id; -1 when none.
int PlayerSlotOfId(const TRV_Fight& f, int32_t id, int limit) {
  for (int i = 0; i < limit && i < 250; ++i)
    if (f.Players[i].InUse && f.Players[i].Id == id) return i;
  return -1;
}
int ScanLimit(const TRV_Fight& f) { return std::min(250, f.PlayerCount + f.NpcCount); }

// The combatants are in place: the fight screen may set the battle up on its next frame.
void CombatantsReady() {
  if (RV) RV->FightDataArrived = 1;
}

// A local fight start has entered the fight screen: its battle scene is laid out at once, so that the heroes
// that follow stand on the scene's cells (their pixel places come from the laid-out grid).
void LayOutLocalBattle() {
  if (!RV) return;
  CombatantsReady();
  RV->StartFightWhenReady();
}

void SharedTail(TRV_Fight& f) {
  CountCombatants(f);
  CountCombatantsBySide(f);
  f.PlayersChanged = 1;
  f.NpcsChanged = 1;
  f.GridDirty = 1;
}

// Sets player slot i up from seat s. False (nothing set up) when the seat's cell lies outside the grid.
bool SeatToCombatant(TRV_Fight& f, int seat, int i) {
  const WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
  const uint16_t x = Le16(s.PlaceBlock, 0), y = Le16(s.PlaceBlock, 2);
  if (x > kGridMax || y > kGridMax || (f.GridExtent && (x > f.GridExtent || y > f.GridExtent))) return false;
  Human& h = f.Players[i];
  h.WarTeam = static_cast<uint8_t>(seat);
  h.Id = h.Code = s.PlayerId;
  h.ArrivalOrder = static_cast<uint8_t>(RandInt(250));
  const int hero = s.HeroNumber;
  h.BodyLook = static_cast<int16_t>(HeroLookCode(hero));
  Tqe_Man* man = nullptr;
  if (qe_ManManager) {
    const int32_t at = qe_ManManager->IndexOfId(s.PlayerId);
    h.NpcRecordIndex = at;
    man = at >= 0 ? qe_ManManager->GetMan(at) : nullptr;
  }
  h.HeadLook = man ? static_cast<int16_t>(man->GetHeadKind()) : 0;
  h.Name.Set(HeroName(hero));
  h.InUse = 1;
  h.Side = s.HeroBlock[2];
  NoteHighestSide(f, h.Side);
  h.CellX = static_cast<uint8_t>(x);
  h.CellY = static_cast<uint8_t>(y);
  h.Facing = 0;
  h.Life = Le32(s.StatBlock, 0);
  h.MaxLife = Le32(s.StatBlock, 4);
  h.InnerForce = Le32(s.StatBlock, 8);
  PlaceFigureOnCell(f, h);
  h.Hidden = 0;
  KnockOutCombatant(f, i, 1);
  h.GaugeSpeed = 1;
  h.GaugeRemainder = 0;
  h.SavedGaugeSpeed = 1;
  h.MoveRange = s.HeroBlock[3];
  if (i == 0 && h.GaugeTimer) h.GaugeTimer->Restart();
  return true;
}

// The player slot an entry takes: 0 for the own id, else the first free slot 1..249; -1 when none.
int SlotForEntry(const TRV_Fight& f, int32_t id) {
  if (id == OwnId()) return 0;
  for (int i = 1; i < 250; ++i)
    if (f.Players[i].Id == 0) return i;
  return -1;
}

// Reads the hero, stat and place blocks of an entry into the seat with the id (nullptr: read and dropped).
void ReadBattleBlocks(TMsgBody& r, WarSeatRecord* s, bool items) {
  WarSeatRecord dropped;
  WarSeatRecord& t = s ? *s : dropped;
  ReadBlock(r, t.HeroBlock);
  ReadBlock(r, t.StatBlock);
  ReadBlock(r, t.PlaceBlock);
  if (items) ReadBlock(r, t.ItemBlock);
  SyncSeat(t);
}

// ---- the seat table

void ChoseHero(TMsgBody& r) {
  const int32_t id = r.I32();
  const uint8_t nameIndex = r.U8(), hero = r.U8();
  if (id < 0 || nameIndex > kWarHeroes || hero < 1 || hero > kWarHeroes) return Warn(2, "value out of range");
  if (!qe_PlayerManager) return;
  const int32_t at = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = at >= 0 ? qe_PlayerManager->GetPlayer(at) : nullptr;
  if (!p) return;
  GameNotice(p->GetName() + " 选择了 " + " " + HeroName(nameIndex), 0);
  const int map = NowMap();
  const bool room = map == 17004 || map == 17174 || map == 17175 || (map >= 17316 && map <= 17333) ||
                    (map >= 17347 && map <= 17356);
  if (room && qe_NPCManager)
    for (int32_t i = 0; i < Tqe_NPCManager::kSlots; ++i) {
      Tqe_NPC* npc = qe_NPCManager->GetNpc(i);
      if (npc && npc->Code == HeroNpcCode(hero)) {
        Tqe_NPCManager::SetNpcShown(*npc, 0);
        break;
      }
    }
  if (id == OwnId()) heroChosen = true;
}

void TakeSeatEntry(WarSeatRecord& s, int32_t id, uint8_t hero) {
  s.PlayerId = id;
  s.HeroBlock[1] = hero;
  SyncSeat(s);
}

void SeatList(TMsgBody& r) {
  const uint8_t mode = r.U8();
  if (mode == 1 || mode == 4) {
    while (r.Remaining() >= 5) {
      const int32_t id = r.I32();
      const uint8_t hero = r.U8();
      if (id < 0) continue;
      for (int s = 1; s <= kSeats; ++s)
        if (WarSeats[static_cast<size_t>(s)].PlayerId == 0) {
          TakeSeatEntry(WarSeats[static_cast<size_t>(s)], id, hero);
          break;
        }
    }
  } else if (mode == 3) {
    for (int first : {1, 8}) {
      const uint8_t count = r.U8();
      for (int k = 0; k < count; ++k) {
        const int32_t id = r.I32();
        const uint8_t hero = r.U8();
        const int seat = first + k;
        if (id >= 0 && seat < first + 7) TakeSeatEntry(WarSeats[static_cast<size_t>(seat)], id, hero);
      }
    }
  }
}

// Entries of a fixed size while bytes remain.
template <typename F>
void ForEachWholeEntry(TMsgBody& r, size_t size, F each) {
  while (r.Remaining() >= size) {
    const size_t start = r.Pos();
    const int32_t id = r.I32();
    each(id, r);
    r.Seek(start + size);
  }
}
// The same; a cut-off last entry then ends with the range error.
template <typename F>
void ForEachEntry(TMsgBody& r, size_t size, F each) {
  ForEachWholeEntry(r, size, each);
  if (!r.AtEnd()) r.Need(size);
}

void SeatField(uint8_t sub, int32_t id, TMsgBody& r) {
  WarSeatRecord* s = SeatOfId(id);
  const uint32_t value = r.U32();
  if (!s || id <= 0) return;
  std::span<uint8_t> hero(s->HeroBlock);
  switch (sub) {
    case 10: Put32(hero, 38, static_cast<int32_t>(value)); break;
    case 17: Put32(hero, 30, static_cast<int32_t>(value)); break;
    case 18: Put32(hero, 34, static_cast<int32_t>(value)); break;
    default:
      if (sub >= 12 && sub <= 16) {
        Put16(hero, 20 + 2 * static_cast<size_t>(sub - 12), static_cast<uint16_t>(value));
      } else if (sub >= 50 && sub <= 54) {
        // The value carries the bonus raised by 5,536 (its 16-bit sum with 60,000 is the bonus).
        static constexpr std::array<size_t, 5> kStat = {3, 4, 5, 1, 2};
        const auto bonus = static_cast<uint16_t>(static_cast<uint16_t>(value) + 60000u);
        Put16(hero, 20 + 2 * (kStat[static_cast<size_t>(sub - 50)] - 1), bonus);
      }
      break;
  }
}

void SkillLevel(int32_t id, TMsgBody& r) {
  const uint8_t skill = r.U8(), level = r.U8(), points = r.U8();
  WarSeatRecord* s = SeatOfId(id);
  if (!s || id <= 0 || skill < 1 || skill > 5) return;
  s->HeroBlock[41 + skill] = level;
  s->HeroBlock[47] = points;
  SyncSeat(*s);
  if (skill <= 4 && id == OwnId() && qe_WarHud) qe_WarHud->SetSkillLevel(skill, std::max<int>(1, level));
}

void ItemSlot(TMsgBody& r) {
  const int32_t id = r.I32();
  const uint8_t slot = r.U8();
  const uint16_t code = r.U16();
  uint8_t count = r.U8();
  WarSeatRecord* s = SeatOfId(id);
  if (!s || id <= 0 || slot < 1 || slot > 6) return;
  if (code == 0) count = 0;
  std::span<uint8_t> items(s->ItemBlock);
  const uint16_t oldCode = Le16(s->ItemBlock, 3 * static_cast<size_t>(slot - 1));
  const uint8_t oldCount = s->ItemBlock[3 * static_cast<size_t>(slot - 1) + 2];
  if (id == OwnId()) WarShopSlotChanged(oldCode, oldCount, code, count);
  Put16(items, 3 * static_cast<size_t>(slot - 1), code);
  items[3 * static_cast<size_t>(slot - 1) + 2] = count;
  SyncSeat(*s);
}

void ItemCheck(TMsgBody& r) {
  const int32_t id = r.I32();
  const uint8_t slot = r.U8();
  const uint16_t code = r.U16();
  const WarSeatRecord* s = SeatOfId(id);
  if (!s || id <= 0 || slot < 1 || slot > 6) return;
  if (s->ItemCodes[static_cast<size_t>(slot - 1)] != code && qe_Role && qe_Role->stageByte != 0)
    GameNotice("物品号码不对", 1);
}

// ---- combatants

void BattleStart(Tqe_Session& session, TMsgBody& r, bool items, uint8_t sub) {
  const size_t size = items ? 94 : 76;
  if (sub == 4) {
    const uint8_t mode = r.U8();
    LoadHeroTables();
    if (mode == 1) {
      StartWarModeFight(session, 1700100);
      heroChosen = false;
    } else if (mode >= 2 && mode <= 6) {
      StartWarModeFight(session, NowMap() * 100);
    }
    if (mode >= 1 && mode <= 6) LayOutLocalBattle();
  }
  TRV_Fight* f = Fight();
  const int32_t own = OwnId();
  ForEachWholeEntry(r, size, [&](int32_t id, TMsgBody& in) {
    WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
    ReadBattleBlocks(in, s, items);
    if (!s || !f || id >= kFirstNpcId) return;
    const int slot = SlotForEntry(*f, id);
    if (slot < 0) return;
    if (!SeatToCombatant(*f, WarSeatOfId(id), slot)) return;
    Human& h = f->Players[slot];
    if (sub != 4 && slot > 0 && h.Life > 0) LayCombatantFootprint(*f, h, 1, h.CellY, h.CellX, h.Side, 0);
    if (sub != 4) {
      CombatantsReady();
      SharedTail(*f);
      if (sub == 36 && sov_Warkind19Form) {
        const int ownSeat = WarSeatOfId(own);
        sov_Warkind19Form->OwnSeat = static_cast<uint8_t>(ownSeat);
        sov_Warkind19Form->SelectSeat(ownSeat);
        if (qe_WarHud) qe_WarHud->LoadHeroSkills();
        if (id == own) {
          SetWarHudMode(0);
          if (qe_WarHud)
            for (int k = 1; k <= 4; ++k) qe_WarHud->SetSkillLevel(k, std::max<int>(1, s->HeroBlock[41 + static_cast<size_t>(k)]));
        }
      }
    }
  });
  if (f) {
    if (sub == 4) CombatantsReady();
    SharedTail(*f);
    if (sub == 4 && sov_Warkind19Form) {
      const int ownSeat = WarSeatOfId(own);
      if (ownSeat) {
        sov_Warkind19Form->OwnSeat = static_cast<uint8_t>(ownSeat);
        sov_Warkind19Form->SelectSeat(ownSeat);
        if (qe_WarHud) {
          qe_WarHud->LoadHeroSkills();
          if (NowMap() >= 17011 && NowMap() <= 17090)
            for (int k = 1; k <= 4; ++k)
              if (WarSeats[static_cast<size_t>(ownSeat)].HeroBlock[41 + static_cast<size_t>(k)] > 1)
                qe_WarHud->SetSkillLevel(k, WarSeats[static_cast<size_t>(ownSeat)].HeroBlock[41 + static_cast<size_t>(k)]);
        }
        SetWarHudMode(0);
        if (RV) RV->LoadWarModePictures();
      }
    }
  }
  if (!r.AtEnd()) r.Need(size);  // a cut-off last entry, after the whole ones are set up
}

void OwnReEnters(Tqe_Session& session, TMsgBody& r) {
  const uint16_t x = r.U16(), y = r.U16();
  const uint8_t pause = r.U8();
  const int map = NowMap();
  int32_t scene = -1;
  if (map >= 17001 && map <= 17003) scene = 1700000 + (map - 17000) * 100;
  else if ((map >= 17128 && map <= 17129) || (map >= 17164 && map <= 17172) || (map >= 17174 && map <= 17175) ||
           (map >= 17316 && map <= 17333) || (map >= 17339 && map <= 17341))
    scene = map * 100;
  if (scene >= 0) {
    StartWarModeFight(session, scene);
    LayOutLocalBattle();
  }
  if (map >= 17001 && map <= 17003 && RV) RV->LoadWarModePictures();
  TRV_Fight* f = Fight();
  const int seat = WarSeatOfId(OwnId());
  if (!f || seat == 0) return;
  WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
  Put16(s.PlaceBlock, 0, x);
  Put16(s.PlaceBlock, 2, y);
  HaltAndResetNpcs(*f, pause);
  SeatToCombatant(*f, seat, 0);
  CombatantsReady();
  SharedTail(*f);
}

void ClearLeaver(Human& h) {
  h.InUse = 0;
  h.Id = h.Code = h.OwnerId = 0;
  h.LinkedNpcIndex = -1;
  h.OwnerIndex = -1;
  h.Name.Clear();
  h.Life = h.MaxLife = 0;
  h.BodyLook = h.HeadLook = 0;
  h.WarTeam = 0;
  h.Hidden = 1;
  h.ActionState = h.ActionStep = 0;
  h.TargetCellX = h.TargetCellY = 0;
  h.WasHit = h.WasHealed = 0;
  h.CellX = h.CellY = 0;
  h.PixelOffsetX = h.PixelOffsetY = h.TargetPixelX = h.TargetPixelY = 0;
  h.TargetIndex = -1;
  h.AiIntent = 0;
  std::fill(std::begin(h.WarStates), std::end(h.WarStates), uint8_t{0});
}

void Leaves(TMsgBody& r) {
  const int32_t id = r.I32();
  TRV_Fight* f = Fight();
  if (!f || id <= 0) return;
  if (id < kFirstNpcId) {
    const int slot = PlayerSlotOfId(*f, id, ScanLimit(*f));
    if (slot >= 0) {
      Human& h = f->Players[slot];
      RecordCombatantTrail(*f, 1, slot);
      if (slot == 0) f->OwnOut = 1;
      LiftCombatantFootprint(*f, h);
      ClearLeaver(h);
      f->SomeoneLeft = 1;
      // Leaving a lobby battle takes the own seat's abilities off the HUD.
      const int map = NowMap();
      if (map >= 17011 && map <= 17090 && id == OwnId() && WarSeatOfId(id) != 0 && qe_WarHud)
        qe_WarHud->StatusValues.fill(0);
    }
    WarMarkerCleared(id);
  } else {
    const int slot = (id % kFirstNpcId) / 100000;
    if (slot < 250 && f->Npcs[slot].InUse && f->Npcs[slot].Id == id) {
      Human& h = f->Npcs[slot];
      RecordCombatantTrail(*f, 2, slot);
      LiftCombatantFootprint(*f, h);
      WarStructureLeft(slot, h.Code);
      ClearLeaver(h);
    }
  }
  SharedTail(*f);
}

void Spectator() {
  TRV_Fight* f = Fight();
  if (!f) return;
  const int slot = PlayerSlotOfId(*f, OwnId(), ScanLimit(*f));
  if (slot < 0) return;
  Human& h = f->Players[slot];
  RecordCombatantTrail(*f, 1, slot);
  LiftCombatantFootprint(*f, h);
  f->OwnOut = 0;
  h.Spectator = 1;
  h.Side = 0;
  f->ParticipantMode = 6;
  // The turn starts anew for the watcher.
  f->TurnValue = 0;
  f->RollingValue = static_cast<uint16_t>((static_cast<int64_t>(f->FightCounter) + OwnId()) % 200);
  f->TurnByte = 0;
  if (f->FightClock) f->FightClock->Restart();
  h.CellX = h.CellY = 0;
  h.PixelOffsetX = h.PixelOffsetY = h.TargetPixelX = h.TargetPixelY = 0;
  f->SomeoneLeft = 1;
  SharedTail(*f);
}

void NpcActionReset(TMsgBody& r) {
  const uint8_t pause = r.U8();
  TRV_Fight* f = Fight();
  if (!f) return;
  HaltAndResetNpcs(*f, pause);
}

void NpcSkills(TMsgBody& r) {
  TRV_Fight* f = Fight();
  ForEachEntry(r, 16, [&](int32_t id, TMsgBody& in) {
    std::array<uint8_t, 12> skills{};
    in.Bytes(skills.data(), skills.size());
    if (!f || id < kFirstNpcId) return;
    const int slot = (id % kFirstNpcId) / 100000;
    if (slot >= 250) return;
    Human& h = f->Npcs[slot];
    std::fill(std::begin(h.WarStates), std::end(h.WarStates), uint8_t{0});
    for (uint8_t n : skills)
      if (n >= 1 && n <= 74) h.WarStates[n] = 1;
  });
}

// The lobby's seat list: seats 1, 2, 3 and on take id, hero, money and item slots.
void LobbySeats(TMsgBody& r) {
  if (!qe_WarHud || NowMap() < 17011 || NowMap() > 17090) return;
  int seat = 1;
  while (r.Remaining() >= 27 && seat <= kSeats) {
    WarSeatRecord& s = WarSeats[static_cast<size_t>(seat)];
    s.PlayerId = r.I32();
    s.HeroBlock[1] = r.U8();
    Put32(s.HeroBlock, 38, r.I32());
    ReadBlock(r, s.ItemBlock);
    SyncSeat(s);
    if (s.PlayerId != 0 && s.PlayerId == OwnId()) {
      qe_WarHud->State.OwnSeat = static_cast<uint8_t>(seat);
      qe_WarHud->State.SelectSeat(seat);
      if (NowMap() == 17011) {
        LoadHeroTables();
        qe_WarHud->LoadHeroSkills();
      }
    }
    ++seat;
  }
}

}  // namespace

bool WarHeroChosen() { return heroChosen; }

void HandleWarModeMessage(Tqe_Session& session, const std::string& body) {
  if (body.empty()) return WriteWarningLog("war mode: empty body");
  const auto sub = static_cast<uint8_t>(body[0]);
  TMsgBody r(body, 1);
  TRV_Fight* f = Fight();
  switch (sub) {
    case 2: return ChoseHero(r);
    case 3: return SeatList(r);
    case 4:
    case 36:
    case 37: return BattleStart(session, r, sub != 4, sub);
    case 5:
      return ForEachEntry(r, 52, [&](int32_t id, TMsgBody& in) {
        WarSeatRecord dropped;
        WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
        ReadBlock(in, s ? s->HeroBlock : dropped.HeroBlock);
        if (!s) return;
        SyncSeat(*s);
        if (!f) return;
        const int slot = PlayerSlotOfId(*f, id, ScanLimit(*f));
        if (slot >= 0 && f->Players[slot].WarTeam >= 1 && f->Players[slot].WarTeam <= kSeats)
          f->Players[slot].Side = WarSeats[f->Players[slot].WarTeam].HeroBlock[2];
      });
    case 6:
      return ForEachEntry(r, 76, [&](int32_t id, TMsgBody& in) {
        WarSeatRecord dropped;
        WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
        ReadBlock(in, s ? s->AbilityBlock : dropped.AbilityBlock);
        if (s && qe_WarHud && qe_WarHud->State.OwnSeat == WarSeatOfId(id)) qe_WarHud->RefreshStatusIcons(WarSeatOfId(id));
      });
    case 7:
      return ForEachEntry(r, 20, [&](int32_t id, TMsgBody& in) {
        WarSeatRecord dropped;
        WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
        ReadBlock(in, s ? s->StatBlock : dropped.StatBlock);
        if (!s || !f) return;
        const int slot = PlayerSlotOfId(*f, id, ScanLimit(*f));
        if (slot >= 0) {
          f->Players[slot].Life = Le32(s->StatBlock, 0);
          f->Players[slot].MaxLife = Le32(s->StatBlock, 4);
        }
      });
    case 9:
      return ForEachEntry(r, 8, [&](int32_t id, TMsgBody& in) {
        const int32_t force = in.I32();
        if (!f || id <= 0) return;
        const int slot = PlayerSlotOfId(*f, id, ScanLimit(*f));
        if (slot < 0) return;
        Human& h = f->Players[slot];
        h.InnerForce = force;
        if (h.WarTeam >= 1 && h.WarTeam <= kSeats) Put32(WarSeats[h.WarTeam].StatBlock, 8, force);
      });
    case 10:
    case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 50: case 51: case 52: case 53: case 54:
      return ForEachEntry(r, 8, [&](int32_t id, TMsgBody& in) { SeatField(sub, id, in); });
    case 11:
      return ForEachEntry(r, 22, [&](int32_t id, TMsgBody& in) {
        WarSeatRecord dropped;
        WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
        ReadBlock(in, s ? s->ItemBlock : dropped.ItemBlock);
        if (s) SyncSeat(*s);
      });
    case 19:
      return ForEachEntry(r, 5, [&](int32_t id, TMsgBody& in) {
        const uint8_t range = in.U8();
        if (!f || id <= 0) return;
        const int slot = PlayerSlotOfId(*f, id, 250);
        if (slot < 0) return;
        Human& h = f->Players[slot];
        h.MoveRange = range;
        if (h.WarTeam >= 1 && h.WarTeam <= kSeats) WarSeats[h.WarTeam].HeroBlock[3] = range;
      });
    case 20:
      return ForEachEntry(r, 6, [&](int32_t id, TMsgBody& in) {
        const uint16_t value = in.U16();
        if (!f || id <= 0) return;
        const int slot = PlayerSlotOfId(*f, id, 250);
        if (slot < 0) return;
        Human& h = f->Players[slot];
        if (h.WarTeam >= 1 && h.WarTeam <= kSeats) Put16(WarSeats[h.WarTeam].HeroBlock, 4, value);
        h.GaugeSpeed = h.SavedGaugeSpeed = 1;
        h.GaugeRemainder = 0;
      });
    case 21: return ForEachEntry(r, 7, SkillLevel);
    case 23: return ItemCheck(r);
    case 26: return ItemSlot(r);
    case 29: return NpcActionReset(r);
    case 30: return Leaves(r);
    case 40:
      // The own turn comes back (a real-time battle lets the own hero act again) and the gauge restarts.
      if (f && f->Players[0].Id == OwnId() && OwnId() != 0) {
        if (IsRealTimeBattle()) f->Players[0].ActionPermit = 1;
        f->Players[0].GaugeSpeed = 1;
      }
      return;
    case 41:
      return ForEachEntry(r, 6, [&](int32_t id, TMsgBody& in) {
        const uint8_t level = in.U8(), points = in.U8();
        WarSeatRecord* s = id > 0 ? SeatOfId(id) : nullptr;
        if (!s) return;
        // The own hero rising a level plays the level-up picture over the own figure.
        if (id == OwnId() && level > s->HeroBlock[0] && RV) RV->WarFrames[3] = 1;
        s->HeroBlock[0] = level;
        s->HeroBlock[47] = points;
      });
    case 42: return OwnReEnters(session, r);
    case 43: return NpcSkills(r);
    case 8: if (f) WarLifeChanges(*f, r); return;
    case 22: if (f) WarMoves(*f, r); return;
    case 24: if (f) WarSkillAction(*f, r); return;
    case 33: if (f) WarAttack(*f, r); return;
    case 34: if (f) WarPlacement(*f, r); return;
    case 45: if (f) WarMiss(*f, r); return;
    case 49: return WarSkillKey(r);
    case 35: if (f) WarNpcJoins(*f, r); return;
    case 38: if (f) WarNpcLives(*f, r); return;
    case 31: return WarGroundEffect(r, false);
    case 32: return WarGroundEffect(r, true);
    case 39: return WarGroundEffectsRefreshed(r);
    case 27: if (f) WarGroundItems(*f, r); return;
    case 28: if (f) WarGroundItemPicked(*f, r); return;
    case 44: return WarMarkers(r);
    case 46: return LobbySeats(r);
    case 47: return ClearWarSeats();
    case 48: return Spectator();
    default: return;  // the other sub-codes change nothing here
  }
}

void RegisterWarModeFeature() {
  ResetWarField();
  RegisterWarShopOpener();
  RegisterMessageHandler(kWarModeKind, [](Tqe_Session& session, uint8_t, const std::string& body) {
    HandleWarModeMessage(session, body);
  });
}
