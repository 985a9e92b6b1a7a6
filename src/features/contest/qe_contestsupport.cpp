#include "features/contest/qe_contestsupport.h"

#include "net/qe_msgsend.h"
#include "ui/qe_uiservices.h"

std::function<void()> CancelActivitiesHook;

void CancelActivities() {
  if (UiHooks().closePracticeWindow) UiHooks().closePracticeWindow();
  if (CancelActivitiesHook) CancelActivitiesHook();
  if (qe_MsgSender) qe_MsgSender->SendKindA0(25, std::string());
}
