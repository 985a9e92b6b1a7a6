// The battle events of the contests and base wars, written into the running fight: combatant lives, power,
// poison, timers, guardians, scores and effects (27..32, 40..43, 45, 75); the battle grid's obstacles and item
// marks (25, 26, 48, 49), the field battle's marks and kill value (55, 57..60), the own war state (70) and the
// base-war buildings (72, 73).
#include "features/events/qe_event_battle.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/qe_notice.h"
#include "features/contest/TEminentFight_SelectNpc.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "map/Dorn_KBuilding.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

namespace {

constexpr uint16_t kObstacle = 40941;
constexpr int32_t kNpcIds = 100000000;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

TRV_Fight* Fight() { return ActiveFight; }

// The first record of a table by a key (a player's id, a merged combatant's code), made once for a message
// whose entries each look one up: a lookup is a probe or two in a small table, where a scan would walk
// hundreds of records of over a kilobyte each for every entry.
class TFirstIndex {
 public:
  void Add(int32_t key, int index) {
    for (size_t s = Slot(key);; s = (s + 1) & (kSlots - 1)) {
      if (index_[s] < 0) {
        keys_[s] = key;
        index_[s] = static_cast<int16_t>(index);
        return;
      }
      if (keys_[s] == key) return;  // the first record with the key stays
    }
  }
  int Find(int32_t key) const {
    for (size_t s = Slot(key);; s = (s + 1) & (kSlots - 1)) {
      if (index_[s] < 0) return -1;
      if (keys_[s] == key) return index_[s];
    }
  }

 private:
  static constexpr size_t kSlots = 1024;  // over twice the largest table (500 merged combatants)
  static size_t Slot(int32_t key) { return (static_cast<uint32_t>(key) * 2654435761u) >> 22; }
  std::array<int32_t, kSlots> keys_{};
  std::array<int16_t, kSlots> index_ = [] {
    std::array<int16_t, kSlots> a{};
    a.fill(-1);
    return a;
  }();
};

// The player records 0 .. player count - 1 by id (those in use unless anyUse).
TFirstIndex PlayerIds(const TRV_Fight& f, bool anyUse = false) {
  TFirstIndex ids;
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (anyUse || f.Players[i].InUse) ids.Add(f.Players[i].Id, i);
  return ids;
}

// The merged combatants by code.
TFirstIndex MergedCodes(const TRV_Fight& f) {
  TFirstIndex codes;
  for (int i = 0; i < static_cast<int>(std::size(f.MergedCombatants)); ++i) codes.Add(f.MergedCombatants[i].Code, i);
  return codes;
}

// Player records 0 .. player count - 1 with this id (in use unless anyUse); -1 none.
int PlayerIndex(const TRV_Fight& f, int32_t id, bool anyUse = false) {
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if ((anyUse || f.Players[i].InUse) && f.Players[i].Id == id) return i;
  return -1;
}

int32_t OwnId() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0; }

// A field-mark coordinate (0..150) and a fight-grid one (0..250).
int MarkCoord(uint8_t v) {
  if (v > 150) throw TEventsShort("field mark outside the grid");
  return v;
}
int GridCoord(int v) {
  if (v > 250) throw TEventsShort("cell outside the grid");
  return v;
}

// ---- combatants

void LifeUpdate(TRV_Fight& f, int index, int table, int32_t life) {
  Human& h = table == 1 ? f.Players[index] : f.Npcs[index];
  if (h.Life > 0) {
    if (life < h.Life) h.WasHit = 1;
    if (life > h.Life) h.WasHealed = 1;
    h.LifeLoss = static_cast<int32_t>(static_cast<int64_t>(h.Life) - life);
    h.Life = life;
    if (table == 1 && h.MaxLife < life) h.MaxLife = life;
    h.DamageShowCounter = 1;
    KnockOutCombatant(f, index, table);
  }
  if (table == 1) {
    f.StatusChanged = 1;
    h.Life = life;
  }
}

void SetMergedLife(TRV_Fight& f, const TFirstIndex& codes, int32_t code, int32_t life) {
  if (const int i = codes.Find(code); i >= 0) f.MergedCombatants[i].Life = life;
}

