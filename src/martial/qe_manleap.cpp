#include "martial/qe_manleap.h"

#include <cmath>
#include <cstdlib>

#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_graph.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "role/qe_role.h"
#include "map/qe_ground.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

int32_t (*LeapTimedStateItemHook)(int kind) = nullptr;

namespace {

struct TLeapStep {
  int16_t upTo;
  uint8_t range;
};

}  // namespace

uint8_t LeapRangeOf(int32_t type, int32_t level) {
  static const std::vector<TLeapStep> kTable[6] = {
      {{30, 0}, {60, 2}, {90, 4}, {120, 6}, {150, 7}, {180, 8}, {600, 9}},
      {{25, 0}, {50, 2}, {75, 4}, {100, 6}, {130, 7}, {160, 8}, {190, 9}, {600, 10}},
      {{30, 2}, {60, 4}, {90, 6}, {120, 8}, {150, 10}, {180, 12}, {600, 13}},
      {{25, 2}, {50, 4}, {75, 6}, {100, 8}, {125, 10}, {150, 12}, {175, 14}, {600, 16}},
      {{20, 2}, {40, 4}, {60, 6}, {80, 8}, {100, 10}, {120, 12}, {140, 14}, {160, 16}, {180, 18}, {600, 20}},
      {{20, 3}, {40, 6}, {60, 9}, {80, 11}, {99, 13}, {600, 15}},
  };
  if (type < 0 || type > 5 || level < 1 || level > 600) return 0;
  for (const TLeapStep& s : kTable[type])
    if (level <= s.upTo) return s.range;
  return 0;
}

uint8_t LeapRange() {
  uint8_t range = 0;
  if (qe_Role) {
    const int32_t art = qe_Role->status[38];
    int32_t type = -1;
    if (art >= 9999) type = 1;
    else if (KFManager) {
      const int32_t i = KFManager->IndexOfSkill(art);
      if (i >= 0 && static_cast<size_t>(i) < KFManager->Attributes.size())
        type = static_cast<int32_t>(std::nearbyint(KFManager->Attributes[static_cast<size_t>(i)].A));
    }
    range = LeapRangeOf(type, qe_Role->GetSkillLevel(art));
  }
  if (range == 0 && qe_SendHooks) qe_SendHooks->AddNotice("轻功等级不足", 0);
  return range;
}

void DrawLeapRange(Tqe_ManManager& men, int32_t vx, int32_t vy) {
  if (!men.MyRole) return;
  if (men.LeapRadius == 0) {
    if (LeapTimedStateItemHook && LeapTimedStateItemHook(3) == 45307) men.LeapRadius = 12;
    else if (LeapTimedStateItemHook && LeapTimedStateItemHook(9) == 26099) men.LeapRadius = 10;
    else men.LeapRadius = static_cast<uint8_t>(2 * LeapRange());
    if (men.LeapRadius == 0) {
      men.LeapArmed = 0;
      return;
    }
  }
  const int32_t r = men.LeapRadius, oc = men.MyRole->X / 16, orow = men.MyRole->Y / 16;
  if (!men.Pictures || !qe_ScreenPic.Loaded()) return;
  for (int32_t i = 0; i <= 2 * r; ++i)
    for (int32_t j = 0; j <= 2 * r; ++j) {
      const int32_t d = std::abs(i - r) + std::abs(j - r);
      if (d < 1 || d > r) continue;
      const TCell c{oc - r + i, orow - r + j};
      if (!qe_DornDraw || qe_DornDraw->IsCellBlocked(c)) continue;
      qe_ScreenPic.DrawAdditiveFrom(c.Column * 16 - vx, c.Row * 16 - vy, men.Pictures->LeapTile, false);
    }
}

void LeapTo(Tqe_ManManager& men, int32_t x, int32_t y) {
  men.LeapArmed = 0;
  const int32_t r = men.LeapRadius;
  if (r == 0 || !men.MyRole) return;
  const int32_t oc = men.MyRole->X / 16, orow = men.MyRole->Y / 16, tc = x / 16, tr = y / 16;
  if ((qe_DornDraw && qe_DornDraw->IsCellBlocked({tc, tr})) || !qe_DornDraw || (tc == oc && tr == orow)) return;
  if (std::abs(oc - tc) + std::abs(orow - tr) <= r && qe_MsgSender) qe_MsgSender->SendLeap(men.MyRole->X, men.MyRole->Y, x, y);
  men.LeapRadius = 0;
}
