#include "features/lists/qe_fightactivity.h"

#include <cstdint>
#include <string_view>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Time.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"

namespace {

constexpr uint8_t kFullSectPoints = 50;
constexpr int32_t kSlowEffectLength = 300;

// The first present player combatant with the character id among the counted slots (never a slot past
// the count, which holds no combatant of this fight).
Human* PlayerWithId(TRV_Fight& f, int32_t id) {
  const int i = FindPlayerById(f, id);
  return i < 0 ? nullptr : &f.Players[i];
}

void StartSectSkillTimer(TMsgBody& in, TRV_Fight& f) {
  const int32_t id = in.I32();
  in.Skip(1);
  const uint8_t length = in.U8();
  Human* h = PlayerWithId(f, id);
  if (!h) return;
  // The fight frees every player's timer when it ends; a combatant that has none yet gets one.
  if (!h->SectSkillTimer) h->SectSkillTimer = new KTime();
  KTime& t = *h->SectSkillTimer;
  t.Start();
  t.StartedAt = FightNowDays();
  t.Seconds = length;
  t.Active = 1;
}

void EndSectSkillTimer(TMsgBody& in, TRV_Fight& f) {
  Human* h = PlayerWithId(f, in.I32());
  if (!h) return;
  if (h->SectSkillTimer) h->SectSkillTimer->Active = 0;
  GameNotice(h->Name.Str() + "门派技能结束", 2);
}

void StartSlowEffect(TRV_Fight& f) {
  if (!qe_Role) return;
  Tqe_Role& r = *qe_Role;
  r.SlowEffectTimer = {FightNowDays(), kSlowEffectLength, 1};
  r.SpeedBoost = 1;
  r.SpeedBoostSavedSpeed = f.Players[0].GaugeSpeed;
  f.Players[0].GaugeSpeed = 1;
}

void EndSlowEffect(TRV_Fight& f) {
  if (!qe_Role) return;
  Tqe_Role& r = *qe_Role;
  // Only a running effect holds a kept speed: a stop without a start leaves the own speed as it is.
  if (r.SpeedBoost == 1) f.Players[0].GaugeSpeed = r.SpeedBoostSavedSpeed;
  r.SlowEffectTimer.Running = 0;
  r.SlowEffectTimer.StartedAt = 0;
  r.SpeedBoost = 0;
  r.SpeedBoostSavedSpeed = 1;
}

}  // namespace

bool HandleFightActivity(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 3 || sub > 10) return false;
  TMsgBody in(body, 1);
  if (sub == 10) {
    if (qe_Role) {
      qe_Role->RealTimeBattle = 1;
      qe_Role->RealTimeLock = 1;
    }
    return true;
  }
  if (!ActiveFight) return true;
  TRV_Fight& f = *ActiveFight;
  switch (sub) {
    case 3: {
      const uint8_t points = in.U8();
      if (points > kFullSectPoints) {
        WriteWarningLog("activity message 50/3: sect-skill points " + std::to_string(points) + " above 50; dropped");
        return true;
      }
      f.Players[0].SectPoints = points;
      return true;
    }
    case 4:
      StartSectSkillTimer(in, f);
      return true;
    case 5:
      EndSectSkillTimer(in, f);
      return true;
    case 6:
      GameNotice("门技自动集气(停止)", 2);
      f.Players[0].SectCharging = 0;
      return true;
    case 7: StartSlowEffect(f); return true;
    case 8: EndSlowEffect(f); return true;
    default: return true;  // 9: nothing
  }
}
