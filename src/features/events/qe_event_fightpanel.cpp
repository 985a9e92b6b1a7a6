// The special fights' panel values (121..129, 133..138, 140, 141, 204, 214): the kill count, grade and score
// of the scripted fights, the marked cells of their lists, the boss banner and marks, and the own character's
// kill value with its five named counters. The control panel draws them and the fight screen's cell test
// reads the lists; nothing is sent back, and no fight needs to be held.
#include <random>

#include "features/events/qe_events.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "windows/hud/qe_hud.h"

namespace {

using TMarkList = std::array<std::array<uint8_t, 3>, 15>;

constexpr uint32_t kBannerSeconds = 2;

// Marks (a, b): an entry already holding the pair is shown again; otherwise the first free entry takes it;
// with none free the pair is dropped.
void Mark(TMarkList& list, uint8_t a, uint8_t b) {
  for (auto& e : list)
    if (e[0] == a && e[1] == b) {
      e[2] = 1;
      return;
    }
  for (auto& e : list)
    if (e[0] == 0 && e[1] == 0) {
      e = {a, b, 1};
      return;
    }
}

int RandomGroup() {
  if (SpecialFightRandom) return SpecialFightRandom(20);
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 19)(random);
}

void KillCount(uint8_t, TEventsData& data) {
  const uint8_t v = data.U8();
  if (qe_ControlForm) qe_ControlForm->eventKills = v;
}

void Grade(uint8_t, TEventsData& data) {
  const uint8_t v = data.U8();
  if (qe_ControlForm) qe_ControlForm->eventRank = v;
}

void Score(uint8_t, TEventsData& data) {
  const uint16_t v = data.U16();
  if (qe_ControlForm) qe_ControlForm->eventScore = v;
}

void NewTurn(uint8_t, TEventsData& data) {
  const uint8_t mode = data.U8();
  if (!qe_ControlForm) return;
  Tqe_ControlForm& p = *qe_ControlForm;
  p.scoreBoardShown = 0;
  p.markListA = {};
  p.scoreBoard = {};
  p.markListC = {};
  p.eventPhaseMode = mode;
  if (mode == 1) {
    p.scoreBoardShown = 1;
    p.eventPhaseValue = 0;
    p.eventPictureGroup = static_cast<uint8_t>(1 + std::clamp(RandomGroup(), 0, 19));
  }
}

// A list of pairs to the end of the body; an odd last byte ends the message after the pairs before it.
template <typename F>
void Pairs(TEventsData& data, F each) {
  while (!data.AtEnd()) {
    const uint8_t a = data.U8();
    const uint8_t b = data.U8();
    each(a, b);
  }
}

void MarkA(uint8_t, TEventsData& data) {
  Pairs(data, [](uint8_t a, uint8_t b) {
    if (qe_ControlForm) Mark(qe_ControlForm->markListA, a, b);
  });
}

void UnmarkA(uint8_t, TEventsData& data) {
  const uint8_t a = data.U8(), b = data.U8();
  if (!qe_ControlForm) return;
  for (auto& e : qe_ControlForm->markListA)
    if (e[0] == a && e[1] == b) {
      e = {0, 0, 0};
      return;
    }
}

void MarkB(uint8_t, TEventsData& data) {
  const uint8_t a = data.U8(), b = data.U8();
  if (!qe_ControlForm) return;
  qe_ControlForm->markListA = {};
  qe_ControlForm->markListC = {};
  Mark(qe_ControlForm->scoreBoard, a, b);
}

void MarkC(uint8_t, TEventsData& data) {
  const uint8_t a = data.U8(), b = data.U8();
  if (qe_ControlForm) Mark(qe_ControlForm->markListC, a, b);
}

void EndTurn(uint8_t, TEventsData&) {
  if (!qe_ControlForm) return;
  qe_ControlForm->scoreBoard = {};
  qe_ControlForm->countdownStart = static_cast<uint32_t>(CurrentTimeMs);
  qe_ControlForm->scoreBoardShown = 0;
}

