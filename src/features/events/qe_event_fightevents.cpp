// The fight events sent outside the fight messages: combatant markers (118, 119) and titles (191), the
// contested NPCs' states and scores (131, 132), the fight screen's counters (130, 152, 200), the side cell
// tables (190), cleared status words (196, 197), the cell-mark lists (201, 202), the war-god fight's group,
// grid marks, effects and leader (207), and the fight asked against NPC 17503 (115).
#include <string>

#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr int32_t kFirstNpcId = 100000000;
constexpr int32_t kContestedFirst = 60720, kContestedLast = 60723;
constexpr int32_t kTorchFight = 1736603;
constexpr int32_t kTorchMark = 37283, kWarGodMark = 58987;
constexpr size_t kCellMarks = 100;

TFightEventState fightEvents;

TRV_Fight* FightHeld() { return ActiveFight; }

bool IsPlayerId(int32_t id) { return id < kFirstNpcId; }

void SetMarker(Human& h, uint8_t marker, bool on) {
  h.EventMark = marker;
  h.EventCounter = on ? 1 : 0;
}

template <typename F>
void ForEachPlayer(TRV_Fight& f, F each) {
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse) each(f.Players[i]);
}

void AskFight17503(uint8_t, TEventsData&) {
  if (FightHeld() || !qe_MsgSender) return;
  qe_MsgSender->SendFightRequest(0, {1, 0, 1, 3, 0, 1}, 17503, 0, 0, 0);
}

void MarkOne(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint8_t k = data.U8();
  TRV_Fight* f = FightHeld();
  if (!f || (k != 1 && k != 2)) return;
  ForEachPlayer(*f, [&](Human& h) {
    if (h.Id == id) SetMarker(h, k == 1 ? 6 : 0, k == 1);
  });
}

void MarkOfTwo(uint8_t, TEventsData& data) {
  const int32_t a = data.Id(), b = data.Id();
  const uint8_t k = data.U8();
  TRV_Fight* f = FightHeld();
  if (!f || k == 0 || k == 6 || k > 7) return;
  const int32_t id = k == 3 ? a : b;
  ForEachPlayer(*f, [&](Human& h) {
    if (h.Id == id) SetMarker(h, k, true);
  });
}

// The fight screen's counters, written where the control panel's fight lines read them.
void Villagers(uint8_t, TEventsData& data) {
  const uint8_t a = data.U8(), b = data.U8();
  if (!FightHeld() || !RV) return;
  RV->EventValues.A = a;
  RV->EventValues.B = b;
  RV->EscortCounter = a;
  RV->VillagersLost = b;
}

void ScreenKillCount(uint8_t, TEventsData& data) {
  const uint16_t n = data.U16();
  if (!FightHeld() || !RV) return;
  RV->EventValues.C = n;
  RV->KillCounter = n;
}

void ScreenItemCount(uint8_t, TEventsData& data) {
  const uint16_t n = data.U16();
  if (RV) RV->ItemCounter = n;
}

void ContestedState(uint8_t, TEventsData& data) {
  const int32_t code = data.Id();
  const uint8_t v = data.U8();
  TRV_Fight* f = FightHeld();
  if (f && code >= kContestedFirst && code <= kContestedLast) f->NpcPictureStates[code - kContestedFirst] = v;
}

void ContestedScore(uint8_t, TEventsData& data) {
  const int32_t key = data.Id(), code = data.Id(), points = data.Id();
  if (!FightHeld() || code < kContestedFirst || code > kContestedLast) return;
  TFightEventState::TContested& t = fightEvents.contested[static_cast<size_t>(code - kContestedFirst)];
  TFightEventState::TScore* entry = nullptr;
  for (auto& s : t.scores)
    if (s.key == key) {
      entry = &s;
      break;
    }
  if (entry) {
    entry->points += points;
  } else {
    for (auto& s : t.scores)
      if (s.key == 0) {
        s = {key, points};
        break;
      }
  }
  if (t.scores[0].points > 0) t.leader = t.scores[0].key;
  for (size_t r = 0; r + 1 < t.scores.size(); ++r)
    if (t.scores[r].points < t.scores[r + 1].points) t.leader = t.scores[r + 1].key;
}