void Guardians(uint8_t, TEventsData& data) {
  if (!Fight()) return;
  while (!data.AtEnd()) {
    const int32_t value = data.Id();
    const uint8_t which = data.U8();
    if (which == 1) qe_FightScreen.RedGuardian = value;
    else if (which == 2) qe_FightScreen.GreenGuardian = value;
  }
}

void SpeedUp(TRV_Fight& f, int32_t speed) {
  if (speed > 255) throw TEventsShort("speed above 255");
  f.Players[0].GaugeSpeed = speed;
  EventBattleState().speedTieBreak = RandInt(1000) / 10000.0 + speed;
}

void NamedTimer(uint8_t subCode, TEventsData& data) {
  const int32_t man = data.Id();
  const uint8_t timer = data.U8();
  TRV_Fight* f = Fight();
  if (!f || !qe_Mans) return;
  const int32_t slot = qe_Mans->IndexOfId(man);
  const Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  if (!m) return;
  TGTime** timers[] = {&f->EventTimer1, &f->EventTimer2, &f->EventTimer3};
  if (timer >= 1 && timer <= 3) {
    TGTime*& t = *timers[timer - 1];
    delete t;
    t = new TGTime();
    t->Caption = m->GetName();
  }
  if (subCode == 40 && timer == 3 && f->FightKind == 13) SpeedUp(*f, f->Players[0].GaugeSpeed + 4);
}

void Power(uint8_t subCode, TEventsData& data) {
  int32_t value = data.U16();
  TRV_Fight* f = Fight();
  if (!f) return;
  if (subCode == 29) value = std::min(value, 1000);
  const int i = PlayerIndex(*f, OwnId());
  if (i >= 0) f->Players[i].InnerForce = value;
}

void PlayerLives(uint8_t, TEventsData& data) {
  TRV_Fight* f = Fight();
  if (!f) return;
  const TFirstIndex players = PlayerIds(*f, true), merged = MergedCodes(*f);
  while (!data.AtEnd()) {
    const int32_t id = data.Id();
    const int32_t life = data.U16();
    const int i = players.Find(id);
    if (i >= 0) LifeUpdate(*f, i, 1, life);
    SetMergedLife(*f, merged, id, life);
  }
}

void Poison(uint8_t subCode, TEventsData& data) {
  TRV_Fight* f = Fight();
  if (!f) return;
  while (!data.AtEnd()) {
    const int32_t id = data.Id();
    const uint8_t kind = data.U8();
    const int i = PlayerIndex(*f, id);
    if (i < 0) continue;
    Human& h = f->Players[i];
    const char* caption = nullptr;
    std::string skill;
    if (subCode == 31) {
      static constexpr std::pair<uint8_t, const char*> kHero[] = {{28, "4"}, {29, "3"}, {31, "2"}, {32, "1"}};
      for (const auto& [k, c] : kHero)
        if (k == kind) caption = c;
      if (caption) skill = NpcRaceRoles()[kind - 1u].Skill;
    } else {
      if (kind == 20) caption = "4";
      else if (kind == 21) caption = "3";
      if (caption) skill = DuelRoleRecord[kind - 1u].Skill;
    }
    if (kind == 0) {
      h.StatusValues[14] = 0;
      EventBattleState().poisonTime[static_cast<size_t>(i)] = 0;
      delete f->EventTimer4;
      f->EventTimer4 = nullptr;
      GameNotice(CutGbkText(h.Name.Str() + "中毒状态已解除", 34), 0);
    } else if (caption) {
      h.StatusValues[14] = 200;
      EventBattleState().poisonTime[static_cast<size_t>(i)] = 200;
      delete f->EventTimer4;
      f->EventTimer4 = new TGTime();
      f->EventTimer4->Caption = caption;
      GameNotice(CutGbkText(h.Name.Str() + "中了", 24) + skill, 0);
    }
  }
}

void Scores(uint8_t, TEventsData& data) {
  const int32_t a = data.Id(), b = data.Id();
  if (RV) RV->EventEffects = {a, b};
}

int32_t NpcLifeMaximum(int32_t code, int32_t kept) {
  if (code == 58058 || code == 58059) return 600000;
  if (code == 58066) return 350000;
  if (code == 58067 || code == 58072) return 300000;
  if (In(code, 58068, 58071)) return 320000;
  if (In(code, 58088, 58097)) return 15000;
  if (code == 58128 || code == 58129) return 90000;
  if (code == 58130) return 70000;
  if (In(code, 58131, 58135)) return 50000;
  return kept;
}

