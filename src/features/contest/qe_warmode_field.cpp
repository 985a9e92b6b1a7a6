#include "features/contest/qe_warmode_field.h"

#include <array>
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/qe_warmode_hud.h"
#include "fight/RV_Fight.h"
#include "fight/RV_FixedCells.h"
#include "fight/RV_Grid.h"
#include "fight/RV_Main.h"
#include "fight/RV_NpcAi.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fight/RV_WarMode.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sound.h"
#include "map/qe_scenestate.h"
#include "platform/clock.h"
#include "stage/B_Weather.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr int32_t kNpcIdBase = 100000000;

int FieldMap() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0; }
bool FieldIn(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool OnFieldGrid(int x, int y) { return FieldIn(x, 0, kGridMax) && FieldIn(y, 0, kGridMax); }

// The structure entry (1..7) of an NPC code on the current map; 0 for none.
int StructureEntry(int32_t code) {
  const int map = FieldMap();
  if (FieldIn(map, 17001, 17003) && FieldIn(code, 60328, 60332)) return code - 60327;
  if (map == 17340 && (code == 60880 || code == 60881)) return code - 60874;
  return 0;
}

void SetStructure(int entry, int32_t value) {
  if (RV && FieldIn(entry, 1, 7)) RV->TargetSlots[static_cast<size_t>(entry)] = value;
  // Structures 2..5 (codes 60329..60332) are the battlefields' gates, whose standing bars their cells.
  if (FieldIn(entry, 2, 5)) FightNpcIndexTable[static_cast<size_t>(83 + entry)] = value;
}

// The ground-effect slot (1..5) and code of an effect number; slot 0 for none.
int EffectSlot(int number, int32_t& code) {
  switch (number) {
    case 4086: code = 60267; return 1;
    case 4102: code = 60269; return 2;
    case 4106: code = 60270; return 3;
    case 4116: code = 60271; return 4;
    case 4158:
    case 4254: code = 60269; return 5;
    default: return 0;
  }
}


// When the governor's mansion last raised its alert: one alert per 10 s, also across battles.
uint32_t gGovernorAlertMs = 0;

void StartWarWeather(uint8_t type, const char* sound) {
  TB_WeatherManager& w = WeatherManager();
  w.Active = true;
  // The scene shows the weather; its switch goes back to what it was when the fight ends.
  if (qe_SceneState) {
    if (qe_SceneState->FightWeather == 0) qe_SceneState->FightWeather = qe_SceneState->WeatherOn ? 1 : 2;
    qe_SceneState->WeatherOn = true;
  }
  if (RV) RV->EffectTime = CurrentTimeMs;
  w.SetWeather(type, 2);
  if (sound) PlaySoundEffect(sound, true);
}

}  // namespace

void ResetWarField() { gGovernorAlertMs = 0; }

void WarSkillSceneEffect(int32_t code, bool own) {
  switch (code) {
    case 4083: case 4100: case 4117: return StartWarWeather(8, "sound004");
    case 4093: case 4109: return StartWarWeather(7, "lighten");
    case 4118:
      if (RV) {
        RV->ScreenEffectShown = 1;
        RV->EffectTime = CurrentTimeMs;
      }
      return StartWarWeather(9, "sound002");
    case 4089: case 4091: case 4157: case 4253:
      if (!own) return;
      if (ActiveFight) HandleFightCellClick(*ActiveFight, 0, 0, 1);
      if (qe_WarHud) SetWarHudMode(0);
      return;
    case 4090:
      if (RV) ++RV->WarFrames[2];
      PlaySoundEffect("Ammu08", true);
      return;
    case 4098:
      if (!RV) return;
      ++RV->WarFrames[6];
      RV->WarAlertFlag = 1;
      RV->WarAlertTime = CurrentTimeMs;
      return;
    default: return;
  }
}

