// The horse race of map 6457: the seven horses (81), the own speed (82), the track and start (83), a horse's
// speed change (84), the leaders (85) and a horse's run (86); and the notices that an activity cannot be
// started now, with its next opening time (39, 71, 80).
#include <cmath>
#include <cstdio>

#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

constexpr int32_t kNpcHorse = 100000000, kOddNpcHorse = 100020708, kEvenNpcHorse = 100020709;
constexpr int32_t kRaceFee = 300;
TEventRaceValues raceValues;

Tqe_Man* ManOnMap(int32_t id) {
  return qe_Mans ? qe_Mans->GetMan(qe_Mans->IndexOfId(id)) : nullptr;
}

void StartList(uint8_t, TEventsData& data) {
  for (int i = 0; i < Tqe_Role::kRaceRunners; ++i) {
    const int32_t id = data.Id();
    const uint8_t speed = data.U8(), lane = data.U8();
    if (lane == 0) throw TEventsShort("lane 0");
    if (!qe_Role) continue;
    Tqe_Role::TRaceRunner& entry = qe_Role->raceRunners[static_cast<size_t>(i)];
    if (id >= kNpcHorse) {
      entry = {i % 2 == 0 ? kOddNpcHorse : kEvenNpcHorse, speed, static_cast<uint8_t>(lane - 1)};
    } else if (Tqe_Man* m = ManOnMap(id)) {
      entry = {id, speed, static_cast<uint8_t>(lane - 1)};
      m->SyncWalkClock();
      m->SetSpeed(speed);
    }
    qe_Role->raceStep = 1;
    qe_Role->raceRunnerOffset = 0;
  }
  if (qe_Role && qe_Role->money >= kRaceFee) qe_Role->money -= kRaceFee;
}

void OwnSpeed(uint8_t, TEventsData& data) { raceValues.ownSpeed = data.U8(); }

void Track(uint8_t, TEventsData& data) {
  const uint8_t track = data.U8();
  if (!qe_Role) return;
  qe_Role->raceTrack = track;
  qe_Role->raceStep = 1;
  qe_Role->raceShown = 1;
  qe_Role->raceRunnersEntering = 1;
  raceValues.sprint = 0;
}

void SpeedChange(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint8_t speed = data.U8();
  Tqe_Man* m = id < kNpcHorse ? ManOnMap(id) : nullptr;
  if (!m) return;
  int previous = -1;
  if (qe_Role)
    for (const auto& r : qe_Role->raceRunners)
      if (r.id == id) {
        previous = r.horseKind;
        break;
      }
  if (qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id == id) {
    // Not among the seven: the speed counts as raised.
    if (previous < speed) {
      raceValues.sprint = 1;
      raceValues.ownSpeed = 0;
      GameNotice(m->GetName() + "加速冲刺", 0);
    } else {
      raceValues.sprint = 0;
      GameNotice(m->GetName() + "恢复一般速度", 0);
    }
  }
  m->SyncWalkClock();
  m->SetSpeed(speed);
}

void Leaders(uint8_t, TEventsData& data) {
  int32_t ids[3];
  for (int32_t& id : ids) id = data.I32();
  const uint8_t place = data.U8();
  std::string text = "赛马目前领先名次:";
  for (int i = 0; i < 3; ++i) {
    text += " " + std::to_string(i + 1) + ".";
    std::string name;
    if (ids[i] < kNpcHorse) EventPlayerName(ids[i], name);
    else name = EventHeroName(i + 1);
    text += name;
  }
  GameNotice(text, 0);
  static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七"};
  if (place >= 1 && place <= 7) GameNotice(std::string("您目前排名第") + kNumerals[place - 1], 2);
}

void Run(uint8_t, TEventsData& data) {
  const int32_t id = data.Id();
  const uint16_t x = data.U16(), y = data.U16(), tx = data.U16(), ty = data.U16();
  if (id >= kNpcHorse || (qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id == id)) return;
  if (Tqe_Man* m = ManOnMap(id)) m->StartWalk(x, y, tx, ty);
}

void NextOpening(uint8_t subCode, TEventsData& data) {
  const double when = data.F64();
  if (!EventDateShown(when)) throw TEventsShort("date out of range");
  GameNotice("启动与加入时间不对", 0);
  const plat::LocalDateTime t = plat::FromOleDate(when);
  char clock[64];
  std::snprintf(clock, sizeof clock, "%d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  GameNotice(std::string(subCode == 80 ? "马匹正在休息中.." : "") + "下次开启时间为: " + clock, 0);
}

}  // namespace

TEventRaceValues& EventRaceValues() { return raceValues; }

bool EventDateShown(double when) {
  // Day 2 is 1 January 1900, day 73416 is 1 January 2101.
  return std::isfinite(when) && when >= 2.0 && when < 73416.0;
}

void RegisterEventRace() {
  BindEventsSubcode(81, StartList);
  BindEventsSubcode(82, OwnSpeed);
  BindEventsSubcode(83, Track);
  BindEventsSubcode(84, SpeedChange);
  BindEventsSubcode(85, Leaders);
  BindEventsSubcode(86, Run);
  for (uint8_t s : {39, 71, 80}) BindEventsSubcode(s, NextOpening);
}