void Lives(uint8_t, TEventsData& data) {
  TRV_Fight* f = Fight();
  if (!f || data.Remaining() < 8) return;
  const TFirstIndex players = PlayerIds(*f), merged = MergedCodes(*f);
  for (size_t n = data.Remaining() / 8; n > 0; --n) {
    const int32_t id = data.Id();
    const int32_t life = data.Id();
    if (id < kNpcIds) {
      const int i = players.Find(id);
      if (i >= 0) LifeUpdate(*f, i, 1, life);
    } else if (id > kNpcIds) {
      const int slot = (id % kNpcIds) / 100000;
      if (slot > 249) throw TEventsShort("NPC index out of range");
      Human& h = f->Npcs[slot];
      const int32_t code = id % 100000;
      if (h.InUse && h.Code == code) {
        h.MaxLife = NpcLifeMaximum(code, h.MaxLife);
        if (In(code, 58058, 58059) || In(code, 58066, 58072) || In(code, 58088, 58097) || In(code, 58130, 58135)) {
          h.BehaviourOff = 0;
          InitCombatantAi(*f, slot);
        }
        LifeUpdate(*f, slot, 2, life);
      }
    }
    SetMergedLife(*f, merged, id, life);
  }
}

void Effects(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint8_t effect = data.U8();
  TRV_Fight* f = Fight();
  if (!f) return;
  const int i = PlayerIndex(*f, id);
  if (i < 0) return;
  Human& h = f->Players[i];
  if (effect == 1) {
    h.EventFlagA = 1;
    h.EventCounterA = 21;
  } else if (effect == 2) {
    h.EventFlagB = 1;
    h.EventCounterB = h.EventCounterC = 0;
  }
}

// A combatant starts an action of its own: the action code and timer, from its source cell to its target cell.
void StartAction(Human& h, int32_t code, int32_t timer, int srcY, int srcX, int dstY, int dstX) {
  h.Gauge = 0;
  h.ActionState = 3;
  h.ActionStep = 1;
  h.ActionId = code;
  h.FrameTime = timer;
  h.TargetCellY = static_cast<uint8_t>(srcY);
  h.TargetCellX = static_cast<uint8_t>(srcX);
  h.AimCellY = h.SpreadCellY = static_cast<uint8_t>(dstY);
  h.AimCellX = h.SpreadCellX = static_cast<uint8_t>(dstX);
}

void GuardianAction(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint8_t act = data.U8();
  TRV_Fight* f = Fight();
  std::string name;
  if (!f || act != 2 || !EventPlayerName(id, name)) return;
  static constexpr int32_t kCodes[] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
  Human& h = f->Npcs[0];
  const int32_t code = In(f->BuildingOwnerNumber, 1, 8) ? kCodes[f->BuildingOwnerNumber - 1] : h.ActionId;
  StartAction(h, code, 1, 2, 0, 2, 0);
}

// ---- the battle grid

void Obstacles(uint8_t, TEventsData& data) {
  auto& obstacles = EventBattleState().obstacles;
  obstacles = {};
  for (size_t k = 0; !data.AtEnd(); ++k) {
    const uint16_t first = data.U16(), second = data.U16();
    if (k >= obstacles.size()) throw TEventsShort("a thirteenth obstacle");
    obstacles[k] = {kObstacle, first, second};
  }
  TRV_Fight* f = Fight();
  if (!f) return;
  for (int y = 0; y <= 150; ++y)
    for (int x = 0; x <= 150; ++x)
      if (static_cast<const TRV_Fight*>(f)->Cell(y, x).GroundItemCode == kObstacle) {
        BattleCell& c = f->Cell(y, x);
        c.GroundItemCode = c.GroundItemExtra = 0;
        c.Reserved2[0] = c.Reserved2[1] = 0;
      }
  for (size_t k = 0; k < obstacles.size(); ++k) {
    const auto& o = obstacles[k];
    if (o.code == 0) continue;
    BattleCell& c = f->Cell(GridCoord(o.second), GridCoord(o.first));
    c.Reserved2[0] = static_cast<uint8_t>(o.second);  // the obstacle's marks: its row and column
    c.Reserved2[1] = static_cast<uint8_t>(o.first);
    c.GroundItemCode = static_cast<uint16_t>(o.code);
    if (k >= 1) f->GridDirty = 1;
  }
}