void SideCells(uint8_t, TEventsData& data) {
  const uint8_t side = data.U8();
  uint8_t pairs[8][2];
  for (auto& p : pairs) {
    p[0] = data.U8();
    p[1] = data.U8();
  }
  TRV_Fight* f = FightHeld();
  if (!f || side > 1) return;
  auto& cells = side == 0 ? f->FlagCellsA : f->FlagCellsB;
  for (auto& c : cells) c[0] = c[1] = 0;
  for (int k = 0; k < 8; ++k) {
    cells[k + 1][0] = pairs[k][0];
    cells[k + 1][1] = pairs[k][1];
  }
}

void Title(uint8_t, TEventsData& data) {
  static constexpr const char* kTitles[] = {"狂暴", "超狂暴", "铁甲", "超铁甲", "无敌", "无状态", "隐身", "恢复"};
  const int32_t id = data.Id();
  const uint8_t t = data.U8();
  TRV_Fight* f = FightHeld();
  if (!f || !IsPlayerId(id)) return;
  for (int i = 0; i < f->PlayerCount && i < 250; ++i) {
    Human& h = f->Players[i];
    if (!h.InUse || h.Id != id) continue;
    if (t < 1 || t > 8) return;
    h.LabelCounter = 1;
    h.ActionLabel.Set(kTitles[t - 1]);
    h.LabelX = h.PixelOffsetX + 120;
    h.LabelY = h.PixelOffsetY + 30;
    return;
  }
}

void ClearStatus(Human& h) {
  for (int16_t& s : h.StatusValues) s = 0;
}

// 196 clears the players' status words (and the own character's), 197 the NPCs'; id 100,000,000 is neither.
void StatusCleared(uint8_t subCode, TEventsData&) {
  TRV_Fight* f = FightHeld();
  if (!f) return;
  const bool players = subCode == 196;
  auto fits = [players](int32_t id) { return players ? id < kFirstNpcId : id > kFirstNpcId; };
  for (Human& h : f->MergedCombatants)
    if (h.InUse && fits(h.Id)) ClearStatus(h);
  Human* side = players ? f->Players : f->Npcs;
  const int count = players ? f->PlayerCount : f->NpcCount;
  for (int i = 0; i < count && i < 250; ++i)
    if (side[i].InUse && fits(side[i].Id)) ClearStatus(side[i]);
  if (players && qe_Role)
    for (size_t k = 0; k < 28; ++k) qe_Role->status[k] = 0;
}

void ListOneMarks(uint8_t, TEventsData& data) {
  TRV_Fight* f = FightHeld();
  while (!data.AtEnd()) {
    const uint8_t y = data.U8(), x = data.U8();
    if (!f) continue;
    if (f->CellMarkCount1 < 0 || static_cast<size_t>(f->CellMarkCount1) >= kCellMarks) return;
    FightCellMark& m = f->CellMarks1[f->CellMarkCount1++];
    m.InUse = 1;
    m.CellX = x;
    m.CellY = y;
  }
}

void TorchMark(uint8_t, TEventsData& data) {
  const uint8_t mode = data.U8(), y = data.U8(), x = data.U8();
  TRV_Fight* f = FightHeld();
  if (!f || f->SceneId != kTorchFight) return;
  int32_t& count = f->CellMarkCount2;
  if (mode == 0) {
    if (count >= 0 && static_cast<size_t>(count) < kCellMarks) f->CellMarks2[count++] = {1, kTorchMark, x, y};
  } else {
    const int k = FindFightCellMark(*f, 2, x, y);
    if (k >= 0 && count > 0 && k < count) {
      f->CellMarks2[k] = f->CellMarks2[count - 1];
      f->CellMarks2[count - 1] = {};
      --count;
    }
  }
  f->GroundItemsChanged = 1;
}

