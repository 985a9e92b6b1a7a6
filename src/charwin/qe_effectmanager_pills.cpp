// The server's answers about the timed pills (home message, kind 188, sub-code 95): a start marks the pill
// slot working (only one heart of slots 1..4 works at a time) and an end empties the slot; each shows its
// notice. The link sits before whatever handler the kind already has, which gets every other sub-code.
#include "charwin/qe_effectmanager.h"

#include <string>

#include "charwin/qe_itemuse.h"
#include "foundation/qe_log.h"
#include "hud/qe_ctrl_shortcut.h"
#include "platform/clock.h"
#include "shell/qe_dispatch.h"
#include "shell/qe_noteform.h"

namespace {

constexpr uint8_t kHomeKind = 188;
constexpr uint8_t kTimedItemSubcode = 95;

struct TPillSlotLink {
  TDispatchHandler Previous;
  void operator()(Tqe_StageCtrl& stage, uint8_t kind, const std::string& body) const {
    if (!body.empty() && static_cast<uint8_t>(body[0]) == kTimedItemSubcode) {
      HandlePillSlotAnswer(std::string_view(body).substr(1));
      return;
    }
    if (Previous) Previous(stage, kind, body);
  }
};

void Notice(const char* text) {
  if (qe_NoteForm && text && *text) qe_NoteForm->AddNotice(text, 0);
}

}  // namespace

bool HandlePillSlotAnswer(std::string_view sub) {
  if (sub.size() < 2) {
    WriteWarningLog("home message 188/95: short body");
    return false;
  }
  const int item = static_cast<uint8_t>(sub[0]);
  const uint8_t state = static_cast<uint8_t>(sub[1]);
  if (item < 1 || item > kPillSlots) {
    WriteWarningLog("home message 188/95: pill slot out of range");
    return false;
  }
  const size_t slot = static_cast<size_t>(item - 1);
  auto& slots = qe_ShortcutEffects.slots;
  if (state == 1) {
    // Only one heart works at a time.
    if (item >= 2 && item <= 5)
      for (size_t k = 1; k <= 4; ++k) slots[k].start = 0;
    // A clock of 0 would read as not working.
    slots[slot].start = CurrentTimeMs ? CurrentTimeMs : 1;
    Notice(kPillStartTexts[slot]);
  } else {
    slots[slot] = {};
    Notice(kPillStartTexts[kPillSlots + slot]);
  }
  return true;
}

void RegisterPillEffectHandlers() {
  const TDispatchHandler& current = DispatchTable()[kHomeKind].Handler;
  // Registered once: a second call finds its own link in front.
  if (current && current.target<TPillSlotLink>()) return;
  RegisterMessageHandler(kHomeKind, TPillSlotLink{current});
}
