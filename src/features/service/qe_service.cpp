#include "features/service/qe_service.h"

#include "features/service/Day_Login.h"
#include "features/service/Item_Exchange.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_windowregistry.h"

void RegisterServiceFeature() {
  RegisterWindow(
      TCommandWindow::DayLogin, [](int) { TDay_Login::Open(); }, [] { return qe_DayLogin != nullptr; });
  RegisterWindow(
      TCommandWindow::ItemExchange, [](int) { TItem_Exchange::Open(); }, [] { return qe_ItemExchange != nullptr; });
}

void OpenDayLoginCalendar() { TDay_Login::Open(); }

void DropServiceWindows() {
  DropGlobalWindow(qe_DayLogin);
  DropGlobalWindow(qe_ItemExchange);
}
