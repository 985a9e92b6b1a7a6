#include "role/qe_man_draw_pills.h"

#include <string>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "ui/qe_uiservices.h"

namespace {

// The role's timers: 0 the killing-spirit pill, 1 the training pill, 2 the inner-power training pill, 3 the
// event timer.
constexpr size_t kSpiritTimer = 0, kEventTimer = 3;

void ManDrawPillsNotice(const std::string& text) {
  if (NoticeSink()) GameNotice(text, 0);
  else if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
}

bool RanOut(const Tqe_RoleTimer& t) { return (plat::OleNow() - t.startDate) * 86400.0 > t.duration; }

bool InCaves(int32_t map) { return map >= 13000 && map <= 13185; }

struct TTrainingPill {
  uint16_t code;
  size_t timer;
  const char *stop, *start, *expired, *left;
};
constexpr TTrainingPill kTrainingPills[2] = {
    {28203, 1, "停止,自动使用「练功丹」", "「练功丹」药效开始", "「练功丹」药效已过", "离开练功山洞，「练功丹」药效结束"},
    {28204, 2, "停止,自动使用「内力练功丹」", "「内力练功丹」药效开始", "「内力练功丹」药效已过",
     "离开练功山洞，「内力练功丹」药效结束"},
};

// The role's automatic-use flag of a training pill (outside a fight).
uint8_t& AutoFlag(Tqe_Role& r, uint16_t code) { return r.TrainingPillFlags[code == 28203 ? 0 : 1]; }

}  // namespace

bool AutoUseTrainingPill(uint16_t code) {
  if (!qe_Role) return false;
  const TTrainingPill& pill = kTrainingPills[code == 28203 ? 0 : 1];
  const int pages = qe_GameSet ? Tqe_GameSet::kShortcutPages : 1;
  for (int turn = 0; turn < pages; ++turn) {
    for (int s = 0; s < Tqe_Role::kShortcutSlots; ++s) {
      const Tqe_ShortcutSlot& slot = qe_Role->shortcutSlots[static_cast<size_t>(s)];
      if (slot.itemCode != static_cast<int16_t>(code)) continue;
      if (qe_MsgSender) qe_MsgSender->SendUseItem(code, slot.amount, slot.durability, 1);
      Tqe_RoleTimer& t = qe_Role->stopwatches[pill.timer];
      t.startDate = plat::OleNow();
      t.duration = 7200;
      t.running = true;
      ManDrawPillsNotice(pill.start);
      qe_Role->RemoveShortcut(s);
      return true;
    }
    if (turn + 1 < pages) NextShortcutPage();
  }
  // The last turn goes back to the page the search started on.
  if (pages > 1) NextShortcutPage();
  return false;
}

void StepOwnTimedPills(int32_t map) {
  if (!qe_Role) return;
  Tqe_Role& r = *qe_Role;
  Tqe_RoleTimer& event = r.stopwatches[kEventTimer];
  if (event.running && RanOut(event)) {
    if (qe_Commute) qe_Commute->QueueMessage("1\a");
    event.running = false;
  }
  Tqe_RoleTimer& spirit = r.stopwatches[kSpiritTimer];
  if (spirit.running && RanOut(spirit)) {
    ManDrawPillsNotice("「杀气不减丹」药效已过");
    spirit.running = false;
  }
  for (const TTrainingPill& pill : kTrainingPills) {
    uint8_t& autoUse = AutoFlag(r, pill.code);
    Tqe_RoleTimer& t = r.stopwatches[pill.timer];
    if (autoUse && !InCaves(map)) {
      autoUse = 0;
      ManDrawPillsNotice(pill.stop);
    }
    if (autoUse && !t.running && InCaves(map) && !AutoUseTrainingPill(pill.code)) {
      autoUse = 0;
      ManDrawPillsNotice(pill.stop);
    }
    if (!t.running) continue;
    if (RanOut(t)) {
      ManDrawPillsNotice(pill.expired);
      t.running = false;
    } else if (!InCaves(map)) {
      ManDrawPillsNotice(pill.left);
      t.running = false;
    }
  }
}
