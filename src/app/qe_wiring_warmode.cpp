#include "app/qe_wiring_warmode.h"

#include "app/qe_wiring_mapfeatures.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "ui/qe_menu.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_foreignsect.h"
#include "features/contest/qe_gamecalendar.h"
#include "features/contest/qe_prizeform.h"
#include "features/contest/qe_warmode_chatlines.h"
#include "role/qe_role.h"
#include "features/contest/qe_tablebattle.h"
#include "windows/hud/qe_pettrade.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"

void InstallWarModeWiring(bool on) {
  TMapFeatureSteps& steps = MapFeatureSteps();
  steps.showWarWindow = on ? std::function<void(int32_t)>([](int32_t) { ShowWarModeHud(); }) : nullptr;
  steps.dropWarWindow = on ? std::function<void()>(DropWarModeHud) : nullptr;
  steps.showWarHud = on ? std::function<void()>([] {
    WarFightStarting();
    ShowWarModeHud();
  })
                        : nullptr;
  steps.warChatLine = on ? std::function<bool(int32_t, uint8_t, int32_t, const std::string&)>(
                               [](int32_t map, uint8_t, int32_t sender, const std::string& text) {
                                 return WarModeChatLine(map, sender, text);
                               })
                         : nullptr;
  InstallWarModeServices(on);
  // The contest prize items count among the headquarters equipment of the role's equipment rules.
  RoleHooks().isHeadquartersListItem = on ? std::function<bool(uint16_t)>(IsContestPrizeItem) : nullptr;
  // The table battle: its camp names on the fight lines of fight kinds 23 and 31 (those of the camp and party
  // window), and the home servers' sect names in the men's titles on the cross server.
  Tqe_ControlForm::CampNameHook = on ? std::function<std::string(int)>([](int camp) {
    static const char* const kCamps[3] = {"《阵营一》", "《阵营二》", "《阵营三》"};
    return camp >= 0 && camp < 3 ? std::string(kCamps[camp]) : std::string();
  })
                                     : nullptr;
  // The holy-beast workshop's first entry: the crafting chooser for the clicked object, modal.
  GrowthLinks().openCraftChooser = on ? std::function<void(uint16_t)>([](uint16_t objectKind) {
    OpenCraftRecipes(objectKind);
    if (qe_MenuHandler && qe_ComChooseForm2) qe_MenuHandler->SetModal(true, qe_ComChooseForm2);
  })
                                      : nullptr;
  // The command bar's pet trade picks its player here.
  PetTradeClickHook = on ? std::function<void()>(PetTradeTargetClick) : nullptr;
  ForeignSectNameHook = on ? std::function<std::string(uint16_t, uint16_t)>([](uint16_t server, uint16_t sect) {
    return OnCrossServer() ? ServerSectName(server, sect) : std::string();
  })
                                    : nullptr;
}