void Obstacle(uint8_t, TEventsData& data) {
  const uint8_t mode = data.U8();
  const int first = GridCoord(data.U16()), second = GridCoord(data.U16());
  TRV_Fight* f = Fight();
  if (!f) return;
  BattleCell& c = f->Cell(second, first);
  if (mode == 0) {
    c.GroundItemCode = c.GroundItemExtra = 0;
  } else if (mode == 1) {
    c.GroundItemCode = kObstacle;
    f->GridDirty = 1;
  }
}

void ItemMarkAdded(uint8_t, TEventsData& data) {
  const uint8_t first = data.U8(), second = data.U8();
  const uint16_t code = data.U16();
  TRV_Fight* f = Fight();
  if (!f) return;
  for (int k = 1; k <= 10; ++k)
    if (f->Kind13Spots[k].ItemCode == 0) {
      f->Kind13Spots[k] = {first, second, code};
      return;
    }
}

void ItemMarkRemoved(uint8_t, TEventsData& data) {
  const uint8_t first = data.U8(), second = data.U8();
  TRV_Fight* f = Fight();
  if (!f) return;
  for (int k = 1; k <= 10; ++k)
    if (f->Kind13Spots[k].Row == first && f->Kind13Spots[k].Column == second) {
      f->Kind13Spots[k] = {};
      return;
    }
}

// ---- the field battle

auto& Marks(int first, int second) { return EventBattleState().fieldMarks[static_cast<size_t>(first)][static_cast<size_t>(second)]; }

void FieldObjectMark(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint8_t first = data.U8(), second = data.U8(), mark = data.U8();
  Marks(MarkCoord(first), MarkCoord(second))[0] = mark;
  TRV_Fight* f = Fight();
  std::string name;
  if (!f || !EventPlayerName(id, name)) return;
  const int i = PlayerIndex(*f, id);
  if (i < 0) return;
  Human& h = f->Players[i];
  StartAction(h, 112901, 10, h.CellY, h.CellX, first, second);
}

void FieldMarkTaken(uint8_t, TEventsData& data) {
  const uint8_t first = data.U8(), second = data.U8();
  if (Fight() && qe_FightScreenHooks.CellKind)
    StartFightCellEffect(GridCoord(first), GridCoord(second), qe_FightScreenHooks.CellKind(MarkCoord(first), MarkCoord(second)));
  Marks(MarkCoord(first), MarkCoord(second)) = {0, 0};
}

void ClearWarState() {
  if (!qe_Role) return;
  qe_Role->SiegeTimedState = 0;
  qe_Role->SiegeTimedStateStart = 0;
}

void FieldItemMarks(uint8_t, TEventsData& data) {
  EventBattleState().fieldMarks = {};
  ClearWarState();
  while (!data.AtEnd()) {
    const uint8_t first = data.U8(), second = data.U8(), mark = data.U8();
    Marks(MarkCoord(first), MarkCoord(second))[1] = mark;
  }
}

void FieldKills(uint8_t, TEventsData& data) { EventBattleState().fieldKills = data.U16(); }

void FieldMarksCleared(uint8_t, TEventsData& data) {
  const uint8_t first = data.U8(), second = data.U8();
  Marks(MarkCoord(first), MarkCoord(second)) = {0, 0};
}

void WarState(uint8_t, TEventsData& data) {
  const uint8_t value = data.U8();
  ClearWarState();
  if (qe_Role && value >= 1 && value <= 12) {
    qe_Role->SiegeTimedState = value;
    qe_Role->SiegeTimedStateStart = CurrentTimeMs;
  }
  TRV_Fight* f = Fight();
  if (!f) return;
  if (value >= 10 && value <= 12) {
    f->Kind15Show = static_cast<uint8_t>(value - 9);
    f->Kind15ShowOn = 1;
    f->Kind15ShowStep = 0;
  }
  SpeedUp(*f, value == 8 ? 7 : 4);
}

