// Boss notices of the special fights (142..148, 181, 182), the own character taking off its third equipment
// slot (120) and the connection's restricted-server flag (195).
#include <array>

#include "core/qe_notice.h"
#include "features/events/qe_events.h"
#include "net/qe_comm.h"
#include "role/qe_role.h"

namespace {

void BossNotice(uint8_t subCode, TEventsData&) {
  static constexpr std::array<const char*, 7> kBeasts = {"玄武施展气疗术", "朱雀施展重生术", "白虎施展狂怒吼", "青龙施展金钟铁甲",
                                                        "麒麟施展定身术", "风怪无敌开始",   "风怪无敌时间结束"};
  if (subCode >= 142 && subCode <= 148) GameNotice(kBeasts[subCode - 142u], 1);
  else if (subCode == 181) GameNotice("成昆无敌开始", 1);
  else if (subCode == 182) GameNotice("成昆无敌时间结束", 1);
}

void TakeOffThirdSlot(uint8_t, TEventsData&) {
  if (qe_Role) qe_Role->Unequip(3);
}

void RestrictedServer(uint8_t, TEventsData&) {
  if (qe_Commute) qe_Commute->EventSwitch195 = 1;
}

}  // namespace

void RegisterEventValues() {
  for (uint8_t s = 142; s <= 148; ++s) BindEventsSubcode(s, BossNotice);
  for (uint8_t s : {181, 182}) BindEventsSubcode(s, BossNotice);
  BindEventsSubcode(120, TakeOffThirdSlot);
  BindEventsSubcode(195, RestrictedServer);
}
