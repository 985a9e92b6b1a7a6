// The contests' registration results (3, 4, 12, 13), the pools restored after a contest fight (10), and the
// hero picks: a taken hero (23), the team's picks refreshed (24), the base-war picks (37) and the own
// accumulated kill value of the base war (38). The query replies (5..9, 14..20) and the team's picks with the
// selection window (21, 22) are the contest windows' links in front of the base handler.
#include <algorithm>
#include <array>
#include <string>

#include "core/qe_notice.h"
#include "features/contest/TEminentFight_SelectNpc.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

struct TResultText {
  uint8_t value;
  const char* text;
};

void NoticeOf(std::initializer_list<TResultText> table, uint8_t value) {
  for (const TResultText& r : table)
    if (r.value == value) return GameNotice(r.text, 0);
}

void MartialRegistration(uint8_t, TEventsData& data) {
  data.U8();  // not read
  NoticeOf({{0, "您的实战不满足要求, 报名失败"}, {1, "目前未办比赛或报名结束"}, {2, "报名成功"}, {3, "参赛名额已满"}, {4, "已经报名过"}},
           data.U8());
}

void MartialCancellation(uint8_t, TEventsData& data) {
  data.U8();
  NoticeOf({{1, "目前未办比赛或报名结束"}, {2, "取消报名成功"}, {3, "你未参加比赛"}}, data.U8());
}

void TeamRegistration(uint8_t, TEventsData& data) {
  NoticeOf({{1, "非报名时间"}, {2, "报名成功"}, {3, "报名额满"}, {4, "有队友已报过名"}, {5, "资格不符小队非五人"}, {6, "小队名字已有人使用"}},
           data.U8());
}

void TeamDeletion(uint8_t, TEventsData& data) {
  NoticeOf({{1, "非报名时间"}, {2, "删除成功"}, {3, "找不到"}, {4, "人数不对"}}, data.U8());
}

void PoolsRestored(uint8_t, TEventsData&) {
  if (qe_Role) RestoreRolePools(*qe_Role);
}

void HeroTaken(uint8_t, TEventsData& data) {
  const uint8_t n = data.U8();
  if (n < 1 || n > 36) throw TEventsShort("hero number out of range");
  GameNotice("选择 " + NpcRaceRoles()[n - 1u].Name + "失败,已有人使用", 2);
}

void TeamPicksRefreshed(uint8_t, TEventsData& data) {
  data.U8();  // not read
  if (!qe_SceneCtrl) return;
  auto& roster = qe_SceneCtrl->TeamRoster;
  roster = {};
  for (size_t k = 0; !data.AtEnd(); ++k) {
    const int32_t id = data.Id();
    const uint8_t state = data.U8();
    if (k >= roster.size()) throw TEventsShort("more than ten picks");
    roster[k] = {id, state};
  }
}

void BaseWarPicks(uint8_t, TEventsData& data) {
  auto& picks = EventBattleState().picks;
  while (!data.AtEnd()) {
    const int32_t id = data.Id();
    uint8_t hero = data.U8();
    const uint8_t extra = data.U8(), kills = data.U8();
    if (hero == 41) hero = 22;
    else if (hero == 42) hero = 23;
    auto slot = id != 0 ? std::find_if(picks.begin(), picks.end(), [&](const auto& p) { return p.playerId == id; }) : picks.end();
    if (slot == picks.end())
      slot = std::find_if(picks.begin(), picks.end(), [](const auto& p) { return p.playerId == 0; });
    if (slot != picks.end()) *slot = {id, hero, extra, kills};
    TRV_Fight* f = ActiveFight;
    if (!f || f->FightKind != 13) continue;
    for (int i = 0; i < f->PlayerCount && i < 500; ++i)
      if (f->MergedCombatants[i].Id == id) {
        f->MergedCombatants[i].KillsLeft = static_cast<uint16_t>(EventBattleState().baseWarKills);
        break;
      }
  }
}

void BaseWarKills(uint8_t, TEventsData& data) {
  const uint16_t value = data.U16();
  const int32_t own = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
  const auto& picks = EventBattleState().picks;
  if (own != 0 && std::any_of(picks.begin(), picks.end(), [&](const auto& p) { return p.playerId == own; }))
    EventBattleState().baseWarKills = value;
}

}  // namespace

void RestoreRolePools(Tqe_Role& role) {
  for (const auto& [to, from] : {std::pair{22, 21}, std::pair{24, 23}, std::pair{26, 25}, std::pair{27, 28}}) {
    int64_t v = 0;
    if (role.AttributeValue(from, v)) role.SetAttributeLocal(static_cast<uint8_t>(to), v);
  }
  for (size_t k = 0; k < 28; ++k)
    if (k != 17) role.status[k] = 0;
}

void RegisterEventTourney() {
  BindEventsSubcode(3, MartialRegistration);
  BindEventsSubcode(4, MartialCancellation);
  BindEventsSubcode(10, PoolsRestored);
  BindEventsSubcode(12, TeamRegistration);
  BindEventsSubcode(13, TeamDeletion);
  BindEventsSubcode(23, HeroTaken);
  BindEventsSubcode(24, TeamPicksRefreshed);
  BindEventsSubcode(37, BaseWarPicks);
  BindEventsSubcode(38, BaseWarKills);
}