void GroupList(TEventsData& data) {
  for (size_t j = 0; j < 3; ++j) fightEvents.group[j] = {};
  const size_t records = data.Remaining() / 6;
  for (size_t j = 0; j < records; ++j) {
    const int32_t id = data.Id();
    const uint16_t value = data.U16();
    std::string name;
    if (EventPlayerName(id, name)) {
      if (j >= fightEvents.group.size()) throw TEventsShort("a fifth group record");
      fightEvents.group[j] = {id, CutGbkText(name, 16), value};
    }
    if (TRV_Fight* f = FightHeld())
      for (int i = 0; i < f->PlayerCount && i < 250; ++i)
        if (f->Players[i].Id == id) {
          f->Players[i].TeamMember = 1;
          break;
        }
  }
}

void WarGod(uint8_t, TEventsData& data) {
  static constexpr const char* kEffects[] = {"陷阱-封穴", "陷阱-流血", "陷阱-中毒", "陷阱-内伤", "无敌", "超狂暴", "超铁甲",
                                             "双倍",      "恢复",      "隐身",      "狂暴",      "铁甲", "集体封穴", "随机传送",
                                             "加倍术",    "强身术",    "弱甲术",    "气疗术",    "定身术"};
  const uint8_t h = data.U8();
  TRV_Fight* f = FightHeld();
  if (h >= 1 && h <= 6 && (!f || f->FightKind != 28)) return;
  switch (h) {
    case 1: return GroupList(data);
    case 2: {
      const uint16_t value = data.U16();
      Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
      fightEvents.group[3] = {own ? own->Id : 0, own ? CutGbkText(own->GetName(), 16) : std::string(), value};
      return;
    }
    case 3: {
      const size_t records = data.Remaining() / 3;
      for (size_t j = 0; j < records; ++j) {
        const uint8_t remove = data.U8(), y = data.U8(), x = data.U8();
        UpdateFightCellMarkList(*f, x, y, 2, kWarGodMark, remove != 0);
      }
      return;
    }
    case 4: {
      const uint8_t e = data.U8();
      if (e >= 1 && e <= 19) GameNotice(std::string("效果:") + kEffects[e - 1], 0);
      static constexpr uint8_t kTimed[] = {5, 6, 7, 8, 11, 12};
      for (size_t k = 0; k < 6; ++k)
        if (kTimed[k] == e && RV) RV->Kind28EffectTimes[k + 1] = static_cast<uint32_t>(CurrentTimeMs);
      return;
    }
    case 5: {
      const uint8_t e = data.U8();
      if (e >= 15 && e <= 19) GameNotice(std::string("大战神施展") + kEffects[e - 1], 0);
      return;
    }
    case 6:
      for (auto& m : f->CellMarks2) m = {};
      f->CellMarkCount2 = 0;
      return;
    case 7: fightEvents.leaderId = data.Id(); return;
    default: return;
  }
}

}  // namespace

TFightEventState& EventFightState() { return fightEvents; }

void RegisterEventFightEvents() {
  fightEvents = {};
  BindEventsSubcode(115, AskFight17503);
  BindEventsSubcode(118, MarkOne);
  BindEventsSubcode(119, MarkOfTwo);
  BindEventsSubcode(130, Villagers);
  BindEventsSubcode(131, ContestedState);
  BindEventsSubcode(132, ContestedScore);
  BindEventsSubcode(152, ScreenKillCount);
  BindEventsSubcode(190, SideCells);
  BindEventsSubcode(191, Title);
  for (uint8_t s : {196, 197}) BindEventsSubcode(s, StatusCleared);
  BindEventsSubcode(200, ScreenItemCount);
  BindEventsSubcode(201, ListOneMarks);
  BindEventsSubcode(202, TorchMark);
  BindEventsSubcode(207, WarGod);
}
