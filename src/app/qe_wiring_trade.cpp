#include "app/qe_wiring_trade.h"

#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "features/reward/ZQW_BackHandle.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/ZQW_Bank.h"
#include "features/trade/qe_trade.h"
#include "fight/RV_Main.h"
#include "ui/qe_widgethooks.h"

namespace {

void (*gPreviousCloseWindows)() = nullptr;
bool gInstalled = false;

void CloseWindowsForFight() {
  if (gPreviousCloseWindows) gPreviousCloseWindows();
  CloseTradeWindowsForFight();
  CloseRewardBag();
}

}  // namespace

void InstallTradeServices() {
  Tqe_StageCtrl::OpenShopWindowHook = [] { OpenShopWindow(); };
  ShellMsgHooks().shopSetSecondFlag = [] { SetShopSecondFlag(); };
  WidgetHooks().openBankItemWindow = [] { ShowBankItemForm(); };
  if (!gInstalled) {
    gPreviousCloseWindows = TRV::CloseWindowsHook;
    TRV::CloseWindowsHook = CloseWindowsForFight;
    gInstalled = true;
  }
}

void UninstallTradeServices() {
  Tqe_StageCtrl::OpenShopWindowHook = nullptr;
  if (gInstalled && TRV::CloseWindowsHook == CloseWindowsForFight) TRV::CloseWindowsHook = gPreviousCloseWindows;
  gPreviousCloseWindows = nullptr;
  gInstalled = false;
}
