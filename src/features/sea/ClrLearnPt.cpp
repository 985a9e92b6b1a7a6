#include "features/sea/ClrLearnPt.h"

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"

TClrLearnPt* qe_ClrLearnPt = nullptr;

TClrLearnPt::~TClrLearnPt() {
  if (qe_ClrLearnPt == this) qe_ClrLearnPt = nullptr;
}

void TClrLearnPt::Open(std::function<void(bool confirmed)> done) {
  if (qe_ClrLearnPt) return;
  qe_ClrLearnPt = new TClrLearnPt();
  qe_ClrLearnPt->Done = std::move(done);
  qe_ClrLearnPt->Ask();
}

void TClrLearnPt::Close() {
  delete qe_ClrLearnPt;
  qe_ClrLearnPt = nullptr;
}

void TClrLearnPt::Ask() {
  Counts.fill(0);
  if (qe_Role) {
    const int length = qe_Role->listLength[2];
    for (int i = 0; i < length && i < Tqe_Role::kListSize; ++i) {
      const uint16_t code = static_cast<uint16_t>(qe_Role->Entry(3, i).Code());
      for (size_t k = 0; k < kItems.size(); ++k)
        if (code == kItems[k]) ++Counts[k];
    }
  }
  if (Counts[0] <= 0 && Counts[1] <= 0 && Counts[2] <= 0) {
    GameNotice("未持有该道具", 0);
    if (Done) Done(false);
    return;
  }
  if (!qe_OKCancelForm) return;
  // The answer needs no checker: the caller's report travels with the question.
  qe_OKCancelForm->AskStr(std::string(), "确定要转换?", [done = Done](bool ok, const std::string&) { Answered(ok, done); });
}

void TClrLearnPt::Answered(bool ok, const std::function<void(bool)>& done) {
  if (ok) {
    if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\xA5\x01", 2));
    GameNotice("开始转换", 0);
  } else {
    GameNotice("取消转换", 0);
  }
  if (done) done(ok);
}