void Banner(Tqe_ControlForm& p, const char* text) {
  p.eventNotice = text;
  p.eventNoticeSeconds = kBannerSeconds;
  p.eventNoticeStart = static_cast<uint32_t>(CurrentTimeMs);
}

void BossBanner(uint8_t subCode, TEventsData&) {
  if (!qe_ControlForm) return;
  Tqe_ControlForm& p = *qe_ControlForm;
  switch (subCode) {
    case 133: Banner(p, "「川岛次郎施展『分身术法』」"); break;
    case 135:
      p.markListD = {};
      p.countdown2State = 0;
      Banner(p, "「川岛次郎施展『晴月闪』」");
      break;
    case 136: Banner(p, "「荒冢 牙施展『御鬼术』」"); break;
    case 140: Banner(p, "「荒冢 牙施展『血走』」"); break;
    case 141: Banner(p, "「荒冢 牙施展『吸魂术』」"); break;
    default: break;
  }
}

// 134 marks with state 1, 137 with state 2; an empty body leaves the state 0.
void BossMarks(uint8_t subCode, TEventsData& data) {
  if (!qe_ControlForm) return;
  Tqe_ControlForm& p = *qe_ControlForm;
  p.markListD = {};
  p.countdown2State = 0;
  const uint8_t state = subCode == 134 ? 1 : 2;
  Pairs(data, [&p, state](uint8_t a, uint8_t b) {
    Mark(p.markListD, a, b);
    p.countdown2State = state;
    p.markStyle = state;
    p.markTime = static_cast<uint32_t>(CurrentTimeMs);
  });
}

void BossTime(uint8_t, TEventsData&) {
  if (qe_ControlForm) qe_ControlForm->countdown2Start = static_cast<uint32_t>(CurrentTimeMs);
}

void KillValue(uint8_t, TEventsData& data) {
  const uint16_t v = data.U16();
  if (qe_Role) qe_Role->killTable[0].value = v;
}

// Read as the message reader does: fields past the end are 0 (an empty name). A slot outside 1..5 or a value
// above 16 bits ends the message; counters stored before stay.
void NamedCounters(uint8_t, TEventsData& data) {
  const std::string rest = data.Rest();
  plat::ByteReader in(rest);
  const uint8_t n = in.U8();
  for (int i = 0; i < n; ++i) {
    const uint8_t slot = in.U8();
    const uint32_t value = in.U32();
    std::string name = in.Text16();
    if (slot < 1 || slot > 5) throw TEventsShort("named counter slot outside 1..5");
    if (value > 0xFFFF) throw TEventsShort("named counter value above 16 bits");
    if (!qe_Role) continue;
    qe_Role->killTable[slot] = {std::move(name), static_cast<uint16_t>(value)};
  }
}

}  // namespace


void RegisterEventFightPanel() {
  BindEventsSubcode(121, KillCount);
  BindEventsSubcode(122, Grade);
  BindEventsSubcode(123, Score);
  BindEventsSubcode(124, NewTurn);
  BindEventsSubcode(125, MarkA);
  BindEventsSubcode(126, UnmarkA);
  BindEventsSubcode(127, MarkB);
  BindEventsSubcode(128, MarkC);
  BindEventsSubcode(129, EndTurn);
  for (uint8_t s : {133, 135, 136, 140, 141}) BindEventsSubcode(s, BossBanner);
  for (uint8_t s : {134, 137}) BindEventsSubcode(s, BossMarks);
  BindEventsSubcode(138, BossTime);
  BindEventsSubcode(204, KillValue);
  BindEventsSubcode(214, NamedCounters);
}

bool ControlPanelMarkedCell(int y, int x, uint8_t& style) {
  style = 0;
  return qe_ControlForm && qe_ControlForm->IsMarkedCell(y, x, style);
}