// ---- the base-war buildings

int BuildingIndex(int32_t id) {
  const int i = (id % 200000000) / 100000;
  if (i < 0 || i > 1500) throw TEventsShort("building index out of range");
  return i;
}

void Fell(TRV_Fight& f, int i) {
  f.GroundItems[i].State = 2;
  OpenGroundItemCells(f, i);
  qe_HqLayout.SetObjectState(i, 2);
}

void BuildingsSetUp(uint8_t, TEventsData& data) {
  TRV_Fight* f = Fight();
  if (!f) return;
  const size_t entries = data.Remaining() / 8;
  const uint8_t side = data.U8();
  const int32_t map = f->SceneId;
  if (In(map, 9601, 9613) || In(map, 9701, 9705) || In(map, 9711, 9713)) qe_HqLayout.LoadLayoutSlot((map % 100) * 2);
  f->GroundItemCount = std::clamp<int32_t>(qe_HqLayout.ObjectCount, 0, 1500);
  for (int i = 0; i < f->GroundItemCount; ++i) {
    const TDornPlacedObject& e = qe_HqLayout.Objects[static_cast<size_t>(i)];
    GroundItem& g = f->GroundItems[i];
    g.InUse = 1;
    g.ObjectCode = e.Code;
    g.Serial = e.Serial;
    g.Id = e.Serial + i * 100000 + 200000000;
    g.NpcRecordIndex = NpcRecordIndexOfCode(e.Code);
    g.State = e.State;
    g.Life = 35;
    g.SetByte = side;
    g.Row = e.AnchorRow;
    g.Col = e.AnchorCol;
    g.Rows = e.Rows;
    g.Cols = e.Cols;
    if (IsGuardedBuildingCode(g.ObjectCode)) BindGuardNpc(*f, i);
  }
  for (size_t k = 0; k < entries; ++k) {
    const int32_t id = data.Id();  // a negative building id ends the message
    const int32_t strength = data.I32();
    const int i = BuildingIndex(id);
    GroundItem& g = f->GroundItems[i];
    if (g.Id != id) continue;
    g.Life = strength;
    if (strength < 1) Fell(*f, i);
  }
  f->GridDirty = 1;
}

void BuildingStrengths(uint8_t, TEventsData& data) {
  TRV_Fight* f = Fight();
  if (!f) return;
  while (data.Remaining() >= 8) {
    const int32_t id = data.Id();  // a negative building id ends the message
    const int32_t strength = data.I32();
    const int i = BuildingIndex(id);
    GroundItem& g = f->GroundItems[i];
    if (!g.InUse || g.Id != id) continue;
    g.Life = strength;
    const bool trap = IsTrapCode(g.ObjectCode);
    if (trap) {
      g.AnimPhase = 0;
      qe_HqDraw.AnimCounter = 0;
      g.Mark1 = 2;
    }
    if (strength >= 1 || trap) continue;
    if ((g.ObjectCode == 45006 || g.ObjectCode == 45007) && f->StructuresLeft > 0) --f->StructuresLeft;
    Fell(*f, i);
    f->GridDirty = 1;
  }
}

}  // namespace

TEventBattleState& EventBattleState() {
  static TEventBattleState state;
  return state;
}

void ResetEventBattleState() { EventBattleState() = {}; }

void RegisterEventBattle() {
  ResetEventBattleState();
  BindEventsSubcode(27, Guardians);
  for (uint8_t s : {28, 40}) BindEventsSubcode(s, NamedTimer);
  for (uint8_t s : {29, 41}) BindEventsSubcode(s, Power);
  BindEventsSubcode(30, PlayerLives);
  for (uint8_t s : {31, 43}) BindEventsSubcode(s, Poison);
  BindEventsSubcode(32, Scores);
  BindEventsSubcode(42, Lives);
  BindEventsSubcode(45, Effects);
  BindEventsSubcode(75, GuardianAction);
  BindEventsSubcode(25, Obstacles);
  BindEventsSubcode(26, Obstacle);
  BindEventsSubcode(48, ItemMarkAdded);
  BindEventsSubcode(49, ItemMarkRemoved);
  BindEventsSubcode(55, FieldObjectMark);
  BindEventsSubcode(57, FieldMarkTaken);
  BindEventsSubcode(58, FieldItemMarks);
  BindEventsSubcode(59, FieldKills);
  BindEventsSubcode(60, FieldMarksCleared);
  BindEventsSubcode(70, WarState);
  BindEventsSubcode(72, BuildingsSetUp);
  BindEventsSubcode(73, BuildingStrengths);
}

