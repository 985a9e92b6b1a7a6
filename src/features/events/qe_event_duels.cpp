// Sparring challenges: the challenge reaching the other player (33 single, 35 group) as a timed question,
// his answer sent back, and the outcome reaching the challenger (34, 36).
#include <algorithm>
#include <iterator>

#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void DuelInvitation(uint8_t subCode, TEventsData& data) {
  const int32_t challenger = data.Id();
  std::string name;
  if (!EventPlayerName(challenger, name)) return;
  std::string prompt = name;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (subCode == 33) {
    prompt += "邀请你单人切磋";
    if (EventOwnMap() == 2807) prompt += "，需扣除一张生死帖";
    if (qe_CommandForm) qe_CommandForm->PendingDuel = 0;
  } else {
    if (own && own->Group) prompt += own->Group->MemberCount > 0 ? "邀请你团体切磋" : "邀请你单人切磋";
    if (qe_CommandForm) qe_CommandForm->PendingDuel = 1;
  }
  const int body = own ? own->GetBodyKind() : 0;
  if ((body >= 11 && body <= 18) || (body >= 138 && body <= 145)) return;
  if (qe_VorOKCancelForm) {
    if (qe_VorOKCancelForm->CancelButton) qe_VorOKCancelForm->CancelButton->SetLeft(100);
    qe_VorOKCancelForm->AskTimed(challenger, prompt, [](bool ok, int id) { AnswerDuelInvite(ok, id); }, 60);
  }
  if (qe_SharedListForm && qe_SharedListForm->Visible) {
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_SharedListForm, false);
    else qe_SharedListForm->SetVisible(false);
  }
}

void DuelOutcome(uint8_t, TEventsData& data) {
  const int32_t other = data.Id();
  const uint8_t answer = data.U8();
  std::string name;
  EventPlayerName(other, name);
  const char* text = nullptr;
  bool named = true;
  switch (answer) {
    case 1: text = "不同意切磋"; break;
    case 2: text = "不在线上"; break;
    case 3: text = "切磋叫战开关关闭"; break;
    case 4: text = "取消切磋"; break;
    case 5: text = "对方状态忙碌中,稍后再试", named = false; break;
    case 6: text = "开战", named = false; break;
    case 7: text = "没有生死帖，不能进行生死擂台"; break;
    case 8: text = "取消比武"; break;
    case 9: text = "不同意比武"; break;
    default: break;
  }
  if (text) GameNotice(named ? name + text : std::string(text), 0);
  if (qe_Session && qe_Session->DuelRequestPending) {
    // The challenger's waiting dialog ends as if its cancel button were pressed.
    if (qe_VorOKCancelForm && qe_VorOKCancelForm->Visible) qe_VorOKCancelForm->Cancel();
    qe_Session->DuelRequestPending = false;
  }
}

}  // namespace

void AnswerDuelInvite(bool ok, int32_t challengerId) {
  static constexpr int32_t kRefusingMaps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                             4385, 5102, 5202, 6460, 6461, 6462, 17108};
  const int32_t map = EventOwnMap();
  if (std::find(std::begin(kRefusingMaps), std::end(kRefusingMaps), map) != std::end(kRefusingMaps)) ok = false;
  const int kind = qe_CommandForm ? qe_CommandForm->PendingDuel : -1;
  if ((kind != 0 && kind != 1) || !qe_MsgSender) return;
  plat::ByteWriter w;
  w.I32(challengerId).U8(ok ? 1 : 2);
  qe_MsgSender->SendKind9B(kind == 0 ? 21 : 24, w.Str());
}

void RegisterEventDuels() {
  for (uint8_t s : {33, 35}) BindEventsSubcode(s, DuelInvitation);
  for (uint8_t s : {34, 36}) BindEventsSubcode(s, DuelOutcome);
}
