#include "features/service/qe_service.h"

#include "features/service/Bix_NormalForm.h"
#include "features/service/Bix_PassForm.h"
#include "features/service/Bix_store.h"
#include "features/service/Card_System.h"
#include "features/service/Day_Login.h"
#include "features/service/Item_Exchange.h"
#include "features/service/Vor_Treasure.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_windowregistry.h"
#include "core/qe_dispatch.h"
#include "foundation/qe_picsur.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "windows/charwin/qe_itemform.h"

void RegisterServiceFeature() {
  ChainSubcodeHandler(189, "service-pass-code", HandleStudyPassCode);  // sub-code 64
  ChainSubcodeHandler(184, "service-treasure", HandleTreasureLocation);  // sub-code 11
  ChainSubcodeHandler(189, "service-quiz", HandleQuizQuestion);  // sub-code 66
  ChainSubcodeHandler(172, "service-mall-featured", HandleMallFeaturedItems);  // sub-code 52
  RegisterWindow(
      TCommandWindow::DayLogin, [](int) { TDay_Login::Open(); }, [] { return qe_DayLogin != nullptr; });
  RegisterWindow(
      TCommandWindow::ItemExchange, [](int) { TItem_Exchange::Open(); }, [] { return qe_ItemExchange != nullptr; });
  RegisterWindow(
      TCommandWindow::Mall, [](int) { TBix_store::OpenMall(); }, [] { return qe_BixStore && qe_BixStore->Visible; });
}

void InstallServiceHooks(bool on) {
  qe_PassFormAgeHook = on ? &TBix_PassForm::ReleaseGlyphSurfaces : nullptr;
  Tqe_ItemInfoForm::MallShownHook = on ? std::function<bool()>([] { return qe_BixStore && qe_BixStore->Visible; }) : nullptr;
  // The item use's window calls of this feature, in front of the openers set before (chained once a game
  // start: the app clears the chain when the client is unwired).
  static bool chained = false;
  if (!on) chained = false;
  if (on && !chained) {
    chained = true;
    auto previous = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
      if (call == "TCard_System.Show") return TCard_System::Open();
      if (call == "TVor_Treasure.ShowLocation" && args.size() == 3)
        return TVor_Treasure::Open(plat::ByteWriter().U16(static_cast<uint16_t>(args[0])).U16(static_cast<uint16_t>(args[1])).U16(static_cast<uint16_t>(args[2])).Take(), 1);
      if (previous) previous(call, args);
    };
  }
}

void OpenDayLoginCalendar() { TDay_Login::Open(); }

void OpenMallFromCatalogue() { TBix_store::OpenFromCatalogue(); }

void DropServiceWindows() {
  DropGlobalWindow(qe_DayLogin);
  DropGlobalWindow(qe_ItemExchange);
  DropGlobalWindow(qe_BixStore);
  DropGlobalWindow(qe_CardSystem);
  DropGlobalWindow(qe_BixPassForm);
  DropGlobalWindow(qe_VorTreasure);
  DropGlobalWindow(qe_BixNormalForm);
}
