#include "features/assist/qe_assist.h"

#include <iterator>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/assist/ZQW_LockForm.h"
#include "features/assist/qe_gmmessages.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"

const char* LockReasonText(uint8_t reason) {
  static const char* const kTexts[] = {"",          "没有login",  "太多命令", "档头错误", "发送一样的封包",
                                       "gm",        "加速器",     "偷修改资料", "check_byte", "使用外挂",
                                       "Local 玛",  "gm锁人",     "吃公家饭"};
  return reason < std::size(kTexts) ? kTexts[reason] : "";
}

void HandleLockList(const std::string& body) {
  // Only a game master's client shows the list; the server decides who receives it.
  if (!qe_Role || !qe_Role->GameMasterFlag) {
    WriteWarningLog("locked-account list received without the game master flag; not shown");
    return;
  }
  LockForm().ClearLines();
  const size_t n = body.size() / 7;
  TMsgBody in(body);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t id = in.U32();
    const uint8_t reason = in.U8();
    const uint16_t value = in.U16();
    qe_LockForm->AddLine(std::to_string(id) + "    " + LockReasonText(reason) + "   " + std::to_string(value));
  }
  qe_LockForm->LineCount = static_cast<int32_t>(n);
  qe_LockForm->Show();
}

void RegisterAssistFeature() {
  RegisterMessageHandler(156, [](Tqe_Session&, uint8_t, const std::string& body) { HandleLockList(body); });
  RegisterGmMessages();
}
