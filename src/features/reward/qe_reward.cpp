#include "features/reward/qe_reward.h"

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/reward/ZQW_BackHandle.h"
#include "ui/qe_windowregistry.h"
#include "windows/chat/qe_noteform.h"

namespace {
constexpr uint8_t kSystemNoticeKind = 93;
constexpr uint8_t kRewardBagSubcode = 1;
}  // namespace

bool HandleRewardBagNotice(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != kRewardBagSubcode) return false;
  TMsgBody in(body, 1);
  const uint8_t family = in.U8();
  if (family == 1) {
    if (qe_BackHandle) qe_BackHandle->ReadList(in);
  } else if (family == 2) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("还未到刷新时间", 0);
  } else if (family == 3) {
    if (qe_BackHandle) qe_BackHandle->ReadClaim(in);
  }
  return true;
}

void RegisterRewardFeature() {
  ChainSubcodeHandler(kSystemNoticeKind, "reward-bag", HandleRewardBagNotice);
  RegisterWindow(
      TCommandWindow::SystemBag, [](int) { OpenRewardBag(); },
      [] { return qe_BackForm != nullptr && qe_BackForm->Visible != 0; });
}