void WarNpcJoins(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  const uint8_t side = r.U8(), x = r.U8(), y = r.U8(), facing = r.U8();
  r.U8();
  const uint8_t range = r.U8();
  const int32_t owner = r.I32();
  const int32_t life = r.I32();
  r.Skip(4);
  const int32_t maxLife = r.I32();
  r.Skip(8);
  if (id < kNpcIdBase || !OnFieldGrid(x, y)) return;
  const int slot = (id % kNpcIdBase) / 100000;
  if (slot >= 250) return;
  Human& h = f.Npcs[slot];
  const int32_t code = id % 100000;
  h.InUse = 1;
  h.Id = id;
  h.Code = code;
  h.NpcRecordIndex = NpcRecordIndexOfCode(code);
  const int map = FieldMap();
  if (!FieldIn(map, 17001, 17003) && map != 17340) {
    for (int e = 1; e <= 7; ++e) SetStructure(e, -1);
  } else if (FieldIn(code, 60328, 60332) || code == 60880 || code == 60881) {
    SetStructure(StructureEntry(code), slot);
  }
  const NpcRecord& rec = NpcRecordAt(h.NpcRecordIndex);
  h.BodyLook = static_cast<int16_t>(rec.Figure);
  h.HeadLook = static_cast<int16_t>(rec.Portrait);
  h.Name.Set(rec.Name);
  SetNpcSize(h, rec);
  h.Hidden = 0;
  SeatArrivingCombatant(f, h, side, y, x, facing);
  std::fill(std::begin(h.StatusValues), std::end(h.StatusValues), int16_t{0});
  h.GaugeSpeed = 1;
  h.MoveRange = range;
  h.OwnerId = owner;
  h.LinkedNpcIndex = -1;
  h.OwnerIndex = -1;
  h.TargetIndex = -1;
  h.AiIntent = 0;
  if (owner > 0 && owner < 200000000)
    for (int j = 0; j < f.PlayerCount && j < 250; ++j)
      if (f.Players[j].Id == owner) {
        h.OwnerIndex = j;
        break;
      }
  LinkNpcToOwner(f, slot);
  PlaceFigureOnCell(f, h);
  h.Life = life;
  h.MaxLife = maxLife;
  if (code == 38179 && owner == f.Players[0].Id) CenterFightView(f, h.PixelOffsetX, h.PixelOffsetY);
  InitCombatantAi(f, slot);
  h.AiBlockCopy = f.AiBlocks[slot];
  if (h.Life > 0) LayCombatantFootprint(f, h, 1, y, x, side, h.FootprintShape);
  CountCombatants(f);
  f.PlayersChanged = 1;
  f.NpcsChanged = 1;
  f.GridDirty = 1;
}

void WarStructureLifeChanged(int npcSlot, int32_t code, int32_t oldLife, int32_t newLife) {
  const int entry = StructureEntry(code);
  if (entry == 0) return;
  if (code == 60328 && newLife < oldLife && CurrentTimeMs - gGovernorAlertMs > 10000) {
    gGovernorAlertMs = CurrentTimeMs;
    GameNotice("「总督府」遭受攻击！", 1);
  }
  if (newLife <= 0) SetStructure(entry, -1);
  // The battlefields' structures pass their code; the two of map 17340 their entry.
  if (qe_WarHud) qe_WarHud->ShowStructureDamage(npcSlot, newLife, entry >= 6 ? entry : 0);
}

void WarStructureLeft(int npcSlot, int32_t code) {
  const int entry = StructureEntry(code);
  if (entry == 0) return;
  SetStructure(entry, -1);
  if (qe_WarHud) qe_WarHud->ShowStructureDamage(npcSlot, 0, entry);
}

void WarNpcLives(TRV_Fight& f, TMsgBody& r) {
  std::array<int, 8> standing;
  standing.fill(-1);
  while (r.Remaining() >= 24) {
    const int32_t id = r.I32();
    const int32_t life = r.I32();
    r.Skip(4);
    const int32_t maxLife = r.I32();
    r.Skip(8);
    if (id < kNpcIdBase) continue;
    const int slot = (id % kNpcIdBase) / 100000;
    if (slot >= 250) continue;
    f.Npcs[slot].Life = life;
    f.Npcs[slot].MaxLife = maxLife;
    const int entry = StructureEntry(id % 100000);
    if (entry != 0 && life > 0) standing[static_cast<size_t>(entry)] = slot;
  }
  // The structures the map shows take the picture of their damage (a fallen one its last picture).
  if (qe_WarHud) {
    const int map = FieldMap();
    int first = 0, last = -1;
    switch (map) {
      case 17001: first = last = 1; break;
      case 17002: first = 2, last = 3; break;
      case 17003: first = 4, last = 5; break;
      case 17340: first = 6, last = 7; break;
      default: break;
    }
    for (int e = first; e <= last; ++e) {
      const int slot = standing[static_cast<size_t>(e)];
      if (slot >= 0) qe_WarHud->ShowStructureDamage(slot, f.Npcs[slot].Life, e);
      else qe_WarHud->ShowStructureDamage(0, 0, e);
    }
  }
  if (RV)
    for (FightMarker& m : RV->Markers) m = FightMarker{};
  if (!r.AtEnd()) r.Need(24);  // a cut-off last entry, after the whole ones are shown
}

