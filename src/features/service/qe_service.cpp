#include "features/service/qe_service.h"

#include "features/service/Bix_Inlay.h"
#include "features/service/Bix_LogoutStudy.h"
#include "features/service/Bix_MapForm.h"
#include "features/service/Bix_NormalForm.h"
#include "features/service/Bix_PassForm.h"
#include "features/service/Bix_store.h"
#include "features/service/Card_System.h"
#include "features/service/Day_Login.h"
#include "features/service/Item_Exchange.h"
#include "features/service/Vor_Bonus.h"
#include "features/service/Vor_Treasure.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_windowregistry.h"
#include "core/qe_dispatch.h"
#include "core/qe_eventshooks.h"
#include "stage/qe_scene_effects.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "foundation/qe_picsur.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "windows/charwin/qe_itemform.h"

void RegisterServiceFeature() {
  ChainSubcodeHandler(189, "service-pass-code", HandleStudyPassCode);  // sub-code 64
  ChainSubcodeHandler(184, "service-treasure", HandleTreasureLocation);  // sub-code 11
  ChainSubcodeHandler(189, "service-quiz", HandleQuizQuestion);  // sub-code 66
  ChainSubcodeHandler(172, "service-mall-featured", HandleMallFeaturedItems);  // sub-code 52
  ChainSubcodeHandler(189, "service-offline-study", HandleLogoutStudyAnswer);  // sub-code 61
  ChainSubcodeHandler(184, "service-registration-code", HandleRegistrationCode);  // sub-code 13
  ChainSubcodeHandler(174, "service-referrer", HandleReferrerQuestion);  // sub-codes 20, 21
  // Map events: 150 opens the attribute inlay, 206 the offline self-study.
  RegisterEffectHandler(150, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    TBix_Inlay::OpenMode(1);
    return true;
  });
  RegisterEffectHandler(206, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    TBix_LogoutStudy::OpenAndFill();
    return true;
  });
  RegisterWindow(
      TCommandWindow::DayLogin, [](int) { TDay_Login::Open(); }, [] { return qe_DayLogin != nullptr; });
  RegisterWindow(
      TCommandWindow::ItemExchange, [](int) { TItem_Exchange::Open(); }, [] { return qe_ItemExchange != nullptr; });
  RegisterWindow(
      TCommandWindow::Mall, [](int) { TBix_store::OpenMall(); }, [] { return qe_BixStore && qe_BixStore->Visible; });
}

void InstallServiceHooks(bool on) {
  qe_PassFormAgeHook = on ? &TBix_PassForm::ReleaseGlyphSurfaces : nullptr;
  Tqe_CommandWorld::InlayHook = on ? std::function<void(int)>([](int mode) { TBix_Inlay::OpenMode(mode); }) : nullptr;
  EventsWindowHooks().showInlayResult =
      on ? std::function<void(uint8_t, uint8_t)>([](uint8_t result, uint8_t level) {
             if (qe_BixInlay) qe_BixInlay->ShowStrengthenResult(result, level);
           })
         : nullptr;
  Tqe_ItemForm::OpenItemMenuHook =
      on ? std::function<void(const std::string&)>([](const std::string& text) { TVor_Bonus::OpenMode(4, text); })
         : nullptr;
  TDorn_MapForm::SmallMapHook = on ? std::function<bool(int32_t, uint16_t)>(OpenRegionMapPage) : nullptr;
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
      if (call == "TBix_NormalForm.ShowQuestion" && args.size() == 1 && (args[0] == 3 || args[0] == 4))
        return TBix_NormalForm::OpenNew(static_cast<uint8_t>(args[0])).ShowQuestion({});
      if (call == "TBix_Inlay.Show" && args.size() == 1) return TBix_Inlay::OpenMode(args[0]);
      if (call == "TBix_Inlay.Close") return TBix_Inlay::Close();
      if (call == "TBix_LogoutStudy.FillArts") return TBix_LogoutStudy::OpenAndFill();
      if (call == "TVor_Bonus.Open" && args.size() == 1 && args[0] >= 5 && args[0] <= 7) return TVor_Bonus::OpenMode(args[0]);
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
  DropGlobalWindow(qe_BixInlay);
  DropGlobalWindow(qe_BixLogoutStudy);
  DropGlobalWindow(qe_BixMapForm);
  DropGlobalWindow(qe_VorBonus);
}