void InstallEventBattleServices(bool on) {
  qe_FightServices.HeroPair = nullptr;
  qe_FightServices.LargeBattleEntry = nullptr;
  qe_FightServices.ContestRole = nullptr;
  qe_FightServices.ContestRoleSkill = nullptr;
  qe_FightServices.ContestRoleType = nullptr;
  qe_FightScreenHooks.KillTally = nullptr;
  qe_FightGroundHooks.BombCell = nullptr;
  qe_FightServices.TeamMemberIds = nullptr;
  qe_FightFigureHooks.KingMark = nullptr;
  qe_FightFigureHooks.ClearKingMark = nullptr;
  qe_FightScreenHooks.CellKind = nullptr;
  EventFightState() = {};
  EventFigureValues() = {};
  if (!on) return;
  // The war-god group's three members (fight kind 28).
  qe_FightServices.TeamMemberIds = [] {
    const auto& g = EventFightState().group;
    return std::array<int32_t, 3>{g[0].id, g[1].id, g[2].id};
  };
  // The boss marks of fight 1713300 (134 mark 1, 137 mark 2) crown NPC 60718 or 60719 for a few seconds.
  qe_FightFigureHooks.KingMark = [](uint8_t& mark, uint32_t& setAt) {
    if (!qe_ControlForm) return false;
    mark = qe_ControlForm->markStyle;
    setAt = qe_ControlForm->markTime;
    return true;
  };
  qe_FightFigureHooks.ClearKingMark = [] {
    if (!qe_ControlForm) return;
    qe_ControlForm->markStyle = 0;
    qe_ControlForm->markTime = 0;
  };
  // The kind of effect a taken field mark starts on its cell: the cell's object mark.
  qe_FightScreenHooks.CellKind = [](int y, int x) -> uint8_t {
    return y >= 0 && x >= 0 && y <= 150 && x <= 150 ? Marks(y, x)[0] : 0;
  };
  qe_FightServices.HeroPair = [](int32_t id, int32_t& hero) {
    if (!qe_SceneCtrl || id == 0) return false;
    for (const auto& slot : qe_SceneCtrl->TeamRoster)
      if (slot.ManId == id) return hero = slot.Role, true;
    return false;
  };
  qe_FightServices.LargeBattleEntry = [](int32_t id, int32_t& hero, uint8_t& kills) {
    if (id == 0) return false;
    for (const auto& p : EventBattleState().picks)
      if (p.playerId == id) return hero = p.hero, kills = p.killsLeft, true;
    return false;
  };
  qe_FightServices.ContestRole = [](int role, int32_t& life, int32_t& maxLife, int32_t& inner) {
    if (role < 1 || role > 23) return false;
    const TDuelRole& r = DuelRoleRecord[static_cast<size_t>(role - 1)];
    life = maxLife = r.Hp;
    inner = r.InnerPower;
    return true;
  };
  qe_FightServices.ContestRoleSkill = [](int role) -> int32_t {
    return role >= 1 && role <= 23 ? static_cast<int32_t>(DuelRoleRecord[static_cast<size_t>(role - 1)].SkillCode) : 0;
  };
  qe_FightServices.ContestRoleType = [](int role) -> int {
    return role >= 1 && role <= 23 ? DuelRoleRecord[static_cast<size_t>(role - 1)].Type : 0;
  };
  qe_FightScreenHooks.KillTally = [](int n) -> int32_t {
    if (n == 2) return EventFigureValues().killValue;
    return n == 1 ? EventBattleState().baseWarKills : n == 3 ? EventBattleState().fieldKills : 0;
  };
  qe_FightGroundHooks.BombCell = [](int row, int column, uint8_t& bomb, uint8_t& item) {
    if (row < 0 || column < 0 || row > 150 || column > 150) return false;
    const auto& m = Marks(row, column);
    bomb = m[0];
    item = m[1];
    return bomb != 0 || item != 0;
  };
}