void WarGroundEffect(TMsgBody& r, bool clear) {
  const int x = r.U16(), y = r.U16(), number = r.U16();
  const uint8_t value = clear ? 0 : r.U8();
  int32_t code = 0;
  const int slot = EffectSlot(number, code);
  if (slot == 0 || !RV) return;
  FightMarker& m = RV->Markers[static_cast<size_t>(slot - 1)];
  if (clear) {
    m = FightMarker{};
    return;
  }
  m.Values[0] = code;
  m.Values[3] = y;
  m.Values[4] = x;
  m.Values[5] = value;
  if (slot == 1 || slot == 3) m.Values[1] = RandInt(30);
}

void WarGroundEffectsRefreshed(TMsgBody& r) {
  if (RV)
    for (FightMarker& m : RV->Markers) m = FightMarker{};
  while (r.Remaining() >= 7) WarGroundEffect(r, false);
  if (!r.AtEnd()) r.Need(7);  // a cut-off last entry
}

void WarGroundItems(TRV_Fight& f, TMsgBody& r) {
  while (r.Remaining() >= 7) {
    const uint16_t code = r.U16();
    const int x = r.U16(), y = r.U16();
    const uint8_t tag = r.U8();
    if (!OnFieldGrid(x, y)) continue;
    BattleCell& c = f.Cell(y, x);
    c.GroundItemCode = code;
    c.GroundItemTag = tag;
  }
  f.GroundItemsChanged = 1;
  if (!r.AtEnd()) r.Need(7);  // a cut-off last entry, after the whole ones are shown
}

void WarGroundItemPicked(TRV_Fight& f, TMsgBody& r) {
  const int32_t id = r.I32();
  const uint16_t code = r.U16();
  const int x = r.U16(), y = r.U16();
  if (id <= 0 || !OnFieldGrid(x, y)) return;
  int slot = -1;
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse && f.Players[i].Id == id) {
      slot = i;
      break;
    }
  if (slot < 0) return;
  if (slot == 0 && ItemIndexOfCode(code) != 0) GameNotice("捡到" + CutGbkText(ItemRecordOfCode(code).Name, 68), 0);
  BattleCell& c = f.Cell(y, x);
  c.GroundItemCode = 0;
  c.GroundItemExtra = 0;
  c.GroundItemTag = 0;
}

void WarMarkerMoved(int32_t id, int x, int y, int32_t map) {
  if (!qe_WarHud || id <= 0 || id >= kNpcIdBase) return;
  auto& markers = qe_WarHud->Markers;
  int k = 0;
  for (int i = 1; i <= 7 && k == 0; ++i)
    if (markers[static_cast<size_t>(i)].Id == id) k = i;
  for (int i = 1; i <= 7 && k == 0; ++i)
    if (markers[static_cast<size_t>(i)].Id == 0) k = i;
  if (k == 0) return;
  THudTeamMarker& m = markers[static_cast<size_t>(k)];
  m.Id = id;
  m.A = x;
  m.B = y;
  m.Map = map;
  qe_WarHud->PlaceTeamMarker(k);
}

void WarMarkerCleared(int32_t id) {
  if (!qe_WarHud || id <= 0) return;
  for (int k = 1; k <= 7; ++k)
    if (qe_WarHud->Markers[static_cast<size_t>(k)].Id == id) {
      qe_WarHud->Markers[static_cast<size_t>(k)] = THudTeamMarker{};
      qe_WarHud->PlaceTeamMarker(k);
    }
}

void WarMarkers(TMsgBody& r) {
  while (r.Remaining() >= 9) {
    const int32_t id = r.I32();
    const int x = r.U16(), y = r.U16();
    const uint8_t map = r.U8();
    WarMarkerMoved(id, x, y, 17000 + map);
  }
  if (!r.AtEnd()) r.Need(9);  // a cut-off last entry
}
