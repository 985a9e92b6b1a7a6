// The server's answers about the timed pills (home message, kind 188): sub-code 95 starts a pill slot (only
// one heart of slots 1..4 works at a time) or empties it; sub-code 91 starts or ends one of the four defence
// pills. Each shows its notice. The link sits before whatever handler the kind already has, which gets every
// other sub-code.
#include "windows/charwin/qe_effectmanager.h"

#include <string>

#include "core/qe_msgbody.h"
#include "windows/charwin/qe_itemuse.h"
#include "foundation/qe_log.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "windows/chat/qe_noteform.h"

namespace {

constexpr uint8_t kHomeKind = 188;
constexpr uint8_t kTimedItemSubcode = 95;
constexpr uint8_t kDefencePillSubcode = 91;

const char* const kDefencePillTexts[4][2] = {
    {"烈日丹药效开始 日防加200", "烈日丹药效结束"},
    {"月痕丹药效开始 月防加200", "月痕丹药效结束"},
    {"星梦丹药效开始 星防加200", "星梦丹药效结束"},
    {"寒冰丹药效开始 冰防加200", "寒冰丹药效结束"},
};

void EffectmanagerPillsNotice(const char* text) {
  if (qe_NoteForm && text && *text) qe_NoteForm->AddNotice(text, 0);
}

// Sub-codes 95 (a pill-effect slot's answer) and 91 (a defence pill's) of the home message.
bool PillSubcodes(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub == kTimedItemSubcode) HandlePillSlotAnswer(std::string_view(body).substr(1));
  else if (sub == kDefencePillSubcode) HandleDefencePillAnswer(std::string_view(body).substr(1));
  else return false;
  return true;
}

}  // namespace

bool HandlePillSlotAnswer(std::string_view sub) {
  TMsgBody in(sub);
  const int item = in.U8();
  const uint8_t state = in.U8();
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
    EffectmanagerPillsNotice(kPillStartTexts[slot]);
  } else {
    slots[slot] = {};
    EffectmanagerPillsNotice(kPillStartTexts[kPillSlots + slot]);
  }
  return true;
}

bool HandleDefencePillAnswer(std::string_view sub) {
  TMsgBody in(sub);
  const int pill = in.U8();
  const bool started = in.U8() == 1;
  if (pill < 1 || pill > 4) {
    WriteWarningLog("home message 188/91: defence pill out of range");
    return false;
  }
  const size_t k = static_cast<size_t>(pill - 1);
  // A clock of 0 would read as not working.
  qe_ShortcutEffects.defence[k] = started ? (CurrentTimeMs ? CurrentTimeMs : 1) : 0;
  EffectmanagerPillsNotice(kDefencePillTexts[k][started ? 0 : 1]);
  return true;
}

void RegisterPillEffectHandlers() {
  ChainSubcodeHandler(kHomeKind, "pill-effects", PillSubcodes);
}
