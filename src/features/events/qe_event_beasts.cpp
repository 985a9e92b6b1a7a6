// The two skill-cost event switches (47): while either is on, the combat skills cost a tenth of their inner
// power and the inner-power test before one is used is skipped. The holy beasts (51, 53, 54) and the base NPC
// dialogue (46) are served by the growth windows' and the NPC talk's links in front of the base handler.
#include "features/events/qe_events.h"
#include "martial/qe_martialrecords.h"

namespace {

void SkillCostSwitch(uint8_t, TEventsData& data) {
  const uint8_t s = data.U8();
  if (!qe_MartialRecords || s < 1 || s > 4) return;
  qe_MartialRecords->ReducedCostSwitch[s <= 2 ? 0 : 1] = (s == 1 || s == 3) ? 1 : 0;
}

}  // namespace

void RegisterEventBeasts() { BindEventsSubcode(47, SkillCostSwitch); }
